// A kill in the middle of a settings write: slot 1's profile file, or Config.ini, holds the user's
// settings padded by a foreign section to exactly 4 MB, and APPLY, or the start, writes into it
// past the limit. At each step of that write the settings folder is copied as a kill would leave
// it, and a new start runs on the copy: it shows the user's settings or the applied ones (slot 3
// "Mine", the macro "keep"), never the defaults or the shipped ones, and tells only what is so.
//
// The same for a file the program cannot use, replaced whole: Config.ini at the start, slot 2's
// file at the start or at APPLY. At each step of its replacement the next start finds the user's
// file at the path, and sets it aside and tells it, or finds the replacement there, the user's
// file kept aside byte for byte; the first start told that once the replacement stood there.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/programstart.h"
#include "app/settingsnotice.h"
#include "app/windowworld.h"
#include "resources/resources.h"
#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/setasiderecord.h"
#include "storage/settingsrepair.h"
#include "support/killedfolder.h"
#include "support/samefile.h"
#include "support/shownnotice.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QDir>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>

namespace {

constexpr int kApply = 13;

void addStepRows(const char* what)
{
    const QVector<QPair<const char*, FileStep>> steps{{"working copy written", FileStep::WorkingCopyWritten},
                                                      {"working copy measured", FileStep::WorkingCopyMeasured},
                                                      {"replacement written", FileStep::ReplacementWritten},
                                                      {"user's file set aside", FileStep::UserFileSetAside},
                                                      {"replacement renamed", FileStep::PathTaken}};
    for (const auto& step : steps)
        QTest::newRow(qPrintable(QStringLiteral("%1, kill: %2").arg(QLatin1String(what), QLatin1String(step.first))))
            << int(step.second) << false;
}

}  // namespace

class TestKilledWrites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init();
    void cleanup();

    void slotFileGrownAtApply_data();
    void slotFileGrownAtApply();
    void configIniGrownAtStart_data();
    void configIniGrownAtStart();
    void refusedFileReplaced_data();
    void refusedFileReplaced();

private:
    void killAndStartAgain(bool slot, int step, bool directory);
    void writeUsersSettings();

    std::unique_ptr<WindowWorld> m_world;
};

void TestKilledWrites::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    installSettingsSetAsideNotice();
}

void TestKilledWrites::cleanup()
{
    setFileStepObserver(nullptr);
    setSetAsideHandler(nullptr);
    m_world.reset();
    QLoggingCategory::setFilterRules(QString());
}

// The step after which the process is killed, or, with `directory`, at which a directory takes
// the file's place.
void TestKilledWrites::slotFileGrownAtApply_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("directory");
    addStepRows("grown at APPLY");
    // A directory that takes the file's place before the rename is told as a file not written and
    // stays as it is.
    QTest::newRow("a directory before the rename") << int(FileStep::WorkingCopyMeasured) << true;
}

void TestKilledWrites::slotFileGrownAtApply()
{
    QFETCH(int, step);
    QFETCH(bool, directory);
    killAndStartAgain(true, step, directory);
}

void TestKilledWrites::configIniGrownAtStart_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("directory");
    addStepRows("grown at the start");
}

void TestKilledWrites::configIniGrownAtStart()
{
    QFETCH(int, step);
    QFETCH(bool, directory);
    killAndStartAgain(false, step, directory);
}

// The user's settings: slot 3 named "Mine", the macro "keep", the lift-off 2, slot 1's own profile
// (rate 4, LedMode 5) and slot 2's (LedMode 7).
void TestKilledWrites::writeUsersSettings()
{
    ConfigBlock block;
    loadDeviceSettings(block);
    block.slotNames[2] = QStringLiteral("Mine");
    QVERIFY(writeProfileNames(block));
    QVERIFY(writeUserSetting(QStringLiteral("Config/LiftHigh"), 2));
    QVERIFY(writeProfileFile(block.profiles[2], QStringLiteral("Mine")));
    QVERIFY(writeMacroFile(QStringLiteral("keep"), MacroFileOptions(), {{MacroKeyPress, 0, 4}}));
    QVERIFY(writeMacroListEntry(0, QStringLiteral("keep")));
    ProfileRecord own = block.profiles[0];
    own.pollrate = 4;
    own.LedMode = 5;
    QVERIFY(writeProfileFile(own, QStringLiteral("Profile 1")));
    own = block.profiles[1];
    own.LedMode = 7;
    QVERIFY(writeProfileFile(own, QStringLiteral("Profile 2")));
}

void TestKilledWrites::killAndStartAgain(bool slot, int step, bool directory)
{
    const QString path = slot ? profileDirPath() + QStringLiteral("Profile 1.prof") : userConfigIniPath();
    writeUsersSettings();
    if (QTest::currentTestFailed())
        return;
    QByteArray usersFile;
    if (!directory) {
        // Without the keys that the start (the product's name) or APPLY (the last button) writes.
        QByteArray text;
        for (const QByteArray& line : readFileBytes(path).split('\n')) {
            if (!line.startsWith("BUTTON_INFO_41_") && !line.startsWith("CurrentProductName="))
                text += line + '\n';
        }
        text += "[Foreign]\nx=";
        text += QByteArray(int(kMaxScreenedFileSize) - text.size() - 1, 'A') + '\n';
        QVERIFY(writeFileBytes(path, text));
        QCOMPARE(QFileInfo(path).size(), kMaxScreenedFileSize);
        usersFile = text;
    }

    // The kill: the folder as it is once the write of the file has passed the step, the last time
    // before a write of it was replaced (the grown one).
    KilledFolder killed(configDirPath());
    bool grownDone = false;
    bool replaced = false;
    setFileStepObserver([&](FileStep at, const QString& of) {
        if (of != path || grownDone)
            return;
        if (directory) {
            if (int(at) == step) {
                grownDone = true;
                QFile::remove(path);
                QDir().mkpath(path + QStringLiteral("/inside"));
            }
            return;
        }
        if (int(at) == step)
            killed.take();
        replaced = replaced || at == FileStep::ReplacementWritten;
        grownDone = replaced && at == FileStep::PathTaken;
    });
    QVector<MivoMessageBox::Shown> told;
    {
        for (int i = 0; i < 4; ++i)
            MivoMessageBox::queueTestAnswer(1);
        MousecfgWidget w;
        QCoreApplication::processEvents();
        QCOMPARE(liveConfig.slotNames[2], QStringLiteral("Mine"));
        QCOMPARE(int(liveConfig.profiles[0].LedMode), 5);
        if (slot) {
            liveConfig.profiles[0].LedMode = 3;
            w.ui().toolButtons[kApply]->click();
            QCoreApplication::processEvents();
        }
        told = MivoMessageBox::takeShownForTest();
        MivoMessageBox::clearTestAnswers();
    }
    setFileStepObserver(nullptr);
    QVERIFY(grownDone);
    if (directory) {
        QStringList shown;
        for (const MivoMessageBox::Shown& box : told)
            shown << shownNotice(box);
        QCOMPARE(shown, QStringList{QStringLiteral("1 file(s) could not be written:\n> ") + path});
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("inside")});
        QCOMPARE(QDir(profileDirPath()).entryList({QStringLiteral("Profile 1.prof.*")}), QStringList());
        return;
    }
    QVERIFY(killed.taken());
    QVERIFY(killed.restore());
    const QString folder = QFileInfo(path).path();

    // The next start.
    auto again = startLikeTheProgram();
    told = MivoMessageBox::takeShownForTest();
    MivoMessageBox::clearTestAnswers();

    QCOMPARE(liveConfig.slotNames[2], QStringLiteral("Mine"));
    QVERIFY(readMacroList().contains(QStringLiteral("keep")));
    QCOMPARE(int(liveConfig.LiftHigh), 2);
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 4);
    QVERIFY(liveConfig.profiles[0].LedMode == 5 || liveConfig.profiles[0].LedMode == 3);
    // What the start tells is so, and every file set aside is told: the user's file as it was,
    // set aside by this start or by the killed run, which did not live to tell it. Nothing else
    // lies aside.
    const QString name = QFileInfo(path).fileName();
    const QStringList asideNow = QDir(folder).entryList({name + QStringLiteral(".refused-*")});
    QStringList expected;
    for (const QString& aside : asideNow) {
        expected << QStringLiteral("Saving into the file %1 would have made it larger than the program can "
                                   "read, so the file as it was has been moved to %2. The program's settings were "
                                   "saved in its place, without the other entries the file held.\n> %3")
                        .arg(name, aside, folder + QLatin1Char('/') + aside);
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + aside), usersFile);
        QVERIFY2(!sameFile(folder + QLatin1Char('/') + aside, path), "a second name of the file at the path");
    }
    QStringList shown;
    for (const MivoMessageBox::Shown& box : told)
        shown << shownNotice(box);
    shown.sort();
    QCOMPARE(shown, expected);
    QVERIFY(asideNow.size() <= 1);
}

void TestKilledWrites::refusedFileReplaced_data()
{
    // The step of the replacement the run is killed after; or, with none (-1), how the run leaves
    // the notice of the file set aside: killed while it is up, answered Rejected (as a quit or the
    // session's end closes it) or answered OK.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("ending");
    const QVector<QPair<const char*, FileStep>> steps{{"replacement written", FileStep::ReplacementWritten},
                                                      {"user's file set aside", FileStep::UserFileSetAside},
                                                      {"replacement renamed", FileStep::PathTaken}};
    for (const char* file : {"Config.ini at the start", "Config.ini at APPLY", "slot file at the start", "slot file at APPLY"}) {
        for (const auto& step : steps)
            QTest::newRow(qPrintable(QStringLiteral("%1, kill: %2").arg(QLatin1String(file), QLatin1String(step.first))))
                << QString::fromLatin1(file) << int(step.second) << QString();
        for (const char* ending : {"killed while the notice is up", "notice answered Rejected", "notice answered OK"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(ending))))
                << QString::fromLatin1(file) << -1 << QString::fromLatin1(ending);
    }
}

// A file the program cannot use (a value its screen refuses, after the user's settings) is
// replaced: Config.ini by the shipped file (at the start, or before APPLY writes it), slot 2's file
// by the profile the slot shows (the defaults at the start, the user's own at APPLY). Killed at a
// step of that, the next start finds the user's file at the path and sets it aside and tells it,
// or the replacement, and tells the user's file where the killed run set it aside, since that run
// did not live to tell it. The same when the run ended with its notice unanswered: killed while it
// was up, or closed without OK. The user's file is never lost, lies only where a notice names it,
// and is told until its notice is answered with OK.
void TestKilledWrites::refusedFileReplaced()
{
    QFETCH(QString, file);
    QFETCH(int, step);
    QFETCH(QString, ending);
    const bool killedWhileUp = ending.startsWith(QLatin1String("killed"));
    const bool answeredOk = ending.endsWith(QLatin1String("OK"));
    const int answer = ending.endsWith(QLatin1String("Rejected")) ? int(QDialog::Rejected) : int(QDialog::Accepted);
    const bool config = file.startsWith(QLatin1String("Config.ini"));
    const bool atApply = file.endsWith(QLatin1String("APPLY"));
    const bool slotAtApply = atApply && !config;
    const QString path = config ? userConfigIniPath() : profileDirPath() + QStringLiteral("Profile 2.prof");
    const QString name = QFileInfo(path).fileName();
    const QString folder = QFileInfo(path).path();
    writeUsersSettings();
    if (QTest::currentTestFailed())
        return;
    const auto refuse = [&] {
        QVERIFY(writeFileBytes(path, readFileBytes(path) + "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
        QVERIFY(!screenSettingsFile(path));
    };
    const auto asideFiles = [&] {
        return QDir(folder).entryList({name + QStringLiteral(".refused-*")}, QDir::AllEntries | QDir::System);
    };
    // The notice of a file set aside, as the start or APPLY gives it.
    const auto notice = [&](const QString& aside, bool apply) {
        QString text;
        if (config)
            text = QStringLiteral("The settings file Config.ini could not be read safely and has been replaced by the "
                                  "default settings. The old file was moved to %1; your profile and macro files are "
                                  "unchanged.");
        else if (apply)
            text = QStringLiteral("The profile file Profile 2.prof could not be used and was moved to %1. The profile "
                                  "has been saved again in its place.");
        else
            text = QStringLiteral("The profile file Profile 2.prof could not be used and was moved to %1. The profile "
                                  "Profile 2 now has the default settings.");
        return text.arg(aside) + QStringLiteral("\n> ") + folder + QLatin1Char('/') + aside;
    };
    const auto noticesShown = [] {
        QStringList shown;
        for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
            shown << shownNotice(box);
        MivoMessageBox::clearTestAnswers();
        return shown;
    };
    // The user's file as the replacement finds it.
    QByteArray users;
    if (!atApply) {
        refuse();
        users = readFileBytes(path);
    }

    // The kill: the folder as it is once the replacement has passed the step.
    KilledFolder killed(configDirPath());
    bool replacing = false;
    bool replaced = false;
    const auto watch = [&] {
        setFileStepObserver([&](FileStep at, const QString& of) {
            if (of != path || replaced)
                return;
            replacing = replacing || at == FileStep::ReplacementWritten;
            if (replacing && int(at) == step)
                killed.take();
            replaced = replacing && at == FileStep::PathTaken;
        });
    };
    // Killed while the notice is up: the folder as it is while the box is on the screen.
    if (killedWhileUp) {
        MivoMessageBox::setWhileUpForTest([&] {
            if (replaced && !killed.taken())
                killed.take();
        });
    }
    QStringList told;
    {
        if (!atApply)
            watch();
        auto w = startLikeTheProgram(atApply ? 1 : answer);
        if (atApply) {
            QVERIFY(noticesShown().isEmpty());
            QCOMPARE(int(liveConfig.profiles[1].LedMode), 7);
            refuse();
            users = readFileBytes(path);
            watch();
            MivoMessageBox::queueTestAnswer(answer);
            w->ui().toolButtons[kApply]->click();
            QCoreApplication::processEvents();
        }
        told = noticesShown();
    }
    MivoMessageBox::setWhileUpForTest(nullptr);
    setFileStepObserver(nullptr);
    QVERIFY(replaced);
    // The first start, or APPLY, told it once the replacement stood at the path.
    QCOMPARE(asideFiles().size(), 1);
    QCOMPARE(told, QStringList{notice(asideFiles()[0], slotAtApply)});
    QCOMPARE(readFileBytes(folder + QLatin1Char('/') + asideFiles()[0]), users);
    // Answered with OK (also while a kill's snapshot of the folder was taken), it is told: nothing
    // is left in the record.
    QCOMPARE(QFileInfo::exists(setAsideRecordPath()), answer == int(QDialog::Rejected));

    if (step >= 0 || killedWhileUp) {
        QVERIFY(killed.taken());
        QVERIFY(killed.restore());
    }
    const QStringList asideBefore = asideFiles();
    const QByteArray atKill = readFileBytes(path);
    {
        auto again = startLikeTheProgram();
        told = noticesShown();
    }
    QStringList asideNow = asideFiles();
    for (const QString& aside : asideBefore)
        asideNow.removeOne(aside);
    if (answeredOk) {
        // Told: the next start has nothing to tell.
        QVERIFY(told.isEmpty());
        QVERIFY(asideNow.isEmpty());
        QCOMPARE(asideBefore.size(), 1);
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + asideBefore[0]), users);
    } else if (step >= 0 && step != int(FileStep::PathTaken)) {
        // The user's file at the path: this start sets it aside and tells it. Killed after it had
        // a second name, that name is gone (this start may give the file the same name again):
        // nothing lies aside untold.
        QCOMPARE(atKill, users);
        const QStringList aside = asideFiles();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(told, QStringList{notice(aside[0], false)});
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + aside[0]), users);
        QVERIFY(!sameFile(folder + QLatin1Char('/') + aside[0], path));
    } else {
        // The replacement at the path, and the user's file where the run before had set it aside:
        // its notice was not answered with OK (the run was killed before or while it was up, or
        // it was closed), and this start gives it again.
        QVERIFY(atKill != users);
        QVERIFY(screenSettingsFile(path));
        QVERIFY(asideNow.isEmpty());
        QCOMPARE(asideBefore.size(), 1);
        QCOMPARE(told, QStringList{notice(asideBefore[0], slotAtApply)});
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + asideBefore[0]), users);
    }
    QVERIFY(screenSettingsFile(path));
    // Answered with OK at this start: the start after tells nothing.
    {
        auto third = startLikeTheProgram();
        QCOMPARE(noticesShown(), QStringList());
    }
    if (config)
        return;
    // The user's other settings are as they were; slot 2 shows its defaults, told, or at APPLY
    // what was applied.
    QCOMPARE(liveConfig.slotNames[2], QStringLiteral("Mine"));
    QVERIFY(readMacroList().contains(QStringLiteral("keep")));
    QCOMPARE(int(liveConfig.LiftHigh), 2);
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 4);
    QCOMPARE(int(liveConfig.profiles[0].LedMode), 5);
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    const bool applied = slotAtApply && (step == int(FileStep::PathTaken) || step < 0);
    QCOMPARE(int(liveConfig.profiles[1].LedMode), applied ? 7 : int(defaults.LedMode));
}

QTEST_MAIN(TestKilledWrites)
#include "tst_killedwrites.moc"
