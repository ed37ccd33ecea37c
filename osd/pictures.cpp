/*
 * Decodes the compiled-in 8-bit BMP pictures into IndexedPicture values and turns colours and
 * pictures into X server values. loadOsdPicture finds a picture's bytes by id and hands them to
 * decodeBmp8, which checks every header field against the file size before it copies the palette
 * and the rows. makePicturePixmap maps each of the 256 palette entries through pixelForRgb once,
 * then writes a stretched copy into a new server pixmap. pixelForRgb builds TrueColor and
 * DirectColor pixels from the visual's masks and otherwise allocates colormap cells, which it
 * caches for the life of the process.
 */
#include "osd/pictures.h"

#include "osd/embeddedpictures.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Largest width, and largest height of either sign, that decodeBmp8 accepts; at 4096 x 4096 a
// picture holds at most 16,777,216 indices, so none of the size products below can overflow.
constexpr int kMaxPictureSide = 4096;
// makePicturePixmap clamps the target width and height to this before it creates the image.
constexpr int kMaxPixmapSide = 32767;

// BMP header fields are little-endian: the bytes 0x34 0x12 give 0x1234.
uint32_t read16(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t read32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The value 0-255 placed into a visual's channel mask.
unsigned long toChannel(unsigned value, unsigned long mask)
{
    // A zero mask returns at once, because the bit-finding loops below would never end on it.
    if (mask == 0)
        return 0;
    // shift is the mask's lowest set bit and bits its run of ones: the mask 0xF800 gives shift 11
    // and bits 5.
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1)
        ++bits;
    // Keeps the value's top bits when the channel is narrower than 8 bits and widens it when it is
    // broader: 255 in a 5-bit channel is 255 >> 3 = 31, which shifted by 11 gives 0xF800.
    const unsigned long scaled = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

}  // namespace

bool decodeBmp8(const unsigned char* data, std::size_t size, IndexedPicture& out)
{
    // The 14-byte file header is followed by an info header of at least 40 bytes, so anything
    // shorter than 54 bytes is refused.
    constexpr std::size_t kFileHeader = 14;
    if (!data || size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::size_t pixelOffset = read32(data + 10);
    const std::size_t infoSize = read32(data + 14);
    const auto width = static_cast<int32_t>(read32(data + 18));
    const auto rawHeight = static_cast<int32_t>(read32(data + 22));
    // Requires an info header of at least 40 bytes that fits in the file, one plane, 8 bits per
    // pixel and compression 0 (uncompressed); every other kind of BMP is refused.
    if (infoSize < 40 || infoSize > size - kFileHeader || read16(data + 26) != 1
        || read16(data + 28) != 8 || read32(data + 30) != 0)
        return false;
    // A zero width or height is refused; a negative height marks a file stored top row first.
    if (width <= 0 || width > kMaxPictureSide || rawHeight == 0 || rawHeight < -kMaxPictureSide
        || rawHeight > kMaxPictureSide)
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    // The palette count field; 0 means the full 256 entries.
    std::size_t colours = read32(data + 46);
    if (colours == 0)
        colours = 256;
    if (colours > 256)
        return false;
    const std::size_t paletteOffset = kFileHeader + infoSize;
    // BMP rows are padded to a multiple of 4 bytes: a width of 30 gives a stride of 32, a width of
    // 640 stays 640.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t(3);
    // The palette must lie inside the file and before the pixels, and every padded row must fit
    // after pixelOffset. `out` is written only after all of these checks pass, so a refused file
    // leaves it untouched.
    if (paletteOffset + colours * 4 > size || pixelOffset < paletteOffset + colours * 4
        || pixelOffset > size || stride * static_cast<std::size_t>(height) > size - pixelOffset)
        return false;

    out.width = width;
    out.height = height;
    // Entries past the file's colour count stay 0 (black), so any index byte still has an entry.
    out.palette.fill(0);
    for (std::size_t i = 0; i < colours; ++i) {
        const unsigned char* entry = data + paletteOffset + 4 * i;
        // File palette entries are stored blue, green, red, reserved; they are repacked as
        // 0xRRGGBB.
        out.palette[i] = uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
    }
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom row first unless the height is negative.
        const int sourceRow = rawHeight > 0 ? height - 1 - row : row;
        const unsigned char* source = data + pixelOffset + stride * static_cast<std::size_t>(sourceRow);
        // Only `width` bytes are copied, so each row's padding is left behind.
        std::copy_n(source, width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    return true;
}

bool loadOsdPicture(int id, IndexedPicture& out)
{
    // The first table entry with the id is used; an unknown id returns false without touching
    // `out`.
    for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i) {
        if (kEmbeddedPictures[i].id == id)
            return decodeBmp8(kEmbeddedPictures[i].data, kEmbeddedPictures[i].size, out);
    }
    return false;
}

unsigned long pixelForRgb(Display* display, uint32_t rgb)
{
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const unsigned red = (rgb >> 16) & 0xFF;
    const unsigned green = (rgb >> 8) & 0xFF;
    const unsigned blue = rgb & 0xFF;
    // On TrueColor and DirectColor visuals the pixel is computed with no server request: 0xFF8000
    // with masks 0xF800, 0x07E0 and 0x001F gives red 31, green 32 and blue 0.
    if (visual->c_class == TrueColor || visual->c_class == DirectColor)
        return toChannel(red, visual->red_mask) | toChannel(green, visual->green_mask)
               | toChannel(blue, visual->blue_mask);

    // A colormapped screen: one shared cell per colour, kept for the program's life.
    static std::map<std::pair<Display*, uint32_t>, unsigned long> cells;
    // The key drops the top byte, so 0x01FF0000 and 0xFF0000 share one cell.
    const auto key = std::make_pair(display, rgb & 0xFFFFFF);
    const auto found = cells.find(key);
    if (found != cells.end())
        return found->second;
    XColor colour{};
    // Multiplying by 257 spreads 8 bits over the 16 bits X colours use: 255 becomes 65535 and 128
    // becomes 32896.
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    // If the allocation fails, light colours fall back to white and dark ones to black: 0x808080
    // sums to 384 and gets white, 0x7F7F7F sums to 381 and gets black.
    unsigned long pixel = red + green + blue >= 384 ? WhitePixel(display, screen) : BlackPixel(display, screen);
    if (XAllocColor(display, DefaultColormap(display, screen), &colour))
        pixel = colour.pixel;
    // Fallback pixels are cached as well, so a colour whose allocation failed is never asked for
    // again.
    cells.emplace(key, pixel);
    return pixel;
}

unsigned long pixelForColorRef(Display* display, uint32_t colorRef)
{
    // Swaps the low and the third byte: 0x00336699 becomes 0x996633.
    const uint32_t rgb = (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
    return pixelForRgb(display, rgb);
}

Pixmap makePicturePixmap(Display* display, const IndexedPicture& picture, int width, int height)
{
    // Empty pictures and non-positive sizes return None before any server request is made.
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return None;
    width = std::min(width, kMaxPixmapSide);
    height = std::min(height, kMaxPixmapSide);
    const int screen = DefaultScreen(display);
    const int depth = DefaultDepth(display, screen);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(depth),
                                 ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, 0);
    if (!image)
        return None;
    // A zeroed buffer of bytes_per_line x height bytes; XDestroyImage frees it along with the
    // image.
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                                 static_cast<std::size_t>(height)));
    if (!image->data) {
        XDestroyImage(image);
        return None;
    }
    // Each palette entry is turned into a pixel once, so the loop below makes no colour lookups
    // per pixel.
    std::array<unsigned long, 256> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = pixelForRgb(display, picture.palette[i]);
    for (int y = 0; y < height; ++y) {
        // Nearest source pixel, with 64-bit products: the 30-pixel-wide pointer stretched to 60
        // reads source column 59 * 30 / 60 = 29 for target column 59.
        const int sy = static_cast<int>(int64_t(y) * picture.height / height);
        const uint8_t* row = picture.pixels.data() + static_cast<std::ptrdiff_t>(sy) * picture.width;
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(int64_t(x) * picture.width / width);
            XPutPixel(image, x, y, pixels[row[sx]]);
        }
    }
    // The pixmap is made on the root window at the default depth, matching the image; the caller
    // owns it and must free it.
    const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XDestroyImage(image);
    return pixmap;
}
