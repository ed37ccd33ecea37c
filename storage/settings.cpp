#include "storage/settings.h"

#include "storage/filescreen.h"
#include "storage/filestamp.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settingsrepair.h"
#include "storage/settingsfilecache.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/shippedfiles.h"
#include "storage/storagelog.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <algorithm>


const QColor themeColors[kThemeColorCount] = {
    QColor(255, 0, 0),     QColor(0, 255, 0),   QColor(0, 0, 255),  QColor(219, 200, 182),
    QColor(255, 0, 255),   QColor(0, 255, 255), QColor(255, 125, 0),
};

const QColor lightThemeColors[kThemeColorCount] = {
    QColor(255, 200, 0),   QColor(0, 255, 100), QColor(0, 200, 255), QColor(255, 100, 0),
    QColor(255, 0, 100),   QColor(0, 255, 100), QColor(255, 255, 0),
};

int currentLanguageIndex = 0;

QColor themeColor(int id)
{
    return themeColors[(id >= 0 && id < kThemeColorCount) ? id : 0];
}

QColor lightThemeColor(int id)
{
    return lightThemeColors[(id >= 0 && id < kThemeColorCount) ? id : 0];
}

QString userConfigIniPath()
{
    return configDirPath() + QStringLiteral("/Config.ini");
}

QString shippedConfigIniPath()
{
    return shippedConfigDirPath() + QStringLiteral("/Config.ini");
}

QString langConfigIniPath()
{
    return configDirPath() + QStringLiteral("/LangConfig.ini");
}

QString shippedSettingsFileOf(const QString& path)
{
    return shippedConfigDirPath() + QLatin1Char('/') + QFileInfo(path).fileName();
}

UserSettingsSource readUserSettingsFile(const QString& path, SettingsSnapshot& settings)
{
    if (readSettingsFileCached(path, settings))
        return UserSettingsSource::UserFile;
    // The same shipped file, and the same screen, as the replacement a repair makes; without one,
    // the repair makes an empty file.
    const QString shipped = shippedSettingsFileOf(path);
    if (QFileInfo(shipped).isFile() && readSettingsFileCached(shipped, settings))
        return UserSettingsSource::ShippedFile;
    settings = SettingsSnapshot();
    return UserSettingsSource::Defaults;
}

namespace {

// The per-user files are screened like every file of the program's folders: one that fails the
// screen reads as the shipped file (readUserSettingsFile); before a write it is replaced by the
// shipped file and kept aside (repairUserSettingsFile), so that the write is not lost.
QVariant readUser(const QString& key, const QVariant& def = QVariant())
{
    SettingsSnapshot s;
    readUserSettingsFile(userConfigIniPath(), s);
    return s.value(key, def);
}

// True when the per-user file already holds the text or number as it would be written: the file
// is then not rewritten (a settings object rewrites and syncs the whole file at every write, and
// the start writes some values that mostly have not changed). Asked of the file itself: a refused
// file holds nothing, whatever the shipped file that stands in for it holds, so the write goes on
// to repair it or fails.
bool userFileHolds(const QString& key, const QVariant& value)
{
    const int type = value.userType();
    if (type != QMetaType::QString && type != QMetaType::Int)
        return false;
    SettingsSnapshot s;
    if (!readSettingsFileCached(userConfigIniPath(), s))
        return false;
    return settingsValueHolds(s.value(key), value);
}

// A write into the per-user Config.ini, made usable first (a refused file is replaced by the
// shipped one and kept aside). Should the write make a file the program refuses, the file is
// written anew from the shipped one with the keys the program keeps in it.
bool writeUserFile(SettingsWrite& write, const QString& what)
{
    const QString path = userConfigIniPath();
    if (!repairUserSettingsFile(path))
        return false;
    write.keepOwnKeys(isOwnUserConfigKey);
    write.startAnewFrom(shippedConfigIniPath());
    if (!write.commit()) {
        qCWarning(lcStorage) << "could not write" << what << "into" << path;
        return false;
    }
    return true;
}

// The shipped Config.ini, parsed once and again only when the file changes (another size, time
// or file): every skinned widget asks it for its font, hundreds of times during the start, and a
// settings object per question costs a file-time check in local time and a cache look-up each.
struct ShippedConfig {
    QMutex mutex;
    QString path;
    FileStamp stamp;
    bool parsed = false;  // false: the file failed the screen, and is read as Qt reads it
    SettingsSnapshot snapshot;
};

QVariant readShipped(const QString& key, const QVariant& def = QVariant())
{
    static ShippedConfig shipped;
    const QString path = shippedConfigIniPath();
    {
        QMutexLocker lock(&shipped.mutex);
        const FileStamp stamp = shippedFileStamp(path);
        if (path != shipped.path || stamp != shipped.stamp) {
            QByteArray data;
            QFile f(path);
            if (stamp.exists && f.open(QIODevice::ReadOnly))
                data = f.readAll();
            shipped.path = path;
            shipped.stamp = stamp;
            shipped.parsed = shipped.snapshot.loadData(data);
        }
        if (shipped.parsed)
            return shipped.snapshot.value(key, def);
    }
    // The installation's own file is trusted as before, even with values the screen refuses.
    QSettings s(path, QSettings::IniFormat);
    return s.value(key, def);
}

} // namespace

QString readCurrentProductName()
{
    return readUser(QStringLiteral("Config/CurrentProductName")).toString();
}

void writeCurrentProductName(const QString& name)
{
    writeUserSetting(QStringLiteral("Config/CurrentProductName"), name);
}

int readThemeColorId()
{
    const int id = readShipped(QStringLiteral("Config/GColorID"), 0).toInt();
    return (id >= 0 && id < kThemeColorCount) ? id : 0;
}

int readConfigDiff()
{
    return readUser(QStringLiteral("Config/Diff"), 0).toInt();
}

bool writeConfigDiff(int value)
{
    return writeUserSetting(QStringLiteral("Config/Diff"), value);
}

bool writeProfileNames(const ConfigBlock& block)
{
    SettingsWrite write(userConfigIniPath());
    write.setValue(QStringLiteral("Config/ProfileID"), int(block.ProfileID));
    write.setValue(QStringLiteral("Config/Count"), int(block.Count));
    for (int i = 0; i < kSlotCount; ++i)
        write.setValue(QStringLiteral("Config/Profile%1").arg(i + 1), block.slotNames[i]);
    return writeUserFile(write, QStringLiteral("the slot names"));
}

bool writeUserSetting(const QString& key, const QVariant& value)
{
    if (userFileHolds(key, value))
        return true;
    SettingsWrite write(userConfigIniPath());
    write.setValue(key, value);
    return writeUserFile(write, key);
}

bool writeUserSettings(const QVector<QPair<QString, QVariant>>& values, const QString& what)
{
    SettingsWrite write(userConfigIniPath());
    for (const auto& value : values)
        write.setValue(value.first, value.second);
    return writeUserFile(write, what);
}

bool isOwnUserConfigKey(const QString& key)
{
    static const QSet<QString> own = [] {
        QSet<QString> keys;
        for (const char* k : {"ProfileID", "AngleValue", "LiftHigh", "Count", "Diff", "CurrentProductName", "Battery"})
            keys.insert(QStringLiteral("Config/") + QLatin1String(k));
        for (int i = 1; i <= kSlotCount; ++i)
            keys.insert(QStringLiteral("Config/Profile%1").arg(i));
        for (int i = 0; i < kMacroListSize; ++i)
            keys.insert(QStringLiteral("MACRO_LIST/%1").arg(i));
        return keys;
    }();
    return own.contains(key);
}

void writeCurrentProfileId(int slot)
{
    writeUserSetting(QStringLiteral("Config/ProfileID"), slot);
}

void writeProfileDpiIndex(const QString& slotName, int stage)
{
    // profileFilePath applies the file-name rule and refuses symbolic links. A slot without a
    // file gets none here: a file holding the stage alone would load as a profile without any
    // button function instead of the product's default profile.
    const QString path = profileFilePath(slotName);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !screenSettingsFile(path))
        return;
    SettingsWrite write(path);
    write.setValue(QStringLiteral("PROFILE/dpi"), stage);
    write.keepOwnKeys(isProfileFileKey);
    if (!write.commit())
        qCWarning(lcStorage) << "could not write the DPI stage into" << path;
}

void writeBatteryLevel(int percent)
{
    writeUserSetting(QStringLiteral("Config/Battery"), percent);
}

int readBatteryLevel()
{
    return readUser(QStringLiteral("Config/Battery"), 0).toInt();
}

int readBatteryFullLevel()
{
    return readShipped(QStringLiteral("Config/BatteryFull"), 4200).toInt();
}

QString readConfigModel()
{
    return readShipped(QStringLiteral("Config/Model")).toString();
}

int readLanguageId()
{
    SettingsSnapshot s;
    readUserSettingsFile(langConfigIniPath(), s);
    const int id = s.value(QStringLiteral("Config/LangID"), 0).toInt();
    LanguageList list;
    readLanguageList(list);
    return (id >= 0 && id < list.count) ? id : 0;
}

void writeLanguageId(int index)
{
    const QString path = langConfigIniPath();
    if (!repairUserSettingsFile(path))
        return;
    SettingsWrite write(path);
    write.setValue(QStringLiteral("Config/LangID"), index);
    write.startAnewFrom(shippedConfigDirPath() + QStringLiteral("/LangConfig.ini"));
    if (!write.commit())
        qCWarning(lcStorage) << "could not write the language into" << path;
}

void readLanguageList(LanguageList& list)
{
    list.count = qBound(0, readShipped(QStringLiteral("FONT_LIST/LANGNUM"), 0).toInt(), kMaxLanguages);
    for (int n = 0; n < kMaxLanguages; ++n) {
        list.names[n] = readShipped(QStringLiteral("FONT_LIST/LangName_%1").arg(n)).toString();
        list.files[n] = readShipped(QStringLiteral("FONT_LIST/LangFile_%1").arg(n)).toString();
    }
}

int countMacroListEntries()
{
    const QStringList names = readMacroList();
    return int(std::count_if(names.begin(), names.end(), [](const QString& name) { return !name.isEmpty(); }));
}

QStringList readMacroList()
{
    QStringList names;
    names.reserve(kMacroListSize);
    SettingsSnapshot s;
    readUserSettingsFile(userConfigIniPath(), s);
    for (int i = 0; i < kMacroListSize; ++i) {
        const QString name = s.value(QStringLiteral("MACRO_LIST/%1").arg(i)).toString();
        names.append(isValidFileName(name, NameUse::Stored) ? name : QString());
    }
    return names;
}

int readMouseSensor()
{
    return readShipped(QStringLiteral("MouseSenSor/1"), 0).toInt();
}

int readProductLedModes()
{
    const QString product = readCurrentProductName();
    return readShipped(QStringLiteral("MouseLEDMode/") + product, 0).toInt();
}

QString readModelListName()
{
    return readShipped(QStringLiteral("Mouse_List/0")).toString();
}

bool writeMouseName(const QString& name, const QString& filePath)
{
    if (filePath.isEmpty() || !screenSettingsFile(filePath))
        return false;
    SettingsWrite write(filePath);
    write.setValue(QStringLiteral("MouseName/Name"), name);
    write.keepOwnKeys(isProfileFileKey);
    return write.commit();
}

QString readMouseName(const QString& filePath)
{
    SettingsSnapshot file;
    if (filePath.isEmpty() || !file.load(filePath))
        return QString();
    return file.value(QStringLiteral("MouseName/Name")).toString();
}

QString readConfiguredFontFamily()
{
    return readShipped(QStringLiteral("FONT_LIST/FONT_%1").arg(currentLanguageIndex)).toString();
}

int readConfiguredFontSize()
{
    return readShipped(QStringLiteral("FONT_LIST/FONT_SIZE_%1").arg(currentLanguageIndex), 0).toInt();
}

QFont configuredFont(double scale)
{
    QFont font;
    const QString family = readConfiguredFontFamily();
    const int size = readConfiguredFontSize();
    if (!family.isEmpty())
        font.setFamily(family);
    if (size >= 1 && size <= 200) {
        const int px = int(size * scale);
        if (px > 0)
            font.setPixelSize(px);
    }
    return font;
}
