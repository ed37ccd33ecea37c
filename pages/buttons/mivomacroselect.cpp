/*
 * Builds, by hand, a skinned dialog scaled by the UI factor: a heading, a drop-down of macro
 * names, a loop-count edit and three mode buttons that act as a radio group. The constructor
 * places every widget at fixed scaled coordinates and presets them from its arguments. The slots
 * then keep m_strMacroName, the checked mode and the Yes button's enabled state in step with the
 * user's clicks and typing. The menu's actions are owned by the dialog and released in the
 * destructor.
 */
#include "pages/buttons/mivomacroselect.h"

#include "pages/buttons/dialogchrome.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Scales each of the four coordinates on its own, so the fixed design positions below follow the
// UI scale factor.
void placeScaled(QWidget* widget, double s, int x, int y, int width, int height)
{
    widget->setGeometry(scaled(x, s), scaled(y, s), scaled(width, s), scaled(height, s));
}

}  // namespace

MivoMacroSelect::MivoMacroSelect(const QString& title, const QString& heading, const QString& name,
                                 int loopCount, int loopMode)
    : QDialog(nullptr)
{
    const double s = uiScale();
    setWindowFlags(Qt::Dialog);
    m_bgPixmap = setUpSkinnedDialog(this, 478, 309, s);

    const QFont font = configuredFont(s);
    const QPalette white = whiteTextPalette(palette());

    m_pHeadingLabel = new MivoLabel(heading, this);
    m_pHeadingLabel->m_iAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    m_pHeadingLabel->setObjectName(QStringLiteral("msgBoxInfoLabel1"));
    m_pHeadingLabel->setPalette(white);
    placeScaled(m_pHeadingLabel, s, 82, 20, 299, 20);
    m_strMacroName = name;

    m_pInfoLabel = new MivoLabel(QString(), this);
    m_pInfoLabel->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_pInfoLabel->setObjectName(QStringLiteral("msgBoxInfoLabel2"));
    m_pInfoLabel->setPalette(white);

    m_pYesBtn = makeDialogButton(this, QStringLiteral(":/yes_Btn"), QStringLiteral("msgBoxYesBtn"), false, s);
    m_pYesBtn->setText(tr("Yes"));
    m_pYesBtn->setFont(font);
    connect(m_pYesBtn, &QToolButton::released, this, &QDialog::accept);
    m_pNoBtn = makeDialogButton(this, QStringLiteral(":/no_Btn"), QStringLiteral("msgBoxNoBtn"), true, s);
    m_pNoBtn->setText(tr("No"));
    m_pNoBtn->setFont(font);
    connect(m_pNoBtn, &QToolButton::released, this, &QDialog::reject);

    m_pLoopEdit = new QLineEdit(this);
    placeScaled(m_pLoopEdit, s, 102, 127, 80, 20);
    m_pLoopEdit->setMaxLength(3);
    // With at most three digits and the 1-255 validator, text such as "0" or "300" is only
    // intermediate input, so hasAcceptableInput() stays false and Yes stays disabled.
    m_pLoopEdit->setValidator(new QIntValidator(1, 255, m_pLoopEdit));
    m_pLoopEdit->setStyleSheet(QStringLiteral("border:1px;background:rgb(30,30,30);color:white"));
    m_pLoopEdit->setAlignment(Qt::AlignCenter);
    m_pLoopEdit->setFont(font);
    // Connected before the preset text is set, so that setText runs updateYesEnabled once; a
    // preset loopCount of 0 gives "0" and leaves Yes disabled from the start.
    connect(m_pLoopEdit, &QLineEdit::textChanged, this, &MivoMacroSelect::updateYesEnabled);
    m_pLoopEdit->setText(QString::number(loopCount));

    const QString modeTexts[kMacroLoopModeCount] = {
        QObject::tr("LOOPS TIME(1-255)"),
        QObject::tr("REPEAT RUN WHEN KEY DOWN"),
        QObject::tr("REPEAT RUN UNTILL THE KEY DOWN"),
    };
    // Vertical positions of the three mode rows, in the same unscaled units placeScaled expects;
    // they index like modeTexts and m_pModeBtns.
    const int modeY[kMacroLoopModeCount] = {100, 152, 182};
    const QVector<QString> boxPictures{skinPath(QStringLiteral("/skin/checkbox2-1.png")),
                                       skinPath(QStringLiteral("/skin/checkbox2-2.png")),
                                       skinPath(QStringLiteral("/skin/checkbox2-2.png"))};
    for (int i = 0; i < kMacroLoopModeCount; ++i) {
        m_pModeBtns[i] = new MivoPushButton(boxPictures, this);
        m_pModeBtns[i]->setCheckable(true);
        placeScaled(m_pModeBtns[i], s, 82, modeY[i], 20, 20);
        connect(m_pModeBtns[i], &MivoPushButton::clicked, this, &MivoMacroSelect::onModeButtonClicked);
        m_pModeLabels[i] = new MivoLabel(modeTexts[i], this);
        m_pModeLabels[i]->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        m_pModeLabels[i]->setPalette(white);
        placeScaled(m_pModeLabels[i], s, 110, modeY[i], 300, 24);
    }
    // A stored mode outside the three (a profile file can hold any byte) shows the first.
    selectMode(loopMode >= 0 && loopMode < kMacroLoopModeCount ? loopMode : MacroLoopCount);

    const QString dropDown = skinPath(QStringLiteral("/skin/profilesel.png"));
    m_pMacroButton = new MivoPushButton(QVector<QString>{dropDown, dropDown, dropDown}, this);
    placeScaled(m_pMacroButton, s, 82, 66, 150, 24);
    m_pMacroButton->setText(m_strMacroName);

    m_pMacroMenu = new QMenu(this);
    const QStringList names = readMacroList();
    // Both bounds hold: a list longer than kMacroListSize is cut, and a shorter one leaves the
    // remaining slots null.
    for (int i = 0; i < kMacroListSize && i < names.size(); ++i) {
        // An empty name gets no action, and its slot in m_pMacroActions stays null, so slot i
        // always matches position i of the list and macroAction(i) returns null for a skipped
        // name.
        if (names[i].isEmpty())
            continue;
        auto* action = new MivoAction(m_pMacroMenu);
        action->setTextWithFont(names[i]);
        m_pMacroMenu->addAction(action);
        m_pMacroActions[i] = action;
        connect(action, &QAction::triggered, this, &MivoMacroSelect::onMacroActionTriggered);
    }
    m_pMacroButton->setMenu(m_pMacroMenu);
    // The menu gets the same scaled width as the 150-wide drop-down button, so it lines up under
    // it.
    m_pMacroMenu->setFixedWidth(scaled(150, s));
    m_pMacroMenu->setStyleSheet(menuStyleSheet());

    buildLayout();
    setWindowTitle(title);
}

MivoMacroSelect::~MivoMacroSelect()
{
    // The actions have no Qt parent (the widget kit's rule): this dialog made them and deletes them.
    QVector<MivoAction*> actions;
    // Only the non-null slots are collected; skipped names never had an action.
    for (MivoAction* action : m_pMacroActions) {
        if (action)
            actions << action;
    }
    deleteMenuActions(m_pMacroMenu, actions);
}

void MivoMacroSelect::buildLayout()
{
    auto* infoRow = new QHBoxLayout;
    infoRow->addSpacing(30);
    infoRow->addWidget(m_pInfoLabel);
    // Passing this installs the column as the dialog's layout; it is built once, from the
    // constructor.
    auto* column = new QVBoxLayout(this);
    column->addLayout(infoRow);
    column->addLayout(dialogButtonRow(m_pYesBtn, m_pNoBtn));
    column->addSpacing(30);
}

MivoAction* MivoMacroSelect::macroAction(int index) const
{
    return index >= 0 && index < kMacroListSize ? m_pMacroActions[index] : nullptr;
}

MivoPushButton* MivoMacroSelect::modeButton(int index) const
{
    return index >= 0 && index < kMacroLoopModeCount ? m_pModeBtns[index] : nullptr;
}

MivoLabel* MivoMacroSelect::modeLabel(int index) const
{
    return index >= 0 && index < kMacroLoopModeCount ? m_pModeLabels[index] : nullptr;
}

int MivoMacroSelect::loopCount() const
{
    // toInt() gives 0 for an empty or non-numeric text, which is where the 0 for an empty edit
    // comes from.
    return m_pLoopEdit->text().toInt();
}

int MivoMacroSelect::selectedMode() const
{
    for (int i = 0; i < kMacroLoopModeCount; ++i) {
        if (m_pModeBtns[i]->isButtonChecked())
            return i;
    }
    // The fallback when no mode button is checked.
    return MacroLoopCount;
}

void MivoMacroSelect::selectMode(int index)
{
    // Unchecking all buttons first is what keeps at most one mode checked; the buttons are not in
    // a QButtonGroup.
    for (MivoPushButton* button : m_pModeBtns)
        button->setChecked(false);
    if (index >= 0 && index < kMacroLoopModeCount)
        m_pModeBtns[index]->setChecked(true);
}

void MivoMacroSelect::onMacroActionTriggered()
{
    for (MivoAction* action : m_pMacroActions) {
        // sender() is matched against every live action; null slots are skipped, so a signal not
        // sent by a menu action changes nothing.
        if (action && sender() == action) {
            m_strMacroName = action->text();
            m_pMacroButton->setText(m_strMacroName);
            return;
        }
    }
}

void MivoMacroSelect::onModeButtonClicked()
{
    for (int i = 0; i < kMacroLoopModeCount; ++i) {
        if (sender() == m_pModeBtns[i]) {
            // selectMode clears every button and checks the clicked one again, so a click on the
            // mode already checked leaves it checked rather than toggling it off.
            selectMode(i);
            return;
        }
    }
}

void MivoMacroSelect::updateYesEnabled()
{
    m_pYesBtn->setEnabled(m_pLoopEdit->hasAcceptableInput());
}

void MivoMacroSelect::paintEvent(QPaintEvent* event)
{
    // The skin backdrop is drawn before the base class paints, so the base painting lands on top
    // of it.
    paintDialogChrome(this, m_bgPixmap);
    QDialog::paintEvent(event);
}
