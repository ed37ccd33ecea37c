/*
 * Takes the raw bytes of each committed table apart by fixed byte positions, and renders the
 * results as key=value lines, or as a comma list for a macro slot, for the state dump. Every byte
 * is read through at(), so a table shorter than its layout decodes its missing bytes as 0 rather
 * than failing. The decoders check a table's length nowhere else, and bytes past the layout are
 * ignored. Text forms print raw bytes as two-digit upper-case hex and the settings and counts in
 * decimal.
 */
#include "emulator/decoded.h"

#include <QStringList>
#include <algorithm>

namespace {
// Out of range gives 0, so a table that is empty or too short still decodes.
uint8_t at(const std::vector<uint8_t>& t, size_t i) { return i < t.size() ? t[i] : 0; }

// Each byte becomes two upper-case hex digits; for example, {0x0A, 0xFF} with ":" gives "0A:FF".
QString hex(const uint8_t* bytes, size_t n, const QString& sep = QStringLiteral(" "))
{
    QStringList parts;
    for (size_t i = 0; i < n; ++i)
        parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(sep);
}

template <size_t N>
QString numbers(const std::array<uint8_t, N>& a)
{
    QStringList parts;
    for (uint8_t v : a)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}
}  // namespace

DecodedSettings decodeSettings(const std::vector<uint8_t>& t)
{
    DecodedSettings s;
    // Bytes 0-4 hold the five scroll speeds and bytes 11-15 the five poll rates. The single fields
    // fill bytes 5-10 and 16-18.
    for (size_t p = 0; p < 5; ++p) {
        s.scrollSpeeds[p] = at(t, p);
        s.pollRates[p] = at(t, 11 + p);
    }
    s.liftHigh = at(t, 5);
    s.profile = at(t, 6);
    s.ledMoveOff = at(t, 7);
    s.ledSleepTime = at(t, 8);
    s.fixed9 = at(t, 9);
    s.fixed10 = at(t, 10);
    s.fixed16 = at(t, 16);
    s.dpiStage = at(t, 17);
    s.effect = at(t, 18);
    return s;
}

DecodedDpi decodeDpi(const std::vector<uint8_t>& t)
{
    DecodedDpi d;
    d.stageCount = at(t, 0);
    for (size_t i = 0; i < 8; ++i) {
        // Byte 0 holds the stage count, and stage i takes five bytes from 1 + 5i. Stage 0 spans
        // bytes 1-5 and stage 7 spans bytes 36-40.
        const size_t o = 1 + 5 * i;
        d.stages[i].enable = at(t, o);
        d.stages[i].first[0] = at(t, o + 1);
        d.stages[i].first[1] = at(t, o + 2);
        d.stages[i].second[0] = at(t, o + 3);
        d.stages[i].second[1] = at(t, o + 4);
    }
    return d;
}

DecodedButtons decodeButtons(const std::vector<uint8_t>& t)
{
    DecodedButtons b;
    b.header = {at(t, 0), at(t, 1)};
    auto entry = [&t](size_t o) { return Entry4{at(t, o), at(t, o + 1), at(t, o + 2), at(t, o + 3)}; };
    // Position k starts at 2 + 4k, so position 21 ends at byte 89, just before the wheel entries
    // at 90.
    for (size_t k = 0; k < 22; ++k)
        b.positions[k] = entry(2 + 4 * k);
    b.wheelDown = entry(90);
    b.wheelUp = entry(94);
    b.trailer = entry(98);
    return b;
}

DecodedLighting decodeLighting(const std::vector<uint8_t>& t)
{
    DecodedLighting l;
    // Effect record r is bytes 8r to 8r + 7; the ten records cover bytes 0-79.
    for (size_t r = 0; r < 10; ++r) {
        for (size_t i = 0; i < 8; ++i)
            l.effects[r][i] = at(t, 8 * r + i);
    }
    return l;
}

DecodedMacroSlot decodeMacroSlot(const std::vector<uint8_t>& t, int slot)
{
    DecodedMacroSlot m;
    // A slot outside 0-19 decodes as empty.
    if (slot < 0 || slot >= 20)
        return m;
    // Slots are 200 bytes apart, but only 66 steps (198 bytes) are read, so the last two bytes of
    // each slot are skipped.
    const size_t base = static_cast<size_t>(slot) * 200;
    for (size_t p = 0; p < 66; ++p)
        m.push_back({at(t, base + 3 * p), at(t, base + 3 * p + 1), at(t, base + 3 * p + 2)});
    // Only trailing all-zero steps are dropped. Zero steps between others stay, and an all-zero
    // slot becomes empty.
    while (!m.empty() && m.back() == MacroStep{0, 0, 0})
        m.pop_back();
    return m;
}

QString settingsText(const DecodedSettings& s)
{
    // Each .arg fills the lowest-numbered placeholder still open, so the calls must follow %1 to
    // %11 in order. fixed9 and fixed10 share one line.
    return QStringLiteral("scroll_speeds=%1\nlift_high=%2\nprofile=%3\nled_move_off=%4\nled_sleep_time=%5\n"
                          "fixed_9_10=%6 %7\npoll_rates=%8\nfixed_16=%9\ndpi_stage=%10\neffect=%11\n")
        .arg(numbers(s.scrollSpeeds))
        .arg(s.liftHigh)
        .arg(s.profile)
        .arg(s.ledMoveOff)
        .arg(s.ledSleepTime)
        .arg(s.fixed9)
        .arg(s.fixed10)
        .arg(numbers(s.pollRates))
        .arg(s.fixed16)
        .arg(s.dpiStage)
        .arg(s.effect);
}

QString dpiText(const DecodedDpi& d)
{
    // DPI stages are numbered from 0 in the text, while lighting effects below are numbered from
    // 1.
    QString out = QStringLiteral("stage_count=%1\n").arg(d.stageCount);
    for (size_t i = 0; i < d.stages.size(); ++i) {
        const DecodedDpiStage& st = d.stages[i];
        out += QStringLiteral("stage%1=enable %2, pairs %3 %4\n")
                   .arg(i)
                   .arg(st.enable)
                   .arg(hex(st.first, 2, QStringLiteral(":")))
                   .arg(hex(st.second, 2, QStringLiteral(":")));
    }
    return out;
}

QString buttonsText(const DecodedButtons& b)
{
    QString out = QStringLiteral("header=%1\n").arg(hex(b.header.data(), 2));
    for (size_t k = 0; k < b.positions.size(); ++k)
        out += QStringLiteral("position%1=%2\n").arg(k).arg(hex(b.positions[k].data(), 4));
    out += QStringLiteral("wheel_down=%1\nwheel_up=%2\ntrailer=%3\n")
               .arg(hex(b.wheelDown.data(), 4))
               .arg(hex(b.wheelUp.data(), 4))
               .arg(hex(b.trailer.data(), 4));
    return out;
}

QString lightingText(const DecodedLighting& l)
{
    QString out;
    for (size_t r = 0; r < l.effects.size(); ++r)
        out += QStringLiteral("effect%1=%2\n").arg(r + 1).arg(hex(l.effects[r].data(), 8));
    return out;
}

QString macroSlotText(const DecodedMacroSlot& m)
{
    QStringList steps;
    for (const MacroStep& s : m)
        steps << hex(s.data(), 3);
    // Each step prints as three hex bytes, and steps are joined by ", ". An empty slot gives an
    // empty string.
    return steps.join(QStringLiteral(", "));
}
