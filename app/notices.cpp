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
    // One sentence in the plural form the count asks for, then the files one a line: a name may
    // hold blanks.
    showWindowNotice(window, MessageBoxWarning,
                     QObject::tr("%n file(s) could not be written:", nullptr, int(paths.size())) + QLatin1Char('\n')
                         + paths.join(QLatin1Char('\n')));
}
