/*
 * Writes a notice and each of its paths to a log category at info or warning level, then shows
 * them in a modal frameless warning box and returns that box's exec() result. showUnwrittenFiles
 * does nothing for an empty list; otherwise it builds a pluralised count message and passes it on
 * at the default level.
 */
#include "widgets/pathnotice.h"

#include "widgets/mivomessagebox.h"

#include <QDebug>

namespace {

// One line to the log; a path is quoted, so that a control character in a name shows escaped.
void logLine(QMessageLogger::CategoryFunction category, QtMsgType level, const char* what, const QString& text)
{
    // Every level other than QtInfoMsg, debug and critical included, goes out as a warning.
    if (level == QtInfoMsg)
        qCInfo(category) << what << text;
    else
        qCWarning(category) << what << text;
}

}  // namespace

int showPathNotice(QWidget* parent, const QString& text, const QStringList& paths,
                   QMessageLogger::CategoryFunction category, QtMsgType level)
{
    logLine(category, level, "notice:", text);
    // Each path gets a line of its own after the notice, so the log lists every path in full.
    for (const QString& path : paths)
        logLine(category, level, "  file:", path);
    MivoMessageBox box(MessageBoxWarning, QString(), QObject::tr("Warning"), text, paths, parent, nullptr,
                       Qt::FramelessWindowHint);
    return box.exec();
}

void showUnwrittenFiles(QWidget* parent, const QStringList& paths, QMessageLogger::CategoryFunction category)
{
    if (paths.isEmpty())
        return;
    // The %n is replaced by the path count, and tr picks the singular or plural form from it.
    showPathNotice(parent, QObject::tr("%n file(s) could not be written:", nullptr, int(paths.size())), paths,
                   category);
}
