// The notice record and its wire form (declared in osdchannel.h).

#include "osd/osdchannel.h"

#include <algorithm>

namespace {

// Offsets of the wire form: the text takes 256 units of 2 bytes (0 to 511), five 4-byte fields
// follow (512 to 531), and the face name's 512 bytes end at 1044, kOsdMessageSize.
constexpr std::size_t kTextOffset = 0;
constexpr std::size_t kLevelOffset = 512;
constexpr std::size_t kTimeoutOffset = 516;
constexpr std::size_t kModeOffset = 520;
constexpr std::size_t kColorOffset = 524;
constexpr std::size_t kFontHeightOffset = 528;
constexpr std::size_t kFaceNameOffset = 532;

// Little-endian. Example: 0x00FF8040 is written as 40 80 FF 00.
void put32(unsigned char* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t get32(const unsigned char* in)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(in[i]) << (8 * i);
    return value;
}

// All 256 units are written, including those after the NUL, low byte first.
void putString(unsigned char* out, const char16_t (&field)[kOsdStringUnits])
{
    for (int i = 0; i < kOsdStringUnits; ++i) {
        out[2 * i] = static_cast<unsigned char>(field[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(field[i] >> 8);
    }
}

// Reads a string field; one without a NUL keeps its first 255 units.
void getString(const unsigned char* in, char16_t (&field)[kOsdStringUnits])
{
    for (int i = 0; i < kOsdStringUnits; ++i)
        field[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    // A field without a NUL has its last unit overwritten, so osdString never reads past the
    // array.
    if (std::find(std::begin(field), std::end(field), char16_t(0)) == std::end(field))
        field[kOsdStringUnits - 1] = 0;
}

// Only osdUtf8 calls this, with code points at most 0x10FFFF and no surrogates. Example: U+00E9
// gives C3 A9.
void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void setOsdString(char16_t (&field)[kOsdStringUnits], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t(0));
    // At most 255 units are copied, so the last unit always stays NUL. A NUL inside `text` ends
    // the string early when it is read back with osdString.
    const std::size_t units = std::min<std::size_t>(text.size(), kOsdStringUnits - 1);
    std::copy_n(text.begin(), units, field);
}

std::u16string_view osdString(const char16_t (&field)[kOsdStringUnits])
{
    const auto end = std::find(std::begin(field), std::end(field), char16_t(0));
    return std::u16string_view(field, static_cast<std::size_t>(end - std::begin(field)));
}

std::string osdUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = text[i];
        // A high surrogate followed by a low one forms one code point. Example: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

uint32_t osdColorRef(int red, int green, int blue)
{
    // Example: (255, 128, 300) gives 0x2C80FF, because 300 & 0xFF is 0x2C. A negative value such
    // as -1 keeps its low byte, 255.
    return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
}

OSDMessage makeOsdNotice(std::u16string_view text, uint32_t colorRef)
{
    OSDMessage message;
    setOsdString(message.szText, text);
    message.iLevel = 0;
    message.iTimeout = 1500;
    message.iMode = OSD_MODE_TEXT;
    message.crColor = colorRef;
    message.iFontHeight = 60;
    setOsdString(message.szFaceName, u"Arial");
    return message;
}

std::array<unsigned char, kOsdMessageSize> encodeOsdMessage(const OSDMessage& message)
{
    // The array starts zeroed, so every byte is defined even before the fields are written.
    std::array<unsigned char, kOsdMessageSize> bytes{};
    putString(bytes.data() + kTextOffset, message.szText);
    // The cast keeps the two's-complement bits, so -1 goes out as FF FF FF FF, and
    // decodeOsdMessage casts it back to -1.
    put32(bytes.data() + kLevelOffset, static_cast<uint32_t>(message.iLevel));
    put32(bytes.data() + kTimeoutOffset, static_cast<uint32_t>(message.iTimeout));
    put32(bytes.data() + kModeOffset, static_cast<uint32_t>(message.iMode));
    put32(bytes.data() + kColorOffset, message.crColor);
    put32(bytes.data() + kFontHeightOffset, static_cast<uint32_t>(message.iFontHeight));
    putString(bytes.data() + kFaceNameOffset, message.szFaceName);
    return bytes;
}

bool decodeOsdMessage(const unsigned char* data, std::size_t size, OSDMessage& out)
{
    // The size is checked before data, so a record of the wrong size is refused even when data is
    // null. On false, `out` is never touched.
    if (size != kOsdMessageSize || !data)
        return false;
    getString(data + kTextOffset, out.szText);
    out.iLevel = static_cast<int32_t>(get32(data + kLevelOffset));
    out.iTimeout = static_cast<int32_t>(get32(data + kTimeoutOffset));
    out.iMode = static_cast<int32_t>(get32(data + kModeOffset));
    out.crColor = get32(data + kColorOffset);
    out.iFontHeight = static_cast<int32_t>(get32(data + kFontHeightOffset));
    getString(data + kFaceNameOffset, out.szFaceName);
    return true;
}
