// The sensors' DPI steps: the pair the mouse receives and the DPI shown, the step tables, and
// steps outside what a sensor can encode.

#include "storage/dpisteps.h"

#include <QVector>
#include <QtTest>

#include <climits>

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

    // Steps outside what a table sensor can encode are sent as the nearest end of its range; no
    // step reads outside a table, and no step shows a DPI that wrapped round.
    void stepsOutsideTheTables_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("first");  // the range of steps a table sensor encodes
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("lowValue");  // the pair of step `first`
        QTest::addColumn<int>("lowRange");
        QTest::addColumn<int>("highValue");  // the pair of step `last`
        QTest::addColumn<int>("highRange");
        QTest::newRow("3325") << 3325 << 1 << 75 << 2 << 0 << 115 << 1;
        QTest::newRow("33252") << 33252 << 1 << 75 << 2 << 0 << 115 << 1;
        QTest::newRow("3327") << 3327 << 1 << 113 << 4 << 0 << 140 << 4;
        QTest::newRow("3311") << 3311 << 1 << 180 << 0 << 0 << 143 << 1;
        QTest::newRow("33112") << 33112 << 1 << 180 << 0 << 0 << 143 << 1;
        QTest::newRow("3333") << 3333 << 2 << 120 << 4 << 0 << 187 << 1;
        QTest::newRow("3335") << 3335 << 1 << 240 << 0 << 0 << 188 << 1;
        QTest::newRow("33352") << 33352 << 1 << 240 << 0 << 0 << 188 << 1;
        // Sensors without a table: only what they show is checked here (first > last).
        for (int s : {3360, 3370, 3212, 3104, 31042, 3389, 3395, 33952, 3399})
            QTest::addRow("%d", s) << s << 1 << 0 << 0 << 0 << 0 << 0;
    }
    void stepsOutsideTheTables()
    {
        QFETCH(int, sensor);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, lowValue);
        QFETCH(int, lowRange);
        QFETCH(int, highValue);
        QFETCH(int, highRange);
        const QVector<int> low{lowValue, lowRange};
        const QVector<int> high{highValue, highRange};
        const auto pairOf = [sensor](uint32_t step) {
            const DpiPair p = encodeDpiStep(sensor, step, 8);
            return QVector<int>{p.value, p.range};
        };
        if (first <= last) {
            QCOMPARE(pairOf(uint32_t(first)), low);
            QCOMPARE(pairOf(uint32_t(last)), high);
            QVector<uint32_t> outside{uint32_t(first) - 1, uint32_t(last) + 1, 255u, 1000u, 65535u, 70000u,
                                      0xFFFFFFFFu};
            if (first > 1)
                outside << 0u;
            for (uint32_t v : outside)
                QCOMPARE(pairOf(v), v < uint32_t(first) ? low : high);
        }

        // The DPI shown for any step holds in an int: the largest and the most negative step show
        // the ends of its range, not a value that wrapped round.
        QCOMPARE(dpiStepToValue(INT_MAX, sensor), INT_MAX);
        QCOMPARE(dpiStepToValue(INT_MIN, sensor), INT_MIN);
        QCOMPARE(stepTable3333(1), 0);
        QCOMPARE(stepTable3325(51), 0);
        QCOMPARE(stepTable3311(121), 0);
    }
};

QTEST_GUILESS_MAIN(TstDpiSteps)
#include "tst_dpisteps.moc"
