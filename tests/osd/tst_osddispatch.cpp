// The OSD's decision for each notice, run in this process against a private Xvfb server at
// 1920 x 1080: which popups a notice keeps, rebuilds or takes down, its timer (fired here by
// handing the dispatcher a later time, never by waiting), the screen change and the quit notice.

#include <QtTest>

#include "osd/testnotice.h"
#include "osd/xvfbserver.h"

#include "osd/cwtosd.h"
#include "osd/osdchannel.h"
#include "osd/osdlog.h"
#include "osd/osdwindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

// Each test builds a fresh OsdWindow and CWTOSD on one Xvfb server started once for the whole
// case. Notices enter through onRecord or onNotice, and events through onEvent. Timers fire when
// onTimerDue is handed a later time, so no test sleeps.
class TestOsdDispatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstNoticeBuildsTheText();
    void sameNoticeKeepsThePopup();
    void popupsDestroyedBeforeANoticeAreBuiltAgain();
    void sameTextAndColourKeepTheFirstFont();
    void otherColourOrLetterCaseRebuilds();
    void fontHeightIsHeld_data();
    void fontHeightIsHeld();
    void blankTextShowsOnlyTheBar();
    void emptyTextTakesEverythingDown();
    void timerFollowsTheLatestNotice();
    void timerTakesEverythingDown();
    void bandKeepsItsPictureAndMovesThePointer();
    void screenChangeTakesTextAndBarDown();
    void barRepaintReappliesItsWidth();
    void wrongSizeChangesNothing();
    void quitNoticeRemovesEverything();
    void debugLinesFollowTheLoggingRules_data();
    void debugLinesFollowTheLoggingRules();

private:
    void record(const OSDMessage& message);
    Display* display() const { return m_server.display(); }

    XvfbServer m_server;
    std::unique_ptr<OsdWindow> m_window;
};

void TestOsdDispatch::initTestCase()
{
    // Every expected size below depends on this 1920 x 1080 screen, for example the bar width 2.9
    // * 1920 / 33 and the slider positions.
    QVERIFY_RAN(m_server.start(QStringLiteral("1920x1080x24")));
}

// The window is made first because the CWTOSD is built with its handle.
void TestOsdDispatch::init()
{
    m_window = std::make_unique<OsdWindow>(display());
    // The previous notice is reset to all zero, so a test's first notice is always compared with
    // an empty record and never with the last test's.
    g_prevOsdMsg = OSDMessage();
    g_pOSD = new CWTOSD(display(), m_window->handle());
}

// Tears down in the reverse of init's order. XSync with True discards queued events, so replies
// meant for this test's windows never reach the next one.
void TestOsdDispatch::cleanup()
{
    delete g_pOSD;
    g_pOSD = nullptr;
    m_window.reset();
    XSync(display(), True);
}

// Sends the bytes through onRecord, the way a received record arrives, and then syncs so the
// server has carried out every request before popup() queries the windows.
void TestOsdDispatch::record(const OSDMessage& message)
{
    const auto bytes = encodeOsdMessage(message);
    m_window->onRecord(bytes.data(), bytes.size());
    XSync(display(), False);
}

void TestOsdDispatch::firstNoticeBuildsTheText()
{
    // The first notice compares with an all-zero one: even an equal colour of 0 builds the popup.
    record(notice(QStringLiteral("DPI 1:800"), 0, 1500, OSD_MODE_TEXT, 0));
    QVERIFY(popup(display(), "OSDTEXT").window != None);
    QVERIFY(g_pOSD->hasTextWindow());
}

void TestOsdDispatch::sameNoticeKeepsThePopup()
{
    record(notice(QStringLiteral("250 HZ"), 3));
    const Popup first = popup(display(), "OSDTEXT");
    // Same text, colour and height with only the level changed. The text window and its geometry
    // must stay, while the bar's visible-shape count becomes 7.
    record(notice(QStringLiteral("250 HZ"), 7));
    const Popup second = popup(display(), "OSDTEXT");
    QCOMPARE(second.window, first.window);
    QCOMPARE(second.geometry, first.geometry);
    // The bar follows the second notice.
    QCOMPARE(visibleShape(popup(display(), "OSDBAR")).size(), 7);
}

// Another client destroys the popups, then the same notice comes: the OSD finds them gone and
// builds them anew, although nothing read its events in between (as on a busy machine, where the
// notice can arrive before the server's report that they were destroyed has been read).
void TestOsdDispatch::popupsDestroyedBeforeANoticeAreBuiltAgain()
{
    const auto first = encodeOsdMessage(notice(QStringLiteral("DPI 5:6400"), 10));
    // The record goes straight to onNotice, and no events are read anywhere in this test.
    m_window->onNotice(first.data(), first.size());
    const Popup text = popup(display(), "OSDTEXT");
    const Popup bar = popup(display(), "OSDBAR");
    QVERIFY(text.window != None && bar.window != None);

    // A second connection makes the destruction come from another client. Its XSync guarantees
    // that the windows are gone before the second notice is handled.
    Display* other = XOpenDisplay(qPrintable(m_server.name()));
    QVERIFY(other);
    XDestroyWindow(other, text.window);
    XDestroyWindow(other, bar.window);
    XSync(other, False);  // destroyed by the server before the notice is sent
    XCloseDisplay(other);

    const auto again = encodeOsdMessage(notice(QStringLiteral("DPI 5:6400"), 11));
    m_window->onNotice(again.data(), again.size());
    QVERIFY(popup(display(), "OSDTEXT").window != None);
    // The rebuilt bar follows the new level of 11.
    QCOMPARE(visibleShape(popup(display(), "OSDBAR")).size(), 11);
}

void TestOsdDispatch::sameTextAndColourKeepTheFirstFont()
{
    record(notice(QStringLiteral("DPI 2:1600")));
    const Popup first = popup(display(), "OSDTEXT");
    // Only the height changes, 60 to 100. Text and colour match, so the window is kept at its
    // first height of 60.
    record(notice(QStringLiteral("DPI 2:1600"), 0, 1500, OSD_MODE_TEXT, 0x0000FF, 100));
    const Popup second = popup(display(), "OSDTEXT");
    QCOMPARE(second.window, first.window);
    QCOMPARE(second.geometry.height(), 60);
}

void TestOsdDispatch::otherColourOrLetterCaseRebuilds()
{
    record(notice(QStringLiteral("DPI 2:1600")));
    const Popup first = popup(display(), "OSDTEXT");
    // A new colour rebuilds the popup. The text is the same, so the rebuild is caused by the
    // colour, and it takes the new height of 100.
    record(notice(QStringLiteral("DPI 2:1600"), 0, 1500, OSD_MODE_TEXT, 0x00FF00, 100));
    const Popup recoloured = popup(display(), "OSDTEXT");
    QVERIFY(recoloured.window != first.window);
    QCOMPARE(recoloured.geometry.height(), 100);  // built anew, with the new height
    // Only the letter case differs from the previous notice. It still rebuilds, so the text
    // comparison is case-sensitive.
    record(notice(QStringLiteral("dpi 2:1600"), 0, 1500, OSD_MODE_TEXT, 0x00FF00, 100));
    QVERIFY(popup(display(), "OSDTEXT").window != recoloured.window);
}

// With the two-line text, the window height is twice the held height, and the top is 972 less one
// pitch. For height 4 the pitch is 4 - 10 = -6, so the window height is 8 and the top is 978.
void TestOsdDispatch::fontHeightIsHeld_data()
{
    // From 1 pixel to the screen's height; the line pitch (height - 10) follows the held height.
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("top");
    // Zero, negative and the lowest int are all held at 1. That gives a window height of 2 and a
    // pitch of -9, so the top is 981.
    QTest::newRow("zero") << 0 << 2 << 972 + 9;
    QTest::newRow("negative") << -60 << 2 << 972 + 9;
    QTest::newRow("lowest") << int(0x80000000) << 2 << 972 + 9;
    QTest::newRow("small, as it is") << 4 << 8 << 972 + 6;
    // 0x7FFFFFFF is held at the screen height of 1080, the same as the next row. The window height
    // is 2160 and the pitch is 1070.
    QTest::newRow("huge") << 0x7FFFFFFF << 2160 << 972 - 1070;
    QTest::newRow("screen high") << 1080 << 2160 << 972 - 1070;
}

void TestOsdDispatch::fontHeightIsHeld()
{
    QFETCH(int, height);
    QFETCH(int, windowHeight);
    QFETCH(int, top);
    // Two lines make the pitch show in the window's top. Timeout 0 sets no timer during the check.
    record(notice(QStringLiteral("A\nB"), 0, 0, OSD_MODE_TEXT, 0x0000FF, height));
    const Popup text = popup(display(), "OSDTEXT");
    QVERIFY(text.window != None);
    QCOMPARE(text.geometry.height(), windowHeight);
    QCOMPARE(text.geometry.top(), top);
}

void TestOsdDispatch::blankTextShowsOnlyTheBar()
{
    record(notice(QStringLiteral("DPI 1:800")));
    // A single space counts as blank text. The text popup is taken down, but the bar shows level 5
    // and a 1500 ms timer is started.
    record(notice(QStringLiteral(" "), 5, 1500));
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
    QVERIFY(!g_pOSD->hasTextWindow());
    QCOMPARE(visibleShape(popup(display(), "OSDBAR")).size(), 5);
    QVERIFY(m_window->msUntilTimer(osdMonotonicMs()) > 1000);
}

void TestOsdDispatch::emptyTextTakesEverythingDown()
{
    record(notice(QStringLiteral("DPI 1:800"), 4, 1500));
    // An empty text takes the popups and the timer down, unlike the blank text above.
    record(notice(QString(), 4, 1500));
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
    QCOMPARE(popup(display(), "OSDBAR").window, Window(None));
    QCOMPARE(m_window->msUntilTimer(osdMonotonicMs()), -1);  // no timer

    record(notice(QStringLiteral("Gamma Curve"), 4, 1500, OSD_MODE_COLORREAL));
    QVERIFY(popup(display(), "OSDCOLOREAL").window != None);
    // The empty notice is in text mode, yet it also removes the colour popups, so take-down does
    // not depend on the mode.
    record(notice(QString(), 4, 1500, OSD_MODE_TEXT));
    QCOMPARE(popup(display(), "OSDCOLOREAL").window, Window(None));
    QCOMPARE(popup(display(), "OSDCOLOREALSLIDER").window, Window(None));
}

void TestOsdDispatch::timerFollowsTheLatestNotice()
{
    record(notice(QStringLiteral("500 HZ"), 2, 1500));
    QVERIFY(m_window->msUntilTimer(osdMonotonicMs()) > 1000);
    // A notice without a timeout cancels the earlier timer: its popups stay.
    record(notice(QStringLiteral("500 HZ"), 2, 0));
    QCOMPARE(m_window->msUntilTimer(osdMonotonicMs()), -1);
    // Firing an hour later changes nothing, because the timeout-0 notice left no timer.
    m_window->onTimerDue(osdMonotonicMs() + 3600 * 1000);
    QVERIFY(popup(display(), "OSDTEXT").window != None);
    // A timeout read as unsigned and held to what a timer takes (about 24 days).
    record(notice(QStringLiteral("500 HZ"), 2, -1));
    QVERIFY(m_window->msUntilTimer(osdMonotonicMs()) > 2000000000);
}

void TestOsdDispatch::timerTakesEverythingDown()
{
    record(notice(QStringLiteral("1000 HZ"), 9, 1500));
    QVERIFY(popup(display(), "OSDTEXT").window != None);
    // 1000 ms is before the 1500 ms timeout, so the popups stay. 1600 ms is past it, so everything
    // goes and no timer remains.
    m_window->onTimerDue(osdMonotonicMs() + 1000);  // not yet
    XSync(display(), False);
    QVERIFY(popup(display(), "OSDTEXT").window != None);
    m_window->onTimerDue(osdMonotonicMs() + 1600);
    XSync(display(), False);
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
    QCOMPARE(popup(display(), "OSDBAR").window, Window(None));
    QCOMPARE(m_window->msUntilTimer(osdMonotonicMs()), -1);

    // The same expiry also removes the colour band and its slider.
    record(notice(QStringLiteral("Color Temperature"), 9, 1500, OSD_MODE_COLORREAL));
    m_window->onTimerDue(osdMonotonicMs() + 1600);
    XSync(display(), False);
    QCOMPARE(popup(display(), "OSDCOLOREAL").window, Window(None));
    QCOMPARE(popup(display(), "OSDCOLOREALSLIDER").window, Window(None));
}

void TestOsdDispatch::bandKeepsItsPictureAndMovesThePointer()
{
    record(notice(QStringLiteral("Color Temperature"), 0, 0, OSD_MODE_COLORREAL));
    const Popup band = popup(display(), "OSDCOLOREAL");
    // The slider's left edge is ((level + 1) * 1920) / 33 - 15 with integer division. At level 0
    // this is 58 - 15 = 43, and at level 10 it is 640 - 15 = 625.
    QCOMPARE(popup(display(), "OSDCOLOREALSLIDER").geometry.left(), 43);
    record(notice(QStringLiteral("Color Temperature"), 10, 0, OSD_MODE_COLORREAL));
    // Same text with a new level keeps the band window and only moves the slider. A different text
    // rebuilds the band.
    QCOMPARE(popup(display(), "OSDCOLOREAL").window, band.window);
    QCOMPARE(popup(display(), "OSDCOLOREALSLIDER").geometry.left(), (11 * 1920) / 33 - 15);
    record(notice(QStringLiteral("Gamma Curve"), 10, 0, OSD_MODE_COLORREAL));
    QVERIFY(popup(display(), "OSDCOLOREAL").window != band.window);
}

void TestOsdDispatch::screenChangeTakesTextAndBarDown()
{
    int eventBase = 0;
    int errorBase = 0;
    QVERIFY(XRRQueryExtension(display(), &eventBase, &errorBase));
    // The RandR screen-change event is built by hand at the same 1920 x 1080 size and handed
    // straight to onEvent.
    XRRScreenChangeNotifyEvent change{};
    change.type = eventBase + RRScreenChangeNotify;
    change.display = display();
    change.window = change.root = DefaultRootWindow(display());
    change.width = 1920;
    change.height = 1080;

    record(notice(QStringLiteral("Gamma Curve"), 3, 0, OSD_MODE_COLORREAL));
    m_window->onEvent(reinterpret_cast<XEvent&>(change));
    XSync(display(), False);
    // The colour popups survive a screen change, while the text and bar popups below do not.
    QVERIFY(popup(display(), "OSDCOLOREAL").window != None);
    QVERIFY(popup(display(), "OSDCOLOREALSLIDER").window != None);

    record(notice(QStringLiteral("DPI 3:3200"), 3, 0));
    m_window->onEvent(reinterpret_cast<XEvent&>(change));
    XSync(display(), False);
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
    QCOMPARE(popup(display(), "OSDBAR").window, Window(None));
}

void TestOsdDispatch::barRepaintReappliesItsWidth()
{
    record(notice(QStringLiteral("DPI 1:800"), 2, 0));
    const Popup bar = popup(display(), "OSDBAR");
    // int(2.9 * 1920 / 33.0) = int(168.7) = 168.
    QCOMPARE(bar.geometry.width(), int(2.9 * 1920 / 33.0));
    // Someone widens it; the exposure that follows puts the width back.
    XResizeWindow(display(), bar.window, 1500, 90);
    XSync(display(), False);
    bool exposed = false;
    // Each queued event is handed to the window. The Expose for the resized bar is what puts the
    // width back.
    while (XPending(display()) > 0) {
        XEvent event;
        XNextEvent(display(), &event);
        exposed |= event.type == Expose && event.xexpose.window == bar.window;
        m_window->onEvent(event);
    }
    QVERIFY(exposed);
    XSync(display(), False);
    QCOMPARE(popup(display(), "OSDBAR").geometry.width(), int(2.9 * 1920 / 33.0));
}

void TestOsdDispatch::wrongSizeChangesNothing()
{
    record(notice(QStringLiteral("DPI 1:800")));
    const OSDMessage before = g_osdMsg;
    const auto bytes = encodeOsdMessage(notice(QString()));
    // The bytes are one short of a record. Taken whole, this empty notice would take the popup
    // down. Instead g_osdMsg must stay byte for byte as it was and the popup must remain.
    m_window->onRecord(bytes.data(), 1043);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&g_osdMsg), sizeof g_osdMsg),
             QByteArray(reinterpret_cast<const char*>(&before), sizeof before));
    QVERIFY(popup(display(), "OSDTEXT").window != None);
}

void TestOsdDispatch::quitNoticeRemovesEverything()
{
    record(notice(QStringLiteral("DPI 1:800"), 6, 1500));
    // The quit mode deletes the OSD, clears g_pOSD and asks the window to quit. After that, later
    // records show nothing.
    record(notice(QString(), 0, 0, OSD_MODE_QUIT));
    QVERIFY(m_window->quitRequested());
    QCOMPARE(g_pOSD, nullptr);
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
    QCOMPARE(popup(display(), "OSDBAR").window, Window(None));
    QCOMPARE(m_window->msUntilTimer(osdMonotonicMs()), -1);
    // Nothing after it is shown.
    record(notice(QStringLiteral("late")));
    QCOMPARE(popup(display(), "OSDTEXT").window, Window(None));
}

void TestOsdDispatch::debugLinesFollowTheLoggingRules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("all of the program") << "mousecfg.*.debug=true" << true;
    QTest::newRow("this category") << "mousecfg.osd.debug=true" << true;
    QTest::newRow("every level") << "mousecfg.osd=true" << true;
    QTest::newRow("another category") << "mousecfg.device.debug=true" << false;
    QTest::newRow("another level") << "mousecfg.*.warning=true" << false;
    QTest::newRow("last rule wins") << "*.debug=true\nmousecfg.osd.debug=false" << false;
    QTest::newRow("ends with") << "*.osd.debug=true;qt.*=false" << true;
    QTest::newRow("not a rule") << "mousecfg.osd.debug" << false;
}

void TestOsdDispatch::debugLinesFollowTheLoggingRules()
{
    QFETCH(QString, rules);
    QFETCH(bool, enabled);
    // The decision is made for the "mousecfg.osd" category at debug level from the given rules
    // text alone.
    QCOMPARE(osdDebugEnabledBy(rules.toUtf8().constData(), "mousecfg.osd"), enabled);
}

QTEST_GUILESS_MAIN(TestOsdDispatch)
#include "tst_osddispatch.moc"
