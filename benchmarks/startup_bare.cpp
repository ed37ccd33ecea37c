// The floor the start-up benchmark compares with: a bare Qt Widgets window of a given size, in
// the Qt environment the benchmark sets for both programs (xcb without OpenGL, no Qt scaling).
// It prints `<name> window_ms=<ms from process start to its first paint> rss_mb=<resident MB then>`.
//
//   startup_bare <width> <height> [--text] [--picture <file>]
//
// The options give the floors of what any window like the program's has to show: `--text` adds
// one line of text, laid out before the window is shown (the first text layout brings up the
// font libraries); `--picture` paints the window with a picture, decoded before it is shown (the
// program's background is such a picture, of the window's size).

#include "benchmarks/firstpaint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The attributes the program sets after its application object exists.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(1).toInt();
    const int height = args.value(2).toInt();
    const bool text = args.contains(QStringLiteral("--text"));
    const int pictureAt = args.indexOf(QStringLiteral("--picture"));
    const QString picturePath = pictureAt > 0 ? args.value(pictureAt + 1) : QString();
    if (width <= 0 || height <= 0 || (pictureAt > 0 && picturePath.isEmpty())) {
        std::fprintf(stderr, "usage: startup_bare <width> <height> [--text] [--picture <file>]\n");
        return 2;
    }

    startupbench::FirstPaint watcher;
    BareWindow window;
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    window.resize(width, height);
    QByteArray name("bare");
    if (text) {
        auto* label = new QLabel(QStringLiteral("Profile 1   DPI 1600   Polling rate 1000 Hz"), &window);
        label->move(20, 20);
        label->adjustSize();
        name += "+text";
    }
    if (!picturePath.isEmpty()) {
        window.picture = QImage(picturePath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (window.picture.isNull()) {
            std::fprintf(stderr, "startup_bare: cannot read %s\n", qPrintable(picturePath));
            return 1;
        }
        name += "+picture";
    }
    window.installEventFilter(&watcher);
    window.show();
    app.exec();
    if (!watcher.done)
        return 1;
    std::printf("%s window_ms=%.0f rss_mb=%.1f\n", name.constData(), watcher.windowMs, watcher.rssMb);
    return 0;
}
