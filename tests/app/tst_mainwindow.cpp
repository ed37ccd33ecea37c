// The main window against the emulated mouse: layout at two scales, the tabs and views, the
// hotspots and hover pictures, painting of the battery frame, dragging and the poll thread.

#include "app/battery.h"
#include "app/languages.h"
#include "app/mousecfgwidget.h"
#include "app/presence.h"
#include "app/profiles.h"
#include "app/startup.h"
#include "app/views.h"
#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "device/pollthread.h"
#include "emulator/emulatedmouse.h"
#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "support/languagefiles.h"
#include "support/testenv.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSettings>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <memory>

// Drives the configuration window against an emulated HID mouse, with manually advanced timers and
// a test clock, and checks what a user would see. init registers the emulated mouse as the HID
// backend and writes a generated skin of single-colour pictures, so a pixel read back from a label
// shows which file it holds; cleanup takes these down in reverse order. Most tests add a receiver
// or cable before building the window, because construction reads the devices present. Widgets are
// checked with isVisibleTo, since most windows are never shown, and buttons are triggered by
// emitting clicked(). The metatype declaration lets Qt::MouseButton serve as a data column in the
// dragging rows.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A plain picture of one colour with an opaque body, so that a label showing it can be told
// apart by a pixel.
void writePicture(const QString& path, const QSize& size, const QColor& colour)
{
    // Creates the parent folders first, since QImage::save does not create directories.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // On failure QVERIFY returns only from this helper; the calling test is marked failed but
    // carries on.
    QVERIFY(image.save(path));
}

// Reads the middle pixel of the label's current pixmap, which identifies the generated file shown;
// a label without a pixmap gives an invalid QColor, which never equals the real colours compared
// against.
QColor centreColour(const QLabel* label)
{
    const QPixmap pm = label->pixmap(Qt::ReturnByValue);
    if (pm.isNull())
        return QColor();
    return pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
}

}  // namespace

// QtTest calls init before and cleanup after every test function and every data row, so each case
// gets fresh timers, environment, emulated mouse and skin.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAtScale_data();
    void layoutAtScale();
    void hiddenWidgetsHaveNoSize();
    void disableMacroShowsThreeTabs();
    void buttonPageHeight_data();
    void buttonPageHeight();

    void tabVisibility_data();
    void tabVisibility();
    void macroEditorComesAfterTheFirstPaint();
    void hiddenPagesComeAfterTheFirstPaint();
    void profileTemplateAfterTheFirstPaint();
    void sideViewSurvivesTabSwitch();
    void sidePictureWhenTheSideViewShows();
    void hotspotMarking();
    void wheelHotspotSurvivesViewSwitch();
    void hoverSwapsPicture();
    void hoverIgnoresOtherEntries();
    void modelButtonImages_data();
    void modelButtonImages();

    void batteryLevel_data();
    void batteryLevel();
    void batteryMouseOff();
    void batteryFrameFollowsConnection_data();
    void batteryFrameFollowsConnection();
    void dragging_data();
    void dragging();

    void startsWithReceiverPresent();
    void startsWithoutDeviceShowsNotice();
    void missingPicturesAndLanguageFiles();
    void englishLanguageFile();
    void pointerSpeed_data();
    void pointerSpeed();
    void pollThreadRestartAfterPause();
    void pollThreadNeverDoubled();
    void destructorStopsPollAndClosesHandles();

private:
    std::unique_ptr<MousecfgWidget> makeWindow();
    void writeSkin();

    // Held by pointer so that init can make a fresh set for each case and cleanup can drop it
    // last.
    std::unique_ptr<ManualTimers> m_timers;
    TestClock m_clock{0.01};
    // Provides the application directory that writeSkin fills and that the window takes its
    // pictures and language files from.
    std::unique_ptr<TestEnv> m_env;
    // The emulated device; tests call addReceiver or addCable on it before building the window.
    std::unique_ptr<EmulatedMouse> m_mouse;
};

void TestMainWindow::init()
{
    // The window's delays wait for advance(); the poll thread's pauses are a hundredth as long.
    m_timers = std::make_unique<ManualTimers>();
    setDeviceClock(&m_clock);
    m_env = std::make_unique<TestEnv>();
    QVERIFY(seedUserConfigDir());
    m_mouse = std::make_unique<EmulatedMouse>();
    // A raw pointer into m_mouse is registered, which is why cleanup clears the backend before
    // resetting m_mouse.
    setHidBackend(m_mouse.get());
    // warningPending is a global that outlives the window; clearing it keeps one case's pending
    // notice out of the next.
    warningPending = false;
    // Must follow m_env's creation, because writeSkin builds its paths from m_env->appDir().
    writeSkin();
}

void TestMainWindow::cleanup()
{
    // Unregisters the backend first, so the registered pointer never refers to the destroyed
    // emulated mouse.
    setHidBackend(nullptr);
    m_mouse.reset();
    m_env.reset();
    setDeviceClock(nullptr);
    m_timers.reset();
    MivoMessageBox::clearTestAnswers();
    // Called for its side effect of emptying the record of shown boxes; the returned list is
    // dropped.
    MivoMessageBox::takeShownForTest();
}

void TestMainWindow::writeSkin()
{
    // Every picture goes under appDir/skin/; missingPicturesAndLanguageFiles deletes this folder
    // to test the window without it.
    const QString skin = m_env->appDir() + QStringLiteral("/skin/");
    QVERIFY(QDir().mkpath(skin));
    // Background: opaque body with transparent corners, as the real one.
    QImage back(999, 640, QImage::Format_ARGB32);
    back.fill(Qt::transparent);
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20, 20, 24));
        p.setPen(Qt::NoPen);
        // The 10-pixel transparent margin is what startsWithReceiverPresent relies on: (0,0) falls
        // outside the rounded body, (500,320) inside the rectangle from 10,10 to 989,630.
        p.drawRoundedRect(QRectF(10, 10, 979, 620), 30, 30);
    }
    QVERIFY(back.save(skin + QStringLiteral("cfgMainback.png")));
    // bat1 is red and bat2 blue, the two frames batteryFrameFollowsConnection tells apart by
    // colour.
    writePicture(skin + QStringLiteral("bat1.png"), {86, 47}, Qt::red);
    writePicture(skin + QStringLiteral("bat2.png"), {86, 47}, Qt::blue);
    const QString product = skin + QStringLiteral("mouse/VELDRAKE2/");
    writePicture(product + QStringLiteral("Mouse.png"), {300, 400}, QColor(0, 200, 0));
    // Picture i gets colour (i x 10, 0, 100), so mouse_4.png has centre (40, 0, 100), the value
    // hoverSwapsPicture expects for entry 3.
    for (int i = 1; i <= 20; ++i)
        writePicture(product + QStringLiteral("mouse_%1.png").arg(i), {300, 400},
                     QColor(i * 10, 0, 100));
    // The yellow side picture that sidePictureWhenTheSideViewShows reads at pixel (5,5).
    writePicture(skin + QStringLiteral("mouse/VELDRAKE2_Side.png"), {300, 300}, Qt::yellow);
    // The up/down pictures numbered 1 and 2 are white and those numbered 3 and 4 black, so
    // modelButtonImages can tell which set was chosen from the hover picture's colour.
    for (const char* name : {"btn_up1", "btn_up2", "btn_down1", "btn_down2"})
        writePicture(skin + QLatin1String(name) + QStringLiteral(".png"), {20, 20}, Qt::white);
    for (const char* name : {"btn_up3", "btn_up4", "btn_down3", "btn_down4"})
        writePicture(skin + QLatin1String(name) + QStringLiteral(".png"), {20, 20}, Qt::black);
}

std::unique_ptr<MousecfgWidget> TestMainWindow::makeWindow()
{
    // Construction reads the devices present, so tests set up m_mouse before calling this.
    return std::make_unique<MousecfgWidget>();
}

// ---- layout ----

void TestMainWindow::layoutAtScale_data()
{
    // index is passed to applyScaleIndex and scale is the factor it must give: index 0 yields 1.0,
    // index 2 yields 1.5.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("index");
    QTest::newRow("1.0") << 1.0 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
}

void TestMainWindow::layoutAtScale()
{
    QFETCH(double, scale);
    QFETCH(int, index);
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->applyScaleIndex(index);
    QCOMPARE(w->scale(), scale);
    QCOMPARE(uiScale(), scale);

    struct Row {
        const char* name;
        QWidget* widget;
        QRect base;
    };
    // Each base rectangle is the widget's geometry at scale 1.0.
    const Row rows[] = {
        {"colorWindow", w->ui().colorWindow, {285, 90, 351, 440}},
        {"dpiWindow", w->dpiPage(), {285, 90, 456, 460}},
        {"pointSpeed", w->pointSpeedPage(), {746, 245, 229, 306}},
        {"reportRate", w->reportRatePage(), {746, 90, 229, 150}},
        {"macroDialog", w->macroDialog(), {285, 90, 665, 467}},
        {"modelButton", w->ui().modelButton, {670, 33, 100, 20}},
        {"versionLabel", w->ui().versionLabel, {807, 594, 140, 20}},
        {"closeButton", w->ui().closeButton, {924, 33, 19, 19}},
        {"minimizeButton", w->ui().minimizeButton, {903, 33, 19, 19}},
        {"Reset All", w->ui().toolButtons[10], {308, 588, 128, 30}},
        {"Apply", w->ui().toolButtons[13], {597, 588, 76, 30}},
        {"languageButton", w->ui().languageButton, {774, 33, 105, 20}},
        {"LOAD1", w->ui().toolButtons[14], {439, 588, 76, 30}},
        {"SAVE", w->ui().toolButtons[15], {518, 588, 76, 30}},
        {"LIGHTING", w->ui().toolButtons[0], {69, 90, 154, 29}},
        {"CUSTOMIZE", w->ui().toolButtons[1], {69, 124, 154, 29}},
        {"DPI", w->ui().toolButtons[2], {69, 158, 154, 29}},
        {"MACRO", w->ui().toolButtons[3], {69, 192, 154, 29}},
        {"frontPictureLabel", w->ui().frontPictureLabel, {637, 99, 300, 400}},
        {"sidePictureLabel", w->ui().sidePictureLabel, {637, 99, 316, 443}},
        {"modelLabel", w->ui().modelLabel, {637, 515, 300, 20}},
        {"batteryBar", w->ui().batteryBar, {75, 587, 71, 34}},
        {"lightningLabel", w->ui().lightningLabel, {174, 584, 26, 40}},
        {"dongleLabel", w->ui().dongleLabel, {174, 581, 48, 48}},
        {"logoLabel", w->ui().logoLabel, {69, 20, 200, 50}},
        {"scrollArea", w->ui().scrollArea, {285, 90, 332, 442}},
    };
    for (const Row& r : rows) {
        // x, y, width and height are each scaled and truncated on their own; modelButton's y of 33
        // at 1.5 gives 49.5, truncated to 49.
        const QRect expected(int(r.base.x() * scale), int(r.base.y() * scale),
                             int(r.base.width() * scale), int(r.base.height() * scale));
        // On failure the message names the row and gives the geometry that was found.
        QVERIFY2(r.widget->geometry() == expected,
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                                .arg(QLatin1String(r.name))
                                .arg(r.widget->x())
                                .arg(r.widget->y())
                                .arg(r.widget->width())
                                .arg(r.widget->height())));
    }
    // Hand-worked truncation: MACRO's x of 69 becomes 103.5, truncated to 103, and its height of
    // 29 becomes 43.5, truncated to 43; Apply's x of 597 becomes 895.
    if (index == 2) {
        // Worked values at 1.5.
        QCOMPARE(w->ui().modelButton->geometry(), QRect(1005, 49, 150, 30));
        QCOMPARE(w->ui().toolButtons[3]->geometry(), QRect(103, 288, 231, 43));
        QCOMPARE(w->ui().toolButtons[13]->geometry(), QRect(895, 882, 114, 45));
    }
    // The mouse picture is fitted into 300 x 400 at the scale.
    const QPixmap front = w->ui().frontPictureLabel->pixmap(Qt::ReturnByValue);
    // At 1.5 this is 450 x 600.
    QCOMPARE(front.size(), QSize(int(300 * scale), int(400 * scale)));
    // Repeated relayouts at one scale give the same layout.
    const QRect before = w->ui().toolButtons[13]->geometry();
    // A second relayout must not compound the scale, which would turn Apply's 895 into 1342.
    w->relayout();
    QCOMPARE(w->ui().toolButtons[13]->geometry(), before);
}

void TestMainWindow::hiddenWidgetsHaveNoSize()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // Both scales are checked, since a relayout at either must leave these widgets at zero size.
    for (int index : {0, 2}) {
        w->applyScaleIndex(index);
        // These stay zero-sized, yet other tests trigger several of them by emitting clicked(),
        // which needs no geometry.
        QList<QWidget*> empty{w->ui().slotMenuButton, w->ui().firmwareButton, w->ui().nameEdit,
                              w->ui().profileListButton, w->ui().nameLabel, w->ui().frontViewButton,
                              w->ui().sideViewButton, w->ui().upButton, w->ui().downButton,
                              w->ui().toolButtons[11], w->ui().toolButtons[12]};
        for (int i : {4, 5, 6, 7, 8, 9})
            empty << w->ui().toolButtons[i];
        for (MivoPushButton* b : w->ui().slotButtons)
            empty << b;
        // frontHotspots and sideHotspots each hold 20 buttons, indexed 0 to 19 throughout.
        for (int i = 0; i < 20; ++i)
            empty << w->ui().frontHotspots[i] << w->ui().sideHotspots[i];
        for (QWidget* widget : empty)
            QVERIFY2(widget->size().isEmpty(), qPrintable(widget->metaObject()->className()));
    }
}

void TestMainWindow::disableMacroShowsThreeTabs()
{
    m_mouse->addReceiver();
    {
        // The QSettings object is scoped so that its destructor writes the value to the product
        // description file before the window reads it.
        QSettings s(productDescriptionPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("PROFILE/DisableMacro"), 1);
    }
    auto w = makeWindow();
    for (int index : {0, 2}) {
        w->applyScaleIndex(index);
        // With the macro disabled, the MACRO tab button gets an all-zero rectangle at both scales
        // while the first three tabs keep a size.
        QCOMPARE(w->ui().toolButtons[3]->geometry(), QRect(0, 0, 0, 0));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!w->ui().toolButtons[i]->size().isEmpty());
    }
}

void TestMainWindow::buttonPageHeight_data()
{
    // Worked: with 8 buttons at scale 1.5 the page must be 332 x 1.5 = 498 wide and 520 x 1.5 =
    // 780 high.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("height");
    // The page's column holds the wheel's two entries after the buttons.
    QTest::newRow("7") << 7 << 440;
    QTest::newRow("8") << 8 << 520;
    QTest::newRow("9") << 9 << 570;
    QTest::newRow("10") << 10 << 620;
    QTest::newRow("12") << 12 << 720;
}

void TestMainWindow::buttonPageHeight()
{
    QFETCH(int, buttons);
    QFETCH(int, height);
    m_mouse->addReceiver();
    {
        QSettings s(productDescriptionPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("PROFILE/ButtonCount"), buttons);
    }
    // Confirms that the setting reaches readButtonCount before any window is built.
    QCOMPARE(readButtonCount(), buttons);
    auto w = makeWindow();
    for (int index : {0, 2}) {
        w->applyScaleIndex(index);
        const double s = w->scale();
        QCOMPARE(w->buttonPage()->size(), QSize(int(332 * s), int(height * s)));
    }
}

// ---- tabs, views and hotspots ----

void TestMainWindow::tabVisibility_data()
{
    // tab is the index passed to switchTab: 0 LIGHTING, 1 CUSTOMIZE, 2 DPI, 3 MACRO, as the row
    // names show.
    QTest::addColumn<int>("tab");
    // Columns: modelLabel, front picture, side picture, view buttons, front hotspots,
    // side hotspots, up/down, button page, DPI pages, lighting page, macro page.
    QTest::addColumn<QVector<bool>>("shown");
    QTest::newRow("LIGHTING") << 0
        << QVector<bool>{true, true, false, false, false, false, false, false, false, true, false};
    QTest::newRow("CUSTOMIZE") << 1
        << QVector<bool>{true, true, false, true, true, false, true, true, false, false, false};
    QTest::newRow("DPI") << 2
        << QVector<bool>{false, false, false, false, false, false, false, false, true, false, false};
    QTest::newRow("MACRO") << 3
        << QVector<bool>{false, false, false, false, false, false, false, false, false, false, true};
}

void TestMainWindow::tabVisibility()
{
    QFETCH(int, tab);
    QFETCH(QVector<bool>, shown);
    m_mouse->addReceiver();
    auto w = makeWindow();
    // Start from another tab, so that every row has to change.
    w->views().switchTab((tab + 1) % 4);
    w->views().switchTab(tab);
    // isVisibleTo(w) is used because the window is never shown, so isVisible would be false for
    // every widget.
    const auto vis = [&](QWidget* x) { return x->isVisibleTo(w.get()); };
    QCOMPARE(vis(w->ui().modelLabel), shown[0]);
    QCOMPARE(vis(w->ui().frontPictureLabel), shown[1]);
    QCOMPARE(vis(w->ui().sidePictureLabel), shown[2]);
    QCOMPARE(vis(w->ui().frontViewButton), shown[3]);
    QCOMPARE(vis(w->ui().sideViewButton), shown[3]);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(vis(w->ui().frontHotspots[i]), shown[4]);
        QCOMPARE(vis(w->ui().sideHotspots[i]), shown[5]);
    }
    QCOMPARE(vis(w->ui().upButton), shown[6]);
    QCOMPARE(vis(w->ui().downButton), shown[6]);
    QCOMPARE(vis(w->buttonPage()), shown[7]);
    QCOMPARE(vis(w->ui().scrollArea), shown[7]);
    QCOMPARE(vis(w->dpiPage()), shown[8]);
    QCOMPARE(vis(w->pointSpeedPage()), shown[8]);
    QCOMPARE(vis(w->reportRatePage()), shown[8]);
    QCOMPARE(vis(w->ui().colorWindow), shown[9]);
    QCOMPARE(vis(w->macroDialog()), shown[10]);
    // Among the four tab buttons, only the tab just chosen reports checked.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->ui().toolButtons[i]->isButtonChecked(), i == tab);
}

// The macro editor is not built before the window's first paint but right after it, hidden and in
// its place; a window that needs it earlier (its tab chosen) builds it then.
void TestMainWindow::macroEditorComesAfterTheFirstPaint()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The raw ui() member stays null until the dialog is built; the macroDialog() accessor is
    // compared with the built pointer further down.
    QVERIFY(!w->ui().macroDialog);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // QTRY_VERIFY runs the event loop while it polls, which lets the build that follows the first
    // paint happen.
    QTRY_VERIFY(w->ui().macroDialog);
    MacroDialog* built = w->ui().macroDialog;
    QVERIFY(!built->isVisibleTo(w.get()));
    const double s = w->scale();
    QCOMPARE(built->geometry(), QRect(scaled(285, s), scaled(90, s), scaled(665, s), scaled(467, s)));
    w->views().switchTab(TabMacro);
    QCOMPARE(w->macroDialog(), built);
    QVERIFY(built->isVisibleTo(w.get()));
    // Kept so that a dialog built early can be shown to land exactly where one built after
    // painting does.
    const QRect placed = built->geometry();
    w.reset();

    // This window is never shown, so only the tab switch can cause the build.
    auto early = makeWindow();
    QVERIFY(!early->ui().macroDialog);
    early->views().switchTab(TabMacro);
    QVERIFY(early->ui().macroDialog);
    QVERIFY(early->ui().macroDialog->isVisibleTo(early.get()));
    QCOMPARE(early->ui().macroDialog->geometry(), placed);
}

void TestMainWindow::hiddenPagesComeAfterTheFirstPaint()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    QVERIFY(!w->ui().btnWindow && !w->ui().dpiWindow && !w->ui().pointSpeed && !w->ui().reportRate);
    // A change made before they exist is what they show once built.
    ProfileRecord& live = liveConfig.profiles[ProfileSlots::currentSlot()];
    // Row 2 and poll rate 3 go into the live record of the current slot; each page must read them
    // when it is built.
    live.dpi = 2;
    live.pollrate = 3;

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_VERIFY(w->ui().btnWindow);
    const MainWindowUi& u = w->ui();
    const double s = w->scale();
    QCOMPARE(u.dpiWindow->highlightedRow(), 2);
    QCOMPARE(u.reportRate->m_ProfileData.pollrate, live.pollrate);
    // pointSpeed keeps a pointer to the live record itself, so the same address is expected, not
    // an equal copy.
    QCOMPARE(u.pointSpeed->m_pRecord, &live);
    QCOMPARE(u.dpiWindow->geometry(), QRect(scaled(285, s), scaled(90, s), scaled(456, s), scaled(460, s)));
    QCOMPARE(u.scrollArea->geometry(), QRect(scaled(285, s), scaled(90, s), scaled(332, s), scaled(442, s)));
    for (QWidget* page : {static_cast<QWidget*>(u.scrollArea), static_cast<QWidget*>(u.dpiWindow),
                          static_cast<QWidget*>(u.pointSpeed), static_cast<QWidget*>(u.reportRate)})
        QVERIFY(!page->isVisibleTo(w.get()));
    // Stacked below the lighting page, as when they were built before it.
    const QObjectList children = w->children();
    QVERIFY(children.indexOf(u.reportRate) < children.indexOf(u.colorWindow));
    QVERIFY(children.indexOf(u.scrollArea) < children.indexOf(u.dpiWindow));
    // The macro editor has also been built by this time.
    QVERIFY(u.macroDialog);

    // Chosen before the first paint, a tab builds its pages and shows them.
    w.reset();
    auto early = makeWindow();
    // Switching to DPI before any paint builds the DPI pages on demand and leaves the CUSTOMIZE
    // scroll area hidden.
    early->views().switchTab(TabDpi);
    QVERIFY(early->ui().dpiWindow && early->ui().dpiWindow->isVisibleTo(early.get()));
    QVERIFY(!early->ui().scrollArea->isVisibleTo(early.get()));
    early->views().switchTab(TabCustomize);
    QVERIFY(early->ui().scrollArea->isVisibleTo(early.get()));
    QVERIFY(!early->ui().dpiWindow->isVisibleTo(early.get()));
}

void TestMainWindow::profileTemplateAfterTheFirstPaint()
{
    m_mouse->addReceiver();
    const QString path = profileFilePath(QStringLiteral("DefaultProfile"));
    ProfileRecord expected;
    // expected holds the product's defaults, against which both the written template and a created
    // profile are compared.
    makeDefaultProfile(expected);

    // Written once the window has been painted.
    QFile::remove(path);
    auto w = makeWindow();
    // Construction alone does not write the template.
    QVERIFY(!QFileInfo::exists(path));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // QTRY_VERIFY spins the event loop until the write that follows painting has happened.
    QTRY_VERIFY(QFileInfo::exists(path));
    ProfileRecord written;
    QVERIFY(readProfile(written, path));
    QCOMPARE(written, expected);
    w.reset();

    // A profile made before the first paint is still made from the product's defaults.
    QFile::remove(path);
    auto early = makeWindow();
    // createProfile returns the new profile's name, which is empty on failure.
    const QString name = early->profiles().createProfile();
    QVERIFY(!name.isEmpty());
    ProfileRecord made;
    QVERIFY(readProfileFile(made, name));
    QCOMPARE(made, expected);
    // Beyond equal records, the new file must match the template byte for byte.
    QCOMPARE(readFileBytes(profileFilePath(name)), readFileBytes(path));
}

void TestMainWindow::sidePictureWhenTheSideViewShows()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    QLabel* side = w->ui().sidePictureLabel;
    const auto shownSize = [side] { return side->pixmap(Qt::ReturnByValue).size(); };
    QVERIFY(shownSize().isEmpty());  // not decoded while the side view is hidden
    // The last request made while hidden is the one shown.
    w->applyScaleIndex(6);
    const double s = w->scale();
    w->views().switchTab(TabCustomize);
    // Emitting clicked() runs the connected slots directly, as a real click would.
    emit w->ui().sideViewButton->clicked();
    QVERIFY(side->isVisibleTo(w.get()));
    QCOMPARE(shownSize(), QSize(scaled(300, s), scaled(300, s)));
    // The yellow at (5,5) shows that the decoded file is VELDRAKE2_Side.png.
    QCOMPARE(side->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(Qt::yellow));
    // Shown, it follows the next scale at once.
    w->applyScaleIndex(0);
    // With the side view shown, the pixmap is rescaled during the call itself, with no tab switch
    // needed.
    QCOMPARE(shownSize(), QSize(scaled(300, w->scale()), scaled(300, w->scale())));
}

void TestMainWindow::sideViewSurvivesTabSwitch()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // Tab 1 is CUSTOMIZE, the only tab that shows the view buttons.
    w->views().switchTab(1);
    emit w->ui().sideViewButton->clicked();
    QVERIFY(!w->views().frontView());
    // A trip through the DPI tab must not reset the chosen view.
    w->views().switchTab(2);
    w->views().switchTab(1);
    QVERIFY(w->ui().sidePictureLabel->isVisibleTo(w.get()));
    QVERIFY(!w->ui().frontPictureLabel->isVisibleTo(w.get()));
    QVERIFY(w->ui().sideHotspots[0]->isVisibleTo(w.get()));
    QVERIFY(!w->ui().frontHotspots[0]->isVisibleTo(w.get()));
    QVERIFY(!w->ui().upButton->isVisibleTo(w.get()));
    QVERIFY(!w->ui().downButton->isVisibleTo(w.get()));
    // After the side view the button page stays on group 1; wheelHotspotSurvivesViewSwitch sees
    // group 2 once the wheel is chosen.
    QCOMPARE(w->buttonPage()->currentGroup(), 1);
}

void TestMainWindow::hotspotMarking()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // Collects every hotspot and wheel button that reports unchecked; the marked button is the one
    // that reports unchecked while all the others report checked.
    const auto unchecked = [&] {
        QList<MivoPushButton*> list;
        for (int i = 0; i < 20; ++i)
            for (MivoPushButton* b : {w->ui().frontHotspots[i], w->ui().sideHotspots[i]})
                if (!b->isButtonChecked())
                    list << b;
        for (MivoPushButton* b : {w->ui().upButton, w->ui().downButton})
            if (!b->isButtonChecked())
                list << b;
        return list;
    };
    // After construction hotspot 0 of the front view is the marked one.
    QCOMPARE(unchecked(), QList<MivoPushButton*>{w->ui().frontHotspots[0]});
    // A click on front hotspot 5 marks it alone and moves the button page to entry 5.
    emit w->ui().frontHotspots[5]->clicked();
    QCOMPARE(unchecked(), QList<MivoPushButton*>{w->ui().frontHotspots[5]});
    QCOMPARE(w->buttonPage()->currentIndex(), 5);
    // The second argument is the type: 0 for the front set, 1 for the side set and 2 for the
    // up/down pair, as hotspotType reports after the up button's click.
    w->views().selectButtonHotspot(7, 1);
    QCOMPARE(unchecked(), QList<MivoPushButton*>{w->ui().sideHotspots[7]});
    // Each type keeps its own selection: side 7 is now selected while the front set still reads 5.
    QCOMPARE(w->views().selectedHotspot(1), 7);
    QCOMPARE(w->views().selectedHotspot(0), 5);
    emit w->ui().upButton->clicked();
    QCOMPARE(unchecked(), QList<MivoPushButton*>{w->ui().upButton});
    QCOMPARE(w->views().hotspotType(), 2);
    // A type outside 0 to 2 and an index outside its set mark nothing and index nothing.
    w->views().selectButtonHotspot(25, 0);
    QVERIFY(unchecked().isEmpty());
    // After this call, with a type of 7, hotspotType reads 0.
    w->views().selectButtonHotspot(0, 7);
    QCOMPARE(w->views().hotspotType(), 0);
}

void TestMainWindow::wheelHotspotSurvivesViewSwitch()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->views().switchTab(1);
    // The down button is wheel entry 1 of type 2, as selectedHotspot(2) shows once the front view
    // is back.
    emit w->ui().downButton->clicked();
    emit w->ui().sideViewButton->clicked();
    // Choosing the side view switches the type to 1 even though the wheel had been chosen.
    QCOMPARE(w->views().hotspotType(), 1);
    emit w->ui().frontViewButton->clicked();
    // Back on the front view the wheel selection returns: type 2, index 1, with the down button
    // reporting unchecked, the marked state.
    QCOMPARE(w->views().hotspotType(), 2);
    QCOMPARE(w->views().selectedHotspot(2), 1);
    QVERIFY(!w->ui().downButton->isButtonChecked());
    QCOMPARE(w->buttonPage()->currentGroup(), 2);
    // In group 2, entries 0 and 40 are visible and entry 20 is hidden.
    QVERIFY(w->buttonPage()->entryButton(0)->isVisibleTo(w->buttonPage()));
    QVERIFY(w->buttonPage()->entryButton(40)->isVisibleTo(w->buttonPage()));
    QVERIFY(!w->buttonPage()->entryButton(20)->isVisibleTo(w->buttonPage()));
}

void TestMainWindow::hoverSwapsPicture()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->views().switchTab(1);
    emit w->ui().frontHotspots[3]->clicked();  // marked by a click before the hover
    QCOMPARE(centreColour(w->ui().frontPictureLabel), QColor(0, 200, 0));
    // SelBtnControl with true is a hover over an entry; entry 3 shows mouse_4.png, so the picture
    // files are numbered one above the entry.
    emit w->buttonPage()->SelBtnControl(w->buttonPage()->entryButton(3), true);
    QCOMPARE(centreColour(w->ui().frontPictureLabel), QColor(40, 0, 100));  // mouse_4.png
    // While the entry is hovered, front hotspot 3 reports unchecked, the marked state.
    QVERIFY(!w->ui().frontHotspots[3]->isButtonChecked());
    // Leaving the entry restores Mouse.png, and hotspot 3 reports checked again.
    emit w->buttonPage()->SelBtnControl(w->buttonPage()->entryButton(3), false);
    QCOMPARE(centreColour(w->ui().frontPictureLabel), QColor(0, 200, 0));  // Mouse.png
    QVERIFY(w->ui().frontHotspots[3]->isButtonChecked());
    // A hover picture that is missing leaves the picture as it was.
    QVERIFY(QFile::remove(m_env->appDir() + QStringLiteral("/skin/mouse/VELDRAKE2/mouse_5.png")));
    // Entry 4 would need mouse_5.png, which has just been removed.
    emit w->buttonPage()->SelBtnControl(w->buttonPage()->entryButton(4), true);
    QCOMPARE(centreColour(w->ui().frontPictureLabel), QColor(0, 200, 0));
    QVERIFY(!w->ui().frontHotspots[4]->isButtonChecked());
}

void TestMainWindow::hoverIgnoresOtherEntries()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // Entries 20, 25, 40 and 41 lie past the 20 front hotspots; hovering them must change neither
    // the picture nor the marking, where front hotspot 0 stays the only marked one.
    for (int entry : {20, 25, 40, 41}) {
        emit w->buttonPage()->SelBtnControl(w->buttonPage()->entryButton(entry), true);
        QCOMPARE(centreColour(w->ui().frontPictureLabel), QColor(0, 200, 0));
        QVERIFY(!w->ui().frontHotspots[0]->isButtonChecked());
        for (int i = 1; i < 20; ++i)
            QVERIFY(w->ui().frontHotspots[i]->isButtonChecked());
    }
}

void TestMainWindow::modelButtonImages_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("modelListSet");
    // The name must match the model list exactly: the lower-case spelling and an empty name both
    // fall back to the white set.
    QTest::newRow("Q213-RGB2") << QStringLiteral("Q213-RGB2") << true;
    QTest::newRow("q213-rgb2") << QStringLiteral("q213-rgb2") << false;
    QTest::newRow("VELDRAKE2") << QStringLiteral("VELDRAKE2") << true;
    QTest::newRow("empty") << QString() << false;
}

void TestMainWindow::modelButtonImages()
{
    QFETCH(QString, product);
    QFETCH(bool, modelListSet);
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The product name is stored first, and applyModelButtonImages then picks the button pictures
    // from it.
    writeCurrentProductName(product);
    w->views().applyModelButtonImages();
    // The hover picture (index 1) is btn_up3/btn_down3 (black) for the list, else white.
    const QColor expected = modelListSet ? QColor(Qt::black) : QColor(Qt::white);
    // (10,10) is the centre of the 20 x 20 picture.
    QCOMPARE(w->ui().upButton->picture(1).toImage().pixelColor(10, 10), expected);
    QCOMPARE(w->ui().downButton->picture(1).toImage().pixelColor(10, 10), expected);
}

// ---- painting and dragging ----

void TestMainWindow::batteryLevel_data()
{
    // The reply's 16-bit value v stands for v x 990 / 240 millivolts (truncated).
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("cable");
    // shown is the bar's value; stored is what batteryPercent and readBatteryLevel return. They
    // differ only on cable, where the bar shows 100 while 40 is stored.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stored");
    // Worked: 1019 x 990 = 1008810, and divided by 240 that gives 4203.375, truncated to 4203 mV.
    QTest::newRow("full (4203 mV)") << 1019 << false << 100 << 100;
    QTest::newRow("just below full (4199 mV)") << 1018 << false << 90 << 90;
    QTest::newRow("4100 mV") << 994 << false << 90 << 90;
    QTest::newRow("4096 mV") << 993 << false << 80 << 80;
    // 873 x 990 / 240 = 3601.125, so 3601 mV, just above 3600; the row expects 40.
    QTest::newRow("no step at 3600 (3601 mV)") << 873 << false << 40 << 40;
    QTest::newRow("3201 mV") << 776 << false << 20 << 20;
    QTest::newRow("3196 mV") << 775 << false << 10 << 10;
    QTest::newRow("cable") << 873 << true << 100 << 40;
}

void TestMainWindow::batteryLevel()
{
    QFETCH(int, value);
    QFETCH(bool, cable);
    QFETCH(int, shown);
    QFETCH(int, stored);
    if (cable)
        m_mouse->addCable();
    else
        m_mouse->addReceiver();
    auto w = makeWindow();
    // The value is split into its low and high byte: 1019 (0x3FB) goes out as 0xFB and 0x03.
    w->battery().showBatteryStatus(1, quint8(value & 0xFF), quint8(value >> 8));
    QCOMPARE(w->ui().batteryBar->value(), shown);
    QCOMPARE(w->battery().batteryPercent(), stored);
    QCOMPARE(readBatteryLevel(), stored);
    // A reading, on cable as well, leaves the mouse-off flag clear and the lightning icon visible.
    QCOMPARE(int(mouseOffFlag), 0);
    QVERIFY(w->ui().lightningLabel->isVisibleTo(w.get()));
    // On cable the percentage text format is cleared.
    QCOMPARE(w->ui().batteryBar->format(), cable ? QString() : QStringLiteral("%p%"));
}

void TestMainWindow::batteryMouseOff()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // A first real reading, 0x03F0 (1008, so 4158 mV), gives the bar a value to keep.
    w->battery().showBatteryStatus(0, 0xF0, 0x03);
    const int before = w->ui().batteryBar->value();
    // An all-zero reading is taken as the mouse being off.
    w->battery().showBatteryStatus(0, 0, 0);
    QCOMPARE(int(mouseOffFlag), 1);
    QCOMPARE(w->ui().batteryBar->barText(), QStringLiteral("MOUSE OFF"));
    QVERIFY(!w->ui().batteryBar->isTextVisible());
    // The bar keeps its last value instead of dropping to zero.
    QCOMPARE(w->ui().batteryBar->value(), before);
    QVERIFY(!w->ui().lightningLabel->isVisibleTo(w.get()));
    QVERIFY(w->ui().batteryBar->styleSheet().contains(QStringLiteral("rgb(100,100,100)")));
    // A further real reading clears the flag and the bar text.
    w->battery().showBatteryStatus(0, 0xF0, 0x03);
    QCOMPARE(int(mouseOffFlag), 0);
    QVERIFY(w->ui().batteryBar->barText().isEmpty());
}

void TestMainWindow::batteryFrameFollowsConnection_data()
{
    // state goes to setConnectionState, with its meaning in the row names; the frame colour tells
    // which picture was drawn, blue for bat2.png and red for bat1.png.
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("cable only") << 0 << QColor(Qt::blue);
    QTest::newRow("cable and receiver") << 1 << QColor(Qt::blue);
    QTest::newRow("receiver only") << 2 << QColor(Qt::red);
    QTest::newRow("none") << 3 << QColor(Qt::red);
}

void TestMainWindow::batteryFrameFollowsConnection()
{
    QFETCH(int, state);
    QFETCH(QColor, frame);
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->battery().setConnectionState(state);
    // The bar is hidden so that the grab shows the frame picture beneath it.
    w->ui().batteryBar->hide();
    const QImage shot = w->grab().toImage();
    // (71,583) lies 4 pixels left of and above the bar's corner at 75,587, a point the rows expect
    // to fall on the frame.
    QCOMPARE(shot.pixelColor(71, 583), frame);
}

void TestMainWindow::dragging_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("moved");
    // The distances in the row names are |dx| + |dy|: 2 + 2 = 4 leaves the window in place, while
    // 3 + 2 = 5 moves it by the full delta.
    QTest::newRow("distance 4 stays") << Qt::LeftButton << QPoint(2, 2) << QPoint(0, 0);
    QTest::newRow("distance 5 moves") << Qt::LeftButton << QPoint(3, 2) << QPoint(3, 2);
    QTest::newRow("far") << Qt::LeftButton << QPoint(-40, 25) << QPoint(-40, 25);
    // The right button never drags, however far it moves.
    QTest::newRow("right button") << Qt::RightButton << QPoint(30, 30) << QPoint(0, 0);
}

void TestMainWindow::dragging()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, moved);
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->move(100, 100);
    const QPoint start = w->frameGeometry().topLeft();
    const QPoint local(500, 20);
    const QPoint global(1000, 700);
    // Events go through sendEvent, so each is handled before the call returns; the local and
    // global positions move by the same delta.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &press);
    QMouseEvent motion(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, button,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &motion);
    QMouseEvent release(QEvent::MouseButtonRelease, local + delta, global + delta, button,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &release);
    // The window moves by exactly the expected amount, which is either the full delta or nothing.
    QCOMPARE(w->frameGeometry().topLeft(), start + moved);
    // Once released, a move drags nothing.
    QMouseEvent after(QEvent::MouseMove, local + delta + QPoint(30, 30), global + delta + QPoint(30, 30),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &after);
    QCOMPARE(w->frameGeometry().topLeft(), start + moved);
}

// ---- start-up ----

void TestMainWindow::startsWithReceiverPresent()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The count includes the receiver added above.
    QCOMPARE(w->connectedCount(), 1);
    // State 2 is the "receiver only" case of batteryFrameFollowsConnection.
    QCOMPARE(w->battery().connectionState(), 2);
    // Construction records the name of the product it found.
    QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
    QVERIFY(w->ui().dongleLabel->isVisibleTo(w.get()));
    QVERIFY(w->ui().batteryBar->isVisibleTo(w.get()));
    QVERIFY(!w->ui().lightningLabel->isVisibleTo(w.get()));
    QVERIFY(!w->ui().modelButton->isVisibleTo(w.get()));
    {
        // The handle is read under deviceMutex, as destructorStopsPollAndClosesHandles also does.
        std::lock_guard<std::mutex> lock(deviceMutex());
        QVERIFY(dongleControlHandle != nullptr);
    }
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    // 999 x 640 is the size of the cfgMainback.png that writeSkin draws.
    QCOMPARE(w->size(), QSize(999, 640));
    QCOMPARE(w->minimumSize(), QSize(999, 640));
    // The texts of the window are set at construction.
    QCOMPARE(w->ui().toolButtons[13]->text(), QStringLiteral("Apply"));
    QCOMPARE(w->ui().toolButtons[0]->text(), QStringLiteral("LIGHTING"));
    QCOMPARE(w->ui().slotButtons[2]->text(), QStringLiteral("Profile 3"));
    QVERIFY(w->ui().toolButtons[0]->isButtonChecked());
    // The window's outline follows the background's alpha.
    QVERIFY(!w->mask().isEmpty());
    QVERIFY(!w->mask().contains(QPoint(0, 0)));
    QVERIFY(w->mask().contains(QPoint(500, 320)));
    // With a device present the 200 ms notice only shows the window.
    MivoMessageBox::queueTestAnswer(1);
    w->showMainWindow();
    QVERIFY(w->isVisible());
    // The queued answer is still pending, which shows that no message box took it.
    QCOMPARE(MivoMessageBox::pendingTestAnswers(), 1);
}

void TestMainWindow::startsWithoutDeviceShowsNotice()
{
    auto w = makeWindow();
    // Without addReceiver or addCable the emulated mouse presents no device.
    QCOMPARE(w->connectedCount(), 0);
    QCOMPARE(w->battery().connectionState(), int(ConnectionNone));
    QVERIFY(!w->ui().dongleLabel->isVisibleTo(w.get()));
    QCOMPARE(readCurrentProductName(), QString());
    // 200 ms after construction the window shows itself with the notice.
    MivoMessageBox::queueTestAnswer(1);
    // The timers only advance on request, so 199 ms leaves the window hidden with no box shown.
    m_timers->advance(199);
    QVERIFY(!w->isVisible());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    // The 200th millisecond fires the notice, which takes the queued answer 1.
    m_timers->advance(1);
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    // type 4 and waitPlugIn are recorded as the box was shown.
    QCOMPARE(shown[0].type, 4);
    QCOMPARE(shown[0].text, QStringLiteral("Dongle Disconnect!"));
    QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
    QVERIFY(shown[0].waitPlugIn);
    // Confirmed with still no device: back to the tray, or minimised where there is none.
    QVERIFY(w->isHidden() || w->isMinimized());
    QVERIFY(!warningPending);
    // Escape leaves the window shown; the notice is closed, so nothing is pending.
    MivoMessageBox::queueTestAnswer(0);
    // slotWarning runs the notice directly here instead of through the timer.
    w->presence().slotWarning();
    QVERIFY(w->isVisible());
    QVERIFY(!warningPending);
}

void TestMainWindow::missingPicturesAndLanguageFiles()
{
    // With the whole skin gone, the window has no background, mouse pictures or frames.
    QDir(m_env->appDir() + QStringLiteral("/skin")).removeRecursively();
    m_mouse->addReceiver();
    auto w = makeWindow();
    QVERIFY(w->ui().frontPictureLabel->pixmap(Qt::ReturnByValue).isNull());
    // Without a background picture there is no alpha to shape the window, so the mask stays empty.
    QVERIFY(w->mask().isEmpty());
    w->applyScaleIndex(2);
    w->views().switchTab(1);
    // A hover whose picture is missing and a grab at scale 1.5 must both complete; the grab's size
    // matching the window is the check.
    emit w->buttonPage()->SelBtnControl(w->buttonPage()->entryButton(2), true);
    QVERIFY(w->grab().size() == w->size());
    // No language file was found: the source texts stay.
    QCOMPARE(w->ui().toolButtons[2]->text(), QStringLiteral("DPI"));
    QVERIFY(w->languages().translator()->isEmpty());
}

void TestMainWindow::englishLanguageFile()
{
    // Copies the English language file into the application directory before construction, which
    // loads it.
    QVERIFY(copyLanguageFiles(m_env->appDir(), {"en"}));
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The loaded file turns the source texts into capitals, e.g. "Apply" into "APPLY".
    QCOMPARE(w->ui().toolButtons[13]->text(), QStringLiteral("APPLY"));
    QCOMPARE(w->ui().toolButtons[14]->text(), QStringLiteral("LOAD"));
    QCOMPARE(w->ui().toolButtons[10]->text(), QStringLiteral("RESET ALL"));
    QCOMPARE(w->ui().slotButtons[0]->text(), QStringLiteral("PROFILE 1"));
    QVERIFY(w->ui().versionLabel->m_Text.startsWith(QStringLiteral("VERSION : ")));
    // The translator is installed on the application, which every test function shares; removing
    // it keeps later cases on the source texts such as "Apply" and "DPI".
    QCoreApplication::removeTranslator(w->languages().translator());
}

void TestMainWindow::pointerSpeed_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("adopted");
    QTest::newRow("unavailable") << 0 << false;
    QTest::newRow("out of range") << 25 << false;
    QTest::newRow("available") << 15 << true;
}

void TestMainWindow::pointerSpeed()
{
    QFETCH(int, system);
    QFETCH(bool, adopted);
    // A static variable lets the lambda read the row's value without capturing anything.
    static int s_speed;
    s_speed = system;
    // The query is consulted during construction: 0 and 25 are rejected and 15 is adopted.
    setPointerSpeedQuery([] { return s_speed; });
    m_mouse->addReceiver();
    ConfigBlock stored;
    loadDeviceSettings(stored);
    const int cur = stored.ProfileID;
    // The stored speed must differ from 15, otherwise adopting the query could not be told apart
    // from keeping the stored value.
    QVERIFY(stored.profiles[cur].mousespeed != 15);
    auto w = makeWindow();
    // Cleared right after construction so that later cases do not see this row's query.
    setPointerSpeedQuery(nullptr);
    QCOMPARE(int(liveConfig.profiles[cur].mousespeed),
             adopted ? system : int(stored.profiles[cur].mousespeed));
    // The saved copy keeps what the files hold.
    QCOMPARE(savedConfig.profiles[cur].mousespeed, stored.profiles[cur].mousespeed);
}

void TestMainWindow::pollThreadRestartAfterPause()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The device layer stops and restarts the poll thread through the window's controller.
    QCOMPARE(deviceCallbackTarget, static_cast<DeviceCallbackTarget*>(&w->pollController()));
    // The construction's language pass stopped the poll thread and left its restart to a pause.
    QVERIFY(!w->pollController().isPolling());
    // 499 ms is not enough; the 500th millisecond restarts polling.
    m_timers->advance(499);
    QVERIFY(!w->pollController().isPolling());
    m_timers->advance(1);
    QVERIFY(w->pollController().isPolling());
}

void TestMainWindow::pollThreadNeverDoubled()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    // The maximum is reset so that only overlaps during this test count.
    MivoGetBatteryThread::resetMaxRunningCount();
    // done is atomic because the other thread writes it while the GUI loop reads it.
    std::atomic<bool> done{false};
    // The apply worker's road: start and stop from another thread while the GUI thread does the
    // same and runs its event loop (which carries out the other thread's requests).
    std::thread other([&] {
        for (int i = 0; i < 20; ++i) {
            w->stopBatteryThread();
            w->startBatteryThread();
        }
        done = true;
    });
    // The GUI thread's own starts, each followed by processEvents so that requests queued by the
    // other thread are carried out in between.
    for (int i = 0; i < 20; ++i) {
        w->startBatteryThread();
        QCoreApplication::processEvents();
    }
    // Events keep being processed until the other thread is done, so its queued requests are
    // carried out before the join.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    other.join();
    // At most one poll thread ran at any moment, and after the last start one is running.
    QVERIFY(MivoGetBatteryThread::maxRunningCount() <= 1);
    QVERIFY(w->pollController().isPolling());
}

void TestMainWindow::destructorStopsPollAndClosesHandles()
{
    m_mouse->addReceiver();
    auto w = makeWindow();
    w->startBatteryThread();
    // QTRY_COMPARE waits for the thread to be running before the open handles are counted.
    QTRY_COMPARE(MivoGetBatteryThread::runningCount(), 1);
    QVERIFY(m_mouse->openHandleCount() > 0);
    // Destroying the window must stop the thread and close the handles before reset returns, so
    // the checks that follow need no waiting.
    w.reset();
    QCOMPARE(MivoGetBatteryThread::runningCount(), 0);
    QCOMPARE(m_mouse->openHandleCount(), 0);
    // The globals are checked under deviceMutex.
    std::lock_guard<std::mutex> lock(deviceMutex());
    QVERIFY(dongleControlHandle == nullptr);
    QVERIFY(deviceCallbackTarget == nullptr);
}

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
