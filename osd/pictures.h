#pragma once
// The OSD's three pictures, compiled into the program as 8-bit palettised BMP files (drawn as
// SVG in art/osd/ and converted by tools/skinrender at build time), and their way onto the X
// screen: decoded here without any image library and put into server pixmaps.

#include <X11/Xlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum OsdPictureId {
    kPictureGammaCurve = 253,        // 640 x 45, band for "Gamma Curve"
    kPictureColorTemperature = 254,  // 640 x 45, band for "Color Temperature"
    kPicturePointer = 255,           // 30 x 34, the band's pointer
};

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::array<uint32_t, 256> palette{};  // 0xRRGGBB
    std::vector<uint8_t> pixels;          // width x height indices, top row first
};

// Decodes an uncompressed 8-bit BMP (either row order). False for anything else, or for a file
// whose headers and sizes do not agree.
bool decodeBmp8(const unsigned char* data, std::size_t size, IndexedPicture& out);

// One of the compiled-in pictures; false for an unknown id.
bool loadOsdPicture(int id, IndexedPicture& out);

// A pixmap of the screen's default depth holding `picture` stretched (each target pixel takes the
// nearest source pixel, as a plain enlarging copy does) to width x height. None on failure. The
// caller frees it.
Pixmap makePicturePixmap(Display* display, const IndexedPicture& picture, int width, int height);

// The pixel of the default colormap for 0xRRGGBB (red in the low byte when `colorRef`).
unsigned long pixelForRgb(Display* display, uint32_t rgb);
unsigned long pixelForColorRef(Display* display, uint32_t colorRef);
