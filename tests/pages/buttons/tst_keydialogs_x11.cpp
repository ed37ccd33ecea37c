// The capture dialogs on a real X server (Xvfb) under a window manager (openbox) that binds Print
// Screen to a command: real keys typed with XTEST reach the dialogs, Print Screen and Super
// included, instead of the window manager; the combo dialog lets no key through to any widget.

#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivosinglekeywindow.h"

#include "buttondialogtest.h"
#include "platform/keyboardhook.h"
#include "support/runtool.h"
#include "widgets/mivopushbutton.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <X11/keysym.h>

// Last: the X11 headers define names that Qt headers use.
#include "support/fakekeyboard.h"

namespace {

// Linux key codes (the X key code is 8 more).
constexpr int kEsc = 1, kFive = 6, kCtrl = 29, kA = 30, kShift = 42, kPrint = 99, kSuper = 125;

bool g_accessRefused = false;
int noteAccessRefused(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_accessRefused = true;
    return 0;
}

// A window manager holds the root window's substructure redirect, which only one client can.
bool windowManagerRunning(Display* display)
{
    g_accessRefused = false;
    XErrorHandler old = XSetErrorHandler(noteAccessRefused);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (!g_accessRefused)
        XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, False);
    XSetErrorHandler(old);
    return g_accessRefused;
}

// The window manager has bound the key once it holds a passive grab of it on the root window,
// which then no other client can take.
bool keyBoundByAnotherClient(Display* display, int keycode)
{
    g_accessRefused = false;
    XErrorHandler old = XSetErrorHandler(noteAccessRefused);
    const Window root = DefaultRootWindow(display);
    XGrabKey(display, keycode, 0, root, True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (!g_accessRefused)
        XUngrabKey(display, keycode, 0, root);
    XSync(display, False);
    XSetErrorHandler(old);
    return g_accessRefused;
}

}  // namespace

class TestKeyDialogsX11 : public QObject {
    Q_OBJECT

    FakeKeyboard* m_keyboard = nullptr;
    QTemporaryDir m_dir;
    QProcess m_wm;
    ButtonDialogEnv* m_env = nullptr;

    QString marker() const { return m_dir.filePath(QStringLiteral("print-pressed")); }
    void key(int linuxKey, bool press) { m_keyboard->key(linuxKey, press); }
    void tap(int linuxKey) { m_keyboard->tap(linuxKey); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_env = new ButtonDialogEnv; }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
        QFile::remove(marker());
    }

    void singleKeyTakesPrintScreenFromTheWindowManager();
    void comboKeyLetsNoKeyThrough();
    void fireKeyTakesSuperAndStillTypesNumbers();
};

void TestKeyDialogsX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_keyboard = new FakeKeyboard;
    Display* display = m_keyboard->display();
    // The server's key map has Print Screen where the capture expects it (evdev 99).
    QCOMPARE(int(XKeysymToKeycode(display, XK_Print)), kPrint + 8);

    const QString rc = m_dir.filePath(QStringLiteral("rc.xml"));
    QFile file(rc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><keyboard>"
                              "<keybind key=\"Print\"><action name=\"Execute\"><command>touch %1</command>"
                              "</action></keybind></keyboard></openbox_config>\n")
                   .arg(marker())
                   .toUtf8());
    file.close();
    m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), rc});
    QVERIFY_RAN(waitStarted(m_wm));
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(display), 10000);

    // The window manager takes Print Screen while no dialog holds the keyboard, once it has read
    // its bindings, a moment after it took the screen. One press, made only when the binding is
    // in place, and its command awaited however slow the machine: no command of an earlier
    // press can touch the marker later, during the tests.
    QTRY_VERIFY_WITH_TIMEOUT(keyBoundByAnotherClient(display, kPrint + 8), 10000);
    tap(kPrint);
    QVERIFY2(QTest::qWaitFor([this] { return QFile::exists(marker()); }, 60000),
             "the window manager did not run its Print Screen command");
    QFile::remove(marker());
}

void TestKeyDialogsX11::cleanupTestCase()
{
    m_wm.terminate();
    m_wm.waitForFinished();
    delete m_keyboard;
    m_keyboard = nullptr;
}

void TestKeyDialogsX11::singleKeyTakesPrintScreenFromTheWindowManager()
{
    MivoSingleKeyWindow dialog;
    const int result = runDialog(dialog, [&] {
        QTRY_VERIFY(dialog.hook()->isKeyboardGrabbed());
        tap(kPrint);
        QTRY_COMPARE(dialog.keyButton()->text(), QStringLiteral("Print Screen"));
        QCOMPARE(int(dialog.keyCode()), 55);
        tap(kA);
        QTRY_COMPARE(int(dialog.keyCode()), 30);
        // Escape is shown, then reaches the dialog and closes it.
        tap(kEsc);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("Esc"));
    QVERIFY(!dialog.hook()->isKeyboardGrabbed());
    QVERIFY(!QFile::exists(marker()));
}

void TestKeyDialogsX11::comboKeyLetsNoKeyThrough()
{
    // Another window of the program had the focus when the dialog opened.
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    MivoComboKeyWindow dialog;
    dialog.show();
    QTRY_VERIFY(dialog.hook()->isKeyboardGrabbed());
    key(kCtrl, true);
    key(kShift, true);
    tap(kA);
    key(kShift, false);
    key(kCtrl, false);
    tap(kEsc);
    tap(kPrint);
    QTRY_COMPARE(dialog.keyButton()->text(), QStringLiteral("Print Screen"));
    QTest::qWait(50);  // give a stray key time to arrive anywhere
    QVERIFY(dialog.isVisible());  // Escape did not close it
    QVERIFY(other.text().isEmpty());
    QVERIFY(!QFile::exists(marker()));

    // Closed: keys flow again, to the window manager too.
    dialog.hide();
    QVERIFY(!dialog.hook()->isKeyboardGrabbed());
    QTRY_VERIFY(m_keyboard->keyboardFree());  // the server has the ungrab
    tap(kPrint);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
}

void TestKeyDialogsX11::fireKeyTakesSuperAndStillTypesNumbers()
{
    MivoFireKeyWindow dialog;
    const int result = runDialog(dialog, [&] {
        QTRY_VERIFY(dialog.hook()->isKeyboardGrabbed());
        clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
        tap(kSuper);
        QTRY_COMPARE(dialog.keyButton()->text(), QStringLiteral("LWindows"));
        QCOMPARE(int(dialog.keyCode()), 91);

        // Typed into Times: the number goes into the edit and is not captured.
        dialog.timesEdit()->setFocus();
        dialog.timesEdit()->clear();
        tap(kFive);
        QTRY_COMPARE(dialog.timesEdit()->text(), QStringLiteral("5"));
        QCOMPARE(dialog.keyButton()->text(), QStringLiteral("LWindows"));
        clickWidget(dialog.okButton());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.times(), 5);
    QCOMPARE(int(dialog.fireType()), int(MivoFireKeyWindow::FireKeyboard));
}

QTEST_MAIN(TestKeyDialogsX11)
#include "tst_keydialogs_x11.moc"
