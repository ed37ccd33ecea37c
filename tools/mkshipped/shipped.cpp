#include "tools/mkshipped/shipped.h"

#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSettings>

const char* const kShippedProductName = "VELDRAKE2";

namespace {

struct Language {
    const char* file;
    const char16_t* name;  // as the language calls itself
    const char* font;      // a family Debian's font packages provide
    int size;              // pixels at scale 1.0
};

// The sizes keep every caption inside its button: a CJK face's line box is taller than a Latin
// one's (11 pixels fill a 20-pixel button), and Russian words run longer than English ones.
const Language kLanguages[] = {
    {"en", u"English", "DejaVu Sans Condensed", 11},
    {"zh_CN", u"简体中文", "Noto Sans CJK SC", 11},
    {"de", u"Deutsch", "DejaVu Sans Condensed", 11},
    {"ja", u"日本語", "Noto Sans CJK JP", 11},
    {"ru", u"Русский", "DejaVu Sans Condensed", 10},
};

bool finish(QSettings& s)
{
    s.sync();
    return s.status() == QSettings::NoError;
}

bool writeProductDescription(const QString& path)
{
    QFile::remove(path);
    QSettings s(path, QSettings::IniFormat);
    const QString p = QStringLiteral("PROFILE/");
    s.setValue(p + "ProductName", QString::fromLatin1(kShippedProductName));
    s.setValue(p + "Version", QStringLiteral("1.0.3"));
    s.setValue(p + "CompanyName", QString());
    s.setValue(p + "FolderPath", QString::fromLatin1(kShippedProductName));
    s.setValue(p + "BackPic", QStringLiteral("bg.png"));
    s.setValue(p + "DisableMacro", 0);
    s.setValue(p + "ShowSleep", 1);
    // The two counts are stored combined: buttons = ButtonCount ^ MouseDpi (7),
    // DPI stages = ButtonCount ^ MouseDpi ^ DPICount (8).
    s.setValue(p + "ButtonCount", 7);
    s.setValue(p + "MouseDpi", 0);
    s.setValue(p + "DPICount", 15);
    s.setValue(p + "Style", 0);
    for (int i = 0; i < 4; ++i) {
        s.setValue(p + QStringLiteral("Lang_%1").arg(i), i);
        s.setValue(p + QStringLiteral("FontSize_%1").arg(i), 12);
        s.setValue(p + QStringLiteral("FontName_%1").arg(i), QStringLiteral("DejaVu Sans"));
    }
    s.setValue(p + "Font_RGB", QColor(255, 255, 255));

    s.setValue(p + "dpi", 1);
    s.setValue(p + "pollrate", 1);
    s.setValue(p + "LedMode", 2);
    // Sensor steps of the eight stages: 400, 800, 1600, 2400, 3200, 4000, 4500 and 5000 DPI. The
    // shipped sensor (3325 in Config.ini) ends at step 50, so every stage lies on its slider.
    const int steps[8] = {4, 8, 16, 24, 32, 40, 45, 50};
    for (int i = 0; i < 8; ++i)
        s.setValue(p + QStringLiteral("DPI_INFO_%1_xy").arg(i), steps[i]);

    // Left, right, middle, forward, back, DPI up, DPI down; buttons 7-15 do not exist.
    const int funs[16] = {1, 2, 3, 4, 5, 48, 49};
    for (int i = 0; i < 16; ++i) {
        const QString b = p + QStringLiteral("BUTTON_INFO_%1_").arg(i);
        s.setValue(b + "ID", i);
        s.setValue(b + "Fun", funs[i]);
        s.setValue(b + "LoopNumber", 0);
        s.setValue(b + "KeyNumber", 0);
        s.setValue(b + "Res1", 0);
        s.setValue(b + "Res2", 0);
        s.setValue(b + "Res3", 0);
        s.setValue(b + "Res4", 0);
        s.setValue(b + "Matrix", i);
        s.setValue(b + "Matrix2", i < 7 ? 0 : 255);
    }
    const QColor colours[14] = {
        QColor(255, 0, 0),   QColor(255, 40, 40), QColor(255, 0, 0),   QColor(255, 0, 0),
        QColor(255, 0, 0),   QColor(255, 60, 0),  QColor(0, 160, 255), QColor(0, 160, 255),
        QColor(0, 200, 255), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 0, 120),
        QColor(255, 140, 0), QColor(180, 0, 255),
    };
    const int breath[14] = {3, 3, 3, 3, 2, 3, 3, 3, 3, 4, 5, 3, 1, 3};
    for (int m = 0; m < 14; ++m) {
        const QString l = p + QStringLiteral("LedMode/LED_MODE_%1_").arg(m);
        s.setValue(l + "RGB", colours[m]);
        s.setValue(l + "bright", 3);
        s.setValue(l + "breath", breath[m]);
    }
    return finish(s);
}

bool writeConfigIni(const QString& path)
{
    QFile::remove(path);
    QSettings s(path, QSettings::IniFormat);
    const QString product = QString::fromLatin1(kShippedProductName);
    // Installation keys, never written by the program.
    s.setValue("Config/GColorID", 0);
    s.setValue("Config/BatteryFull", 4200);
    s.setValue("Config/Model", product);
    s.setValue("MouseSenSor/1", 3325);
    s.setValue("MouseLEDMode/" + product, 14);
    s.setValue("Mouse_List/0", product);
    const int count = int(sizeof kLanguages / sizeof kLanguages[0]);
    s.setValue("FONT_LIST/LANGNUM", count);
    for (int n = 0; n < count; ++n) {
        const Language& l = kLanguages[n];
        s.setValue(QStringLiteral("FONT_LIST/LangName_%1").arg(n), QString::fromUtf16(l.name));
        s.setValue(QStringLiteral("FONT_LIST/LangFile_%1").arg(n), QString::fromLatin1(l.file));
        s.setValue(QStringLiteral("FONT_LIST/FONT_%1").arg(n), QString::fromLatin1(l.font));
        s.setValue(QStringLiteral("FONT_LIST/FONT_SIZE_%1").arg(n), l.size);
    }
    // Keys the program maintains, seeded for a fresh installation.
    s.setValue("Config/CurrentProductName", product);
    s.setValue("Config/ProfileID", 0);
    s.setValue("Config/AngleValue", 0);
    s.setValue("Config/LiftHigh", 2);
    s.setValue("Config/Count", 0);
    s.setValue("Config/Diff", 1);
    s.setValue("Config/Battery", 0);
    for (int i = 1; i <= 5; ++i)
        s.setValue(QStringLiteral("Config/Profile%1").arg(i), QStringLiteral("Profile %1").arg(i));
    return finish(s);
}

bool writeLangConfigIni(const QString& path)
{
    QFile::remove(path);
    QSettings s(path, QSettings::IniFormat);
    s.setValue("Config/LangID", 0);
    return finish(s);
}

// The template DefaultProfile.prof and the five slot files "Profile 1.prof" .. "Profile 5.prof",
// each the product's default profile as makeDefaultProfile builds it from the DefaultProfile.bin
// just written into appDir.
bool writeShippedProfiles(const QString& appDir, const QString& profileDir)
{
    const QString previousAppDir = appDirPath();
    setAppDirPath(appDir);
    ProfileRecord record;
    makeDefaultProfile(record);
    setAppDirPath(previousAppDir);

    // Written once, copied for the slots: all six files are the same.
    const QString templatePath = profileDir + QStringLiteral("/DefaultProfile.prof");
    QFile::remove(templatePath);
    if (!writeProfile(record, templatePath))
        return false;
    for (int i = 0; i < kSlotCount; ++i) {
        const QString path = profileDir + QLatin1Char('/') + defaultSlotName(i) + QStringLiteral(".prof");
        QFile::remove(path);
        if (!QFile::copy(templatePath, path))
            return false;
    }
    return true;
}

} // namespace

bool writeShippedFiles(const QString& appDir)
{
    const QString configs = appDir + QStringLiteral("/Configs");
    if (!QDir().mkpath(configs + QStringLiteral("/Profile")) || !QDir().mkpath(configs + QStringLiteral("/MacroDB")))
        return false;
    return writeProductDescription(appDir + QStringLiteral("/DefaultProfile.bin"))
        && writeConfigIni(configs + QStringLiteral("/Config.ini"))
        && writeLangConfigIni(configs + QStringLiteral("/LangConfig.ini"))
        && writeShippedProfiles(appDir, configs + QStringLiteral("/Profile"));
}
