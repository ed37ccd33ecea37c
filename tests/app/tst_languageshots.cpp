// The program's own start-up on a private X server at 96 DPI (scale 1.0, a window of 999 x 640),
// or at the DPI in $MOUSECFG_SHOTS_DPI (144: scale 1.5), against the emulated mouse, then every
// language of the shipped list chosen from the language menu in turn. On each tab and in each
// dialog no text is cut off by the room it is drawn in (a skinned button's caption keeps clear of
// its picture's outline and marks), no number field or spin box cuts its longest value, the pages
// and the mouse picture stay inside the stage's frame, and outside English no text is still in the
// source language. Each tab is saved as a picture of the screen, under $MOUSECFG_SHOTS_DIR or else
// shots/ of the build directory (shots/<dpi>dpi/ at another DPI than 96), as
// <language>-<tab>.png, for a person to look at.

#include "app/languages.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/startup.h"
#include "app/traymenu.h"
#include "app/views.h"
#include "macro/macrodialog.h"
#include "macro/mivogunsetdialog.h"
#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/buttons/mivosinglekeywindow.h"
#include "pages/buttons/mivosniperwindow.h"
#include "pages/lighting/mivocolorarea.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/uiscale.h"
#include "showntexts.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// Last: Xlib's macros would clash with Qt's names.
#include "ownstart.h"

namespace {

const char* const kTabNames[TabCount] = {"lighting", "customize", "dpi", "macro"};

// The dialogs the pages and the window open, each made anew in the language in force.
struct DialogMaker {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};

QString qobjectText(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

const DialogMaker kDialogs[] = {
    {"sniper", [](QWidget* p) { return new MivoSniperWindow(p); }},
    {"singlekey", [](QWidget* p) { return new MivoSingleKeyWindow(p); }},
    {"combokey", [](QWidget* p) { return new MivoComboKeyWindow(p); }},
    {"firekey", [](QWidget* p) { return new MivoFireKeyWindow(p); }},
    {"macroselect",
     [](QWidget*) { return new MivoMacroSelect(QString(), qobjectText("MACRO SELECT"), QString(), 1, 0); }},
    {"color", [](QWidget* p) { return new MivoColorArea(p, uiScale()); }},
    {"gunset", [](QWidget* p) { return new MivoGunsetDialog(p, uiScale()); }},
    {"question",
     [](QWidget* p) {
         return new MivoMessageBox(MessageBoxQuestion, QString(), qobjectText("Warning"),
                                   qobjectText("This macro is assigned to a button. Delete it? Every button "
                                               "that uses it gets its default function."),
                                   p);
     }},
    {"notice",
     [](QWidget* p) {
         return new MivoMessageBox(MessageBoxWarning, QString(), qobjectText("Warning"),
                                   qobjectText("To update the firmware, please connect to the computer with a cable."), p);
     }},
    {"receiver",
     [](QWidget* p) {
         return new MivoMessageBox(MessageBoxReceiver, QString(), qobjectText("Warning"),
                                   qobjectText("Dongle Disconnect!"), p);
     }},
    // More files than the box has lines for, under a home folder of 60 characters.
    {"files",
     [](QWidget* p) {
         QStringList paths;
         const QString home = QStringLiteral("/home/") + QString(54, QLatin1Char('u'));
         for (int i = 1; i <= 200; ++i)
             paths << home + QStringLiteral("/.config/mousecfg/Configs/Profile/Profile %1.prof").arg(i);
         return new MivoMessageBox(MessageBoxWarning, QString(), qobjectText("Warning"),
                                   QCoreApplication::translate("QObject", "%n file(s) could not be written:", nullptr, 200),
                                   paths, p);
     }},
};

// The screen's DPI the program starts at: 96 unless the environment names another.
int shotsDpi()
{
    bool ok = false;
    const int dpi = qEnvironmentVariableIntValue("MOUSECFG_SHOTS_DPI", &ok);
    return ok && dpi > 0 ? dpi : 96;
}

QString shotsDir()
{
    const QByteArray dir = qgetenv("MOUSECFG_SHOTS_DIR");
    const QString base =
        dir.isEmpty() ? QStringLiteral(MOUSECFG_BUILD_APP_DIR "/../shots") : QString::fromLocal8Bit(dir);
    return shotsDpi() == 96 ? base : base + QStringLiteral("/%1dpi").arg(shotsDpi());
}

// The main window's background, whose stage frames the pages and the mouse picture.
const QString kMainBackground = QStringLiteral("cfgMainback.png");

}  // namespace

class TestLanguageShots : public QObject {
    Q_OBJECT
public:
    explicit TestLanguageShots(MousecfgWidget& window) : m_window(window) {}

private slots:
    void initTestCase()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        // The program's scale: 1.0 at 96 DPI, a step of 0.25 for every 24 DPI above.
        QCOMPARE(uiScale(), shotsDpi() / 96.0);
        QCOMPARE(m_window.size(), QSize(scaled(999, uiScale()), scaled(640, uiScale())));
        QVERIFY(QDir().mkpath(shotsDir()));
    }

    void everyLanguage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        LanguageList list;
        readLanguageList(list);
        QVERIFY(list.count >= 5);
        for (int i = 0; i < list.count; ++i)
            QTest::newRow(qPrintable(list.files[i])) << i << list.files[i];
    }

    void everyLanguage()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        const QList<QAction*> actions = m_window.ui().languageMenu->actions();
        QVERIFY(index < actions.size());
        actions[index]->trigger();
        QCOMPARE(currentLanguageIndex, index);
        QCOMPARE(m_window.ui().languageButton->text(), actions[index]->text());

        const LanguageTexts sources = file == QLatin1String("en")
            ? LanguageTexts()
            : readLanguageTexts(QStringLiteral(MOUSECFG_SOURCE_DIR "/app/lang/") + file + QStringLiteral(".ts"));
        if (file != QLatin1String("en"))
            QVERIFY(!sources.sources.isEmpty());
        const QList<const QWidget*> sideways{m_window.ui().frontViewButton, m_window.ui().sideViewButton};

        QStringList faults;
        for (int tab = 0; tab < TabCount; ++tab) {
            m_window.views().switchTab(tab);
            QTest::qWait(100);
            const QList<ShownText> texts = shownTexts(&m_window, sideways);
            for (const ShownText& t : texts)
                if (!t.fits)
                    faults << QStringLiteral("%1: cut off: %2").arg(QLatin1String(kTabNames[tab]), t.describe());
            for (const QString& s : untranslatedTexts(texts, sources))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(kTabNames[tab]), s);
            for (const QString& s : valuesCutOff(&m_window))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(kTabNames[tab]), s);
            for (const QString& s : outsideFrame(&m_window, kMainBackground))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(kTabNames[tab]), s);

            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(m_window.winId());
            const QString path = QStringLiteral("%1/%2-%3.png").arg(shotsDir(), file, QLatin1String(kTabNames[tab]));
            QVERIFY2(shot.save(path), qPrintable(path));
        }

        // The macro page's other view: the mouse commands in place of the macro list.
        m_window.macroDialog()->setMouseCommandVisible(true);
        QTest::qWait(100);
        const QList<ShownText> mouseTexts = shownTexts(m_window.macroDialog());
        for (const ShownText& t : mouseTexts)
            if (!t.fits)
                faults << QStringLiteral("mouse commands: cut off: %1").arg(t.describe());
        for (const QString& s : untranslatedTexts(mouseTexts, sources))
            faults << QStringLiteral("mouse commands: %1").arg(s);
        for (const QString& s : valuesCutOff(m_window.macroDialog()))
            faults << QStringLiteral("mouse commands: %1").arg(s);
        for (const QString& s : outsideFrame(&m_window, kMainBackground))
            faults << QStringLiteral("mouse commands: %1").arg(s);
        const QString mousePath = QStringLiteral("%1/%2-macro-mouse.png").arg(shotsDir(), file);
        QVERIFY2(QGuiApplication::primaryScreen()->grabWindow(m_window.winId()).save(mousePath), qPrintable(mousePath));
        m_window.macroDialog()->setMouseCommandVisible(false);
        // Tool tips and menus: everything but the tray menu, which keeps the language of the start.
        const QList<const QMenu*> tray{m_window.tray().trayIcon()->contextMenu()};
        for (const QString& s : untranslatedTexts(heldTexts(&m_window, tray), sources))
            faults << QStringLiteral("held: %1").arg(s);
        for (const QString& s : menuEntriesCutOff(&m_window))
            faults << s;

        for (const DialogMaker& maker : kDialogs) {
            std::unique_ptr<QWidget> dialog(maker.make(&m_window));
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog.get())) {
                faults << QStringLiteral("%1: not shown").arg(QLatin1String(maker.name));
                continue;
            }
            QTest::qWait(50);
            const QList<ShownText> texts = shownTexts(dialog.get());
            for (const ShownText& t : texts)
                if (!t.fits)
                    faults << QStringLiteral("%1: cut off: %2").arg(QLatin1String(maker.name), t.describe());
            // The colour dialog's title says "COLOR" in every language.
            QList<ShownText> translated = texts;
            if (const auto* colour = qobject_cast<const MivoColorArea*>(dialog.get()))
                translated.erase(std::remove_if(translated.begin(), translated.end(),
                                                [colour](const ShownText& t) { return t.widget == colour->titleLabel(); }),
                                 translated.end());
            for (const QString& s : untranslatedTexts(translated, sources))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(maker.name), s);
            for (const QString& s : valuesCutOff(dialog.get()))
                faults << QStringLiteral("%1: %2").arg(QLatin1String(maker.name), s);
            // A message box's text stays in the text area of its picture.
            if (qobject_cast<const MivoMessageBox*>(dialog.get()))
                for (const QString& s : outsideFrame(dialog.get(), QStringLiteral("dlg.png")))
                    faults << QStringLiteral("%1: %2").arg(QLatin1String(maker.name), s);
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(dialog->winId());
            const QString path = QStringLiteral("%1/%2-%3.png").arg(shotsDir(), file, QLatin1String(maker.name));
            QVERIFY2(shot.save(path), qPrintable(path));
            dialog->hide();
        }
        // Every fault on a line of its own: the failure message below is cut short.
        for (const QString& fault : qAsConst(faults))
            qWarning("%s: %s", qPrintable(file), qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    MousecfgWidget& m_window;
};

int main(int argc, char** argv)
{
    // The DPI for Qt to find at start (Xft.dpi on the root window), which sets the scale.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "tst_app_languageshots: no X display\n");
        return 1;
    }
    const OwnStart start(display, shotsDpi());

    int result = 1;
    runMousecfg(argc, argv, [&](MousecfgWidget& window) {
        TestLanguageShots test(window);
        result = QTest::qExec(&test, argc, argv);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    XCloseDisplay(display);
    return result;
}

#include "tst_languageshots.moc"
