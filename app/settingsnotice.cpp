#include "app/settingsnotice.h"

#include "storage/settingsrepair.h"
#include "widgets/mivomessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString settingsSetAsideText(const SetAsideFile& file)
{
    const QString name = QFileInfo(file.path).fileName();
    const QString aside = QDir::toNativeSeparators(file.setAsidePath);
    if (file.kind == SetAsideFile::ProfileFile)
        return QObject::tr("The profile file %1 could not be used and was moved to %2. The profile "
                           "has been saved again in its place.")
            .arg(name, aside);
    return QObject::tr("The settings file %1 could not be read safely and has been replaced by the "
                       "default settings. The old file was moved to %2; your profile and macro "
                       "files are unchanged.")
        .arg(name, aside);
}

void installSettingsSetAsideNotice()
{
    setSetAsideHandler([](const SetAsideFile& file) {
        // Reported on the thread that set the file aside (the apply worker saves too): the box
        // is shown on the GUI thread once its event loop runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [file] {
                MivoMessageBox box(MessageBoxWarning, QString(), QObject::tr("Warning"), settingsSetAsideText(file),
                                   nullptr, nullptr, Qt::FramelessWindowHint);
                box.exec();
            },
            Qt::QueuedConnection);
    });
}
