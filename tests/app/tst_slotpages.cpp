// The pages across the onboard slots, against the emulated mouse: whatever slot is current, the
// DPI stages and buttons the pages show are the ones Apply sends (the mouse keeps one set, taken
// from profile 0), while the current stage and the polling rate stay the slot's own; a slot switch
// keeps the shown stages and buttons and the edits not applied yet, and Cancel drops those edits.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/osdsender.h"
#include "app/profiles.h"
#include "app/windowworld.h"
#include "device/applyworker.h"
#include "emulator/emulatedmouse.h"
#include "pages/buttons/buttondialogtest.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/buttons/mivosniperwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "pages/performance/mivosingledpi.h"
#include "resources/resources.h"
#include "storage/buttonfunctions.h"
#include "storage/dpisteps.h"
#include "storage/macrofile.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "support/noticechannel.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/mivotwobarslider.h"

#include <QCheckBox>
#include <QToolButton>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// The buttons the tests give functions (the product shows seven, in positions 0 to 6).
constexpr int kSniperButton = 3;
constexpr int kMacroButton = 4;
constexpr int kDpiUpButton = 5;

// What the mouse receives for a macro button playing its macro `loops` times from `slot`.
Entry4 macroEntry(int slot, int loops)
{
    return {0x91, uint8_t(slot), uint8_t(loops & 0xFF), uint8_t(loops >> 8)};
}

// Every slot set apart from the others: stage k's steps 20 + 3k + slot (so no slot shows another's
// stages), its own current stage, rate, effect and buttons 3 to 5.
void giveSlotsTheirOwnValues()
{
    const uint8_t rates[kSlotCount] = {1, 2, 4, 8, 1};
    const int functions[kSlotCount] = {FunForward, FunBack, FunMiddle, FunCut, FunCopy};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ProfileRecord& p = liveConfig.profiles[slot];
        p.dpi = uint8_t(slot + 1);
        p.pollrate = rates[slot];
        p.LedMode = uint8_t(1 + slot);
        for (int k = 0; k < kDpiStageCount; ++k) {
            p.dpiStages[k].used = 1;
            p.dpiStages[k].link = 0;
            p.dpiStages[k].x = p.dpiStages[k].y = uint32_t(20 + 3 * k + slot);
        }
        for (int b = kSniperButton; b <= kDpiUpButton; ++b)
            p.buttons[b].Fun = functions[slot];
    }
}

}  // namespace

class TestSlotPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init();
    void cleanup();

    void applySendsWhatThePagesShow_data();
    void applySendsWhatThePagesShow();
    void mouseSlotSwitchKeepsTheSharedPages();
    void unappliedEditsSurviveASlotSwitch_data();
    void unappliedEditsSurviveASlotSwitch();
    void cancelDropsThePagesEdits();

private:
    // The window on the emulated receiver, with the poll thread running and the slots set apart.
    void makeWindow();
    MivoDPIWindow* dpiPage() { return m_window->dpiPage(); }
    MivoBtnWindow* buttonPage() { return m_window->buttonPage(); }
    MivoReportRate* ratePage() { return m_window->reportRatePage(); }
    void apply() { m_window->ui().toolButtons[ApplyButton]->click(); }
    // The mouse's own profile button: the poll thread reads the mouse's report of the slot (with
    // that slot's stage and rate, as the mouse keeps them) and the window follows.
    void pressProfileButton(int slot);
    // Moves stage `stage`'s X and Y sliders on the page (unlinking the row first).
    void moveStage(int stage, int x, int y);
    // Clicks the row of `stage`, which makes it the page's current stage.
    void clickStage(int stage);
    // The sniper (at `step`) and the macro `macro` (played `loops` times) given through their
    // dialogs, and "DPI +" through the menu alone.
    void chooseButtons(int step, const QString& macro, int loops);
    // The notices received so far, once the sender has nothing left on its way.
    QStringList receivedNotices(int expected) { return m_notices->receivedNotices(m_window->osd(), expected); }
    // The captions of the button page's entry buttons.
    QStringList buttonCaptions();

    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<NoticeChannel> m_notices;
    std::unique_ptr<MousecfgWidget> m_window;
};

void TestSlotPages::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    m_notices = std::make_unique<NoticeChannel>();
    QVERIFY(m_notices->listening());
}

void TestSlotPages::cleanup()
{
    m_window.reset();
    m_notices.reset();
    m_world.reset();
}

void TestSlotPages::makeWindow()
{
    m_window = std::make_unique<MousecfgWidget>();
    // The poll thread starts after the construction's pause.
    m_world->fixture.timers().advance(500);
    giveSlotsTheirOwnValues();
    m_window->refreshPages();
    m_world->mouse->clearLog();
}

void TestSlotPages::pressProfileButton(int slot)
{
    const ProfileRecord& p = liveConfig.profiles[slot];
    m_world->mouse->pushStatusReport(slot, p.dpi, p.pollrate, 0);
    QTRY_COMPARE(int(liveConfig.ProfileID), slot);
}

void TestSlotPages::moveStage(int stage, int x, int y)
{
    MivoSingleDPI* row = dpiPage()->stageRow(stage);
    QVERIFY(row);
    row->linkBox()->setChecked(false);
    row->slider()->setValues(x, y);
    QCOMPARE(row->slider()->xSlider()->value(), x);
    QCOMPARE(row->slider()->ySlider()->value(), y);
}

void TestSlotPages::clickStage(int stage)
{
    MivoSingleDPI* row = dpiPage()->stageRow(stage);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(dpiPage()->highlightedRow(), stage);
}

void TestSlotPages::chooseButtons(int step, const QString& macro, int loops)
{
    MivoBtnWindow* page = buttonPage();
    page->slotMouseEnter(page->entryButton(kSniperButton));
    auto ran = whenDialogShows<MivoSniperWindow>([step](MivoSniperWindow& d) {
        d.slider()->setValue(step);
        clickWidget(d.okButton());
    });
    page->actionForCode(FunSniper)->trigger();
    QVERIFY(*ran);

    page->slotMouseEnter(page->entryButton(kMacroButton));
    ran = whenDialogShows<MivoMacroSelect>([macro, loops](MivoMacroSelect& d) {
        for (int i = 0; d.macroAction(i); ++i)
            if (d.macroAction(i)->text() == macro)
                d.macroAction(i)->trigger();
        d.loopEdit()->setText(QString::number(loops));
        clickWidget(d.yesButton());
    });
    page->actionForCode(FunMacro)->trigger();
    QVERIFY(*ran);
    QCOMPARE(page->entryButton(kMacroButton)->text(), macro);

    page->slotMouseEnter(page->entryButton(kDpiUpButton));
    page->actionForCode(FunDpiUp)->trigger();
}

QStringList TestSlotPages::buttonCaptions()
{
    QStringList captions;
    for (int b = 0; b < MivoBtnWindow::kEntryCount; ++b)
        captions << buttonPage()->entryButton(b)->text();
    return captions;
}

void TestSlotPages::applySendsWhatThePagesShow_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < kSlotCount; ++slot)
        QTest::addRow("slot %d current", slot + 1) << slot;
}

void TestSlotPages::applySendsWhatThePagesShow()
{
    QFETCH(int, slot);
    const QString macro = QStringLiteral("burst");
    // A macro with a delay in it reaches the mouse as it stands.
    const std::vector<MacroEvent> events{{MacroKeyPress, 0, 0x04}, {MacroDelay, 0, 5}, {MacroKeyRelease, 0, 0x04}};
    QVERIFY(writeMacroFile(macro, MacroFileOptions{}, events));
    QVERIFY(writeMacroListEntry(0, macro));
    makeWindow();
    m_window->profiles().slotAction(slot)->trigger();
    QCOMPARE(int(liveConfig.ProfileID), slot);

    // Every stage moved, the last one switched off, a current stage clicked, three buttons given.
    for (int k = 0; k < kDpiStageCount; ++k)
        moveStage(k, 10 + 4 * k + slot, 12 + 4 * k + slot);
    dpiPage()->stageRow(7)->enableBox()->setChecked(false);
    const int stage = (slot + 3) % 7;
    clickStage(stage);
    chooseButtons(5 + slot, macro, 2 + slot);
    m_world->mouse->clearLog();

    apply();
    QVERIFY(m_world->mouse->protocolErrors().isEmpty());

    // The DPI table holds the stages the page shows.
    const int sensor = dpiPage()->sensor();
    const DecodedDpi dpi = m_world->mouse->dpi();
    for (int k = 0; k < kDpiStageCount; ++k) {
        const DpiStage& shown = dpiPage()->m_ProfileData.dpiStages[k];
        MivoSingleDPI* row = dpiPage()->stageRow(k);
        QCOMPARE(int(shown.x), row->slider()->xSlider()->value());
        QCOMPARE(int(shown.y), row->slider()->ySlider()->value());
        const DpiPair x = encodeDpiStep(sensor, shown.x, 0);
        const DpiPair y = encodeDpiStep(sensor, shown.y, 0);
        QCOMPARE(int(dpi.stages[k].enable), int(row->enableFlag()));
        QCOMPARE(int(dpi.stages[k].first[0]), int(x.value));
        QCOMPARE(int(dpi.stages[k].first[1]), int(x.range));
        QCOMPARE(int(dpi.stages[k].second[0]), int(y.value));
        QCOMPARE(int(dpi.stages[k].second[1]), int(y.range));
    }
    // The current stage is the slot's own, and the one highlighted.
    QCOMPARE(int(m_world->mouse->settings().profile), slot);
    QCOMPARE(int(m_world->mouse->settings().dpiStage), dpiPage()->highlightedRow());
    QCOMPARE(int(liveConfig.profiles[slot].dpi), stage);

    // The button table and the macro slot hold the functions the button page shows.
    const ButtonAssignment* buttons = buttonPage()->profileData()->buttons;
    QCOMPARE(buttons[kSniperButton].Fun, int(FunSniper));
    const uint8_t sniper = uint8_t(stepTable3325(buttons[kSniperButton].Res1));
    const DecodedButtons table = m_world->mouse->buttons();
    QCOMPARE(table.positions[kSniperButton], (Entry4{0x9A, 0x01, sniper, sniper}));
    QCOMPARE(buttons[kMacroButton].macroname, macro);
    QCOMPARE(table.positions[kMacroButton], macroEntry(0, buttons[kMacroButton].LoopNumber));
    QCOMPARE(buttons[kMacroButton].LoopNumber, 2 + slot);
    QCOMPARE(table.positions[kDpiUpButton], (Entry4{0x8A, 0x00, 0x00, 0x00}));
    DecodedMacroSlot expected;
    for (const MacroEvent& e : events)
        expected.push_back({e.type, e.L, e.H});
    QCOMPARE(m_world->mouse->macroSlot(0), expected);
}

void TestSlotPages::mouseSlotSwitchKeepsTheSharedPages()
{
    makeWindow();
    const ProfileRecord shownStages = dpiPage()->m_ProfileData;
    const QStringList captions = buttonCaptions();

    pressProfileButton(2);
    QCOMPARE(receivedNotices(1), QStringList{QStringLiteral("Profile 3")});
    // The stages and buttons stay; the slot's own stage, rate and effect are shown.
    for (int k = 0; k < kDpiStageCount; ++k) {
        QCOMPARE(dpiPage()->m_ProfileData.dpiStages[k].x, shownStages.dpiStages[k].x);
        QCOMPARE(dpiPage()->m_ProfileData.dpiStages[k].y, shownStages.dpiStages[k].y);
        QCOMPARE(dpiPage()->stageRow(k)->slider()->ySlider()->value(), int(liveConfig.profiles[0].dpiStages[k].y));
    }
    QCOMPARE(buttonCaptions(), captions);
    QCOMPARE(dpiPage()->highlightedRow(), int(liveConfig.profiles[2].dpi));
    QCOMPARE(ratePage()->rateText(), QStringLiteral("250 HZ"));
    QCOMPARE(m_window->ui().colorWindow->shownEffect(), int(liveConfig.profiles[2].LedMode));

    // The mouse's stage button: the notice gives the DPI of the stage as the page shows it.
    m_world->mouse->pushStatusReport(2, 6, liveConfig.profiles[2].pollrate, 0);
    QTRY_COMPARE(int(liveConfig.profiles[2].dpi), 6);
    QCOMPARE(dpiPage()->highlightedRow(), 6);
    const QString shown = dpiPage()->stageRow(6)->dpiLabel()->m_Text;
    QVERIFY(shown.startsWith(QStringLiteral("DPI : ")));
    QCOMPARE(receivedNotices(2).value(1), QStringLiteral("DPI 7:") + shown.mid(6));
}

void TestSlotPages::unappliedEditsSurviveASlotSwitch_data()
{
    QTest::addColumn<bool>("byMouse");  // the mouse's profile button, or the slot menu
    QTest::newRow("the mouse's profile button") << true;
    QTest::newRow("the slot menu") << false;
}

void TestSlotPages::unappliedEditsSurviveASlotSwitch()
{
    QFETCH(bool, byMouse);
    makeWindow();
    // On the first slot: stage 3 moved, stage 5 made current, 125 Hz chosen; none applied.
    moveStage(3, 33, 41);
    clickStage(5);
    ratePage()->rateAction(0)->trigger();
    QCOMPARE(ratePage()->rateText(), QStringLiteral("125 HZ"));

    // Two presses: to the second slot, then the third.
    for (int slot : {1, 2}) {
        if (byMouse)
            pressProfileButton(slot);
        else
            m_window->profiles().slotAction(slot)->trigger();
        QCOMPARE(int(liveConfig.ProfileID), slot);
        QCOMPARE(dpiPage()->m_ProfileData.dpiStages[3].x, 33u);
        QCOMPARE(dpiPage()->stageRow(3)->slider()->ySlider()->value(), 41);
        QCOMPARE(dpiPage()->highlightedRow(), int(liveConfig.profiles[slot].dpi));
    }
    // The rate and the stage chosen stay with the first slot; the page shows the third's rate.
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 8);
    QCOMPARE(int(liveConfig.profiles[0].dpi), 5);
    QCOMPARE(ratePage()->rateText(), QStringLiteral("250 HZ"));

    m_world->mouse->clearLog();
    apply();
    const DecodedSettings settings = m_world->mouse->settings();
    QCOMPARE(int(settings.pollRates[0]), 8);
    QCOMPARE(int(settings.pollRates[2]), 4);
    QCOMPARE(int(settings.dpiStage), int(liveConfig.profiles[2].dpi));
    const DpiPair x = encodeDpiStep(dpiPage()->sensor(), 33, 0);
    const DpiPair y = encodeDpiStep(dpiPage()->sensor(), 41, 0);
    const DecodedDpiStage sent = m_world->mouse->dpi().stages[3];
    QCOMPARE(int(sent.first[0]), int(x.value));
    QCOMPARE(int(sent.second[0]), int(y.value));
    QCOMPARE(int(sent.second[1]), int(y.range));
}

void TestSlotPages::cancelDropsThePagesEdits()
{
    makeWindow();
    m_window->show();
    const QStringList captions = buttonCaptions();
    m_window->profiles().slotAction(2)->trigger();
    moveStage(3, 33, 41);
    clickStage(5);
    ratePage()->rateAction(0)->trigger();

    m_window->ui().toolButtons[CancelButton]->click();
    // The current slot comes again from its file; the shown stages are profile 0's as the live
    // configuration holds them, and the buttons stay profile 0's.
    const ProfileRecord& first = liveConfig.profiles[0];
    for (int k = 0; k < kDpiStageCount; ++k) {
        QCOMPARE(dpiPage()->m_ProfileData.dpiStages[k].x, first.dpiStages[k].x);
        QCOMPARE(dpiPage()->m_ProfileData.dpiStages[k].y, first.dpiStages[k].y);
        QCOMPARE(dpiPage()->stageRow(k)->slider()->ySlider()->value(), int(first.dpiStages[k].y));
    }
    QCOMPARE(dpiPage()->highlightedRow(), int(liveConfig.profiles[2].dpi));
    QCOMPARE(int(ratePage()->m_ProfileData.pollrate), int(liveConfig.profiles[2].pollrate));
    QCOMPARE(buttonCaptions(), captions);
}

QTEST_MAIN(TestSlotPages)
#include "tst_slotpages.moc"
