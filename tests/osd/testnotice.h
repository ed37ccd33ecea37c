#pragma once
// Test support: a notice as the configuration program builds it, with the fields the OSD tests
// vary, and the wire form of a record written out by hand from the layout's offsets. The colour is
// a COLORREF (0x0000FF is red, the first theme colour).

#include "osd/osdchannel.h"

#include <QByteArray>
#include <QString>

inline OSDMessage notice(const QString& text, int level = 0, int timeout = 0, int mode = OSD_MODE_TEXT,
                         uint32_t colour = 0x0000FF, int height = 60)
{
    OSDMessage message = makeOsdNotice(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())), colour);
    message.iLevel = level;
    message.iTimeout = timeout;
    message.iMode = mode;
    message.iFontHeight = height;
    return message;
}

// The expected wire form, written field by field from the layout's offsets.
inline QByteArray goldenRecord(const QString& text, int32_t level, int32_t timeout, int32_t mode, uint32_t colour,
                               int32_t height, const QString& face)
{
    QByteArray bytes(1044, '\0');
    const auto putText = [&](int offset, const QString& s) {
        for (int i = 0; i < s.size() && i < 255; ++i) {
            bytes[offset + 2 * i] = char(s.at(i).unicode() & 0xFF);
            bytes[offset + 2 * i + 1] = char(s.at(i).unicode() >> 8);
        }
    };
    const auto put32 = [&](int offset, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((v >> (8 * i)) & 0xFF);
    };
    putText(0, text);
    put32(512, uint32_t(level));
    put32(516, uint32_t(timeout));
    put32(520, uint32_t(mode));
    put32(524, colour);
    put32(528, uint32_t(height));
    putText(532, face);
    return bytes;
}
