#include "app/notices.h"

#include "widgets/mivomessagebox.h"

int showWindowNotice(QWidget* window, int type, const QString& text)
{
    MivoMessageBox box(type, QString(), QObject::tr("Warning"), text, window, nullptr, Qt::FramelessWindowHint);
    return box.exec();
}

void showFilesNotWritten(QWidget* window, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    showWindowNotice(window, MessageBoxWarning,
                     QObject::tr("The file %1 could not be written.").arg(paths.join(QLatin1Char('\n'))));
}
