// The window's apply road against the emulated mouse: what Apply collects from the pages and OK
// does not, the worker's results and their notices, the pointer speed after every apply, the busy
// dialog, and quitting while an apply runs.

#include "app/applyroad.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "app/settingsnotice.h"
#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollthread.h"
#include "device/report.h"
#include "emulator/emulatedmouse.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/pointerspeed.h"
#include "platform/timers.h"
#include "resources/resources.h"
#include "storage/filescreen.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "support/failingwrites.h"
#include "support/foreignsection.h"
#include "support/shownnotice.h"
#include "support/testenv.h"
#include "app/windowworld.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessdialog.h"
#include "widgets/mivopushbutton.h"
#include "widgets/windowmask.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMovie>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kApply = 13;
constexpr int kOk = 11;

}  // namespace

class TestApplyRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init();
    void cleanup();

    void applyCollectsThePages();
    void okDoesNotCollect();
    void results_data();
    void results();
    void unwrittenFilesAreNamed_data();
    void unwrittenFilesAreNamed();
    void refusedSlotFileIsToldOnce();
    void slotFileOfBlankLinesKeepsItsProfile();
    void profileNamedLikeAWorkingCopyKeepsItsFile();
    void ownWriteNeverPassesTheLimit_data();
    void ownWriteNeverPassesTheLimit();
    void startAndApplyReadTheFileBehindAForeignSection_data();
    void startAndApplyReadTheFileBehindAForeignSection();
    void busyDialogShowsAFrame();
    void quitWhileApplyRuns();

private:
    std::unique_ptr<MousecfgWidget> makeWindow();

    std::unique_ptr<WindowWorld> m_world;
};

void TestApplyRoad::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
}

void TestApplyRoad::cleanup()
{
    setSetAsideHandler(nullptr);
    m_world.reset();
}

std::unique_ptr<MousecfgWidget> TestApplyRoad::makeWindow()
{
    auto w = std::make_unique<MousecfgWidget>();
    m_world->mouse->clearLog();
    return w;
}

void TestApplyRoad::applyCollectsThePages()
{
    auto w = makeWindow();
    const int cur = ProfileSlots::currentSlot();
    const uint8_t rate = liveConfig.profiles[cur].pollrate == 1 ? 2 : 1;
    w->reportRatePage()->m_ProfileData.pollrate = rate;
    ProfileRecord& dpiCopy = w->dpiPage()->m_ProfileData;
    dpiCopy.dpiStages[0].x = uint16_t(dpiCopy.dpiStages[0].x + 4);
    dpiCopy.dpiStages[0].y = dpiCopy.dpiStages[0].x;
    const DpiStage moved = dpiCopy.dpiStages[0];
    const DecodedDpi dpiBefore = m_world->mouse->dpi();

    w->ui().toolButtons[kApply]->click();

    QCOMPARE(liveConfig.profiles[cur].pollrate, rate);
    QCOMPARE(liveConfig.profiles[cur].dpiStages[0].x, moved.x);
    QCOMPARE(savedConfig.profiles[cur].pollrate, rate);
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur)], rate);
    QVERIFY(m_world->mouse->commitCount(CmdDpi) > 0);
    QVERIFY(m_world->mouse->dpi().stages[0].first[0] != dpiBefore.stages[0].first[0]
            || m_world->mouse->dpi().stages[0].first[1] != dpiBefore.stages[0].first[1]);
    QVERIFY(m_world->mouse->protocolErrors().isEmpty());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QVERIFY(!applyRunning());
}

void TestApplyRoad::okDoesNotCollect()
{
    auto w = makeWindow();
    w->show();
    const int cur = ProfileSlots::currentSlot();
    const uint8_t before = liveConfig.profiles[cur].pollrate;
    const uint8_t rate = before == 1 ? 2 : 1;
    w->reportRatePage()->m_ProfileData.pollrate = rate;

    w->ui().toolButtons[kOk]->click();

    QCOMPARE(liveConfig.profiles[cur].pollrate, before);
    QVERIFY(m_world->mouse->settings().pollRates[size_t(cur)] != rate);
    // The page keeps the edit for a later Apply.
    QCOMPARE(w->reportRatePage()->m_ProfileData.pollrate, rate);
    QVERIFY(w->isHidden() || w->isMinimized());
}

void TestApplyRoad::results_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("notice");
    QTest::newRow("done") << 0 << QString();
    QTest::newRow("mouse off") << 1 << QStringLiteral("Mouse is sleeping or not connected.");
    QTest::newRow("write fails") << 2 << QStringLiteral("Send data failed, please try again.");
}

void TestApplyRoad::results()
{
    QFETCH(int, failure);
    QFETCH(QString, notice);
    auto w = makeWindow();
    const int cur = ProfileSlots::currentSlot();
    // The pointer-speed page edits the live profile itself; Apply makes the desktop follow it.
    liveConfig.profiles[cur].mousespeed = 13;
    if (failure == 1)
        mouseOffFlag = 1;
    if (failure == 2)
        m_world->mouse->addFault({EmulatedMouse::Fault::WriteError, -1, -1, 0});
    if (!notice.isEmpty())
        MivoMessageBox::queueTestAnswer(0);  // either button only closes it

    w->ui().toolButtons[kApply]->click();

    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    if (notice.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QVERIFY(m_world->mouse->commitCount(CmdSettings) > 0);
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, int(MessageBoxQuestion));
        QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
        QCOMPARE(shown[0].text, notice);
    }
    if (failure == 1)
        QCOMPARE(m_world->mouse->writeCount(), 0);
    // Whatever the mouse answered, the desktop takes the current profile's speed.
    QCOMPARE(m_world->speed.lastSet, 13);
    QVERIFY(!applyRunning());
}

namespace {
QString slotFile(int slot)
{
    return profileDirPath() + liveConfig.slotNames[slot] + QStringLiteral(".prof");
}
}  // namespace

void TestApplyRoad::unwrittenFilesAreNamed_data()
{
    // Each way of failing writes names its own files (the storage tests hold them all); here the
    // notice of one of them, with and without a mouse that fails too. Files saved with a
    // byte-order mark, as some editors save them, are written: nothing to name.
    QTest::addColumn<bool>("mouseFails");
    QTest::addColumn<bool>("marked");
    QTest::newRow("full disk") << false << false;
    QTest::newRow("full disk, mouse fails too") << true << false;
    QTest::newRow("byte-order marks, nothing fails") << false << true;
}

// Files the apply could not write are named in one notice once the busy dialog has closed, before
// the result's message; the mouse gets the values all the same.
void TestApplyRoad::unwrittenFilesAreNamed()
{
    QFETCH(bool, mouseFails);
    QFETCH(bool, marked);
    if (marked) {
        for (const QString& f : {userConfigIniPath(), profileDirPath() + QStringLiteral("Profile 1.prof")})
            QVERIFY(writeFileBytes(f, "\xef\xbb\xbf" + readFileBytes(f)));
    }
    auto w = makeWindow();
    const int cur = ProfileSlots::currentSlot();
    const uint8_t rate = liveConfig.profiles[cur].pollrate == 1 ? 2 : 1;
    w->reportRatePage()->m_ProfileData.pollrate = rate;
    QStringList named{userConfigIniPath()};
    for (int i = 0; i < kSlotCount; ++i)
        named << slotFile(i);
    QMap<QString, QByteArray> before;
    for (const QString& f : named)
        before.insert(f, readFileBytes(f));
    if (mouseFails)
        m_world->mouse->addFault({EmulatedMouse::Fault::WriteError, -1, -1, 0});
    MivoMessageBox::queueTestAnswer(1);
    MivoMessageBox::queueTestAnswer(1);

    if (marked)
        w->ui().toolButtons[kApply]->click();
    else
        QVERIFY(whileWritesFail(DiskFull, [&] { w->ui().toolButtons[kApply]->click(); }));

    QStringList expected;
    if (!marked)
        expected << QStringLiteral("%1 file(s) could not be written:\n> %2")
                        .arg(named.size())
                        .arg(named.join(QStringLiteral("\n> ")));
    if (mouseFails)
        expected << QStringLiteral("Send data failed, please try again.");
    QStringList shown;
    for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
        shown << shownNotice(box);
    QCOMPARE(shown, expected);
    if (marked) {
        // Written, as the next start reads them.
        ConfigBlock stored;
        loadDeviceSettings(stored);
        QCOMPARE(stored.profiles[cur].pollrate, rate);
        QCOMPARE(readConfigDiff(), 0);
    } else {
        for (const QString& f : named)
            QCOMPARE(readFileBytes(f), before.value(f));
    }
    // (When the mouse fails, its message above says the values were sent.)
    if (!mouseFails)
        QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur)], rate);
    QVERIFY(!applyRunning());
}

// A slot file that is not a regular file (here a symbolic link; the storage tests hold the other
// kinds) is set aside and written afresh: one notice, after the busy dialog has closed, and the
// mouse gets the values.
void TestApplyRoad::refusedSlotFileIsToldOnce()
{
    auto w = makeWindow();
    installSettingsSetAsideNotice();
    const int cur = ProfileSlots::currentSlot();
    const int other = (cur + 1) % kSlotCount;
    const QString path = slotFile(other);
    const QString target = m_world->fixture.env().userConfigHome() + QStringLiteral("/elsewhere.prof");
    QFile::copy(path, target);
    const QByteArray targetBytes = readFileBytes(target);
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(target, path));
    const uint8_t rate = liveConfig.profiles[cur].pollrate == 1 ? 2 : 1;
    w->reportRatePage()->m_ProfileData.pollrate = rate;
    MivoMessageBox::queueTestAnswer(1);
    MivoMessageBox::queueTestAnswer(1);

    // While the busy dialog is up no box is answered: the worker, once it has set the file aside,
    // waits in its first read until the dialog's event loop has gone round twice.
    std::atomic<int> rounds{0};
    std::atomic<bool> waited{false};
    bool answeredUnderDialog = false;
    QTimer probe;
    probe.setInterval(2);
    connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<MivoProcessDialog*>(top) && top->isVisible()) {
                ++rounds;
                answeredUnderDialog = answeredUnderDialog || MivoMessageBox::pendingTestAnswers() != 2;
            }
        }
    });
    m_world->mouse->setReadHook([&](int) {
        if (!qobject_cast<MivoProcessThread*>(QThread::currentThread()) || waited.exchange(true))
            return;
        const int from = rounds;
        for (int i = 0; i < 1000 && rounds < from + 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    probe.start();
    w->ui().toolButtons[kApply]->click();
    probe.stop();
    m_world->mouse->setReadHook(nullptr);

    QVERIFY(waited);
    QVERIFY(!answeredUnderDialog);
    const QStringList aside = QDir(profileDirPath()).entryList({QFileInfo(path).fileName() + QStringLiteral(".refused-*")},
                                                              QDir::AllEntries | QDir::System);
    QCOMPARE(aside.size(), 1);
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shownNotice(shown[0]), QStringLiteral("The profile file %1 could not be used and was moved to %2. The "
                                                   "profile has been saved again in its place.\n> %3")
                                        .arg(QFileInfo(path).fileName(), aside[0], profileDirPath() + aside[0]));
    QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    QCOMPARE(readFileBytes(target), targetBytes);
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur)], rate);
    QVERIFY(!applyRunning());
}

// Slot 1's file holding the user's profile followed by 2 MB of blank lines, which QSettings reads
// as it is: the window shows the profile, and APPLY with no edit keeps it, for this start and the
// next.
void TestApplyRoad::slotFileOfBlankLinesKeepsItsProfile()
{
    installSettingsSetAsideNotice();
    const QString path = profileDirPath() + QStringLiteral("Profile 1.prof");
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("PROFILE/pollrate"), 4);
        s.setValue(QStringLiteral("PROFILE/LedMode"), 5);
    }
    QVERIFY(writeFileBytes(path, readFileBytes(path) + QByteArray(2 * 1024 * 1024, '\n')));
    QVERIFY(QFileInfo(path).size() < kMaxScreenedFileSize);
    {
        auto w = makeWindow();
        QCoreApplication::processEvents();
        QCOMPARE(liveConfig.slotNames[0], QStringLiteral("Profile 1"));
        QCOMPARE(int(liveConfig.profiles[0].pollrate), 4);
        QCOMPARE(int(liveConfig.profiles[0].LedMode), 5);
        w->ui().toolButtons[kApply]->click();
        QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
        QCOMPARE(int(m_world->mouse->settings().pollRates[0]), 4);
    }
    ProfileRecord stored;
    QVERIFY(readProfileFile(stored, QStringLiteral("Profile 1")));
    QCOMPARE(int(stored.pollrate), 4);
    QCOMPARE(int(stored.LedMode), 5);
    auto again = makeWindow();
    QCoreApplication::processEvents();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(int(liveConfig.profiles[0].LedMode), 5);
}

// Slot 1's profile renamed "Profile 2.prof.write-backup": its file, "Profile 2.prof.write-backup.prof",
// has a name a cut-short write of slot 2's file could almost have left. APPLY writes slot 2's file
// beside it and leaves it, and the next start shows the profile, not the defaults.
void TestApplyRoad::profileNamedLikeAWorkingCopyKeepsItsFile()
{
    installSettingsSetAsideNotice();
    ProfileRecord mine;
    makeDefaultProfile(mine);
    mine.pollrate = 4;
    mine.LedMode = 5;
    QVERIFY(writeProfileFile(mine, QStringLiteral("Mine")));
    QVERIFY(writeUserSetting(QStringLiteral("Config/Profile1"), QStringLiteral("Mine")));
    const QString renamed = QStringLiteral("Profile 2.prof.write-backup");
    const QString file = profileDirPath() + renamed + QStringLiteral(".prof");
    {
        auto w = makeWindow();
        QCoreApplication::processEvents();
        QCOMPARE(ProfileSlots::currentSlot(), 0);
        QCOMPARE(liveConfig.slotNames[0], QStringLiteral("Mine"));
        w->ui().nameEdit->setText(renamed);
        QTest::keyClick(w->ui().nameEdit, Qt::Key_Return);
        QCOMPARE(liveConfig.slotNames[0], renamed);
        QVERIFY(QFileInfo(file).isFile());
        w->ui().toolButtons[kApply]->click();
        QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    }
    QVERIFY(QFileInfo(file).isFile());
    ProfileRecord stored;
    QVERIFY(readProfileFile(stored, renamed));
    QCOMPARE(int(stored.LedMode), 5);

    auto again = makeWindow();
    QCoreApplication::processEvents();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(liveConfig.slotNames[0], renamed);
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 4);
    QCOMPARE(int(liveConfig.profiles[0].LedMode), 5);
}

void TestApplyRoad::ownWriteNeverPassesTheLimit_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("slot file, written by APPLY") << "slot";
    QTest::newRow("Config.ini, written by the start") << "Config.ini";
}

// A file of exactly 4 MB, all one foreign key, passes the screen; the program's own write would
// take it past, and the next start would refuse it. The file is set aside with the notice instead
// and the program's keys are written alone: the next start shows what was applied, and says
// nothing.
void TestApplyRoad::ownWriteNeverPassesTheLimit()
{
    QFETCH(QString, file);
    installSettingsSetAsideNotice();
    const bool slot = file == QLatin1String("slot");
    const QString path = slot ? profileDirPath() + QStringLiteral("Profile 1.prof") : userConfigIniPath();
    QVERIFY(writeFileBytes(path, "x=" + QByteArray(int(kMaxScreenedFileSize) - 3, 'A') + "\n"));
    QCOMPARE(QFileInfo(path).size(), kMaxScreenedFileSize);
    QVector<MivoMessageBox::Shown> told;
    {
        auto w = makeWindow();
        MivoMessageBox::queueTestAnswer(1);
        QCoreApplication::processEvents();
        told = MivoMessageBox::takeShownForTest();
        if (slot) {
            QVERIFY(told.isEmpty());  // a file without a profile: the defaults, nothing refused
            liveConfig.profiles[0].LedMode = 3;
            MivoMessageBox::queueTestAnswer(1);
            w->ui().toolButtons[kApply]->click();
            told = MivoMessageBox::takeShownForTest();
        }
    }
    const QString dir = QFileInfo(path).path();
    const QStringList aside = QDir(dir).entryList({QFileInfo(path).fileName() + QStringLiteral(".refused-*")});
    QCOMPARE(aside.size(), 1);
    const QString asidePath = dir + QLatin1Char('/') + aside[0];
    QCOMPARE(told.size(), 1);
    QCOMPARE(shownNotice(told[0]), QStringLiteral("Saving into the file %1 would have made it larger than the program "
                                                  "can read, so the file as it was has been moved to %2. The program's "
                                                  "settings were saved in its place, without the other entries the "
                                                  "file held.\n> %3")
                                       .arg(QFileInfo(path).fileName(), aside[0], asidePath));
    QCOMPARE(readFileBytes(asidePath), "x=" + QByteArray(int(kMaxScreenedFileSize) - 3, 'A') + "\n");
    QVERIFY(screenSettingsFile(path));

    auto again = makeWindow();
    MivoMessageBox::queueTestAnswer(1);
    QCoreApplication::processEvents();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    if (slot)
        QCOMPARE(int(liveConfig.profiles[0].LedMode), 3);
    else
        QCOMPARE(readCurrentProductName(), QStringLiteral("VELDRAKE2"));
}

void TestApplyRoad::startAndApplyReadTheFileBehindAForeignSection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("Config.ini, [Config/A]") << "Config.ini" << QByteArray("[Config/A]");
    QTest::newRow("Config.ini, [Config/N]") << "Config.ini" << QByteArray("[Config/N]");
    QTest::newRow("Config.ini, [Config/zz]") << "Config.ini" << QByteArray("[Config/zz]");
    QTest::newRow("profile list, [PROFILE_LIST/A]") << "profile list" << QByteArray("[PROFILE_LIST/A]");
    QTest::newRow("macro file, [Setting/A]") << "macro file" << QByteArray("[Setting/A]");
}

// A settings file that holds, after the program's keys, a section of a user or another program
// named after one of its groups ("[Config/A]" sorts between "[Config]" and "Config/LiftHigh"): the
// start shows what the file holds, APPLY reads the macro's write mark and clears it, writes the
// values back as they were and keeps the other section, and the next start shows them again.
void TestApplyRoad::startAndApplyReadTheFileBehindAForeignSection()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, header);
    installSettingsSetAsideNotice();
    const QString product = QStringLiteral("VELDRAKE2");
    QString path;
    if (file == QLatin1String("Config.ini")) {
        QVERIFY(writeUserSetting(QStringLiteral("Config/ProfileID"), 2));
        QVERIFY(writeUserSetting(QStringLiteral("Config/LiftHigh"), 2));
        QVERIFY(writeUserSetting(QStringLiteral("Config/Profile3"), QStringLiteral("Mine")));
        ProfileRecord mine;
        makeDefaultProfile(mine);
        mine.pollrate = 4;
        mine.LedMode = 5;
        QVERIFY(writeProfileFile(mine, QStringLiteral("Mine")));
        path = userConfigIniPath();
    } else if (file == QLatin1String("profile list")) {
        QVERIFY(writeProfileList(product, {QStringLiteral("Listed A"), QStringLiteral("Listed B")}));
        path = productConfigIniPath(product);
    } else {
        // The macro saved since the last APPLY, on a button of slot 1 whose assignment is unchanged.
        QVERIFY(writeMacroFile(QStringLiteral("keep"), MacroFileOptions(),
                               {{MacroKeyPress, 0, 4}, {MacroKeyRelease, 0, 4}}));
        ProfileRecord slot;
        QVERIFY(readProfileFile(slot, QStringLiteral("Profile 1")));
        slot.buttons[6].Fun = kFunMacro;
        slot.buttons[6].macroname = QStringLiteral("keep");
        readMacroIntoAssignment(QStringLiteral("keep"), slot.buttons[6]);
        QVERIFY(writeProfileFile(slot, QStringLiteral("Profile 1")));
        path = macroFilePath(QStringLiteral("keep"));
    }
    QVERIFY(appendForeignSection(path, header));

    const auto showsTheFile = [&](MousecfgWidget& w) {
        if (file == QLatin1String("Config.ini")) {
            QCOMPARE(int(liveConfig.ProfileID), 2);
            QCOMPARE(ProfileSlots::currentSlot(), 2);
            QCOMPARE(int(liveConfig.LiftHigh), 2);
            QCOMPARE(liveConfig.slotNames[2], QStringLiteral("Mine"));
            QCOMPARE(int(liveConfig.profiles[2].pollrate), 4);
            QCOMPARE(int(liveConfig.profiles[2].LedMode), 5);
        } else if (file == QLatin1String("profile list")) {
            QCOMPARE(w.profiles().profileNames(), (QStringList{"Listed A", "Listed B"}));
        }
    };
    {
        auto w = makeWindow();
        QCoreApplication::processEvents();
        showsTheFile(*w);
        if (QTest::currentTestFailed())
            return;
        w->ui().toolButtons[kApply]->click();
        QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    }
    if (file == QLatin1String("Config.ini")) {
        QCOMPARE(wholeFileValue(path, QStringLiteral("Config/ProfileID")).toInt(), 2);
        QCOMPARE(wholeFileValue(path, QStringLiteral("Config/LiftHigh")).toInt(), 2);
        QCOMPARE(wholeFileValue(path, QStringLiteral("Config/Profile3")).toString(), QStringLiteral("Mine"));
    } else if (file == QLatin1String("macro file")) {
        QCOMPARE(wholeFileValue(path, QStringLiteral("Setting/WriteSign")).toInt(), 0);
        QCOMPARE(wholeFileValue(path, QStringLiteral("Setting/Count")).toInt(), 2);
    }
    const QString group = QString::fromLatin1(header.mid(1, header.size() - 2));
    QCOMPARE(wholeFileValue(path, group + QStringLiteral("/foreign")).toInt(), 1);

    auto again = makeWindow();
    QCoreApplication::processEvents();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    showsTheFile(*again);
}

void TestApplyRoad::busyDialogShowsAFrame()
{
    auto w = makeWindow();
    w->show();
    liveConfig.profiles[ProfileSlots::currentSlot()].pollrate ^= 3;
    // The worker waits in its first read until the dialog has been looked at.
    std::atomic<bool> looked{false};
    const std::thread::id gui = std::this_thread::get_id();
    m_world->mouse->setReadHook([&](int) {
        for (int i = 0; i < 500 && !looked && std::this_thread::get_id() != gui; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    bool sawDialog = false;
    bool frameNotEmpty = false;
    bool modal = false;
    bool shaped = false;
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<MivoProcessDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            sawDialog = true;
            const QImage frame = dialog->movie()->currentPixmap().toImage();
            frameNotEmpty = !frame.isNull() && frame.pixelColor(frame.width() / 2, 8).alpha() + frame.pixelColor(8, frame.height() / 2).alpha() > 0;
            modal = dialog->isModal();
            // Without a compositor (X11 under Xvfb) the outline follows the animation's disc.
            shaped = compositorRunning()
                || (!dialog->mask().isEmpty() && !dialog->mask().contains(QPoint(0, 0))
                    && dialog->mask().contains(QPoint(64, 64)));
            looked = true;
            probe.stop();
        }
    });
    probe.start();
    w->ui().toolButtons[kApply]->click();
    m_world->mouse->setReadHook(nullptr);
    QVERIFY(sawDialog);
    QVERIFY(frameNotEmpty);
    QVERIFY(modal);
    QVERIFY(shaped);
}

void TestApplyRoad::quitWhileApplyRuns()
{
    auto w = makeWindow();
    liveConfig.profiles[ProfileSlots::currentSlot()].pollrate ^= 3;
    // The worker's first read asks the program to quit and waits until the program's loop has
    // ended; the rest of its apply (the poll thread's restart, which it asks of the GUI thread,
    // among it) then meets the window's end.
    std::atomic<bool> quitAsked{false};
    std::atomic<bool> released{false};
    const std::thread::id gui = std::this_thread::get_id();
    m_world->mouse->setReadHook([&](int) {
        if (std::this_thread::get_id() == gui || quitAsked.exchange(true))
            return;
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
        for (int i = 0; i < 1000 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    QTimer::singleShot(0, w.get(), [&] { w->ui().toolButtons[kApply]->click(); });
    // The program's own loop: Apply runs inside it, and the quit ends it under the busy dialog.
    QApplication::exec();
    QVERIFY(quitAsked);
    QVERIFY(applyRunning());
    released = true;
    // The window's end lets the worker go, waits for it, then closes the handles.
    w.reset();
    m_world->mouse->setReadHook(nullptr);
    QVERIFY(!applyRunning());
    QCOMPARE(m_world->mouse->openHandleCount(), 0);
    QCOMPARE(MivoGetBatteryThread::runningCount(), 0);
    std::lock_guard<std::mutex> lock(deviceMutex());
    QVERIFY(dongleControlHandle == nullptr);
}

QTEST_MAIN(TestApplyRoad)
#include "tst_applyroad.moc"
