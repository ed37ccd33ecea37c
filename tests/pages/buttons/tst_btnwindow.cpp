// The button page: the column of the product's buttons at each scale, the selection (by mouse,
// by keyboard, none), the function menus, the captions in every language, and what each menu
// choice writes into the profile record, with the capture dialogs driven as a person would.

#include "pages/buttons/mivobtnwindow.h"

#include "buttondialogtest.h"
#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/buttons/mivosinglekeywindow.h"
#include "pages/buttons/mivosniperwindow.h"
#include "storage/buttonfunctions.h"
#include "storage/macrofile.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "support/markingtranslator.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <QtTest>

// QTest data columns can only hold registered metatypes, so this lets column_data store the
// expected rectangles as QVector<QRect> and column() fetch them with QFETCH.
Q_DECLARE_METATYPE(QVector<QRect>)

namespace {

// Writes the product description that the page lays out from: the button count, a DPI of 0, the
// macro switch, and one matrix value per slot, 255 for each index in `hidden` and 0 for the rest.
// For example, describeProduct(8, {2, 5}) writes 255 for slots 2 and 5 and 0 for the other fifteen
// slots.
void describeProduct(int buttons, const QVector<int>& hidden = {}, int disableMacro = 0)
{
    // The values reach the file when `s` is destroyed at the end of this function, which is before
    // any test builds a page from them.
    QSettings s(productDescriptionPath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("PROFILE/ButtonCount"), buttons);
    s.setValue(QStringLiteral("PROFILE/MouseDpi"), 0);
    s.setValue(QStringLiteral("PROFILE/DisableMacro"), disableMacro);
    // Every slot of the matrix is written, not only the first `buttons` of them, so a hidden slot
    // left by an earlier call is always reset to 0.
    for (int i = 0; i < kButtonMatrixSize; ++i)
        s.setValue(QStringLiteral("PROFILE/BUTTON_INFO_%1_Matrix2").arg(i), hidden.contains(i) ? 255 : 0);
}

// Fills every MACRO_LIST slot of the user settings. Slots past the end of `names` get an empty
// string, so a short list fully replaces a longer list written earlier in the same test.
void writeMacroList(const QStringList& names)
{
    // As in describeProduct, the settings are written when `s` goes out of scope, before the page
    // under test reads them.
    QSettings s(userConfigIniPath(), QSettings::IniFormat);
    for (int i = 0; i < kMacroListSize; ++i)
        s.setValue(QStringLiteral("MACRO_LIST/%1").arg(i), i < names.size() ? names[i] : QString());
}

// The page at a scale, sized as the main window sizes it for the product's button count and the
// wheel's two entries.
void sizeAsWindowDoes(MivoBtnWindow& page, double s)
{
    // One row per button plus the two wheel entries. With the default of 7 buttons there are 9
    // rows, which is not more than 9, so the page keeps the fixed 440-high size.
    const int rows = readButtonCount() + 2;
    // Only columns of more than nine rows make the page taller: 50 per row plus 20, all times the
    // scale and truncated by int(). For example, 12 buttons give 14 rows, so 50 × 14 + 20 = 720 at
    // scale 1. Ten rows at 1.25 give 625 + 25 = 650.
    page.setFixedSize(scaled(332, s), rows > 9 ? int(50 * s * rows + 20 * s) : scaled(440, s));
    // The scale is applied after the fixed size, so the page lays itself out for the size it has
    // just been given.
    page.setScale(s);
}

// Rectangles of width w and height h at x, one per y.
QVector<QRect> rowsAt(std::initializer_list<int> ys, int x, int w, int h)
{
    QVector<QRect> rects;
    // The rectangles keep the order of `ys`, so element i is the i-th row listed.
    for (int y : ys)
        rects << QRect(x, y, w, h);
    return rects;
}

// The texts of the menu's own actions, in order. A submenu counts as one entry, under its title,
// and its items are not included.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// Returns the first submenu whose action text equals `title`, or null when there is none.
QMenu* submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Opens an entry button's menu from the keyboard and picks the item `downs` steps down (0:
// closes it with Escape instead).
void chooseByKeyboard(MivoPushButton* button, int downs)
{
    // The key click below opens the menu as a modal popup. This zero-delay timer fires inside that
    // popup's loop, so it acts on the open menu while the click has not yet returned.
    QTimer::singleShot(0, qApp, [downs] {
        QWidget* popup = QApplication::activePopupWidget();
        // QVERIFY only leaves this lambda, not the test; the failure is still recorded.
        QVERIFY(popup);
        if (downs == 0) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        // The first Down highlights the first item, so `downs` counts from 1. In the main menu, 2
        // picks Right and 3 picks Middle; in the wheel menu, 2 picks Scroll Down.
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    // Space on the button opens its menu from the keyboard. The call returns only after the timer
    // above has closed the menu or chosen an item.
    QTest::keyClick(button, Qt::Key_Space);
}

// One emission of SelBtnControl.
bool isControl(const QList<QVariant>& args, MivoPushButton* button, bool highlighted)
{
    // SelBtnControl carries the entry button and whether it is highlighted. This is true only for
    // an emission with exactly those two arguments, matching both.
    return args.size() == 2 && args[0].value<MivoPushButton*>() == button && args[1].toBool() == highlighted;
}

// Gives events 0 to count − 1 values that depend on their index. The third byte alternates with
// the index's parity. These make earlier content that a test can later find kept or replaced. The
// other fields keep their defaults.
ButtonAssignment combinationEvents(int count)
{
    ButtonAssignment a;
    for (int k = 0; k < count; ++k)
        a.KeyInfo[k] = KeyEvent{uint8_t(0x10 + k), 0x05, uint8_t(k % 2 ? 0x00 : 0x80)};
    return a;
}

}  // namespace

// Every test builds a fresh environment and record in init(), so choices made in one test never
// reach the next.
class TestBtnWindow : public QObject {
    Q_OBJECT

    ButtonDialogEnv* m_env = nullptr;
    // The record the page edits through a pointer. Tests read it directly after each choice.
    ProfileRecord m_record;

    // Returns a reference into m_record, so writes through it are what the page sees and changes.
    ButtonAssignment& entry(int e) { return m_record.buttons[e]; }

private slots:
    // QSignalSpy stores SelBtnControl's button argument as a QVariant. It can do so, and isControl
    // can get the pointer back with value<MivoPushButton*>(), only once the type is registered.
    void initTestCase() { qRegisterMetaType<MivoPushButton*>(); }
    void init()
    {
        // The shipped settings files are included here, unlike ButtonDialogEnv's default. The
        // sniper checks depend on the shipped sensor.
        m_env = new ButtonDialogEnv(TestEnv::WithShippedFiles);
        // Every test starts from a 7-button product. Tests needing another shape rewrite the
        // description before building their page.
        describeProduct(7);
        // Entries 0 and 1 start as Left and Right and every other entry at the default.
        // oneClickRule depends on entry 0 being the only Left.
        m_record = ProfileRecord{};
        entry(0).Fun = FunLeft;
        entry(1).Fun = FunRight;
    }
    // Deleting the environment also puts the UI scale back to 1 through its destructor.
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    // ---- layout ----
    void column_data();
    void column();
    void everyButtonFitsInThePage();
    void noProductDescription();

    // ---- selection ----
    void pressSelectsBeforeTheMenuOpens_data();
    void pressSelectsBeforeTheMenuOpens();
    void keyboardMenuAssignsToItsOwnEntry();
    void choiceWithoutSelectionChangesNothing();
    void hoverAndGroups();

    // ---- menus and captions ----
    void menus_data();
    void menus();
    void menuWidthsFollowTheScale();
    void captions_data();
    void captions();
    void captionsAfterLanguageChange();
    void tooltipsAreReadable();

    // ---- assignment ----
    void plainFunctionWritesOnlyTheCode();
    void oneClickRule_data();
    void oneClickRule();
    void wheelVolumeUpIsTheMediaCode();
    void comboKeyStoresSixEvents();
    void fireKey_data();
    void fireKey();
    void singleKeyAndSniper();
    void cancelledDialogChangesNothing();
    void macroOverCombination();
    void macroChoices_data();
    void macroChoices();
    void noMacroAsksForTheMacroTab();
    void dialogFollowsAPageRefresh();
};

// ---- layout ----

void TestBtnWindow::column_data()
{
    // The number of buttons the product declares. It decides which entries get a row and whether
    // the page grows taller than 440.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QVector<int>>("hidden");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QVector<QRect>>("rects");  // of entries 0 to buttons - 1, in order
    QTest::addColumn<QVector<QRect>>("wheel");  // of entries 40 and 41, the column's last rows

    // The wheel's two rows count with the buttons: six buttons make a column of eight rows.
    QTest::newRow("6 at 1.0") << 6 << QVector<int>{} << 1.0 << rowsAt({22, 74, 126, 178, 230, 282}, 56, 220, 30)
                              << rowsAt({334, 386}, 56, 220, 30);
    // At 1.25 the x, width and height are the 1.0 figures scaled: 56 → 70, 220 → 275, 30 → 37.
    QTest::newRow("6 at 1.25") << 6 << QVector<int>{} << 1.25
                               << rowsAt({27, 91, 156, 220, 285, 349}, 70, 275, 37) << rowsAt({414, 478}, 70, 275, 37);
    // With nine rows in the same 440-high page, the rows are 47 apart instead of 52 for eight
    // rows.
    QTest::newRow("7 at 1.0") << 7 << QVector<int>{} << 1.0
                              << rowsAt({17, 64, 111, 158, 205, 252, 299}, 56, 220, 30) << rowsAt({346, 393}, 56, 220, 30);
    // Fourteen rows make the page 720 high at 1.0, and the rows sit 50 apart from y = 30. The
    // wheel rows therefore follow at 30 + 50 × 12 = 630 and 680.
    QVector<QRect> twelve;
    for (int c = 0; c < 12; ++c)
        twelve << QRect(56, 30 + 50 * c, 220, 30);
    QTest::newRow("12 at 1.0") << 12 << QVector<int>{} << 1.0 << twelve << rowsAt({630, 680}, 56, 220, 30);
    // Two absent buttons: the other six close up, numbered 1 to 6, in the taller page of eight
    // buttons.
    QVector<QRect> eight = rowsAt({31, 92, 153, 214, 275, 336}, 56, 220, 30);
    // Empty rectangles are inserted so that the index equals the entry number. After both inserts
    // the order is: entries 0 and 1, empty (2), entries 3 and 4, empty (5), entries 6 and 7.
    eight.insert(2, QRect());
    eight.insert(5, QRect());
    // Ten rows in a 520-high page place the six rows that are shown, and the wheel, 61 apart.
    QTest::newRow("8, 2 and 5 absent") << 8 << QVector<int>{2, 5} << 1.0 << eight << rowsAt({397, 458}, 56, 220, 30);
}

void TestBtnWindow::column()
{
    QFETCH(int, buttons);
    QFETCH(QVector<int>, hidden);
    QFETCH(double, scale);
    QFETCH(QVector<QRect>, rects);
    QFETCH(QVector<QRect>, wheel);
    // The description for this row is written before the page is built from it.
    describeProduct(buttons, hidden);
    // The page is built at scale 1.0 and then rescaled by sizeAsWindowDoes, so rows at other
    // scales also cover a change of scale after construction.
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    sizeAsWindowDoes(page, scale);
    // Every entry is checked. Each button entry must match `rects`, entries 40 and 41 must match
    // `wheel`, and every other entry must have an empty geometry. For example, with 6 buttons
    // entry 10 must be QRect().
    for (int e = 0; e < MivoBtnWindow::kEntryCount; ++e) {
        const QRect expected = e < buttons ? rects[e] : e >= 40 ? wheel[e - 40] : QRect();
        QVERIFY2(page.entryButton(e)->geometry() == expected, qPrintable(QStringLiteral("entry %1").arg(e)));
    }
    // The wheel rows keep their arrows; the buttons are numbered 1 to the number present.
    QCOMPARE(page.entryButton(40)->indexMark(), uchar(0xFD));
    QCOMPARE(page.entryButton(41)->indexMark(), uchar(0xFE));
    // `c` counts only the buttons present. With 2 and 5 absent, entries 0, 1, 3, 4, 6 and 7 must
    // show 1 to 6, so entry 3 shows 3.
    for (int e = 0, c = 0; e < buttons; ++e) {
        if (!hidden.contains(e))
            QCOMPARE(page.entryButton(e)->indexMark(), uchar(++c));
    }
    // The button numbered 3 is entry 3, whose choice goes into buttons[3].
    if (!hidden.isEmpty()) {
        // Selects entry 3 as a press would, without opening its menu. The triggered action then
        // writes into the selection.
        page.slotMouseEnter(page.entryButton(3));
        page.actionForCode(FunMiddle)->trigger();
        QCOMPARE(entry(3).Fun, int(FunMiddle));
        // The absent entry 2 must stay untouched, so the renumbering does not move the choice onto
        // a neighbour.
        QCOMPARE(entry(2).Fun, int(FunNone));
    }
}

// Whatever the count (16 included) and the scale, every button the product has and the two wheel
// entries after them lie whole inside the page the window sizes for them, each below the one
// before it.
void TestBtnWindow::everyButtonFitsInThePage()
{
    // The count runs from 1 to the full matrix size, with a new page and description for each
    // count.
    for (int buttons = 1; buttons <= kButtonMatrixSize; ++buttons) {
        describeProduct(buttons);
        MivoBtnWindow page(&m_record, nullptr, 1.0);
        QVector<int> column;
        for (int e = 0; e < buttons; ++e)
            column << e;
        column << 40 << 41;
        // The same page is resized for every scale step, so each step also checks that the page
        // lays itself out again.
        for (int step = 0; step < kScaleStepCount; ++step) {
            const double s = scaleForIndex(step);
            sizeAsWindowDoes(page, s);
            // bottom() is the last pixel row of the previous rectangle. The next row may therefore
            // start on that row but not above it.
            int bottom = 0;
            for (int e : column) {
                const QRect r = page.entryButton(e)->geometry();
                const QString where = QStringLiteral("%1 buttons, scale %2, entry %3").arg(buttons).arg(s).arg(e);
                // An empty rectangle would mean the entry was not laid out at all. contains()
                // requires the whole rectangle inside the page.
                QVERIFY2(!r.isEmpty() && page.rect().contains(r), qPrintable(where));
                QVERIFY2(r.top() >= bottom, qPrintable(where));
                bottom = r.bottom();
            }
        }
    }
}

void TestBtnWindow::noProductDescription()
{
    // QFile::remove fails on a missing file, so this also confirms init() wrote the description.
    QVERIFY(QFile::remove(productDescriptionPath()));
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    sizeAsWindowDoes(page, 1.5);
    // Without a description no entry, wheel included, gets a place at any scale.
    for (int e = 0; e < MivoBtnWindow::kEntryCount; ++e)
        QVERIFY(page.entryButton(e)->geometry().isEmpty());
    // Captions still come from the record: entry 0 is Left from init().
    QCOMPARE(page.entryButton(0)->text(), QStringLiteral("Left"));
}

// ---- selection ----

void TestBtnWindow::pressSelectsBeforeTheMenuOpens_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("wheel");
    // Entries are numbered from 0, so the fifth button is entry 4.
    QTest::newRow("button 5") << 4 << false;
    QTest::newRow("wheel up") << 40 << true;
    QTest::newRow("wheel down") << 41 << true;
}

void TestBtnWindow::pressSelectsBeforeTheMenuOpens()
{
    QFETCH(int, pressed);
    QFETCH(bool, wheel);
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    sizeAsWindowDoes(page, 1.0);
    // The page is shown so the mouse press reaches a visible button and its menu can pop up.
    page.show();
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    MivoPushButton* button = page.entryButton(pressed);
    QVERIFY(!button->geometry().isEmpty());
    // Wheel entries carry the wheel menu, and all other entries carry the main menu.
    QMenu* menu = wheel ? page.wheelMenu() : page.mainMenu();
    bool shown = false;
    int selectedWhileShown = -1;
    // Runs inside the popup loop started by the press. It records whether the expected menu is the
    // active popup and which entry is selected at that moment, then closes the menu without a
    // choice.
    QTimer::singleShot(0, qApp, [&] {
        shown = QApplication::activePopupWidget() == menu;
        selectedWhileShown = page.selectedEntry();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    // The press opens the menu and returns only after the timer has closed it. The release follows
    // on a button whose menu is already gone.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // If the timer never ran while a popup was up, `shown` stays false.
    QVERIFY(shown);
    QCOMPARE(selectedWhileShown, pressed);
    // Closed without a choice: the main menu's button is no longer highlighted (the wheel menu
    // says nothing); the selection stays.
    QCOMPARE(control.count(), wheel ? 0 : 1);
    if (!wheel)
        QVERIFY(isControl(control[0], button, false));
    QCOMPARE(page.selectedEntry(), pressed);
    // With no choice made, the entry keeps the default that init() left it.
    QCOMPARE(entry(pressed).Fun, int(FunNone));
}

void TestBtnWindow::keyboardMenuAssignsToItsOwnEntry()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    sizeAsWindowDoes(page, 1.0);
    page.show();
    // A completed choice leaves no selection; the keyboard opens entry 5's menu.
    page.slotMouseEnter(page.entryButton(2));
    page.actionForCode(FunForward)->trigger();
    QCOMPARE(page.selectedEntry(), -1);
    // Two steps down in the main menu is Right.
    chooseByKeyboard(page.entryButton(5), 2);  // Right
    QCOMPARE(entry(5).Fun, int(FunRight));

    // A stale selection: entry 3 pressed and its menu closed, then entry 6's menu opened from
    // the keyboard. The choice is entry 6's.
    page.slotMouseEnter(page.entryButton(3));
    chooseByKeyboard(page.entryButton(6), 3);  // Middle
    QCOMPARE(entry(6).Fun, int(FunMiddle));
    QCOMPARE(entry(3).Fun, int(FunNone));

    // The wheel entries open their own menu from the keyboard too.
    chooseByKeyboard(page.entryButton(41), 2);  // Scroll Down
    QCOMPARE(entry(41).Fun, int(FunScrollDown));
}

void TestBtnWindow::choiceWithoutSelectionChangesNothing()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(2));
    // A full choice leaves both the group and the index at 0xFF, which this test treats as no
    // selection.
    page.actionForCode(FunBack)->trigger();
    QCOMPARE(page.currentGroup(), 0xFF);
    QCOMPARE(page.currentIndex(), 0xFF);
    // Every step below runs with no selection, so the record must still equal this snapshot at the
    // end.
    const ProfileRecord before = m_record;
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    QSignalSpy oneClick(&page, &MivoBtnWindow::PopOneClickBox);
    // A choice, a menu closing, and menus that open without an entry button.
    for (int code : {FunLeft, FunVolumeUp, FunMacro, FunComboKey})
        page.actionForCode(code)->trigger();
    // The menus are run directly, not through an entry button. Tying the timer to the menu drops
    // the callback if the menu is destroyed first.
    for (QMenu* menu : {page.mainMenu(), page.wheelMenu()}) {
        QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); });
        menu->exec(QPoint(0, 0));
    }
    // An index outside its group is no selection either.
    page.showGroup(7, 2);
    page.actionForCode(FunRight)->trigger();
    // Nothing was written, no highlight changed and no one-click box was asked for.
    QVERIFY(m_record == before);
    QCOMPARE(control.count(), 0);
    QCOMPARE(oneClick.count(), 0);
}

void TestBtnWindow::hoverAndGroups()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    // Entry 25 is index 5 of group 1, as the showGroup check below confirms.
    MivoPushButton* button = page.entryButton(25);
    // A hover only highlights: entering and leaving emit one SelBtnControl each, with true and
    // then false.
    emit button->OverSignal(button, true);
    emit button->OverSignal(button, false);
    // A button that is not one of the page's entries. Both slots must ignore it, so the count
    // stays at two.
    MivoPushButton stranger({}, &page);
    page.slotMouseOver(&stranger, true);
    page.slotMouseEnter(&stranger);
    QCOMPARE(control.count(), 2);
    QVERIFY(isControl(control[0], button, true));
    QVERIFY(isControl(control[1], button, false));
    // Hovering entry 25 did not move the selection, which still reads 0.
    QCOMPARE(page.selectedEntry(), 0);

    // isVisibleTo checks visibility relative to the page, so it works although the page is never
    // shown.
    const auto shown = [&page](int e) { return page.entryButton(e)->isVisibleTo(&page); };
    page.selectButton(true, 2, 1);
    // With 0xFF as the group, the group 1 set by selectButton stays, and index 5 in group 1 is
    // entry 25.
    page.showGroup(5, 0xFF);
    QCOMPARE(page.currentGroup(), 1);
    QCOMPARE(page.currentIndex(), 5);
    QCOMPARE(page.selectedEntry(), 25);
    // Only the shown group's buttons are visible: group 1 hides entry 5 of group 0 and wheel entry
    // 40.
    QVERIFY(shown(25) && !shown(5) && !shown(40));
    // Group 2, index 1 is entry 41. Showing the wheel group brings back the first set's buttons
    // and the wheel rows, and hides group 1.
    page.selectButton(false, 1, 2);
    QCOMPARE(page.selectedEntry(), 41);
    QVERIFY(!shown(25) && shown(5) && shown(40));
    // Group 0, index 3 is entry 3.
    page.showGroup(3, 0);
    QCOMPARE(page.selectedEntry(), 3);
}

// ---- menus and captions ----

void TestBtnWindow::menus_data()
{
    QTest::addColumn<int>("disableMacro");
    QTest::addColumn<QStringList>("main");
    // The first eleven main menu entries are the same with or without macros. Only the tail
    // differs.
    const QStringList before{"Left", "Right", "Middle", "Forward", "Back", "Basic", "Windows",
                             "Advance", "Media", "DPI", "Polling Rate"};
    QTest::newRow("macros") << 0 << before + QStringList{"Macro Manager", "Led Switch", "Button Off"};
    // With DisableMacro set, "Macro Manager" is gone and the main menu has 13 entries instead of
    // 14.
    QTest::newRow("DisableMacro") << 1 << before + QStringList{"Led Switch", "Button Off"};
}

void TestBtnWindow::menus()
{
    QFETCH(int, disableMacro);
    QFETCH(QStringList, main);
    describeProduct(7, {}, disableMacro);
    // Entry 3 holds a macro, so its caption must be the macro's name rather than a menu text.
    m_record.buttons[3].Fun = FunMacro;
    m_record.buttons[3].macroname = QStringLiteral("jump");
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    // The second pass runs after retranslateUi, which builds new menu actions (see
    // captionsAfterLanguageChange). All checks must hold for the rebuilt menus as well.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(actionTexts(page.mainMenu()), main);
        QCOMPARE(actionTexts(page.wheelMenu()),
                 QStringList({"Scroll Up", "Scroll Down", "Volume Up", "Volume Down", "Left", "Right",
                              "Middle", "Forward", "Back", "SINGLE KEY", "COMBO KEY"}));
        const QMenu* m = page.mainMenu();
        QCOMPARE(actionTexts(submenu(m, "Basic")),
                 QStringList({"Cut", "Copy", "Paste", "All", "Find", "New", "Print", "Save"}));
        QCOMPARE(actionTexts(submenu(m, "Windows")),
                 QStringList({"Switch Window", "Close Window", "My Computer", "Run", "Show Desktop",
                              "Lock PC", "Browser Home", "Browser Backward", "Browser Forward",
                              "Browser Stop", "Browser Refresh", "Browser Search", "Browser Favorite",
                              "Mail", "Boss Key"}));
        QCOMPARE(actionTexts(submenu(m, "Advance")),
                 QStringList({"SINGLE KEY", "COMBO KEY", "FIRE KEY", "SNIPER"}));
        QCOMPARE(actionTexts(submenu(m, "Media")),
                 QStringList({"Play/Pause", "Stop", "Previous Track", "Next Track", "Volume Up",
                              "Volume Down", "Mute", "Media Player"}));
        QCOMPARE(actionTexts(submenu(m, "DPI")), QStringList({"DPI Switch", "DPI +", "DPI -"}));
        QCOMPARE(actionTexts(submenu(m, "Polling Rate")), QStringList({"Rate Switch", "Rate +", "Rate -"}));
        // A menu shared by two menus is one object; every menu has the program's menu style.
        QCOMPARE(page.wheelMenu()->actions()[4], page.mainMenu()->actions()[0]);
        QCOMPARE(page.wheelMenu()->actions()[2], submenu(m, "Media")->actions()[4]);
        QCOMPARE(page.mainMenu()->styleSheet(), menuStyleSheet());
        QCOMPARE(page.wheelMenu()->styleSheet(), menuStyleSheet());
        QCOMPARE(page.entryButton(3)->text(), QStringLiteral("jump"));
        page.retranslateUi();
    }
    // After the rebuild each entry button still carries the current menu: the wheel menu for
    // entries 40 and up, the main menu otherwise.
    for (int e = 0; e < MivoBtnWindow::kEntryCount; ++e)
        QCOMPARE(page.entryButton(e)->menu(), e >= 40 ? page.wheelMenu() : page.mainMenu());
}

void TestBtnWindow::menuWidthsFollowTheScale()
{
    // The width at construction and the width after setScale follow different figures. At 1.25 the
    // Basic submenu is narrower than the top menus, yet at 1.5 all three are 330.
    MivoBtnWindow page(&m_record, nullptr, 1.25);
    QCOMPARE(page.mainMenu()->width(), 200);
    QCOMPARE(page.wheelMenu()->width(), 200);
    QCOMPARE(submenu(page.mainMenu(), "Basic")->width(), 183);
    sizeAsWindowDoes(page, 1.5);
    QCOMPARE(page.mainMenu()->width(), 330);
    QCOMPARE(page.wheelMenu()->width(), 330);
    QCOMPARE(submenu(page.mainMenu(), "Basic")->width(), 330);
}

void TestBtnWindow::captions_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    // Most rows use entry 2 of the first set. Wheel rows use 40 or 41, and the second set uses 22
    // or 30.
    QTest::newRow("Left") << 2 << int(FunLeft) << "Left";
    QTest::newRow("single key") << 2 << int(FunSingleKey) << "SINGLE KEY";
    QTest::newRow("Boss Key") << 2 << int(FunBossKey) << "Boss Key";
    QTest::newRow("Rate Switch") << 2 << int(FunRateSwitch) << "Rate Switch";
    QTest::newRow("LED switch") << 2 << int(FunLedSwitch) << "Led Switch";
    QTest::newRow("Profile + (no menu)") << 2 << int(FunProfileUp) << "Profile +";
    QTest::newRow("Profile Switch, second set") << 22 << int(FunProfileSwitch) << "Profile Switch";
    // Scroll codes have a caption on wheel entries but none on button entries of either set, as
    // the rows with "" below show.
    QTest::newRow("Scroll Up on wheel up") << 40 << int(FunScrollUp) << "Scroll Up";
    QTest::newRow("Scroll Down on wheel up") << 40 << int(FunScrollDown) << "Scroll Down";
    QTest::newRow("Scroll Up on the first set") << 2 << int(FunScrollUp) << "";
    QTest::newRow("Scroll Down on the second set") << 30 << int(FunScrollDown) << "";
    QTest::newRow("13") << 2 << int(FunDeviceFunction13) << "";
    QTest::newRow("60") << 2 << int(FunDeviceFunction60) << "";
    // Codes 0, 56 and -1 and the device-function codes give no caption, so the button shows an
    // empty text.
    QTest::newRow("0") << 2 << 0 << "";
    QTest::newRow("56") << 2 << 56 << "";
    QTest::newRow("-1") << 2 << -1 << "";
    // Macro and gun-file codes show the entry's stored name instead of a menu text, on a wheel
    // entry too.
    QTest::newRow("macro") << 2 << int(FunMacro) << "name";
    QTest::newRow("gun file") << 41 << int(FunGunFile) << "name";
}

void TestBtnWindow::captions()
{
    QFETCH(int, entry);
    QFETCH(int, code);
    QFETCH(QString, caption);
    m_record.buttons[entry].Fun = code;
    // Every row sets the name, so only codes that show a name can make "name" appear.
    m_record.buttons[entry].macroname = QStringLiteral("name");
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QCOMPARE(page.entryButton(entry)->text(), caption);
    // The tooltip always carries the same text as the caption.
    QCOMPARE(page.entryButton(entry)->toolTip(), caption);

    // Shown again at every setConfig, selectButton and retranslation.
    ProfileRecord other;
    // Switching to an empty record refreshes the captions at once: a default entry shows nothing.
    page.setConfig(&other);
    QCOMPARE(page.entryButton(entry)->text(), QString());
    // The page reads `other` through its pointer. The copied entry shows only after the
    // selectButton refresh below.
    other.buttons[entry] = m_record.buttons[entry];
    page.selectButton(false, 0, 0);
    QCOMPARE(page.entryButton(entry)->text(), caption);
    other.buttons[entry].Fun = FunRight;
    // retranslateUi also refreshes captions from the record, so the change to Right shows.
    page.retranslateUi();
    QCOMPARE(page.entryButton(entry)->text(), QStringLiteral("Right"));
}

void TestBtnWindow::captionsAfterLanguageChange()
{
    m_record.buttons[2].Fun = FunLedSwitch;
    m_record.buttons[3].Fun = FunMacro;
    m_record.buttons[3].macroname = QStringLiteral("jump");
    m_record.buttons[40].Fun = FunScrollUp;
    m_record.buttons[4].Fun = FunProfileDown;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    // QPointer becomes null when the action is deleted, which shows whether the rebuild freed the
    // former actions.
    QPointer<MivoAction> formerLeft = page.actionForCode(FunLeft);
    MarkingTranslator translator;
    // Texts this translator handles come out wrapped in angle brackets, as the checks below
    // expect.
    QCoreApplication::installTranslator(&translator);
    page.retranslateUi();
    // The translator is removed at once, yet the choice below still shows <Mute>. Captions
    // therefore follow the texts built at the last retranslateUi.
    QCoreApplication::removeTranslator(&translator);

    // The main menu's own actions are new ones (the former ones are gone, not leaked).
    QVERIFY(formerLeft.isNull());
    // The rebuilt menus have the same counts as in menus(): 14 main and 11 wheel entries.
    QCOMPARE(page.mainMenu()->actions().size(), 14);
    QCOMPARE(page.wheelMenu()->actions().size(), 11);
    QCOMPARE(page.entryButton(0)->text(), QStringLiteral("<Left>"));
    QCOMPARE(page.entryButton(1)->text(), QStringLiteral("<Right>"));
    QCOMPARE(page.entryButton(2)->text(), QStringLiteral("<Led Switch>"));
    // A macro name is shown as stored and never translated.
    QCOMPARE(page.entryButton(3)->text(), QStringLiteral("jump"));
    QCOMPARE(page.entryButton(4)->text(), QStringLiteral("<Profile ->"));
    QCOMPARE(page.entryButton(40)->text(), QStringLiteral("<Scroll Up>"));
    // Entries 5 and 6 are the Basic and Windows submenu titles, so submenu titles are retranslated
    // as well.
    QCOMPARE(actionTexts(page.mainMenu()).mid(5, 2), QStringList({"<Basic>", "<Windows>"}));
    QCOMPARE(actionTexts(page.mainMenu()).last(), QStringLiteral("<Button Off>"));
    // A choice takes the caption in the language in force.
    page.slotMouseEnter(page.entryButton(5));
    page.actionForCode(FunMute)->trigger();
    QCOMPARE(page.entryButton(5)->text(), QStringLiteral("<Mute>"));

    // Retranslating with no translator installed brings every caption back to plain text,
    // including the one chosen while marked.
    page.retranslateUi();
    QCOMPARE(page.entryButton(0)->text(), QStringLiteral("Left"));
    QCOMPARE(page.entryButton(5)->text(), QStringLiteral("Mute"));
}

void TestBtnWindow::tooltipsAreReadable()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    sizeAsWindowDoes(page, 1.0);
    page.show();
    // The tooltip can only be placed over a window that has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    MivoPushButton* button = page.entryButton(0);
    QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), button->toolTip(), button);
    QWidget* tip = nullptr;
    // The tooltip is a top-level widget, found here by the object name this loop checks.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            tip = w;
    }
    QVERIFY(tip);
    // grab() renders the tooltip into a pixmap, which gives the colours actually drawn.
    const QImage image = tip->grab().toImage();
    // Light text on a dark ground: the lightest and darkest pixels lie far apart, and the ground
    // (the most common colour) is the dark one.
    QHash<QRgb, int> counts;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++counts[c.rgb()];
            lightest = std::max(lightest, c.lightness());
        }
    }
    // QHash::value gives 0 for an absent key, so starting from 0 works whether or not that colour
    // occurs. Any colour with a count wins.
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    // lightness() runs from 0 to 255. The commonest colour must be below 80 and the lightest pixel
    // above 180.
    QVERIFY2(QColor(ground).lightness() < 80, qPrintable(QColor(ground).name()));
    QVERIFY2(lightest > 180, qPrintable(QString::number(lightest)));
    // Hides the tooltip so it does not stay up into later tests.
    QToolTip::hideText();
}

// ---- assignment ----

void TestBtnWindow::plainFunctionWritesOnlyTheCode()
{
    // Every field gets a non-default value, so any field the plain choice touched would make the
    // comparison below fail.
    ButtonAssignment& a = entry(3);
    a = combinationEvents(10);
    a.ID = 9;
    a.Fun = FunComboKey;
    a.LoopNumber = 4;
    a.KeyNumber = 10;
    a.Res1 = 0x33;
    a.Res4 = 2;
    a.macroname = QStringLiteral("kept");
    // Only Fun may differ: the events, counts, reserved bytes and macro name must all survive.
    ButtonAssignment expected = a;
    expected.Fun = FunMediaPlayer;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    page.slotMouseEnter(page.entryButton(3));
    page.actionForCode(FunMediaPlayer)->trigger();
    QVERIFY(a == expected);
    QCOMPARE(page.entryButton(3)->text(), QStringLiteral("Media Player"));
    // Selecting emits a highlight, and completing the choice emits the closing un-highlight. After
    // that the selection is cleared.
    QCOMPARE(control.count(), 2);
    QVERIFY(isControl(control[0], page.entryButton(3), true));
    QVERIFY(isControl(control[1], page.entryButton(3), false));
    QCOMPARE(page.selectedEntry(), -1);
}

void TestBtnWindow::oneClickRule_data()
{
    QTest::addColumn<QVector<int>>("leftEntries");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("refused");
    // A choice is refused only when it would take away the last Left. Two Lefts, another entry, or
    // choosing Left again are allowed.
    QTest::newRow("only Left to Right") << QVector<int>{0} << 0 << int(FunRight) << true;
    QTest::newRow("only Left to a macro") << QVector<int>{0} << 0 << int(FunMacro) << true;
    QTest::newRow("only Left to a single key") << QVector<int>{0} << 0 << int(FunSingleKey) << true;
    // A Left on a wheel entry counts as well.
    QTest::newRow("only Left on the wheel") << QVector<int>{41} << 41 << int(FunScrollDown) << true;
    QTest::newRow("only Left to Left") << QVector<int>{0} << 0 << int(FunLeft) << false;
    QTest::newRow("two Lefts, first") << QVector<int>{0, 3} << 0 << int(FunRight) << false;
    QTest::newRow("two Lefts, second") << QVector<int>{0, 30} << 30 << int(FunRight) << false;
    QTest::newRow("another entry") << QVector<int>{0} << 2 << int(FunRight) << false;
}

void TestBtnWindow::oneClickRule()
{
    QFETCH(QVector<int>, leftEntries);
    QFETCH(int, target);
    QFETCH(int, code);
    QFETCH(bool, refused);
    // Clears init()'s Left on entry 0, so only `leftEntries` hold Left. Entry 1 stays Right.
    entry(0).Fun = FunNone;
    for (int e : leftEntries)
        entry(e).Fun = FunLeft;
    const ProfileRecord before = m_record;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    QSignalSpy oneClick(&page, &MivoBtnWindow::PopOneClickBox);
    QSignalSpy gotoMacro(&page, &MivoBtnWindow::GotoMacroTab);
    page.slotMouseEnter(page.entryButton(target));
    page.actionForCode(code)->trigger();
    // A refusal asks for the one-click box once and writes nothing.
    QCOMPARE(oneClick.count(), refused ? 1 : 0);
    if (refused) {
        QVERIFY(m_record == before);
        QCOMPARE(control.count(), 1);  // highlighted, and left so: no closing step
        QCOMPARE(control[0][1].toBool(), true);
        QCOMPARE(page.selectedEntry(), target);
        QCOMPARE(gotoMacro.count(), 0);
        // The refused entry keeps the caption of its Left.
        QCOMPARE(page.entryButton(target)->text(), QStringLiteral("Left"));
    } else {
        QCOMPARE(entry(target).Fun, code);
        // An accepted choice runs the closing step, which clears the selection.
        QCOMPARE(page.selectedEntry(), -1);
    }
}

void TestBtnWindow::wheelVolumeUpIsTheMediaCode()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    // Group 2, index 0 selects entry 40, and the wheel menu's third action is Volume Up.
    page.showGroup(0, 2);
    page.wheelMenu()->actions()[2]->trigger();
    QCOMPARE(entry(40).Fun, int(FunVolumeUp));
    QCOMPARE(page.entryButton(40)->text(), QStringLiteral("Volume Up"));
    // Group 0, index 1 is entry 1. The Media submenu's fifth action writes the same FunVolumeUp
    // code.
    page.showGroup(1, 0);
    submenu(page.mainMenu(), "Media")->actions()[4]->trigger();
    QCOMPARE(entry(1).Fun, int(FunVolumeUp));
}

void TestBtnWindow::comboKeyStoresSixEvents()
{
    // Ten events of an earlier longer content; the combination replaces all 63.
    entry(2) = combinationEvents(63);
    // The entry already holds a combination, so the dialog opens on stored content.
    entry(2).Fun = FunComboKey;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(2));
    // The dialog is watched for before the trigger. The trigger runs it modally and returns after
    // the OK click has closed it.
    auto ran = whenDialogShows<MivoComboKeyWindow>([](MivoComboKeyWindow& d) {
        d.onKeyEvent(238, 0x01);  // right Ctrl
        d.onKeyEvent(56, 0x20);   // left Alt
        d.onKeyEvent(37, 0x20);   // K
        // A right-hand modifier shows (and is stored) with the left-hand name.
        QCOMPARE(d.keyButton()->text(), QStringLiteral("LCtr + LAlt + K"));
        clickWidget(d.okButton());
    });
    page.actionForCode(FunComboKey)->trigger();
    // The flag stays false if the dialog never showed, for example when the choice was refused.
    QVERIFY(*ran);
    // The assignment is rebuilt from defaults. Every field but Fun and the six events is at its
    // default, and events 6 to 62 of the earlier content are gone.
    ButtonAssignment expected = ButtonAssignment{};
    expected.Fun = FunComboKey;
    // The three keys in the order pressed, then the same three in reverse. Each pair differs only
    // in the third byte.
    const KeyEvent six[6] = {{0xE0, 5, 0x80}, {0xE2, 5, 0x80}, {0x0E, 5, 0x80},
                             {0x0E, 5, 0x00}, {0xE2, 5, 0x00}, {0xE0, 5, 0x00}};
    std::copy(std::begin(six), std::end(six), expected.KeyInfo);
    QVERIFY(entry(2) == expected);
    QCOMPARE(page.entryButton(2)->text(), QStringLiteral("COMBO KEY"));

    // Opened again, the dialog shows the stored combination.
    page.slotMouseEnter(page.entryButton(2));
    // Reopened on the stored events, the dialog shows the same combination, and OK leaves the
    // assignment unchanged.
    ran = whenDialogShows<MivoComboKeyWindow>([](MivoComboKeyWindow& d) {
        QCOMPARE(d.keyButton()->text(), QStringLiteral("LCtr + LAlt + K"));
        clickWidget(d.okButton());
    });
    page.actionForCode(FunComboKey)->trigger();
    QVERIFY(*ran);
    QVERIFY(entry(2) == expected);
}

void TestBtnWindow::fireKey_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");  // pressed while the type is Keyboard Key
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<int>("res1");
    // Each mouse type gives its own Res1. For Keyboard Key, Res1 comes from the pressed key, and
    // with no key it is 0.
    QTest::newRow("Right, 5 times, 50 ms") << 1 << 0 << "5" << "50" << 0x82;
    QTest::newRow("Left") << 0 << 0 << "3" << "100" << 0x81;
    QTest::newRow("Middle") << 2 << 0 << "255" << "1" << 0x84;
    QTest::newRow("Keyboard Key B") << 3 << 48 << "2" << "20" << 0x05;
    QTest::newRow("Keyboard Key, none pressed") << 3 << 0 << "2" << "20" << 0x00;
}

void TestBtnWindow::fireKey()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QString, times);
    QFETCH(QString, delay);
    QFETCH(int, res1);
    // Earlier events and a macro name are kept in `expected`, so the check shows that a fire key
    // leaves both in place.
    entry(4) = combinationEvents(4);
    entry(4).macroname = QStringLiteral("kept");
    ButtonAssignment expected = entry(4);
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(4));
    // Captures the row's values by copy, because the lambda runs later, inside the trigger.
    auto ran = whenDialogShows<MivoFireKeyWindow>([=](MivoFireKeyWindow& d) {
        d.typeBox(type)->click();
        // A key of 0 in the data means no key is pressed.
        if (key)
            d.onKeyEvent(key, 0);
        d.timesEdit()->setText(times);
        d.delayEdit()->setText(delay);
        clickWidget(d.okButton());
    });
    page.actionForCode(FunFireKey)->trigger();
    QVERIFY(*ran);
    expected.Fun = FunFireKey;
    expected.Res1 = uint8_t(res1);
    // The repeat count goes into LoopNumber and the delay into KeyNumber. The first row gives 5
    // and 50.
    expected.LoopNumber = times.toInt();
    expected.KeyNumber = delay.toInt();
    QVERIFY(entry(4) == expected);
    QCOMPARE(page.entryButton(4)->text(), QStringLiteral("FIRE KEY"));
}

void TestBtnWindow::singleKeyAndSniper()
{
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(5));
    auto ran = whenDialogShows<MivoSingleKeyWindow>([](MivoSingleKeyWindow& d) {
        d.onKeyEvent(48, 0);  // B: the key code is stored, not its usage
        clickWidget(d.okButton());
    });
    page.actionForCode(FunSingleKey)->trigger();
    QVERIFY(*ran);
    QCOMPARE(entry(5).Fun, int(FunSingleKey));
    // Res1 holds the key code itself: 48, as passed to onKeyEvent.
    QCOMPARE(int(entry(5).Res1), 48);
    // Opened again, the dialog starts from the stored key.
    page.slotMouseEnter(page.entryButton(5));
    ran = whenDialogShows<MivoSingleKeyWindow>([](MivoSingleKeyWindow& d) {
        // Reopened on the stored key, the dialog starts from code 48 and shows B. Cancel then
        // closes it.
        QCOMPARE(int(d.keyCode()), 48);
        QCOMPARE(d.keyButton()->text(), QStringLiteral("B"));
        clickWidget(d.cancelButton());
    });
    page.actionForCode(FunSingleKey)->trigger();
    QVERIFY(*ran);

    // Sniper on the shipped sensor (3325): a fresh dialog offers step 3; a stored step is shown.
    page.slotMouseEnter(page.entryButton(6));
    // OK without moving the slider stores the offered step.
    ran = whenDialogShows<MivoSniperWindow>([](MivoSniperWindow& d) { clickWidget(d.okButton()); });
    page.actionForCode(FunSniper)->trigger();
    QVERIFY(*ran);
    QCOMPARE(entry(6).Fun, int(FunSniper));
    QCOMPARE(int(entry(6).Res1), 3);
    page.slotMouseEnter(page.entryButton(6));
    // Changed after selecting but before the trigger. The dialog reads the record when it opens,
    // so it must show 7.
    entry(6).Res1 = 7;
    ran = whenDialogShows<MivoSniperWindow>([](MivoSniperWindow& d) {
        QCOMPARE(d.slider()->value(), 7);
        // The slider value becomes Res1 on OK.
        d.slider()->setValue(9);
        clickWidget(d.okButton());
    });
    page.actionForCode(FunSniper)->trigger();
    QVERIFY(*ran);
    QCOMPARE(int(entry(6).Res1), 9);
}

void TestBtnWindow::cancelledDialogChangesNothing()
{
    // A value in both Fun and Res1, so any write by a cancelled dialog would show.
    entry(3).Fun = FunCut;
    entry(3).Res1 = 0x21;
    const ProfileRecord before = m_record;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    // Each round selects entry 3, registers the dialog's actions, and only then triggers the
    // choice that opens the dialog.
    const auto cancel = [&page](int code, std::function<void()> expectDialog) {
        page.slotMouseEnter(page.entryButton(3));
        expectDialog();
        page.actionForCode(code)->trigger();
    };
    std::shared_ptr<bool> ran;
    cancel(FunSingleKey, [&] {
        ran = whenDialogShows<MivoSingleKeyWindow>([](MivoSingleKeyWindow& d) {
            // A key is captured before cancelling, so there is a pending change that must be
            // dropped.
            d.onKeyEvent(30, 0);
            clickWidget(d.cancelButton());
        });
    });
    QVERIFY(*ran);
    cancel(FunComboKey, [&] {
        ran = whenDialogShows<MivoComboKeyWindow>([](MivoComboKeyWindow& d) {
            d.onKeyEvent(30, 0);
            clickWidget(d.cancelButton());
        });
    });
    QVERIFY(*ran);
    cancel(FunFireKey, [&] {
        ran = whenDialogShows<MivoFireKeyWindow>([](MivoFireKeyWindow& d) { clickWidget(d.cancelButton()); });
    });
    QVERIFY(*ran);
    cancel(FunSniper, [&] {
        // Escape closes the sniper dialog as a cancel.
        ran = whenDialogShows<MivoSniperWindow>([](MivoSniperWindow& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    });
    QVERIFY(*ran);
    QVERIFY(m_record == before);
    QCOMPARE(page.entryButton(3)->text(), QStringLiteral("Cut"));
    // Each ran the closing step.
    QCOMPARE(control.count(), 8);
    QCOMPARE(control.last()[1].toBool(), false);
    QCOMPARE(page.selectedEntry(), -1);
}

void TestBtnWindow::macroOverCombination()
{
    // A three-event macro file named like the second list entry. Slot 0 of the list names a macro
    // with no file.
    QVERIFY(writeMacroFile(QStringLiteral("three"), MacroFileOptions{},
                           {{MacroKeyPress, 0, 0x04}, {MacroDelay, 0x01, 0x2C}, {MacroKeyRelease, 0, 0x04}}));
    writeMacroList({QStringLiteral("other"), QStringLiteral("three")});
    ButtonAssignment& a = entry(2);
    // Ten combination events are stored first. Only the first three are replaced by the macro, so
    // events 3 to 9 are expected to stay.
    a = combinationEvents(10);
    a.Fun = FunComboKey;
    a.KeyNumber = 10;
    ButtonAssignment expected = a;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(2));
    auto ran = whenDialogShows<MivoMacroSelect>([](MivoMacroSelect& d) {
        QCOMPARE(d.headingLabel()->m_Text, QStringLiteral("MACRO SELECT"));
        QCOMPARE(d.macroButton()->text(), QString());  // no preset
        QCOMPARE(d.loopEdit()->text(), QStringLiteral("1"));
        // Action 1 is "three", the second name in the list written above.
        d.macroAction(1)->trigger();
        d.loopEdit()->setText(QStringLiteral("4"));
        // Mode button 2 stores MacroLoopUntilPress in Res1, and on reopening it reads back as
        // selectedMode() 2.
        clickWidget(d.modeButton(2));
        clickWidget(d.yesButton());
    });
    page.actionForCode(FunMacro)->trigger();
    QVERIFY(*ran);
    expected.Fun = FunMacro;
    expected.LoopNumber = 4;
    expected.Res1 = MacroLoopUntilPress;
    expected.macroname = QStringLiteral("three");
    // KeyNumber becomes the file's event count.
    expected.KeyNumber = 3;
    // The stored events swap the file's second and third fields. For example, {MacroDelay, 0x01,
    // 0x2C} in the file becomes {MacroDelay, 0x2C, 0x01}.
    expected.KeyInfo[0] = {MacroKeyPress, 0x04, 0};
    expected.KeyInfo[1] = {MacroDelay, 0x2C, 0x01};
    expected.KeyInfo[2] = {MacroKeyRelease, 0x04, 0};
    QVERIFY(a == expected);
    QCOMPARE(page.entryButton(2)->text(), QStringLiteral("three"));

    // Opened again it starts from the stored choice; a rename shows the new name.
    page.slotMouseEnter(page.entryButton(2));
    ran = whenDialogShows<MivoMacroSelect>([](MivoMacroSelect& d) {
        QCOMPARE(d.macroButton()->text(), QStringLiteral("three"));
        QCOMPARE(d.loopEdit()->text(), QStringLiteral("4"));
        QCOMPARE(d.selectedMode(), 2);
        clickWidget(d.yesButton());
    });
    page.actionForCode(FunMacro)->trigger();
    QVERIFY(*ran);
    QVERIFY(a == expected);
    // The test renames the record itself. onMacroRenamed then updates the caption to the new name.
    a.macroname = QStringLiteral("four");
    page.onMacroRenamed(QStringLiteral("three"), QStringLiteral("four"));
    QCOMPARE(page.entryButton(2)->text(), QStringLiteral("four"));
}

void TestBtnWindow::macroChoices_data()
{
    QTest::addColumn<bool>("preset");  // the entry already holds the macro "kept"
    QTest::addColumn<bool>("accept");
    // Cancelling with a preset keeps the selection and skips the closing step. Every other case
    // closes.
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("name");  // stored after the choice; empty: the entry is unchanged
    QTest::newRow("cancelled with a preset") << true << false << false << "";
    QTest::newRow("cancelled without") << false << false << true << "";
    QTest::newRow("accepted without a choice or preset") << false << true << true << "";
    QTest::newRow("accepted with the preset") << true << true << true << "kept";
}

void TestBtnWindow::macroChoices()
{
    QFETCH(bool, preset);
    QFETCH(bool, accept);
    QFETCH(bool, closing);
    QFETCH(QString, name);
    // "jump" makes the list non-empty so the dialog opens. No file exists for it or for "kept".
    writeMacroList({QStringLiteral("jump")});
    ButtonAssignment& a = entry(5);
    a = combinationEvents(2);
    a.KeyNumber = 2;
    a.Fun = FunComboKey;
    if (preset) {
        a.Fun = FunMacro;
        a.macroname = QStringLiteral("kept");  // its file is gone
        a.LoopNumber = 9;
        a.Res1 = MacroLoopWhileHeld;
    }
    const ButtonAssignment before = a;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
    page.slotMouseEnter(page.entryButton(5));
    // Captures `accept` by copy for the lambda, which runs inside the trigger.
    auto ran = whenDialogShows<MivoMacroSelect>([accept](MivoMacroSelect& d) {
        clickWidget(accept ? d.yesButton() : d.noButton());
    });
    // The caption is read before the choice, so an unchanged entry must keep exactly this text.
    const QString captionBefore = page.entryButton(5)->text();
    page.actionForCode(FunMacro)->trigger();
    QVERIFY(*ran);
    // One emission is the highlight alone; two include the closing un-highlight.
    QCOMPARE(control.count(), closing ? 2 : 1);
    QCOMPARE(page.selectedEntry(), closing ? -1 : 5);
    if (name.isEmpty()) {
        QVERIFY(a == before);
        QCOMPARE(page.entryButton(5)->text(), captionBefore);
        return;
    }
    QCOMPARE(a.Fun, int(FunMacro));
    QCOMPARE(a.macroname, name);
    QCOMPARE(page.entryButton(5)->text(), name);
    // A preset keeps its loop count of 9. Without one, the dialog's default loop of 1 is stored.
    QCOMPARE(a.LoopNumber, preset ? 9 : 1);
    QCOMPARE(int(a.Res1), preset ? 1 : 0);
    // No file to read: no events, and the earlier ones stay.
    QCOMPARE(a.KeyNumber, 0);
    QVERIFY(a.KeyInfo[0] == before.KeyInfo[0] && a.KeyInfo[1] == before.KeyInfo[1]);
}

void TestBtnWindow::noMacroAsksForTheMacroTab()
{
    // A list whose only name cannot name a macro file counts as empty, as the dialog would offer
    // nothing.
    for (const QStringList& list : {QStringList{}, QStringList{QString(), QStringLiteral("a/b")}}) {
        // Each pass rewrites every slot, so the second list fully replaces the first.
        writeMacroList(list);
        const ProfileRecord before = m_record;
        MivoBtnWindow page(&m_record, nullptr, 1.0);
        QSignalSpy gotoMacro(&page, &MivoBtnWindow::GotoMacroTab);
        QSignalSpy control(&page, &MivoBtnWindow::SelBtnControl);
        page.slotMouseEnter(page.entryButton(3));
        page.actionForCode(FunMacro)->trigger();
        // With no macro to offer, the page asks once for the macro tab and passes the selected
        // entry, 3.
        QCOMPARE(gotoMacro.count(), 1);
        QCOMPARE(gotoMacro[0][0].toInt(), 3);
        // Only the highlight was emitted. The selection stays on entry 3 and nothing is written.
        QCOMPARE(control.count(), 1);
        QCOMPARE(page.selectedEntry(), 3);
        QVERIFY(m_record == before);
    }
}

// The mouse switched its profile while a dialog was open: the page shows the other record, and
// the choice goes into it.
void TestBtnWindow::dialogFollowsAPageRefresh()
{
    ProfileRecord other;
    MivoBtnWindow page(&m_record, nullptr, 1.0);
    page.slotMouseEnter(page.entryButton(4));
    auto ran = whenDialogShows<MivoSniperWindow>([&page, &other](MivoSniperWindow& d) {
        // The record is switched while the dialog is still modal. The choice made by OK must go
        // into the new record, entry 4.
        page.setConfig(&other);
        clickWidget(d.okButton());
    });
    page.actionForCode(FunSniper)->trigger();
    QVERIFY(*ran);
    QCOMPARE(other.buttons[4].Fun, int(FunSniper));
    // The record the dialog opened for is left untouched.
    QCOMPARE(entry(4).Fun, int(FunNone));
    QCOMPARE(page.entryButton(4)->text(), QStringLiteral("SNIPER"));
}

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test, with
// init() and cleanup() around each one. The .moc include below is needed because this Q_OBJECT
// class is declared in the .cpp.
QTEST_MAIN(TestBtnWindow)
#include "tst_btnwindow.moc"
