#pragma once
// The translation files tests load: Qt's own translation of a language (from the Debian package
// qttranslations5-l10n, which scripts/deps.sh installs) and the program's own, as the build
// compiled them, copied where the program looks for them or put in force in the test itself.

#include "storage/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtTest>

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

// While it lives, the shipped language with the file name `file` ("ru") is in force: its built
// translation is installed and its configured font is the kit's font. Needs the shipped files.
class LanguageInForce {
public:
    explicit LanguageInForce(const QString& file) : m_oldIndex(currentLanguageIndex)
    {
        LanguageList list;
        readLanguageList(list);
        for (int i = 0; i < list.count; ++i)
            if (list.files[i] == file)
                currentLanguageIndex = i;
        QVERIFY2(list.count > 0 && list.files[currentLanguageIndex] == file, qPrintable(file));
        QVERIFY2(m_translator.load(builtLanguageFile(file)), qPrintable(builtLanguageFile(file)));
        QVERIFY(QCoreApplication::installTranslator(&m_translator));
    }
    ~LanguageInForce()
    {
        QCoreApplication::removeTranslator(&m_translator);
        currentLanguageIndex = m_oldIndex;
    }
    LanguageInForce(const LanguageInForce&) = delete;
    LanguageInForce& operator=(const LanguageInForce&) = delete;

private:
    QTranslator m_translator;
    int m_oldIndex;
};
