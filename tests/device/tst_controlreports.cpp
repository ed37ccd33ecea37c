// Begin and end marks, profile selection, apply masks, the settings table and the lighting table.

#include "device/controlreports.h"
#include "devicefixture.h"

using Fault = EmulatedMouse::Fault;

// Drives the control-report writers against an emulated mouse through DeviceFixture, which is
// rebuilt for every test so each one starts with a fresh device, log and fault list. Each test
// calls one writer: the begin and end marks, the apply masks, profile selection, the settings
// table or the lighting table. It then checks what the emulator decoded, the header of every frame
// it saw and how many tables it committed. Faults queued by command code make replies go bad,
// which shows that a frame is tried up to three times and that a failed table is not committed.
class TstControlReports : public QObject {
    Q_OBJECT
private slots:
    // A new fixture per test keeps faults, logs and device state from carrying over between tests.
    void init() { f.reset(new DeviceFixture); }
    void cleanup() { f.reset(); }

    void beginEndAndApplyMasks()
    {
        // Begin is sent with argument 0 and end with 1; the headers checked below show both as
        // command 0x46, told apart only by the second field.
        QCOMPARE(sendBeginEnd(0), SendOk);
        QCOMPARE(sendApplyMasks(), SendOk);
        QCOMPARE(sendBeginEnd(1), SendOk);
        QCOMPARE(f->mouse->batchBegins(), 1);
        QCOMPARE(f->mouse->batchEnds(), 1);
        // The masks go out one frame each, in this fixed order.
        QCOMPARE(f->mouse->applyMasks(), (std::vector<int>{0x04, 0x01, 0x02, 0x08, 0x10}));
        QCOMPARE(f->frameHeaders().front(), (std::array<int, 4>{0x46, 0, 0, 0}));
        QCOMPARE(f->frameHeaders().back(), (std::array<int, 4>{0x46, 1, 0, 0}));
        f->expectClean();
    }

    void applyMasksStopAfterTheSecond()
    {
        // the first mask frame is answered; every later one is echoed with a wrong header
        f->mouse->addFault({Fault::HarmlessChange, 0x40, 1});
        // The third field is how often a fault applies: 1 for the first matching frame only, -1
        // for every later 0x40 frame.
        f->mouse->addFault({Fault::WrongHeader, 0x40, -1});
        QCOMPARE(sendApplyMasks(), SendFailed);
        // 0x04 succeeds, then 0x01 fails on all three tries and the writer gives up without
        // sending 0x02, 0x08 or 0x10.
        QCOMPARE(f->mouse->applyMasks(), (std::vector<int>{0x04, 0x01, 0x01, 0x01}));  // three writes of 0x01
    }

    void selectProfileIgnoresResults()
    {
        // selectProfile returns 1 here and again below after closeDevices, so its result does not
        // depend on whether the frames were answered.
        QCOMPARE(selectProfile(3), 1);
        const Headers h = f->frameHeaders();
        // Two frames go out: a 0x44 frame carrying the profile number, then a second frame whose
        // bytes are checked below.
        QCOMPARE(h.size(), size_t(2));
        QCOMPARE(f->mouse->writes()[0][4], uint8_t(3));
        QCOMPARE(h[0][0], 0x44);
        QCOMPARE(f->mouse->writes()[1][3], uint8_t(0x40));
        QCOMPARE(f->mouse->writes()[1][4], uint8_t(0xF3));
        QCOMPARE(f->mouse->writes()[1][5], uint8_t(0x01));
        QCOMPARE(f->mouse->currentProfile(), 3);
        QCOMPARE(f->mouse->readCount(), 1);  // only the apply frame is read back
        closeDevices();
        // With no device open, the call still returns 1.
        QCOMPARE(selectProfile(2), 1);
    }

    void ledModeToDeviceEffect_data()
    {
        QTest::addColumn<int>("ledMode");
        QTest::addColumn<int>("effect");
        // Maps LedMode 0-13 to device effect codes; modes 5 to 9 all give 6, and mode 10 gives 8
        // while 11 gives 7, so the codes do not rise with the mode.
        const int effects[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 8, 7, 9, 10};
        for (int m = 0; m < 14; ++m)
            QTest::addRow("mode %d", m) << m << effects[m];
        // Any mode past the table, such as 14 or 200, falls back to effect 6.
        QTest::newRow("mode 14") << 14 << 6;
        QTest::newRow("mode 200") << 200 << 6;
    }
    void ledModeToDeviceEffect()
    {
        QFETCH(int, ledMode);
        QFETCH(int, effect);
        // Only the current profile's LedMode drives the effect byte, so profile 1 is made current
        // before its mode is set.
        deviceConfig.ProfileID = 1;
        deviceConfig.profiles[1].LedMode = static_cast<uint8_t>(ledMode);
        QCOMPARE(writeSettingsTable(&deviceConfig), SendOk);
        QCOMPARE(int(f->mouse->settings().effect), effect);
    }

    // Five profiles that all differ, profile 2 current.
    void settingsTable()
    {
        ConfigBlock c;
        c.ProfileID = 2;
        c.LiftHigh = 3;
        // Each profile gets distinct values, so the decoded table shows which profile every field
        // was taken from.
        for (int p = 0; p < 5; ++p) {
            c.profiles[p].scrollspeed = static_cast<uint8_t>(10 + p);
            c.profiles[p].pollrate = static_cast<uint8_t>(20 + p);
            c.profiles[p].dpi = static_cast<uint8_t>(p);
            c.profiles[p].LedMode = static_cast<uint8_t>(p);
            c.profiles[p].LedMoveOFF = static_cast<uint8_t>(p == 0 ? 255 : 0);
            c.profiles[p].LedSleepTime = static_cast<uint8_t>(p + 4);
        }
        QCOMPARE(writeSettingsTable(&c), SendOk);
        const DecodedSettings s = f->mouse->settings();
        // Scroll speed and poll rate are sent for all five profiles, in profile order.
        QCOMPARE(s.scrollSpeeds, (std::array<uint8_t, 5>{10, 11, 12, 13, 14}));
        QCOMPARE(s.pollRates, (std::array<uint8_t, 5>{20, 21, 22, 23, 24}));
        QCOMPARE(s.liftHigh, uint8_t(3));
        QCOMPARE(s.profile, uint8_t(2));
        QCOMPARE(s.ledMoveOff, uint8_t(255));  // profile 0
        QCOMPARE(s.ledSleepTime, uint8_t(4));  // profile 0
        // These three bytes come out as constants, independent of the configuration.
        QCOMPARE(s.fixed9, uint8_t(1));
        QCOMPARE(s.fixed10, uint8_t(1));
        QCOMPARE(s.fixed16, uint8_t(0x1F));
        // DPI stage and effect follow the current profile (ProfileID 2), while move-off and sleep
        // time come from profile 0.
        QCOMPARE(s.dpiStage, uint8_t(2));  // profile 2
        QCOMPARE(s.effect, uint8_t(3));    // profile 2's LedMode 2
        // The headers read as command, offset, length and marker: one 19-byte data frame at offset
        // 0 marked 0xD1, then a 1-byte frame at 0x7F marked 0xD3.
        QCOMPARE(f->frameHeaders(), (Headers{{0x01, 0, 19, 0xD1}, {0x01, 0x7F, 1, 0xD3}}));
        f->expectClean();
    }

    void settingsWithProfileOutOfRange()
    {
        // ProfileID 9 is past the five profiles, so the writer takes profile 0, whose dpi 5
        // becomes the stage byte.
        deviceConfig.ProfileID = 9;
        deviceConfig.profiles[0].dpi = 5;
        QCOMPARE(writeSettingsTable(&deviceConfig), SendOk);
        QCOMPARE(f->mouse->settings().dpiStage, uint8_t(5));
    }

    void settingsFailureLeavesTableUncommitted()
    {
        // Every 0x01 reply carries wrong data, so the first frame uses up its three tries, the
        // closing frame is never sent and nothing is committed.
        f->mouse->addFault({Fault::WrongData, 0x01, -1});
        QCOMPARE(writeSettingsTable(&deviceConfig), SendFailed);
        QCOMPARE(f->mouse->commitCount(1), 0);
        QCOMPARE(f->mouse->writeCount(), 3);
    }

    void lightingTable()
    {
        ProfileRecord& p0 = deviceConfig.profiles[0];
        // Every effect of profile 0 gets distinct colour, brightness and breath values, so the
        // decoded records show which of them each slot keeps.
        for (int m = 0; m < kLedEffectCount; ++m) {
            p0.leds[m].RGB = QColor(10 + m, 20 + m, 30 + m);
            p0.leds[m].bright = static_cast<uint32_t>(m + 1);
            p0.leds[m].breath = static_cast<uint32_t>(0x40 + m);
        }
        p0.leds[1].bright = 0x103;
        deviceConfig.ProfileID = 2;
        deviceConfig.profiles[2].leds[1].RGB = QColor(200, 200, 200);  // not profile 0: not sent
        QCOMPARE(writeLedTable(), SendOk);
        const DecodedLighting l = f->mouse->lighting();
        using R = Record8;
        // Every record starts with 0x80; record 0 carries nothing else, and only records 1 and 2
        // carry colour, taken from leds[1] and leds[2] (11,21,31 and 12,22,32).
        QCOMPARE(l.effects[0], (R{0x80, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(l.effects[1], (R{0x80, 11, 21, 31, 0x01, 0x00, 0x02, 0x03}));
        QCOMPARE(l.effects[2], (R{0x80, 12, 22, 32, 0x01, 0x42, 0x04, 0x03}));
        QCOMPARE(l.effects[3], (R{0x80, 0, 0, 0, 0x01, 0x43, 0x01, 0x03}));
        QCOMPARE(l.effects[4], (R{0x80, 0, 0, 0, 0x01, 0x44, 0x08, 5}));
        QCOMPARE(l.effects[5], (R{0x80, 0, 0, 0, 0x05, 0x49, 0x01, 10}));
        QCOMPARE(l.effects[6], (R{0x80, 0, 0, 0, 0x07, 0x00, 0x00, 12}));
        QCOMPARE(l.effects[7], (R{0x80, 0, 0, 0, 0x06, 0x4A, 0x00, 11}));
        QCOMPARE(l.effects[8], (R{0x80, 0, 0, 0, 0x08, 0x4C, 0x00, 13}));
        QCOMPARE(l.effects[9], (R{0x80, 0, 0, 0, 0x09, 0x4D, 0x00, 14}));
        // Ten 8-byte records make 80 bytes, sent as 24+24+24+8 at offsets 0, 0x18, 0x30 and 0x48,
        // followed by the 0x7F closing frame.
        QCOMPARE(f->frameHeaders(), (Headers{{0x04, 0x00, 24, 0xD1},
                                             {0x04, 0x18, 24, 0xD2},
                                             {0x04, 0x30, 24, 0xD2},
                                             {0x04, 0x48, 8, 0xD2},
                                             {0x04, 0x7F, 1, 0xD3}}));
        f->expectClean();
    }

    void invalidColourSendsZeros()
    {
        // A default QColor is invalid, so its colour bytes go out as 0 while the other bytes are
        // still taken from the record.
        deviceConfig.profiles[0].leds[1].RGB = QColor();
        deviceConfig.profiles[0].leds[1].bright = 2;
        QCOMPARE(writeLedTable(), SendOk);
        QCOMPARE(f->mouse->lighting().effects[1], (Record8{0x80, 0, 0, 0, 0x01, 0x00, 0x02, 2}));
    }

    void lightingFailureAtFrameTwo()
    {
        // Frame 1 gets one good reply; after that every 0x04 reply carries wrong data.
        f->mouse->addFault({Fault::HarmlessChange, 0x04, 1});
        f->mouse->addFault({Fault::WrongData, 0x04, -1});
        QCOMPARE(writeLedTable(), SendFailed);
        const Headers h = f->frameHeaders();
        QCOMPARE(h.size(), size_t(4));  // frame 1, then frame 2 three times
        for (size_t i = 1; i < h.size(); ++i)
            QCOMPARE(h[i], (std::array<int, 4>{0x04, 0x18, 24, 0xD2}));
        // After the failure, the lighting table (command 4) is left uncommitted.
        QCOMPARE(f->mouse->commitCount(4), 0);
    }

private:
    std::unique_ptr<DeviceFixture> f;
};

QTEST_GUILESS_MAIN(TstControlReports)
#include "tst_controlreports.moc"
