// The DPI page: edits change only its copy; loads replace the copy (dropping unapplied edits) and
// never change the values they load; the current stage and its colour, a stage outside 0-7; the
// rows shown for the product's stage count, laid out at two scales.

#include "pagefixture.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivosingledpi.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "widgets/kittest.h"
#include "widgets/mivolabel.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QSettings>
#include <QSlider>
#include <QtTest>
#include <memory>

namespace {

constexpr int kSensor = 3360;  // range 1-180, "Link XY" shown

// A profile whose stages differ from each other: stage i steps (10 + i, 20 + 2i), every other
// stage linked and enabled.
ProfileRecord makeProfile(int seed)
{
    ProfileRecord r;
    r.pollrate = 2;
    r.dpi = uint8_t(seed % kDpiStageCount);
    for (int i = 0; i < kDpiStageCount; ++i) {
        DpiStage& st = r.dpiStages[i];
        st.used = uint8_t((i + seed) % 2);
        st.link = uint8_t((i + seed + 1) % 2);
        st.xy = uint32_t(5 + i);
        st.x = uint32_t(10 + i + seed);
        st.y = uint32_t(20 + 2 * i + seed);
    }
    r.mousespeed = 11;
    return r;
}

// The product description's stage count is stored combined: ButtonCount ^ MouseDpi ^ DPICount.
void writeStageCount(int count)
{
    QSettings s(productDescriptionPath(), QSettings::IniFormat);
    const int buttons = s.value(QStringLiteral("PROFILE/ButtonCount")).toInt()
        ^ s.value(QStringLiteral("PROFILE/MouseDpi")).toInt();
    s.setValue(QStringLiteral("PROFILE/DPICount"), buttons ^ count);
}

QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

}  // namespace

class TestDpiPage : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<PageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void constructionShowsRecord()
    {
        const ProfileRecord live = makeProfile(3);
        MivoDPIWindow page(live, nullptr);
        QVERIFY(page.m_ProfileData == live);  // building the rows wrote nothing back
        QCOMPARE(page.sensor(), 3325);
        for (int i = 0; i < kDpiStageCount; ++i) {
            MivoSingleDPI* row = page.stageRow(i);
            QCOMPARE(row->stage(), quint8(i));
            QCOMPARE(row->enableBox()->isChecked(), live.dpiStages[i].used == 1);
            QCOMPARE(row->linkBox()->isChecked(), live.dpiStages[i].link == 1);
        }
        QCOMPARE(page.highlightedRow(), 3);
    }

    // The user's edits go into the page's copy only; the record it was built from and loaded
    // with is not touched.
    void editsChangeOnlyTheCopy()
    {
        const ProfileRecord live = makeProfile(0);
        const ProfileRecord before = live;
        MivoDPIWindow page(live, nullptr);
        page.setProfileData(live, kSensor);

        MivoSingleDPI* row = page.stageRow(1);  // stage 1: unlinked, enabled
        row->slider()->xSlider()->setValue(77);
        row->slider()->ySlider()->setValue(88);
        page.stageRow(2)->enableBox()->click();
        page.stageRow(4)->linkBox()->click();
        QTest::mousePress(page.stageRow(5)->dpiLabel(), Qt::LeftButton);

        QCOMPARE(page.m_ProfileData.dpiStages[1].x, 77u);
        QCOMPARE(page.m_ProfileData.dpiStages[1].y, 88u);
        QCOMPARE(page.m_ProfileData.dpiStages[2].used, uint8_t(live.dpiStages[2].used ? 0 : 1));
        QCOMPARE(page.m_ProfileData.dpiStages[4].link, uint8_t(live.dpiStages[4].link ? 0 : 1));
        QCOMPARE(page.m_ProfileData.dpi, uint8_t(5));
        QCOMPARE(page.m_ProfileData.dpiStages[1].xy, before.dpiStages[1].xy);
        QVERIFY(live == before);
    }

    // Every load replaces the copy: an edit not applied is gone, also when the first profile is
    // shown again.
    void loadsDropUnappliedEdits()
    {
        const ProfileRecord a = makeProfile(1);
        const ProfileRecord b = makeProfile(2);
        MivoDPIWindow page(a, nullptr);
        page.setProfileData(a, kSensor);
        page.stageRow(1)->slider()->linkSlider()->setValue(150);  // stage 1 of a is linked
        page.stageRow(3)->enableBox()->click();
        page.highlightStage(6);
        QVERIFY(!(page.m_ProfileData == a));

        page.setProfileData(b, kSensor);
        QVERIFY(page.m_ProfileData == b);
        page.setProfileData(a, kSensor);
        QVERIFY(page.m_ProfileData == a);
        QCOMPARE(page.stageRow(1)->slider()->linkSlider()->value(), int(a.dpiStages[1].x));
        QCOMPARE(page.stageRow(3)->enableBox()->isChecked(), a.dpiStages[3].used == 1);
        QCOMPARE(page.highlightedRow(), int(a.dpi));
    }

    // Loading never changes what it loads, whatever the rows show: a linked stage whose X and Y
    // differ, steps beyond the sensor's range (before and after a sensor change), flags other
    // than 0 and 1, a disabled stage after an enabled one.
    void loadsKeepLoadedValues_data()
    {
        QTest::addColumn<int>("firstSensor");
        QTest::addColumn<int>("sensor");
        QTest::newRow("same sensor") << kSensor << kSensor;
        QTest::newRow("narrower sensor") << 33952 << 3325;
        QTest::newRow("wider sensor") << 3325 << 33952;
    }
    void loadsKeepLoadedValues()
    {
        QFETCH(int, firstSensor);
        QFETCH(int, sensor);
        ProfileRecord enabled = makeProfile(0);
        enabled.dpiStages[2].used = 1;
        ProfileRecord odd = makeProfile(0);
        odd.dpiStages[0] = {1, 1, 9, 10, 20};    // linked, X and Y apart
        odd.dpiStages[7] = {1, 1, 9, 40, 12};    // the last row set, linked, X and Y apart
        odd.dpiStages[3] = {1, 0, 9, 700, 0};    // beyond either end of most ranges
        odd.dpiStages[5] = {3, 2, 9, 30, 31};    // flags other than 0 and 1
        odd.dpiStages[2].used = 0;               // disabled after enabled
        odd.dpi = 7;

        MivoDPIWindow page(enabled, nullptr);
        page.setProfileData(enabled, firstSensor);
        page.stageRow(5)->linkBox()->setChecked(true);
        page.stageRow(5)->enableBox()->setChecked(true);
        page.setProfileData(odd, sensor);
        QVERIFY(page.m_ProfileData == odd);
        QVERIFY(!page.stageRow(2)->enableBox()->isChecked());
        QVERIFY(!page.stageRow(5)->linkBox()->isChecked());
        QVERIFY(page.stageRow(0)->slider()->isSingleMode());
        QCOMPARE(page.stageRow(0)->dpiLabel()->m_Text, QStringLiteral("DPI : %1").arg(
            sensor == 3325 ? 2000 : sensor == 33952 ? 1050 : 2000));
        // The page does not learn of the clamped or linked positions until the user moves a slider.
        page.stageRow(7)->slider()->linkSlider()->setValue(page.stageRow(7)->slider()->linkSlider()->value() + 1);
        QCOMPARE(page.m_ProfileData.dpiStages[7].x, page.m_ProfileData.dpiStages[7].y);
        QCOMPARE(page.m_ProfileData.dpiStages[0].y, 20u);

        // The page built from such a record keeps it too.
        MivoDPIWindow built(odd, nullptr);
        QVERIFY(built.m_ProfileData == odd);
    }

    // The current stage's row is drawn in the theme colour, every other one white; a stage
    // outside 0-7 colours no row, stores nothing and indexes nothing.
    void highlight()
    {
        setShippedKey(QStringLiteral("Config/GColorID"), 2);
        const ProfileRecord live = makeProfile(0);
        MivoDPIWindow page(live, nullptr);
        page.highlightStage(3);
        QCOMPARE(page.m_ProfileData.dpi, uint8_t(3));
        for (int i = 0; i < kDpiStageCount; ++i) {
            const QColor want = i == 3 ? themeColors[2] : QColor(Qt::white);
            MivoSingleDPI* row = page.stageRow(i);
            QCOMPARE(textColour(row->dpiLabel()), want);
            QCOMPARE(textColour(row->minLabel()), want);
            QCOMPARE(textColour(row->maxLabel()), want);
            QCOMPARE(textColour(row->linkBox()), want);
        }

        setShippedKey(QStringLiteral("Config/GColorID"), 9);  // out of the table: the first colour
        page.highlightStage(6);
        QCOMPARE(textColour(page.stageRow(6)->dpiLabel()), themeColors[0]);
        QCOMPARE(textColour(page.stageRow(3)->dpiLabel()), QColor(Qt::white));

        for (int stage : {8, 200, -1, 255}) {
            page.highlightStage(stage);
            QCOMPARE(page.m_ProfileData.dpi, uint8_t(6));
            QCOMPARE(page.highlightedRow(), -1);
            for (int i = 0; i < kDpiStageCount; ++i)
                QCOMPARE(textColour(page.stageRow(i)->dpiLabel()), QColor(Qt::white));
        }

        ProfileRecord bad = live;
        bad.dpi = 9;
        page.setProfileData(bad, kSensor);
        QCOMPARE(page.highlightedRow(), -1);
        QVERIFY(page.stageRow(8) == nullptr && page.stageRow(-1) == nullptr);
    }

    void pressMakesStageCurrent()
    {
        const ProfileRecord live = makeProfile(0);
        MivoDPIWindow page(live, nullptr);
        page.resize(456, 460);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mousePress(page.stageRow(3), Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(page.m_ProfileData.dpi, uint8_t(3));
        QCOMPARE(page.highlightedRow(), 3);
        QCOMPARE(live.dpi, uint8_t(0));
    }

    void rowsForStageCount_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("shown");
        QTest::newRow("4 at 1.0") << 4 << 1.0 << 4;
        QTest::newRow("4 at 1.5") << 4 << 1.5 << 4;
        QTest::newRow("8 at 1.5") << 8 << 1.5 << 8;
        QTest::newRow("0 shows 8") << 0 << 1.0 << 8;
        QTest::newRow("9 shows 8") << 9 << 1.0 << 8;
    }
    // Rows below the stage count sit one under the other, each y scaled before truncation; the
    // others have no area but are still set from every load.
    void rowsForStageCount()
    {
        QFETCH(int, stored);
        QFETCH(double, scale);
        QFETCH(int, shown);
        writeStageCount(stored);
        setUiScale(scale);
        const auto t = [scale](double v) { return int(v * scale); };
        const ProfileRecord live = makeProfile(1);
        MivoDPIWindow page(live, nullptr);
        QCOMPARE(page.stageCount(), shown);
        page.setGeometry(0, 0, t(456), t(460));
        page.setScale(scale);
        for (int i = 0; i < kDpiStageCount; ++i) {
            MivoSingleDPI* row = page.stageRow(i);
            if (i < shown) {
                QCOMPARE(row->geometry(), QRect(t(15), t(50 * i + 43), t(440), t(48)));
                QVERIFY(page.rect().contains(row->geometry()));
                QCOMPARE(row->slider()->width(), t(331));
            } else {
                QVERIFY(row->geometry().isEmpty());
            }
        }
        const ProfileRecord other = makeProfile(2);
        page.setProfileData(other, kSensor);
        QCOMPARE(page.stageRow(7)->enableBox()->isChecked(), other.dpiStages[7].used == 1);
        QVERIFY(page.m_ProfileData == other);
    }

    // After the window moves to a screen of another scale the rows follow.
    void rescale()
    {
        const ProfileRecord live = makeProfile(0);
        MivoDPIWindow page(live, nullptr);
        page.setScale(1.5);
        MivoSingleDPI* row = page.stageRow(2);
        QCOMPARE(row->geometry(), QRect(22, 214, 660, 72));
        QCOMPARE(row->slider()->size(), QSize(496, 45));
        QCOMPARE(row->slider()->linkSlider()->width(), 496);
        QCOMPARE(row->linkBox()->size(), QSize(150, 36));
    }
};

QTEST_MAIN(TestDpiPage)
#include "tst_dpipage.moc"
