/*
 * Locates the program's shipped and per-user directories, seeds the per-user one and holds the
 * file-name rules. The application directory can be overridden under a mutex; the per-user paths
 * derive from Qt's generic config location. seedUserConfigDir creates the per-user directory,
 * copies the shipped tree only on first run, then runs the start-up repairs in a fixed order.
 */
#include "storage/paths.h"

#include "storage/setasiderecord.h"
#include "storage/settingsrepair.h"
#include "storage/unlistedmacros.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex g_appDirMutex;
QString g_appDirOverride;
} // namespace

QString appDirPath()
{
    {
        QMutexLocker lock(&g_appDirMutex);
        // An empty override counts as none, so setAppDirPath("") brings back the executable's
        // directory.
        if (!g_appDirOverride.isEmpty())
            return g_appDirOverride;
    }
    return QCoreApplication::applicationDirPath();
}

void setAppDirPath(const QString& path)
{
    QMutexLocker lock(&g_appDirMutex);
    g_appDirOverride = path;
}

QString configDirPath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Trailing separators are dropped so exactly one "/" precedes mousecfg and the result never
    // ends with one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/mousecfg/Configs");
}

QString shippedConfigDirPath()
{
    return appDirPath() + QStringLiteral("/Configs");
}

QString profileDirPath()
{
    return configDirPath() + QStringLiteral("/Profile/");
}

QString macroDirPath()
{
    return configDirPath() + QStringLiteral("/MacroDB/");
}

bool copyShippedFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    // QFile::copy does not overwrite, so an existing destination returns false; a failed mkpath
    // above surfaces as a failed copy.
    if (!QFile::copy(from, to))
        return false;
    // Shipped files may be read-only; the user's copy is the user's to write.
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
    return true;
}

namespace {

// Copies every file of the shipped tree that the per-user directory does not have yet.
bool copyShippedTree(const QString& target)
{
    const QString source = shippedConfigDirPath();
    bool ok = true;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue; // only real files of the installation are copied
        const QString rel = QDir(source).relativeFilePath(info.filePath());
        const QString dest = target + QLatin1Char('/') + rel;
        if (info.isDir()) {
            // The call precedes && ok so that every entry is still tried after a failure.
            ok = QDir().mkpath(dest) && ok;
        } else if (!QFileInfo::exists(dest)) {
            ok = copyShippedFile(info.filePath(), dest) && ok;
        }
    }
    return ok;
}

} // namespace

bool seedUserConfigDir()
{
    const QString target = configDirPath();
    if (!QDir().mkpath(target))
        return false;
    // Copying happens only when Config.ini is missing; when it exists nothing shipped is copied,
    // even files the user lacks.
    const bool ok = QFileInfo::exists(target + QStringLiteral("/Config.ini")) || copyShippedTree(target);
    // What earlier runs set aside and did not live to tell, before this start sets anything aside.
    collectEarlierSetAsides();
    repairUserSettingsFiles();
    // Before anything reads the macro list: a macro file the list lost is listed again.
    listUnlistedMacroFiles();
    return ok;
}

bool fileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

bool isValidFileName(const QString& name, NameUse use)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const int maxBytes = use == NameUse::New ? kMaxNewFileNameBytes : kMaxStoredFileNameBytes;
    // toUcs4 counts a surrogate pair as one character. Example: 74 characters of 3 UTF-8 bytes
    // each make 222 bytes, refused as New (220) but taken as Stored (240).
    if (name.toUcs4().size() > kMaxFileNameChars || name.toUtf8().size() > maxBytes)
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const ushort u = c.unicode();
        // Refuses C0 controls including NUL, DEL, the C1 controls 0x80-0x9F and both separators.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
        // A valid pair is skipped together below, so a low surrogate reached here stands alone.
        if (c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

bool sameFileName(const QString& a, const QString& b)
{
    // Different strings whose encoded bytes match count as one file name.
    return QFile::encodeName(a) == QFile::encodeName(b);
}
