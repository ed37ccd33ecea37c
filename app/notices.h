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

// One notice naming every file that could not be written, one path a line (nothing when the list
// is empty): the wording the macro editor uses for its own files.
void showFilesNotWritten(QWidget* window, const QStringList& paths);
