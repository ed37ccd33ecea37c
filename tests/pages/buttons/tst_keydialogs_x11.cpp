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
#include <QTemporaryDir>
#include <QtTest>
#include <X11/keysym.h>
#include <memory>

// Last: the X11 headers define names that Qt headers use.
#include "support/fakekeyboard.h"
#include "support/openbox.h"

namespace {

// Linux key codes (the X key code is 8 more).
constexpr int kEsc = 1, kFive = 6, kCtrl = 29, kA = 30, kShift = 42, kPrint = 99, kSuper = 125;

}  // namespace

class TestKeyDialogsX11 : public QObject {
    Q_OBJECT

    FakeKeyboard* m_keyboard = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<Openbox> m_wm;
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

    m_wm = std::make_unique<Openbox>(
        QStringLiteral("<keybind key=\"Print\"><action name=\"Execute\"><command>touch %1</command>"
                       "</action></keybind>")
            .arg(marker()));
    QVERIFY_RAN(m_wm->start(display));

    // The window manager takes Print Screen while no dialog holds the keyboard. One press, made
    // once it is sure to reach the binding, and its command awaited however slow the machine: no
    // command of an earlier press can touch the marker later, during the tests.
    tap(kPrint);
    QVERIFY2(QTest::qWaitFor([this] { return QFile::exists(marker()); }, 60000),
             "the window manager did not run its Print Screen command");
    QFile::remove(marker());
}

void TestKeyDialogsX11::cleanupTestCase()
{
    m_wm.reset();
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
