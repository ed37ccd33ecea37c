/*
 * Checks a widget holding three horizontal sliders, x, y and a link slider, whose
 * SliderChangedSignal reports the (x, y) pair. In pair mode x and y are shown; in single mode only
 * the link slider is shown, and it sets both values at once. The tests set values, move single
 * sliders, switch modes and change the range while a QSignalSpy records each emitted pair. They
 * then check the layout and style sheets that updateStyle and a resize derive from the global UI
 * scale and the shipped theme row. init gives each test a fresh TestEnv and a scale of 1.0.
 */
#include "widgets/mivotwobarslider.h"

#include "kittest.h"
#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using Pair = QPair<int, int>;
// Registers the list type with the meta-type system so QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(QList<Pair>)

namespace {

// Flattens the spy's recorded emissions into (x, y) pairs, so a whole emission sequence, with its
// order and repeats, is compared in one QCOMPARE.
QList<Pair> pairs(const QSignalSpy& spy)
{
    QList<Pair> out;
    for (const auto& args : spy)
        out << Pair(args.at(0).toInt(), args.at(1).toInt());
    return out;
}

}  // namespace

class TestTwoBarSlider : public QObject {
    Q_OBJECT

    TestEnv* m_env = nullptr;

private slots:
    void init()
    {
        m_env = new TestEnv;
        setUiScale(1.0);
    }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    void construction()
    {
        // The constructor arguments give the range: every slider comes out from 1 to 75, with
        // single and page steps of 1, and pair mode is the default.
        MivoTwoBarSlider w(nullptr, 75, 1);
        for (QSlider* s : {w.xSlider(), w.ySlider(), w.linkSlider()}) {
            QCOMPARE(s->parent(), &w);
            QCOMPARE(s->orientation(), Qt::Horizontal);
            QCOMPARE(s->minimum(), 1);
            QCOMPARE(s->maximum(), 75);
            QCOMPARE(s->singleStep(), 1);
            QCOMPARE(s->pageStep(), 1);
        }
        QVERIFY(!w.isSingleMode());
        QCOMPARE(w.styleSheet(), QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    }

    void setValues_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QList<Pair>>("emitted");
        // Every slider starts at the minimum of 1, so each row lists what setValues emits from (1,
        // 1). Pair mode reports x and then y as each changes. A value equal to the current one
        // emits nothing, and the single-mode rows pin that mode's sequence of pairs exactly.
        QTest::newRow("single mode") << true << 5 << 7
                                     << QList<Pair>{{5, 5}, {5, 1}, {5, 7}};
        QTest::newRow("single mode, only Y changes") << true << 1 << 9
                                                     << QList<Pair>{{1, 9}};
        QTest::newRow("pair mode") << false << 5 << 7 << QList<Pair>{{5, 1}, {5, 7}};
        QTest::newRow("nothing changes") << false << 1 << 1 << QList<Pair>{};
    }
    void setValues()
    {
        QFETCH(bool, single);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QList<Pair>, emitted);
        MivoTwoBarSlider w(nullptr, 75, 1);
        w.setSingleMode(single);
        QSignalSpy spy(&w, &MivoTwoBarSlider::SliderChangedSignal);
        w.setValues(a, b);
        QCOMPARE(pairs(spy), emitted);
    }

    void userMovesOneSlider()
    {
        MivoTwoBarSlider w(nullptr, 75, 1);
        w.setSingleMode(false);
        w.setValues(10, 20);
        QSignalSpy spy(&w, &MivoTwoBarSlider::SliderChangedSignal);
        // From (10, 20), one step up on x reports (11, 20) and one step down on y reports (11,
        // 19). Switching to single mode adds no entry, and setting the link slider to 40 reports
        // both values as 40 in a single emission.
        w.xSlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        w.ySlider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        w.setSingleMode(true);
        w.linkSlider()->setValue(40);
        QCOMPARE(pairs(spy), (QList<Pair>{{11, 20}, {11, 19}, {40, 40}}));
    }

    void modeShowsTheRightSliders()
    {
        QWidget top;
        auto* w = new MivoTwoBarSlider(&top, 75, 1);
        // isVisible is true only when every ancestor is shown, so the host is shown before the
        // children's visibility is tested.
        top.show();
        QVERIFY(w->xSlider()->isVisible() && w->linkSlider()->isVisible());
        w->setSingleMode(true);
        QVERIFY(w->linkSlider()->isVisible());
        QVERIFY(!w->xSlider()->isVisible() && !w->ySlider()->isVisible());
        w->setSingleMode(false);
        QVERIFY(!w->linkSlider()->isVisible());
        QVERIFY(w->xSlider()->isVisible() && w->ySlider()->isVisible());
    }

    void setRangeClampsAndReports()
    {
        MivoTwoBarSlider w(nullptr, 75, 1);
        w.setSingleMode(false);
        w.setValues(70, 60);
        QSignalSpy spy(&w, &MivoTwoBarSlider::SliderChangedSignal);
        // The arguments run maximum first, as the later 599, 0 call shows. Lowering the maximum to
        // 50 clamps x from 70 and reports (50, 60), then clamps y from 60 and reports (50, 50).
        w.setRange(50, 0);
        QCOMPARE(pairs(spy), (QList<Pair>{{50, 60}, {50, 50}}));
        w.setRange(599, 0);
        for (QSlider* s : {w.xSlider(), w.ySlider(), w.linkSlider()}) {
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 599);
        }
    }

    void geometry_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("x");
        QTest::addColumn<QRect>("link");
        QTest::addColumn<QRect>("y");
        QTest::newRow("1.0") << 1.0 << QRect(0, 0, 331, 9) << QRect(0, 9, 331, 12)
                             << QRect(0, 21, 331, 9);
        // Each scaled size is truncated and the sliders stack: 331 x 1.25 = 413.75 -> 413 wide,
        // the bars go from 9 to 11 high and the link from 12 to 15, so the link starts at 11 and y
        // at 11 + 15 = 26.
        QTest::newRow("1.25") << 1.25 << QRect(0, 0, 413, 11) << QRect(0, 11, 413, 15)
                              << QRect(0, 26, 413, 11);
    }
    void geometry()
    {
        QFETCH(double, scale);
        QFETCH(QRect, x);
        QFETCH(QRect, link);
        QFETCH(QRect, y);
        setUiScale(scale);
        MivoTwoBarSlider w(nullptr, 75, 1);
        // Before the first layout the top offsets are unscaled.
        QCOMPARE(w.linkSlider()->geometry().top(), 9);
        QCOMPARE(w.ySlider()->geometry().top(), 21);
        // updateStyle lays the sliders out at the current scale, and the data rows describe its
        // result.
        w.updateStyle();
        QCOMPARE(w.xSlider()->geometry(), x);
        QCOMPARE(w.linkSlider()->geometry(), link);
        QCOMPARE(w.ySlider()->geometry(), y);
    }

    void styleSheets_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("linkAfterUpdate");
        QTest::addColumn<QString>("linkAfterResize");
        // Theme row 0: (255,0,0), light (255,200,0).
        QTest::newRow("1.0")
            << 1.0
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{background: "
               "rgba(0,0,0,0);height: 9px;}QSlider::handle:horizontal{background: "
               "rgba(255,0,0,255);width: 16px;}"
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{height:6px;"
               "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(255,200,0), stop:1 "
               "rgb(255,0,0));;border-radius:3px;}QSlider::add-page:horizontal{height:6px;"
               "background:rgb(150,150,150);border-radius:3px;}QSlider::handle:horizontal{width:"
               "12px;background:rgba(255,0,0,255);margin:-3px 0px -3px 0px;border-radius:6px;}"
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{height:6px;"
               "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(255,0,0), stop:1 "
               "rgb(255,0,0));;border-radius:3px;}QSlider::add-page:horizontal{height:6px;"
               "background:rgb(150,150,150);border-radius:3px;}QSlider::handle:horizontal{width:"
               "12px;background:rgba(255,0,0,255);margin:-3px 0px -3px 0px;border-radius:6px;}";
        // At 1.25 the groove heights follow the same truncation, 9 -> 11 and 6 -> 7, as do the
        // link handle's width, 12 -> 15, and radius, 6 -> 7. The pair handle width of 16, the
        // 3-pixel margins and the groove radius stay unscaled. The link gradient starts at the
        // light colour after updateStyle and at the base colour after a resize.
        QTest::newRow("1.25")
            << 1.25
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{background: "
               "rgba(0,0,0,0);height: 11px;}QSlider::handle:horizontal{background: "
               "rgba(255,0,0,255);width: 16px;}"
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{height:7px;"
               "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(255,200,0), stop:1 "
               "rgb(255,0,0));;border-radius:3px;}QSlider::add-page:horizontal{height:7px;"
               "background:rgb(150,150,150);border-radius:3px;}QSlider::handle:horizontal{width:"
               "15px;background:rgba(255,0,0,255);margin:-3px 0px -3px 0px;border-radius:7px;}"
            << "QSlider{background: qrgb(0,0,0,0%);}QSlider::groove:horizontal{height:7px;"
               "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(255,0,0), stop:1 "
               "rgb(255,0,0));;border-radius:3px;}QSlider::add-page:horizontal{height:7px;"
               "background:rgb(150,150,150);border-radius:3px;}QSlider::handle:horizontal{width:"
               "15px;background:rgba(255,0,0,255);margin:-3px 0px -3px 0px;border-radius:7px;}";
    }
    void styleSheets()
    {
        QFETCH(double, scale);
        QFETCH(QString, pair);
        QFETCH(QString, linkAfterUpdate);
        QFETCH(QString, linkAfterResize);
        setUiScale(scale);
        MivoTwoBarSlider w(nullptr, 75, 1);
        w.show();  // a hidden widget gets its resize events only when shown
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.updateStyle();
        QCOMPARE(w.xSlider()->styleSheet(), pair);
        QCOMPARE(w.ySlider()->styleSheet(), pair);
        QCOMPARE(w.linkSlider()->styleSheet(), linkAfterUpdate);
        w.resize(400, 40);
        // The resize changes only the link sheet; the pair sheets stay as updateStyle left them.
        QCOMPARE(w.linkSlider()->styleSheet(), linkAfterResize);
        QCOMPARE(w.xSlider()->styleSheet(), pair);
    }

    void themeRowOutOfRange()
    {
        // A theme row of 99 falls back to row 0, whose colour then appears in the sheet.
        setShippedKey("Config/GColorID", 99);
        MivoTwoBarSlider w(nullptr, 75, 1);
        w.updateStyle();
        QVERIFY(w.xSlider()->styleSheet().contains("rgba(255,0,0,255)"));
        // The key is read again on each updateStyle, so a changed row takes effect without
        // building a new widget.
        setShippedKey("Config/GColorID", 3);
        w.updateStyle();
        QVERIFY(w.xSlider()->styleSheet().contains("rgba(219,200,182,255)"));
    }
};

QTEST_MAIN(TestTwoBarSlider)
#include "tst_twobarslider.moc"
