// Sensor encodings of DPI steps, the shown DPI, and the DPI table.

#include "device/dpireport.h"
#include "devicefixture.h"

using Fault = EmulatedMouse::Fault;

class TstDpiReport : public QObject {
    Q_OBJECT
private slots:
    void init() { f.reset(new DeviceFixture); }
    void cleanup()
    {
        sensorLimitByte = 0;
        f.reset();
    }

    // (sensor, step) -> the pair the mouse receives and the DPI shown, at every threshold.
    void encodesSteps_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("shown");
        auto row = [](const char* name, int sensor, int step, int value, int range, int shown, int limit = 0) {
            QTest::newRow(name) << sensor << step << limit << value << range << shown;
        };
        row("3325 1", 3325, 1, 2, 0, 100);
        row("3325 50", 3325, 50, 115, 0, 5000);
        row("3325 51", 3325, 51, 59, 1, 5200);
        row("3325 75", 3325, 75, 115, 1, 10000);
        row("33252 51", 33252, 51, 59, 1, 5200);
        row("3327 1", 3327, 1, 4, 0, 200);
        row("3327 61", 3327, 61, 140, 0, 6200);
        row("3327 62", 3327, 62, 72, 1, 6400);
        row("3327 92", 3327, 92, 140, 1, 12400);
        row("3327 93", 3327, 93, 95, 4, 12600);
        row("3327 106", 3327, 106, 124, 4, 16400);
        row("3327 113", 3327, 113, 140, 4, 18600);
        row("3311 120", 3311, 120, 143, 0, 12000);
        row("3311 121", 3311, 121, 72, 1, 12200);
        row("33112 180", 33112, 180, 143, 1, 24000);
        row("3333 2", 3333, 2, 4, 0, 200);
        row("3333 79", 3333, 79, 185, 0, 7900);
        row("3333 80", 3333, 80, 93, 1, 8000);
        row("3333 81", 3333, 81, 95, 1, 8200);
        row("3333 120", 3333, 120, 187, 1, 16000);
        row("3335 160", 3335, 160, 188, 0, 16000);
        row("33352 161", 33352, 161, 96, 1, 16200);
        row("33352 240", 33352, 240, 188, 1, 32000);
        row("3360 120", 3360, 120, 119, 0, 12000);
        row("3360 121", 3360, 121, 60, 1, 12200);
        row("3370 200", 3370, 200, 199, 0, 10000);
        row("3370 201", 3370, 201, 100, 1, 10100);
        row("3212 63", 3212, 63, 63, 0, 2400);
        row("3212 64", 3212, 64, 32, 1, 2430);
        row("3212 94", 3212, 94, 62, 1, 4710);
        row("3212 95", 3212, 95, 32, 2, 4860);
        row("3212 21", 3212, 21, 21, 0, 800);
        row("3104 14", 3104, 14, 14, 0, 500);
        row("3104 20", 3104, 20, 20, 0, 800);
        row("3104 106", 3104, 106, 106, 0, 4240);
        row("3104 110", 3104, 110, 57, 1, 4560);
        row("3389 320", 3389, 320, 0x40, 0x01, 16000);
        row("3389 480", 3389, 480, 0x40, 0x81, 32000);
        row("33952 519", 33952, 519, 0x07, 0x02, 26000);
        row("33952 520", 33952, 520, 0x04, 0x81, 26100);
        row("3395 450 limit 8", 3395, 450, 0x8F, 0x01, 22550, 8);
        row("3395 450 limit 0", 3395, 450, 0xC2, 0x01, 22550, 0);
        row("3399 399", 3399, 399, 0, 0, 20000);
        row("3399 400", 3399, 400, 0, 0, 20100);
        row("unlisted", 3000, 50, 0, 0, 0);
    }
    void encodesSteps()
    {
        QFETCH(int, sensor);
        QFETCH(int, step);
        QFETCH(int, limit);
        QFETCH(int, value);
        QFETCH(int, range);
        QFETCH(int, shown);
        const DpiPair p = encodeDpiStep(sensor, uint32_t(step), uint8_t(limit));
        QCOMPARE(int(p.value), value);
        QCOMPARE(int(p.range), range);
        QCOMPARE(dpiStepToValue(step, sensor), shown);
    }

    // Table index = shown DPI / unit of the range (3327 starts one unit up); every entry a byte
    // and no entry below the one before.
    void tablesAgreeWithShownDpi_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("3325") << 3325 << 1 << 50;
        QTest::newRow("3327") << 3327 << 1 << 61;
        QTest::newRow("3311") << 3311 << 1 << 120;
        QTest::newRow("3333") << 3333 << 2 << 79;
        QTest::newRow("3335") << 3335 << 1 << 160;
    }
    void tablesAgreeWithShownDpi()
    {
        QFETCH(int, sensor);
        QFETCH(int, first);
        QFETCH(int, last);
        int previous = -1;
        for (int v = first; v <= last; ++v) {
            const int offset = sensor == 3327 ? 1 : 0;
            QCOMPARE(dpiStepToValue(v, sensor) / 100, v + offset);
            const int entry = encodeDpiStep(sensor, uint32_t(v), 0).value;
            QVERIFY(entry >= previous);
            previous = entry;
        }
    }

    // Steps outside what a table sensor can encode read nothing outside a table.
    void stepsOutsideTheTables_data()
    {
        QTest::addColumn<int>("sensor");
        for (int s : {3325, 33252, 3327, 3311, 33112, 3333, 3335, 33352, 3360, 3370, 3212, 3104, 3389, 3395, 33952})
            QTest::addRow("%d", s) << s;
    }
    void stepsOutsideTheTables()
    {
        QFETCH(int, sensor);
        for (uint32_t v : {0u, 1u, 76u, 114u, 121u, 181u, 241u, 255u, 1000u, 65535u, 70000u, 0xFFFFFFFFu}) {
            encodeDpiStep(sensor, v, 8);
            dpiStepToValue(int(v), sensor);
        }
        const DpiPair low = encodeDpiStep(3325, 0, 0), high = encodeDpiStep(3325, 1000, 0);
        QCOMPARE((Bytes{low.value, low.range, high.value, high.range}), (Bytes{2, 0, 115, 1}));  // as steps 1 and 75
        QCOMPARE(stepTable3333(1), 0);
        QCOMPARE(stepTable3325(51), 0);
        QCOMPARE(stepTable3311(121), 0);
    }

    // Stage count 3: stages 3-7 carry enable 0 but still their pairs; sensor 3104 puts Y first.
    void dpiTable()
    {
        f->setShipped("MouseSenSor/1", 3104);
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
            QCOMPARE(int(d.stages[size_t(i)].enable), i < 3 ? 1 : 0);
            QCOMPARE(int(d.stages[size_t(i)].first[0]), 0x39);  // Y 110 -> (57, 1)
            QCOMPARE(int(d.stages[size_t(i)].first[1]), 1);
            QCOMPARE(int(d.stages[size_t(i)].second[0]), 20 + i);
            QCOMPARE(int(d.stages[size_t(i)].second[1]), 0);
        }
        Headers expected{{0x02, 0, 1, 0xD1}};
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
        f->mouse->addFault({Fault::HarmlessChange, 0x02, 3});
        f->mouse->addFault({Fault::WrongData, 0x02, -1});
        QCOMPARE(writeDpiTable(0), SendFailed);
        QCOMPARE(f->mouse->committedTable(2), before);
        QCOMPARE(f->frameHeaders().size(), size_t(3 + 3));
        QCOMPARE(f->mouse->commitCount(2), 1);
    }

private:
    std::unique_ptr<DeviceFixture> f;
};

QTEST_GUILESS_MAIN(TstDpiReport)
#include "tst_dpireport.moc"
