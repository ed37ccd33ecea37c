// One DPI stage row: the sensor table (range, end labels from dpiStepToValue, "Link XY", the
// product rule of sensor 3327), the shown resolution, what the row reports for the user's
// changes and presses, and its layout at two scales.

#include "pagefixture.h"
#include "pages/performance/dpisensorrange.h"
#include "pages/performance/mivosingledpi.h"
#include "storage/dpisteps.h"
#include "storage/settings.h"
#include "widgets/mivolabel.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>

namespace {

// A parent that counts the presses that reach it (a press that reaches the main window starts a
// window drag).
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

QString dpiText(int value)
{
    return QStringLiteral("DPI : %1").arg(value);
}

}  // namespace

class TestDpiRow : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<PageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void sensorTable_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("minStep");
        QTest::addColumn<int>("maxStep");
        QTest::addColumn<int>("lowLabel");
        QTest::addColumn<int>("highLabel");
        QTest::addColumn<bool>("linkShown");
        const QString any = QStringLiteral("VELDRAKE2");
        QTest::newRow("3325") << 3325 << any << 1 << 50 << 100 << 5000 << false;
        QTest::newRow("33252") << 33252 << any << 1 << 75 << 100 << 10000 << false;
        QTest::newRow("3311") << 3311 << any << 1 << 120 << 100 << 12000 << false;
        QTest::newRow("33112") << 33112 << any << 1 << 180 << 100 << 24000 << false;
        QTest::newRow("3370") << 3370 << any << 1 << 290 << 50 << 19000 << false;
        QTest::newRow("3327 short-range product") << 3327 << "Q356-RGB" << 1 << 92 << 200 << 12400 << false;
        QTest::newRow("3327 another short-range product") << 3327 << "DRAVOSK" << 1 << 92 << 200 << 12400 << false;
        QTest::newRow("3327 name in lower case") << 3327 << "q356-rgb" << 1 << 106 << 200 << 16400 << false;
        QTest::newRow("3327 other product") << 3327 << any << 1 << 106 << 200 << 16400 << false;
        QTest::newRow("3327 no product") << 3327 << "" << 1 << 106 << 200 << 16400 << false;
        QTest::newRow("3360") << 3360 << any << 1 << 180 << 100 << 24000 << true;
        QTest::newRow("3389") << 3389 << any << 2 << 480 << 100 << 32000 << true;
        QTest::newRow("3212") << 3212 << any << 16 << 111 << 600 << 7200 << false;
        QTest::newRow("3104") << 3104 << any << 14 << 105 << 500 << 4200 << true;
        QTest::newRow("31042") << 31042 << any << 14 << 158 << 500 << 8400 << true;
        QTest::newRow("3335") << 3335 << any << 1 << 160 << 100 << 16000 << false;
        QTest::newRow("33352") << 33352 << any << 1 << 240 << 100 << 32000 << false;
        QTest::newRow("3333") << 3333 << any << 2 << 120 << 200 << 16000 << false;
        QTest::newRow("33952") << 33952 << any << 0 << 779 << 50 << 52000 << false;
        QTest::newRow("3395") << 3395 << any << 0 << 519 << 50 << 26000 << false;
        QTest::newRow("3399") << 3399 << any << 0 << 599 << 50 << 40000 << true;
    }
    void sensorTable()
    {
        QFETCH(int, sensor);
        QFETCH(QString, product);
        QFETCH(int, minStep);
        QFETCH(int, maxStep);
        QFETCH(int, lowLabel);
        QFETCH(int, highLabel);
        QFETCH(bool, linkShown);
        writeCurrentProductName(product);

        // The labels are dpiStepToValue at both ends of the range.
        QCOMPARE(dpiStepToValue(minStep, sensor), lowLabel);
        QCOMPARE(dpiStepToValue(maxStep, sensor), highLabel);

        MivoSingleDPI row(nullptr, 3);
        row.setSensor(sensor);
        QCOMPARE(row.sensor(), sensor);
        for (QSlider* s : {row.slider()->xSlider(), row.slider()->ySlider(), row.slider()->linkSlider()}) {
            QCOMPARE(s->minimum(), minStep);
            QCOMPARE(s->maximum(), maxStep);
        }
        QCOMPARE(row.minLabel()->m_Text, QString::number(lowLabel));
        QCOMPARE(row.maxLabel()->m_Text, QString::number(highLabel));
        QCOMPARE(row.linkBox()->isVisibleTo(&row), linkShown);
    }

    // A sensor the table does not list keeps what the row showed, and every resolution is 0.
    void unlistedSensor()
    {
        DpiSensorRange untouched;
        QVERIFY(!dpiSensorRange(3000, false, untouched));

        MivoSingleDPI fresh(nullptr, 0);
        fresh.setSensor(3000);
        QCOMPARE(fresh.slider()->xSlider()->minimum(), 1);
        QCOMPARE(fresh.slider()->xSlider()->maximum(), 75);
        QCOMPARE(fresh.minLabel()->m_Text, QStringLiteral("100"));
        QCOMPARE(fresh.maxLabel()->m_Text, QStringLiteral("10000"));
        QVERIFY(fresh.linkBox()->isVisibleTo(&fresh));

        MivoSingleDPI row(nullptr, 0);
        row.setSensor(3389);
        row.setSensor(3000);
        QCOMPARE(row.sensor(), 3000);
        QCOMPARE(row.slider()->ySlider()->minimum(), 2);
        QCOMPARE(row.slider()->ySlider()->maximum(), 480);
        QCOMPARE(row.maxLabel()->m_Text, QStringLiteral("32000"));
        QVERIFY(row.linkBox()->isVisibleTo(&row));
        row.setXY(100, 200);
        QCOMPARE(row.dpiLabel()->m_Text, dpiText(0));
    }

    void shownResolution_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("shown");
        QTest::newRow("the Y step, not X") << 3325 << 10 << 20 << 2000;
        QTest::newRow("3395 step 0") << 3395 << 0 << 0 << 50;
        QTest::newRow("3327 step 106") << 3327 << 5 << 106 << 16400;
        QTest::newRow("3212 step 111") << 3212 << 16 << 111 << 7200;
        // Out of range: the slider shows the nearest end, the label the step given.
        QTest::newRow("beyond the range") << 3325 << 10 << 60 << 7000;
    }
    void shownResolution()
    {
        QFETCH(int, sensor);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, shown);
        MivoSingleDPI row(nullptr, 0);
        row.setSensor(sensor);
        row.setXY(x, y);
        QCOMPARE(row.dpiLabel()->m_Text, dpiText(shown));
        QCOMPARE(row.slider()->ySlider()->value(), qBound(row.slider()->ySlider()->minimum(), y,
                                                           row.slider()->ySlider()->maximum()));
    }

    // What the user's changes report: moves of the single slider set X and Y alike, the link box
    // reports only the link, the enable box only the flag.
    void userChangesReport()
    {
        MivoSingleDPI row(nullptr, 5);
        row.setSensor(3360);
        row.setLinked(1);
        row.setXY(10, 20);
        row.setStageEnabled(1);
        QSignalSpy dpi(&row, &MivoSingleDPI::DPISignal);
        QSignalSpy link(&row, &MivoSingleDPI::LinkSignal);
        QSignalSpy enable(&row, &MivoSingleDPI::EnableSignal);

        row.slider()->linkSlider()->setValue(30);
        QCOMPARE(dpi.count(), 1);
        QCOMPARE(dpi.at(0), (QVariantList{30, 30, QVariant::fromValue(quint8(5))}));
        QCOMPARE(row.dpiLabel()->m_Text, dpiText(3000));

        dpi.clear();
        row.linkBox()->click();  // unlink: two sliders, nothing moves
        QCOMPARE(link.count(), 1);
        QCOMPARE(link.at(0), (QVariantList{QVariant::fromValue(quint8(0)), QVariant::fromValue(quint8(5))}));
        QCOMPARE(dpi.count(), 0);
        QVERIFY(!row.slider()->isSingleMode());
        // The two sliders now shown hold the steps the single slider set.
        QCOMPARE(row.slider()->xSlider()->value(), 30);
        QCOMPARE(row.slider()->ySlider()->value(), 30);

        row.slider()->ySlider()->setValue(40);
        QCOMPARE(dpi.last(), (QVariantList{30, 40, QVariant::fromValue(quint8(5))}));

        row.linkBox()->click();  // linking again leaves X and Y apart until the slider moves
        QCOMPARE(link.last().at(0).value<quint8>(), quint8(1));
        QCOMPARE(dpi.count(), 1);
        QVERIFY(row.slider()->isSingleMode());

        row.enableBox()->click();
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.at(0), (QVariantList{QVariant::fromValue(quint8(0)), QVariant::fromValue(quint8(5))}));
        QCOMPARE(row.enableFlag(), quint8(0));
    }

    // A sensor that hides "Link XY" still follows the stored link flag.
    void hiddenLinkFollowsFlag()
    {
        MivoSingleDPI row(nullptr, 0);
        row.setSensor(3325);
        QVERIFY(!row.linkBox()->isVisibleTo(&row));
        row.setLinked(1);
        QVERIFY(row.slider()->isSingleMode());
        row.setLinked(0);
        QVERIFY(!row.slider()->isSingleMode());
    }

    // Link and enabled values other than 0 and 1 are stored and uncheck the box; a box that was
    // checked reports the uncheck.
    void oddFlags()
    {
        MivoSingleDPI row(nullptr, 2);
        row.setLinked(1);
        row.setStageEnabled(1);
        QSignalSpy link(&row, &MivoSingleDPI::LinkSignal);
        QSignalSpy enable(&row, &MivoSingleDPI::EnableSignal);
        row.setLinked(7);
        row.setStageEnabled(9);
        QVERIFY(!row.linkBox()->isChecked());
        QVERIFY(!row.enableBox()->isChecked());
        QCOMPARE(link.count(), 1);
        QCOMPARE(enable.count(), 1);
        QCOMPARE(row.linkFlag(), quint8(0));
        QCOMPARE(row.enableFlag(), quint8(0));

        MivoSingleDPI fresh(nullptr, 2);
        QSignalSpy freshLink(&fresh, &MivoSingleDPI::LinkSignal);
        fresh.setLinked(7);
        QCOMPARE(fresh.linkFlag(), quint8(7));
        QCOMPARE(freshLink.count(), 0);
    }

    // A narrower range moves the sliders to its end and reports the moved values.
    void rangeShrinkReports()
    {
        MivoSingleDPI row(nullptr, 1);
        row.setSensor(33952);
        row.setLinked(0);
        row.setXY(700, 600);
        QSignalSpy dpi(&row, &MivoSingleDPI::DPISignal);
        row.setSensor(3325);
        QVERIFY(dpi.count() >= 1);
        QCOMPARE(dpi.last(), (QVariantList{50, 50, QVariant::fromValue(quint8(1))}));
    }

    // A press on the row or one of its labels makes its stage current, once; presses that a box
    // or a slider takes report nothing. No press travels on to the page or the window.
    void presses()
    {
        PressCounter parent;
        parent.resize(500, 100);
        auto* row = new MivoSingleDPI(&parent, 4);
        row->setGeometry(15, 43, 440, 48);
        row->setSensor(3360);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QSignalSpy mousein(row, &MivoSingleDPI::MouseinSignal);

        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(mousein.count(), 1);
        QCOMPARE(mousein.at(0).at(0).value<quint8>(), quint8(4));
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(200, 5));

        QTest::mousePress(row->dpiLabel(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(row->dpiLabel(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(mousein.count(), 2);
        QTest::mousePress(row->maxLabel(), Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(row->maxLabel(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(mousein.count(), 3);

        QTest::mouseClick(row->enableBox(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(row->linkBox(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(mousein.count(), 3);
        QCOMPARE(parent.presses, 0);
    }

    void layout_data()
    {
        addScaleRows();
    }
    // Built at one scale and laid out at another: every part takes its place at the new scale,
    // the fixed sizes of the check boxes and the sliders included.
    void layout()
    {
        QFETCH(double, scale);
        const auto t = [scale](int v) { return int(v * scale); };
        MivoSingleDPI row(nullptr, 0);
        row.setGeometry(0, 0, t(440), t(48));
        row.setScale(scale);
        QCOMPARE(row.enableBox()->geometry(), QRect(0, 0, t(24), t(24)));
        QCOMPARE(row.dpiLabel()->geometry(), QRect(t(25), 0, t(80), t(17)));
        QCOMPARE(row.linkBox()->geometry(), QRect(t(350), 0, t(100), t(24)));
        QCOMPARE(row.slider()->geometry(), QRect(t(51), t(20), t(331), t(30)));
        QCOMPARE(row.minLabel()->geometry(), QRect(0, t(25), t(50), t(17)));
        QCOMPARE(row.maxLabel()->geometry(), QRect(t(386), t(25), t(50), t(17)));
        QCOMPARE(row.slider()->linkSlider()->width(), t(331));
        for (QWidget* w : {static_cast<QWidget*>(row.enableBox()), static_cast<QWidget*>(row.dpiLabel()),
                           static_cast<QWidget*>(row.minLabel()), static_cast<QWidget*>(row.maxLabel())})
            QVERIFY2(row.rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
        // The check-box pictures are stretched over an indicator of the scale's size.
        row.enableBox()->ensurePolished();
        QStyleOptionButton option;
        option.initFrom(row.enableBox());
        const QRect indicator = row.enableBox()->style()->subElementRect(QStyle::SE_CheckBoxIndicator,
                                                                         &option, row.enableBox());
        QCOMPARE(indicator.size(), QSize(t(20), t(20)));
        // The slider pair reaches two base pixels into the gap below the row.
        QVERIFY(row.slider()->geometry().right() < row.width());
    }
};

QTEST_MAIN(TestDpiRow)
#include "tst_dpirow.moc"
