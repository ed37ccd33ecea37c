// The pages and Apply driven as a person drives them: the main window on a private X server with
// the emulated mouse standing in for the device, clicked and typed at through XTEST on the places
// where its widgets are laid out (tabs, menus, the capture and colour dialogs, the macro page,
// Apply). What the emulated mouse then holds, decoded from its tables, is what the pages show.
//
// Every case first applies once, as a person who has already set the mouse up, so that the checked
// Apply sends what changed only.

#include "app/applyroad.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "device/applyworker.h"
#include "device/dpireport.h"
#include "device/macroupload.h"
#include "device/report.h"
#include "macro/macrodialog.h"
#include "macro/mivotreewidget.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/lighting/colorareas.h"
#include "pages/lighting/mivocolorarea.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/lighting/lightingexpect.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivosingledpi.h"
#include "platform/keyboardhook.h"
#include "platform/timers.h"
#include "resources/resources.h"
#include "storage/buttonfunctions.h"
#include "storage/dpisteps.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivotwobarslider.h"
#include "windowworld.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <memory>

// Last: the X11 headers define names that Qt headers use.
#include "support/screenuser.h"

namespace {

// Linux key codes (the X key code is 8 more).
constexpr int kCtrl = 29, kAlt = 56, kK = 37, kA = 30, kB = 48;
// The first byte of a button table entry that plays a macro.
constexpr uint8_t kMacroEntry = 0x91;

// The handle's centre of a slider, where the style draws it.
QPoint handleCentre(const QSlider* s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.tickPosition = s->tickPosition();
    opt.tickInterval = s->tickInterval();
    opt.upsideDown = s->orientation() == Qt::Horizontal
        ? s->invertedAppearance() != (opt.direction == Qt::RightToLeft)
        : !s->invertedAppearance();
    if (s->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
}

// An application directory like the build's, whose model list names `product`: the shipped
// settings are copied (and the model named there), the pictures and languages linked.
bool makeAppDirFor(const QString& dir, const QString& product)
{
    const QDir build(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    for (const QString& linked : {QStringLiteral("skin"), QStringLiteral("lang"), QStringLiteral("OSD")}) {
        if (build.exists(linked) && !QFile::link(build.filePath(linked), dir + QLatin1Char('/') + linked))
            return false;
    }
    if (!QFile::copy(build.filePath(QStringLiteral("DefaultProfile.bin")), dir + QStringLiteral("/DefaultProfile.bin")))
        return false;
    const QString configs = build.filePath(QStringLiteral("Configs"));
    QDirIterator it(configs, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = dir + QStringLiteral("/Configs/") + QDir(configs).relativeFilePath(from);
        if (it.fileInfo().isDir() ? !QDir().mkpath(to) : (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to)))
            return false;
    }
    QSettings ini(dir + QStringLiteral("/Configs/Config.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Mouse_List/0"), product);
    ini.setValue(QStringLiteral("Config/CurrentProductName"), product);
    ini.setValue(QStringLiteral("Config/Model"), product);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace

class TestPagesApplyX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dpiChangeReachesTheMouse();
    void lightingReachesTheMouse_data();
    void lightingReachesTheMouse();
    void keyFunctionsReachTheMouse();
    void wheelEntryReachesTheMouse();
    void macroMadeOnThePageReachesTheMouse();
    void deletedMacroLeavesNoButtonBehind();

private:
    // On the macro page: NEW, START, the key tapped, STOP, SAVE. Returns the new macro's name
    // ("" after a failure).
    QString recordNewMacro(int linuxKey);
    // The button page's entry given the macro through its function menu and the macro select
    // dialog.
    void chooseMacro(int entry, const QString& name);
    // Starts the window on the application directory of `product` ("" for the build's), with
    // `profile` current as a former session left it, shows it and applies once.
    void startWindow(const QString& product = QString(), int profile = 0);
    // Clicks a tab button and waits for its page.
    void openTab(int tab, QWidget* page);
    // Clicks Apply and waits until the apply has ended; then nothing may have gone wrong.
    void apply();
    void expectNoFailures();

    std::unique_ptr<WindowWorld> m_world;
    EmulatedMouse* m_mouse = nullptr;
    std::unique_ptr<QTemporaryDir> m_appDir;
    std::unique_ptr<MousecfgWidget> m_window;
    std::unique_ptr<ScreenUser> m_user;
};

void TestPagesApplyX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    initSkinResources();
}

void TestPagesApplyX11::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    // The program's own delays run on Qt's timers, as they do for a person.
    setTimerSource(nullptr);
    m_mouse = m_world->mouse;
    m_user = std::make_unique<ScreenUser>();
}

void TestPagesApplyX11::cleanup()
{
    m_window.reset();
    m_user.reset();
    m_mouse = nullptr;
    m_world.reset();
    m_appDir.reset();
}

void TestPagesApplyX11::startWindow(const QString& product, int profile)
{
    if (product.isEmpty()) {
        setAppDirPath(QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    } else {
        m_appDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_appDir->isValid() && makeAppDirFor(m_appDir->path(), product));
        setAppDirPath(m_appDir->path());
    }
    if (profile != 0) {
        QSettings user(userConfigIniPath(), QSettings::IniFormat);
        user.setValue(QStringLiteral("Config/ProfileID"), profile);
    }
    m_window = std::make_unique<MousecfgWidget>();
    QCOMPARE(m_window->connectedCount(), 1);
    if (!product.isEmpty())
        QCOMPARE(readCurrentProductName(), product);
    QCOMPARE(int(liveConfig.ProfileID), profile);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    apply();
}

void TestPagesApplyX11::openTab(int tab, QWidget* page)
{
    QVERIFY(m_user->click(m_window->ui().tabButton(tab), "tab"));
    QVERIFY(m_user->waitOnScreen(page, "page"));
}

void TestPagesApplyX11::apply()
{
    m_mouse->clearLog();
    QVERIFY(m_user->clickAndWait(m_window->ui().toolButtons[ApplyButton], "Apply"));
    QVERIFY(!applyRunning());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QVERIFY(m_mouse->protocolErrors().isEmpty());
}

void TestPagesApplyX11::expectNoFailures()
{
    QVERIFY2(m_user->failures().isEmpty(), qPrintable(m_user->failures().join(QStringLiteral("; "))));
}

// The first stage's slider dragged to another step, then Apply: the mouse's first stage holds
// that step's pair and the page shows its resolution.
void TestPagesApplyX11::dpiChangeReachesTheMouse()
{
    startWindow();
    MivoDPIWindow* page = m_window->dpiPage();
    openTab(TabDpi, page);
    MivoSingleDPI* row = page->stageRow(0);
    QVERIFY(row);
    MivoTwoBarSlider* bars = row->slider();
    QSlider* slider = bars->isSingleMode() ? bars->linkSlider() : bars->xSlider();
    QVERIFY(m_user->waitOnScreen(slider, "the first stage's slider"));
    const int before = slider->value();
    const DecodedDpiStage stageBefore = m_mouse->dpi().stages[0];

    // Dragged from its handle towards the farther end of its groove.
    const QPoint handle = handleCentre(slider);
    const int targetX = handle.x() < slider->width() / 2 ? slider->width() * 3 / 4 : slider->width() / 4;
    m_user->drag(slider->mapToGlobal(handle), slider->mapToGlobal(QPoint(targetX, handle.y())));
    // Read once the release has been taken: the value moves with every step of the drag.
    QVERIFY(ScreenUser::waitUntil([&] { return slider->value() != before && !slider->isSliderDown(); }));
    const int step = slider->value();
    const int sensor = page->sensor();
    // The row shows the step's resolution (a linked row moves X and Y together).
    QVERIFY(row->dpiLabel()->m_Text.contains(QString::number(dpiStepToValue(step, sensor))));

    apply();
    expectNoFailures();
    const DpiPair pair = encodeDpiStep(sensor, uint32_t(step), sensorLimitByte.load());
    const DecodedDpiStage stage = m_mouse->dpi().stages[0];
    QCOMPARE(int(stage.first[0]), int(pair.value));
    QCOMPARE(int(stage.first[1]), int(pair.range));
    if (bars->isSingleMode()) {
        QCOMPARE(int(stage.second[0]), int(pair.value));
        QCOMPARE(int(stage.second[1]), int(pair.range));
    }
    QVERIFY(stage.first[0] != stageBefore.first[0] || stage.first[1] != stageBefore.first[1]);
    QCOMPARE(int(stage.enable), int(stageBefore.enable));
    QCOMPARE(liveConfig.profiles[0].dpiStages[0].x, uint16_t(step));
}

void TestPagesApplyX11::lightingReachesTheMouse_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("profile");
    QTest::newRow("current profile 0") << QString() << 0;
    QTest::newRow("current profile 2") << QString() << 2;
    // Its lighting page shows and edits profile 0 whatever profile is current.
    QTest::newRow("6190, current profile 2") << QStringLiteral("6190") << 2;
}

// An effect chosen from the effect menu and a colour picked in the colour dialog (the hue bar,
// then the square), then Apply: the mouse plays the effect the page shows, with its colour.
void TestPagesApplyX11::lightingReachesTheMouse()
{
    QFETCH(QString, product);
    QFETCH(int, profile);
    startWindow(product, profile);
    MivoColorWindow* page = m_window->ui().colorWindow;
    openTab(TabLighting, page);

    // FULL LIGHTED or BREATHING, whichever is not shown: both have a colour.
    const int effect = effectShownBy(*page) == 1 ? 2 : 1;
    QVERIFY(m_user->clickMenuChoice(page->effectButton(), page->effectMenu(), page->effectAction(effect), "effect"));
    QVERIFY(ScreenUser::waitUntil([&] { return effectShownBy(*page) == effect; }));
    expectNoFailures();

    const QColor before = page->colorSwatch()->color().toRgb();
    QColor picked;
    QVERIFY(m_user->clickThen(page->colorSwatch(), ScreenUser::Opens::Dialog, "colour dialog", [&](QWidget* opened) {
        auto* dialog = qobject_cast<MivoColorArea*>(opened);
        if (!dialog) {
            m_user->fail(QStringLiteral("the colour dialog did not open"));
            return;
        }
        QWidget* bar = dialog->hueBar();
        QWidget* square = dialog->square();
        const int hue = dialog->currentHue();
        m_user->click(bar, "hue bar", QPoint(bar->width() / 2, bar->height() * 2 / 3));
        if (!ScreenUser::waitUntil([&] { return dialog->currentHue() != hue; }))
            m_user->fail(QStringLiteral("the hue did not change"));
        const int saturation = dialog->currentSaturation();
        const int value = dialog->currentValue();
        m_user->click(square, "colour square", QPoint(square->width() * 3 / 4, square->height() / 5));
        if (!ScreenUser::waitUntil([&] {
                return dialog->currentSaturation() != saturation || dialog->currentValue() != value;
            }))
            m_user->fail(QStringLiteral("the square did not take the click"));
        picked = dialog->preview()->m_newColor.toRgb();
        if (picked == before)
            m_user->fail(QStringLiteral("the colour did not change"));
        m_user->click(dialog->okButton(), "OK");
    }));
    expectNoFailures();
    QVERIFY(ScreenUser::waitUntil([&] { return page->colorSwatch()->color().toRgb() == picked; }));

    apply();
    expectNoFailures();
    QCOMPARE(effectShownBy(*page), effect);
    expectMouseHoldsWhatPageShows(*page, *m_mouse);
    QCOMPARE(int(m_mouse->settings().profile), profile);

    // The refresh after the apply shows the same, and nothing is left to send.
    m_window->refreshPages();
    QCOMPARE(effectShownBy(*page), effect);
    QCOMPARE(page->colorSwatch()->color().toRgb(), picked);
    expectMouseHoldsWhatPageShows(*page, *m_mouse);
    const int commits = m_mouse->commitCount(CmdSettings) + m_mouse->commitCount(CmdLed);
    apply();
    QCOMPARE(m_mouse->commitCount(CmdSettings) + m_mouse->commitCount(CmdLed), commits);
}

// A key combination captured in the combo-key dialog for the second button, and right-button
// fire for the third, then Apply: the mouse's button table holds both.
void TestPagesApplyX11::keyFunctionsReachTheMouse()
{
    startWindow();
    MivoBtnWindow* page = m_window->buttonPage();
    openTab(TabCustomize, page);

    // Chooses an entry of the function menu of button `entry`; `inDialog` handles the dialog the
    // choice opens.
    const auto assign = [&](int entry, int code, const char* what, const std::function<void(QWidget*)>& inDialog) {
        QAction* action = page->actionForCode(code);
        QVERIFY(action);
        QVERIFY(m_user->clickThen(page->entryButton(entry), ScreenUser::Opens::Popup, "function menu", [&](QWidget* menu) {
            auto* opened = qobject_cast<QMenu*>(menu);
            if (opened != page->mainMenu()) {
                m_user->fail(QStringLiteral("the function menu did not open"));
                return;
            }
            // The choice opens the dialog inside the menu's handling: handled once it shows.
            m_user->whenNextOpens(ScreenUser::Opens::Dialog, what, inDialog);
            m_user->choose(opened, action, what);
            m_user->waitHandled(what);
        }));
        expectNoFailures();
    };

    assign(1, FunComboKey, "COMBO KEY", [&](QWidget* opened) {
        auto* dialog = qobject_cast<MivoComboKeyWindow*>(opened);
        if (!dialog || !ScreenUser::waitUntil([dialog] { return dialog->hook()->isKeyboardGrabbed(); })) {
            m_user->fail(QStringLiteral("the combo-key dialog did not take the keyboard"));
            return;
        }
        m_user->key(kCtrl, true);
        m_user->key(kAlt, true);
        m_user->key(kK, true);
        m_user->key(kK, false);
        m_user->key(kAlt, false);
        m_user->key(kCtrl, false);
        if (!ScreenUser::waitUntil([dialog] { return dialog->comboKeyCodes() == QVector<int>{29, 56, 37}; }))
            m_user->fail(QStringLiteral("the combination was not captured: ") + dialog->keyButton()->text());
        m_user->click(dialog->okButton(), "OK");
    });
    assign(2, FunFireKey, "FIRE KEY", [&](QWidget* opened) {
        auto* dialog = qobject_cast<MivoFireKeyWindow*>(opened);
        if (!dialog) {
            m_user->fail(QStringLiteral("the fire-key dialog did not open"));
            return;
        }
        m_user->click(dialog->typeBox(MivoFireKeyWindow::FireRight), "Right");
        for (QLineEdit* edit : {dialog->timesEdit(), dialog->delayEdit()}) {
            // Clicked at the end of its text, emptied and typed into.
            m_user->click(edit, "edit", QPoint(edit->width() - 3, edit->height() / 2));
            if (!ScreenUser::waitUntil([edit] { return edit->hasFocus(); }))
                m_user->fail(QStringLiteral("the edit took no focus"));
            for (int i = edit->text().size(); i > 0; --i)
                m_user->tap(14);  // Backspace
            m_user->typeDigits(edit == dialog->timesEdit() ? QStringLiteral("5") : QStringLiteral("50"));
        }
        if (!ScreenUser::waitUntil([dialog] { return dialog->times() == 5 && dialog->delay() == 50; }))
            m_user->fail(QStringLiteral("times and delay were not typed"));
        m_user->click(dialog->okButton(), "OK");
    });
    // The captions as shown, in the English of the installed language file.
    QCOMPARE(page->entryButton(1)->text(), QCoreApplication::translate("QObject", "COMBO KEY"));
    QCOMPARE(page->entryButton(2)->text(), QCoreApplication::translate("QObject", "FIRE KEY"));

    apply();
    expectNoFailures();
    const DecodedButtons table = m_mouse->buttons();
    QCOMPARE(table.positions[1], (Entry4{0x8F, 0x05, 0x0E, 0x00}));  // Ctrl + Alt, K
    QCOMPARE(table.positions[2], (Entry4{0x99, 0x82, 0x05, 0x05}));  // right, 5 times, 5 x 10 ms
    QCOMPARE(table.positions[0], (Entry4{0x81, 0x00, 0x00, 0x00}));  // left stays
}

// The wheel-up entry, the column's row after the product's buttons, pressed and "Volume Up" chosen
// from its menu, then Apply: the mouse's wheel-up entry holds Volume Up's consumer-control usage.
void TestPagesApplyX11::wheelEntryReachesTheMouse()
{
    startWindow();
    MivoBtnWindow* page = m_window->buttonPage();
    openTab(TabCustomize, page);
    const Entry4 wheelDownBefore = m_mouse->buttons().wheelDown;
    MivoPushButton* wheelUp = page->entryButton(40);
    QAction* volumeUp = page->actionForCode(FunVolumeUp);
    QVERIFY(volumeUp);
    QVERIFY(m_user->clickMenuChoice(wheelUp, page->wheelMenu(), volumeUp, "Volume Up"));
    expectNoFailures();
    QVERIFY(ScreenUser::waitUntil([] { return liveConfig.profiles[0].buttons[40].Fun == FunVolumeUp; }));
    QCOMPARE(wheelUp->text(), volumeUp->text());

    apply();
    expectNoFailures();
    const DecodedButtons table = m_mouse->buttons();
    QCOMPARE(table.wheelUp, (Entry4{0x8E, 0x01, 0xE9, 0x00}));
    QCOMPARE(table.wheelDown, wheelDownBefore);
}

// A macro made on the macro page (NEW, default delay 30 ms, mouse commands from the tree, SAVE),
// given to the fourth button through the macro select dialog, then Apply: the mouse's macro slot
// holds those events.
void TestPagesApplyX11::macroMadeOnThePageReachesTheMouse()
{
    startWindow();
    MacroDialog* macros = m_window->macroDialog();
    openTab(TabMacro, macros);
    const auto button = [macros](const char* name) { return macros->findChild<MivoPushButton*>(QLatin1String(name)); };

    QVERIFY(m_user->click(button("macroNew"), "NEW"));
    QVERIFY(ScreenUser::waitUntil([macros] { return macros->macroList()->count() == 1; }));
    const QString name = macros->currentMacroName();
    QVERIFY(!name.isEmpty());

    // Default delay, 30 ms.
    // On its box: the check box takes clicks on its box and caption only, not the whole row.
    auto* defaultDelayBox = macros->findChild<QCheckBox*>(QStringLiteral("macroDefaultDelayBox"));
    QVERIFY(m_user->click(defaultDelayBox, "default delay", QPoint(8, defaultDelayBox->height() / 2)));
    QVERIFY(ScreenUser::waitUntil([macros] { return macros->delayType() == 2; }));
    auto* delayEdit = macros->findChild<QLineEdit*>(QStringLiteral("macroDefaultDelay"));
    QVERIFY(m_user->click(delayEdit, "default delay edit", QPoint(delayEdit->width() - 3, delayEdit->height() / 2)));
    QVERIFY(ScreenUser::waitUntil([delayEdit] { return delayEdit->hasFocus(); }));
    for (int i = delayEdit->text().size(); i > 0; --i)
        m_user->tap(14);  // Backspace
    m_user->typeDigits(QStringLiteral("30"));
    QVERIFY(ScreenUser::waitUntil([delayEdit] { return delayEdit->text() == QLatin1String("30"); }));

    // The mouse commands: LEFT CLICK (press and release), then RIGHT CLICK's PRESS DOWN and
    // BOUNCE UP, then a move to the right.
    QVERIFY(m_user->click(button("macroMouseAction"), "MOUSE ACTION"));
    MivoTreeWidget* tree = macros->mouseTree();
    QVERIFY(m_user->waitOnScreen(tree, "mouse-command tree"));
    // A second click on a row lands a little aside: two quick clicks on one spot are a double
    // click, which the tree takes as folding the row.
    const auto clickItem = [&](QTreeWidgetItem* item, const char* what, int aside = 0) {
        QVERIFY2(ScreenUser::waitUntil([&] { return !tree->visualItemRect(item).isEmpty(); }), what);
        m_user->click(tree->viewport()->mapToGlobal(tree->visualItemRect(item).center() + QPoint(aside, 0)));
    };
    const int rowsBefore = macros->actionModel()->rowCount();
    QTreeWidgetItem* left = tree->topLevelItem(0);
    clickItem(left, "LEFT CLICK");
    QVERIFY(ScreenUser::waitUntil([left] { return left->isExpanded(); }));
    clickItem(left, "LEFT CLICK", 20);
    QVERIFY(ScreenUser::waitUntil([&] { return macros->actionModel()->rowCount() == rowsBefore + 4; }));
    QTreeWidgetItem* right = tree->topLevelItem(2);
    clickItem(right, "RIGHT CLICK");
    QVERIFY(ScreenUser::waitUntil([right] { return right->isExpanded(); }));
    clickItem(right->child(0), "PRESS DOWN");
    QVERIFY(ScreenUser::waitUntil([&] { return macros->actionModel()->rowCount() == rowsBefore + 6; }));
    clickItem(right->child(1), "BOUNCE UP");
    QVERIFY(ScreenUser::waitUntil([&] { return macros->actionModel()->rowCount() == rowsBefore + 8; }));

    QVERIFY(m_user->click(button("macroSave"), "SAVE"));
    const std::vector<MacroEvent> expected{
        {MacroButtonPress, 0, 1},   {MacroDelay, 0, 3}, {MacroButtonRelease, 0, 1}, {MacroDelay, 0, 3},
        {MacroButtonPress, 0, 2},   {MacroDelay, 0, 3}, {MacroButtonRelease, 0, 2}, {MacroDelay, 0, 3},
    };
    std::vector<MacroEvent> saved;
    QVERIFY(ScreenUser::waitUntil([&] {
        saved.clear();
        readMacroFile(name, saved);
        return saved.size() == expected.size();
    }));
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(saved[i].type == expected[i].type && saved[i].H == expected[i].H && saved[i].L == expected[i].L,
                 qPrintable(QStringLiteral("event %1").arg(i)));
    expectNoFailures();

    // Given to the fourth button.
    chooseMacro(3, name);
    if (QTest::currentTestFailed())
        return;

    apply();
    expectNoFailures();
    const Entry4 entry = m_mouse->buttons().positions[3];
    QCOMPARE(int(entry[0]), int(kMacroEntry));
    const int slot = entry[1];
    QVERIFY(slot < kMacroSlots);
    const DecodedMacroSlot events = m_mouse->macroSlot(slot);
    QCOMPARE(events.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        QCOMPARE(events[k], (MacroStep{expected[k].type, expected[k].L, expected[k].H}));
}

QString TestPagesApplyX11::recordNewMacro(int linuxKey)
{
    MacroDialog* macros = m_window->macroDialog();
    openTab(TabMacro, macros);
    const auto button = [macros](const char* name) { return macros->findChild<MivoPushButton*>(QLatin1String(name)); };
    const int count = macros->macroList()->count();
    if (!m_user->click(button("macroNew"), "NEW")
        || !ScreenUser::waitUntil([&] { return macros->macroList()->count() == count + 1; }))
        return QString();
    const QString name = macros->currentMacroName();
    if (!m_user->click(button("macroStart"), "START") || !ScreenUser::waitUntil([macros] { return macros->isRecording(); }))
        return QString();
    m_user->tap(linuxKey);
    if (!ScreenUser::waitUntil([macros] { return macros->actionModel()->rowCount() == 2; }))
        return QString();
    if (!m_user->click(button("macroStop"), "STOP") || !ScreenUser::waitUntil([macros] { return !macros->isRecording(); }))
        return QString();
    if (!m_user->click(button("macroSave"), "SAVE"))
        return QString();
    std::vector<MacroEvent> saved;
    const bool written = ScreenUser::waitUntil([&] {
        saved.clear();
        readMacroFile(name, saved);
        return saved.size() == 2;
    });
    return written ? name : QString();
}

void TestPagesApplyX11::chooseMacro(int entry, const QString& name)
{
    MivoBtnWindow* page = m_window->buttonPage();
    openTab(TabCustomize, page);
    QVERIFY(m_user->clickThen(page->entryButton(entry), ScreenUser::Opens::Popup, "function menu", [&](QWidget* menu) {
        if (menu != page->mainMenu()) {
            m_user->fail(QStringLiteral("the function menu did not open"));
            return;
        }
        m_user->whenNextOpens(ScreenUser::Opens::Dialog, "macro select", [&](QWidget* opened) {
            auto* dialog = qobject_cast<MivoMacroSelect*>(opened);
            if (!dialog) {
                m_user->fail(QStringLiteral("the macro select dialog did not open"));
                return;
            }
            m_user->clickMenuChoice(dialog->macroButton(), dialog->macroMenu(), dialog->macroAction(0), "macro");
            if (!ScreenUser::waitUntil([&] { return dialog->macroName() == name; }))
                m_user->fail(QStringLiteral("the macro was not chosen"));
            m_user->click(dialog->yesButton(), "Yes");
        });
        m_user->choose(page->mainMenu(), page->actionForCode(FunMacro), "Macro");
        m_user->waitHandled("macro select");
    }));
    expectNoFailures();
    QCOMPARE(page->entryButton(entry)->text(), name);
}

// A macro recorded on the macro page, given to buttons 7 and 4 (whose defaults differ) and
// applied; then DELETE and YES: both buttons show their default functions at once, APPLY gives
// the mouse their default entries and the first slot's profile file holds them. A new macro
// made afterwards, which takes the deleted one's name, reaches no button.
void TestPagesApplyX11::deletedMacroLeavesNoButtonBehind()
{
    startWindow();
    const int entries[2] = {6, 3};
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    QVERIFY(defaults.buttons[entries[0]].Fun != defaults.buttons[entries[1]].Fun);
    const DecodedButtons before = m_mouse->buttons();
    QVERIFY(before.positions[entries[0]] != before.positions[entries[1]]);
    for (int e : entries) {
        QVERIFY(before.positions[e][0] != kMacroEntry);
        QVERIFY(liveConfig.profiles[0].buttons[e] == defaults.buttons[e]);
    }

    const QString name = recordNewMacro(kA);
    expectNoFailures();
    QVERIFY(!name.isEmpty());
    for (int e : entries)
        chooseMacro(e, name);
    if (QTest::currentTestFailed())
        return;
    apply();
    expectNoFailures();
    for (int e : entries)
        QCOMPARE(int(m_mouse->buttons().positions[e][0]), int(kMacroEntry));

    // DELETE, and YES to the question.
    MacroDialog* macros = m_window->macroDialog();
    openTab(TabMacro, macros);
    QString asked;
    QVERIFY(m_user->clickThen(macros->findChild<MivoPushButton*>(QStringLiteral("macroDelete")), ScreenUser::Opens::Dialog,
                              "the question", [&](QWidget* opened) {
                                  auto* box = qobject_cast<MivoMessageBox*>(opened);
                                  if (!box || box->type() != MessageBoxQuestion) {
                                      m_user->fail(QStringLiteral("no question was asked"));
                                      return;
                                  }
                                  asked = box->textLabel()->m_Text;
                                  m_user->click(box->firstButton(), "Yes");
                              }));
    expectNoFailures();
    QCOMPARE(asked, QCoreApplication::translate("QObject", "This macro is assigned to a button. Delete it? Every "
                                                           "button that uses it gets its default function."));
    QVERIFY(ScreenUser::waitUntil([macros] { return macros->macroList()->count() == 0; }));
    QVERIFY(!QFile::exists(macroFilePath(name)));

    // The button page shows the default functions at once.
    MivoBtnWindow* page = m_window->buttonPage();
    QStringList captions;
    for (int e : entries) {
        const QAction* action = page->actionForCode(defaults.buttons[e].Fun);
        QVERIFY(action);
        QCOMPARE(page->entryButton(e)->text(), action->text());
        captions << action->text();
    }

    apply();
    expectNoFailures();
    const auto expectDefaults = [&] {
        const DecodedButtons table = m_mouse->buttons();
        ProfileRecord stored;
        QVERIFY(readProfile(stored, profileFilePath(QStringLiteral("Profile 1"))));
        for (int i = 0; i < 2; ++i) {
            const int e = entries[i];
            QCOMPARE(page->entryButton(e)->text(), captions[i]);
            QCOMPARE(table.positions[e], before.positions[e]);
            QVERIFY(liveConfig.profiles[0].buttons[e] == defaults.buttons[e]);
            QVERIFY2(stored.buttons[e] == defaults.buttons[e], qPrintable(QStringLiteral("entry %1").arg(e)));
        }
    };
    expectDefaults();
    if (QTest::currentTestFailed())
        return;

    // A new macro takes the free name again; it reaches no button.
    QCOMPARE(recordNewMacro(kB), name);
    expectNoFailures();
    apply();
    expectNoFailures();
    expectDefaults();
}

QTEST_MAIN(TestPagesApplyX11)
#include "tst_pagesapply_x11.moc"
