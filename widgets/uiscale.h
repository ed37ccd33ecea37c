#pragma once
// The process-wide UI scale. The skinned interface is written in base coordinates of a 999 x 640
// window; every position, size and font size is multiplied by one factor that moves in steps of
// 0.25 from 1.0 to 5.0, chosen from a screen's logical DPI. GUI thread only.

class QScreen;
class QSize;
class QWidget;

constexpr int kScaleStepCount = 17;  // indices 0 to 16, scales 1.0 to 5.0
constexpr int kBaseWindowWidth = 999;
constexpr int kBaseWindowHeight = 640;

double uiScale();
void setUiScale(double scale);

// Gives the widget the geometry (x, y, width, height) times scale, each product truncated toward
// zero on its own, then makes scale the UI scale. A width or height of 0 leaves an empty widget
// at the scaled position.
void setScaledGeometry(QWidget* widget, double scale, int x, int y, int width, int height);

// Multiplies the widget's current geometry by scale (each value truncated); the UI scale is not
// changed. Applying it twice multiplies twice.
void scaleWidgetGeometry(QWidget* widget, double scale);

// True when b - 9 <= a <= b + 9.
bool isNearValue(int a, int b);

// Scale index (0 to 16) for a ratio of logical DPI to 96: the number of the step thresholds the
// ratio reaches. A ratio at a threshold counts as reaching it.
int scaleIndexForRatio(double ratio);
// 1.0 + 0.25 x index, with the index brought into 0 to 16.
double scaleForIndex(int index);

struct ScaleStep {
    int index = 0;
    double scale = 1.0;
};
// The scale step of a screen from its logical DPI; a null screen gives index 0 (scale 1.0).
ScaleStep scaleStepForScreen(const QScreen* screen);
// The largest index up to `index` at which the base window (999 x 640 times the scale) fits into
// `available`; 0 when none does, `index` itself when `available` is empty (not known).
int fittingScaleIndex(int index, const QSize& available);
// The main window's scale step on a screen: the step of its logical DPI, or the next smaller one
// that keeps the window within the screen's available area.
ScaleStep windowScaleStepForScreen(const QScreen* screen);

// The window widths that the first resize after construction recognises: 999, 1248, 1498 and
// 1748 (999 x 1.0, 1.25, 1.5, 1.75, truncated). Returns the index (0 to 3) of the first of them
// that isNearValue matches, or -1 when none does.
int initialWidthStepIndex(int width);

// Base size times scale, truncated toward zero.
inline int scaled(int base, double scale)
{
    return int(base * scale);
}
