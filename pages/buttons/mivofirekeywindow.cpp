/*
 * The fire-key dialog: the user picks what a fire-key entry repeats (the left, right or middle
 * mouse button, or one keyboard key), plus a times count and a delay, each limited to 1-255. The
 * four type boxes act as one exclusive choice. checkbtn_clicked stores the clicked type, and
 * applyFireType checks only that box, turns key capture on for the keyboard type and clears the
 * key for the others. setFromEntry presets the dialog from a stored entry, and times() and delay()
 * read the number fields back. The hook feeds onKeyEvent only while the keyboard type is chosen
 * and neither number field has focus.
 */
#include "pages/buttons/mivofirekeywindow.h"

#include "pages/buttons/dialogchrome.h"
#include "pages/performance/mivosingledpi.h"
#include "platform/keyboardhook.h"
#include "storage/keycodes.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

MivoFireKeyWindow::MivoFireKeyWindow(QWidget* parent)
    : QDialog(parent)
{
    m_dScale = uiScale();
    const double s = m_dScale;
    m_bgPixmap = setUpSkinnedDialog(this, 400, 258, s);
    m_iKeyCode = 0;
    m_bCapturing = 1;
    // Capture was switched on just above, but applyFireType at the end of the constructor turns it
    // off again, because the starting type is Left.
    m_iFireType = FireLeft;

    setStyleSheet(QStringLiteral("color:white;"));
    const QPalette white = whiteTextPalette(palette());

    m_pTitleLabel = new MivoLabel(this);
    m_pTitleLabel->setFixedSize(scaled(200, s), scaled(20, s));
    m_pTitleLabel->setPalette(white);
    m_pTimesLabel = new MivoLabel(this);
    m_pDelayLabel = new MivoLabel(this);
    for (MivoLabel* label : {m_pTimesLabel, m_pDelayLabel}) {
        label->setFixedSize(scaled(100, s), scaled(20, s));
        label->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        label->setPalette(white);
    }

    const QString field = skinPath(QStringLiteral("/skin/tabbutton-1.png"));
    m_pKeyButton = new MivoPushButton(QVector<QString>{field, field, field}, this);
    m_pKeyButton->setFixedSize(scaled(120, s), scaled(20, s));

    // The program's one check-box look (the DPI stage rows' indicator pictures and size).
    const QString boxSheet = MivoSingleDPI::checkBoxStyleSheet(s);
    for (int type = 0; type < FireTypeCount; ++type) {
        auto* box = new QCheckBox(this);
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedSize(scaled(type == FireKeyboard ? 128 : 68, s), scaled(20, s));
        box->setPalette(white);
        box->setStyleSheet(boxSheet);
        connect(box, &QCheckBox::clicked, this, &MivoFireKeyWindow::checkbtn_clicked);
        m_pTypeBoxes[type] = box;
    }

    m_pTimesEdit = new QLineEdit(QStringLiteral("3"), this);
    m_pDelayEdit = new QLineEdit(QStringLiteral("100"), this);
    for (QLineEdit* edit : {m_pTimesEdit, m_pDelayEdit}) {
        edit->setFixedSize(scaled(40, s), scaled(20, s));
        edit->setMaxLength(3);
        // Text outside 1-255, such as "0", "256" or an empty field, is not acceptable input, and
        // updateOkEnabled then disables OK.
        edit->setValidator(new QIntValidator(1, 255, edit));
        edit->setStyleSheet(QStringLiteral("background-color:rgb(30,30,30)"));
        edit->setPalette(white);
        connect(edit, &QLineEdit::returnPressed, this, &MivoFireKeyWindow::onEditReturn);
        connect(edit, &QLineEdit::textChanged, this, &MivoFireKeyWindow::updateOkEnabled);
    }

    m_pOkBtn = makeDialogButton(this, QStringLiteral(":/yes_Btn"), QStringLiteral("msgBoxYesBtn"), false, s);
    connect(m_pOkBtn, &QToolButton::released, this, &QDialog::accept);
    m_pCancelBtn = makeDialogButton(this, QStringLiteral(":/no_Btn"), QStringLiteral("msgBoxNoBtn"), true, s);
    connect(m_pCancelBtn, &QToolButton::released, this, &QDialog::reject);

    // This hook passes events on, unlike the combo-key dialog's swallowing one. The number fields
    // can still be typed into, which is why onKeyEvent ignores keys while either field has focus.
    m_hHook = new KeyboardHook(
        KeyboardHook::PassOn, [this](const KeyHookRecord& record) { fireKeyHookProc(record); }, this);
    m_hHook->grabWhileShown(this);
    // With the starting type Left, this checks the Left box, sets capture to 0 and empties the key
    // field.
    applyFireType();
    retranslateUi();
    m_bSkipNextKey = 0;
}

// The hook is a child: it goes with the dialog, after the dialog has hidden (and so released the
// keyboard grab); no event is handled in between.
MivoFireKeyWindow::~MivoFireKeyWindow() = default;

void MivoFireKeyWindow::retranslateUi()
{
    m_pTitleLabel->m_Text = QObject::tr("FireKey Setting");
    m_pTimesLabel->m_Text = QObject::tr("Times:");
    m_pDelayLabel->m_Text = QObject::tr("Delay:");
    for (MivoLabel* label : {m_pTitleLabel, m_pTimesLabel, m_pDelayLabel})
        label->update();
    m_pTypeBoxes[FireLeft]->setText(QObject::tr("Left", "fire key"));
    m_pTypeBoxes[FireRight]->setText(QObject::tr("Right", "fire key"));
    m_pTypeBoxes[FireMiddle]->setText(QObject::tr("Middle", "fire key"));
    m_pTypeBoxes[FireKeyboard]->setText(QObject::tr("Keyboard Key"));
    m_pOkBtn->setText(QObject::tr("OK"));
    m_pCancelBtn->setText(QObject::tr("Cancel"));
    // Both the fonts and the rows are set up here, so they follow the language and the scale in
    // force when retranslateUi runs.
    buildLayout();
}

void MivoFireKeyWindow::buildLayout()
{
    const double s = m_dScale;
    const QFont font = configuredFont(s);
    for (QWidget* widget : {static_cast<QWidget*>(m_pTimesEdit), static_cast<QWidget*>(m_pDelayEdit),
                            static_cast<QWidget*>(m_pOkBtn), static_cast<QWidget*>(m_pCancelBtn)})
        widget->setFont(font);
    for (QCheckBox* box : m_pTypeBoxes)
        box->setFont(font);

    // One scaled gap of 30 serves as every row's left indent and as the space between the widgets
    // in a row.
    const int t = scaled(30, s);
    auto* titleRow = new QHBoxLayout;
    titleRow->addSpacing(t);
    titleRow->addWidget(m_pTitleLabel);
    titleRow->addStretch();
    auto* mouseRow = new QHBoxLayout;
    mouseRow->addSpacing(t);
    for (int type = FireLeft; type <= FireMiddle; ++type) {
        mouseRow->addWidget(m_pTypeBoxes[type]);
        mouseRow->addSpacing(t);
    }
    mouseRow->addStretch();
    auto* keyRow = new QHBoxLayout;
    keyRow->addSpacing(t);
    keyRow->addWidget(m_pTypeBoxes[FireKeyboard]);
    keyRow->addSpacing(t);
    keyRow->addWidget(m_pKeyButton);
    keyRow->addStretch();
    auto* numberRow = new QHBoxLayout;
    numberRow->addSpacing(t);
    numberRow->addWidget(m_pTimesLabel);
    numberRow->addWidget(m_pTimesEdit);
    numberRow->addSpacing(t);
    numberRow->addWidget(m_pDelayLabel);
    numberRow->addWidget(m_pDelayEdit);
    numberRow->addStretch();

    auto* column = new QVBoxLayout(this);
    column->addLayout(titleRow);
    column->addStretch();
    column->addLayout(mouseRow);
    column->addStretch();
    column->addLayout(keyRow);
    column->addStretch();
    column->addLayout(numberRow);
    column->addStretch();
    column->addLayout(dialogButtonRow(m_pOkBtn, m_pCancelBtn));
    column->addSpacing(scaled(20, s));
}

QCheckBox* MivoFireKeyWindow::typeBox(int type) const
{
    // Any type outside 0 to FireTypeCount-1 yields nullptr rather than reading past the array.
    return type >= 0 && type < FireTypeCount ? m_pTypeBoxes[type] : nullptr;
}

int MivoFireKeyWindow::times() const
{
    // toInt gives 0 for empty or non-numeric text. OK is disabled in that case, so an accepted
    // dialog reads 1-255.
    return m_pTimesEdit->text().toInt();
}

int MivoFireKeyWindow::delay() const
{
    return m_pDelayEdit->text().toInt();
}

void MivoFireKeyWindow::updateOkEnabled()
{
    m_pOkBtn->setEnabled(m_pTimesEdit->hasAcceptableInput() && m_pDelayEdit->hasAcceptableInput());
}

void MivoFireKeyWindow::fireKeyHookProc(const KeyHookRecord& record)
{
    // While a mouse type is chosen, key events are dropped before they reach the repeat filter, so
    // the last-key memory is left as it was.
    if (!m_bCapturing || m_iFireType != FireKeyboard)
        return;
    onKeyEvent(remapHookScanCode(record.scanCode, record.flags), int(record.flags));
}

void MivoFireKeyWindow::onKeyEvent(int code, int flags)
{
    if (m_pTimesEdit->hasFocus() || m_pDelayEdit->hasFocus())
        return;  // the user is typing a number
    // This is the one event onEditReturn asked to skip: the release of the Return that confirmed a
    // number.
    if (m_bSkipNextKey) {
        m_bSkipNextKey = 0;
        return;
    }
    // A key's press and release differ in their flags, so both pass this filter and both name the
    // same key. Only an event identical in code and flags to the previous one is dropped.
    if (code == m_iLastKeyCode && flags == m_iLastKeyFlags)
        return;  // an auto-repeated press
    m_iLastKeyCode = code;
    m_iLastKeyFlags = flags;
    m_pKeyButton->setText(keyCodeName(unsigned(code)));
    // Only the low byte of the remapped code is kept as the fire key.
    m_iKeyCode = uchar(code & 0xFF);
}

void MivoFireKeyWindow::applyFireType()
{
    for (QCheckBox* box : m_pTypeBoxes)
        box->setChecked(false);
    // The guard keeps an out-of-range type from indexing past the boxes; in that case all boxes
    // stay unchecked.
    if (m_iFireType < FireTypeCount)
        m_pTypeBoxes[m_iFireType]->setChecked(true);
    if (m_iFireType == FireKeyboard) {
        m_bCapturing = 1;
    } else {
        m_bCapturing = 0;
        // Leaving the keyboard type forgets the captured key, so returning to Keyboard Key needs a
        // new key press.
        m_iKeyCode = 0;
        m_pKeyButton->setText(QString());
    }
}

void MivoFireKeyWindow::checkbtn_clicked()
{
    for (int type = 0; type < FireTypeCount; ++type) {
        if (sender() == m_pTypeBoxes[type]) {
            m_iFireType = uchar(type);
            applyFireType();
            // Moving focus off the number fields lets the next key event pass the focus check in
            // onKeyEvent.
            m_pKeyButton->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MivoFireKeyWindow::onEditReturn()
{
    // The Return press went to the edit; its release must not become the fire key.
    m_bSkipNextKey = 1;
    m_pKeyButton->setFocus(Qt::OtherFocusReason);
}

void MivoFireKeyWindow::setFromEntry(const ButtonAssignment& entry)
{
    // Res1 holds the fire target. 0 or 0x81 means Left, 0x82 Right and 0x84 Middle. Any other
    // value is treated as a key's HID usage, and one that does not convert gives code 0. For
    // example, Res1 0x82 gives FireRight, and applyFireType then empties the key field.
    switch (entry.Res1) {
    case 0:
    case 0x81:
        m_iFireType = FireLeft;
        break;
    case 0x82:
        m_iFireType = FireRight;
        break;
    case 0x84:
        m_iFireType = FireMiddle;
        break;
    default: {
        m_iFireType = FireKeyboard;
        int code = 0;
        if (!hidUsageToScanCode(entry.Res1, code))
            code = 0;
        m_pKeyButton->setText(keyCodeName(unsigned(code)));
        m_bCapturing = 1;
        m_iKeyCode = uchar(code);
        break;
    }
    }
    applyFireType();
    // KeyNumber is the delay and LoopNumber the times. A stored 0 falls back to 10 and 3, whereas
    // a fresh dialog starts with 100 and 3.
    m_pDelayEdit->setText(entry.KeyNumber == 0 ? QStringLiteral("10") : QString::number(entry.KeyNumber));
    m_pTimesEdit->setText(entry.LoopNumber == 0 ? QStringLiteral("3") : QString::number(entry.LoopNumber));
}

void MivoFireKeyWindow::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    // A click anywhere on the dialog's background takes focus away from the number fields, so the
    // next key press can be captured.
    m_pKeyButton->setFocus(Qt::OtherFocusReason);
}

void MivoFireKeyWindow::paintEvent(QPaintEvent* event)
{
    paintDialogChrome(this, m_bgPixmap);
    QDialog::paintEvent(event);
}
