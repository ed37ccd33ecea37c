// The DPI table: stage count, stage pairs in the sensor's order, the poll's limit, and a failure
// that leaves the table uncommitted.

#include "device/dpireport.h"
#include "devicefixture.h"

using Fault = EmulatedMouse::Fault;

// Exercises writeDpiTable against the emulated mouse. The stage count comes from the product
// setting PROFILE/DPICount and the sensor model from the shipped MouseSenSor/1. Each stage's X and
// Y are packed into two byte pairs whose order and form depend on the sensor. The table goes out
// as one count frame, eight 5-byte stage frames and a closing frame, and the emulator reports both
// the decoded table and which tables it committed.
class TstDpiReport : public QObject {
    Q_OBJECT
private slots:
    void init() { f.reset(new DeviceFixture); }
    void cleanup()
    {
        // sensorLimitByte is global, so it is reset here to keep a limit set by one test from
        // reaching the next.
        sensorLimitByte = 0;
        f.reset();
    }

    // Stage count 3: stages 3-7 carry enable 0 but still their pairs; sensor 3104 puts Y first.
    void dpiTable()
    {
        f->setShipped("MouseSenSor/1", 3104);
        // The setting stores the count XOR 7, so 7 ^ 3 reads back as a stage count of 3.
        f->setProduct("PROFILE/DPICount", 7 ^ 3);
        ProfileRecord& p = deviceConfig.profiles[0];
        for (int i = 0; i < 8; ++i) {
            p.dpiStages[i].used = 1;
            p.dpiStages[i].x = uint32_t(20 + i);
            p.dpiStages[i].y = 110;
        }
        deviceConfig.profiles[1].dpiStages[0].x = 99;  // only the given profile is sent
        QCOMPARE(writeDpiTable(0), SendOk);
        const DecodedDpi d = f->mouse->dpi();
        QCOMPARE(d.stageCount, uint8_t(3));
        for (int i = 0; i < 8; ++i) {
            // Stages past the count are still sent, with enable 0, rather than skipped.
            QCOMPARE(int(d.stages[size_t(i)].enable), i < 3 ? 1 : 0);
            QCOMPARE(int(d.stages[size_t(i)].first[0]), 0x39);  // Y 110 -> (57, 1)
            QCOMPARE(int(d.stages[size_t(i)].first[1]), 1);
            // Sensor 3104 sends Y in the first pair and X in the second, so X = 20+i appears as
            // (20+i, 0).
            QCOMPARE(int(d.stages[size_t(i)].second[0]), 20 + i);
            QCOMPARE(int(d.stages[size_t(i)].second[1]), 0);
        }
        Headers expected{{0x02, 0, 1, 0xD1}};
        // Stage i sits at offset 5*i+1, right after the 1-byte count, so the eight stages span
        // offsets 1 to 40.
        for (int i = 0; i < 8; ++i)
            expected.push_back({0x02, 5 * i + 1, 5, 0xD2});
        expected.push_back({0x02, 0x7F, 1, 0xD3});
        QCOMPARE(f->frameHeaders(), expected);
        f->expectClean();
    }

    void dpiTableStageCounts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sent");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("8") << 8 << 8;
        // A count of 0, or one above 8, is sent as 8.
        QTest::newRow("0 means 8") << 0 << 8;
        QTest::newRow("9 means 8") << 9 << 8;
    }
    void dpiTableStageCounts()
    {
        QFETCH(int, stored);
        QFETCH(int, sent);
        f->setProduct("PROFILE/DPICount", 7 ^ stored);
        QCOMPARE(writeDpiTable(0), SendOk);
        QCOMPARE(int(f->mouse->dpi().stageCount), sent);
    }

    void xOnlySensorsAndUnlisted()
    {
        deviceConfig.profiles[0].dpiStages[0] = DpiStage{1, 0, 0, 240, 5};
        // Sensor 33352 encodes X into both pairs and ignores Y; sensor 3000 is not listed, so both
        // pairs are zero while enable stays 1.
        f->setShipped("MouseSenSor/1", 33352);
        QCOMPARE(writeDpiTable(0), SendOk);
        DecodedDpiStage s = f->mouse->dpi().stages[0];
        QCOMPARE((Bytes{s.enable, s.first[0], s.first[1], s.second[0], s.second[1]}), (Bytes{1, 188, 1, 188, 1}));
        f->setShipped("MouseSenSor/1", 3000);
        QCOMPARE(writeDpiTable(0), SendOk);
        s = f->mouse->dpi().stages[0];
        QCOMPARE((Bytes{s.enable, s.first[0], s.first[1], s.second[0], s.second[1]}), (Bytes{1, 0, 0, 0, 0}));
    }

    void sensorLimitFromThePoll()
    {
        f->setShipped("MouseSenSor/1", 3395);
        deviceConfig.profiles[0].dpiStages[0] = DpiStage{1, 0, 0, 450, 450};
        // The limit byte taken from the poll changes how the same DPI is encoded; cleanup puts it
        // back to 0.
        sensorLimitByte = 8;
        QCOMPARE(writeDpiTable(0), SendOk);
        QCOMPARE(int(f->mouse->dpi().stages[0].first[0]), 0x8F);
    }

    void failureInTheMiddleLeavesTableUncommitted()
    {
        deviceConfig.profiles[0].dpiStages[0] = DpiStage{1, 0, 0, 10, 10};
        QCOMPARE(writeDpiTable(0), SendOk);
        const Bytes before = f->mouse->committedTable(2);
        f->mouse->clearLog();
        deviceConfig.profiles[0].dpiStages[0] = DpiStage{1, 0, 0, 20, 20};
        // The count frame and stages 0 and 1 get good replies; stage 2 then fails on all three
        // tries, which gives 3 + 3 headers.
        f->mouse->addFault({Fault::HarmlessChange, 0x02, 3});
        f->mouse->addFault({Fault::WrongData, 0x02, -1});
        QCOMPARE(writeDpiTable(0), SendFailed);
        // The committed table still holds the first write's values, and only that first write was
        // ever committed.
        QCOMPARE(f->mouse->committedTable(2), before);
        QCOMPARE(f->frameHeaders().size(), size_t(3 + 3));
        QCOMPARE(f->mouse->commitCount(2), 1);
    }

private:
    std::unique_ptr<DeviceFixture> f;
};

QTEST_GUILESS_MAIN(TstDpiReport)
#include "tst_dpireport.moc"
