#pragma once
// The main window's notices and questions: a frameless MivoMessageBox with the heading "Warning"
// (translated in the context "QObject", as the texts given), parented to the window, shown
// modally and destroyed when it returns. GUI thread.

#include <QString>
#include <QStringList>

class QWidget;

// Shows the box of the type (MessageBoxType) with the text and returns exec()'s result: 1 for
// "Yes" or "Ok", 0 otherwise.
int showWindowNotice(QWidget* window, int type, const QString& text);

// One notice naming every file that could not be written (nothing when the list is empty): a
// sentence in the singular or plural the count asks for, then the paths one a line, all of them in
// the log too (showUnwrittenFiles). The macro editor tells its own files in the same words.
void showFilesNotWritten(QWidget* window, const QStringList& paths);
