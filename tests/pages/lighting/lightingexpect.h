#pragma once
// The lighting page's visible controls compared with what the emulated mouse holds: its decoded
// settings (effect, sleep time, move-off) and the lighting record of the effect shown.

#include "emulator/emulatedmouse.h"
#include "lightingfixture.h"
#include "pages/lighting/colorareas.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QtTest>
#include <array>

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

inline int effectShownBy(const MivoColorWindow& page)
{
    for (int e = 0; e < kLedEffectCount; ++e) {
        // The name as shown: translated where a language file is installed.
        if (page.effectButton()->text() == QCoreApplication::translate("QObject", kEffectNames[e]))
            return e;
    }
    return -1;
}

// The page's visible controls against the mouse's decoded tables.
inline void expectMouseHoldsWhatPageShows(const MivoColorWindow& page, const EmulatedMouse& mouse)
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

