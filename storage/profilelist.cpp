#include "storage/profilelist.h"

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCountKey = QStringLiteral("PROFILE_LIST/Count");

QString nameKey(int number)
{
    return QStringLiteral("PROFILE_LIST/%1").arg(number);
}

// The product's file, when neither it nor its directory is a symbolic link or something other
// than what it should be.
QString usableListFile(const QString& product)
{
    const QString path = productConfigIniPath(product);
    if (path.isEmpty())
        return QString();
    const QFileInfo dir(QFileInfo(path).path());
    const QFileInfo file(path);
    if (dir.isSymLink() || (dir.exists() && !dir.isDir()) || file.isSymLink() || (file.exists() && !file.isFile())) {
        qCWarning(lcStorage) << "refusing the profile list file (symbolic link or not a regular file):" << path;
        return QString();
    }
    return path;
}

} // namespace

QString productConfigIniPath(const QString& product)
{
    if (!isValidFileName(product, NameUse::Stored))
        return QString();
    return configDirPath() + QLatin1Char('/') + product + QStringLiteral("/Config.ini");
}

QStringList readProfileList(const QString& product)
{
    QStringList names;
    const QString path = usableListFile(product);
    SettingsSnapshot s;
    if (path.isEmpty() || !s.load(path))
        return names;
    const int count = qBound(0, s.intValue(kCountKey, 0), kMaxListedProfiles);
    for (int i = 1; i <= count; ++i) {
        const QString name = s.value(nameKey(i)).toString();
        if (!isUsableProfileName(name, NameUse::Stored)) {
            qCDebug(lcStorage) << "profile list: name left out:" << name;
            continue;
        }
        names.append(name);
    }
    return names;
}

bool writeProfileList(const QString& product, const QStringList& names)
{
    if (names.size() > kMaxListedProfiles)
        return false;
    const QString path = usableListFile(product);
    if (path.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // The whole list is written: nothing else of the file is the program's own. A file that fails
    // the screen (read as an empty list) goes aside once the list is written in its place, and is
    // told.
    SettingsWrite write(path);
    write.setAsideIfRefused(SetAsideFile::ProfileListFile);
    write.setValue(kCountKey, names.size());
    for (int i = 0; i < names.size(); ++i) {
        write.setValue(nameKey(i + 1), names.at(i));
        qCDebug(lcStorage).noquote() << names.at(i);
    }
    if (!write.commit()) {
        qCWarning(lcStorage) << "profile list not written:" << path;
        return false;
    }
    return true;
}
