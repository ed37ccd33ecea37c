// The notice about a per-user settings file that was set aside: shown once per file, on the GUI
// thread, also for a file set aside on another thread or before the notice was installed; a slot's
// profile file that cannot be used is told when the window starts.

#include "app/battery.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "app/programstart.h"
#include "app/settingsnotice.h"
#include "app/windowfixture.h"
#include "app/windowworld.h"
#include "device/applyworker.h"
#include "device/pollcontroller.h"
#include "device/report.h"
#include "macro/macrodialog.h"
#include "macro/macropagefixture.h"
#include "pages/buttons/buttondialogtest.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/buttons/mivomacroselect.h"
#include "pages/performance/mivoreportrate.h"
#include "resources/resources.h"
#include "storage/buttonfunctions.h"
#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/setasiderecord.h"
#include "storage/settingsrepair.h"
#include "storage/settingswrite.h"
#include "support/failingwrites.h"
#include "support/handover.h"
#include "support/killedfolder.h"
#include "support/shownnotice.h"
#include "support/testenv.h"
#include "widgets/mivoaction.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
void writeHostile(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Config]\nBattery=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
}

// What another installation finds of the set-aside lock on the configuration folder right now
// ("free" when it could take it): a forked child that only opens the folder, tries the lock without
// waiting and ends, touching nothing else of what it shares with this process (the locks of its
// threads among them). The child never waits, so neither does this.
QString setAsideLockAsAnotherProcessFindsIt()
{
    const QByteArray folder = QFile::encodeName(configDirPath());
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("not tried: no child process");
    if (child == 0) {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            ::_exit(3);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::_exit(0);
        ::_exit(errno == EWOULDBLOCK ? 1 : 2);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return QStringLiteral("not tried: the child was lost");
    }
    if (!WIFEXITED(status))
        return QStringLiteral("not tried: the child crashed");
    switch (WEXITSTATUS(status)) {
    case 0:
        return QStringLiteral("free");
    case 1:
        return QStringLiteral("held");
    case 3:
        return QStringLiteral("not tried: the folder could not be opened");
    default:
        return QStringLiteral("not lockable");
    }
}

// A macro file an earlier run set aside and did not live to tell: its set-aside file, and its entry
// in the record. Gives the set-aside file's path.
QString recordEarlierMacroSetAside(const QString& name)
{
    SetAsideFile f;
    f.kind = SetAsideFile::MacroFile;
    f.path = macroPath(name);
    f.setAsidePath = f.path + QStringLiteral(".refused-20261216-183001");
    f.written = true;
    const bool kept = QDir().mkpath(QFileInfo(f.path).path()) && writeFileBytes(f.setAsidePath, "kept");
    const std::lock_guard<std::mutex> lock(settingsWriteMutex());
    if (!kept || recordSetAside(f, SetAsideIdentity{}) != SetAsideRecording::Recorded)
        QTest::qFail("the earlier run's set-aside could not be made", __FILE__, __LINE__);
    return f.setAsidePath;
}
} // namespace

class TestSettingsNotice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("mousecfg.storage.warning=false"));
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::takeShownForTest();
    }
    void cleanup()
    {
        // A row that failed while a box was up leaves no call into its own locals behind.
        MivoMessageBox::setWhileUpForTest(nullptr);
        setSetAsideHandler(nullptr);
        MivoMessageBox::setWhileUpForTest(nullptr);
        MivoMessageBox::setAnswerUnqueuedForTest(false);
        QLoggingCategory::setFilterRules(QString());
    }
    void startUpFileIsToldOnce();
    void fileSetAsideByAWorkerIsToldOnTheGuiThread();
    void refusedSlotFileIsToldAtStart_data();
    void refusedSlotFileIsToldAtStart();
    void startNoticeSaysWhatCameOfTheFile_data();
    void startNoticeSaysWhatCameOfTheFile();
    void noticeOfAWorkerIsReadAfterItWasMade();
    void unreadableFileIsSetAsideWhenWritten_data();
    void unreadableFileIsSetAsideWhenWritten();
    void settingsFileNotReplacedIsToldAtEachStart_data();
    void settingsFileNotReplacedIsToldAtEachStart();
    void startTellsItsOwnBeforeThoseOfEarlierRuns();
    void fullRecordLeavesTheFileAtItsPath();
    void macrosOfAReplacedConfigIniStayInReach();
    void settingsFileNotReplacedStillServesTheMouse_data();
    void settingsFileNotReplacedStillServesTheMouse();
    void setAsideLockIsFreeWhileANoticeIsUp_data();
    void setAsideLockIsFreeWhileANoticeIsUp();
};

void TestSettingsNotice::startUpFileIsToldOnce()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(configDirPath()));
    writeHostile(userConfigIniPath());
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    MivoMessageBox::queueTestAnswer(1);
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    writeBatteryLevel(40); // the reseeded file passes: nothing more to tell
    QCoreApplication::processEvents();

    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].type, 2);
    QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
    const QStringList aside = QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(shownNotice(shown[0]), QStringLiteral("The settings file Config.ini could not be read safely and has "
                                                   "been replaced by the default settings. The old file was moved "
                                                   "to %1; your profile and macro files are unchanged.\n> %2")
                                        .arg(aside[0], configDirPath() + "/" + aside[0]));
    QCOMPARE(readBatteryLevel(), 40);
}

void TestSettingsNotice::fileSetAsideByAWorkerIsToldOnTheGuiThread()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    writeHostile(langConfigIniPath());
    std::thread worker([] { writeLanguageId(1); });
    worker.join();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty()); // not shown from the worker
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("The settings file LangConfig.ini ")));
}

void TestSettingsNotice::refusedSlotFileIsToldAtStart_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::newRow("over 4 MB") << "large";
    QTest::newRow("value the screen refuses") << "hostile";
    QTest::newRow("directory") << "directory";
}

// A slot file the screen refuses reads as the product's defaults: the start sets it aside, writes
// the defaults the window now shows in its place and says so once, as for Config.ini.
void TestSettingsNotice::refusedSlotFileIsToldAtStart()
{
    QFETCH(QString, inPlace);
    WindowFixture fixture;
    QVERIFY(fixture.seeded());
    installSettingsSetAsideNotice();
    const QString path = profileFilePath(QStringLiteral("Profile 2"));
    QVERIFY(QFileInfo(path).isFile());
    if (inPlace == QLatin1String("large")) {
        QVERIFY(growPastSettingsLimit(path));
    } else if (inPlace == QLatin1String("hostile")) {
        writeHostile(path);
    } else {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    QVERIFY(!screenSettingsFile(path));
    const QByteArray refused = readFileBytes(path);

    {
        MousecfgWidget window;
        MivoMessageBox::queueTestAnswer(1);
        MivoMessageBox::queueTestAnswer(1);
        QCoreApplication::processEvents();
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        const QStringList aside = QDir(profileDirPath()).entryList({QStringLiteral("Profile 2.prof.refused-*")},
                                                                  QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, 2);
        QCOMPARE(shownNotice(shown[0]), QStringLiteral("The profile file Profile 2.prof could not be used and was moved "
                                                       "to %1. The profile Profile 2 now has the default settings.\n> %2")
                                            .arg(aside[0], profileDirPath() + aside[0]));
        QCOMPARE(readFileBytes(profileDirPath() + aside[0]), refused);
        // In its place what the slot shows: the product's defaults.
        QVERIFY(QFileInfo(path).isFile());
        QVERIFY(screenSettingsFile(path));
        ProfileRecord stored;
        QVERIFY(readProfileFile(stored, QStringLiteral("Profile 2")));
        ProfileRecord defaults;
        makeDefaultProfile(defaults);
        QCOMPARE(liveConfig.slotNames[1], QStringLiteral("Profile 2"));
        for (const ProfileRecord* r : {&stored, &liveConfig.profiles[1]}) {
            QCOMPARE(r->pollrate, defaults.pollrate);
            QCOMPARE(r->LedMode, defaults.LedMode);
            QCOMPARE(r->dpi, defaults.dpi);
            QCOMPARE(r->dpiStages[0].x, defaults.dpiStages[0].x);
        }
    }
    // The next start finds nothing to tell.
    MousecfgWidget again;
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
}

void TestSettingsNotice::startNoticeSaysWhatCameOfTheFile_data()
{
    // The slot; how the writes of the first start fail (-1: they do not); whether that start sets
    // the file aside and writes the defaults in its place, and whether the next one, with writes
    // that work, tells it so.
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("toldNext");
    QTest::newRow("moved and written, the first slot") << 0 << -1 << true << true << false;
    QTest::newRow("not moved: read-only folder") << 1 << int(FolderReadOnly) << false << false << true;
    QTest::newRow("not moved, told at the next start: full disk") << 1 << int(DiskFull) << false << false << true;
}

// A refused slot file at the start: the notice says what came of it once the write of the
// defaults in its place was tried. Written, the file is set aside and the slot now has the
// defaults (the first slot's shared stages and buttons too); not written (a read-only folder, a
// full disk), the file stays in place as it was and the slot only shows them, and nothing says a
// file could not be written that the user never wrote. The next start sets aside what is left and
// says so.
void TestSettingsNotice::startNoticeSaysWhatCameOfTheFile()
{
    QFETCH(int, slot);
    QFETCH(int, failure);
    QFETCH(bool, moved);
    QFETCH(bool, written);
    QFETCH(bool, toldNext);
    WindowFixture fixture;
    QVERIFY(fixture.seeded());
    installSettingsSetAsideNotice();
    const QString name = defaultSlotName(slot);
    const QString path = profileFilePath(name);
    writeHostile(path);
    const QByteArray refused = readFileBytes(path);
    const auto asideFiles = [&] {
        return QDir(profileDirPath()).entryList({name + QStringLiteral(".prof.refused-*")});
    };
    // The text names the files; where the refused file lies now follows on a line of its own.
    const auto movedNotice = [&] {
        const QString aside = asideFiles().value(0);
        QString text = QStringLiteral("The profile file %1.prof could not be used and was moved to %2. The profile %1 "
                                      "now has the default settings.")
                           .arg(name, aside);
        if (slot == 0)
            text += QStringLiteral(" The DPI stages and button functions, which all profiles share, are the "
                                   "defaults too.");
        return text + QStringLiteral("\n> ") + profileDirPath() + aside;
    };
    const auto keptNotice = [&] {
        return QStringLiteral("The profile file %1.prof could not be used. The profile %1 shows the default settings.\n> %2")
            .arg(name, moved ? profileDirPath() + asideFiles().value(0) : path);
    };

    {
        std::unique_ptr<MousecfgWidget> window;
        if (failure < 0)
            window = std::make_unique<MousecfgWidget>();
        else
            QVERIFY(whileWritesFail(failure, [&] { window = std::make_unique<MousecfgWidget>(); }));
        MivoMessageBox::queueTestAnswer(1);
        QCoreApplication::processEvents();
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shownNotice(shown[0]), written ? movedNotice() : keptNotice());
        QCOMPARE(asideFiles().size(), moved ? 1 : 0);
        if (moved)
            QCOMPARE(readFileBytes(profileDirPath() + asideFiles().value(0)), refused);
        QCOMPARE(QFileInfo::exists(path), written || !moved);
        if (!moved)
            QCOMPARE(readFileBytes(path), refused);
        ProfileRecord defaults;
        makeDefaultProfile(defaults);
        QCOMPARE(liveConfig.profiles[slot].LedMode, defaults.LedMode);
        QCOMPARE(liveConfig.profiles[slot].pollrate, defaults.pollrate);
    }

    MousecfgWidget next;
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), toldNext ? 1 : 0);
    if (toldNext)
        QCOMPARE(shownNotice(shown[0]), movedNotice());
    // The slot's file holds what the slot shows.
    QVERIFY(screenSettingsFile(path));
    ProfileRecord stored;
    QVERIFY(readProfileFile(stored, name));
    QCOMPARE(stored.LedMode, liveConfig.profiles[slot].LedMode);
    QCOMPARE(stored.pollrate, liveConfig.profiles[slot].pollrate);
}

// The notice the worker made is read by the GUI thread only after it was made, in an order
// ThreadSanitizer sees: the worker is not joined first, and the notice is delivered at once rather
// than by the event loop's wake-up, so nothing else orders the two threads.
void TestSettingsNotice::noticeOfAWorkerIsReadAfterItWasMade()
{
    TestEnv env;
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    writeHostile(langConfigIniPath());
    HandOverThread worker([] { writeLanguageId(1); });
    QVERIFY(worker.waitUntilDone());
    MivoMessageBox::queueTestAnswer(1);
    deliverPostedCalls();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    worker.join();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("The settings file LangConfig.ini ")));
}

void TestSettingsNotice::unreadableFileIsSetAsideWhenWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("macro file, SAVE in the macro editor") << "macro";
    QTest::newRow("profile-list file, a list write") << "list";
}

// A macro file or a product's profile-list file that fails the screen reads as an empty macro or
// list; the write that replaces it sets it aside as it was, never removes it, and says where it
// lies and what took its place.
void TestSettingsNotice::unreadableFileIsSetAsideWhenWritten()
{
    QFETCH(QString, file);
    const bool macro = file == QLatin1String("macro");
    MacroPageFixture f;
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    const QString path = macro ? macroPath(QStringLiteral("m")) : productConfigIniPath(QStringLiteral("VELDRAKE2"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray refused = macro ? QByteArray("[Setting]\nCount=1\nMap_0=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
                                     : QByteArray("[PROFILE_LIST]\nCount=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
    QVERIFY(writeFileBytes(path, refused));
    QVERIFY(!screenSettingsFile(path));

    if (macro) {
        f.listMacros({QStringLiteral("m")});
        MacroDialog* page = f.open();
        page->macroList()->setCurrentRow(0);
        QCOMPARE(f.table(), QString());  // shown as an empty macro
        f.click("macroInsertDelay");
        f.click("macroSave");
    } else {
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), QStringList());
        QVERIFY(writeProfileList(QStringLiteral("VELDRAKE2"), {QStringLiteral("One")}));
    }
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();

    const QStringList aside = QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + QStringLiteral(".refused-*")});
    QCOMPARE(aside.size(), 1);
    const QString asidePath = QFileInfo(path).path() + QLatin1Char('/') + aside[0];
    QCOMPARE(readFileBytes(asidePath), refused);
    const QString text = macro ? QStringLiteral("The macro file m.MSMACRO could not be read and was moved to %1. The "
                                                "macro as the editor shows it has been saved in its place.\n> %2")
                               : QStringLiteral("The file Config.ini that holds the list of profiles could not be read "
                                                "and was moved to %1. The list of profiles as the window shows it has "
                                                "been saved in its place.\n> %2");
    QCOMPARE(f.shownTexts(), QStringList{text.arg(aside[0], asidePath)});
    QVERIFY(screenSettingsFile(path));
    if (macro)
        QCOMPARE(macroKey(QStringLiteral("m"), QStringLiteral("Count")).toInt(), 1);
    else
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), QStringList{QStringLiteral("One")});
}

QTEST_MAIN(TestSettingsNotice)
#include "tst_settingsnotice.moc"

void TestSettingsNotice::settingsFileNotReplacedIsToldAtEachStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("failure");
    QTest::newRow("Config.ini, full disk") << "Config.ini" << int(DiskFull);
    QTest::newRow("Config.ini, folder not writable") << "Config.ini" << int(FolderReadOnly);
    QTest::newRow("LangConfig.ini, full disk") << "LangConfig.ini" << int(DiskFull);
}

// A per-user settings file the program cannot use and cannot replace either is told at the start,
// once per start while it lasts, and left as it is; once the folder can be written again, the next
// start replaces it and tells where it lies now.
void TestSettingsNotice::settingsFileNotReplacedIsToldAtEachStart()
{
    QFETCH(QString, file);
    QFETCH(int, failure);
    WindowFixture fixture;
    QVERIFY(fixture.seeded());
    installSettingsSetAsideNotice();
    const QString path = configDirPath() + QLatin1Char('/') + file;
    QVERIFY(writeFileBytes(path, readFileBytes(path) + "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    const QByteArray refused = readFileBytes(path);
    const QString notReplaced = QStringLiteral("The settings file %1 could not be used and could not be replaced. The "
                                               "window shows the default settings; the file was left as it is.\n> %2")
                                    .arg(file, path);
    const auto noticesOfTheFile = [&] {
        QStringList shown;
        for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest()) {
            if (box.text.contains(file + QLatin1Char(' ')))
                shown << shownNotice(box);
        }
        MivoMessageBox::clearTestAnswers();
        return shown;
    };

    for (int round = 0; round < 2; ++round) {
        QVERIFY(whileWritesFail(failure, [&] {
            auto window = startLikeTheProgram();
            QCOMPARE(noticesOfTheFile(), QStringList{notReplaced});
        }));
        QCOMPARE(readFileBytes(path), refused);
        QCOMPARE(QDir(configDirPath()).entryList({file + QStringLiteral(".refused-*")}), QStringList());
    }
    auto window = startLikeTheProgram();
    const QStringList aside = QDir(configDirPath()).entryList({file + QStringLiteral(".refused-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readFileBytes(configDirPath() + QLatin1Char('/') + aside[0]), refused);
    QCOMPARE(noticesOfTheFile(),
             QStringList{QStringLiteral("The settings file %1 could not be read safely and has been replaced by the "
                                        "default settings. The old file was moved to %2; your profile and macro files "
                                        "are unchanged.\n> %3")
                             .arg(file, aside[0], configDirPath() + QLatin1Char('/') + aside[0])});
}

// The start tells what it finds itself first (the settings file it replaces, then a slot's file),
// then what earlier runs set aside and did not tell, in the order they recorded it.
void TestSettingsNotice::startTellsItsOwnBeforeThoseOfEarlierRuns()
{
    WindowFixture fixture;
    QVERIFY(fixture.seeded());
    installSettingsSetAsideNotice();
    const QString stamp = QStringLiteral(".refused-20261216-183001");
    QVector<SetAsideFile> earlier(2);
    earlier[0].kind = SetAsideFile::MacroFile;
    earlier[0].path = macroPath(QStringLiteral("m"));
    earlier[1].kind = SetAsideFile::ProfileListFile;
    earlier[1].path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
    for (SetAsideFile& f : earlier) {
        f.setAsidePath = f.path + stamp;
        f.written = true;
        QVERIFY(QDir().mkpath(QFileInfo(f.path).path()));
        QVERIFY(writeFileBytes(f.setAsidePath, "kept"));
        const std::lock_guard<std::mutex> lock(settingsWriteMutex());
        QCOMPARE(recordSetAside(f, SetAsideIdentity{}), SetAsideRecording::Recorded);
    }
    writeHostile(langConfigIniPath());
    writeHostile(profileFilePath(QStringLiteral("Profile 2")));

    auto window = startLikeTheProgram();
    QStringList shown;
    for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
        shown << box.text.section(QLatin1Char(' '), 0, 4);
    QCOMPARE(shown, (QStringList{QStringLiteral("The settings file LangConfig.ini could"),
                                 QStringLiteral("The profile file Profile 2.prof"),
                                 QStringLiteral("The macro file m.MSMACRO could"),
                                 QStringLiteral("The file Config.ini that holds")}));
}

// With 64 notices of earlier runs not yet answered the record has no room: a refused Config.ini is
// then not set aside, since a kill while its notice is up would leave it untold for good. It stays
// at its path, is told as not replaced, and is told so again at the next start, before the 64.
void TestSettingsNotice::fullRecordLeavesTheFileAtItsPath()
{
    WindowFixture fixture;
    QVERIFY(fixture.seeded());
    installSettingsSetAsideNotice();
    QStringList earlier;
    for (int i = 0; i < 64; ++i) {
        recordEarlierMacroSetAside(QStringLiteral("m%1").arg(i));
        earlier << QStringLiteral("The macro file m%1.MSMACRO could").arg(i);
    }
    if (QTest::currentTestFailed())
        return;
    const QString path = userConfigIniPath();
    QVERIFY(writeFileBytes(path, readFileBytes(path) + "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    const QByteArray users = readFileBytes(path);
    const QStringList expected = QStringList{QStringLiteral("The settings file Config.ini could not be used and could not "
                                                            "be replaced.")} + earlier;
    const auto shownStarts = [] {
        QStringList shown;
        for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest()) {
            const bool own = box.text.startsWith(QStringLiteral("The settings file"));
            shown << (own ? box.text.section(QLatin1Char(' '), 0, 12) : box.text.section(QLatin1Char(' '), 0, 4));
        }
        MivoMessageBox::clearTestAnswers();
        return shown;
    };
    const auto asides = [] {
        return QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")}, QDir::AllEntries | QDir::System);
    };

    // Stopped while the start's own notice is up.
    KilledFolder killed(configDirPath());
    MivoMessageBox::setWhileUpForTest([&] {
        if (!killed.taken())
            killed.take();
    });
    {
        for (int i = 0; i < 70; ++i)
            MivoMessageBox::queueTestAnswer(QDialog::Rejected);
        seedUserConfigDir();
        MousecfgWidget window;
        QCoreApplication::processEvents();
        MivoMessageBox::setWhileUpForTest(nullptr);
        QCOMPARE(shownStarts(), expected);
    }
    QVERIFY(killed.taken());
    QVERIFY(killed.restore());
    QCOMPARE(readFileBytes(path), users);
    QCOMPARE(asides(), QStringList());

    for (int i = 0; i < 70; ++i)
        MivoMessageBox::queueTestAnswer(QDialog::Rejected);
    seedUserConfigDir();
    MousecfgWidget again;
    QCoreApplication::processEvents();
    QCOMPARE(shownStarts(), expected);
    QCOMPARE(readFileBytes(path), users);
    QCOMPARE(asides(), QStringList());
}

// A Config.ini replaced by the shipped file loses the user's macro list, not the macros: the start
// lists their files again, so the macro page and SELECT MACRO show them, a button keeps playing
// its own, and an import of one of them is refused as existing while the list shows it.
void TestSettingsNotice::macrosOfAReplacedConfigIniStayInReach()
{
    constexpr int kButton = 5;
    WindowWorld world;
    QVERIFY(world.seeded);
    installSettingsSetAsideNotice();
    const QStringList macros{QStringLiteral("spray_ak"), QStringLiteral("burst"), QStringLiteral("Hold")};
    for (int i = 0; i < macros.size(); ++i) {
        QVERIFY(writeMacroFile(macros[i], MacroFileOptions(), {{MacroKeyPress, 0, uint8_t(4 + i)}, {MacroKeyRelease, 0, uint8_t(4 + i)}}));
        QVERIFY(writeMacroListEntry(i, macros[i]));
    }
    ProfileRecord slot;
    QVERIFY(readProfileFile(slot, defaultSlotName(0)));
    ButtonAssignment& button = slot.buttons[kButton];
    button.Fun = FunMacro;
    button.LoopNumber = 1;
    button.macroname = macros[0];
    readMacroIntoAssignment(macros[0], button);
    QVERIFY(writeProfileFile(slot, defaultSlotName(0)));
    const QString ini = userConfigIniPath();
    QVERIFY(writeFileBytes(ini, readFileBytes(ini) + "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));

    auto window = startLikeTheProgram();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    MivoMessageBox::clearTestAnswers();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("The settings file Config.ini could not be read safely")));
    const QStringList listed{QStringLiteral("Hold"), QStringLiteral("burst"), QStringLiteral("spray_ak")};
    QCOMPARE(readMacroList().mid(0, 3), listed);

    // The macro page lists them.
    MacroDialog* page = window->macroDialog();
    const auto pageNames = [page] {
        QStringList names;
        for (int i = 0; i < page->macroList()->count(); ++i)
            names << page->macroList()->item(i)->text();
        return names;
    };
    QCOMPARE(pageNames(), listed);

    // SELECT MACRO offers them, and the button shows its own.
    MivoBtnWindow* buttons = window->buttonPage();
    QCOMPARE(buttons->entryButton(kButton)->text(), macros[0]);
    QStringList offered;
    buttons->slotMouseEnter(buttons->entryButton(kButton));
    const auto ran = whenDialogShows<MivoMacroSelect>([&offered](MivoMacroSelect& d) {
        for (int i = 0; d.macroAction(i); ++i)
            offered << d.macroAction(i)->text();
        d.reject();
    });
    buttons->actionForCode(FunMacro)->trigger();
    QVERIFY(*ran);
    QCOMPARE(offered, listed);
    QCOMPARE(buttons->entryButton(kButton)->text(), macros[0]);

    // An import of one of them: it exists, and the list shows it.
    QTemporaryDir outside;
    const QString chosen = outside.path() + QStringLiteral("/spray_ak.MSMACRO");
    QVERIFY(writeFileBytes(chosen, "[Setting]\nCount=0\n"));
    MivoFileDialog::queueTestAnswer({chosen});
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    QPushButton* import = page->findChild<QPushButton*>(QStringLiteral("macroImport"));
    QVERIFY(import);
    QTest::mouseClick(import, Qt::LeftButton);
    const QVector<MivoMessageBox::Shown> refused = MivoMessageBox::takeShownForTest();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0].text, QStringLiteral("Macro Exist!"));
    QCOMPARE(pageNames(), listed);

    // APPLY: the mouse plays the button's macro.
    world.mouse->clearLog();
    window->ui().toolButtons[13]->click();
    QVERIFY(!applyRunning());
    QVERIFY(world.mouse->protocolErrors().isEmpty());
    const Entry4 entry = world.mouse->buttons().positions[kButton];
    QCOMPARE(int(entry[0]), 0x91);
    // The macro's own events first (a macro without delays goes out with delays spread among them).
    DecodedMacroSlot played = world.mouse->macroSlot(entry[1]);
    QVERIFY(played.size() >= 2);
    played.resize(2);
    QCOMPARE(played, (DecodedMacroSlot{{MacroKeyPress, 4, 0}, {MacroKeyRelease, 4, 0}}));
}

void TestSettingsNotice::settingsFileNotReplacedStillServesTheMouse_data()
{
    // How the writes fail: the disk full; the configuration folder alone not writable (the
    // profile folder is); both not writable. Whether the slot files are written all the same.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("slotFilesWritten");
    QTest::newRow("full disk") << "full disk" << false;
    QTest::newRow("configuration folder not writable") << "configuration folder" << true;
    QTest::newRow("both folders not writable") << "both folders" << false;
}

// While Config.ini can be neither used nor replaced, the window reads the shipped file in its
// place, as the replacement would hold it, and serves the mouse: the start opens the mouse and
// reads its battery; APPLY sends the change, with the shipped lift-off
// distance rather than none, the mouse holds it, and the notice names the files not written. The
// user's file is left as it is.
void TestSettingsNotice::settingsFileNotReplacedStillServesTheMouse()
{
    QFETCH(QString, failure);
    QFETCH(bool, slotFilesWritten);
    WindowWorld world;
    QVERIFY(world.seeded);
    installSettingsSetAsideNotice();
    const QString ini = userConfigIniPath();
    // The user's own lift-off distance is in the refused file, out of reach.
    QVERIFY(writeUserSetting(QStringLiteral("Config/LiftHigh"), 1));
    QVERIFY(writeFileBytes(ini, readFileBytes(ini) + "\n[Hostile]\nx=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"));
    QVERIFY(!screenSettingsFile(ini));
    const QByteArray refused = readFileBytes(ini);
    QStringList slotFiles;
    QMap<QString, QByteArray> slotBytes;
    for (int i = 0; i < kSlotCount; ++i) {
        slotFiles << profileFilePath(defaultSlotName(i));
        slotBytes.insert(slotFiles.last(), readFileBytes(slotFiles.last()));
    }
    const auto shownNotices = [] {
        QStringList shown;
        for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
            shown << shownNotice(box);
        MivoMessageBox::clearTestAnswers();
        return shown;
    };
    const auto whileFailing = [&](const std::function<void()>& run) {
        if (failure == QLatin1String("configuration folder")) {
            ReadOnlyFolders readOnly({configDirPath()});
            if (!readOnly.active())
                return false;
            run();
            return true;
        }
        return whileWritesFail(failure == QLatin1String("full disk") ? DiskFull : FolderReadOnly, run);
    };

    int slot = -1;
    uint8_t rate = 0;
    QVERIFY(whileFailing([&] {
        auto window = startLikeTheProgram();
        QCOMPARE(shownNotices(),
                 QStringList{QStringLiteral("The settings file Config.ini could not be used and could not be replaced. "
                                            "The window shows the default settings; the file was left as it is.\n> %1")
                                 .arg(ini)});
        // The mouse of the shipped file's product is opened at once. The start's language pass
        // stops the poll thread and restarts it after a pause: whether the thread started before
        // it got to ask is up to the scheduler. Once the pause has passed the thread runs, and the
        // mouse's battery answer reaches the window.
        QVERIFY(world.mouse->openHandleCount() > 0);
        QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
        world.fixture.timers().advance(500);
        QVERIFY(window->pollController().isPolling());
        MivoProcessbar* bar = window->ui().batteryBar;
        QVERIFY(deliverPostedCallsUntil([&] { return !bar->format().isEmpty(); }));
        QCOMPARE(bar->format(), QStringLiteral("%p%"));
        QVERIFY(window->battery().batteryPercent() > 0);
        QVERIFY(world.mouse->statusRounds() > 0);

        slot = ProfileSlots::currentSlot();
        rate = liveConfig.profiles[slot].pollrate == 1 ? 2 : 1;
        window->reportRatePage()->m_ProfileData.pollrate = rate;
        world.mouse->clearLog();
        MivoMessageBox::queueTestAnswer(1);
        MivoMessageBox::queueTestAnswer(1);
        window->ui().toolButtons[13]->click(); // APPLY
        QVERIFY(!applyRunning());

        const QStringList named = QStringList{ini} + (slotFilesWritten ? QStringList() : slotFiles);
        QCOMPARE(shownNotices(), QStringList{QStringLiteral("%1 file(s) could not be written:\n> %2")
                                                 .arg(named.size())
                                                 .arg(named.join(QStringLiteral("\n> ")))});
        QVERIFY(world.mouse->commitCount(CmdSettings) > 0);
        QVERIFY(world.mouse->protocolErrors().isEmpty());
    }));
    if (QTest::currentTestFailed())
        return;
    // The mouse holds the change, with the lift-off distance the shipped file gives.
    QCOMPARE(int(world.mouse->settings().pollRates[size_t(slot)]), int(rate));
    QCOMPARE(int(world.mouse->settings().liftHigh), 2);
    QCOMPARE(readFileBytes(ini), refused);
    QCOMPARE(QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")}), QStringList());
    // The slot files hold the change where they could be written, and what they held elsewhere.
    if (slotFilesWritten) {
        ProfileRecord stored;
        QVERIFY(readProfileFile(stored, defaultSlotName(slot)));
        QCOMPARE(int(stored.pollrate), int(rate));
    } else {
        for (const QString& f : slotFiles)
            QCOMPARE(readFileBytes(f), slotBytes.value(f));
    }
}

void TestSettingsNotice::setAsideLockIsFreeWhileANoticeIsUp_data()
{
    // Where the file told comes from: set aside by this start ("start"), recorded by an earlier run
    // and not told ("earlier run"), or set aside by this start while an apply's busy dialog held
    // the notices back ("held"); and how the box is answered.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("answer");
    QTest::newRow("set aside by this start, OK") << "start" << int(QDialog::Accepted);
    QTest::newRow("set aside by this start, escaped") << "start" << int(QDialog::Rejected);
    QTest::newRow("an earlier run's, OK") << "earlier run" << int(QDialog::Accepted);
    QTest::newRow("an earlier run's, escaped") << "earlier run" << int(QDialog::Rejected);
    QTest::newRow("held back by an apply, OK") << "held" << int(QDialog::Accepted);
}

// A notice stays up as long as the user leaves it: the set-aside lock is free meanwhile, so that
// another installation's start or set-aside sharing the folder goes on, and the notice's own OK
// takes the file out of the record without waiting for it. Escaped, the file is told again.
void TestSettingsNotice::setAsideLockIsFreeWhileANoticeIsUp()
{
    QFETCH(QString, from);
    QFETCH(int, answer);
    TestEnv env;
    QVERIFY(QDir().mkpath(configDirPath()));
    QString aside;
    if (from == QLatin1String("earlier run")) {
        aside = recordEarlierMacroSetAside(QStringLiteral("m"));
        if (QTest::currentTestFailed())
            return;
    } else {
        writeHostile(userConfigIniPath());
    }
    QStringList whileUp;
    MivoMessageBox::setWhileUpForTest([&] {
        const QString lock = setAsideLockAsAnotherProcessFindsIt();
        for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
            whileUp << box.paths.join(QStringLiteral(", ")) + QStringLiteral(": the lock ") + lock;
    });
    MivoMessageBox::setAnswerUnqueuedForTest(true);
    MivoMessageBox::queueTestAnswer(answer);
    QVERIFY(seedUserConfigDir());
    installSettingsSetAsideNotice();
    reportEarlierSetAsides();
    if (from == QLatin1String("held")) {
        HeldSetAsideNotices held;
        QCoreApplication::processEvents();
        QCOMPARE(whileUp, QStringList());
        held.showWaiting();
    } else {
        QCoreApplication::processEvents();
    }
    MivoMessageBox::setWhileUpForTest(nullptr);
    if (aside.isEmpty())
        aside = configDirPath() + QLatin1Char('/')
            + QDir(configDirPath()).entryList({QStringLiteral("Config.ini.refused-*")}).value(0);
    QCOMPARE(whileUp, QStringList{aside + QStringLiteral(": the lock free")});

    collectEarlierSetAsides();
    QStringList toldNext;
    for (const SetAsideFile& f : takeEarlierSetAsides())
        toldNext << f.setAsidePath;
    QCOMPARE(toldNext, answer == int(QDialog::Accepted) ? QStringList() : QStringList{aside});
}
