#pragma once
// The one dark style sheet of the program's menus.

#include <QColor>
#include <QString>

// The arguments do not influence the result; callers pass a colour table of their own and a flag.
QString menuStyleSheet(const QColor colors[9] = nullptr, int flag = 0);
