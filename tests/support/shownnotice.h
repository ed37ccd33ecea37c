#pragma once
// A message box as the test seam of MivoMessageBox recorded it, written out as one text for a
// comparison: the message, then each file the box names on a line of its own after "> ", so that
// a path given to the box apart from the message reads differently from one written into it.

#include "widgets/mivomessagebox.h"

#include <QString>

inline QString shownNotice(const MivoMessageBox::Shown& shown)
{
    QString text = shown.text;
    for (const QString& path : shown.paths)
        text += QStringLiteral("\n> ") + path;
    return text;
}
