/*
 * Checks the free functions of the UI scale: mapping a screen's pixel ratio to one of seventeen
 * steps, picking a step whose window fits the available screen area, matching a window width to a
 * step within a small tolerance, and setting widget geometry scaled by a factor. Some of these
 * write the global scale, so init puts it back to 1.0 before each test.
 */
#include "widgets/uiscale.h"

#include <QWidget>
#include <QtTest>

class TestUiScale : public QObject {
    Q_OBJECT

private slots:
    void init() { setUiScale(1.0); }

    void scaleStepFromRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("scale");
        // Steps run 0.25 apart, from index 0 at 1.0 to index 16 at 5.0, so index 5 is 2.25 and
        // index 10 is 3.5. Ratios below 1.1, including a negative one, stay at index 0.
        QTest::newRow("96 dpi") << 96 / 96.0 << 0 << 1.0;
        QTest::newRow("just below 1.1") << 1.0999 << 0 << 1.0;
        QTest::newRow("1.1 reaches the first step") << 1.1 << 1 << 1.25;
        QTest::newRow("120 dpi") << 120 / 96.0 << 1 << 1.25;
        QTest::newRow("just below 1.4") << 1.3999 << 1 << 1.25;
        // The row checks that floating-point rounding of 134.4 / 96 does not drop the result to
        // step 1.
        QTest::newRow("134.4 dpi is 1.4 despite rounding") << 134.4 / 96.0 << 2 << 1.5;
        QTest::newRow("144 dpi") << 144 / 96.0 << 2 << 1.5;
        QTest::newRow("168 dpi") << 168 / 96.0 << 3 << 1.75;
        QTest::newRow("192 dpi") << 192 / 96.0 << 4 << 2.0;
        QTest::newRow("2.1") << 2.1 << 5 << 2.25;
        QTest::newRow("3.3") << 3.3 << 10 << 3.5;
        QTest::newRow("4.79") << 4.79 << 15 << 4.75;
        QTest::newRow("4.8") << 4.8 << 16 << 5.0;
        QTest::newRow("461 dpi") << 461 / 96.0 << 16 << 5.0;
        QTest::newRow("nothing beyond 5.0") << 10.0 << 16 << 5.0;
        QTest::newRow("a broken screen report") << -1.0 << 0 << 1.0;
    }
    void scaleStepFromRatio()
    {
        QFETCH(double, ratio);
        QFETCH(int, index);
        QFETCH(double, scale);
        QCOMPARE(scaleIndexForRatio(ratio), index);
        QCOMPARE(scaleForIndex(scaleIndexForRatio(ratio)), scale);
    }

    void scaleForIndexStaysInTable()
    {
        // Indices outside the table clamp to its ends.
        QCOMPARE(scaleForIndex(-3), 1.0);
        QCOMPARE(scaleForIndex(40), 5.0);
    }

    void nullScreenKeepsTheSmallestStep()
    {
        const ScaleStep step = scaleStepForScreen(nullptr);
        QCOMPARE(step.index, 0);
        QCOMPARE(step.scale, 1.0);
    }

    // The window never grows beyond the screen's available area: the next smaller step is taken.
    void fittingScale_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("fitting");
        // A requested step is lowered to the largest one whose window fits. 1248 x 800 fits step 1
        // exactly, and one pixel less of height drops to step 0. Step 0 is also kept when not even
        // the base window fits, and an unknown area keeps the step asked for.
        QTest::newRow("1366 x 768 at 120 dpi") << 1 << QSize(1366, 768) << 0;
        QTest::newRow("1366 x 728 under a panel at 120 dpi") << 1 << QSize(1366, 728) << 0;
        QTest::newRow("1920 x 1200 at 144 dpi") << 2 << QSize(1920, 1200) << 2;
        QTest::newRow("1920 x 1080 at 192 dpi") << 4 << QSize(1920, 1080) << 2;
        QTest::newRow("exactly 1248 x 800") << 1 << QSize(1248, 800) << 1;
        QTest::newRow("one pixel short") << 1 << QSize(1248, 799) << 0;
        QTest::newRow("smaller than the base window") << 3 << QSize(800, 600) << 0;
        QTest::newRow("area not known") << 5 << QSize() << 5;
    }
    void fittingScale()
    {
        QFETCH(int, index);
        QFETCH(QSize, available);
        QFETCH(int, fitting);
        QCOMPARE(fittingScaleIndex(index, available), fitting);
    }

    void isNearValue_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("near");
        // A difference of 8 below and 9 above counts as near, while 10 either way does not.
        QTest::newRow("1240") << 1240 << 1248 << true;
        QTest::newRow("1257") << 1257 << 1248 << true;
        QTest::newRow("1238") << 1238 << 1248 << false;
        QTest::newRow("1258") << 1258 << 1248 << false;
    }
    void isNearValue()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, near);
        QCOMPARE(::isNearValue(a, b), near);
    }

    void initialWidthSteps_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("index");
        // The widths 999, 1248, 1498 and 1748 map to steps 0 to 3. 1490 lies 8 below 1498 and
        // still matches step 2, and 1998 gives -1.
        QTest::newRow("999") << 999 << 0;
        QTest::newRow("1248") << 1248 << 1;
        QTest::newRow("1498") << 1498 << 2;
        QTest::newRow("1748") << 1748 << 3;
        QTest::newRow("1490 near 1498") << 1490 << 2;
        QTest::newRow("1998 matches none") << 1998 << -1;
    }
    void initialWidthSteps()
    {
        QFETCH(int, width);
        QFETCH(int, index);
        QCOMPARE(initialWidthStepIndex(width), index);
    }

    void scaledGeometrySetsTheScale()
    {
        QWidget w;
        // Every value is multiplied by the factor and truncated: 670 x 1.5 = 1005 and 33 x 1.5 =
        // 49.5 -> 49. The factor also becomes the global scale.
        setScaledGeometry(&w, 1.5, 670, 33, 100, 20);
        QCOMPARE(w.geometry(), QRect(1005, 49, 150, 30));
        QCOMPARE(uiScale(), 1.5);

        // Each product is truncated on its own: 7 x 1.25 = 8.75 -> 8.
        setScaledGeometry(&w, 1.25, 7, 7, 7, 7);
        QCOMPARE(w.geometry(), QRect(8, 8, 8, 8));
        QCOMPARE(uiScale(), 1.25);
    }

    void scaledGeometryWithEmptySize()
    {
        QWidget parent;
        auto* w = new QWidget(&parent);
        // With a zero size only the position is scaled, from 10 and 20 to 15 and 30.
        setScaledGeometry(w, 1.5, 10, 20, 0, 0);
        QCOMPARE(w->pos(), QPoint(15, 30));
        QVERIFY(w->size().isEmpty());
    }

    void scaleWidgetGeometry_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("once");
        QTest::addColumn<QRect>("twice");
        // scaleWidgetGeometry scales the widget's current geometry and leaves the global scale
        // alone, so a second call compounds: 15 x 1.5 = 22.5 -> 22 and 30 x 1.5 = 45. At 1.25, 10
        // goes to 12.5 -> 12 and then to 15, and 20 goes to 25 and then to 31.25 -> 31.
        QTest::newRow("1.5") << 1.5 << QRect(15, 15, 30, 30) << QRect(22, 22, 45, 45);
        QTest::newRow("1.25") << 1.25 << QRect(12, 12, 25, 25) << QRect(15, 15, 31, 31);
    }
    void scaleWidgetGeometry()
    {
        QFETCH(double, scale);
        QFETCH(QRect, once);
        QFETCH(QRect, twice);
        QWidget w;
        w.setGeometry(10, 10, 20, 20);
        ::scaleWidgetGeometry(&w, scale);
        QCOMPARE(w.geometry(), once);
        QCOMPARE(uiScale(), 1.0);
        ::scaleWidgetGeometry(&w, scale);
        QCOMPARE(w.geometry(), twice);
    }
};

QTEST_MAIN(TestUiScale)
#include "tst_uiscale.moc"
