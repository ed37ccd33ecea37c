/*
 * Shows one profile record's button assignments as three groups of menu buttons (first set, second
 * set, wheel pair) and writes a chosen function back into the record. Entry numbers run through
 * the first set, then the second set, then the two wheel buttons; entryButton maps them to
 * widgets, and selectedEntry turns the (group, index) selection into one. Hovering a button or
 * opening its menu sets the selection. Every menu action's triggered signal reaches
 * onActionTriggered, which either stores the code directly or runs a modal dialog. The actions
 * have no Qt parent, so the page creates and deletes them itself.
 */
#include "pages/buttons/mivobtnwindow.h"

#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/buttons/mivosinglekeywindow.h"
#include "pages/buttons/mivosniperwindow.h"
#include "pages/pageslog.h"
#include "storage/buttonfunctions.h"
#include "storage/keycodes.h"
#include "storage/macrofile.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <algorithm>

namespace {

// The codes of the submenus' actions, in menu order.
constexpr int kBasicCodes[8] = {FunCut, FunCopy, FunPaste, FunSelectAll, FunFind, FunNew, FunPrint, FunSave};
constexpr int kWindowsCodes[15] = {FunSwitchWindow, FunCloseWindow, FunMyComputer, FunRun, FunShowDesktop,
                                   FunLockPc, FunBrowserHome, FunBrowserBackward, FunBrowserForward,
                                   FunBrowserStop, FunBrowserRefresh, FunBrowserSearch, FunBrowserFavorite,
                                   FunMail, FunBossKey};
constexpr int kAdvanceCodes[4] = {FunSingleKey, FunComboKey, FunFireKey, FunSniper};
constexpr int kMediaCodes[8] = {FunPlayPause, FunMediaStop, FunPreviousTrack, FunNextTrack,
                                FunVolumeUp, FunVolumeDown, FunMute, FunMediaPlayer};
constexpr int kDpiCodes[3] = {FunDpiSwitch, FunDpiUp, FunDpiDown};
constexpr int kProfileCodes[3] = {FunProfileSwitch, FunProfileUp, FunProfileDown};
constexpr int kRateCodes[3] = {FunRateSwitch, FunRateUp, FunRateDown};
constexpr int kScrollCodes[2] = {FunScrollUp, FunScrollDown};
constexpr int kMouseCodes[5] = {FunLeft, FunRight, FunMiddle, FunForward, FunBack};

// Index within m_pAdvanceActs and m_pMediaActs of the actions the wheel menu shares.
constexpr int kSingleKeyAct = 0;
constexpr int kComboKeyAct = 1;
// FunVolumeUp and FunVolumeDown sit at positions 4 and 5 of kMediaCodes, and so at the same
// positions in m_pMediaActs.
constexpr int kVolumeUpAct = 4;
constexpr int kVolumeDownAct = 5;

// The only entries whose caption may show a scroll function (see refreshButtonTexts).
constexpr int kWheelUpEntry = 40;
constexpr int kWheelDownEntry = 41;
// The selection group of the wheel pair; groups 0 and 1 are the first and the second set.
constexpr uchar kWheelGroup = 2;

QString functionText(int code)
{
    // A code with no text gets an empty caption. "QObject" is the same translation context
    // makeAction uses.
    const char* text = buttonFunctionText(code);
    return text ? QCoreApplication::translate("QObject", text) : QString();
}

int actionCode(const QAction* action)
{
    // makeAction stores the function code in the action's data; a null action yields FunNone.
    return action ? action->data().toInt() : FunNone;
}

// N is deduced from the array, so every slot is added, and a null slot would be passed on as well.
template <int N>
void addAll(QMenu* menu, MivoAction* const (&actions)[N])
{
    for (MivoAction* action : actions)
        menu->addAction(action);
}

}  // namespace

MivoBtnWindow::MivoBtnWindow(ProfileRecord* record, QWidget* parent, double scale)
    : QWidget(parent)
{
    // A plain QWidget paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The tooltips (the captions) take the page's style sheet: they get a dark ground of their own
    // and light text, or they would show dark text on the page's dark ground.
    setStyleSheet(QStringLiteral("* { background-color: rgba(33,35,35,0.5); }"
                                 "QToolTip { color: rgb(230,230,230); background-color: rgb(50,50,50);"
                                 " border: 1px solid rgb(110,110,110); }"));
    // Set before setupUi, which reads the scale and the selection when it lays out and shows the
    // buttons.
    m_iSelGroup = 0;
    m_iSelIndex = 0;
    m_pProfile = record;
    m_dScale = scale;
    setupUi();
    // This rebuilds the main menu's own actions once more, after setupUi, and then sets every text
    // and caption.
    retranslateUi();
}

MivoBtnWindow::~MivoBtnWindow()
{
    // The actions have no Qt parent (the widget kit's rule); the menus go with the page.
    const QVector<MivoAction*> actions = allActions();
    // allActions skips empty slots, so each existing action is deleted exactly once.
    for (MivoAction* action : actions)
        delete action;
}

MivoAction* MivoBtnWindow::makeAction(int code, const char* text)
{
    // The text is translated here at creation; retranslateUi later replaces it.
    auto* action = new MivoAction(QCoreApplication::translate("QObject", text));
    action->setData(code);
    // Every action shares one slot, which tells them apart by sender() and the stored code.
    connect(action, &QAction::triggered, this, &MivoBtnWindow::onActionTriggered);
    return action;
}

QVector<MivoAction*> MivoBtnWindow::allActions() const
{
    // Each action appears once, even though the wheel menu lists some of them too. Slots still
    // null, such as m_pMacroAct while macros are disabled, are skipped. actionForCode takes the
    // first match in this order.
    QVector<MivoAction*> actions;
    const auto add = [&actions](MivoAction* action) {
        if (action)
            actions << action;
    };
    for (MivoAction* a : m_pMouseActs)
        add(a);
    add(m_pOffAct);
    add(m_pMacroAct);
    add(m_pLedAct);
    for (MivoAction* a : m_pBasicActs)
        add(a);
    for (MivoAction* a : m_pWindowsActs)
        add(a);
    for (MivoAction* a : m_pAdvanceActs)
        add(a);
    for (MivoAction* a : m_pMediaActs)
        add(a);
    for (MivoAction* a : m_pDpiActs)
        add(a);
    for (MivoAction* a : m_pProfileActs)
        add(a);
    for (MivoAction* a : m_pRateActs)
        add(a);
    for (MivoAction* a : m_pScrollActs)
        add(a);
    return actions;
}

void MivoBtnWindow::setupUi()
{
    const double s = m_dScale;

    // The menus. The main menu's own entries (Left to Back, Macro Manager, LED switch, Button
    // Off) come with rebuildMenus; the submenus and the wheel menu's scroll entries are made once.
    m_pMainMenu = new QMenu(this);
    // The filter catches the main menu's Close event (see eventFilter).
    m_pMainMenu->installEventFilter(this);
    // Both entry menus report when they open, so that the button that opened them becomes the
    // selection.
    connect(m_pMainMenu, &QMenu::aboutToShow, this, &MivoBtnWindow::onMenuAboutToShow);
    // Fills the given action array with one action per code, in the order of the code table, and
    // returns the new submenu.
    const auto makeSubmenu = [this](MivoAction** actions, const int* codes, int count) {
        auto* menu = new QMenu(this);
        for (int i = 0; i < count; ++i) {
            actions[i] = makeAction(codes[i], buttonFunctionText(codes[i]));
            menu->addAction(actions[i]);
        }
        return menu;
    };
    m_pBasicMenu = makeSubmenu(m_pBasicActs, kBasicCodes, 8);
    m_pWindowsMenu = makeSubmenu(m_pWindowsActs, kWindowsCodes, 15);
    m_pAdvanceMenu = makeSubmenu(m_pAdvanceActs, kAdvanceCodes, 4);
    m_pMediaMenu = makeSubmenu(m_pMediaActs, kMediaCodes, 8);
    m_pDpiMenu = makeSubmenu(m_pDpiActs, kDpiCodes, 3);
    // Built and titled, but never added to a menu.
    m_pProfileMenu = makeSubmenu(m_pProfileActs, kProfileCodes, 3);
    m_pRateMenu = makeSubmenu(m_pRateActs, kRateCodes, 3);
    m_pWheelMenu = new QMenu(this);
    connect(m_pWheelMenu, &QMenu::aboutToShow, this, &MivoBtnWindow::onMenuAboutToShow);
    // The scroll actions are made once and are listed only in the wheel menu.
    for (int i = 0; i < 2; ++i)
        m_pScrollActs[i] = makeAction(kScrollCodes[i], buttonFunctionText(kScrollCodes[i]));
    rebuildMenus();

    for (QMenu* menu : {m_pMainMenu, m_pBasicMenu, m_pWindowsMenu, m_pAdvanceMenu, m_pMediaMenu,
                        m_pDpiMenu, m_pProfileMenu, m_pRateMenu, m_pWheelMenu})
        menu->setStyleSheet(menuStyleSheet());
    // These widths hold until setScale sets every menu to 220.
    m_pMainMenu->setFixedWidth(scaled(160, s));
    m_pWheelMenu->setFixedWidth(scaled(160, s));
    for (QMenu* menu : {m_pBasicMenu, m_pWindowsMenu, m_pAdvanceMenu, m_pMediaMenu, m_pDpiMenu,
                        m_pProfileMenu, m_pRateMenu})
        menu->setFixedWidth(scaled(147, s));

    // The entry buttons.
    const QVector<QString> pictures{skinPath(QStringLiteral("/skin/tabbutton-1.png")),
                                    skinPath(QStringLiteral("/skin/tabbutton-3.png")),
                                    skinPath(QStringLiteral("/skin/tabbutton-2.png"))};
    // Each entry button takes three state pictures, its menu and an index mark. Its text is a
    // placeholder until refreshButtonTexts sets the caption.
    const auto makeEntry = [&](QMenu* menu, uchar mark) {
        auto* button = new MivoPushButton(pictures, this);
        button->setMenu(menu);
        button->setText(tr("1"));
        button->setIndexMark(mark);
        connect(button, &MivoPushButton::OverSignal, this, &MivoBtnWindow::slotMouseOver);
        connect(button, &MivoPushButton::EnterSignal, this, &MivoBtnWindow::slotMouseEnter);
        return button;
    };
    for (int i = 0; i < kSetSize; ++i) {
        // Marks start at 1 here; placeColumn renumbers the present buttons by their row.
        m_pFirstBtns[i] = makeEntry(m_pMainMenu, uchar(i + 1));
        m_pFirstBtns[i]->setThemed(true);
        // Placed by layoutButtons when the product has the button.
        m_pFirstBtns[i]->setGeometry(QRect());
    }
    for (int j = 0; j < kSetSize; ++j) {
        m_pSecondBtns[j] = makeEntry(m_pMainMenu, uchar(j + 1));
        // A fixed column: at scale 1, j = 2 gives y = 62 + 50 = 112, with rows 25 px apart.
        m_pSecondBtns[j]->setGeometry(scaled(29, s), int(62 * s + 25 * s * j), scaled(150, s), scaled(20, s));
    }
    // These marks are kept, since placeColumn renumbers only the first set.
    m_pWheelBtns[0] = makeEntry(m_pWheelMenu, 0xFD);
    m_pWheelBtns[1] = makeEntry(m_pWheelMenu, 0xFE);
    for (MivoPushButton* button : m_pWheelBtns)
        button->setGeometry(scaled(29, s), scaled(62, s), scaled(150, s), scaled(20, s));

    layoutButtons();
    // kNoSelection keeps the group the constructor set (0), so the first set and the wheel pair
    // are shown.
    showGroup(m_iSelIndex, kNoSelection);
}

void MivoBtnWindow::rebuildMenus()
{
    // The main menu's own former entries go; the submenus and their actions stay.
    m_pMainMenu->clear();
    QVector<MivoAction*> former;
    for (MivoAction*& action : m_pMouseActs) {
        if (action)
            former << action;
        action = nullptr;
    }
    for (MivoAction** action : {&m_pOffAct, &m_pMacroAct, &m_pLedAct}) {
        if (*action)
            former << *action;
        *action = nullptr;
    }
    // At this point the wheel menu still lists the former mouse actions; it is cleared and
    // refilled below.
    deleteMenuActions(m_pWheelMenu, former);

    for (int i = 0; i < 5; ++i)
        m_pMouseActs[i] = makeAction(kMouseCodes[i], buttonFunctionText(kMouseCodes[i]));
    addAll(m_pMainMenu, m_pMouseActs);
    // The submenus follow the five mouse actions; the profile menu is not among them.
    for (QMenu* menu : {m_pBasicMenu, m_pWindowsMenu, m_pAdvanceMenu, m_pMediaMenu, m_pDpiMenu, m_pRateMenu})
        m_pMainMenu->addMenu(menu);
    // The macro entry exists only while readDisableMacro() returns 0; otherwise m_pMacroAct stays
    // null.
    if (readDisableMacro() == 0) {
        m_pMacroAct = makeAction(FunMacro, buttonFunctionText(FunMacro));
        m_pMainMenu->addAction(m_pMacroAct);
    }
    m_pLedAct = makeAction(FunLedSwitch, kLedSwitchFirstText);
    m_pMainMenu->addAction(m_pLedAct);
    m_pOffAct = makeAction(FunButtonOff, buttonFunctionText(FunButtonOff));
    m_pMainMenu->addAction(m_pOffAct);

    // Refilled in this order: scroll up and down, volume up and down, the five new mouse actions,
    // single key, combo key. Each of these is the same object as in the other menus, so it reaches
    // the same slot.
    m_pWheelMenu->clear();
    addAll(m_pWheelMenu, m_pScrollActs);
    m_pWheelMenu->addAction(m_pMediaActs[kVolumeUpAct]);
    m_pWheelMenu->addAction(m_pMediaActs[kVolumeDownAct]);
    addAll(m_pWheelMenu, m_pMouseActs);
    m_pWheelMenu->addAction(m_pAdvanceActs[kSingleKeyAct]);
    m_pWheelMenu->addAction(m_pAdvanceActs[kComboKeyAct]);
}

void MivoBtnWindow::retranslateUi()
{
    // Rebuilt first, so the texts set below cover the new actions.
    rebuildMenus();
    m_pMainMenu->setFont(configuredFont(1.0));
    m_pBasicMenu->setTitle(QObject::tr("Basic"));
    m_pWindowsMenu->setTitle(QObject::tr("Windows"));
    m_pAdvanceMenu->setTitle(QObject::tr("Advance"));
    m_pMediaMenu->setTitle(QObject::tr("Media"));
    m_pDpiMenu->setTitle(QObject::tr("DPI"));
    m_pProfileMenu->setTitle(QObject::tr("Profile Menu"));
    m_pRateMenu->setTitle(QObject::tr("Polling Rate"));
    const QVector<MivoAction*> actions = allActions();
    // Every action's text is taken again from its code, which also replaces the LED action's
    // kLedSwitchFirstText.
    for (MivoAction* action : actions)
        action->setTextWithFont(functionText(actionCode(action)));
    // Captions are copied from action texts, so they are refreshed after the texts change.
    refreshButtonTexts();
}

void MivoBtnWindow::setConfig(ProfileRecord* record)
{
    // The record is not owned here; while it is null every caption is empty.
    m_pProfile = record;
    refreshButtonTexts();
}

void MivoBtnWindow::layoutButtons()
{
    placeColumn();
    // Rows come and go with the button count and the scale.
    applyTabFocusRule(this);
}

void MivoBtnWindow::placeColumn()
{
    uint8_t matrix[kButtonMatrixSize] = {};
    // The count is already brought into 0-16, the Matrix2 bytes the description holds.
    const int n = std::min(readButtonMatrix2(matrix), kButtonMatrixSize);
    // With no matrix bytes nothing is placed, and the buttons keep their earlier geometry.
    if (n <= 0)
        return;
    const double s = m_dScale;
    int present = 0;
    for (int i = 0; i < n; ++i) {
        // A byte of 0xFF marks a button the product lacks: it is not counted and, below, gets an
        // empty geometry.
        if (matrix[i] != 0xFF)
            ++present;
    }
    // The wheel entries follow the present buttons as the column's last two rows.
    const int rows = present + kWheelRows;
    // With more than 9 rows, fixed unscaled spacing is used: a 30-px top margin and 20-px gaps.
    int gap = 20;
    int top = 30;
    if (rows <= 9)
        gap = top = int((height() - 30 * s * rows) / (rows + 1));
    int c = 0;
    const auto placeRow = [&](MivoPushButton* button) {
        // c counts the rows already placed; each row is 30 px times the scale tall and sits one
        // gap below the previous one.
        button->setGeometry(scaled(56, s), int(top + gap * c + 30 * c * s), scaled(220, s), scaled(30, s));
        ++c;
    };
    for (int i = 0; i < n; ++i) {
        if (matrix[i] == 0xFF) {
            m_pFirstBtns[i]->setGeometry(QRect());
            continue;
        }
        placeRow(m_pFirstBtns[i]);
        // c has already been incremented, so the mark is the button's 1-based row among the
        // present buttons.
        m_pFirstBtns[i]->setIndexMark(uchar(c));
    }
    for (MivoPushButton* button : m_pWheelBtns)
        placeRow(button);
}

void MivoBtnWindow::setScale(double scale)
{
    m_dScale = scale;
    const QFont font = configuredFont(scale);
    // Every entry loses its place first; only the rows placeColumn lays out get one back.
    for (int e = 0; e < kEntryCount; ++e)
        entryButton(e)->setGeometry(QRect());
    layoutButtons();
    for (QMenu* menu : {m_pWheelMenu, m_pMainMenu}) {
        // Every menu becomes 220 px wide times the new scale.
        menu->setFixedWidth(scaled(220, scale));
        menu->setFont(font);
    }
    for (QMenu* menu : {m_pBasicMenu, m_pWindowsMenu, m_pAdvanceMenu, m_pMediaMenu, m_pDpiMenu,
                        m_pProfileMenu, m_pRateMenu})
        menu->setFixedWidth(scaled(220, scale));
    const QVector<MivoAction*> actions = allActions();
    for (MivoAction* action : actions)
        action->applyConfiguredFont();
}

void MivoBtnWindow::showGroup(uchar index, uchar group)
{
    m_iSelIndex = index;
    // kNoSelection leaves the current group as it is.
    if (group != kNoSelection)
        m_iSelGroup = group;
    // A group above the wheel group (such as the reset value after a choice) leaves visibility
    // unchanged.
    if (m_iSelGroup > kWheelGroup)
        return;
    // Group 1 shows only the second set; groups 0 and 2 show the first set and the wheel pair.
    const bool second = m_iSelGroup == 1;
    for (int i = 0; i < kSetSize; ++i) {
        m_pFirstBtns[i]->setVisible(!second);
        m_pSecondBtns[i]->setVisible(second);
    }
    for (MivoPushButton* button : m_pWheelBtns)
        button->setVisible(!second);
}

void MivoBtnWindow::selectButton(bool front, uchar index, uchar group)
{
    Q_UNUSED(front);
    m_iSelIndex = index;
    m_iSelGroup = group;
    showGroup(index, group);
    refreshButtonTexts();
}

MivoPushButton* MivoBtnWindow::entryButton(int entry) const
{
    // Out-of-range entries, including the -1 from selectedEntry, give null.
    if (entry < 0 || entry >= kEntryCount)
        return nullptr;
    if (entry < kSetSize)
        return m_pFirstBtns[entry];
    if (entry < 2 * kSetSize)
        return m_pSecondBtns[entry - kSetSize];
    return m_pWheelBtns[entry - 2 * kSetSize];
}

int MivoBtnWindow::selectedEntry() const
{
    switch (m_iSelGroup) {
    case 0:
        // Group 1 with index 3 gives entry kSetSize + 3; an index beyond its group's size gives
        // -1.
        return m_iSelIndex < kSetSize ? m_iSelIndex : -1;
    case 1:
        return m_iSelIndex < kSetSize ? kSetSize + m_iSelIndex : -1;
    case kWheelGroup:
        return m_iSelIndex < 2 ? 2 * kSetSize + m_iSelIndex : -1;
    default:
        // The selection is reset to kNoSelection after a choice closes, so this case returns -1
        // until a button is selected again.
        return -1;
    }
}

MivoPushButton* MivoBtnWindow::selectedButton() const
{
    return entryButton(selectedEntry());
}

MivoAction* MivoBtnWindow::actionForCode(int code) const
{
    const QVector<MivoAction*> actions = allActions();
    for (MivoAction* action : actions) {
        if (actionCode(action) == code)
            return action;
    }
    return nullptr;
}

void MivoBtnWindow::refreshButtonTexts()
{
    for (int e = 0; e < kEntryCount; ++e) {
        QString caption;
        if (m_pProfile) {
            const ButtonAssignment& entry = m_pProfile->buttons[e];
            const bool wheel = e == kWheelUpEntry || e == kWheelDownEntry;
            // Macro functions show the macro name stored in the record rather than an action's
            // text.
            if (isMacroFunction(entry.Fun)) {
                caption = entry.macroname;
            } else if ((entry.Fun != FunScrollUp && entry.Fun != FunScrollDown) || wheel) {
                // A code that no action carries leaves the caption empty.
                if (const MivoAction* action = actionForCode(entry.Fun))
                    caption = action->text();
            }
        }
        entryButton(e)->setText(caption);
    }
}

void MivoBtnWindow::onMacroRenamed(const QString& oldName, const QString& newName)
{
    Q_UNUSED(oldName);
    Q_UNUSED(newName);
    // Both names go unused: the refresh reads the names stored in the record, so captions show
    // whatever the record now holds.
    refreshButtonTexts();
}

void MivoBtnWindow::slotMouseOver(MivoPushButton* btn, bool bType)
{
    for (int e = 0; e < kEntryCount; ++e) {
        // Only the page's own entry buttons are forwarded.
        if (btn && btn == entryButton(e)) {
            emit SelBtnControl(btn, bType);
            return;
        }
    }
}

void MivoBtnWindow::slotMouseEnter(MivoPushButton* btn)
{
    // A button that is not an entry leaves the selection as it was.
    for (int i = 0; i < kSetSize; ++i) {
        if (btn == m_pFirstBtns[i]) {
            m_iSelGroup = 0;
            m_iSelIndex = uchar(i);
            return;
        }
        if (btn == m_pSecondBtns[i]) {
            m_iSelGroup = 1;
            m_iSelIndex = uchar(i);
            return;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (btn == m_pWheelBtns[i]) {
            m_iSelGroup = kWheelGroup;
            m_iSelIndex = uchar(i);
            return;
        }
    }
}

void MivoBtnWindow::onMenuAboutToShow()
{
    // A menu opens from its entry button while that button is down, whether a mouse press or
    // the keyboard (Space) opened it: that entry is the one the choice assigns to.
    const QMenu* menu = qobject_cast<QMenu*>(sender());
    for (int e = 0; e < kEntryCount; ++e) {
        MivoPushButton* button = entryButton(e);
        // The main menu is shared by both sets, so the menu alone does not identify the entry; the
        // pressed state does.
        if (button->menu() == menu && button->isDown()) {
            slotMouseEnter(button);
            return;
        }
    }
}

bool MivoBtnWindow::eventFilter(QObject* watched, QEvent* event)
{
    // When the main menu closes, the selected button's highlight is released.
    if (watched == m_pMainMenu && event->type() == QEvent::Close) {
        if (MivoPushButton* button = selectedButton())
            emit SelBtnControl(button, false);
    }
    return QWidget::eventFilter(watched, event);
}

bool MivoBtnWindow::isOnlyLeftClick(int entry) const
{
    // Requires m_pProfile to be non-null; onActionTriggered checks this before it calls here.
    if (m_pProfile->buttons[entry].Fun != FunLeft)
        return false;
    for (int e = 0; e < kEntryCount; ++e) {
        if (e != entry && m_pProfile->buttons[e].Fun == FunLeft)
            return false;
    }
    return true;
}

void MivoBtnWindow::onActionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    // The entry is fixed here: whatever happens while a dialog is open, the choice goes to the
    // entry whose menu was open.
    const int entry = selectedEntry();
    if (!action || entry < 0 || !m_pProfile) {
        qCDebug(lcPages) << "button function chosen while no button is selected: ignored";
        return;
    }
    MivoPushButton* button = entryButton(entry);
    // The entry stays highlighted while the choice runs, including any dialog.
    emit SelBtnControl(button, true);

    const int code = actionCode(action);
    // The last left-click button cannot lose its function: if entry 0 alone holds FunLeft,
    // choosing Copy for it only emits PopOneClickBox and stores nothing, while choosing Left again
    // is allowed.
    if (code != FunLeft && isOnlyLeftClick(entry)) {
        emit PopOneClickBox();
        return;
    }

    // The dialog branches return false to keep the selection and highlight in place after they
    // finish.
    bool closing = true;
    switch (code) {
    case FunMacro:
        closing = assignMacro(entry);
        break;
    case FunSingleKey:
        closing = assignSingleKey(entry, action->text());
        break;
    case FunComboKey:
        closing = assignComboKey(entry, action->text());
        break;
    case FunFireKey:
        closing = assignFireKey(entry, action->text());
        break;
    case FunSniper:
        closing = assignSniper(entry, action->text());
        break;
    default:
        // Plain functions store their code and caption at once, without a dialog.
        button->setText(action->text());
        m_pProfile->buttons[entry].Fun = code;
        break;
    }
    if (closing) {
        emit SelBtnControl(button, false);
        // After the reset selectedEntry returns -1, so a later trigger with no button selected is
        // ignored.
        m_iSelGroup = kNoSelection;
        m_iSelIndex = kNoSelection;
    }
}

// The dialogs run their own event loops; the record is looked up again after each one, so that a
// page refresh in between (the mouse switched its profile) is followed.

ButtonAssignment* MivoBtnWindow::assignment(int entry) const
{
    // Null while no record is set; callers check for this after every dialog.
    return m_pProfile ? &m_pProfile->buttons[entry] : nullptr;
}

bool MivoBtnWindow::assignMacro(int entry)
{
    // With no macros, GotoMacroTab is emitted instead of opening the dialog, and the choice stays
    // open.
    if (countMacroListEntries() <= 0) {
        emit GotoMacroTab(3);
        return false;
    }

    QString presetName;
    int presetLoops = 1;
    int presetMode = MacroLoopCount;
    // The dialog starts from the stored macro, loop count and mode only when the entry already
    // holds a macro.
    if (const ButtonAssignment* a = assignment(entry); a && a->Fun == FunMacro) {
        presetName = a->macroname;
        presetLoops = a->LoopNumber;
        presetMode = a->Res1;
    }
    MivoMacroSelect dialog(QString(), QObject::tr("MACRO SELECT"), presetName, presetLoops, presetMode);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Looked up again after exec, because the record may have changed while the dialog ran.
    ButtonAssignment* a = assignment(entry);
    if (!accepted || !a)
        return presetName.isEmpty();
    // YES with no macro picked and none stored before has nothing to assign: an empty macro
    // would take the button's function away. The entry stays, and the page closes the choice as
    // for a cancelled one.
    if (dialog.macroName().isEmpty())
        return true;

    a->Fun = FunMacro;
    a->LoopNumber = dialog.loopCount();
    a->Res1 = uint8_t(dialog.selectedMode());
    a->macroname = dialog.macroName();
    entryButton(entry)->setText(a->macroname);
    // The record and the macro name are also handed to readMacroIntoAssignment.
    readMacroIntoAssignment(a->macroname, *a);
    return true;
}

bool MivoBtnWindow::assignSingleKey(int entry, const QString& text)
{
    MivoSingleKeyWindow dialog(this);
    if (const ButtonAssignment* a = assignment(entry); a && a->Fun == FunSingleKey)
        dialog.setKey(a->Res1);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ButtonAssignment* a = assignment(entry); accepted && a) {
        entryButton(entry)->setText(text);
        a->Res1 = dialog.keyCode();
        qCDebug(lcPages, "%d", int(a->Res1));
        a->Fun = FunSingleKey;
    }
    // Always returns true, so the choice closes whether the dialog was accepted or not.
    return true;
}

bool MivoBtnWindow::assignComboKey(int entry, const QString& text)
{
    MivoComboKeyWindow dialog(this);
    if (const ButtonAssignment* a = assignment(entry); a && a->Fun == FunComboKey)
        dialog.setFromEvents(a->KeyInfo);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ButtonAssignment* a = assignment(entry); accepted && a) {
        entryButton(entry)->setText(text);
        // KeyInfo is cleared first, so no events from an earlier combination remain.
        std::fill(std::begin(a->KeyInfo), std::end(a->KeyInfo), KeyEvent{});
        const QVector<int> codes = dialog.comboKeyCodes();
        // The pair for each later code is inserted inside the pair of the one before: codes A, B,
        // C give A(0x80), B(0x80), C(0x80), C(0x00), B(0x00), A(0x00).
        for (int n = 0; n < codes.size(); ++n)
            insertKeyEvents(*a, n, uchar(codes[n]));
        a->Fun = FunComboKey;
    }
    return true;
}

bool MivoBtnWindow::assignFireKey(int entry, const QString& text)
{
    MivoFireKeyWindow dialog(this);
    if (const ButtonAssignment* a = assignment(entry); a && a->Fun == FunFireKey)
        dialog.setFromEntry(*a);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ButtonAssignment* a = assignment(entry); accepted && a) {
        entryButton(entry)->setText(text);
        switch (dialog.fireType()) {
        case MivoFireKeyWindow::FireLeft:
            // The three mouse fire types store fixed values; any other type stores the HID usage
            // of the dialog's scan code.
            a->Res1 = 0x81;
            break;
        case MivoFireKeyWindow::FireRight:
            a->Res1 = 0x82;
            break;
        case MivoFireKeyWindow::FireMiddle:
            a->Res1 = 0x84;
            break;
        default: {
            int usage = 0;
            scanCodeToHidUsage(dialog.keyCode(), usage);
            a->Res1 = uint8_t(usage);
            break;
        }
        }
        // KeyNumber takes the delay and LoopNumber the number of times.
        a->KeyNumber = dialog.delay();
        a->LoopNumber = dialog.times();
        a->Fun = FunFireKey;
    }
    return true;
}

bool MivoBtnWindow::assignSniper(int entry, const QString& text)
{
    MivoSniperWindow dialog(this);
    if (const ButtonAssignment* a = assignment(entry); a && a->Fun == FunSniper)
        dialog.setSniperValue(a->Res1);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ButtonAssignment* a = assignment(entry); accepted && a) {
        entryButton(entry)->setText(text);
        a->Res1 = dialog.sniperValue();
        a->Fun = FunSniper;
    }
    return true;
}

void MivoBtnWindow::insertKeyEvents(ButtonAssignment& entry, int pos, uchar code)
{
    // Both events of the pair must fit, so pos + 1 must be below kKeyEventCount.
    if (pos < 0 || pos + 1 >= kKeyEventCount)
        return;
    int usage = 0;
    scanCodeToHidUsage(code, usage);
    const uint8_t u = uint8_t(usage);
    KeyEvent* events = entry.KeyInfo;
    // Events from pos onward shift two places later, and the last two events are dropped.
    std::copy_backward(events + pos, events + kKeyEventCount - 2, events + kKeyEventCount);
    // Each code becomes a pair with the same usage and 0x05, the first carrying 0x80 and the
    // second 0x00.
    events[pos] = KeyEvent{u, 0x05, 0x80};
    events[pos + 1] = KeyEvent{u, 0x05, 0x00};
}
