// The OSD program itself, started as the configuration program starts it, on private Xvfb
// servers at 1920 x 1080: notices sent through the channel's send function produce popups whose
// geometry and shapes are checked; the timeout, wrong sizes, a second instance, random records,
// a screen of 8 bits per pixel and the quit notice.
//
// With MOUSECFG_OSD_SCREENSHOTS=<dir> it also saves a screenshot of each kind of notice there.

#include "osd/osdchannel.h"
#include "osd/testnotice.h"
#include "osd/xvfbserver.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Runs the OSD binary named here on private Xvfb screens and drives it only through its socket:
// each test sends notices with the channel's send function, then reads the popups back from the X
// server by role to check geometry, shape and pixels. One server and one OSD instance are shared
// by all slots and started in initTestCase, so each test sees what earlier ones left, and several
// send a first notice to set a known state. QtTest runs the slots in declared order, which keeps
// quitNoticeEndsIt, the slot that ends the shared OSD, last.
const QString kProgram = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/OSD");


// A running OSD on one server, with its own runtime directory (its lock and socket).
class OsdInstance {
public:
    // Starts the OSD with this instance's environment, waits for the process to start, then polls
    // every 50 ms with an empty notice until one is answered, so a run without failure means the
    // socket already accepts notices; it fails early with the OSD's standard error if the process
    // ends, and after 20 s otherwise.
    ToolRun start(const XvfbServer& server)
    {
        ToolRun run;
        // QTemporaryDir can fail to create its directory; without it the OSD would have no private
        // place for its lock and socket.
        if (!m_runtime.isValid()) {
            run.failure = QStringLiteral("no runtime directory for the OSD");
            return run;
        }
        m_process.setProcessEnvironment(environment(server));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(kProgram, QStringList());
        run = waitStarted(m_process, 10000);
        if (!run.ok())
            return run;
        // Ready once it answers (an empty notice shows nothing).
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (send(notice(QString())) == OsdSendResult::Answered)
                return run;
            // A process that has already ended will never answer, so its standard error is
            // reported instead of waiting out the 20 s.
            if (m_process.state() != QProcess::Running) {
                run.failure = QStringLiteral("the OSD ended at its start: ")
                    + QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
                return run;
            }
            QTest::qWait(50);
        }
        run.failure = QStringLiteral("the OSD did not answer within 20 s");
        return run;
    }
    // Terminates the OSD if a test has not already ended it, and kills it when it does not finish
    // within 5 s; the second wait reaps the killed process.
    ~OsdInstance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // DISPLAY points at the given server, and XDG_RUNTIME_DIR and XDG_CONFIG_HOME point into this
    // instance's temporary directory, so two instances never share a lock, socket or
    // configuration, while a process given this same environment shares all three.
    QProcessEnvironment environment(const XvfbServer& server) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), server.name());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_runtime.path() + QStringLiteral("/config"));
        return env;
    }
    // The socket path derived from the runtime directory; tests that write raw bytes or connect by
    // hand use it directly.
    std::string socketPath() const { return osdSocketPath(m_runtime.path().toStdString()); }
    // Const and touching only the socket path, so the threaded tests call it from several threads
    // at once.
    OsdSendResult send(const OSDMessage& message, int timeoutMs = 5000) const
    {
        return sendOsdMessage(message, socketPath(), timeoutMs);
    }
    QProcess& process() { return m_process; }

private:
    // The destructor body stops the OSD before this directory is removed.
    QTemporaryDir m_runtime;
    QProcess m_process;
};

}  // namespace

// Slots share one 24-bit server and one OSD; the eight-bit test builds its own pair.
class TestOsdProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void textOnOneLine();
    void textOnTwoLines();
    void carriageReturnDrawsNothing();
    void barLevels_data();
    void barLevels();
    void colourBandAndPointer_data();
    void colourBandAndPointer();
    void colourBandNamedOtherwiseShowsOnlyThePointer();
    void timeoutTakesTheNoticeDown();
    void wrongSizesChangeNothing_data();
    void wrongSizesChangeNothing();
    void secondInstanceEnds();
    void randomRecordsNeverBreakIt();
    void xErrorsNeverEndIt();
    void manySendersAtOnceAreAllAnswered();
    void silentPeersNeverKeepANoticeOut();
    void eightBitScreenShowsTheBandAsText();
    void screenshots();
    // Must stay last: it ends the shared OSD, which no later slot could use.
    void quitNoticeEndsIt();

private:
    void send(const OSDMessage& message);
    void saveScreenshot(const QString& name);

    // Declared before m_osd, so the OSD is stopped before the X server it draws on goes away.
    XvfbServer m_server;
    OsdInstance m_osd;
};

void TestOsdProgram::initTestCase()
{
    // The path is fixed at build time; a missing binary fails here with the path printed.
    QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
    QVERIFY_RAN(m_server.start(QStringLiteral("1920x1080x24")));
    QVERIFY_RAN(m_osd.start(m_server));
}

void TestOsdProgram::send(const OSDMessage& message)
{
    // Every notice must be answered; the checks that follow read the X server only after the OSD
    // has replied.
    QCOMPARE(m_osd.send(message), OsdSendResult::Answered);
}

void TestOsdProgram::textOnOneLine()
{
    send(notice(QStringLiteral("DPI 1:800")));
    const Popup text = popup(m_server.display(), "OSDTEXT");
    QVERIFY(text.window != None);
    QVERIFY(text.overrideRedirect);
    QVERIFY(text.shaped);
    QCOMPARE(text.geometry.top(), 972);  // 9/10 of 1080
    QCOMPARE(text.geometry.height(), 60);
    QCOMPARE(text.geometry.width(), 1920);
    // The glyphs start cx/33 = 58 pixels inside the window and the line ends cx/25 - cx/33 = 18
    // pixels before the screen's right edge (less the last glyph's side bearing).
    const QRect glyphs = shapeBounds(text.shape);
    // Up to 8 pixels are allowed for the first glyph's left side bearing.
    QVERIFY2(glyphs.left() >= 58 && glyphs.left() <= 58 + 8, qPrintable(QString::number(glyphs.left())));
    // The shape is relative to the window, so the window's left is added to get the screen x of
    // the glyphs' right edge; 1902 is 1920 less the 18 pixels.
    const int right = text.geometry.left() + glyphs.right() + 1;
    QVERIFY2(right <= 1902 && right >= 1902 - 10, qPrintable(QString::number(right)));
    QVERIFY(glyphs.top() >= 0 && glyphs.bottom() < 60);
    QVERIFY(glyphs.height() >= 30);  // semi-bold glyphs of a 60-pixel cell
    // No bar segment shows at level 0; the bar window is there.
    const Popup bar = popup(m_server.display(), "OSDBAR");
    QVERIFY(bar.window != None);
    // At level 0 the bar is 52 pixels wide and every segment starts at 58 or later, so
    // visibleShape drops them all.
    QVERIFY(visibleShape(bar).isEmpty());
    // A popup never takes the focus.
    Window focus = None;
    int revert = 0;
    // The test's own connection asks the server which window holds the input focus.
    XGetInputFocus(m_server.display(), &focus, &revert);
    QVERIFY(focus != text.window && focus != bar.window);
}

void TestOsdProgram::textOnTwoLines()
{
    // The one-line popup is kept so its left edge can be compared with the two-line one.
    send(notice(QStringLiteral("3:1600")));
    const Popup single = popup(m_server.display(), "OSDTEXT");
    send(notice(QStringLiteral("DPI\n3:1600")));
    const Popup text = popup(m_server.display(), "OSDTEXT");
    QVERIFY(text.window != None);
    QCOMPARE(text.geometry.height(), 120);
    QCOMPARE(text.geometry.top(), 922);  // 50 pixels higher: the line pitch is 60 - 10
    // The window's place follows the last line, so it stands where that line alone stood.
    QCOMPARE(text.geometry.left(), single.geometry.left());
    bool firstLine = false;
    bool secondLine = false;
    for (const QRect& r : text.shape) {
        // A rectangle starting above row 50 counts for the first line and one reaching row 60 or
        // lower for the second, so both lines must have drawn glyphs.
        firstLine |= r.top() < 50;
        secondLine |= r.bottom() >= 60;
    }
    QVERIFY(firstLine && secondLine);
    // Both lines start at the same x.
    QVERIFY(shapeBounds(text.shape).left() <= 58 + 8);
}

void TestOsdProgram::carriageReturnDrawsNothing()
{
    send(notice(QStringLiteral("DPI 2")));
    const Popup plain = popup(m_server.display(), "OSDTEXT");
    send(notice(QStringLiteral("DPI\r 2\r")));
    const Popup withReturns = popup(m_server.display(), "OSDTEXT");
    // Each notice builds a new text window, so the captures are different windows; equal geometry
    // and shape show the carriage returns add neither width nor glyphs.
    QVERIFY(plain.window != withReturns.window);
    QCOMPARE(withReturns.geometry, plain.geometry);
    QCOMPARE(shapeBounds(withReturns.shape), shapeBounds(plain.shape));
    QCOMPARE(withReturns.shape.size(), plain.shape.size());
}

void TestOsdProgram::barLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("width");     // -1: no bar window
    QTest::addColumn<int>("segments");  // that show
    // Levels above 32, including the largest int, are shown as 32, and any negative level removes
    // the bar; segments past the width fall outside what visibleShape keeps.
    QTest::newRow("0") << 0 << 52 << 0;
    QTest::newRow("1") << 1 << 110 << 1;
    QTest::newRow("16") << 16 << 983 << 16;
    QTest::newRow("32") << 32 << 1914 << 32;
    QTest::newRow("40 as 32") << 40 << 1914 << 32;
    QTest::newRow("-1 removes") << -1 << -1 << 0;
    QTest::newRow("-7 as -1") << -7 << -1 << 0;
    QTest::newRow("huge as 32") << 0x7FFFFFFF << 1914 << 32;
}

void TestOsdProgram::barLevels()
{
    QFETCH(int, level);
    QFETCH(int, width);
    QFETCH(int, segments);
    // A full bar first, so the row's notice has one to shrink or take down.
    send(notice(QStringLiteral("125 HZ"), 32));
    send(notice(QStringLiteral("125 HZ"), level));
    const Popup bar = popup(m_server.display(), "OSDBAR");
    if (width < 0) {
        QCOMPARE(bar.window, Window(None));
        return;
    }
    QVERIFY(bar.window != None);
    QVERIFY(bar.overrideRedirect);
    QCOMPARE(bar.geometry, QRect(0, 900, width, 90));
    // Example: at level 1 the bar is 110 wide, so segment 0 (x 58 to 75) shows and segment 1 at
    // 116 lies outside.
    const QVector<QRect> shown = visibleShape(bar);
    QCOMPARE(shown.size(), segments);
    // 32 segments of cx/25 - cx/33 = 18 pixels, segment i from (i + 1) x 1920 / 33.
    QCOMPARE(bar.shape.size(), 32);
    QVector<QRect> all = bar.shape;
    std::sort(all.begin(), all.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    // 1920 / 33 = 58 and 1920 / 25 - 1920 / 33 = 76 - 58 = 18; segment 1 starts at 2 x 1920 / 33 =
    // 116 and segment 31 at 32 x 1920 / 33 = 1861, which is 58 + 1803.
    QCOMPARE(all.first(), QRect(58, 0, 18, 90));
    QCOMPARE(all.at(1), QRect(116, 0, 18, 90));
    QCOMPARE(all.last(), QRect(58 + 1803, 0, 18, 90));
}

void TestOsdProgram::colourBandAndPointer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("pointerX");
    // The pointer's x is (level + 1) x 1920 / 33 - 15: level 0 gives 58 - 15 = 43, level 16 gives
    // 989 - 15 = 974, and level 32 gives 1920 - 15 = 1905; 40 and, for this band, -1 land on 32.
    QTest::newRow("temperature, left end") << "Color Temperature" << 0 << 43;
    QTest::newRow("temperature, 16") << "Color Temperature" << 16 << 974;
    QTest::newRow("gamma, right end") << "Gamma Curve" << 32 << 1905;
    QTest::newRow("gamma, 40 as 32") << "Gamma Curve" << 40 << 1905;
    QTest::newRow("gamma, -1 as 32") << "Gamma Curve" << -1 << 1905;
}

void TestOsdProgram::colourBandAndPointer()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    QFETCH(int, pointerX);
    // Text and bar first, so the checks below show the band takes them down.
    send(notice(QStringLiteral("DPI 1:800"), 5));
    send(notice(name, level, 0, OSD_MODE_COLORREAL));
    // The band replaces text and bar.
    QCOMPARE(popup(m_server.display(), "OSDTEXT").window, Window(None));
    QCOMPARE(popup(m_server.display(), "OSDBAR").window, Window(None));

    const Popup band = popup(m_server.display(), "OSDCOLOREAL");
    QVERIFY(band.window != None);
    QCOMPARE(band.geometry, QRect(58, 720, 1807, 72));
    // The band is a plain rectangle, while the pointer window is shaped to its arrowhead.
    QVERIFY(!band.shaped);
    const Popup pointer = popup(m_server.display(), "OSDCOLOREALSLIDER");
    QVERIFY(pointer.window != None);
    QCOMPARE(pointer.geometry, QRect(pointerX, 788, 100, 100));
    QVERIFY(pointer.shaped);
    // The arrowhead (1,32) (14,2) (28,32) (15,22) (14,22) as X fills it (pixel centres inside):
    // tip at x 14 on row 3, two pixels above the band's lower edge; base on row 31.
    QCOMPARE(shapeBounds(pointer.shape), QRect(QPoint(2, 3), QPoint(27, 31)));
    for (const QRect& r : pointer.shape) {
        if (r.top() == 3)
            QVERIFY(r.left() <= 14 && r.right() >= 14);
    }
    // Puts the arrowhead's tip, row 2 of the pointer window, 2 pixels above the band's bottom: 788
    // + 2 = 790 = 720 + 72 - 2.
    QCOMPARE(pointer.geometry.top() + 2, band.geometry.bottom() + 1 - 2);

    // The band shows its picture: bright in the middle, green lettering at the left.
    XImage* image = XGetImage(m_server.display(), band.window, 0, 0, 1807, 72, AllPlanes, ZPixmap);
    QVERIFY(image);
    const unsigned long middle = XGetPixel(image, 931, 36);  // white at the picture's centre
    QVERIFY2(((middle >> 16) & 0xFF) > 200 && ((middle >> 8) & 0xFF) > 200 && (middle & 0xFF) > 200,
             qPrintable(QString::number(middle, 16)));
    int green = 0;
    // Counts pixels in the first 400 columns of row 40 that are strongly green with little red and
    // blue; more than 20 is taken as lettering.
    for (int x = 0; x < 400; ++x) {
        const unsigned long p = XGetPixel(image, x, 40);
        green += ((p >> 8) & 0xFF) > 180 && ((p >> 16) & 0xFF) < 120 && (p & 0xFF) < 160;
    }
    QVERIFY2(green > 20, qPrintable(QString::number(green)));
    XDestroyImage(image);
}

void TestOsdProgram::colourBandNamedOtherwiseShowsOnlyThePointer()
{
    send(notice(QStringLiteral("Something else"), 3, 0, OSD_MODE_COLORREAL));
    QVERIFY(popup(m_server.display(), "OSDCOLOREAL").window != None);
    const Popup pointer = popup(m_server.display(), "OSDCOLOREALSLIDER");
    // Any other name still places the pointer by level: level 3 gives 4 x 1920 / 33 = 232, less
    // 15, which is 217.
    QCOMPARE(pointer.geometry.topLeft(), QPoint((4 * 1920) / 33 - 15, 788));
    // An empty name takes band and pointer down.
    send(notice(QString(), 3, 0, OSD_MODE_COLORREAL));
    QCOMPARE(popup(m_server.display(), "OSDCOLOREAL").window, Window(None));
    QCOMPARE(popup(m_server.display(), "OSDCOLOREALSLIDER").window, Window(None));
}

void TestOsdProgram::timeoutTakesTheNoticeDown()
{
    // A timeout of 200 on the notice; the checks below allow up to 5000 ms for the windows to go.
    send(notice(QStringLiteral("500 HZ"), 8, 200));
    QVERIFY(popup(m_server.display(), "OSDTEXT").window != None);
    QVERIFY(popup(m_server.display(), "OSDBAR").window != None);
    // popups rather than popup, because only an empty list is needed and QTRY retries until it is.
    QTRY_VERIFY_WITH_TIMEOUT(popups(m_server.display(), "OSDTEXT").isEmpty()
                                 && popups(m_server.display(), "OSDBAR").isEmpty(),
                             5000);
    // The band goes with the same timer.
    send(notice(QStringLiteral("Gamma Curve"), 8, 200, OSD_MODE_COLORREAL));
    QVERIFY(popup(m_server.display(), "OSDCOLOREAL").window != None);
    QTRY_VERIFY_WITH_TIMEOUT(popups(m_server.display(), "OSDCOLOREAL").isEmpty()
                                 && popups(m_server.display(), "OSDCOLOREALSLIDER").isEmpty(),
                             5000);
}

void TestOsdProgram::wrongSizesChangeNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("1043") << 1043;
    QTest::newRow("1045") << 1045;
    QTest::newRow("0") << 0;
}

void TestOsdProgram::wrongSizesChangeNothing()
{
    QFETCH(int, size);
    send(notice(QStringLiteral("DPI 4:3200"), 4));
    const Popup before = popup(m_server.display(), "OSDTEXT");
    // The bytes of an empty notice, which would take everything down if it were taken.
    const auto bytes = encodeOsdMessage(notice(QString()));
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    // Cuts or grows the encoded empty notice to the row's size; only the size differs from a valid
    // record.
    data.resize(size);
    // The OSD still answers a record of the wrong size.
    QCOMPARE(sendOsdBytes(data.constData(), std::size_t(data.size()), m_osd.socketPath()), OsdSendResult::Answered);
    const Popup after = popup(m_server.display(), "OSDTEXT");
    // The same text window and 4 showing segments mean the record was not taken.
    QCOMPARE(after.window, before.window);
    QCOMPARE(visibleShape(popup(m_server.display(), "OSDBAR")).size(), 4);
}

void TestOsdProgram::secondInstanceEnds()
{
    QProcess second;
    // The same environment gives the second process the first's runtime directory, and so its
    // lock.
    second.setProcessEnvironment(m_osd.environment(m_server));
    second.start(kProgram, QStringList());
    QVERIFY_RAN(waitStarted(second));
    QVERIFY_RAN(waitFinished(second, 10000));
    QCOMPARE(second.exitCode(), 255);  // -1
    QCOMPARE(second.readAllStandardError(), QByteArray());
    QCOMPARE(m_osd.process().state(), QProcess::Running);
    // The first instance still answers.
    send(notice(QStringLiteral("still the first")));
}

void TestOsdProgram::randomRecordsNeverBreakIt()
{
    // A fixed seed, so a failing record repeats on every run.
    std::mt19937 random(20240);
    const int32_t edges[] = {INT32_MIN, -100000, -2, -1, 0, 1, 8, 10, 11, 32, 33, 60, 1080, 5000, INT32_MAX};
    const auto pick = [&](bool edgy) -> int32_t {
        if (edgy)
            return edges[random() % (sizeof edges / sizeof edges[0])];
        return static_cast<int32_t>(random());
    };
    // One record in three stays fully random bytes; the others are decoded, given odd numbers and
    // re-encoded.
    for (int i = 0; i < 150; ++i) {
        std::array<unsigned char, kOsdMessageSize> bytes;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        OSDMessage message;
        if (i % 3 != 0) {
            // Mostly sane structure with odd numbers, so that the drawing paths are reached.
            QVERIFY(decodeOsdMessage(bytes.data(), bytes.size(), message));
            for (int u = 0; u < kOsdStringUnits; ++u) {
                // Zeros inside the text would end it early; they become 'a' before one end is
                // placed at a random unit from 0 to 40.
                if (message.szText[u] == 0)
                    message.szText[u] = u'a';
            }
            message.szText[std::uniform_int_distribution<int>(0, 40)(random)] = 0;
            message.szFaceName[std::uniform_int_distribution<int>(0, 20)(random)] = 0;
            if (i % 5 == 0)
                message.szText[1] = u'\n';
            // Even rounds take the level from the edge values and odd ones a random 32-bit value;
            // the font height takes an edge value except when i % 4 is 1.
            message.iLevel = pick(i % 2 == 0);
            message.iFontHeight = pick(i % 4 != 1);
            // Every seventh record gets timeout 1, the rest 0.
            message.iTimeout = i % 7 == 0 ? 1 : 0;
            // Picks 0, 2, 2 or a random value for the mode, so about half the records take mode 2.
            message.iMode = std::array<int32_t, 4>{0, 2, 2, static_cast<int32_t>(random())}[random() % 4];
            bytes = encodeOsdMessage(message);
        }
        // Never the quit notice here.
        if (bytes[520] == 1 && bytes[521] == 0 && bytes[522] == 0 && bytes[523] == 0)
            bytes[520] = 0;
        // Each record, even a fully random one, must be answered within 10 s.
        QCOMPARE(sendOsdBytes(bytes.data(), bytes.size(), m_osd.socketPath(), 10000), OsdSendResult::Answered);
    }
    QCOMPARE(m_osd.process().state(), QProcess::Running);
    // An empty notice clears whatever the last record showed and shows the OSD still answers.
    send(notice(QString()));
}

void TestOsdProgram::xErrorsNeverEndIt()
{
    // Another client destroys the popups under the OSD's feet; its own requests on them fail.
    send(notice(QStringLiteral("DPI 5:6400"), 10));
    // These requests go through the test's own connection, which ignores X errors; the OSD later
    // finds the windows gone.
    XDestroyWindow(m_server.display(), popup(m_server.display(), "OSDTEXT").window);
    XDestroyWindow(m_server.display(), popup(m_server.display(), "OSDBAR").window);
    XSync(m_server.display(), False);
    // The same notice again finds its popups gone and builds them anew.
    send(notice(QStringLiteral("DPI 5:6400"), 11));
    QCOMPARE(m_osd.process().state(), QProcess::Running);
    QVERIFY(popup(m_server.display(), "OSDTEXT").window != None);
    QCOMPARE(visibleShape(popup(m_server.display(), "OSDBAR")).size(), 11);
    // Windows that vanish between the OSD's own requests only make those requests fail: notices
    // arrive from another thread while this one destroys every popup it sees.
    std::atomic<bool> sending{true};
    std::atomic<int> answered{0};
    // The sender thread only touches the socket; the Xlib connection is used on this thread alone.
    std::thread sender([&] {
        for (int i = 0; i < 120; ++i) {
            OSDMessage message = notice(QStringLiteral("DPI %1").arg(i % 4), i % 33);
            if (i % 5 == 4) {
                message = notice(QStringLiteral("Gamma Curve"), i % 33);
                message.iMode = OSD_MODE_COLORREAL;
            }
            if (m_osd.send(message) == OsdSendResult::Answered)
                ++answered;
        }
        sending = false;
    });
    // Destroys every popup of every role until the sender is done; XFlush pushes the destroys out,
    // and popups' own XSync runs each round.
    while (sending) {
        for (const char* role : {"OSDTEXT", "OSDBAR", "OSDCOLOREAL", "OSDCOLOREALSLIDER"}) {
            for (const Popup& p : popups(m_server.display(), role))
                XDestroyWindow(m_server.display(), p.window);
        }
        XFlush(m_server.display());
    }
    sender.join();
    // All 120 notices were answered even with their windows being destroyed.
    QCOMPARE(answered.load(), 120);
    QCOMPARE(m_osd.process().state(), QProcess::Running);
}

void TestOsdProgram::manySendersAtOnceAreAllAnswered()
{
    // Four times as many senders as the OSD keeps connections pending, each on its own thread, all
    // at once: every one is answered (none is hung up on) and a text is shown.
    constexpr int kSenders = 4 * int(OsdReceiver::kMaxPending);
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < kSenders; ++i) {
        // Each thread captures i by value, so every sender sends its own text and a level from 0
        // to 32.
        senders.emplace_back([&, i] {
            OSDMessage message = notice(QStringLiteral("DPI %1").arg(i), i % 33, 0);
            // The long timeout leaves room for senders served after many others.
            if (m_osd.send(message, 60000) == OsdSendResult::Answered)
                ++answered;
        });
    }
    for (std::thread& t : senders)
        t.join();
    QCOMPARE(answered.load(), kSenders);
    QCOMPARE(m_osd.process().state(), QProcess::Running);
    QVERIFY(popup(m_server.display(), "OSDTEXT").window != None);
}

void TestOsdProgram::silentPeersNeverKeepANoticeOut()
{
    // More peers than the OSD keeps pending connect and send nothing; notices sent meanwhile are
    // answered and shown.
    const std::string path = m_osd.socketPath();
    std::vector<int> silent;
    // Four more connections than the OSD keeps pending, none of which ever writes.
    for (int i = 0; i < int(OsdReceiver::kMaxPending) + 4; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than sun_path keeps the zeroed last byte as the terminator.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        silent.push_back(fd);
    }
    // An empty notice is answered past the silent peers and takes down any text left by earlier
    // tests.
    send(notice(QString()));
    QCOMPARE(popup(m_server.display(), "OSDTEXT").window, Window(None));
    send(notice(QStringLiteral("past the silent ones")));
    QVERIFY(popup(m_server.display(), "OSDTEXT").window != None);
    // The silent peers are closed only after both notices were shown to pass them.
    for (const int fd : silent)
        ::close(fd);
    QCOMPARE(m_osd.process().state(), QProcess::Running);
}

void TestOsdProgram::eightBitScreenShowsTheBandAsText()
{
    // A server and OSD of their own, destroyed at the end of this test, while the shared ones keep
    // their 24-bit screen.
    XvfbServer server;
    QVERIFY_RAN(server.start(QStringLiteral("1920x1080x8")));
    OsdInstance osd;
    QVERIFY_RAN(osd.start(server));
    QCOMPARE(osd.send(notice(QStringLiteral("Color Temperature"), 12, 0, OSD_MODE_COLORREAL)),
             OsdSendResult::Answered);
    // At 8 bits per pixel no band is made; the name shows as text at the usual 972 and the level
    // as 12 bar segments.
    QCOMPARE(popup(server.display(), "OSDCOLOREAL").window, Window(None));
    const Popup text = popup(server.display(), "OSDTEXT");
    QVERIFY(text.window != None);
    QCOMPARE(text.geometry.top(), 972);
    QCOMPARE(visibleShape(popup(server.display(), "OSDBAR")).size(), 12);
}

void TestOsdProgram::saveScreenshot(const QString& name)
{
    // The directory is not checked here; screenshots skips when the variable is empty.
    const QString dir = qEnvironmentVariable("MOUSECFG_OSD_SCREENSHOTS");
    Display* display = m_server.display();
    // Flushes this connection's own requests, such as the root background change, before the root
    // is read.
    XSync(display, False);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 1920, 1080, AllPlanes, ZPixmap);
    QVERIFY(image);
    QImage shot(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < 1080; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < 1920; ++x)
            line[x] = 0xFF000000u | static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    QVERIFY(shot.save(dir + QLatin1Char('/') + name));
}

void TestOsdProgram::screenshots()
{
    if (qEnvironmentVariableIsEmpty("MOUSECFG_OSD_SCREENSHOTS"))
        QSKIP("MOUSECFG_OSD_SCREENSHOTS names no directory");
    // A dark desktop behind the notices.
    Display* display = m_server.display();
    // The pixel value is set on the root directly, and clearing the root paints it.
    XSetWindowBackground(display, DefaultRootWindow(display), 0x23272e);
    XClearWindow(display, DefaultRootWindow(display));
    // An empty notice first clears popups left by earlier tests.
    send(notice(QString()));
    // Level -1: text without a bar.
    send(notice(QStringLiteral("DPI 2:1600"), -1));
    saveScreenshot(QStringLiteral("osd-dpi.png"));
    send(notice(QStringLiteral("1000 HZ"), 32, 0, OSD_MODE_TEXT, 0x007DFF));
    saveScreenshot(QStringLiteral("osd-rate-bar.png"));
    send(notice(QStringLiteral("Profile 3\nDPI 3:3200"), 12, 0, OSD_MODE_TEXT, 0x00FF00));
    saveScreenshot(QStringLiteral("osd-two-lines.png"));
    send(notice(QStringLiteral("Color Temperature"), 20, 0, OSD_MODE_COLORREAL));
    saveScreenshot(QStringLiteral("osd-color-temperature.png"));
    // An empty colour-band notice takes down the temperature band before the gamma one is shown.
    send(notice(QString(), 0, 0, OSD_MODE_COLORREAL));
    send(notice(QStringLiteral("Gamma Curve"), 8, 0, OSD_MODE_COLORREAL));
    saveScreenshot(QStringLiteral("osd-gamma.png"));
    send(notice(QString::fromUtf8("配置文件 2"), -1));
    saveScreenshot(QStringLiteral("osd-translated.png"));
    // Leaves the screen empty for the next slot.
    send(notice(QString()));
}

void TestOsdProgram::quitNoticeEndsIt()
{
    // A text and a bar for the quit to take down.
    send(notice(QStringLiteral("DPI 1:800"), 5));
    send(notice(QString(), 0, 0, OSD_MODE_QUIT));
    // The quit notice was answered; the process must then end normally with code 0 within 10 s.
    QVERIFY(m_osd.process().waitForFinished(10000));
    QCOMPARE(m_osd.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_osd.process().exitCode(), 0);
    // A normal run prints nothing.
    QCOMPARE(m_osd.process().readAllStandardError(), QByteArray());
    QVERIFY(popups(m_server.display(), "OSDTEXT").isEmpty());
    QVERIFY(popups(m_server.display(), "OSDBAR").isEmpty());
    // Its socket is gone, so a later send reports NotRunning.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(m_osd.socketPath())));
    QCOMPARE(m_osd.send(notice(QStringLiteral("nobody"))), OsdSendResult::NotRunning);
}

// A GUI-less main: the test reaches X only through Xlib, not through a Qt platform plugin.
QTEST_GUILESS_MAIN(TestOsdProgram)
#include "tst_osdprogram.moc"
