// A kill in the middle of a settings write: slot 1's profile file, or Config.ini, holds the user's
// settings padded by a foreign section to exactly 4 MB, and APPLY, or the start, writes into it
// past the limit. At each step of that write the settings folder is copied as a kill would leave
// it, and a new start runs on the copy: it shows the user's settings or the applied ones (slot 3
// "Mine", the macro "keep"), never the defaults or the shipped ones, and tells only what is so.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/settingsnotice.h"
#include "app/windowworld.h"
#include "resources/resources.h"
#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "support/killedfolder.h"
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

private:
    void killAndStartAgain(bool slot, int step, bool directory);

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

void TestKilledWrites::killAndStartAgain(bool slot, int step, bool directory)
{
    const QString path = slot ? profileDirPath() + QStringLiteral("Profile 1.prof") : userConfigIniPath();
    // The user's settings: slot 3 named "Mine", the macro "keep", the lift-off 2, and slot 1's own
    // profile.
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
    }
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
    const QStringList asideBefore = QDir(folder).entryList({QFileInfo(path).fileName() + QStringLiteral(".refused-*")});
    const QByteArray atKill = readFileBytes(path);

    for (int i = 0; i < 4; ++i)
        MivoMessageBox::queueTestAnswer(1);
    MousecfgWidget again;
    QCoreApplication::processEvents();
    told = MivoMessageBox::takeShownForTest();
    MivoMessageBox::clearTestAnswers();

    QCOMPARE(liveConfig.slotNames[2], QStringLiteral("Mine"));
    QVERIFY(readMacroList().contains(QStringLiteral("keep")));
    QCOMPARE(int(liveConfig.LiftHigh), 2);
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 4);
    QVERIFY(liveConfig.profiles[0].LedMode == 5 || liveConfig.profiles[0].LedMode == 3);
    // What the start tells is so: a grown Config.ini it set aside itself, the file as it was.
    const QStringList asideNow = QDir(folder).entryList({QFileInfo(path).fileName() + QStringLiteral(".refused-*")});
    QStringList setAsideByThisStart = asideNow;
    for (const QString& name : asideBefore)
        setAsideByThisStart.removeOne(name);
    QCOMPARE(told.size(), setAsideByThisStart.size());
    for (int i = 0; i < told.size(); ++i) {
        QVERIFY(!slot);
        QCOMPARE(shownNotice(told[i]),
                 QStringLiteral("Saving into the file Config.ini would have made it larger than the program can "
                                "read, so the file as it was has been moved to %1. The program's settings were "
                                "saved in its place, without the other entries the file held.\n> %2")
                     .arg(setAsideByThisStart[i], folder + QLatin1Char('/') + setAsideByThisStart[i]));
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + setAsideByThisStart[i]), atKill);
    }
}

QTEST_MAIN(TestKilledWrites)
#include "tst_killedwrites.moc"
