/*
 * Finds macro files the macro list does not name and writes them into its empty slots.
 * macroFilesOnDisk() opens the directory by descriptor and stats each entry relative to it.
 * listUnlistedMacroFiles() drops files already listed by name or by device and inode. It then
 * sorts the rest and sends every new entry in a single writeUserSettings() call.
 */
#include "storage/unlistedmacros.h"

#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/storagelog.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct MacroFileOnDisk {
    QString name;  // without ".MSMACRO"
    dev_t device = 0;
    ino_t inode = 0;
};

// Joins the two numbers as decimal text, e.g. device 2049 and inode 17 give "2049:17", so one QSet
// can hold file identities.
QByteArray identityKey(dev_t device, ino_t inode)
{
    return QByteArray::number(quint64(device)) + ':' + QByteArray::number(quint64(inode));
}

// The macro files of the macro directory as the header describes them. Empty when the directory is
// missing, a symbolic link or not a directory.
QVector<MacroFileOnDisk> macroFilesOnDisk()
{
    QVector<MacroFileOnDisk> files;
    QString dir = macroDirPath();
    // A trailing slash would make the kernel follow a symbolic link in the last component despite
    // O_NOFOLLOW.
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return files;
    // On success the listing owns dirFd and closedir() below closes it; only this failure path
    // closes it by hand.
    DIR* listing = ::fdopendir(dirFd);
    if (!listing) {
        ::close(dirFd);
        return files;
    }
    const QByteArray suffix(kMacroFileSuffix);
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray bytes(entry->d_name, int(std::strlen(entry->d_name)));
        if (!bytes.endsWith(suffix))
            continue;
        const QString name = QFile::decodeName(bytes.left(bytes.size() - suffix.size()));
        // The rule first, so that a name it refuses is dropped without a word.
        if (!isValidFileName(name, NameUse::Stored) || QFile::encodeName(name) + suffix != bytes)
            continue;
        struct stat st {};
        // Relative to dirFd and without following links, so a link or directory named like a macro
        // is skipped.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        files.append(MacroFileOnDisk{name, st.st_dev, st.st_ino});
    }
    ::closedir(listing);
    return files;
}

} // namespace

void listUnlistedMacroFiles()
{
    // A refused Config.ini (one the start could not replace) holds the user's list: nothing is
    // listed into the shipped file that stands in for it.
    if (!screenSettingsFile(userConfigIniPath()))
        return;
    QVector<MacroFileOnDisk> files = macroFilesOnDisk();
    if (files.isEmpty())
        return;
    // Indexed by MACRO_LIST key; an empty string is a free slot that the loop below fills.
    QStringList list = readMacroList();
    QSet<QString> listedNames;
    QSet<QByteArray> listedFiles;
    for (const QString& name : list) {
        if (name.isEmpty())
            continue;
        listedNames.insert(name);
        struct stat st {};
        const QByteArray path = QFile::encodeName(macroDirPath() + name + QLatin1String(kMacroFileSuffix));
        if (::lstat(path.constData(), &st) == 0)
            listedFiles.insert(identityKey(st.st_dev, st.st_ino));
    }
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const MacroFileOnDisk& f) {
                                   return listedNames.contains(f.name)
                                       || listedFiles.contains(identityKey(f.device, f.inode));
                               }),
                files.end());
    if (files.isEmpty())
        return;
    std::sort(files.begin(), files.end(),
              [](const MacroFileOnDisk& a, const MacroFileOnDisk& b) { return a.name < b.name; });

    QVector<QPair<QString, QVariant>> entries;
    int listed = 0;
    // Gives each empty slot the next file in key order: with list ["A","","B",""] and files X, Y,
    // Z, X takes MACRO_LIST/1, Y takes MACRO_LIST/3, and Z stays unlisted.
    for (int key = 0; key < list.size() && listed < files.size(); ++key) {
        if (!list[key].isEmpty())
            continue;
        entries.append({QStringLiteral("MACRO_LIST/%1").arg(key), files[listed].name});
        ++listed;
    }
    if (listed < files.size())
        qCWarning(lcStorage) << "the macro list is full;" << files.size() - listed
                             << "macro file(s) in" << macroDirPath() << "stay unlisted";
    // entries is empty here only when the list had no free slot, so then the warning alone
    // happens.
    if (!entries.isEmpty())
        writeUserSettings(entries, QStringLiteral("the macro files not in the macro list"));
}
