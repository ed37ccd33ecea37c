#pragma once
// Helpers of the lighting page's tests: a configuration with every lighting value in range and
// distinct, the effect names as the page shows them in English, and a way through the modal
// colour dialog.

#include "pages/lighting/colorareas.h"
#include "pages/lighting/mivocolorarea.h"
#include "pages/lighting/mivocolorwindow.h"
#include "storage/records.h"

#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

const char* const kEffectNames[kLedEffectCount] = {
    "OFF", "FULL LIGHTED", "BREATHING", "7 COLOR BREATHING", "RAINBOW", "FLASH", "Horizontal WAVE",
    "Horizontal GO WITHOUT TRACE", "Raindrop", "WAVE", "GO WITHOUT TRACE", "REACTIVE", "yo-yo", "Marbles",
};

// Every lighting value in range and distinct per profile and entry.
inline void fillLighting(ConfigBlock& b)
{
    b.ProfileID = 0;
    for (int p = 0; p < kSlotCount; ++p) {
        ProfileRecord& r = b.profiles[p];
        r.LedMode = uint8_t(1 + p);
        r.LedMoveOFF = p % 2 ? 0 : 255;
        r.LedSleepTime = uint8_t(2 + p);
        for (int m = 0; m < kLedEffectCount; ++m) {
            r.leds[m].RGB = QColor(10 * p + m, 100 + m, 200 - m);
            r.leds[m].bright = uint32_t(1 + (m + p) % 3);
            r.leds[m].breath = uint32_t(1 + (m + p) % 5);
        }
    }
}

// Opens the colour dialog with a click on the page's swatch and runs `inDialog` on it while it is
// open; returns when the dialog has closed.
inline void withColourDialog(MivoColorWindow& page, const std::function<void(MivoColorArea*)>& inDialog)
{
    QTimer::singleShot(0, &page, [&page, inDialog] {
        MivoColorArea* dialog = page.findChild<MivoColorArea*>();
        QVERIFY(dialog);
        inDialog(dialog);
    });
    QTest::mousePress(page.colorSwatch(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Picks preset `preset` in the dialog and confirms it.
inline void pickPreset(MivoColorWindow& page, int preset)
{
    withColourDialog(page, [preset](MivoColorArea* d) {
        QTest::mousePress(d->presetSwatch(preset), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
}
