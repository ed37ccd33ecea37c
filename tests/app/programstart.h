#pragma once
// A start of the window as the program makes it: the per-user folder seeded and repaired, then the
// window built, and the start's notices (up to four boxes, each given `answer`: OK unless said)
// given as soon as the event loop runs.

#include "app/mousecfgwidget.h"
#include "storage/paths.h"
#include "widgets/mivomessagebox.h"

#include <QCoreApplication>

#include <memory>

inline std::unique_ptr<MousecfgWidget> startLikeTheProgram(int answer = 1)
{
    for (int i = 0; i < 4; ++i)
        MivoMessageBox::queueTestAnswer(answer);
    seedUserConfigDir();
    auto window = std::make_unique<MousecfgWidget>();
    QCoreApplication::processEvents();
    return window;
}
