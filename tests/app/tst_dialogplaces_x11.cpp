// Dialogs under a window manager, driven as a person drives them: the main window on a private X
// server that openbox manages, with the emulated mouse, clicked and typed at through XTEST. Every
// frameless dialog opens where the screen shows it and where the program knows it to be: centred
// over the window that opened it, SELECT MACRO (a window of its own) on the screen, wherever the
// window is. The drop-down lists of SELECT MACRO and of the gun set, each dialog opened anew many
// times, open just under their boxes as the screen shows them.
//
// Where a widget is shown is asked of the X server, never of Qt: a dialog the window manager
// placed without Qt learning where is clicked where it is seen, and what went wrong is counted
// over every round and reported at the end.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "macro/macrodialog.h"
#include "macro/mivogunsetdialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/lighting/colorareas.h"
#include "pages/lighting/mivocolorwindow.h"
#include "platform/timers.h"
#include "platform/x11display.h"
#include "resources/resources.h"
#include "storage/buttonfunctions.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/mivoaction.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "windowworld.h"

#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <functional>
#include <iterator>
#include <memory>

// Last: the X11 headers define names that Qt headers use.
#include "support/openbox.h"
#include "support/screenuser.h"

namespace {

// Linux key code (the X key code is 8 more).
constexpr int kSpace = 57;
// The language in which the macro page shows GUN SET: Deutsch.
constexpr int kGerman = 2;
// The button page's row whose function menu opens the dialogs.
constexpr int kEntry = 2;
// How often each dialog is opened anew.
constexpr int kMacroSelectRounds = 25;
constexpr int kGunSetRounds = 20;
constexpr int kPlaceRounds = 5;
// The macros of the macro list.
const char* const kMacros[] = {"first", "second"};

// What can go wrong in a round.
enum Fault { OffCentre, BelievedElsewhere, ListAway, FaultKinds };
const char* const kFaultNames[FaultKinds] = {"shown away from its place", "believed elsewhere than shown",
                                             "a list shown away from its box"};

// The dialogs whose place is checked, and what opens each.
enum Opened { Sniper, SingleKey, ComboKey, FireKey, Colour, GunSet, NoticeOverWindow, NoticeOverGunSet };

// The origin of a rectangle of `size` centred over `over`, kept within `area` (its top left
// corner first, when it is larger).
QPoint centredIn(const QRect& over, const QSize& size, const QRect& area)
{
    QPoint p(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    p.setX(qMax(area.x(), qMin(p.x(), area.x() + area.width() - size.width())));
    p.setY(qMax(area.y(), qMin(p.y(), area.y() + area.height() - size.height())));
    return p;
}

// Fails the test function when a person's step did not come about, saying what went wrong in it.
#define QVERIFY_STEP(step) QVERIFY2((step), qPrintable(m_user->failures().join(QStringLiteral("; "))))

QString pointText(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

}  // namespace

class TestDialogPlacesX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void macroSelectListOpensUnderItsBox();
    void macroSelectOpensOnTheScreenNotOverTheWindow();
    void gunSetBulletListOpensUnderItsBox();
    void dialogOpensCentredOverItsWindow_data();
    void dialogOpensCentredOverItsWindow();

private:
    // Where the X server shows the widget's top left corner.
    QPoint seenAt(const QWidget* w) const;
    // The widget's window as the X server shows it.
    QRect seenWindow(const QWidget* w) const { return QRect(seenAt(w->window()), w->window()->size()); }
    // Clicks the widget at its centre, where the X server shows it.
    void clickSeen(QWidget* w, const char* what);
    // Notes a fault unless the dialog is shown centred over `over` (within the screen) and the
    // program knows it there.
    void checkPlace(QWidget* dialog, const QRect& over, const QString& round);
    // Opens the list of the drop-down box where the box is seen, notes a fault unless the list
    // shows just under it, and chooses `choice` there.
    void checkListUnderBox(MivoPushButton* box, QMenu* list, QAction* choice, const QString& round);
    // Closes the dialog with the button of that object name, clicked where it is seen.
    void closeWith(QWidget* dialog, const char* buttonName, const char* what);
    // Clicks a tab button and waits until the click has been handled and the page shows.
    void openTab(int tab, QWidget* page);
    // Chooses the function on the button page's row; `inside` runs with the dialog it opens.
    void chooseFunction(int code, const std::function<void(QDialog*)>& inside);
    // GUN SET pressed on the macro page (Deutsch chosen first: GUN SET is shown in it), as a
    // person who has moved the keyboard focus onto it presses Space; `inside` runs with the dialog.
    void openGunSet(const std::function<void(MivoGunsetDialog*)>& inside);
    void fault(const QString& round, Fault kind, const QString& what);
    // The faults noted so far fail the test, counted over `rounds`; each is logged.
    void expectNoFaults(int rounds);
    void expectNoFailures();

    std::unique_ptr<X11Display> m_display;
    std::unique_ptr<Openbox> m_wm;
    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<MousecfgWidget> m_window;
    std::unique_ptr<ScreenUser> m_user;
    // The rounds that went wrong, and in how many each kind of fault came about.
    QStringList m_faultRounds;
    QMap<QString, QSet<int>> m_faultsInRounds;
};

void TestDialogPlacesX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    initSkinResources();
    m_display = std::make_unique<X11Display>();
    QVERIFY(m_display->get());
    m_wm = std::make_unique<Openbox>();
    QVERIFY_RAN(m_wm->start(m_display->get()));
    // Positions of Qt and of the X server are compared as they stand.
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
}

void TestDialogPlacesX11::cleanupTestCase()
{
    m_wm.reset();
    m_display.reset();
}

void TestDialogPlacesX11::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    // The program's own delays run on Qt's timers, as they do for a person.
    setTimerSource(nullptr);
    setAppDirPath(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    int index = 0;
    for (const char* name : kMacros) {
        const MacroEvent press{MacroKeyPress, 0, 4}, release{MacroKeyRelease, 0, 4};
        QVERIFY(writeMacroFile(QLatin1String(name), MacroFileOptions(), {press, release}));
        QVERIFY(writeMacroListEntry(index++, QLatin1String(name)));
    }
    m_user = std::make_unique<ScreenUser>();
    m_window = std::make_unique<MousecfgWidget>();
    QCOMPARE(m_window->connectedCount(), 1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The window manager may still move the window after it is active; the pointer is aimed by
    // where Qt believes widgets are, so that has to be where the server shows them first.
    QVERIFY(ScreenUser::waitUntil([this] { return m_window->mapToGlobal(QPoint(0, 0)) == seenAt(m_window.get()); }));
    m_faultRounds.clear();
    m_faultsInRounds.clear();
}

void TestDialogPlacesX11::cleanup()
{
    m_window.reset();
    m_user.reset();
    m_world.reset();
}

QPoint TestDialogPlacesX11::seenAt(const QWidget* w) const
{
    const QWidget* window = w->window();
    Display* d = m_display->get();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, Window(window->winId()), DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return QPoint(x, y) + w->mapTo(window, QPoint(0, 0));
}

void TestDialogPlacesX11::clickSeen(QWidget* w, const char* what)
{
    if (m_user->waitOnScreen(w, what))
        m_user->click(seenAt(w) + w->rect().center());
}

void TestDialogPlacesX11::checkPlace(QWidget* dialog, const QRect& over, const QString& round)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centred = centredIn(over, dialog->size(), area);
    const QPoint seen = seenAt(dialog);
    const QPoint known = dialog->pos();
    if ((seen - centred).manhattanLength() > 1)
        fault(round, OffCentre, QStringLiteral("shown at %1 instead of %2").arg(pointText(seen), pointText(centred)));
    if (known != seen)
        fault(round, BelievedElsewhere, QStringLiteral("shown at %1, believed at %2").arg(pointText(seen), pointText(known)));
}

void TestDialogPlacesX11::checkListUnderBox(MivoPushButton* box, QMenu* list, QAction* choice, const QString& round)
{
    if (!m_user->waitOnScreen(box, "the drop-down box"))
        return;
    const QPoint under = seenAt(box) + QPoint(0, box->height());
    m_user->whenNextOpens(ScreenUser::Opens::Popup, "the list", [&](QWidget* opened) {
        if (opened != list) {
            m_user->fail(QStringLiteral("%1: another popup opened").arg(round));
            return;
        }
        const QPoint seen = seenAt(list);
        if (seen != under)
            fault(round, ListAway, QStringLiteral("the list shown at %1 instead of %2 under its box")
                                       .arg(pointText(seen), pointText(under)));
        m_user->choose(list, choice, "an entry of the list");
    });
    clickSeen(box, "the drop-down box");
    m_user->waitHandled("the list");
}

void TestDialogPlacesX11::closeWith(QWidget* dialog, const char* buttonName, const char* what)
{
    auto* button = dialog->findChild<QToolButton*>(QLatin1String(buttonName));
    if (!button) {
        m_user->fail(QStringLiteral("%1 has no button %2").arg(QLatin1String(what), QLatin1String(buttonName)));
        return;
    }
    clickSeen(button, what);
}

void TestDialogPlacesX11::openTab(int tab, QWidget* page)
{
    // Handled before anything else is clicked: a tab already shown has its page on the screen
    // at once.
    QVERIFY_STEP(m_user->clickAndWait(m_window->ui().tabButton(tab), "tab"));
    QVERIFY_STEP(m_user->waitOnScreen(page, "page"));
}

void TestDialogPlacesX11::chooseFunction(int code, const std::function<void(QDialog*)>& inside)
{
    MivoBtnWindow* page = m_window->buttonPage();
    QVERIFY_STEP(m_user->clickThen(page->entryButton(kEntry), ScreenUser::Opens::Popup, "the function menu",
                              [&](QWidget* menu) {
                                  if (menu != page->mainMenu()) {
                                      m_user->fail(QStringLiteral("the function menu did not open"));
                                      return;
                                  }
                                  m_user->whenNextOpens(ScreenUser::Opens::Dialog, "the function's dialog",
                                                        [&](QWidget* opened) { inside(qobject_cast<QDialog*>(opened)); });
                                  m_user->choose(page->mainMenu(), page->actionForCode(code), "the function");
                                  m_user->waitHandled("the function's dialog");
                              }));
}

void TestDialogPlacesX11::openGunSet(const std::function<void(MivoGunsetDialog*)>& inside)
{
    MacroDialog* macros = m_window->macroDialog();
    auto* gunSet = macros->findChild<MivoPushButton*>(QStringLiteral("macroGunSet"));
    QVERIFY(gunSet);
    if (currentLanguageIndex != kGerman) {
        QMenu* languages = m_window->ui().languageMenu;
        QVERIFY_STEP(m_user->clickMenuChoice(m_window->ui().languageButton, languages, languages->actions().value(kGerman),
                                        "Deutsch"));
        QVERIFY(ScreenUser::waitUntil([] { return currentLanguageIndex == kGerman; }));
    }
    if (!macros->isVisible())
        openTab(TabMacro, macros);
    QVERIFY(gunSet->isVisible());
    m_user->whenNextOpens(ScreenUser::Opens::Dialog, "the gun set", [&](QWidget* opened) {
        auto* dialog = qobject_cast<MivoGunsetDialog*>(opened);
        if (!dialog)
            m_user->fail(QStringLiteral("the gun set did not open"));
        else
            inside(dialog);
    });
    gunSet->setFocus(Qt::TabFocusReason);
    QVERIFY(ScreenUser::waitUntil([gunSet] { return gunSet->hasFocus(); }));
    m_user->tap(kSpace);
    QVERIFY_STEP(m_user->waitHandled("the gun set"));
}

void TestDialogPlacesX11::fault(const QString& round, Fault kind, const QString& what)
{
    qWarning("%s: %s", qPrintable(round), qPrintable(what));
    if (!m_faultRounds.contains(round))
        m_faultRounds << round;
    m_faultsInRounds[QLatin1String(kFaultNames[kind])].insert(m_faultRounds.indexOf(round));
}

void TestDialogPlacesX11::expectNoFaults(int rounds)
{
    QStringList counts;
    for (auto it = m_faultsInRounds.cbegin(); it != m_faultsInRounds.cend(); ++it)
        counts << QStringLiteral("%1 in %2").arg(it.key()).arg(it.value().size());
    QVERIFY2(m_faultRounds.isEmpty(), qPrintable(QStringLiteral("%1 of %2 rounds went wrong (%3)")
                                                     .arg(m_faultRounds.size())
                                                     .arg(rounds)
                                                     .arg(counts.join(QStringLiteral(", ")))));
}

void TestDialogPlacesX11::expectNoFailures()
{
    QVERIFY2(m_user->failures().isEmpty(), qPrintable(m_user->failures().join(QStringLiteral("; "))));
}

// CUSTOMIZE, a row, "Macro": SELECT MACRO opens on the screen, and its drop-down list opens under
// the box; a name is chosen from it and the dialog closed with No, and again, each time anew.
void TestDialogPlacesX11::macroSelectListOpensUnderItsBox()
{
    MivoBtnWindow* page = m_window->buttonPage();
    openTab(TabCustomize, page);
    for (int i = 0; i < kMacroSelectRounds; ++i) {
        const QString round = QStringLiteral("round %1").arg(i + 1);
        chooseFunction(FunMacro, [&](QDialog* opened) {
            auto* dialog = qobject_cast<MivoMacroSelect*>(opened);
            if (!dialog) {
                m_user->fail(QStringLiteral("%1: SELECT MACRO did not open").arg(round));
                return;
            }
            checkPlace(dialog, QGuiApplication::primaryScreen()->availableGeometry(), round);
            const int choice = i % 2;
            checkListUnderBox(dialog->macroButton(), dialog->macroMenu(), dialog->macroAction(choice), round);
            if (!ScreenUser::waitUntil([&] { return dialog->macroName() == QLatin1String(kMacros[choice]); }))
                m_user->fail(QStringLiteral("%1: the name was not chosen").arg(round));
            closeWith(dialog, "msgBoxNoBtn", "No");
        });
        expectNoFailures();
    }
    expectNoFaults(kMacroSelectRounds);
}

// SELECT MACRO opens centred on the screen, not over the window that opened it: here the window
// was moved to the screen's top left corner first, away from the screen's centre.
void TestDialogPlacesX11::macroSelectOpensOnTheScreenNotOverTheWindow()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = area.topLeft() + QPoint(10, 10);
    m_window->move(corner);
    QVERIFY(ScreenUser::waitUntil([&] {
        return seenAt(m_window.get()) == corner && m_window->mapToGlobal(QPoint(0, 0)) == corner;
    }));
    const QRect window = seenWindow(m_window.get());
    QVERIFY2((window.center() - area.center()).manhattanLength() > 100,
             qPrintable(QStringLiteral("the window, at %1, is still near the screen's centre").arg(pointText(corner))));
    openTab(TabCustomize, m_window->buttonPage());
    for (int i = 0; i < kPlaceRounds; ++i) {
        const QString round = QStringLiteral("round %1").arg(i + 1);
        chooseFunction(FunMacro, [&](QDialog* opened) {
            auto* dialog = qobject_cast<MivoMacroSelect*>(opened);
            if (!dialog) {
                m_user->fail(QStringLiteral("%1: SELECT MACRO did not open").arg(round));
                return;
            }
            // Centred over the window it would lie elsewhere.
            if (centredIn(window, dialog->size(), area) == centredIn(area, dialog->size(), area))
                m_user->fail(QStringLiteral("%1: the window's centre and the screen's place SELECT MACRO alike").arg(round));
            checkPlace(dialog, area, round);
            closeWith(dialog, "msgBoxNoBtn", "No");
        });
        if (QTest::currentTestFailed())
            return;
        expectNoFailures();
    }
    expectNoFaults(kPlaceRounds);
}

// GUN SET opens centred over the window, and its bullet list opens under its box; a count is
// chosen from it and the dialog closed with No, and again, each time anew.
void TestDialogPlacesX11::gunSetBulletListOpensUnderItsBox()
{
    for (int i = 0; i < kGunSetRounds; ++i) {
        const QString round = QStringLiteral("round %1").arg(i + 1);
        openGunSet([&](MivoGunsetDialog* dialog) {
            checkPlace(dialog, seenWindow(m_window.get()), round);
            auto* box = dialog->findChild<MivoPushButton*>(QStringLiteral("gunBullets"));
            if (!box || !box->menu()) {
                m_user->fail(QStringLiteral("the gun set has no bullet box"));
                return;
            }
            const int count = 1 + i % MivoGunsetDialog::kMaxBullets;
            checkListUnderBox(box, box->menu(), box->menu()->actions().value(count - 1), round);
            if (!ScreenUser::waitUntil([&] { return dialog->bulletCount() == count; }))
                m_user->fail(QStringLiteral("%1: the bullet count was not chosen").arg(round));
            closeWith(dialog, "msgBoxNoBtn", "No");
        });
        if (QTest::currentTestFailed())
            return;
        expectNoFailures();
    }
    expectNoFaults(kGunSetRounds);
}

void TestDialogPlacesX11::dialogOpensCentredOverItsWindow_data()
{
    QTest::addColumn<int>("opened");
    QTest::newRow("sniper") << int(Sniper);
    QTest::newRow("single key") << int(SingleKey);
    QTest::newRow("combo key") << int(ComboKey);
    QTest::newRow("fire key") << int(FireKey);
    QTest::newRow("colour") << int(Colour);
    QTest::newRow("gun set") << int(GunSet);
    QTest::newRow("notice over the window") << int(NoticeOverWindow);
    QTest::newRow("notice over the gun set") << int(NoticeOverGunSet);
}

// Each dialog, opened anew a few times, is shown centred over the window that opened it, where
// the program knows it to be.
void TestDialogPlacesX11::dialogOpensCentredOverItsWindow()
{
    QFETCH(int, opened);
    const int codes[] = {FunSniper, FunSingleKey, FunComboKey, FunFireKey};
    MacroDialog* macros = m_window->macroDialog();
    for (int i = 0; i < kPlaceRounds; ++i) {
        const QString round = QStringLiteral("round %1").arg(i + 1);
        const QRect window = seenWindow(m_window.get());
        switch (opened) {
        case Sniper:
        case SingleKey:
        case ComboKey:
        case FireKey:
            if (i == 0)
                openTab(TabCustomize, m_window->buttonPage());
            chooseFunction(codes[opened], [&](QDialog* dialog) {
                if (!dialog) {
                    m_user->fail(QStringLiteral("%1: no dialog opened").arg(round));
                    return;
                }
                checkPlace(dialog, window, round);
                closeWith(dialog, "msgBoxNoBtn", "Cancel");
            });
            break;
        case Colour: {
            MivoColorWindow* page = m_window->ui().colorWindow;
            if (i == 0) {
                openTab(TabLighting, page);
                // FULL LIGHTED: an effect with a colour.
                if (!page->colorSwatch()->isVisible())
                    QVERIFY_STEP(m_user->clickMenuChoice(page->effectButton(), page->effectMenu(), page->effectAction(1),
                                                    "effect"));
            }
            QVERIFY_STEP(m_user->clickThen(page->colorSwatch(), ScreenUser::Opens::Dialog, "the colour dialog",
                                      [&](QWidget* dialog) {
                                          checkPlace(dialog, window, round);
                                          closeWith(dialog, "msgBoxNoBtn", "Cancel");
                                      }));
            break;
        }
        case GunSet:
            openGunSet([&](MivoGunsetDialog* dialog) {
                checkPlace(dialog, window, round);
                closeWith(dialog, "msgBoxNoBtn", "No");
            });
            break;
        case NoticeOverWindow:
            // NEW with the macro list full: "TOO MANY MACROS TO BE CREATE!".
            if (i == 0) {
                for (int entry = int(std::size(kMacros)); entry < kMacroListSize; ++entry)
                    QVERIFY(writeMacroListEntry(entry, QStringLiteral("full_%1").arg(entry)));
                openTab(TabMacro, macros);
            }
            QVERIFY_STEP(m_user->clickThen(macros->findChild<MivoPushButton*>(QStringLiteral("macroNew")),
                                      ScreenUser::Opens::Dialog, "the notice", [&](QWidget* box) {
                                          checkPlace(box, window, round);
                                          closeWith(box, "msgBoxNoBtn", "No");
                                      }));
            break;
        case NoticeOverGunSet:
            // Yes with no name: "Please input file name.", over the gun set.
            openGunSet([&](MivoGunsetDialog* dialog) {
                auto* yes = dialog->findChild<QToolButton*>(QStringLiteral("msgBoxYesBtn"));
                m_user->whenNextOpens(ScreenUser::Opens::Dialog, "the notice", [&](QWidget* box) {
                    checkPlace(box, seenWindow(dialog), round);
                    closeWith(box, "msgBoxYesBtn", "Ok");
                });
                clickSeen(yes, "Yes");
                m_user->waitHandled("the notice");
                closeWith(dialog, "msgBoxNoBtn", "No");
            });
            break;
        }
        if (QTest::currentTestFailed())
            return;
        expectNoFailures();
    }
    expectNoFaults(kPlaceRounds);
}

QTEST_MAIN(TestDialogPlacesX11)
#include "tst_dialogplaces_x11.moc"
