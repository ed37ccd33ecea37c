#pragma once
// The main window's notices and questions: a frameless MivoMessageBox with the heading "Warning"
// (translated in the context "QObject", as the texts given), parented to the window, shown
// modally and destroyed when it returns. GUI thread.

#include <QString>

class QWidget;

// Shows the box of the type (MessageBoxType) with the text and returns exec()'s result: 1 for
// "Yes" or "Ok", 0 otherwise.
int showWindowNotice(QWidget* window, int type, const QString& text);
