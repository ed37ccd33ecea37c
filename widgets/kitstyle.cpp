/*
 * Builds the widgets' font, theme colours and skin file paths from the stored configuration and
 * the UI scale.
 */
#include "widgets/kitstyle.h"

#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/uiscale.h"

QFont kitFont(int sizeDecrease)
{
    QFont font;
    const QString family = readConfiguredFontFamily();
    if (!family.isEmpty())
        font.setFamily(family);
    const int size = readConfiguredFontSize() - sizeDecrease;
    // Sizes from the file are bounded before they reach the font engine.
    if (size >= 1 && size <= 200) {
        // A configured size of 12, decreased by 2 at scale 1.5, gives 15 pixels; a result below
        // one pixel leaves the default size.
        const int px = int(size * uiScale());
        if (px > 0)
            font.setPixelSize(px);
    }
    return font;
}

QColor kitThemeColor()
{
    return themeColor(readThemeColorId());
}

QColor kitLightThemeColor()
{
    return lightThemeColor(readThemeColorId());
}

QString skinPath(const QString& relative)
{
    // No separator is added, so the relative path needs its own leading slash.
    return appDirPath() + relative;
}
