// The widget gallery. Shows every widget of the kit and every message-box type at scales 1.0 and
// 1.5, one tab each.
//
//   gallery [--app-dir <dir>] [--theme <0-6>] [--screenshot <dir>]
//
// The pictures and the shipped settings come from the application directory (the build's bin/
// by default). --theme sets the accent colour in that directory's shipped Config.ini.
// --screenshot writes one PNG per tab into <dir> (and, on X11, live-box.png: a message box
// captured from the screen) and exits.

#include "gallerypages.h"

#include "resources/resources.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/mivomessagebox.h"
#include "widgets/uiscale.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTextStream>

namespace {

struct GalleryTab {
    const char* name;
    double scale;
    bool boxes;
};

const GalleryTab kPages[] = {
    {"widgets-1.0", 1.0, false},
    {"widgets-1.5", 1.5, false},
    {"boxes-1.0", 1.0, true},
    {"boxes-1.5", 1.5, true},
};

QWidget* makePageFor(const GalleryTab& tab)
{
    return tab.boxes ? makeBoxesPage(tab.scale) : makeWidgetsPage(tab.scale);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    initSkinResources();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gallery of the skinned widget kit"));
    parser.addHelpOption();
    QCommandLineOption appDirOption(QStringLiteral("app-dir"),
                                    QStringLiteral("Application directory with skin/ and Configs/."),
                                    QStringLiteral("dir"), QStringLiteral(MOUSECFG_BUILD_APP_DIR));
    QCommandLineOption themeOption(QStringLiteral("theme"),
                                   QStringLiteral("Accent colour row 0-6 (written to Config.ini)."),
                                   QStringLiteral("id"));
    QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                  QStringLiteral("Write one PNG per tab into dir and exit."),
                                  QStringLiteral("dir"));
    parser.addOptions({appDirOption, themeOption, shotOption});
    parser.process(app);

    setAppDirPath(parser.value(appDirOption));
    if (parser.isSet(themeOption)) {
        QSettings s(shippedConfigIniPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Config/GColorID"), parser.value(themeOption).toInt());
    }

    if (parser.isSet(shotOption)) {
        const QString dir = parser.value(shotOption);
        QDir().mkpath(dir);
        for (const GalleryTab& tab : kPages) {
            QWidget* page = makePageFor(tab);
            setUiScale(tab.scale);  // the page paints at its own scale
            const QString path = QDir(dir).filePath(QString::fromLatin1(tab.name) + ".png");
            if (!page->grab().save(path)) {
                QTextStream(stderr) << "gallery: cannot write " << path << '\n';
                return 1;
            }
            QTextStream(stdout) << path << '\n';
            delete page;
        }
        // On a real display, one box as a window of its own, captured from the screen: without a
        // compositor this shows the mask taken from the background picture.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            setUiScale(1.0);
            MivoMessageBox box(1, QString(), QStringLiteral("Warning"),
                               QStringLiteral("Do you want to upgrade the firmware?"), nullptr,
                               nullptr, Qt::FramelessWindowHint);
            box.move(100, 100);
            box.show();
            QEventLoop wait;
            QTimer::singleShot(500, &wait, &QEventLoop::quit);
            wait.exec();
            const QRect area = box.frameGeometry().adjusted(-20, -20, 20, 20);
            const QString path = QDir(dir).filePath(QStringLiteral("live-box.png"));
            QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(path);
            QTextStream(stdout) << path << '\n';
        }
        return 0;
    }

    QTabWidget tabs;
    tabs.setWindowTitle(QStringLiteral("mousecfg widget gallery"));
    tabs.setStyleSheet(QStringLiteral(
        "QTabWidget::pane{border:0;background:rgb(18,20,23);}QTabBar::tab{background:rgb(35,38,"
        "43);color:rgb(200,200,200);padding:6px 16px;}QTabBar::tab:selected{background:rgb(58,63,"
        "71);color:white;}QScrollArea{background:rgb(18,20,23);border:0;}"));
    for (const GalleryTab& tab : kPages) {
        auto* area = new QScrollArea;
        area->setWidget(makePageFor(tab));
        tabs.addTab(area, QString::fromLatin1(tab.name));
    }
    // Whatever tab is on show paints at its own scale.
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&tabs](int index) {
        if (index >= 0 && index < int(sizeof kPages / sizeof kPages[0]))
            setUiScale(kPages[index].scale);
        tabs.currentWidget()->update();
    });
    setUiScale(kPages[0].scale);
    tabs.resize(1100, 760);
    tabs.show();
    return app.exec();
}
