/*
 * Builds the main window's notices on MivoMessageBox and the shared unwritten-files notice, logged
 * under the application's category.
 */
#include "app/notices.h"

#include "app/applog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/pathnotice.h"

int showWindowNotice(QWidget* window, int type, const QString& text)
{
    // nullptr is where presence notices pass an arrival check, so this box has no condition that
    // closes it by itself.
    MivoMessageBox box(type, QString(), QObject::tr("Warning"), text, window, nullptr, Qt::FramelessWindowHint);
    return box.exec();
}

void showFilesNotWritten(QWidget* window, const QStringList& paths)
{
    showUnwrittenFiles(window, paths, lcApp);
}
