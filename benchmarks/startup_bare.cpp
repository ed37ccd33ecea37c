// The floor the start-up benchmark compares with: a bare Qt Widgets window of a given size, in
// the Qt environment the benchmark sets for both programs (xcb without OpenGL, no Qt scaling).
// It prints `bare window_ms=<ms from process start to its first paint> rss_mb=<resident MB then>`.
//
//   startup_bare <width> <height>

#include "benchmarks/firstpaint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The attributes the program sets after its application object exists.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(1).toInt();
    const int height = args.value(2).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: startup_bare <width> <height>\n");
        return 2;
    }

    startupbench::FirstPaint watcher;
    QWidget window;
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    window.resize(width, height);
    window.installEventFilter(&watcher);
    window.show();
    app.exec();
    if (!watcher.done)
        return 1;
    std::printf("bare window_ms=%.0f rss_mb=%.1f\n", watcher.windowMs, watcher.rssMb);
    return 0;
}
