// The program's own start-up (runMousecfg, as main runs it) on a private X server with the
// emulated mouse and a set screen DPI: a quiet start, Qt's scaling off (device pixel ratio 1, the
// window sized by the program's scale step, within the screen), the window icon from the
// application directory whatever the working directory, and the busy dialog as the program builds
// it. Run at 1920 x 1200 and at 1366 x 768 (tests/app/CMakeLists.txt); the DPI follows the screen.

#include "app/mousecfgwidget.h"
#include "app/startup.h"
#include "storage/paths.h"
#include "widgets/mivoprocessdialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <cstdio>

// Last: Xlib's macros would clash with Qt's names.
#include "ownstart.h"

namespace {

struct ScreenCase {
    QSize screen;
    int dpi;
    QSize window;  // what the program makes of them
};
const ScreenCase kCases[] = {
    {{1920, 1200}, 144, {1498, 960}},
    // 120 DPI asks for 1248 x 800, which the 768 pixels of the screen cannot hold.
    {{1366, 768}, 120, {999, 640}},
};

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}

}  // namespace

class TestOnScreen : public QObject {
    Q_OBJECT
public:
    TestOnScreen(MousecfgWidget& window, const ScreenCase& screenCase, QStringList messages)
        : m_window(window), m_case(screenCase), m_startMessages(std::move(messages))
    {
    }

private slots:
    void startsQuietly()
    {
        QVERIFY2(m_startMessages.isEmpty(), qPrintable(m_startMessages.join(QLatin1Char('\n'))));
    }

    void qtScalingStaysOff()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->size(), m_case.screen);
        QCOMPARE(qRound(screen->logicalDotsPerInch()), m_case.dpi);
        QCOMPARE(screen->devicePixelRatio(), 1.0);
        QCOMPARE(m_window.devicePixelRatioF(), 1.0);
        QCOMPARE(m_window.size(), m_case.window);
        QVERIFY(screen->availableGeometry().contains(m_window.geometry()));
    }

    // The icon comes from the application directory, not from the working directory.
    void iconFromTheApplicationDirectory()
    {
        QVERIFY(QDir::currentPath() != QDir(appDirPath()).absolutePath());
        QVERIFY(!m_window.windowIcon().pixmap(32, 32).isNull());
    }

    // Built as the program builds it, with the main window as owner: the animation's first frame
    // shows, and without a compositor the outline is the animation's disc.
    void busyDialog()
    {
        MivoProcessDialog dialog(&m_window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage frame = dialog.movie()->currentImage();
        QCOMPARE(frame.size(), QSize(128, 128));
        QCOMPARE(frame.pixelColor(64, 64).alpha(), 255);
        const QRegion outline = dialog.mask();
        QVERIFY(!outline.isEmpty());
        QVERIFY(!outline.contains(QPoint(0, 0)));
        QVERIFY(!outline.contains(QPoint(127, 127)));
        QVERIFY(outline.contains(QPoint(64, 64)));
        QMetaObject::invokeMethod(&dialog, "slotProcessDlg");
        QTRY_VERIFY(!dialog.isVisible());
    }

private:
    MousecfgWidget& m_window;
    ScreenCase m_case;
    QStringList m_startMessages;
};

int main(int argc, char** argv)
{
    // The screen's DPI for Qt to find at start: Xft.dpi on the root window, kept while this
    // connection lives (the server forgets it when its last client goes).
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "tst_app_onscreen: no X display\n");
        return 1;
    }
    const int screenNumber = DefaultScreen(display);
    const QSize rootSize(DisplayWidth(display, screenNumber), DisplayHeight(display, screenNumber));
    const ScreenCase* screenCase = nullptr;
    for (const ScreenCase& c : kCases)
        if (c.screen == rootSize)
            screenCase = &c;
    if (!screenCase) {
        std::fprintf(stderr, "tst_app_onscreen: no case for a %dx%d screen\n", rootSize.width(), rootSize.height());
        return 1;
    }
    const OwnStart start(display, screenCase->dpi);
    qputenv("QT_SCALE_FACTOR", "2");  // must not count

    qInstallMessageHandler(recordMessage);
    int result = 1;
    runMousecfg(argc, argv, [&](MousecfgWidget& window) {
        qInstallMessageHandler(nullptr);
        TestOnScreen test(window, *screenCase, g_messages);
        result = QTest::qExec(&test, argc, argv);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    XCloseDisplay(display);
    return result;
}

#include "tst_onscreen.moc"
