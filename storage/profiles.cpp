#include "storage/profiles.h"

#include "storage/devicesettingsprefetch.h"
#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>
#include <vector>

namespace {

// Every key text of a profile, built once: a profile has 8,453 keys and an apply writes five.
// The texts (ASCII) lie one after the other in one buffer: some 240 kB, where a string object per
// key took 900 kB for as long as the program runs.
struct ProfileKeyTable {
    QLatin1String pollrate{"pollrate"};
    QLatin1String dpi{"dpi"};
    QLatin1String stage[kDpiStageCount][5];
    QLatin1String speed[6];
    QLatin1String button[kButtonEntryCount][9];
    QLatin1String event[kButtonEntryCount][kKeyEventCount][3];
    QLatin1String profileName{"ProfileName"};
    QLatin1String profilePath{"ProfilePath"};
    QLatin1String ledMode{"LedMode"};
    QLatin1String ledMoveOff{"LedMoveOFF"};
    QLatin1String ledSleepTime{"LedSleepTime"};
    QLatin1String led[kLedEffectCount][6];

    ProfileKeyTable()
    {
        // Put together piece by piece into the buffer; the views onto it are made once it is
        // complete and no longer moves.
        std::vector<std::pair<QLatin1String*, int>> made;
        QByteArray key;
        const auto add = [this, &made, &key](QLatin1String& slot) {
            made.emplace_back(&slot, m_text.size());
            m_text += key;
        };
        static const char* const stageKeys[5] = {"used", "link", "xy", "x", "y"};
        for (int s = 0; s < kDpiStageCount; ++s)
            for (int k = 0; k < 5; ++k) {
                key = "DPI_INFO_" + QByteArray::number(s) + '_' + stageKeys[k];
                add(stage[s][k]);
            }
        static const char* const speedKeys[6] = {"mousespeed", "dbclickspeed", "scrollispage",
                                                 "scrollspeed", "accelenable", "acee"};
        for (int k = 0; k < 6; ++k)
            speed[k] = QLatin1String(speedKeys[k]);
        static const char* const buttonKeys[9] = {"ID",   "Fun",  "LoopNumber", "KeyNumber", "Res1",
                                                  "Res2", "Res3", "Res4",       "macroname"};
        static const char* const eventKeys[3] = {"map", "", "H"};
        for (int b = 0; b < kButtonEntryCount; ++b) {
            const QByteArray entry = "BUTTON_INFO_" + QByteArray::number(b) + '_';
            for (int k = 0; k < 9; ++k) {
                key = entry + buttonKeys[k];
                add(button[b][k]);
            }
            const QByteArray keyInfo = entry + "KeyInfo_";
            for (int e = 0; e < kKeyEventCount; ++e) {
                const QByteArray event_ = keyInfo + QByteArray::number(e) + '_';
                for (int k = 0; k < 3; ++k) {
                    key = event_ + eventKeys[k];
                    add(event[b][e][k]);
                }
            }
        }
        static const char* const ledKeys[6] = {"RGB", "h", "s", "v", "bright", "breath"};
        for (int m = 0; m < kLedEffectCount; ++m)
            for (int k = 0; k < 6; ++k) {
                key = "LedMode/LED_MODE_" + QByteArray::number(m) + '_' + ledKeys[k];
                add(led[m][k]);
            }
        m_text.squeeze();
        for (size_t i = 0; i < made.size(); ++i) {
            const int end = i + 1 < made.size() ? made[i + 1].second : m_text.size();
            *made[i].first = QLatin1String(m_text.constData() + made[i].second, end - made[i].second);
        }
    }

private:
    QByteArray m_text;
};

const ProfileKeyTable& keys()
{
    static const ProfileKeyTable table;
    return table;
}

const QString kProfileGroup = QStringLiteral("PROFILE");
const QString kDefaultProfileName = QStringLiteral("DefaultProfile");

// A file already read gives its numbers without a variant or a string in between.
uint8_t byteOf(const SettingsSnapshot& s, QLatin1String key, int def = 0)
{
    return static_cast<uint8_t>(s.intValue(key, def));
}

int32_t intOf(const SettingsSnapshot& s, QLatin1String key)
{
    return s.intValue(key, 0);
}

uint32_t uintOf(const SettingsSnapshot& s, QLatin1String key)
{
    return s.uintValue(key, 0);
}

// A directory of the program's own (given with its trailing "/") that may be used: it is not a
// symbolic link and, when it exists, it is a directory.
bool isSafeDir(const QString& dirWithSlash)
{
    QString dir = dirWithSlash;
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    const QFileInfo info(dir);
    if (info.isSymLink())
        return false;
    return !info.exists() || info.isDir();
}

// The path of `name` with `suffix` in the folder, or "" when the name breaks the file-name rule or
// the folder is not a plain directory. What stands at that path is not looked at.
QString namedPathIn(const QString& dirWithSlash, const QString& name, const QString& suffix)
{
    if (!isValidFileName(name, NameUse::Stored)) {
        qCWarning(lcStorage) << "refusing file name:" << name;
        return QString();
    }
    if (!isSafeDir(dirWithSlash)) {
        qCWarning(lcStorage) << "refusing directory (symbolic link or not a directory):" << dirWithSlash;
        return QString();
    }
    return dirWithSlash + name + suffix;
}

// As namedPathIn, and "" also when a symbolic link or anything but a regular file is there.
QString safeFileIn(const QString& dirWithSlash, const QString& name, const QString& suffix)
{
    const QString path = namedPathIn(dirWithSlash, name, suffix);
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        qCWarning(lcStorage) << "refusing file (symbolic link or not a regular file):" << path;
        return QString();
    }
    return path;
}

// A file that a settings object may open for reading or writing.
bool isUsableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        qCWarning(lcStorage) << "refusing symbolic link:" << path;
        return false;
    }
    return screenSettingsFile(path);
}

} // namespace

QString defaultSlotName(int index)
{
    return QStringLiteral("Profile %1").arg(index + 1);
}

bool isUsableProfileName(const QString& name, NameUse use)
{
    return isValidFileName(name, use) && !sameFileName(name, kDefaultProfileName);
}

QString profileFilePath(const QString& name)
{
    return safeFileIn(profileDirPath(), name, QStringLiteral(".prof"));
}

QString macroFilePath(const QString& name)
{
    return safeFileIn(macroDirPath(), name, QStringLiteral(".MSMACRO"));
}

namespace {

template <class Sink>
void writeButton(Sink& s, int b, const ButtonAssignment& a)
{
    const ProfileKeyTable& k = keys();
    s.setValue(k.button[b][0], int(a.ID));
    s.setValue(k.button[b][1], int(a.Fun));
    s.setValue(k.button[b][2], int(a.LoopNumber));
    s.setValue(k.button[b][3], int(a.KeyNumber));
    s.setValue(k.button[b][4], int(a.Res1));
    s.setValue(k.button[b][5], int(a.Res2));
    s.setValue(k.button[b][6], int(a.Res3));
    s.setValue(k.button[b][7], int(a.Res4));
    s.setValue(k.button[b][8], a.macroname);
    for (int e = 0; e < kKeyEventCount; ++e) {
        s.setValue(k.event[b][e][0], int(a.KeyInfo[e].map));
        s.setValue(k.event[b][e][1], int(a.KeyInfo[e].L));
        s.setValue(k.event[b][e][2], int(a.KeyInfo[e].H));
    }
}

template <class Sink>
void writeKeys(Sink& s, const ProfileRecord& r, bool withLedSleep)
{
    const ProfileKeyTable& k = keys();
    s.setValue(k.pollrate, int(r.pollrate));
    s.setValue(k.dpi, int(r.dpi));
    for (int i = 0; i < kDpiStageCount; ++i) {
        const DpiStage& st = r.dpiStages[i];
        s.setValue(k.stage[i][0], int(st.used));
        s.setValue(k.stage[i][1], int(st.link));
        s.setValue(k.stage[i][2], uint(st.xy));
        s.setValue(k.stage[i][3], uint(st.x));
        s.setValue(k.stage[i][4], uint(st.y));
    }
    const uint8_t speeds[6] = {r.mousespeed, r.dbclickspeed, r.scrollispage, r.scrollspeed, r.accelenable, r.acee};
    for (int i = 0; i < 6; ++i)
        s.setValue(k.speed[i], int(speeds[i]));
    for (int b = 0; b < kButtonEntryCount; ++b)
        writeButton(s, b, r.buttons[b]);
    s.setValue(k.profileName, r.ProfileName);
    s.setValue(k.profilePath, r.ProfilePath);
    s.setValue(k.ledMode, int(r.LedMode));
    if (withLedSleep) {
        s.setValue(k.ledMoveOff, int(r.LedMoveOFF));
        s.setValue(k.ledSleepTime, int(r.LedSleepTime));
    }
    for (int m = 0; m < kLedEffectCount; ++m) {
        const LedEffectSettings& l = r.leds[m];
        s.setValue(k.led[m][0], l.RGB);
        s.setValue(k.led[m][1], uint(l.h));
        s.setValue(k.led[m][2], uint(l.s));
        s.setValue(k.led[m][3], uint(l.v));
        s.setValue(k.led[m][4], uint(l.bright));
        s.setValue(k.led[m][5], uint(l.breath));
    }
}

void readKeys(const SettingsSnapshot& s, ProfileRecord& r, bool withLedSleep)
{
    const ProfileKeyTable& k = keys();
    r.pollrate = byteOf(s, k.pollrate);
    r.dpi = byteOf(s, k.dpi);
    for (int i = 0; i < kDpiStageCount; ++i) {
        DpiStage& st = r.dpiStages[i];
        st.used = byteOf(s, k.stage[i][0]);
        st.link = byteOf(s, k.stage[i][1]);
        st.xy = uintOf(s, k.stage[i][2]);
        st.x = uintOf(s, k.stage[i][3]);
        st.y = uintOf(s, k.stage[i][4]);
    }
    uint8_t* const speeds[6] = {&r.mousespeed, &r.dbclickspeed, &r.scrollispage,
                                &r.scrollspeed, &r.accelenable,  &r.acee};
    for (int i = 0; i < 6; ++i)
        *speeds[i] = byteOf(s, k.speed[i]);
    for (int b = 0; b < kButtonEntryCount; ++b) {
        ButtonAssignment& a = r.buttons[b];
        a.ID = intOf(s, k.button[b][0]);
        a.Fun = intOf(s, k.button[b][1]);
        a.LoopNumber = intOf(s, k.button[b][2]);
        a.KeyNumber = intOf(s, k.button[b][3]);
        a.Res1 = byteOf(s, k.button[b][4]);
        a.Res2 = byteOf(s, k.button[b][5]);
        a.Res3 = byteOf(s, k.button[b][6]);
        a.Res4 = byteOf(s, k.button[b][7]);
        a.macroname = s.value(k.button[b][8]).toString();
        for (int e = 0; e < kKeyEventCount; ++e) {
            a.KeyInfo[e].map = byteOf(s, k.event[b][e][0]);
            a.KeyInfo[e].L = byteOf(s, k.event[b][e][1]);
            a.KeyInfo[e].H = byteOf(s, k.event[b][e][2]);
        }
    }
    r.ProfileName = s.value(k.profileName).toString();
    r.ProfilePath = s.value(k.profilePath).toString();
    r.LedMode = byteOf(s, k.ledMode);
    if (withLedSleep) {
        r.LedMoveOFF = byteOf(s, k.ledMoveOff, 255);
        r.LedSleepTime = byteOf(s, k.ledSleepTime, 1);
    }
    for (int m = 0; m < kLedEffectCount; ++m) {
        LedEffectSettings& l = r.leds[m];
        l.RGB = qvariant_cast<QColor>(s.value(k.led[m][0]));
        l.h = uintOf(s, k.led[m][1]);
        l.s = uintOf(s, k.led[m][2]);
        l.v = uintOf(s, k.led[m][3]);
        l.bright = uintOf(s, k.led[m][4]);
        l.breath = uintOf(s, k.led[m][5]);
    }
}

bool hasAllKeys(const SettingsSnapshot& s, bool withLedSleep)
{
    const ProfileKeyTable& k = keys();
    auto has = [&s](QLatin1String key) { return s.contains(key); };
    if (!has(k.pollrate) || !has(k.dpi) || !has(k.profileName) || !has(k.profilePath) || !has(k.ledMode))
        return false;
    if (withLedSleep && (!has(k.ledMoveOff) || !has(k.ledSleepTime)))
        return false;
    for (const auto& st : k.stage)
        for (QLatin1String key : st)
            if (!has(key))
                return false;
    for (QLatin1String key : k.speed)
        if (!has(key))
            return false;
    for (int b = 0; b < kButtonEntryCount; ++b) {
        for (QLatin1String key : k.button[b])
            if (!has(key))
                return false;
        for (const auto& ev : k.event[b])
            for (QLatin1String key : ev)
                if (!has(key))
                    return false;
    }
    for (const auto& led : k.led)
        for (QLatin1String key : led)
            if (!has(key))
                return false;
    return true;
}

// Takes the names of the keys writeKeys writes.
class HeldKeyNames {
public:
    explicit HeldKeyNames(QStringList& names) : m_names(names) {}
    void setValue(const QString& key, const QVariant&) { m_names.append(key); }

private:
    QStringList& m_names;
};

// Takes the values writeKeys would write and checks that a file already holds them, as the
// settings object would read them back after writing them.
class HeldValues {
public:
    explicit HeldValues(const SettingsSnapshot& file) : m_file(file) {}
    void setValue(const QString& key, const QVariant& v)
    {
        ++m_count;
        m_same = m_same && settingsValueHolds(m_file.value(key), v);
    }
    bool same() const { return m_same; }
    int count() const { return m_count; }

private:
    const SettingsSnapshot& m_file;
    bool m_same = true;
    int m_count = 0;
};

// The profile of a settings file already read: macro names that fail the file-name rule dropped,
// indices brought into range.
void readProfileFrom(SettingsSnapshot& file, ProfileRecord& record)
{
    ProfileRecord read = record;
    file.beginGroup(kProfileGroup);
    readKeys(file, read, true);
    file.endGroup();
    dropInvalidMacroNames(read);
    clampProfileIndices(read);
    record = read;
}

// A slot's profile file read once: false when the file is missing, refused or
// holds no profile.
bool readSlotFile(const QString& path, SettingsSnapshot& file)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    if (QFileInfo(path).isSymLink()) {
        qCWarning(lcStorage) << "refusing symbolic link:" << path;
        return false;
    }
    return file.load(path) && file.hasGroup(kProfileGroup);
}

} // namespace

void writeProfileKeys(SettingsWrite& s, const ProfileRecord& record, bool withLedSleep)
{
    writeKeys(s, record, withLedSleep);
}

void writeButtonKeys(SettingsWrite& s, int entry, const ButtonAssignment& assignment)
{
    if (entry < 0 || entry >= kButtonEntryCount)
        return;
    writeButton(s, entry, assignment);
}

bool isProfileFileKey(const QString& key)
{
    static const QSet<QString> own = [] {
        // The profile's keys, in the slot files' group and in the five groups of an export.
        QStringList profileKeys;
        HeldKeyNames names(profileKeys);
        writeKeys(names, ProfileRecord(), true);
        QSet<QString> keys;
        for (const QString& k : qAsConst(profileKeys)) {
            keys.insert(kProfileGroup + QLatin1Char('/') + k);
            for (int i = 0; i < kSlotCount; ++i)
                keys.insert(QStringLiteral("PROFILE_%1/").arg(i) + k);
        }
        for (const char* k : {"ProfileID", "AngleValue", "LiftHigh", "Count"})
            keys.insert(QStringLiteral("Config/") + QLatin1String(k));
        for (int i = 1; i <= kSlotCount; ++i)
            keys.insert(QStringLiteral("Config/Profile%1").arg(i));
        keys.insert(QStringLiteral("MouseName/Name"));
        return keys;
    }();
    return own.contains(key);
}

void readProfileKeys(const SettingsSnapshot& s, ProfileRecord& record, bool withLedSleep)
{
    readKeys(s, record, withLedSleep);
}

bool hasAllProfileKeys(const SettingsSnapshot& s, bool withLedSleep)
{
    return hasAllKeys(s, withLedSleep);
}

void dropInvalidMacroNames(ProfileRecord& record)
{
    for (ButtonAssignment& b : record.buttons) {
        if (!b.macroname.isEmpty() && !isValidFileName(b.macroname, NameUse::Stored)) {
            qCWarning(lcStorage) << "dropping invalid macro name:" << b.macroname;
            b.macroname.clear();
        }
    }
}

namespace {

// Every key of the record, put into the group "PROFILE" of the write; the program's own keys kept.
void putProfileKeys(SettingsWrite& write, const ProfileRecord& record)
{
    write.beginGroup(kProfileGroup);
    writeKeys(write, record, true);
    write.endGroup();
    write.keepOwnKeys(isProfileFileKey);
}

} // namespace

bool writeProfile(const ProfileRecord& record, const QString& path, std::optional<SetAsideFile::Kind> replaceIfRefused,
                  SetAsideFile* unreported)
{
    if (path.isEmpty() || (!replaceIfRefused && !isUsableFile(path)))
        return false;
    SettingsWrite write(path);
    putProfileKeys(write, record);
    if (replaceIfRefused)
        write.replaceIfRefused(*replaceIfRefused, unreported);
    return write.commit();
}

bool readProfile(ProfileRecord& record, const QString& path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isSymLink()) {
        qCWarning(lcStorage) << "refusing symbolic link:" << path;
        return false;
    }
    SettingsSnapshot file;
    if (!file.load(path))
        return false;
    readProfileFrom(file, record);
    return true;
}

bool writeProfileFile(const ProfileRecord& record, const QString& name, SetAsideFile::Kind told,
                      SetAsideFile* unreported)
{
    // Whatever stands in the file's place and cannot be written is replaced by the profile,
    // written whole beside it first, and kept aside.
    return writeProfile(record, namedPathIn(profileDirPath(), name, QStringLiteral(".prof")), told, unreported);
}

bool readProfileFile(ProfileRecord& record, const QString& name)
{
    const QString path = profileFilePath(name);
    return !path.isEmpty() && readProfile(record, path);
}

void repairSlotNames(QString (&names)[kSlotCount], const QString (&fallback)[kSlotCount])
{
    QString result[kSlotCount];
    for (int i = 0; i < kSlotCount; ++i) {
        // Names are compared as the file names they become: two slots whose names differ as
        // texts but not on disk would share one file.
        auto takenByEarlier = [&](const QString& n) {
            for (int j = 0; j < i; ++j)
                if (sameFileName(result[j], n))
                    return true;
            return false;
        };
        // "DefaultProfile" names the template file that every start rewrites: a slot of that
        // name would lose its profile.
        auto usable = [&](const QString& n) {
            return isUsableProfileName(n, NameUse::Stored) && !takenByEarlier(n);
        };
        if (usable(names[i])) {
            result[i] = names[i];
            continue;
        }
        qCWarning(lcStorage) << "slot name replaced:" << names[i];
        if (usable(fallback[i])) {
            result[i] = fallback[i];
            continue;
        }
        // The first "Profile N" that neither an earlier slot's name nor a later slot's stored
        // name holds.
        for (int n = 0;; ++n) {
            const QString candidate = defaultSlotName(n);
            bool heldLater = false;
            for (int j = i + 1; j < kSlotCount; ++j)
                heldLater = heldLater || sameFileName(names[j], candidate);
            if (!heldLater && !takenByEarlier(candidate)) {
                result[i] = candidate;
                break;
            }
        }
    }
    for (int i = 0; i < kSlotCount; ++i)
        names[i] = result[i];
}

void slotNamesToWrite(const ConfigBlock& block, QString (&names)[kSlotCount])
{
    QString fallback[kSlotCount];
    for (int i = 0; i < kSlotCount; ++i) {
        names[i] = block.slotNames[i];
        fallback[i] = defaultSlotName(i);
    }
    repairSlotNames(names, fallback);
}

QStringList saveDeviceSettings(const ConfigBlock& block)
{
    QString names[kSlotCount];
    slotNamesToWrite(block, names);

    QStringList unwritten;
    const QString ini = userConfigIniPath();
    // A Config.ini that is refused and cannot be replaced is not written; the slot files are
    // written all the same, and Config.ini names them last.
    const bool iniUsable = repairUserSettingsFile(ini);
    SettingsWrite write(ini);
    write.setValue(QStringLiteral("Config/ProfileID"), int(block.ProfileID));
    write.setValue(QStringLiteral("Config/AngleValue"), int(block.AngleValue));
    write.setValue(QStringLiteral("Config/LiftHigh"), int(block.LiftHigh));
    write.setValue(QStringLiteral("Config/Count"), int(block.Count));
    for (int i = 0; i < kSlotCount; ++i) {
        write.setValue(QStringLiteral("Config/Profile%1").arg(i + 1), names[i]);
        if (!writeProfileFile(block.profiles[i], names[i])) {
            qCWarning(lcStorage) << "could not write the profile file of slot" << i + 1 << names[i];
            unwritten.append(profileDirPath() + names[i] + QStringLiteral(".prof"));
        }
    }
    write.keepOwnKeys(isOwnUserConfigKey);
    write.startAnewFrom(shippedConfigIniPath());
    if (!iniUsable || !write.commit()) {
        qCWarning(lcStorage) << "could not write" << ini;
        unwritten.prepend(ini);
    }
    return unwritten;
}

namespace {

// Config.ini's "Config" keys and the slot files into the block. With `read`, every file is listed
// with its stamp from before it was read (Config.ini first, then the five slot files, then the
// shipped Config.ini when it stood in for a refused one), and a slot without a readable profile
// ends the reading (false) instead of taking the product's defaults.
bool readConfigAndSlots(ConfigBlock& block, QVector<StampedFile>* read)
{
    const QString ini = userConfigIniPath();
    const QString shippedIni = shippedConfigIniPath();
    if (read)
        read->append({ini, fileStamp(ini)});
    const FileStamp shippedStamp = read ? fileStamp(shippedIni) : FileStamp();
    QString names[kSlotCount];
    QString fallback[kSlotCount];
    // Read as one snapshot of the file's bytes, shared with the other readers of Config.ini; a
    // refused file reads as the shipped one, as every reader of it does.
    SettingsSnapshot config;
    const UserSettingsSource source = readUserSettingsFile(ini, config);
    if (source == UserSettingsSource::ShippedFile)
        qCWarning(lcStorage) << "Config.ini refused; loading the shipped settings";
    else if (source == UserSettingsSource::Defaults)
        qCWarning(lcStorage) << "Config.ini refused; loading the defaults";
    auto number = [&config](const char* key) { return static_cast<uint8_t>(config.intValue(QLatin1String(key), 0)); };
    block.ProfileID = number("Config/ProfileID");
    block.AngleValue = number("Config/AngleValue");
    block.LiftHigh = number("Config/LiftHigh");
    block.Count = number("Config/Count");
    for (int i = 0; i < kSlotCount; ++i)
        names[i] = config.value(QStringLiteral("Config/Profile%1").arg(i + 1)).toString();
    for (int i = 0; i < kSlotCount; ++i) {
        if (names[i].isEmpty())
            names[i] = defaultSlotName(i);
        fallback[i] = block.slotNames[i];
    }
    repairSlotNames(names, fallback);
    for (int i = 0; i < kSlotCount; ++i) {
        block.slotNames[i] = names[i];
        ProfileRecord& p = block.profiles[i];
        const QString path = profileFilePath(names[i]);
        if (read)
            read->append({path, fileStamp(path)});
        SettingsSnapshot file;
        if (readSlotFile(path, file)) {
            readProfileFrom(file, p);
        } else {
            if (read)
                return false;
            const uint8_t spare = p.spare;
            makeDefaultProfile(p);
            p.spare = spare;
        }
    }
    if (read && source == UserSettingsSource::ShippedFile)
        read->append({shippedIni, shippedStamp});
    clampConfigIndices(block);
    return true;
}

} // namespace

bool readDeviceSettingsFiles(ConfigBlock& block, QVector<StampedFile>& read)
{
    return readConfigAndSlots(block, &read);
}

void loadDeviceSettings(ConfigBlock& block)
{
    if (!DeviceSettingsPrefetch::take(block))
        readConfigAndSlots(block, nullptr);
    readButtonMatrix(buttonPositionMap);
}

void writeDefaultProfileFile()
{
    ProfileRecord record;
    makeDefaultProfile(record);
    const QString path = profileFilePath(kDefaultProfileName);
    if (path.isEmpty())
        return;
    // A template that already holds exactly these keys and values is left as it is: rewriting it
    // would give the same profile, and costs a parse and a write of its 8,000 keys at every start.
    SettingsSnapshot held;
    if (!QFileInfo(path).isSymLink() && held.load(path)) {
        HeldValues check(held);
        held.beginGroup(kProfileGroup);
        writeKeys(check, record, true);
        held.endGroup();
        if (!held.contains(kProfileGroup) && check.same()
            && check.count() == held.keyCountInGroup(kProfileGroup))
            return;
    } else {
        removeRefusedOwnFile(path);
        if (!isUsableFile(path))
            return;
    }
    SettingsWrite write(path);
    write.removeGroup(kProfileGroup);
    write.beginGroup(kProfileGroup);
    writeKeys(write, record, true);
    write.endGroup();
    write.keepOwnKeys(isProfileFileKey);
    if (!write.commit())
        qCWarning(lcStorage) << "could not write the template for new profiles:" << path;
}
