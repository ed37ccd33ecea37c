#pragma once
// The translation files tests load: Qt's own translation of a language (from the Debian package
// qttranslations5-l10n, which scripts/deps.sh installs) and the program's own, as the build
// compiled them, copied where the program looks for them.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

// Qt's translation of the language whose file name is `language` ("de", "zh_CN"):
// qtbase_<language>.qm in Qt's translations directory.
inline QString qtTranslationFile(const QString& language)
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + language
        + QStringLiteral(".qm");
}

// The program's translation <file>.qm as the build compiled it.
inline QString builtLanguageFile(const QString& file)
{
    return QStringLiteral(MOUSECFG_BUILD_APP_DIR "/lang/") + file + QStringLiteral(".qm");
}

// Copies the built translations of the files named into lang/ of the application directory, where
// the program looks for them. False, with a warning naming the file, when one does not copy.
inline bool copyLanguageFiles(const QString& appDir, const QStringList& files)
{
    const QString dir = appDir + QStringLiteral("/lang/");
    if (!QDir().mkpath(dir)) {
        qWarning("cannot create %s", qPrintable(dir));
        return false;
    }
    for (const QString& file : files) {
        if (!QFile::copy(builtLanguageFile(file), dir + file + QStringLiteral(".qm"))) {
            qWarning("language file not copied: %s", qPrintable(builtLanguageFile(file)));
            return false;
        }
    }
    return true;
}
