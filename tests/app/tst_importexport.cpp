// The window's file commands and resets against the emulated mouse, through the file-dialog and
// message-box seams: LOAD1, SAVE, the profile-file export and import (files of another product,
// FIFOs and files over 4 MB included, and files that cannot be written), RESET and Reset All.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "app/views.h"
#include "device/applyworker.h"
#include "device/report.h"
#include "emulator/emulatedmouse.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "pages/performance/mivosingledpi.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/pointerspeed.h"
#include "platform/timers.h"
#include "resources/resources.h"
#include "storage/exchange.h"
#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "support/boundedinput.h"
#include "support/failingwrites.h"
#include "support/foreignsection.h"
#include "support/killedfolder.h"
#include "support/longnames.h"
#include "support/scopedumask.h"
#include "support/testenv.h"
#include "app/windowworld.h"
#include "widgets/mivoaction.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/mivotwobarslider.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kProduct = QStringLiteral("VELDRAKE2");

int tableCommits(const EmulatedMouse& mouse)
{
    return mouse.commitCount(CmdSettings) + mouse.commitCount(CmdDpi) + mouse.commitCount(CmdButtons)
        + mouse.commitCount(CmdLed);
}

bool allTablesCommitted(const EmulatedMouse& mouse)
{
    return mouse.commitCount(CmdSettings) > 0 && mouse.commitCount(CmdDpi) > 0
        && mouse.commitCount(CmdButtons) > 0 && mouse.commitCount(CmdLed) > 0;
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), qint64(data.size()));
}

}  // namespace

class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init();
    void cleanup();

    void loadConfiguration();
    void loadRefused_data();
    void loadRefused();
    void loadWhileMouseSleeps();
    void saveConfiguration();
    void saveTakesThePagesEdits();
    void saveKilledAtEachStep_data();
    void saveKilledAtEachStep();
    void exportProfile();
    void fileNotWrittenIsNamed_data();
    void fileNotWrittenIsNamed();
    void importProfile_data();
    void importProfile();
    void importProfileRefused_data();
    void importProfileRefused();
    void importProfileOfManySmallGroups();
    void importsTakeTheFileBehindAForeignSection_data();
    void importsTakeTheFileBehindAForeignSection();
    void resetProfile();
    void resetAll();

private:
    void makeWindow();
    // A configuration of the product, different from the live one, in a file of the outside dir.
    QString writeConfiguration(const QString& stamp, ConfigBlock* written = nullptr);
    void click(int button) { m_window->ui().toolButtons[button]->click(); }
    int cur() const { return ProfileSlots::currentSlot(); }

    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<MousecfgWidget> m_window;
};

void TestImportExport::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
    m_outside = std::make_unique<QTemporaryDir>();
}

void TestImportExport::cleanup()
{
    setFileStepObserver(nullptr);
    m_window.reset();
    m_outside.reset();
    m_world.reset();
}

void TestImportExport::makeWindow()
{
    m_window = std::make_unique<MousecfgWidget>();
    m_world->mouse->clearLog();
}

QString TestImportExport::writeConfiguration(const QString& stamp, ConfigBlock* written)
{
    ConfigBlock block = liveConfig;
    for (ProfileRecord& p : block.profiles) {
        p.pollrate = p.pollrate == 2 ? 4 : 2;
        p.LedMode = uint8_t((p.LedMode + 3) % kLedEffectCount);
    }
    block.LiftHigh = block.LiftHigh == 1 ? 2 : 1;
    const QString path = m_outside->filePath(QStringLiteral("saved.conf"));
    exportDeviceSettings(block, path, stamp);
    if (written)
        *written = block;
    return path;
}

void TestImportExport::loadConfiguration()
{
    makeWindow();
    ConfigBlock imported;
    const QString path = writeConfiguration(kProduct, &imported);
    const ConfigBlock before = savedConfig;
    m_window->views().switchTab(2);
    MivoFileDialog::queueTestAnswer({path});
    click(LoadButton);
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, MivoFileDialog::OpenFile);
    QCOMPARE(asked[0].caption, QStringLiteral("Load Config File"));
    QCOMPARE(asked[0].filter, QStringLiteral("Config File(*.conf)"));
    QCOMPARE(asked[0].dir, QString());
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(liveConfig.profiles[cur()].pollrate, imported.profiles[cur()].pollrate);
    QCOMPARE(liveConfig.LiftHigh, imported.LiftHigh);
    QVERIFY(m_window->ui().toolButtons[0]->isButtonChecked());
    // What was imported reaches the mouse whole, although nothing differs from the file.
    QVERIFY(allTablesCommitted(*m_world->mouse));
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], imported.profiles[cur()].pollrate);
    QVERIFY(savedConfig.profiles[cur()].pollrate != before.profiles[cur()].pollrate);
    // A cancelled dialog does nothing.
    m_world->mouse->clearLog();
    MivoFileDialog::queueTestAnswer({});
    click(LoadButton);
    QCOMPARE(m_world->mouse->writeCount(), 0);
}

void TestImportExport::loadRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("other product") << "other";
    QTest::newRow("no stamp") << "nostamp";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("over 4 MB") << "large";
    QTest::newRow("directory") << "dir";
}

void TestImportExport::loadRefused()
{
    QFETCH(QString, kind);
    makeWindow();
    const ConfigBlock before = liveConfig;
    QString path = writeConfiguration(kind == QLatin1String("nostamp") ? QString() : QStringLiteral("OTHER"));
    if (kind == QLatin1String("fifo")) {
        path = m_outside->filePath(QStringLiteral("pipe.conf"));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("large")) {
        path = writeConfiguration(kProduct);
        QVERIFY(growPastSettingsLimit(path));
    } else if (kind == QLatin1String("dir")) {
        path = m_outside->path();
    }
    MivoFileDialog::queueTestAnswer({path});
    MivoMessageBox::queueTestAnswer(1);
    click(LoadButton);
    QCOMPARE(lastNoticeShown(), QStringLiteral("The file is not match current mouse!"));
    QCOMPARE(liveConfig.profiles[cur()].pollrate, before.profiles[cur()].pollrate);
    QCOMPARE(liveConfig.LiftHigh, before.LiftHigh);
    QCOMPARE(m_world->mouse->writeCount(), 0);
}

void TestImportExport::loadWhileMouseSleeps()
{
    makeWindow();
    ConfigBlock imported;
    const QString path = writeConfiguration(kProduct, &imported);
    const uint8_t sent = savedConfig.profiles[cur()].pollrate;
    mouseOffFlag = 1;
    MivoFileDialog::queueTestAnswer({path});
    MivoMessageBox::queueTestAnswer(1);
    click(LoadButton);
    QCOMPARE(lastNoticeShown(), QStringLiteral("Mouse is sleeping or not connected."));
    QCOMPARE(m_world->mouse->writeCount(), 0);
    QCOMPARE(liveConfig.profiles[cur()].pollrate, imported.profiles[cur()].pollrate);
    QCOMPARE(savedConfig.profiles[cur()].pollrate, sent);
    // The next Apply writes what the mouse has not received yet.
    mouseOffFlag = 0;
    click(ApplyButton);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], imported.profiles[cur()].pollrate);
    QVERIFY(m_world->mouse->commitCount(CmdLed) > 0);
}

void TestImportExport::saveConfiguration()
{
    makeWindow();
    liveConfig.profiles[cur()].pollrate = 4;
    // Into an existing file: its other groups stay.
    const QString path = m_outside->filePath(QStringLiteral("mine.conf"));
    writeBytes(path, "[Mine]\nKeep=1\n");
    MivoFileDialog::queueTestAnswer({path});
    click(SaveButton);
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, MivoFileDialog::SaveFile);
    QCOMPARE(asked[0].caption, QStringLiteral("Save Config File"));
    QCOMPARE(asked[0].filter, QStringLiteral("Config File(*.conf)"));
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(m_world->mouse->writeCount(), 0);
    {
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("Mine/Keep")).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("MouseName/Name")).toString(), kProduct);
    }
    ConfigBlock back;
    QCOMPARE(importDeviceSettings(back, path), ImportDone);
    QCOMPARE(int(back.profiles[cur()].pollrate), 4);
}

// SAVE writes what the window shows: a DPI stage moved and a polling rate chosen, neither applied,
// are in the file. Nothing else takes them: the mouse, the live configuration and the slot files
// stay, the pages still show them as not applied, and OK afterwards sends no DPI table. LOAD of the
// file shows them.
void TestImportExport::saveTakesThePagesEdits()
{
    makeWindow();
    // The mouse has what the files hold (a fresh installation sends everything at its first apply).
    click(ApplyButton);
    // The poll thread's status requests are not counted below.
    m_window->stopBatteryThread();
    m_world->mouse->clearLog();
    MivoDPIWindow* dpi = m_window->dpiPage();
    MivoReportRate* rate = m_window->reportRatePage();
    const int slot = cur();
    const ConfigBlock before = liveConfig;
    QMap<QString, QByteArray> slotFiles;
    for (const QString& name : liveConfig.slotNames)
        slotFiles.insert(name, readFileBytes(profileFilePath(name)));

    // Stage 1 dragged; 125 Hz chosen.
    const int x0 = int(before.profiles[0].dpiStages[0].x);
    const int x = x0 >= 4 ? x0 - 3 : x0 + 3;
    const int y = x + 1;
    MivoSingleDPI* row = dpi->stageRow(0);
    QVERIFY(row);
    row->linkBox()->setChecked(false);
    row->slider()->setValues(x, y);
    QCOMPARE(int(dpi->m_ProfileData.dpiStages[0].x), x);
    rate->rateAction(0)->trigger();
    const uint8_t chosen = rate->m_ProfileData.pollrate;
    QVERIFY(chosen != before.profiles[slot].pollrate);

    const QString path = m_outside->filePath(QStringLiteral("shown.conf"));
    MivoFileDialog::queueTestAnswer({path});
    click(SaveButton);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    ConfigBlock saved;
    QCOMPARE(importDeviceSettings(saved, path), ImportDone);
    QCOMPARE(int(saved.profiles[0].dpiStages[0].x), x);
    QCOMPARE(int(saved.profiles[0].dpiStages[0].y), y);
    QCOMPARE(saved.profiles[slot].pollrate, chosen);

    QCOMPARE(m_world->mouse->writeCount(), 0);
    QCOMPARE(liveConfig.profiles[0].dpiStages[0].x, before.profiles[0].dpiStages[0].x);
    QCOMPARE(liveConfig.profiles[0].dpiStages[0].y, before.profiles[0].dpiStages[0].y);
    QCOMPARE(liveConfig.profiles[slot].pollrate, before.profiles[slot].pollrate);
    for (auto it = slotFiles.cbegin(); it != slotFiles.cend(); ++it)
        QVERIFY2(readFileBytes(profileFilePath(it.key())) == it.value(), qPrintable(it.key()));
    QCOMPARE(int(dpi->m_ProfileData.dpiStages[0].x), x);
    QCOMPARE(row->slider()->xSlider()->value(), x);
    QCOMPARE(rate->m_ProfileData.pollrate, chosen);

    // OK does not collect the pages' edits: nothing differs from what the mouse has, nothing is sent.
    const int dpiTables = m_world->mouse->commitCount(CmdDpi);
    click(OkButton);
    QCOMPARE(m_world->mouse->writeCount(), 0);
    QCOMPARE(m_world->mouse->commitCount(CmdDpi), dpiTables);
    QVERIFY(m_world->mouse->settings().pollRates[size_t(slot)] != chosen);

    // LOAD of the file shows both.
    MivoFileDialog::queueTestAnswer({path});
    click(LoadButton);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(int(dpi->m_ProfileData.dpiStages[0].x), x);
    QCOMPARE(dpi->stageRow(0)->slider()->xSlider()->value(), x);
    QCOMPARE(dpi->stageRow(0)->slider()->ySlider()->value(), y);
    QCOMPARE(rate->m_ProfileData.pollrate, chosen);
    QCOMPARE(rate->rateText(), QStringLiteral("125 HZ"));
}

void TestImportExport::saveKilledAtEachStep_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("step");
    const QVector<QPair<const char*, FileStep>> steps{{"working copy written", FileStep::WorkingCopyWritten},
                                                      {"working copy measured", FileStep::WorkingCopyMeasured},
                                                      {"written file renamed", FileStep::PathTaken}};
    for (const bool existing : {false, true}) {
        for (const auto& step : steps)
            QTest::addRow("%s, kill: %s", existing ? "an earlier save with a key of the user's" : "a new name",
                          step.first)
                << existing << int(step.second);
    }
}

// SAVE killed right after a step of a write of the chosen file, each time the step passes: the
// path holds what stood there before (nothing, for a new name) or the whole export, stamped, which
// LOAD takes; never the stamp without the configuration. An existing file keeps the key of the
// user's and gets the new values.
void TestImportExport::saveKilledAtEachStep()
{
    QFETCH(bool, existing);
    QFETCH(int, step);
    makeWindow();
    QString path = m_outside->filePath(QStringLiteral("mine.conf"));
    QByteArray before;
    uint8_t rate = 1;
    if (existing) {
        ConfigBlock earlier;
        path = writeConfiguration(kProduct, &earlier);
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("Mine/Keep"), 1);
        before = readFileBytes(path);
        QVERIFY(!before.isEmpty());
        rate = earlier.profiles[cur()].pollrate == 1 ? 8 : 1;
    }
    liveConfig.profiles[cur()].pollrate = rate;

    // What stands at the path: "nothing", "before", "the export", or what else it holds.
    const auto atThePath = [&]() -> QString {
        if (!QFileInfo::exists(path))
            return QStringLiteral("nothing");
        const QByteArray held = readFileBytes(path);
        if (existing && held == before)
            return QStringLiteral("before");
        ConfigBlock back = liveConfig;
        const bool whole = importDeviceSettings(back, path) == ImportDone && back.profiles[cur()].pollrate == rate
            && (!existing || QSettings(path, QSettings::IniFormat).value(QStringLiteral("Mine/Keep")).toInt() == 1);
        return whole ? QStringLiteral("the export") : QStringLiteral("%1 bytes: %2").arg(held.size()).arg(QString::fromUtf8(held.left(60)));
    };

    std::vector<std::unique_ptr<KilledFolder>> kills;
    setFileStepObserver([&](FileStep at, const QString& of) {
        if (of != path || int(at) != step)
            return;
        kills.push_back(std::make_unique<KilledFolder>(m_outside->path()));
        kills.back()->take();
    });
    MivoFileDialog::queueTestAnswer({path});
    click(SaveButton);
    setFileStepObserver(nullptr);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(atThePath(), QStringLiteral("the export"));

    QVERIFY(!kills.empty());
    const QString earlier = existing ? QStringLiteral("before") : QStringLiteral("nothing");
    for (size_t i = 0; i < kills.size(); ++i) {
        QVERIFY(kills[i]->taken());
        QVERIFY(kills[i]->restore());
        const QString held = atThePath();
        QVERIFY2(held == earlier || held == QLatin1String("the export"),
                 qPrintable(QStringLiteral("kill %1: %2").arg(i + 1).arg(held)));
    }
}

void TestImportExport::exportProfile()
{
    makeWindow();
    const QString slot = liveConfig.slotNames[cur()];
    const QString target = m_outside->filePath(QStringLiteral("out.prof"));
    MivoFileDialog::queueTestAnswer({target});
    click(ProfileExportButton);
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].caption, QStringLiteral("Save Profile File"));
    QCOMPARE(asked[0].filter, QStringLiteral("Profile File(*.prof)"));
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    // The stamp went into the slot's own file, which was copied.
    QCOMPARE(readMouseName(profileFilePath(slot)), kProduct);
    QCOMPARE(readFileBytes(target), readFileBytes(profileFilePath(slot)));
    // A confirmed overwrite replaces the file whole.
    writeBytes(target, QByteArray(5000, 'x'));
    MivoFileDialog::queueTestAnswer({target});
    click(ProfileExportButton);
    QCOMPARE(readFileBytes(target), readFileBytes(profileFilePath(slot)));
    // A slot without a file yet: the file is made with the stamp alone.
    liveConfig.slotNames[cur()] = QStringLiteral("Fresh");
    const QString fresh = m_outside->filePath(QStringLiteral("fresh.prof"));
    MivoFileDialog::queueTestAnswer({fresh});
    click(ProfileExportButton);
    QSettings s(fresh, QSettings::IniFormat);
    QCOMPARE(s.childGroups(), QStringList({"MouseName"}));
}

void TestImportExport::fileNotWrittenIsNamed_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("place");  // what keeps the file from being written
    for (int button : {int(SaveButton), int(ProfileExportButton)}) {
        const char* command = button == SaveButton ? "SAVE" : "profile export";
        QTest::addRow("%s, read-only folder", command) << button << "read-only folder";
        QTest::addRow("%s, FIFO", command) << button << "fifo";
        QTest::addRow("%s, /proc", command) << button << "proc";
    }
    // The stamp cannot go into the slot's own file: nothing is exported.
    QTest::newRow("profile export, the slot's file on a full disk") << int(ProfileExportButton) << "slot file";
    // The copy cannot be made in the profile directory.
    QTest::newRow("profile import, read-only folder") << int(ProfileImportButton) << "read-only folder";
}

// A file command whose file cannot be written names that file in the notice of files not
// written, and the file keeps what it held; nothing else changes.
void TestImportExport::fileNotWrittenIsNamed()
{
    QFETCH(int, button);
    QFETCH(QString, place);
    makeWindow();
    QString profileDir = profileDirPath();
    profileDir.chop(1);
    const QString slot = liveConfig.slotNames[cur()];
    const QString suffix = button == SaveButton ? QStringLiteral(".conf") : QStringLiteral(".prof");
    QString chosen = m_outside->filePath(QStringLiteral("mine") + suffix);  // the dialog's answer
    QString named = chosen;                                                 // the file the notice names
    QStringList readOnly;
    if (button == ProfileImportButton) {
        chosen = m_outside->filePath(QStringLiteral("Shared.prof"));
        QVERIFY(writeProfile(liveConfig.profiles[cur()], chosen));
        writeMouseName(kProduct, chosen);
        named = profileDir + QStringLiteral("/Shared.prof");
        readOnly = QStringList{profileDir};
    } else if (place == QLatin1String("read-only folder")) {
        readOnly = QStringList{m_outside->path()};
    } else if (place == QLatin1String("fifo")) {
        chosen = named = m_outside->filePath(QStringLiteral("pipe") + suffix);
        QCOMPARE(mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    } else if (place == QLatin1String("proc")) {
        chosen = named = QStringLiteral("/proc/test") + suffix;
    } else {
        named = profileFilePath(slot);
    }
    // A FIFO is not read: it would wait for a writer.
    const auto held = [](const QString& path) {
        return QFileInfo(path).isFile() ? readFileBytes(path) : QByteArray();
    };
    const bool existed = QFileInfo::exists(named);
    const QByteArray before = held(named);

    MivoFileDialog::queueTestAnswer({chosen});
    MivoMessageBox::queueTestAnswer(1);
    if (place == QLatin1String("slot file")) {
        FullDisk full;
        QVERIFY(full.active());
        click(button);
    } else {
        ReadOnlyFolders stopped(readOnly);
        QVERIFY(stopped.active());
        click(button);
    }
    QCOMPARE(lastNoticeShown(), QStringLiteral("1 file(s) could not be written:\n> %1").arg(named));
    QCOMPARE(QFileInfo::exists(named), existed);
    QCOMPARE(held(named), before);
    if (place == QLatin1String("slot file"))
        QVERIFY(!QFileInfo::exists(chosen));
    QCOMPARE(liveConfig.slotNames[cur()], slot);
    QVERIFY(m_window->profiles().profileNames().isEmpty());
    QCOMPARE(m_world->mouse->writeCount(), 0);
}

void TestImportExport::importProfile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("extension in capitals") << "Shared.PROF" << "Shared";
    // The most a new name may have.
    QTest::newRow("name of 220 bytes") << nameOfBytes(220) + QStringLiteral(".prof") << nameOfBytes(220);
}

void TestImportExport::importProfile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    const ScopedUmask maskForTheTest{027};
    makeWindow();
    ProfileRecord record = liveConfig.profiles[cur()];
    record.pollrate = record.pollrate == 8 ? 1 : 8;
    record.LedMode = uint8_t((record.LedMode + 5) % kLedEffectCount);
    const QString source = m_outside->filePath(fileName);
    QVERIFY(writeProfile(record, source));
    writeMouseName(kProduct, source);
    MivoFileDialog::queueTestAnswer({source});
    click(ProfileImportButton);
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].caption, QStringLiteral("Load Profile File"));
    QCOMPARE(asked[0].filter, QStringLiteral("Profile File(*.prof)"));
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(liveConfig.slotNames[cur()], name);
    QCOMPARE(m_window->ui().nameEdit->text(), name);
    QCOMPARE(m_window->profiles().profileNames(), QStringList{name});
    QCOMPARE(readProfileList(kProduct), QStringList{name});
    QVERIFY(QFile::exists(profileFilePath(name)));
    QCOMPARE(liveConfig.profiles[cur()].pollrate, record.pollrate);
    // The apply road wrote what differs.
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], record.pollrate);
    QVERIFY(m_world->mouse->commitCount(CmdLed) > 0);
    // The file has the permissions of any new file of the user's (the umask 027 applied), not
    // those of the import's private copy (0600).
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(profileFilePath(name)).constData(), &st), 0);
    QCOMPARE(QString::number(st.st_mode & 0777, 8), QStringLiteral("640"));
    // The same file again: the profile exists.
    const int commits = tableCommits(*m_world->mouse);
    MivoFileDialog::queueTestAnswer({source});
    MivoMessageBox::queueTestAnswer(1);
    click(ProfileImportButton);
    QCOMPARE(lastNoticeShown(), QStringLiteral("Profile Exist!"));
    QCOMPARE(m_window->profiles().profileNames(), QStringList{name});
    QCOMPARE(tableCommits(*m_world->mouse), commits);
}

void TestImportExport::importProfileRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("notice");
    QTest::newRow("other product") << "A.prof" << "other" << "The file is not match current mouse!";
    QTest::newRow("other extension") << "A.txt" << "ok" << "Invalid profile name!";
    QTest::newRow("template's name") << "DefaultProfile.prof" << "ok" << "Invalid profile name!";
    // One byte more than a new name may have.
    QTest::newRow("name of 221 bytes") << nameOfBytes(221) + QStringLiteral(".prof") << "ok" << "Invalid profile name!";
    QTest::newRow("fifo") << "P.prof" << "fifo" << "The file is not match current mouse!";
    QTest::newRow("over 4 MB") << "L.prof" << "large" << "The file is not match current mouse!";
    QTest::newRow("another slot's name") << "Profile 3.prof" << "slotname" << "Profile Exist!";
}

void TestImportExport::importProfileRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);
    QFETCH(QString, notice);
    makeWindow();
    const QString source = m_outside->filePath(fileName);
    const QByteArray templateBefore = readFileBytes(profileFilePath(QStringLiteral("DefaultProfile")));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    } else {
        QVERIFY(writeProfile(liveConfig.profiles[cur()], source));
        writeMouseName(kind == QLatin1String("other") ? QStringLiteral("OTHER") : kProduct, source);
        if (kind == QLatin1String("large")) {
            QVERIFY(growPastSettingsLimit(source));
        }
        if (kind == QLatin1String("slotname")) {
            liveConfig.slotNames[(cur() + 2) % kSlotCount] = QStringLiteral("Profile 3");
            QFile::remove(profileFilePath(QStringLiteral("Profile 3")));
        }
    }
    const QString slot = liveConfig.slotNames[cur()];
    MivoFileDialog::queueTestAnswer({source});
    MivoMessageBox::queueTestAnswer(1);
    click(ProfileImportButton);
    QCOMPARE(lastNoticeShown(), notice);
    QCOMPARE(liveConfig.slotNames[cur()], slot);
    QVERIFY(m_window->profiles().profileNames().isEmpty());
    QCOMPARE(m_world->mouse->writeCount(), 0);
    QCOMPARE(readFileBytes(profileFilePath(QStringLiteral("DefaultProfile"))), templateBefore);
    // Nothing was left in the profile directory.
    const QStringList left = QDir(profileDirPath()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& f : left)
        QVERIFY2(f.endsWith(QLatin1String(".prof")) && !f.startsWith(QLatin1Char('.')), qPrintable(f));
}

// A profile file with 100,000 more groups of one key each (1.4 MB, within the size a settings
// file may have) is imported as any profile file: the reads take the processor time of any file of
// that size, far below what reading it again for every group would take (some minutes here).
void TestImportExport::importProfileOfManySmallGroups()
{
    makeWindow();
    ProfileRecord record = liveConfig.profiles[cur()];
    record.pollrate = record.pollrate == 8 ? 1 : 8;
    const QString source = m_outside->filePath(QStringLiteral("Groups.prof"));
    QVERIFY(writeProfile(record, source));
    writeMouseName(kProduct, source);
    QFile f(source);
    QVERIFY(f.open(QIODevice::Append));
    f.write("\n" + manySmallGroups(100000));
    f.close();
    QVERIFY(f.size() <= 4 * 1024 * 1024);
    MivoFileDialog::queueTestAnswer({source});
    const qint64 start = threadProcessorMs();
    click(ProfileImportButton);
    const qint64 spent = threadProcessorMs() - start;
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("Groups"));
    QCOMPARE(liveConfig.profiles[cur()].pollrate, record.pollrate);
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], record.pollrate);
    QVERIFY2(spent < 20000, qPrintable(QStringLiteral("%1 ms").arg(spent)));
}

void TestImportExport::importsTakeTheFileBehindAForeignSection_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("LOAD, [Config/A]") << "LOAD" << QByteArray("[Config/A]");
    QTest::newRow("LOAD, [PROFILE_0/A]") << "LOAD" << QByteArray("[PROFILE_0/A]");
    QTest::newRow("LOAD, [MouseName/A]") << "LOAD" << QByteArray("[MouseName/A]");
    QTest::newRow("LOAD, a header without its ]") << "LOAD" << QByteArray("[Notes");
    QTest::newRow("profile import, [PROFILE/A]") << "profile import" << QByteArray("[PROFILE/A]");
    QTest::newRow("profile import, [MouseName/A]") << "profile import" << QByteArray("[MouseName/A]");
}

// An exported configuration or profile that holds, after the program's keys, a section of a user or
// another program named after one of its groups ("[Config/A]" sorts between "[Config]" and
// "Config/LiftHigh"), or a section header without its "]", which is read as the rest of its line:
// the file is taken whole, and what the window and the mouse get is what the file holds.
void TestImportExport::importsTakeTheFileBehindAForeignSection()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, header);
    makeWindow();
    const bool load = command == QLatin1String("LOAD");
    ConfigBlock expected = liveConfig;
    QString path;
    if (load) {
        path = writeConfiguration(kProduct, &expected);
    } else {
        ProfileRecord& record = expected.profiles[cur()];
        record.pollrate = record.pollrate == 8 ? 1 : 8;
        record.LedMode = uint8_t((record.LedMode + 5) % kLedEffectCount);
        path = m_outside->filePath(QStringLiteral("Shared.prof"));
        QVERIFY(writeProfile(record, path));
        QVERIFY(writeMouseName(kProduct, path));
    }
    QVERIFY(appendForeignSection(path, header));
    MivoFileDialog::queueTestAnswer({path});
    MivoMessageBox::queueTestAnswer(1);
    click(load ? LoadButton : ProfileImportButton);
    QCOMPARE(lastNoticeShown(), QString());
    QCOMPARE(liveConfig.LiftHigh, expected.LiftHigh);
    for (int i = 0; i < kSlotCount; ++i) {
        QCOMPARE(liveConfig.profiles[i].pollrate, expected.profiles[i].pollrate);
        QCOMPARE(liveConfig.profiles[i].LedMode, expected.profiles[i].LedMode);
    }
    if (!load)
        QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("Shared"));
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], expected.profiles[cur()].pollrate);
}

void TestImportExport::resetProfile()
{
    makeWindow();
    liveConfig.profiles[cur()].pollrate = 1;
    MivoMessageBox::queueTestAnswer(0);
    click(ProfileResetButton);
    QCOMPARE(lastNoticeShown(), QStringLiteral("Are you sure you want reset this profile?"));
    QCOMPARE(int(liveConfig.profiles[cur()].pollrate), 1);
    QCOMPARE(m_world->mouse->writeCount(), 0);
    MivoMessageBox::queueTestAnswer(1);
    click(ProfileResetButton);
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    QCOMPARE(liveConfig.profiles[cur()].pollrate, defaults.pollrate);
    QCOMPARE(m_world->mouse->settings().pollRates[size_t(cur())], defaults.pollrate);
    QCOMPARE(m_window->ui().nameEdit->text(), liveConfig.slotNames[cur()]);
}

void TestImportExport::resetAll()
{
    makeWindow();
    // Nothing differs from what was saved: Reset All still writes everything.
    MivoMessageBox::queueTestAnswer(1);
    click(ResetAllButton);
    QCOMPARE(lastNoticeShown(), QStringLiteral("Are you sure you want reset all profiles?"));
    QVERIFY(allTablesCommitted(*m_world->mouse));
    QCOMPARE(int(liveConfig.ProfileID), 0);
    QCOMPARE(liveConfig.slotNames[4], QStringLiteral("Profile 5"));
    const int commits = tableCommits(*m_world->mouse);
    MivoMessageBox::queueTestAnswer(0);
    click(ResetAllButton);
    QCOMPARE(tableCommits(*m_world->mouse), commits);
}

QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
