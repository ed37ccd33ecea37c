#pragma once
// Test support: a notice as the configuration program builds it, with the fields the OSD tests
// vary. The colour is a COLORREF (0x0000FF is red, the first theme colour).

#include "osd/osdchannel.h"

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
