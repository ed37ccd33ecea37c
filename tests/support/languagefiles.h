#pragma once
// The translation files tests load: Qt's own translation of a language (from the Debian package
// qttranslations5-l10n, which scripts/deps.sh installs).

#include <QLibraryInfo>
#include <QString>

// Qt's translation of the language whose file name is `language` ("de", "zh_CN"):
// qtbase_<language>.qm in Qt's translations directory.
inline QString qtTranslationFile(const QString& language)
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + language
        + QStringLiteral(".qm");
}

