/*
 * Builds a key-capture dialog from shared key-field parts and a keyboard hook owned as a child.
 * Each hook record is turned into a key code by remapHookScanCode and passed to onKeyEvent, which
 * drops repeats and then calls showKey. showKey updates the button text and the stored byte, and
 * setKey presets through the same path.
 */
#include "pages/buttons/mivosinglekeywindow.h"

#include "pages/buttons/dialogchrome.h"
#include "platform/keyboardhook.h"
#include "storage/keycodes.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

MivoSingleKeyWindow::MivoSingleKeyWindow(QWidget* parent)
    : QDialog(parent)
{
    m_dScale = uiScale();
    m_bgPixmap = setUpSkinnedDialog(this, 400, 258, m_dScale);
    // Capture is on from construction, so the hook's first event is already shown.
    m_bCapturing = 1;
    m_iKeyCode = 0;

    const KeyFieldDialogParts parts = buildKeyFieldDialog(this, QObject::tr("Single Key"), m_dScale);
    m_pTitleLabel = parts.title;
    m_pKeyButton = parts.keyButton;
    m_pOkBtn = parts.ok;
    m_pCancelBtn = parts.cancel;

    // The lambda captures this; the hook is parented to the dialog, so it is destroyed with it and
    // the callback cannot run on a freed dialog.
    m_hHook = new KeyboardHook(
        KeyboardHook::PassOn, [this](const KeyHookRecord& record) { singleKeyHookProc(record); }, this);
    m_hHook->grabWhileShown(this);
}

// The hook is a child: it goes with the dialog, after the dialog has hidden (and so released the
// keyboard grab); no event is handled in between.
MivoSingleKeyWindow::~MivoSingleKeyWindow() = default;

void MivoSingleKeyWindow::singleKeyHookProc(const KeyHookRecord& record)
{
    if (!m_bCapturing)
        return;
    onKeyEvent(remapHookScanCode(record.scanCode, record.flags), int(record.flags));
}

void MivoSingleKeyWindow::onKeyEvent(int code, int flags)
{
    if (code == m_iLastKeyCode && flags == m_iLastKeyFlags)
        return;  // an auto-repeated press
    m_iLastKeyFlags = flags;
    m_iLastKeyCode = code;
    showKey(code);
}

void MivoSingleKeyWindow::setKey(uchar code)
{
    showKey(code);
}

void MivoSingleKeyWindow::showKey(int code)
{
    m_pKeyButton->setText(keyCodeName(unsigned(code)));
    // Only the low byte is stored, while the name comes from the full code; a code of 0x104 shows
    // the name of 0x104 but keyCode() returns 0x04.
    m_iKeyCode = uchar(code & 0xFF);
}

void MivoSingleKeyWindow::paintEvent(QPaintEvent* event)
{
    paintDialogChrome(this, m_bgPixmap);
    QDialog::paintEvent(event);
}
