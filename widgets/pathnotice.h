#pragma once
// Notices that name files. The box shows the message and then the paths one a line, shortened
// and, past what fits, counted rather than shown (MivoMessageBox with paths); so that nothing is
// lost, the message and every full path also go to the log of the folder that shows the notice.
// Nothing is logged unless a notice is shown. GUI thread.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

class QWidget;

// Shows a frameless warning box with the heading "Warning" (translated in the context "QObject")
// modally over `parent` and returns exec()'s result. The message and each path are logged to
// `category` at `level`: QtWarningMsg for a failure, QtInfoMsg for a refusal the user is told of.
int showPathNotice(QWidget* parent, const QString& text, const QStringList& paths,
                   QMessageLogger::CategoryFunction category, QtMsgType level = QtWarningMsg);

// The notice of files that could not be written: one sentence in the singular or plural the
// count asks for, then the paths. Nothing when the list is empty.
void showUnwrittenFiles(QWidget* parent, const QStringList& paths, QMessageLogger::CategoryFunction category);
