#include "pages/buttons/mivocombokeywindow.h"

#include "pages/buttons/dialogchrome.h"
#include "platform/keyboardhook.h"
#include "storage/keycodes.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

namespace {

// The left and right key codes of each modifier position.
const uchar kModifierCodes[4][2] = {{42, 54}, {29, 238}, {91, 92}, {56, 239}};

// The modifier position of a code and the amount its key stands for (1 left, 2 right); false for
// any other key.
bool modifierOf(int code, int& position, uchar& amount)
{
    for (int p = 0; p < 4; ++p) {
        for (int side = 0; side < 2; ++side) {
            if (kModifierCodes[p][side] == code) {
                position = p;
                amount = uchar(side + 1);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

MivoComboKeyWindow::MivoComboKeyWindow(QWidget* parent)
    : QDialog(parent)
{
    m_dScale = uiScale();
    m_bgPixmap = setUpSkinnedDialog(this, 400, 258, m_dScale);
    m_bCapturing = 1;

    const KeyFieldDialogParts parts = buildKeyFieldDialog(this, QObject::tr("Combo Key"), m_dScale);
    m_pTitleLabel = parts.title;
    m_pKeyButton = parts.keyButton;
    m_pOkBtn = parts.ok;
    m_pCancelBtn = parts.cancel;

    m_hHook = new KeyboardHook(
        KeyboardHook::Swallow, [this](const KeyHookRecord& record) { comboKeyHookProc(record); }, this);
    m_hHook->grabWhileShown(this);

    m_bFirstEvent = true;
    std::memset(m_savedCombo, 0, sizeof m_savedCombo);
    std::memset(m_keyState, 0, sizeof m_keyState);
    std::memcpy(m_keyCodes, kModifierCodes, sizeof kModifierCodes);
    m_keyCodes[Other][0] = 0;
    m_keyCodes[Other][1] = 0;
}

// The hook is a child: it goes with the dialog, after the dialog has hidden (and so released the
// keyboard grab); no event is handled in between.
MivoComboKeyWindow::~MivoComboKeyWindow() = default;

void MivoComboKeyWindow::comboKeyHookProc(const KeyHookRecord& record)
{
    if (!m_bCapturing)
        return;
    onKeyEvent(remapHookScanCode(record.scanCode, record.flags), int(record.flags));
}

void MivoComboKeyWindow::onKeyEvent(int code, int flags)
{
    if (code == m_iLastKeyCode && flags == m_iLastKeyFlags)
        return;  // an auto-repeated press
    m_iLastKeyCode = code;
    m_iLastKeyFlags = flags;
    if (m_bFirstEvent) {
        std::memset(m_savedCombo, 0, sizeof m_savedCombo);
        std::memset(m_keyState, 0, sizeof m_keyState);
        m_bFirstEvent = false;
    }

    int position = Other;
    uchar amount = 0;
    const bool modifier = modifierOf(code, position, amount);
    if (!(flags & 0x80)) {
        // A press sets the state (a second non-modifier key replaces the first).
        if (modifier) {
            m_keyState[position] = amount;
        } else {
            m_keyState[Other] = 1;
            m_keyCodes[Other][0] = uchar(code & 0xFF);
        }
        showCombination();
        std::memcpy(m_savedCombo, m_keyState, sizeof m_savedCombo);
        return;
    }
    // A release takes back what its press put in, and never more: a release whose press was not
    // seen (the key was held when the dialog opened) leaves no phantom modifier behind.
    if (modifier)
        m_keyState[position] = uchar(std::max(0, int(m_keyState[position]) - int(amount)));
    else
        m_keyState[Other] = 0;
}

void MivoComboKeyWindow::setFromEvents(const KeyEvent* events)
{
    std::memset(m_keyState, 0, sizeof m_keyState);
    for (int i = 0; events && i < 5; ++i) {
        const int usage = events[i].map;
        if (usage == 0)
            continue;
        int code = 0;
        if (!hidUsageToScanCode(usage, code))
            code = 0;
        int position = Other;
        uchar amount = 0;
        if (modifierOf(code, position, amount)) {
            m_keyState[position] = uchar(m_keyState[position] + amount);
        } else {
            m_keyCodes[Other][0] = uchar(code);
            m_keyState[Other] = 1;
        }
    }
    showCombination();
    std::memcpy(m_savedCombo, m_keyState, sizeof m_savedCombo);
}

void MivoComboKeyWindow::showCombination()
{
    QStringList names;
    for (int p = 0; p < PositionCount; ++p) {
        if (m_keyState[p] == 0)
            continue;
        if (p == Other)
            names << keyCodeName(m_keyCodes[Other][0]);
        else
            names << keyCodeName(m_keyCodes[p][m_keyState[p] > 2 ? 1 : 0]);
    }
    m_pKeyButton->setText(names.join(QStringLiteral(" + ")));
}

QVector<int> MivoComboKeyWindow::comboKeyCodes() const
{
    QVector<int> codes;
    for (int p = 0; p < PositionCount; ++p) {
        if (m_savedCombo[p] != 0)
            codes << m_keyCodes[p][0];
    }
    return codes;
}

void MivoComboKeyWindow::paintEvent(QPaintEvent* event)
{
    paintDialogChrome(this, m_bgPixmap);
    QDialog::paintEvent(event);
}
