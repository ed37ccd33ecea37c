// The onboard slots and the profile list of the window, against the emulated mouse: switching
// slots, choosing a listed profile, ADD, DELETE, COPY and renaming, with their names, refusals
// and effects on the profile files and the stored list, and names at the bounds of a new and a
// stored name.

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/profiles.h"
#include "device/applyworker.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/pointerspeed.h"
#include "platform/timers.h"
#include "resources/resources.h"
#include "storage/paths.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "support/failingwrites.h"
#include "support/longnames.h"
#include "support/storedprofilenames.h"
#include "support/testenv.h"
#include "app/windowworld.h"
#include "widgets/mivoaction.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

const QString kProduct = QStringLiteral("VELDRAKE2");

// A profile file told apart by a value no page edits (the last DPI stage's xy).
void writeMarkedProfile(const QString& name, int marker)
{
    ProfileRecord r;
    r.dpiStages[7].xy = uint32_t(marker);
    r.LedMoveOFF = 3;
    r.LedSleepTime = 4;
    QVERIFY(writeProfileFile(r, name));
}

int markerOf(const QString& name)
{
    ProfileRecord r;
    readProfileFile(r, name);
    return int(r.dpiStages[7].xy);
}

bool profileFileExists(const QString& name)
{
    return QFile::exists(profileFilePath(name));
}

// The values of the named keys, in the order named.
QStringList picked(const QMap<QString, QString>& values, const QStringList& keys)
{
    QStringList result;
    for (const QString& k : keys)
        result << values.value(k);
    return result;
}

// The notice that names files that could not be written (untranslated), as shownNotice writes it.
QString notWrittenNotice(const QStringList& files)
{
    return QStringLiteral("%1 file(s) could not be written:\n> %2").arg(files.size()).arg(files.join(QStringLiteral("\n> ")));
}

}  // namespace

class TestProfiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initSkinResources(); }
    void init();
    void cleanup();

    void slotSwitchTellsTheMouse();
    void cancelReloadsTheSlot();
    void listedProfileChosen();
    void addNames();
    void copyNames();
    void deleteRefusals();
    void deleteGivesTheNeighbour_data();
    void deleteGivesTheNeighbour();
    void deleteKeepsEveryStoredNameWithItsFile_data();
    void deleteKeepsEveryStoredNameWithItsFile();
    void rename();
    void renameRefusals_data();
    void renameRefusals();
    void renameKeepsEveryStoredNameWithItsFile_data();
    void renameKeepsEveryStoredNameWithItsFile();
    void notWrittenIsNamed_data();
    void notWrittenIsNamed();
    void renameInAProfileFolderThatCannotBeUsed_data();
    void renameInAProfileFolderThatCannotBeUsed();
    void fullListRefuses();
    void longNames_data();
    void longNames();
    void slotButtonChecksTheFirst();

private:
    // The window with the current slot named `slotName` and the list `listed` (files written).
    void makeWindow(const QStringList& listed = {}, const QString& slotName = QString());
    ProfileSlots& profiles() { return m_window->profiles(); }
    QLineEdit* nameEdit() { return m_window->ui().nameEdit; }
    int cur() const { return ProfileSlots::currentSlot(); }

    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<MousecfgWidget> m_window;
};

void TestProfiles::init()
{
    m_world = std::make_unique<WindowWorld>();
    QVERIFY(m_world->seeded);
}

void TestProfiles::cleanup()
{
    m_window.reset();
    m_world.reset();
}

void TestProfiles::makeWindow(const QStringList& listed, const QString& slotName)
{
    for (int i = 0; i < listed.size(); ++i)
        writeMarkedProfile(listed[i], 100 + i);
    if (!listed.isEmpty())
        QVERIFY(writeProfileList(kProduct, listed));
    m_window = std::make_unique<MousecfgWidget>();
    if (!listed.isEmpty())
        QCOMPARE(profiles().profileNames(), listed);
    if (!slotName.isEmpty()) {
        liveConfig.slotNames[cur()] = slotName;
        nameEdit()->setText(slotName);
    }
    m_world->mouse->clearLog();
}

void TestProfiles::slotSwitchTellsTheMouse()
{
    makeWindow();
    liveConfig.profiles[3].mousespeed = 17;
    liveConfig.profiles[3].pollrate = 2;  // an edit not applied: the switch keeps it
    profiles().slotAction(3)->trigger();
    QCOMPARE(cur(), 3);
    QCOMPARE(m_world->mouse->currentProfile(), 3);
    QVERIFY(m_world->mouse->writeCount() >= 2);  // the select and the apply masks
    QCOMPARE(liveConfig.profiles[3].pollrate, uint8_t(2));
    QCOMPARE(m_world->speed.lastSet, 17);
    QCOMPARE(nameEdit()->text(), liveConfig.slotNames[3]);
    QCOMPARE(m_window->ui().slotMenuButton->text(), profiles().slotAction(3)->text());
    QVERIFY(m_window->ui().slotButtons[3]->isButtonChecked());
    QVERIFY(!m_window->ui().slotButtons[0]->isButtonChecked());
    QSettings ini(configDirPath() + QStringLiteral("/Config.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Config/ProfileID")).toInt(), 3);
    QVERIFY(!applyRunning());
}

void TestProfiles::cancelReloadsTheSlot()
{
    makeWindow();
    m_window->show();
    const QString name = liveConfig.slotNames[cur()];
    writeMarkedProfile(name, 9);
    liveConfig.profiles[cur()].dpiStages[7].xy = 15;
    m_window->ui().toolButtons[CancelButton]->click();
    QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), 9);
    QCOMPARE(liveConfig.profiles[cur()].ProfileName, name);
    QVERIFY(m_window->isHidden() || m_window->isMinimized());
}

void TestProfiles::listedProfileChosen()
{
    makeWindow({"A", "B", "C"}, QStringLiteral("A"));
    QVERIFY(QFile::remove(profileFilePath(QStringLiteral("C"))));
    liveConfig.slotNames[(cur() + 1) % kSlotCount] = QStringLiteral("B");
    // Held by another slot: refused, nothing changes.
    MivoMessageBox::queueTestAnswer(1);
    profiles().profileAction(1)->trigger();
    QCOMPARE(lastNoticeShown(), QStringLiteral("Profile is Already Used!"));
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("A"));
    // A listed name without a file: the slot takes the name and the read defaults.
    profiles().profileAction(2)->trigger();
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("C"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("C"));
    QCOMPARE(int(liveConfig.profiles[cur()].LedMoveOFF), 255);
    QCOMPARE(int(liveConfig.profiles[cur()].LedSleepTime), 1);
    QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), 0);
    QCOMPARE(liveConfig.profiles[cur()].ProfileName, QStringLiteral("C"));
    // The same name again reloads the slot from its file; nothing reaches the mouse.
    profiles().profileAction(0)->trigger();
    QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), 100);
    QCOMPARE(m_world->mouse->writeCount(), 0);
}

void TestProfiles::addNames()
{
    makeWindow();
    QVERIFY(profileFileExists(QStringLiteral("Profile 5")));
    m_window->ui().toolButtons[ProfileAddButton]->click();
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("Profile 6"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("Profile 6"));
    QCOMPARE(profiles().profileNames(), QStringList({"Profile 6"}));
    QCOMPARE(readProfileList(kProduct), QStringList({"Profile 6"}));
    QCOMPARE(readFileBytes(profileFilePath(QStringLiteral("Profile 6"))),
             readFileBytes(profileFilePath(QStringLiteral("DefaultProfile"))));
    QCOMPARE(m_window->ui().profileMenu->actions().size(), 1);
    // The first built-in name without a file is taken.
    QVERIFY(QFile::remove(profileFilePath(QStringLiteral("Profile 1"))));
    m_window->ui().toolButtons[ProfileAddButton]->click();
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("Profile 1"));
    QCOMPARE(profiles().profileNames(), QStringList({"Profile 6", "Profile 1"}));
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
}

void TestProfiles::copyNames()
{
    makeWindow({"A"}, QStringLiteral("A"));
    liveConfig.profiles[cur()].dpiStages[7].xy = 42;  // not applied: the copy is of the file
    m_window->ui().toolButtons[ProfileCopyButton]->click();
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("A copy"));
    QCOMPARE(markerOf(QStringLiteral("A copy")), 100);
    QCOMPARE(markerOf(QStringLiteral("A")), 100);
    QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), 42);
    // With "A copy" and "A copy 2" taken, the third candidate.
    writeMarkedProfile(QStringLiteral("A copy 2"), 7);
    liveConfig.slotNames[cur()] = QStringLiteral("A");
    m_window->ui().toolButtons[ProfileCopyButton]->click();
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("A copy 3"));
    QCOMPARE(profiles().profileNames(), QStringList({"A", "A copy", "A copy 3"}));
    QCOMPARE(readProfileList(kProduct), profiles().profileNames());
    // A copy's name that is too long for a file is refused.
    const QString longName(99, QLatin1Char('x'));
    liveConfig.slotNames[cur()] = longName;
    MivoMessageBox::queueTestAnswer(1);
    m_window->ui().toolButtons[ProfileCopyButton]->click();
    QCOMPARE(lastNoticeShown(), QStringLiteral("Invalid profile name!"));
    QCOMPARE(liveConfig.slotNames[cur()], longName);
    QCOMPARE(profiles().profileNames().size(), 3);
}

void TestProfiles::deleteRefusals()
{
    makeWindow({"A"}, QStringLiteral("A"));
    MivoMessageBox::queueTestAnswer(1);
    m_window->ui().toolButtons[ProfileDeleteButton]->click();
    QCOMPARE(lastNoticeShown(), QStringLiteral("AT LEAST ONE PROFILE TO BE RETAINED."));

    writeMarkedProfile(QStringLiteral("B"), 5);
    QVERIFY(writeProfileList(kProduct, {"A", "B"}));
    profiles().readProfileList();
    profiles().rebuildProfileMenu();
    nameEdit()->setText(QStringLiteral("Profile 2"));
    MivoMessageBox::queueTestAnswer(1);
    m_window->ui().toolButtons[ProfileDeleteButton]->click();
    QCOMPARE(lastNoticeShown(), QStringLiteral("The default Profile cannot be deleted or renamed."));

    nameEdit()->setText(QStringLiteral("A"));
    MivoMessageBox::queueTestAnswer(0);  // No
    m_window->ui().toolButtons[ProfileDeleteButton]->click();
    QCOMPARE(lastNoticeShown(), QStringLiteral("Are you sure you want delete this profile?"));
    QCOMPARE(profiles().profileNames(), QStringList({"A", "B"}));
    QVERIFY(profileFileExists(QStringLiteral("A")));

    // A typed name that is not listed: nothing removed, the slot keeps its name.
    nameEdit()->setText(QStringLiteral("Z"));
    MivoMessageBox::queueTestAnswer(1);
    m_window->ui().toolButtons[ProfileDeleteButton]->click();
    QCOMPARE(profiles().profileNames(), QStringList({"A", "B"}));
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("A"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("A"));
}

void TestProfiles::deleteGivesTheNeighbour_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("otherSlot");  // what another slot holds
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<bool>("fileGone");
    QTest::newRow("last gives the one before") << "B" << "" << "A" << QStringList{"A"} << true;
    QTest::newRow("first gives the one after") << "A" << "" << "B" << QStringList{"B"} << true;
    // Another slot holds B: the slot keeps A, no longer listed, and A's file stays.
    QTest::newRow("neighbour held") << "A" << "B" << "A" << QStringList{"B"} << false;
}

void TestProfiles::deleteGivesTheNeighbour()
{
    QFETCH(QString, slot);
    QFETCH(QString, otherSlot);
    QFETCH(QString, replacement);
    QFETCH(QStringList, listAfter);
    QFETCH(bool, fileGone);
    makeWindow({"A", "B"}, slot);
    if (!otherSlot.isEmpty())
        liveConfig.slotNames[(cur() + 2) % kSlotCount] = otherSlot;
    MivoMessageBox::queueTestAnswer(1);
    m_window->ui().toolButtons[ProfileDeleteButton]->click();
    QCOMPARE(liveConfig.slotNames[cur()], replacement);
    QCOMPARE(nameEdit()->text(), replacement);
    QCOMPARE(profiles().profileNames(), listAfter);
    QCOMPARE(readProfileList(kProduct), listAfter);
    QCOMPARE(m_window->ui().profileMenu->actions().size(), listAfter.size());
    QCOMPARE(profileFileExists(slot), !fileGone);
    // The slot now holds the replacement's profile.
    QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), replacement == QLatin1String("A") ? 100 : 101);
}

void TestProfiles::deleteKeepsEveryStoredNameWithItsFile_data()
{
    QTest::addColumn<QStringList>("readOnly");  // of "product", "configs"
    QTest::addColumn<QStringList>("named");     // of "list", "names"
    QTest::newRow("both stored") << QStringList{} << QStringList{};
    QTest::newRow("list not written") << QStringList{"product"} << QStringList{"list"};
    QTest::newRow("slot names not written") << QStringList{"configs"} << QStringList{"names"};
}

// COPY, COPY, APPLY, DELETE of the second copy: the list and the slot names are stored before the
// deleted profile's file goes, so no stored name is left without its file, now or at the next
// start. When one of them cannot be written the notice names it and the file stays.
void TestProfiles::deleteKeepsEveryStoredNameWithItsFile()
{
    QFETCH(QStringList, readOnly);
    QFETCH(QStringList, named);
    makeWindow();
    const int slot = cur();
    const QString copy = liveConfig.slotNames[slot] + QStringLiteral(" copy");
    const QString deleted = copy + QStringLiteral(" copy");
    m_window->ui().toolButtons[ProfileCopyButton]->click();
    m_window->ui().toolButtons[ProfileCopyButton]->click();
    QCOMPARE(liveConfig.slotNames[slot], deleted);
    m_window->ui().toolButtons[ApplyButton]->click();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());

    const QString listFile = productConfigIniPath(kProduct);
    const QMap<QString, QString> folders{{"product", QFileInfo(listFile).path()}, {"configs", configDirPath()}};
    const QMap<QString, QString> files{{"list", listFile}, {"names", userConfigIniPath()}};
    const QStringList readOnlyFolders = picked(folders, readOnly);
    const QStringList namedFiles = picked(files, named);
    QVERIFY(readStoredProfileNames(kProduct).all().contains(deleted));

    MivoMessageBox::queueTestAnswer(1);  // Yes
    MivoMessageBox::queueTestAnswer(1);
    {
        ReadOnlyFolders stopped(readOnlyFolders);
        QVERIFY(stopped.active());
        m_window->ui().toolButtons[ProfileDeleteButton]->click();
    }
    QStringList expected{QStringLiteral("Are you sure you want delete this profile?")};
    if (!namedFiles.isEmpty())
        expected << notWrittenNotice(namedFiles);
    QStringList shown;
    for (const MivoMessageBox::Shown& box : MivoMessageBox::takeShownForTest())
        shown << shownNotice(box);
    QCOMPARE(shown, expected);
    QCOMPARE(liveConfig.slotNames[slot], copy);
    QCOMPARE(profiles().profileNames(), QStringList{copy});
    QCOMPARE(profileFileExists(deleted), !named.isEmpty());
    const QStringList withoutFile = readStoredProfileNames(kProduct).withoutFile();
    QVERIFY2(withoutFile.isEmpty(), qPrintable(withoutFile.join(QStringLiteral(", "))));

    // The next start: every slot and listed name has its file, and nothing is told.
    m_window.reset();
    m_window = std::make_unique<MousecfgWidget>();
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    for (int i = 0; i < kSlotCount; ++i)
        QVERIFY2(profileFileExists(liveConfig.slotNames[i]), qPrintable(liveConfig.slotNames[i]));
    for (const QString& name : profiles().profileNames())
        QVERIFY2(profileFileExists(name), qPrintable(name));
    if (named.isEmpty())
        QCOMPARE(liveConfig.slotNames[slot], copy);
}

void TestProfiles::rename()
{
    makeWindow({"A", "X"}, QStringLiteral("A"));
    nameEdit()->setText(QStringLiteral("B"));
    QTest::keyClick(nameEdit(), Qt::Key_Return);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("B"));
    QCOMPARE(liveConfig.profiles[cur()].ProfileName, QStringLiteral("B"));
    QVERIFY(!profileFileExists(QStringLiteral("A")));
    QCOMPARE(markerOf(QStringLiteral("B")), 100);
    QCOMPARE(profiles().profileNames(), QStringList({"B", "X"}));
    QCOMPARE(readProfileList(kProduct), QStringList({"B", "X"}));
    QCOMPARE(profiles().profileAction(0)->text(), QStringLiteral("B"));
    // The slot names are stored at once.
    QSettings ini(configDirPath() + QStringLiteral("/Config.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Config/Profile%1").arg(cur() + 1)).toString(), QStringLiteral("B"));
}

void TestProfiles::renameRefusals_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("editAfter");
    QTest::newRow("built-in") << "Profile 1" << "New" << "The default Profile cannot be deleted or renamed." << "Profile 1";
    QTest::newRow("unchanged") << "A" << "A" << "Profile Exist!" << "A";
    QTest::newRow("file exists") << "A" << "X" << "Profile Exist!" << "X";
    QTest::newRow("another slot's") << "A" << "Profile 3" << "Profile Exist!" << "Profile 3";
    QTest::newRow("empty") << "A" << "" << "Invalid profile name!" << "";
    QTest::newRow("path") << "A" << "../evil" << "Invalid profile name!" << "../evil";
    QTest::newRow("template") << "A" << "DefaultProfile" << "Invalid profile name!" << "DefaultProfile";
}

void TestProfiles::renameRefusals()
{
    QFETCH(QString, slot);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, editAfter);
    makeWindow({"A", "X"}, slot);
    liveConfig.slotNames[(cur() + 2) % kSlotCount] = QStringLiteral("Profile 3");
    QFile::remove(profileFilePath(QStringLiteral("Profile 3")));
    const QByteArray templateBefore = readFileBytes(profileFilePath(QStringLiteral("DefaultProfile")));
    nameEdit()->setText(typed);
    MivoMessageBox::queueTestAnswer(1);
    QTest::keyClick(nameEdit(), Qt::Key_Return);
    QCOMPARE(lastNoticeShown(), notice);
    QCOMPARE(nameEdit()->text(), editAfter);
    QCOMPARE(liveConfig.slotNames[cur()], slot);
    QCOMPARE(profiles().profileNames(), QStringList({"A", "X"}));
    QVERIFY(profileFileExists(slot));
    QCOMPARE(readFileBytes(profileFilePath(QStringLiteral("DefaultProfile"))), templateBefore);
}

void TestProfiles::renameKeepsEveryStoredNameWithItsFile_data()
{
    QTest::addColumn<QStringList>("readOnly");  // of "product", "configs", "profiles"
    QTest::addColumn<QStringList>("named");     // of "list", "names", "new file"
    QTest::addColumn<bool>("renamed");
    // As if stopped after the new file and before the list or the slot names were stored.
    QTest::newRow("list not written") << QStringList{"product"} << QStringList{"list"} << true;
    QTest::newRow("slot names not written") << QStringList{"configs"} << QStringList{"names"} << true;
    QTest::newRow("neither written") << QStringList{"product", "configs"} << QStringList{"list", "names"} << true;
    QTest::newRow("new file not written") << QStringList{"profiles"} << QStringList{"new file"} << false;
}

// A rename that cannot store everything says which files it could not write, and leaves no stored
// name without its file: at worst an unlisted copy under the new name.
void TestProfiles::renameKeepsEveryStoredNameWithItsFile()
{
    QFETCH(QStringList, readOnly);
    QFETCH(QStringList, named);
    QFETCH(bool, renamed);
    makeWindow({"A", "X"}, QStringLiteral("A"));
    QVERIFY(writeProfileNames(liveConfig));
    const QString listFile = productConfigIniPath(kProduct);
    QString profileDir = profileDirPath();
    profileDir.chop(1);
    const QMap<QString, QString> folders{
        {"product", QFileInfo(listFile).path()}, {"configs", configDirPath()}, {"profiles", profileDir}};
    const QMap<QString, QString> files{{"list", listFile},
                                       {"names", userConfigIniPath()},
                                       {"new file", profileDirPath() + QStringLiteral("B.prof")}};
    const QStringList readOnlyFolders = picked(folders, readOnly);
    const QStringList namedFiles = picked(files, named);

    nameEdit()->setText(QStringLiteral("B"));
    MivoMessageBox::queueTestAnswer(1);
    {
        ReadOnlyFolders stopped(readOnlyFolders);
        QVERIFY(stopped.active());
        QTest::keyClick(nameEdit(), Qt::Key_Return);
    }

    QCOMPARE(lastNoticeShown(), notWrittenNotice(namedFiles));
    QCOMPARE(liveConfig.slotNames[cur()], renamed ? QStringLiteral("B") : QStringLiteral("A"));
    const StoredProfileNames stored = readStoredProfileNames(kProduct);
    QCOMPARE(stored.listed.size(), 2);
    QCOMPARE(stored.slotNames.size(), kSlotCount);
    const QStringList withoutFile = stored.withoutFile();
    QVERIFY2(withoutFile.isEmpty(), qPrintable(withoutFile.join(QStringLiteral(", "))));
    QCOMPARE(profileFileExists(QStringLiteral("B")), renamed);
    if (renamed)
        QCOMPARE(markerOf(QStringLiteral("B")), 100);
}

void TestProfiles::notWrittenIsNamed_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("asks");        // a question comes before the change
    QTest::addColumn<QString>("profile");  // the new profile whose file is not written, or "" for the list
    QTest::addColumn<bool>("linked");      // the profile folder a symbolic link (else a folder read-only)
    QTest::newRow("add, the list") << int(ProfileAddButton) << false << "" << false;
    QTest::newRow("copy, the list") << int(ProfileCopyButton) << false << "" << false;
    QTest::newRow("delete, the list") << int(ProfileDeleteButton) << true << "" << false;
    QTest::newRow("add, the profile file") << int(ProfileAddButton) << false << "Profile 6" << false;
    QTest::newRow("copy, the profile file") << int(ProfileCopyButton) << false << "A copy" << false;
    QTest::newRow("add, a linked profile folder") << int(ProfileAddButton) << false << "Profile 6" << true;
    QTest::newRow("copy, a linked profile folder") << int(ProfileCopyButton) << false << "A copy" << true;
}

// A slot operation whose profile list or new profile file cannot be written names the file at
// once, and the file keeps what it held. A profile file not written changes nothing else: no name
// without its file is listed or given to the slot. The program writes nothing through a profile
// folder that is a symbolic link.
void TestProfiles::notWrittenIsNamed()
{
    QFETCH(int, button);
    QFETCH(bool, asks);
    QFETCH(QString, profile);
    QFETCH(bool, linked);
    makeWindow({"A", "B"}, QStringLiteral("A"));
    const QString listFile = productConfigIniPath(kProduct);
    const QByteArray before = readFileBytes(listFile);
    QString profileDir = profileDirPath();
    profileDir.chop(1);
    const QString named = profile.isEmpty() ? listFile : profileDir + QLatin1Char('/') + profile + QStringLiteral(".prof");
    QVERIFY(!QFileInfo::exists(named) || profile.isEmpty());
    if (linked) {
        QVERIFY(QDir().rename(profileDir, profileDir + QStringLiteral(".real")));
        QVERIFY(QFile::link(profileDir + QStringLiteral(".real"), profileDir));
    }
    if (asks)
        MivoMessageBox::queueTestAnswer(1);
    MivoMessageBox::queueTestAnswer(1);
    {
        QStringList readOnly;
        if (!linked)
            readOnly << (profile.isEmpty() ? QFileInfo(listFile).path() : profileDir);
        ReadOnlyFolders stopped(readOnly);
        QVERIFY(stopped.active());
        m_window->ui().toolButtons[button]->click();
    }
    QCOMPARE(lastNoticeShown(), notWrittenNotice({named}));
    QCOMPARE(readFileBytes(listFile), before);
    if (profile.isEmpty())
        return;
    QVERIFY(!QFileInfo::exists(named));
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("A"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("A"));
    QCOMPARE(profiles().profileNames(), QStringList({"A", "B"}));
    QCOMPARE(m_window->ui().profileMenu->actions().size(), 2);
}

void TestProfiles::renameInAProfileFolderThatCannotBeUsed_data()
{
    QTest::addColumn<bool>("linked");  // the profile folder a symbolic link, else a file in its place
    QTest::newRow("a linked profile folder") << true;
    QTest::newRow("a file in the profile folder's place") << false;
}

// A rename while the profile folder cannot be used: no file can stand in the new name's place, so
// the names change (the list, the slot, the stored slot names), and the profile's file stays
// where it lies, untouched; the next APPLY names the new name's file among those it cannot write.
void TestProfiles::renameInAProfileFolderThatCannotBeUsed()
{
    QFETCH(bool, linked);
    makeWindow({"A", "X"}, QStringLiteral("A"));
    QString profileDir = profileDirPath();
    profileDir.chop(1);
    const QString real = profileDir + QStringLiteral(".real");
    QVERIFY(QDir().rename(profileDir, real));
    if (linked)
        QVERIFY(QFile::link(real, profileDir));
    else
        QVERIFY(writeFileBytes(profileDir, "not a folder\n"));
    const QByteArray fileOfA = readFileBytes(real + QStringLiteral("/A.prof"));

    // One answer, for a box the rename must not show; the APPLY's notice takes it.
    MivoMessageBox::queueTestAnswer(1);
    nameEdit()->setText(QStringLiteral("B"));
    QTest::keyClick(nameEdit(), Qt::Key_Return);
    QCOMPARE(lastNoticeShown(), QString());
    QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("B"));
    QCOMPARE(nameEdit()->text(), QStringLiteral("B"));
    QCOMPARE(profiles().profileNames(), QStringList({"B", "X"}));
    QCOMPARE(readProfileList(kProduct), QStringList({"B", "X"}));
    QCOMPARE(readStoredProfileNames(kProduct).slotNames.value(cur()), QStringLiteral("B"));
    QCOMPARE(readFileBytes(real + QStringLiteral("/A.prof")), fileOfA);
    QVERIFY(!QFileInfo::exists(real + QStringLiteral("/B.prof")));

    m_window->ui().toolButtons[ApplyButton]->click();
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    const QString text = shownNotice(shown.first());
    QVERIFY2(text.startsWith(QStringLiteral("%1 file(s) could not be written:").arg(shown.first().paths.size())),
             qPrintable(text));
    QVERIFY2(shown.first().paths.contains(profileDir + QStringLiteral("/B.prof")), qPrintable(text));
    QVERIFY(!QFileInfo::exists(real + QStringLiteral("/B.prof")));
}

void TestProfiles::fullListRefuses()
{
    QStringList names;
    for (int i = 0; i < kMaxListedProfiles; ++i)
        names << QStringLiteral("P%1").arg(i);
    QVERIFY(writeProfileList(kProduct, names));
    makeWindow();
    liveConfig.slotNames[cur()] = QStringLiteral("P0");
    QCOMPARE(profiles().profileNames().size(), kMaxListedProfiles);
    QCOMPARE(m_window->ui().profileMenu->actions().size(), kMaxListedProfiles);
    for (int button : {int(ProfileAddButton), int(ProfileCopyButton)}) {
        MivoMessageBox::queueTestAnswer(1);
        m_window->ui().toolButtons[button]->click();
        QCOMPARE(lastNoticeShown(), QStringLiteral("The profile list is full!"));
        QCOMPARE(profiles().profileNames().size(), kMaxListedProfiles);
        QCOMPARE(liveConfig.slotNames[cur()], QStringLiteral("P0"));
    }
    QVERIFY(!profileFileExists(QStringLiteral("Profile 6")));
}

void TestProfiles::longNames_data()
{
    QTest::addColumn<QString>("command");  // "rename", "copy", or "stored": the slot's name at the start
    QTest::addColumn<int>("bytes");        // the length in UTF-8 of the name the slot gets
    QTest::addColumn<QString>("notice");   // "" when the slot gets the name
    // A new name leaves room for every file name made from it.
    QTest::newRow("rename, 220 bytes") << "rename" << 220 << "";
    QTest::newRow("rename, 221 bytes") << "rename" << 221 << "Invalid profile name!";
    QTest::newRow("COPY making 220 bytes") << "copy" << 220 << "";
    QTest::newRow("COPY making 221 bytes") << "copy" << 221 << "Invalid profile name!";
    // A stored one keeps its slot and its place in the list; 230 bytes is the longest whose file
    // APPLY can still write.
    QTest::newRow("stored, 230 bytes") << "stored" << 230 << "";
}

// A slot's name near the bounds of the file-name rule: given by a rename or COPY, the slot takes
// it, APPLY writes its file and the next start reads it, or the notice refuses it and nothing
// changes; stored before, it is listed, shown and read at a start, and APPLY writes its file.
void TestProfiles::longNames()
{
    QFETCH(QString, command);
    QFETCH(int, bytes);
    QFETCH(QString, notice);
    QString name = nameOfBytes(bytes);
    QString base = QStringLiteral("A");  // the slot's name before the command
    if (command == QLatin1String("copy")) {
        base = nameOfBytes(bytes - 5);
        name = base + QStringLiteral(" copy");
    }
    QCOMPARE(name.toUtf8().size(), bytes);
    if (command == QLatin1String("stored")) {
        QVERIFY(writeUserSetting(QStringLiteral("Config/Profile1"), name));
        makeWindow({"A", name});
        QCOMPARE(cur(), 0);
        QCOMPARE(liveConfig.slotNames[cur()], name);
        QCOMPARE(nameEdit()->text(), name);
        QCOMPARE(profiles().profileAction(1)->text(), name);
        QCOMPARE(int(liveConfig.profiles[cur()].dpiStages[7].xy), 101);
    } else {
        makeWindow({base, "X"}, base);
        if (!notice.isEmpty())
            MivoMessageBox::queueTestAnswer(1);
        if (command == QLatin1String("rename")) {
            nameEdit()->setText(name);
            QTest::keyClick(nameEdit(), Qt::Key_Return);
        } else {
            m_window->ui().toolButtons[ProfileCopyButton]->click();
        }
        QCOMPARE(lastNoticeShown(), notice);
        if (!notice.isEmpty()) {
            QCOMPARE(liveConfig.slotNames[cur()], base);
            QCOMPARE(profiles().profileNames(), QStringList({base, "X"}));
            QCOMPARE(readProfileList(kProduct), QStringList({base, "X"}));
            QVERIFY(!profileFileExists(name));
            return;
        }
        QCOMPARE(liveConfig.slotNames[cur()], name);
        const QStringList listed =
            command == QLatin1String("rename") ? QStringList{name, "X"} : QStringList{base, "X", name};
        QCOMPARE(profiles().profileNames(), listed);
        QCOMPARE(readProfileList(kProduct), listed);
        QCOMPARE(markerOf(name), 100);
    }

    // APPLY writes the slot's file under its name, and the next start reads it.
    liveConfig.profiles[cur()].dpiStages[7].xy = 42;
    m_window->ui().toolButtons[ApplyButton]->click();
    QCOMPARE(lastNoticeShown(), QString());
    QCOMPARE(markerOf(name), 42);
    const int slot = cur();
    const QStringList listed = profiles().profileNames();
    m_window.reset();
    m_window = std::make_unique<MousecfgWidget>();
    QCOMPARE(lastNoticeShown(), QString());
    QCOMPARE(cur(), slot);
    QCOMPARE(liveConfig.slotNames[slot], name);
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(profiles().profileNames(), listed);
    QCOMPARE(int(liveConfig.profiles[slot].dpiStages[7].xy), 42);
}

void TestProfiles::slotButtonChecksTheFirst()
{
    makeWindow();
    profiles().slotAction(2)->trigger();
    m_window->ui().slotButtons[3]->click();
    for (int i = 0; i < kSlotCount; ++i)
        QCOMPARE(m_window->ui().slotButtons[i]->isButtonChecked(), i == 0);
    QCOMPARE(cur(), 2);
}

QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
