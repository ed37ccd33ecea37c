// The sensors' DPI steps: the pair the mouse receives and the DPI shown, the step tables, and
// steps outside what a sensor can encode.

#include "storage/dpisteps.h"

#include <QVector>
#include <QtTest>

class TstDpiSteps : public QObject {
    Q_OBJECT
private slots:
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
        // As steps 1 and 75.
        const DpiPair low = encodeDpiStep(3325, 0, 0), high = encodeDpiStep(3325, 1000, 0);
        QCOMPARE((QVector<int>{low.value, low.range, high.value, high.range}), (QVector<int>{2, 0, 115, 1}));
        QCOMPARE(stepTable3333(1), 0);
        QCOMPARE(stepTable3325(51), 0);
        QCOMPARE(stepTable3311(121), 0);
    }
};

QTEST_GUILESS_MAIN(TstDpiSteps)
#include "tst_dpisteps.moc"
