#pragma once
// The text popup's font: a face asked for by family name (fontconfig picks a metric-compatible
// substitute where the family itself is missing, for example for "Arial"), semi-bold, without
// antialiasing (the glyphs become a window's shape), at a given character cell height: ascent
// plus descent, the height the notice gives.

#include <X11/Xft/Xft.h>

#include <string>

// The font, or nullptr when none at all can be opened. Close it with XftFontClose. With
// `characters`, the best match among the faces that have all of them.
XftFont* openCellHeightFont(Display* display, const std::string& familyUtf8, int cellHeight,
                            FcCharSet* characters = nullptr);
