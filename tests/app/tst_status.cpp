// The main window's status from the mouse, against the emulated mouse and a test receiver on the
// notice channel: the slot, stage and rate reports with their notices and the desktop's pointer
// speed, the battery display before any reply, and the firmware hand-over.

#include "app/battery.h"
#include "app/commands.h"
#include "app/firmwareupdate.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/windowfixture.h"
#include "app/osdsender.h"
#include "app/presence.h"
#include "app/status.h"
#include "device/applyworker.h"
#include "device/devices.h"
#include "device/pollcontroller.h"
#include "emulator/emulatedmouse.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivoreportrate.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/pointerspeed.h"
#include "platform/timers.h"
#include "storage/dpisteps.h"
#include "storage/paths.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "support/noticechannel.h"
#include "support/testenv.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Records every speed the program sets; the desktop's own speed is never touched.
class FakePointerSpeed : public PointerSpeedBackend {
public:
    int speed() override { return 0; }
    int setSpeed(int speed) override
    {
        set.push_back(speed);
        return PointerSpeedOk;
    }
    const char* unavailableReason() override { return ""; }
    std::vector<int> set;
};

// Each slot's profile set apart from the others: stage k's Y step is 10 (k + 1) + slot, the
// pointer speed 3 + slot, stage 0 and 1000 Hz current.
void giveProfilesTheirOwnValues()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ProfileRecord& p = liveConfig.profiles[slot];
        p.dpi = 0;
        p.pollrate = 1;
        p.mousespeed = uint8_t(3 + slot);
        for (int k = 0; k < kDpiStageCount; ++k)
            p.dpiStages[k].y = uint32_t(10 * (k + 1) + slot);
    }
    liveConfig.ProfileID = 0;
}

QString dpiNotice(int slot, int stage)
{
    return QStringLiteral("DPI %1:%2")
        .arg(stage + 1)
        .arg(dpiStepToValue(int(liveConfig.profiles[slot].dpiStages[stage].y), readMouseSensor()));
}

int storedProfileId()
{
    return QSettings(userConfigIniPath(), QSettings::IniFormat).value(QStringLiteral("Config/ProfileID"), -1).toInt();
}

}  // namespace

class TestStatus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusReports_data();
    void statusReports();
    void slotChangeFromTheMouse();
    void stageChangeIsStored();
    void unknownRateCode();
    void batteryBeforeAnyReply_data();
    void batteryBeforeAnyReply();
    void firmwareHandOver_data();
    void firmwareHandOver();

private:
    std::unique_ptr<MousecfgWidget> makeWindow();
    // The notices received so far, once the sender has nothing left on its way.
    QStringList receivedNotices(const MousecfgWidget& w, int expected)
    {
        return m_notices->receivedNotices(w.osd(), expected);
    }

    std::unique_ptr<WindowFixture> m_fix;
    std::unique_ptr<NoticeChannel> m_notices;
    FakePointerSpeed m_pointerSpeed;
};

void TestStatus::init()
{
    m_fix = std::make_unique<WindowFixture>();
    QVERIFY(m_fix->seeded());
    m_pointerSpeed.set.clear();
    setPointerSpeedBackend(&m_pointerSpeed);
    warningPending = false;
    m_notices = std::make_unique<NoticeChannel>();
    QVERIFY(m_notices->listening());
}

void TestStatus::cleanup()
{
    m_notices.reset();
    setPointerSpeedBackend(nullptr);
    m_fix.reset();
    MivoMessageBox::clearTestAnswers();
    FirmwareUpdate::setLauncherForTest(nullptr);
    FirmwareUpdate::setExitForTest(nullptr);
    currentLanguageIndex = 0;
}

std::unique_ptr<MousecfgWidget> TestStatus::makeWindow()
{
    auto w = std::make_unique<MousecfgWidget>();
    // The poll thread starts after the construction's pause.
    m_fix->timers().advance(500);
    return w;
}

void TestStatus::statusReports_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("slot");
    // Slot 2 is on stage 1 before the reports.
    QTest::newRow("nothing changed") << 0 << 0 << 1 << QStringList() << 0;
    QTest::newRow("slot, whose stage is the reported one") << 2 << 1 << 1 << QStringList{"Profile 3"} << 2;
    // The stage's DPI is that of profile 0's stage, whose stages the mouse holds for every slot.
    QTest::newRow("slot, then the new slot's stage") << 2 << 4 << 1 << QStringList{"Profile 3", "DPI of 0 4"} << 2;
    QTest::newRow("stage") << 0 << 5 << 1 << QStringList{"DPI of 0 5"} << 0;
    QTest::newRow("rate") << 0 << 0 << 8 << QStringList{"125 HZ"} << 0;
    // While the first notice is on its way, a later one replaces the one waiting.
    QTest::newRow("slot, stage and rate: the last notice replaces the stage's")
        << 1 << 2 << 4 << QStringList{"Profile 2", "250 HZ"} << 1;
    QTest::newRow("slot out of range") << 5 << 0 << 8 << QStringList() << 0;
    QTest::newRow("stage out of range") << 0 << 8 << 8 << QStringList() << 0;
}

void TestStatus::statusReports()
{
    QFETCH(int, profile);
    QFETCH(int, stage);
    QFETCH(int, rate);
    QFETCH(QStringList, notices);
    QFETCH(int, slot);
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    giveProfilesTheirOwnValues();
    liveConfig.profiles[2].dpi = 1;
    const ConfigBlock before = liveConfig;
    // "DPI of <slot> <stage>" stands for the notice of that stage.
    for (QString& notice : notices) {
        const QStringList parts = notice.split(QLatin1Char(' '));
        if (parts.size() == 4 && parts[1] == QLatin1String("of"))
            notice = dpiNotice(parts[2].toInt(), parts[3].toInt());
    }
    w->status().slotRefreshStatus(quint8(profile), quint8(stage), quint8(rate), 0);
    QCOMPARE(receivedNotices(*w, notices.size()), notices);
    QCOMPARE(int(liveConfig.ProfileID), slot);
    if (notices.isEmpty()) {
        QCOMPARE(int(liveConfig.profiles[slot].dpi), int(before.profiles[slot].dpi));
        QCOMPARE(int(liveConfig.profiles[slot].pollrate), int(before.profiles[slot].pollrate));
        return;
    }
    QCOMPARE(int(liveConfig.profiles[slot].dpi), stage);
    QCOMPARE(int(liveConfig.profiles[slot].pollrate), rate);
}

void TestStatus::slotChangeFromTheMouse()
{
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    giveProfilesTheirOwnValues();
    // As after an apply; then an edit of slot 3 not applied yet: the switch keeps it (the slot's
    // file is not read).
    deviceConfig = liveConfig;
    liveConfig.profiles[3].scrollspeed = 17;
    m_pointerSpeed.set.clear();
    // The mouse's own button: the poll thread reads the report and the window follows.
    m_fix->mouse().pushStatusReport(3, 0, 1, 0);
    QTRY_COMPARE(int(liveConfig.ProfileID), 3);
    QCOMPARE(receivedNotices(*w, 1), QStringList{"Profile 4"});
    QCOMPARE(int(liveConfig.profiles[3].scrollspeed), 17);
    QCOMPARE(storedProfileId(), 3);
    for (int i = 0; i < kSlotButtonCount; ++i)
        QCOMPARE(w->ui().slotButtons[i]->isButtonChecked(), i == 3);
    QCOMPARE(w->ui().nameEdit->text(), liveConfig.slotNames[3]);
    QCOMPARE(w->ui().slotMenuButton->text(), QStringLiteral("Mode 4"));
    // The desktop's pointer speed is set once, after the switch (which profile's speed it takes
    // is the apply road's rule, tested with it).
    QCOMPARE(m_pointerSpeed.set.size(), std::size_t(1));
}

void TestStatus::stageChangeIsStored()
{
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    giveProfilesTheirOwnValues();
    const QString slotFile = profileDirPath() + liveConfig.slotNames[0] + QStringLiteral(".prof");
    QVERIFY(QFile::exists(slotFile));
    w->status().slotRefreshDPIStage(6);
    QCOMPARE(QSettings(slotFile, QSettings::IniFormat).value(QStringLiteral("PROFILE/dpi")).toInt(), 6);
    QCOMPARE(w->dpiPage()->highlightedRow(), 6);
    QCOMPARE(receivedNotices(*w, 1), QStringList{dpiNotice(0, 6)});
}

void TestStatus::unknownRateCode()
{
    m_fix->mouse().addReceiver();
    auto w = makeWindow();
    giveProfilesTheirOwnValues();
    w->status().slotRefreshRate(2);
    QCOMPARE(w->reportRatePage()->rateText(), QStringLiteral("500 HZ"));
    w->status().slotRefreshRate(16);
    QCOMPARE(int(liveConfig.profiles[0].pollrate), 16);
    // The page keeps its text; the empty notice takes the OSD's notice down.
    QCOMPARE(w->reportRatePage()->rateText(), QStringLiteral("500 HZ"));
    QCOMPARE(receivedNotices(*w, 2), (QStringList{"500 HZ", QString()}));
}

void TestStatus::batteryBeforeAnyReply_data()
{
    QTest::addColumn<bool>("device");
    QTest::newRow("receiver, no reply yet") << true;
    QTest::newRow("no device") << false;
}

void TestStatus::batteryBeforeAnyReply()
{
    QFETCH(bool, device);
    writeBatteryLevel(70);
    if (device)
        m_fix->mouse().addReceiver();
    // The mouse does not answer before the test looks.
    m_fix->mouse().setReadErrors(1000);
    auto w = std::make_unique<MousecfgWidget>();
    MivoProcessbar* bar = w->ui().batteryBar;
    const auto showsNoPercent = [bar] {
        return bar->barText().isEmpty() && (!bar->isTextVisible() || bar->format().isEmpty());
    };
    QVERIFY(showsNoPercent());
    QCOMPARE(readBatteryLevel(), 70);
    QCOMPARE(int(mouseOffFlag), 0);
    QVERIFY(!w->ui().lightningLabel->isVisibleTo(w.get()));
    // The first reply shows and stores its level.
    w->battery().showBatteryStatus(0, 0xE8, 0x03);
    QCOMPARE(bar->value(), 90);
    QCOMPARE(bar->format(), QStringLiteral("%p%"));
    QCOMPARE(readBatteryLevel(), 90);
    // The device goes: no percent again, and the stored level stays.
    w->battery().showConnection(false, false);
    QVERIFY(showsNoPercent());
    QCOMPARE(readBatteryLevel(), 90);
}

void TestStatus::firmwareHandOver_data()
{
    QTest::addColumn<bool>("cable");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("updater");  // "present", "missing" or "fails"
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("launched");  // the updater's name under skin/mouse/bin, or empty
    QTest::addColumn<QStringList>("notices");
    const QString ask = QStringLiteral("Do you want to upgrade the firmware?");
    QTest::newRow("receiver only: the cable notice")
        << false << 1 << "present" << 0 << QString()
        << QStringList{"To update the firmware, please connect to the computer with a cable."};
    QTest::newRow("No") << true << 0 << "present" << 0 << QString() << QStringList{ask};
    QTest::newRow("Yes, English") << true << 1 << "present" << 0 << "H642-7719-20230727-en" << QStringList{ask};
    QTest::newRow("Yes, another language") << true << 1 << "present" << 2 << "H642-7719-20230727"
                                           << QStringList{ask};
    QTest::newRow("Yes, updater missing")
        << true << 1 << "missing" << 0 << QString() << QStringList{ask, "The firmware updater is not installed."};
    QTest::newRow("Yes, updater does not start")
        << true << 1 << "fails" << 0 << "H642-7719-20230727-en"
        << QStringList{ask, "The firmware updater could not be started."};
}

void TestStatus::firmwareHandOver()
{
    QFETCH(bool, cable);
    QFETCH(int, answer);
    QFETCH(QString, updater);
    QFETCH(int, language);
    QFETCH(QString, launched);
    QFETCH(QStringList, notices);
    if (cable)
        m_fix->mouse().addCable();
    else
        m_fix->mouse().addReceiver();
    const QString bin = m_fix->env().appDir() + QStringLiteral("/skin/mouse/bin/");
    if (updater != QLatin1String("missing")) {
        QVERIFY(QDir().mkpath(bin));
        for (const char* name : {"H642-7719-20230727-en", "H642-7719-20230727"}) {
            QFile file(bin + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }
    QString program;
    QStringList arguments;
    FirmwareUpdate::setLauncherForTest([&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return updater != QLatin1String("fails");
    });
    int exitCode = -1;
    FirmwareUpdate::setExitForTest([&exitCode](int code) { exitCode = code; });
    auto w = makeWindow();
    currentLanguageIndex = language;
    QVERIFY(w->pollController().isPolling());
    MivoMessageBox::queueTestAnswer(answer);
    MivoMessageBox::queueTestAnswer(1);
    w->ui().firmwareButton->setChecked(true);
    w->commands().onTabOrFirmwareClicked(w->ui().firmwareButton);

    QVERIFY(!w->ui().firmwareButton->isChecked());
    QStringList shown;
    for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
        shown << box.text;
    QCOMPARE(shown, notices);
    QCOMPARE(program, launched.isEmpty() ? QString() : bin + launched);
    QCOMPARE(arguments, launched.isEmpty() ? QStringList() : QStringList{bin + launched});
    const bool handedOver = !launched.isEmpty() && updater == QLatin1String("present");
    QCOMPARE(exitCode, handedOver ? 0 : -1);
    // Handed over, the poll thread has stopped for good; otherwise it runs on.
    QCOMPARE(w->pollController().isPolling(), !handedOver);
}

QTEST_MAIN(TestStatus)
#include "tst_status.moc"
