/*
 * Keeps the process-wide scale in one global and turns a screen's logical DPI into one of 17 scale
 * steps. The DPI ratio counts the thresholds it reaches, and that count becomes the index and 1.0
 * + 0.25 × index. For the main window the index then steps down until the scaled 999 x 640 base
 * window fits the screen's available area.
 */
#include "widgets/uiscale.h"

#include <QScreen>
#include <QSize>
#include <QWidget>

namespace {

double g_uiScale = 1.0;

// Ratio thresholds of the scale steps 1.25 to 5.0. They are not the midpoints between the
// scales: 120 DPI gives 1.25, 144 DPI 1.5, 168 DPI 1.75, 192 DPI 2.0.
constexpr double kThresholds[kScaleStepCount - 1] = {
    1.1, 1.4, 1.6, 1.8, 2.1, 2.3, 2.6, 2.8, 3.1, 3.3, 3.6, 3.8, 4.1, 4.3, 4.6, 4.8,
};

// A DPI divided by 96 lands a hair below a threshold in doubles (134.4 / 96 is 1.3999...);
// such a ratio still reaches the threshold.
constexpr double kEpsilon = 1e-9;

// Neighbouring entries lie 249 or 250 apart, so the ±9 windows of isNearValue never overlap and at
// most one entry matches a width.
constexpr int kInitialWidthSteps[4] = {999, 1248, 1498, 1748};

}  // namespace

double uiScale()
{
    return g_uiScale;
}

void setUiScale(double scale)
{
    g_uiScale = scale;
}

void setScaledGeometry(QWidget* widget, double scale, int x, int y, int width, int height)
{
    if (widget)
        widget->setGeometry(scaled(x, scale), scaled(y, scale), scaled(width, scale),
                            scaled(height, scale));
    // The scale is recorded even when the widget is null.
    setUiScale(scale);
}

void scaleWidgetGeometry(QWidget* widget, double scale)
{
    if (!widget)
        return;
    const QRect g = widget->geometry();
    widget->setGeometry(scaled(g.x(), scale), scaled(g.y(), scale), scaled(g.width(), scale),
                        scaled(g.height(), scale));
}

bool isNearValue(int a, int b)
{
    return b - 9 <= a && a <= b + 9;
}

int scaleIndexForRatio(double ratio)
{
    int index = 0;
    for (double threshold : kThresholds) {
        // The loop counts every threshold rather than stopping at the first miss. Example: 144 DPI
        // gives a ratio of 1.5, which reaches 1.1 and 1.4 but not 1.6, so the index is 2 and the
        // scale 1.5.
        if (ratio + kEpsilon >= threshold)
            ++index;
    }
    return index;
}

double scaleForIndex(int index)
{
    if (index < 0)
        index = 0;
    if (index >= kScaleStepCount)
        index = kScaleStepCount - 1;
    return 1.0 + 0.25 * index;
}

ScaleStep scaleStepForScreen(const QScreen* screen)
{
    ScaleStep step;
    if (!screen)
        return step;
    step.index = scaleIndexForRatio(screen->logicalDotsPerInch() / 96.0);
    step.scale = scaleForIndex(step.index);
    return step;
}

int fittingScaleIndex(int index, const QSize& available)
{
    index = qBound(0, index, kScaleStepCount - 1);
    if (available.isEmpty())
        return index;
    // Example: index 4 (scale 2.0) needs 1998 x 1280, which does not fit 1920 x 1040. Index 3
    // needs 1748 x 1120 and fails on height, so the result is index 2 (1498 x 960). Index 0 is
    // returned without being checked.
    while (index > 0) {
        const double s = scaleForIndex(index);
        if (scaled(kBaseWindowWidth, s) <= available.width() && scaled(kBaseWindowHeight, s) <= available.height())
            break;
        --index;
    }
    return index;
}

ScaleStep windowScaleStepForScreen(const QScreen* screen)
{
    ScaleStep step = scaleStepForScreen(screen);
    if (screen) {
        step.index = fittingScaleIndex(step.index, screen->availableGeometry().size());
        step.scale = scaleForIndex(step.index);
    }
    return step;
}

int initialWidthStepIndex(int width)
{
    for (int k = 0; k < 4; ++k) {
        if (isNearValue(width, kInitialWidthSteps[k]))
            return k;
    }
    return -1;
}
