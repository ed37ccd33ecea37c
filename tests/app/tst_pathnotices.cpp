// The window's notices that name files. The notice of files not written gives every full path to
// the window's log at warning, also those the box has no room for (how the box lays out and draws
// the paths is tst_widgets_messagebox's). The notice of a settings file set aside at the start, in
// Russian with a home folder of 60 characters, at scales 1.0 and 1.5: what the box draws stays
// inside the text area of its picture (below the heading band, left of the corner mark, above the
// buttons) and the box keeps its size.

#include "app/notices.h"
#include "app/settingsnotice.h"
#include "storage/paths.h"
#include "storage/settingsrepair.h"
#include "support/capturedlog.h"
#include "support/languagefiles.h"
#include "support/modaldialog.h"
#include "support/pathnotice.h"
#include "support/skinborders.h"
#include "support/testenv.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/uiscale.h"

#include <QFile>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Runs `show`, which opens one message box, and tells what the box drew outside its text area,
// its heading and its button, and whether it kept its size.
QStringList drawnOutsideTextArea(const std::function<void()>& show)
{
    QStringList faults;
    const auto watch = whenDialogOpens<MivoMessageBox>([&faults](MivoMessageBox& box) {
        const QSize size(scaled(478, uiScale()), scaled(309, uiScale()));
        if (box.size() != size)
            faults << QStringLiteral("the box is %1 x %2").arg(box.width()).arg(box.height());
        const QRectF area = skinContent(*skinBorder(QStringLiteral("dlg.png")), QRectF(box.rect()));
        const QVector<QRectF> allowed{area, QRectF(box.headingLabel()->geometry()),
                                      QRectF(box.firstButton()->geometry())};
        faults << lightPixelsOutside(box.grab().toImage(), allowed, 3);
    });
    show();
    if (!watch->met)
        faults << QStringLiteral("no message box");
    return faults;
}

// The log lines of the window's category at warning that name `path` quoted.
int warningsNaming(const QString& path)
{
    int n = 0;
    for (const CapturedLog::Line& line : CapturedLog::lines())
        n += line.category == QLatin1String("mousecfg.app") && line.type == QtWarningMsg
             && line.text.contains(QLatin1Char('"') + path + QLatin1Char('"'));
    return n;
}

void addScaleRows()
{
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.5})
        QTest::addRow("%.1f", scale) << scale;
}

}  // namespace

class TestPathNotices : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        setSetAsideHandler(nullptr);
        setUiScale(1.0);
    }

    // 200 files, more than the box shows: the box gets them all and the log names each once.
    void filesNotWritten()
    {
        TestEnv env;
        LongFolder home;
        const QStringList paths = profileFilesUnder(home.path(), 200);
        QWidget window;
        CapturedLog log;
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        showFilesNotWritten(&window, paths);
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].paths, paths);
        for (const QString& path : paths)
            QVERIFY2(warningsNaming(path) == 1, qPrintable(path));
    }

    // Config.ini that cannot be read safely, set aside at the start: the notice names the file
    // and where it lies now.
    void settingsFileSetAside_data() { addScaleRows(); }
    void settingsFileSetAside()
    {
        QFETCH(double, scale);
        TestEnv env;
        LongFolder home;
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        setUiScale(scale);
        QVERIFY(QDir().mkpath(configDirPath()));
        QFile hostile(userConfigIniPath());
        QVERIFY(hostile.open(QIODevice::WriteOnly));
        hostile.write("[Config]\nBattery=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
        hostile.close();
        {
            LanguageInForce russian(QStringLiteral("ru"));
            QVERIFY(seedUserConfigDir());
            installSettingsSetAsideNotice();
            CapturedLog log;
            const QStringList faults = drawnOutsideTextArea([] { QCoreApplication::processEvents(); });
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            const QStringList aside = QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")});
            QCOMPARE(aside.size(), 1);
            QCOMPARE(warningsNaming(configDirPath() + QLatin1Char('/') + aside[0]), 1);
        }
        qputenv("XDG_CONFIG_HOME", configHome);
    }
};

QTEST_MAIN(TestPathNotices)
#include "tst_pathnotices.moc"
