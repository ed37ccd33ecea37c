// The DPI stages the build ships against the sensor it ships: the sensor of the generated
// Configs/Config.ini, the eight steps of the generated DefaultProfile.bin and of every shipped
// profile file lie inside the range a DPI stage row offers for that sensor and product; and at a
// first start (a fresh per-user directory seeded from the shipped tree) every stage row shows its
// stage where it is, without the slider moving it.

#include "pages/performance/dpisensorrange.h"
#include "pages/performance/mivosingledpi.h"
#include "storage/dpisteps.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/producttable.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "widgets/mivolabel.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QDir>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBuildAppDir = QStringLiteral(MOUSECFG_BUILD_APP_DIR);

}  // namespace

class TestShippedStages : public QObject {
    Q_OBJECT

    QTemporaryDir m_configHome;
    QByteArray m_oldConfigHome;
    int m_sensor = 0;
    DpiSensorRange m_range;

private slots:
    void initTestCase()
    {
        setUiScale(1.0);
        QVERIFY2(QFile::exists(kBuildAppDir + QStringLiteral("/DefaultProfile.bin")), qPrintable(kBuildAppDir));
        QVERIFY(m_configHome.isValid());
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit());
        // The shipped tree is only read; what a start writes goes to the private per-user directory.
        setAppDirPath(kBuildAppDir);
        QVERIFY(seedUserConfigDir());

        m_sensor = readMouseSensor();
        const QString product = readCurrentProductName();
        QVERIFY(!product.isEmpty());
        QVERIFY2(dpiSensorRange(m_sensor, productQuirks(product).shortSensor3327Range, m_range),
                 qPrintable(QStringLiteral("sensor %1 is not one a stage row offers").arg(m_sensor)));
    }

    void cleanupTestCase()
    {
        setAppDirPath(QString());
        if (m_oldConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    }

    void productDescriptionStepsInRange()
    {
        DefaultProfileDescription desc;
        QCOMPARE(readDefaultProfileDescription(desc), 0);
        for (int s = 0; s < kDpiStageCount; ++s) {
            verifyInRange(QStringLiteral("DefaultProfile.bin stage %1").arg(s), desc.xy[s]);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void shippedProfileFilesInRange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("template") << QStringLiteral("DefaultProfile.prof");
        for (int i = 0; i < kSlotCount; ++i) {
            const QString file = defaultSlotName(i) + QStringLiteral(".prof");
            QTest::newRow(qPrintable(file)) << file;
        }
    }

    void shippedProfileFilesInRange()
    {
        QFETCH(QString, file);
        const QString path = shippedConfigDirPath() + QStringLiteral("/Profile/") + file;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        ProfileRecord record;
        readProfile(record, path);
        for (int s = 0; s < kDpiStageCount; ++s) {
            const DpiStage& st = record.dpiStages[s];
            for (const uint32_t step : {st.xy, st.x, st.y}) {
                verifyInRange(QStringLiteral("%1 stage %2").arg(file).arg(s), step);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The first start loads the seeded slot files; each stage row then shows its own steps and
    // its own resolution, and reports them back unchanged (a slider past its end would report
    // its end instead).
    void firstStartShowsEveryStageOnItsSlider()
    {
        ConfigBlock block;
        loadDeviceSettings(block);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            for (int s = 0; s < kDpiStageCount; ++s) {
                const DpiStage& st = block.profiles[slot].dpiStages[s];
                MivoSingleDPI row(nullptr, quint8(s));
                QSignalSpy moved(&row, &MivoSingleDPI::DPISignal);
                row.setSensor(m_sensor);
                row.setLinked(st.link);
                row.setXY(int(st.x), int(st.y));
                // What the row last reported is what the profile holds, not a slider's end.
                QVERIFY(!moved.isEmpty());
                QCOMPARE(moved.constLast().at(0).toInt(), int(st.x));
                QCOMPARE(moved.constLast().at(1).toInt(), int(st.y));
                QSlider* shown = st.link == 1 ? row.slider()->linkSlider() : row.slider()->xSlider();
                QCOMPARE(shown->value(), int(st.x));
                if (st.link != 1)
                    QCOMPARE(row.slider()->ySlider()->value(), int(st.y));
                QCOMPARE(row.dpiLabel()->m_Text,
                         QStringLiteral("DPI : %1").arg(dpiStepToValue(int(st.y), m_sensor)));
            }
        }
    }

private:
    void verifyInRange(const QString& where, uint32_t step)
    {
        QVERIFY2(step >= uint32_t(m_range.minStep) && step <= uint32_t(m_range.maxStep),
                 qPrintable(QStringLiteral("%1: step %2 outside %3..%4 of sensor %5")
                                .arg(where)
                                .arg(step)
                                .arg(m_range.minStep)
                                .arg(m_range.maxStep)
                                .arg(m_sensor)));
    }
};

QTEST_MAIN(TestShippedStages)
#include "tst_shippedstages.moc"
