// The capture dialogs on a real X server (Xvfb) under a window manager (openbox) that binds Print
// Screen to a command: real keys typed with XTEST reach the dialogs, Print Screen and Super
// included, instead of the window manager; the combo dialog lets no key through to any widget.

#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivosinglekeywindow.h"

#include "buttondialogtest.h"
#include "platform/keyboardhook.h"
#include "platform/x11display.h"
#include "widgets/mivopushbutton.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Linux key codes (the X key code is 8 more).
constexpr int kEsc = 1, kFive = 6, kCtrl = 29, kA = 30, kShift = 42, kPrint = 99, kSuper = 125;

bool g_redirectRefused = false;
int noteRedirectRefused(Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        g_redirectRefused = true;
    return 0;
}

// A window manager holds the root window's substructure redirect, which only one client can.
bool windowManagerRunning(Display* display)
{
    g_redirectRefused = false;
    XErrorHandler old = XSetErrorHandler(noteRedirectRefused);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (!g_redirectRefused)
        XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, False);
    XSetErrorHandler(old);
    return g_redirectRefused;
}

}  // namespace

class TestKeyDialogsX11 : public QObject {
    Q_OBJECT

    X11Display m_display;
    QTemporaryDir m_dir;
    QProcess m_wm;
    ButtonDialogEnv* m_env = nullptr;

    QString marker() const { return m_dir.filePath(QStringLiteral("print-pressed")); }
    void key(int linuxKey, bool press)
    {
        XTestFakeKeyEvent(m_display.get(), unsigned(linuxKey + 8), press ? True : False, CurrentTime);
        XSync(m_display.get(), False);
    }
    void tap(int linuxKey)
    {
        key(linuxKey, true);
        key(linuxKey, false);
    }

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
    QVERIFY(m_display.get());
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display.get(), &event, &error, &major, &minor), "XTEST");
    // The server's key map has Print Screen where the capture expects it (evdev 99).
    QCOMPARE(int(XKeysymToKeycode(m_display.get(), XK_Print)), kPrint + 8);

    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QVERIFY2(!openbox.isEmpty(), "openbox is not installed (scripts/deps.sh installs it)");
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
    m_wm.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), rc});
    QVERIFY(m_wm.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(m_display.get()), 10000);

    // The window manager takes Print Screen while no dialog holds the keyboard (once it has read
    // its bindings, a moment after it took the screen).
    QTRY_VERIFY_WITH_TIMEOUT((tap(kPrint), QFile::exists(marker())), 10000);
    QTest::qWait(200);  // the last taps' commands
    QFile::remove(marker());
}

void TestKeyDialogsX11::cleanupTestCase()
{
    m_wm.terminate();
    m_wm.waitForFinished();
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
    QCoreApplication::processEvents();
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
