// The button page against the device layer: functions chosen through the page's menus and
// dialogs go into the live configuration, the changed parts are written to the emulated mouse,
// and the mouse's button table (and macro slot) then holds the four-byte entries those choices
// stand for.

#include "pages/buttons/mivobtnwindow.h"

#include "buttondialogtest.h"
#include "device/applyworker.h"
#include "device/devicefixture.h"
#include "pages/pagedevicetest.h"
#include "device/report.h"
#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/buttons/mivosinglekeywindow.h"
#include "storage/buttonfunctions.h"
#include "storage/changes.h"
#include "storage/macrofile.h"
#include "widgets/mivoaction.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace {

// Chooses the function of `code` for the entry, as a press on its button and a menu choice.
void choose(MivoBtnWindow& page, int entry, int code)
{
    page.slotMouseEnter(page.entryButton(entry));
    page.actionForCode(code)->trigger();
}

}  // namespace

class TestBtnWindowDevice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        setUiScale(1.0);
        m_f.reset(new DeviceFixture);
        liveConfig = ConfigBlock{};
        liveConfig.profiles[0].buttons[0].Fun = FunLeft;
        QVERIFY(sendWholeConfig());
        writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    }
    void cleanup()
    {
        m_f.reset();
        clearConfigs();
    }

    void choicesReachTheMouse()
    {
        const std::vector<MacroEvent> macro{{MacroKeyPress, 0, 0x04}, {MacroDelay, 0x00, 0x05}, {MacroKeyRelease, 0, 0x04}};
        QVERIFY(writeMacroFile(QStringLiteral("three"), MacroFileOptions{}, macro));
        QVERIFY(writeMacroListEntry(0, QStringLiteral("three")));

        MivoBtnWindow page(&liveConfig.profiles[0], nullptr, 1.0);
        std::shared_ptr<bool> ran = whenDialogShows<MivoComboKeyWindow>([](MivoComboKeyWindow& d) {
            d.onKeyEvent(29, 0);     // Ctrl
            d.onKeyEvent(56, 0x20);  // Alt
            d.onKeyEvent(37, 0x20);  // K
            clickWidget(d.okButton());
        });
        choose(page, 1, FunComboKey);
        QVERIFY(*ran);
        ran = whenDialogShows<MivoFireKeyWindow>([](MivoFireKeyWindow& d) {
            d.typeBox(MivoFireKeyWindow::FireRight)->click();
            d.timesEdit()->setText(QStringLiteral("5"));
            d.delayEdit()->setText(QStringLiteral("50"));
            clickWidget(d.okButton());
        });
        choose(page, 2, FunFireKey);
        QVERIFY(*ran);
        ran = whenDialogShows<MivoSingleKeyWindow>([](MivoSingleKeyWindow& d) {
            d.onKeyEvent(48, 0);  // B
            clickWidget(d.okButton());
        });
        choose(page, 3, FunSingleKey);
        QVERIFY(*ran);
        ran = whenDialogShows<MivoMacroSelect>([](MivoMacroSelect& d) {
            d.macroAction(0)->trigger();
            d.loopEdit()->setText(QStringLiteral("7"));
            clickWidget(d.yesButton());
        });
        choose(page, 4, FunMacro);
        QVERIFY(*ran);
        choose(page, 5, FunBossKey);
        choose(page, 40, FunVolumeUp);

        QCOMPARE(sendChanges(), int(ChangeButtons));
        m_f->expectClean();
        const DecodedButtons table = m_f->mouse->buttons();
        QCOMPARE(table.positions[0], (Entry4{0x81, 0x00, 0x00, 0x00}));
        QCOMPARE(table.positions[1], (Entry4{0x8F, 0x05, 0x0E, 0x00}));  // Ctrl + Alt, K
        QCOMPARE(table.positions[2], (Entry4{0x99, 0x82, 0x05, 0x05}));  // right, 5 times, 5 x 10 ms
        QCOMPARE(table.positions[3], (Entry4{0x90, 0x00, 0x05, 0x00}));  // B
        QCOMPARE(table.positions[4], (Entry4{0x91, 0x00, 0x07, 0x00}));  // slot 0, 7 times
        QCOMPARE(table.positions[5], (Entry4{0x8F, 0x08, 0x10, 0x00}));
        QCOMPARE(table.wheelUp, (Entry4{0x8E, 0x01, 0xE9, 0x00}));
        const DecodedMacroSlot slot = m_f->mouse->macroSlot(0);
        QCOMPARE(slot.size(), macro.size());
        for (size_t k = 0; k < macro.size(); ++k)
            QCOMPARE(slot[k], (MacroStep{macro[k].type, macro[k].L, macro[k].H}));

        // Shown again after the apply (the window's page refresh), the page names what the mouse
        // holds. The macro file still carries the write mark of its last save, so the next
        // apply sends the buttons once more (and clears the mark); then nothing is left to send.
        page.setConfig(&liveConfig.profiles[0]);
        const QStringList captions{"Left", "COMBO KEY", "FIRE KEY", "SINGLE KEY", "three", "Boss Key"};
        for (int e = 0; e < captions.size(); ++e)
            QCOMPARE(page.entryButton(e)->text(), captions[e]);
        QCOMPARE(page.entryButton(40)->text(), QStringLiteral("Volume Up"));
        QCOMPARE(sendChanges(), int(ChangeButtons));
        QCOMPARE(m_f->mouse->buttons().positions[4], (Entry4{0x91, 0x00, 0x07, 0x00}));
        QCOMPARE(compareDeviceSettings(liveConfig, savedConfig), 0);
    }

    // A refused choice (the last Left click) sends nothing.
    void refusedChoiceSendsNothing()
    {
        MivoBtnWindow page(&liveConfig.profiles[0], nullptr, 1.0);
        choose(page, 0, FunRight);
        QCOMPARE(sendChanges(), 0);
        QCOMPARE(m_f->mouse->buttons().positions[0], (Entry4{0x81, 0x00, 0x00, 0x00}));
    }

private:
    std::unique_ptr<DeviceFixture> m_f;
};

QTEST_MAIN(TestBtnWindowDevice)
#include "tst_btnwindowdevice.moc"
