// The lighting page against the device layer: a configuration edited through the page is compared
// with the last one sent, the changed parts are written to the emulated mouse, and what the mouse
// then holds (its decoded settings and lighting tables) is what the page shows, for the current
// profile 0 and for other current profiles.

#include "device/applyworker.h"
#include "device/report.h"
#include "device/devicefixture.h"
#include "pages/pagedevicetest.h"
#include "lightingexpect.h"
#include "storage/changes.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "widgets/mivoaction.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <memory>

class TestLightingDevice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        setUiScale(1.0);
        m_f.reset(new DeviceFixture);
        liveConfig = ConfigBlock{};
        fillLighting(liveConfig);
        QVERIFY(sendWholeConfig());
        writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    }
    void cleanup()
    {
        m_f.reset();
        clearConfigs();
    }

    void pageAndMouseAgree_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("loaded");  // the current profile's effect before the edits
        QTest::addColumn<int>("chosen");  // -1: the effect stays
        const QString other = QStringLiteral("VELDRAKE2");
        QTest::newRow("current 0, FULL LIGHTED") << other << 0 << 2 << 1;
        QTest::newRow("current 2, FULL LIGHTED") << other << 2 << 3 << 1;
        QTest::newRow("current 0, BREATHING") << other << 0 << 1 << 2;
        QTest::newRow("current 4, BREATHING kept") << other << 4 << 2 << -1;
        QTest::newRow("current 2, RAINBOW") << other << 2 << 1 << 4;
        QTest::newRow("current 3, REACTIVE") << other << 3 << 1 << 11;
        QTest::newRow("current 1, Raindrop kept") << other << 1 << 8 << -1;
        QTest::newRow("current 0, Marbles") << other << 0 << 4 << 13;
        QTest::newRow("current 2, OFF") << other << 2 << 9 << 0;
        // The page shows and edits profile 0; the mouse is sent the current profile's effect.
        const QString onProfile0 = QStringLiteral("6190");
        QTest::newRow("6190, current 0, BREATHING") << onProfile0 << 0 << 1 << 2;
        QTest::newRow("6190, current 2, RAINBOW") << onProfile0 << 2 << 1 << 4;
        QTest::newRow("6190, current 3, REACTIVE kept") << onProfile0 << 3 << 11 << -1;
        QTest::newRow("6190, current 4, OFF") << onProfile0 << 4 << 9 << 0;
    }
    void pageAndMouseAgree()
    {
        QFETCH(QString, product);
        QFETCH(int, current);
        QFETCH(int, loaded);
        QFETCH(int, chosen);
        writeCurrentProductName(product);
        const int shown = productQuirks(product).lightingOnProfile0 ? 0 : current;
        liveConfig.ProfileID = uint8_t(current);
        liveConfig.profiles[current].LedMode = uint8_t(loaded);
        liveConfig.profiles[shown].LedMode = uint8_t(loaded);
        QVERIFY(sendChanges() >= 0);
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[shown]);
        QCOMPARE(compareDeviceSettings(liveConfig, savedConfig), 0);  // loading wrote nothing
        expectMouseHoldsWhatPageShows(page, *m_f->mouse);

        // The edits a person makes: effect, brightness, speed, colour, sleep time, move-off.
        if (chosen >= 0)
            page.effectAction(chosen)->trigger();
        bool lightingEdited = chosen >= 0;
        if (!page.brightnessSlider()->isHidden()) {
            page.brightnessSlider()->setValue(page.brightnessSlider()->value() % 3 + 1);
            lightingEdited = true;
        }
        if (!page.speedSlider()->isHidden()) {
            page.speedSlider()->setValue(page.speedSlider()->value() % 5 + 1);
            lightingEdited = true;
        }
        if (!page.colorSwatch()->isHidden()) {
            pickPreset(page, 2 + current);
            lightingEdited = true;
        }
        page.sleepSlider()->setValue(page.sleepSlider()->value() % 9 + 1);
        page.moveOffBox()->click();

        const int sent = sendChanges();
        QVERIFY(sent >= 0);
        QVERIFY(sent & ChangeSettings);
        QCOMPARE(bool(sent & ChangeLed), lightingEdited);
        expectMouseHoldsWhatPageShows(page, *m_f->mouse);
        m_f->expectClean();

        // The refresh that follows an apply shows the same.
        page.setProfileData(&liveConfig.profiles[shown]);
        expectMouseHoldsWhatPageShows(page, *m_f->mouse);
        QCOMPARE(compareDeviceSettings(liveConfig, savedConfig), 0);
    }

    // Values outside the controls' ranges are brought into range in profile 0 when the page
    // loads, and that is what reaches the mouse.
    void outOfRangeValuesAreSentAsShown()
    {
        liveConfig.ProfileID = 2;
        liveConfig.profiles[2].LedMode = 12;  // yo-yo
        liveConfig.profiles[0].leds[12].bright = 0x107;
        liveConfig.profiles[0].leds[12].breath = 0;
        liveConfig.profiles[0].LedSleepTime = 40;
        liveConfig.profiles[0].LedMoveOFF = 3;
        QVERIFY(sendChanges() >= 0);
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[2]);
        QCOMPARE(sendChanges(), ChangeSettings | ChangeLed);
        expectMouseHoldsWhatPageShows(page, *m_f->mouse);
        QCOMPARE(page.brightnessSlider()->value(), 3);
        QCOMPARE(page.speedSlider()->value(), 1);
        QCOMPARE(page.sleepSlider()->value(), 9);
    }

private:
    std::unique_ptr<DeviceFixture> m_f;
};

QTEST_MAIN(TestLightingDevice)
#include "tst_lightingdevice.moc"
