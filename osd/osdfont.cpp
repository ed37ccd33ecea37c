/*
 * Opens an Xft font whose cell (ascent plus descent) matches a requested height. The helper builds
 * a fontconfig pattern and opens its best match. openCellHeightFont first opens the font at the
 * cell height as its pixel size, measures the cell it got, and then reopens it once at a size
 * scaled to close the gap.
 */
#include "osd/osdfont.h"

#include <algorithm>

namespace {

XftFont* openAtPixelSize(Display* display, const std::string& family, double pixelSize, FcCharSet* characters)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    // An empty family adds no family, so fontconfig picks its default face.
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_DEMIBOLD);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_ANTIALIAS, FcFalse);
    FcPatternAddBool(pattern, FC_HINTING, FcTrue);
    if (characters)
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcResult result = FcResultNoMatch;
    FcPattern* match = XftFontMatch(display, DefaultScreen(display), pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    // XftFontOpenPattern owns the matched pattern from here on, also when it fails.
    XftFont* font = XftFontOpenPattern(display, match);
    if (!font)
        FcPatternDestroy(match);
    return font;
}

}  // namespace

XftFont* openCellHeightFont(Display* display, const std::string& familyUtf8, int cellHeight,
                            FcCharSet* characters)
{
    // A height below 1 would ask for a zero or negative pixel size, so it is raised to 1.
    if (cellHeight < 1)
        cellHeight = 1;
    XftFont* font = openAtPixelSize(display, familyUtf8, cellHeight, characters);
    if (!font)
        return nullptr;
    const int cell = font->ascent + font->descent;
    // A cell of zero or less would make the scaling below divide by zero, so that font is returned
    // unscaled.
    if (cell <= 0 || cell == cellHeight)
        return font;
    // A face's cell is larger than its pixel (em) size; scale the size so the cell fits.
    const double scaled = std::max(1.0, double(cellHeight) * cellHeight / cell);
    XftFont* fitted = openAtPixelSize(display, familyUtf8, scaled, characters);
    // When the scaled open fails, the first font is kept instead of returning nothing.
    if (!fitted)
        return font;
    XftFontClose(display, font);
    return fitted;
}
