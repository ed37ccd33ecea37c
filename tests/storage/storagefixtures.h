#pragma once
// Records with every stored field set to a value other than its default (all within the fields'
// ranges), distinct per seed, and helpers to look at what a test left on disk.

#include "storage/records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QSet>
#include <QSettings>
#include <QString>

inline void fillProfile(ProfileRecord& r, int seed)
{
    static const uint8_t rates[4] = {8, 4, 2, 1};
    r.pollrate = rates[seed % 4];
    r.dpi = uint8_t(1 + seed % 7);
    r.LedMode = uint8_t(1 + (seed * 3) % 13);
    r.spare = 0; // carried by copies only
    r.LedMoveOFF = 0;
    r.LedSleepTime = uint8_t(2 + seed % 8);
    for (int s = 0; s < kDpiStageCount; ++s) {
        DpiStage& st = r.dpiStages[s];
        st.used = 1;
        st.link = 1;
        st.xy = uint32_t(10 + s + seed);
        st.x = uint32_t(100 + 7 * s + seed);
        st.y = uint32_t(200 + 11 * s + seed);
    }
    r.dpiStages[7].x = 3000000000u; // above 2^31: unsigned values must survive too
    r.mousespeed = uint8_t(11 + seed);
    r.dbclickspeed = uint8_t(6 + seed);
    r.scrollispage = uint8_t(1 + seed);
    r.scrollspeed = uint8_t(3 + seed);
    r.accelenable = uint8_t(2 + seed);
    r.acee = uint8_t(4 + seed);
    for (int b = 0; b < kButtonEntryCount; ++b) {
        ButtonAssignment& a = r.buttons[b];
        a.ID = b + 1 + seed;
        a.Fun = (b % 5 == 0) ? kFunMacro : (b % 5 == 1) ? kFunFireKey : (b % 5 == 2) ? kFunGunFile : 6 + b;
        a.LoopNumber = 1 + (b + seed) % 255;
        a.KeyNumber = (a.Fun == kFunFireKey) ? 1 + (b * 7 + seed) % 255 : 1 + (b + seed) % 63;
        for (int e = 0; e < kKeyEventCount; ++e) {
            a.KeyInfo[e].map = uint8_t(1 + (b + e + seed) % 255);
            a.KeyInfo[e].L = uint8_t(1 + (b * 3 + e + seed) % 255);
            a.KeyInfo[e].H = uint8_t(1 + (b * 5 + e * 2 + seed) % 255);
        }
        a.Res1 = uint8_t(1 + b);
        a.Res2 = uint8_t(2 + b);
        a.Res3 = uint8_t(3 + b);
        a.Res4 = uint8_t(4 + b);
        a.macroname = QStringLiteral("Macro %1-%2").arg(b).arg(seed);
    }
    for (int m = 0; m < kLedEffectCount; ++m) {
        LedEffectSettings& l = r.leds[m];
        // Components that Qt's writer must escape or quote (",", ";", "=", '"', "\", "@", digits).
        l.RGB = QColor((0x2c + m * 17 + seed) % 256, (0x3b + m * 29) % 256, (0x22 + m * 41 + seed) % 256);
        l.h = uint32_t(360 - m - seed);
        l.s = uint32_t(10 + m);
        l.v = uint32_t(20 + m);
        l.bright = uint32_t(1 + m % 3);
        l.breath = uint32_t(1 + (m + seed) % 5);
    }
    r.leds[13].RGB = QColor::fromHsv(200, 100, 50); // colours of another colour model
    r.ProfileName = QStringLiteral("Name %1 \u00e4\u4e2d;,=\"x").arg(seed);
    r.ProfilePath = QStringLiteral("C:\\path\\%1 @x").arg(seed);
}

inline void fillBlock(ConfigBlock& b)
{
    b.ProfileID = 3;
    b.AngleValue = 7;
    b.LiftHigh = 1;
    b.Count = 9;
    const QString names[kSlotCount] = {QStringLiteral("Work \u00e4"), QStringLiteral("Game;1,=x"),
                                       QStringLiteral("@home"), QStringLiteral("Profile 1"),
                                       QStringLiteral("\u4e2d\u6587")};
    for (int i = 0; i < kSlotCount; ++i) {
        fillProfile(b.profiles[i], i + 1);
        b.slotNames[i] = names[i];
    }
}

// Writes the bytes as the whole file, making its directory when needed.
inline void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

// Every file and directory below root, as paths relative to it (symbolic links not followed).
inline QSet<QString> treeOf(const QString& root)
{
    QSet<QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.insert(QDir(root).relativeFilePath(it.next()));
    return out;
}
