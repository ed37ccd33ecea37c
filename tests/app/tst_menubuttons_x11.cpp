// Buttons that open a menu, driven as a person drives them: the main window on a private X server
// with the emulated mouse, clicked and typed at through XTEST. A choice closes the menu with the
// pointer somewhere else (on the menu's entry, in a dialog the entry opened), and the button gets
// no leave for that; once the pointer is moved on, each button looks as it did before it was
// touched, and reports the next visit's leave again.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "platform/timers.h"
#include "resources/resources.h"
#include "storage/buttonfunctions.h"
#include "storage/paths.h"
#include "widgets/mivoaction.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "windowworld.h"

#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <memory>

// Last: the X11 headers define names that Qt headers use.
#include "support/screenuser.h"

namespace {

// Linux key code (the X key code is 8 more).
constexpr int kEscape = 1;

enum Closing { Choice, ChoiceWithDialog, Escape };

// The opener: a row of the button page by its entry, or the language button.
constexpr int kLanguageButton = -1;
// The language chosen from the language menu: Deutsch.
constexpr int kLanguage = 2;

// What the button paints from, and a strip of what it paints at its right edge, where no caption
// and no index mark reach: the picture of its state, or the theme colour's overlay over it.
struct Look {
    int state = -1;
    QImage edge;
};

Look lookOf(MivoPushButton* button)
{
    const QImage painted = button->grab().toImage();
    return {button->curIndex(), painted.copy(QRect(painted.width() - 3, 0, 3, painted.height()))};
}

// The kinds of OverSignal the button reported since the spy began.
QList<bool> reports(const QSignalSpy& over)
{
    QList<bool> kinds;
    for (const QList<QVariant>& args : over)
        kinds << args.at(1).toBool();
    return kinds;
}

}  // namespace

class TestMenuButtonsX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonLooksAsBeforeOnceItsMenuHasClosed_data();
    void buttonLooksAsBeforeOnceItsMenuHasClosed();

private:
    // The pointer moved onto `target` (a skinned button), waited for until the window has taken
    // the move: the button reports the pointer's arrival. Whatever the pointer left has had its
    // leave by then.
    bool pointAt(MivoPushButton* target, const char* what);
    void expectNoFailures();

    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<MousecfgWidget> m_window;
    std::unique_ptr<ScreenUser> m_user;
};

void TestMenuButtonsX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    initSkinResources();
}

void TestMenuButtonsX11::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    // The program's own delays run on Qt's timers, as they do for a person.
    setTimerSource(nullptr);
    m_user = std::make_unique<ScreenUser>();
    setAppDirPath(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    m_window = std::make_unique<MousecfgWidget>();
    QCOMPARE(m_window->connectedCount(), 1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMenuButtonsX11::cleanup()
{
    m_window.reset();
    m_user.reset();
    m_world.reset();
}

bool TestMenuButtonsX11::pointAt(MivoPushButton* target, const char* what)
{
    QSignalSpy over(target, &MivoPushButton::OverSignal);
    if (!m_user->waitOnScreen(target, what))
        return false;
    m_user->moveTo(ScreenUser::screenPoint(target));
    if (ScreenUser::waitUntil([&] { return reports(over).contains(true); }))
        return true;
    m_user->fail(QStringLiteral("%1 did not see the pointer arrive").arg(QLatin1String(what)));
    return false;
}

void TestMenuButtonsX11::expectNoFailures()
{
    QVERIFY2(m_user->failures().isEmpty(), qPrintable(m_user->failures().join(QStringLiteral("; "))));
}

void TestMenuButtonsX11::buttonLooksAsBeforeOnceItsMenuHasClosed_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<int>("closing");
    QTest::newRow("sixth row, a function chosen") << 5 << int(Choice);
    // The third row: the dialog's OK button, where the pointer is left, lies over the sixth.
    QTest::newRow("third row, a function whose dialog opens") << 2 << int(ChoiceWithDialog);
    QTest::newRow("sixth row, Escape") << 5 << int(Escape);
    QTest::newRow("language button, a language chosen") << kLanguageButton << int(Choice);
    QTest::newRow("language button, Escape") << kLanguageButton << int(Escape);
}

// The button is clicked, its menu closed by a choice or by Escape, and the pointer moved away
// onto another button: it paints as before it was touched. Then the pointer crosses it once more:
// it reports both the arrival and the leave.
void TestMenuButtonsX11::buttonLooksAsBeforeOnceItsMenuHasClosed()
{
    QFETCH(int, opener);
    QFETCH(int, closing);
    // Where the pointer rests between the steps: far from the button and from its menu.
    MivoPushButton* rest = m_window->ui().tabButton(TabDpi);

    MivoPushButton* button = nullptr;
    QMenu* menu = nullptr;
    QAction* action = nullptr;
    if (opener != kLanguageButton) {
        MivoBtnWindow* page = m_window->buttonPage();
        QVERIFY(m_user->click(m_window->ui().tabButton(TabCustomize), "CUSTOMIZE"));
        QVERIFY(m_user->waitOnScreen(page, "the button page"));
        button = page->entryButton(opener);
        menu = page->mainMenu();
        action = page->actionForCode(closing == ChoiceWithDialog ? FunFireKey : FunForward);
    } else {
        button = m_window->ui().languageButton;
        menu = m_window->ui().languageMenu;
        action = menu->actions().value(kLanguage);
    }
    QVERIFY(button && menu && action);

    // From outside the window onto the resting place: the window takes an arrival.
    m_user->moveTo(QPoint(0, 0));
    QVERIFY(pointAt(rest, "the resting button"));
    expectNoFailures();
    const Look before = lookOf(button);
    QCOMPARE(before.state, int(MivoPushButton::StateNormal));

    QVERIFY(m_user->clickThen(button, ScreenUser::Opens::Popup, "the menu", [&](QWidget* opened) {
        if (opened != menu) {
            m_user->fail(QStringLiteral("another popup opened"));
            return;
        }
        if (closing == Escape) {
            m_user->tap(kEscape);
            return;
        }
        if (closing == ChoiceWithDialog) {
            // The choice opens the dialog inside the menu's handling: answered once it shows.
            m_user->whenNextOpens(ScreenUser::Opens::Dialog, "the fire-key dialog", [&](QWidget* dialog) {
                auto* fire = qobject_cast<MivoFireKeyWindow*>(dialog);
                if (!fire)
                    m_user->fail(QStringLiteral("the fire-key dialog did not open"));
                else
                    m_user->click(fire->okButton(), "OK");
            });
        }
        m_user->choose(menu, action, "the entry");
        if (closing == ChoiceWithDialog)
            m_user->waitHandled("the fire-key dialog");
    }));
    expectNoFailures();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    if (closing == Choice)
        QCOMPARE(button->text(), action->text());

    QVERIFY(pointAt(rest, "the resting button"));
    expectNoFailures();
    const Look after = lookOf(button);
    QCOMPARE(after.state, before.state);
    QCOMPARE(after.edge, before.edge);

    // One more visit: the arrival and the leave are both reported.
    QSignalSpy over(button, &MivoPushButton::OverSignal);
    QVERIFY(pointAt(button, "the button"));
    QVERIFY(pointAt(rest, "the resting button"));
    expectNoFailures();
    QCOMPARE(reports(over), (QList<bool>{true, false}));
    QCOMPARE(lookOf(button).state, before.state);
}

QTEST_MAIN(TestMenuButtonsX11)
#include "tst_menubuttons_x11.moc"
