// The lighting page against the device layer: a configuration edited through the page is compared
// with the last one sent, the changed parts are written to the emulated mouse, and what the mouse
// then holds (its decoded settings and lighting tables) is what the page shows, for the current
// profile 0 and for other current profiles.

#include "device/applyworker.h"
#include "device/report.h"
#include "device/devicefixture.h"
#include "pages/pagedevicetest.h"
#include "lightingfixture.h"
#include "storage/changes.h"
#include "widgets/mivoaction.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <memory>

namespace {

// The mouse's effect number (1-10) of each effect of the page.
constexpr int kDeviceEffect[kLedEffectCount] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 8, 7, 9, 10};

// What a record of the mouse's lighting table carries besides its fixed bytes: the colour in
// bytes 1-3, the speed in byte 5, the brightness in byte 7.
struct Carried {
    bool colour;
    bool speed;
    bool brightness;
};
constexpr Carried kCarried[10] = {
    {false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}, {false, true, true},
    {false, true, true},   {false, false, true}, {false, true, true}, {false, true, true}, {false, true, true},
};

int effectShownBy(const MivoColorWindow& page)
{
    for (int e = 0; e < kLedEffectCount; ++e) {
        if (page.effectButton()->text() == QLatin1String(kEffectNames[e]))
            return e;
    }
    return -1;
}

// The page's visible controls against the mouse's decoded tables.
void expectMouseHoldsWhatPageShows(const MivoColorWindow& page, const EmulatedMouse& mouse)
{
    const int effect = effectShownBy(page);
    QVERIFY(effect >= 0);
    const DecodedSettings settings = mouse.settings();
    QCOMPARE(int(settings.effect), kDeviceEffect[effect]);
    QCOMPARE(int(settings.ledSleepTime), page.sleepSlider()->value());
    QCOMPARE(int(settings.ledMoveOff), page.moveOffBox()->isChecked() ? 0 : 255);

    const int record = kDeviceEffect[effect] - 1;
    const Record8 bytes = mouse.lighting().effects[size_t(record)];
    const Carried carried = kCarried[record];
    if (!page.brightnessSlider()->isHidden()) {
        QVERIFY(carried.brightness);
        QCOMPARE(int(bytes[7]), page.brightnessSlider()->value());
    }
    if (!page.speedSlider()->isHidden()) {
        QVERIFY(carried.speed);
        QCOMPARE(int(bytes[5]), page.speedSlider()->value());
    }
    if (!page.colorSwatch()->isHidden()) {
        QVERIFY(carried.colour);
        const QColor c = page.colorSwatch()->color().toRgb();
        QCOMPARE((std::array<int, 3>{bytes[1], bytes[2], bytes[3]}), (std::array<int, 3>{c.red(), c.green(), c.blue()}));
    }
}

}  // namespace

class TestLightingDevice : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        setUiScale(1.0);
        m_f.reset(new DeviceFixture);
        liveConfig = ConfigBlock{};
        fillLighting(liveConfig);
        savedConfig = liveConfig;
        QCOMPARE(int(applyConfigToDevice(&liveConfig, ChangeAll)), int(SendOk));
        writeCurrentProductName(QStringLiteral("VELDRAKE2"));
    }
    void cleanup()
    {
        m_f.reset();
        liveConfig = ConfigBlock{};
        savedConfig = ConfigBlock{};
    }

    void pageAndMouseAgree_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("loaded");  // the current profile's effect before the edits
        QTest::addColumn<int>("chosen");  // -1: the effect stays
        QTest::newRow("current 0, FULL LIGHTED") << 0 << 2 << 1;
        QTest::newRow("current 2, FULL LIGHTED") << 2 << 3 << 1;
        QTest::newRow("current 0, BREATHING") << 0 << 1 << 2;
        QTest::newRow("current 4, BREATHING kept") << 4 << 2 << -1;
        QTest::newRow("current 2, RAINBOW") << 2 << 1 << 4;
        QTest::newRow("current 3, REACTIVE") << 3 << 1 << 11;
        QTest::newRow("current 1, Raindrop kept") << 1 << 8 << -1;
        QTest::newRow("current 0, Marbles") << 0 << 4 << 13;
        QTest::newRow("current 2, OFF") << 2 << 9 << 0;
    }
    void pageAndMouseAgree()
    {
        QFETCH(int, current);
        QFETCH(int, loaded);
        QFETCH(int, chosen);
        liveConfig.ProfileID = uint8_t(current);
        liveConfig.profiles[current].LedMode = uint8_t(loaded);
        QVERIFY(sendChanges() >= 0);
        MivoColorWindow page(nullptr, 1.0);
        page.setProfileData(&liveConfig.profiles[current]);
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
        page.setProfileData(&liveConfig.profiles[current]);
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
