// The macro list operations: NEW (name_N past the names buttons still hold, the 50 limit), CHANGE
// NAME (the suffix rule, the macro's own name in its letter case, a name longer than the field
// shown cut, names no file can have, buttons that use the macro), DELETE (the question for an
// assigned macro, whose buttons take their default function before the file goes, also when the
// delete is cut short; the macro kept while a profile file that uses it cannot be written), IMPORT
// and EXPORT (single and BATCH, through the file-dialog seam), duplicates in MACRO_LIST, writes
// that fail, names at the bounds of a new and a stored name, and the fixture's record of a box no
// answer was queued for.

#include "macropagefixture.h"

#include "storage/buttonfunctions.h"
#include "storage/filescreen.h"
#include "storage/macrouses.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settingssnapshot.h"
#include "support/boundedinput.h"
#include "support/capturedlog.h"
#include "support/failingwrites.h"
#include "support/filestepwatch.h"
#include "support/foreignsection.h"
#include "support/longnames.h"
#include "support/notmacrofiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// How many lines of the macro page's log at `type` name `path`, quoted.
int loggedByMacroPage(QtMsgType type, const QString& path)
{
    int n = 0;
    for (const CapturedLog::Line& line : CapturedLog::lines())
        n += line.category == QLatin1String("mousecfg.macro") && line.type == type
             && line.text.contains(QLatin1Char('"') + path + QLatin1Char('"'));
    return n;
}

}  // namespace

namespace {

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QStringList fiftyNames()
{
    QStringList names;
    for (int i = 0; i < kMacroListSize; ++i)
        names << QStringLiteral("m%1").arg(i);
    return names;
}

const QString kTooMany = QStringLiteral("TOO MANY MACROS TO BE CREATE!");
const QString kDeleteAssigned =
    QStringLiteral("This macro is assigned to a button. Delete it? Every button that uses it gets its default function.");
// DELETE's notice of one profile file that could not be written, %1 its path.
const QString kKeptFor = QStringLiteral(
    "1 file(s) could not be written. The macro was kept because a button there still uses it:\n> %1");

// An assignment of the macro with every field the macro select dialog and the file fill.
ButtonAssignment macroAssignment(int32_t fun, const QString& name)
{
    ButtonAssignment a;
    a.ID = 9;
    a.Fun = fun;
    a.LoopNumber = 3;
    a.KeyNumber = 2;
    a.KeyInfo[0] = {MacroKeyPress, 4, 0};
    a.KeyInfo[1] = {MacroKeyRelease, 4, 0};
    a.Res1 = 1;
    a.Res4 = 2;
    a.macroname = name;
    return a;
}

// Every key of a settings file with its value, as the file on disk holds them: not through Qt's
// settings cache, which keeps what a write could not write and writes it with the next settings
// object opened on the file.
QMap<QString, QVariant> keysOf(const QString& path)
{
    SettingsSnapshot s;
    if (!s.load(path))
        qWarning("the settings file is not read");
    QMap<QString, QVariant> keys;
    for (const QString& key : s.allKeys())
        keys.insert(key, s.value(key));
    return keys;
}

// What a start finds in the per-user settings folder: the buttons, in the slots as the start
// reads them and in every other profile file of the folder, that name a macro whose file is
// missing, each as "<where>, entry <b>: <macro>".
QStringList buttonsOnMissingMacros()
{
    seedUserConfigDir();
    ConfigBlock block;
    loadDeviceSettings(block);
    QStringList found;
    const auto look = [&found](const ProfileRecord& p, const QString& where) {
        for (int b = 0; b < kButtonEntryCount; ++b) {
            const ButtonAssignment& a = p.buttons[b];
            if (isMacroFunction(a.Fun) && !a.macroname.isEmpty() && !QFileInfo(macroFilePath(a.macroname)).isFile())
                found << QStringLiteral("%1, entry %2: %3").arg(where).arg(b).arg(a.macroname);
        }
    };
    for (int slot = 0; slot < kSlotCount; ++slot)
        look(block.profiles[slot], QStringLiteral("slot %1").arg(slot + 1));
    const QFileInfoList files = QDir(profileDirPath()).entryInfoList({QStringLiteral("*.prof")}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (std::find(std::begin(block.slotNames), std::end(block.slotNames), file.completeBaseName())
            != std::end(block.slotNames))
            continue;
        ProfileRecord p;
        if (!readProfile(p, file.filePath()))
            found << file.fileName() + QStringLiteral(" not read");
        look(p, file.fileName());
    }
    return found;
}

} // namespace

class TestMacroList : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        liveConfig = ConfigBlock();
        savedConfig = ConfigBlock();
    }

    void newTakesTheFirstFreeName();
    void newRefusesAtFiftyAndWhenNothingCanBeWritten();
    void listOperationsKeepDuplicatesOut();
    void changeName_data();
    void changeName();
    void changeNameOfACutName_data();
    void changeNameOfACutName();
    void changeNameReachesTheButtons();
    void changeNameThatFailsNamesTheFile();
    void deleteAsksForAnAssignedMacro();
    void unaskedBoxIsRecordedAndFailsTheTest();
    void deleteReadsProfileFilesBehindAForeignSection_data();
    void deleteReadsProfileFilesBehindAForeignSection();
    void deleteGivesItsButtonsTheirDefaults_data();
    void deleteGivesItsButtonsTheirDefaults();
    void deleteWhoseFileStaysLeavesTheButtonsOnTheirDefaults();
    void deleteCutShortLeavesNoButtonOnAMissingMacro();
    void importOne();
    void importBatch();
    void importRefusesWhatIsNoMacro_data();
    void importRefusesWhatIsNoMacro();
    void importOfManyEvents();
    void longNames_data();
    void longNames();
    void export_();
};

void TestMacroList::newTakesTheFirstFreeName()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("name_1"), QString());
    f.writeMacro(QStringLiteral("name_3"), QString());  // no list entry: still blocks its name
    f.listMacros({QStringLiteral("a"), QString(), QStringLiteral("name_1")});
    MacroDialog* page = f.open();
    f.click("macroNew");
    QCOMPARE(f.listNames(), (QStringList{"a", "name_1", "name_2"}));
    QCOMPARE(f.storedList(), (QStringList{"a", "name_2", "name_1"}));  // the first free key
    QCOMPARE(page->currentMacroName(), QStringLiteral("name_2"));
    QCOMPARE(f.edit("macroNameEdit")->text(), QStringLiteral("name_2"));
    QCOMPARE(f.table(), QString());
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("Count")).toInt(), 0);
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("DefaultDelay")).toInt(), 10);
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("DelayType")).toInt(), 0);
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("LoopType")).toInt(), 0);
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("LoopTime")).toInt(), 1);
    QCOMPARE(macroKey(QStringLiteral("name_2"), QStringLiteral("WriteSign")).toInt(), 1);
    QCOMPARE(page->delayType(), 0);
    f.click("macroNew");
    QCOMPARE(page->currentMacroName(), QStringLiteral("name_4"));
}

void TestMacroList::newRefusesAtFiftyAndWhenNothingCanBeWritten()
{
    {
        MacroPageFixture f;
        f.writeMacro(QStringLiteral("m0"), QStringLiteral("k4 K4"));
        f.listMacros(fiftyNames());
        MacroDialog* page = f.open();
        MivoMessageBox::queueTestAnswer(QDialog::Rejected);
        f.click("macroNew");
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, 1);
        QCOMPARE(shown[0].heading, QStringLiteral("WARNING"));
        QCOMPARE(shown[0].text, kTooMany);
        QCOMPARE(page->macroList()->count(), 50);
        QVERIFY(!QFile::exists(macroPath(QStringLiteral("name_1"))));
    }
    {
        // The macro file cannot be written (the macro directory is a symbolic link, which is never
        // followed): a notice, and neither the list nor MACRO_LIST changes.
        MacroPageFixture f;
        f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
        f.listMacros({QStringLiteral("a")});
        MacroDialog* page = f.open();
        const QString dir = configDirPath() + QStringLiteral("/MacroDB");
        QVERIFY(QDir(dir).rename(dir, dir + QStringLiteral(".real")));
        QVERIFY(QFile::link(dir + QStringLiteral(".real"), dir));
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        f.click("macroNew");
        QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("1 file(s) could not be written:\n> %1").arg(macroPath("name_1"))});
        QCOMPARE(f.listNames(), QStringList{QStringLiteral("a")});
        QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
        QCOMPARE(page->currentMacroName(), QStringLiteral("a"));
        QVERIFY(!QFile::exists(dir + QStringLiteral(".real/name_1.MSMACRO")));
    }
    {
        // MACRO_LIST cannot be written: the new file is removed again.
        MacroPageFixture f;
        f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
        f.listMacros({QStringLiteral("a")});
        MacroDialog* page = f.open();
        writeBytes(userConfigIniPath(), "[MACRO_LIST]\n0=a\nx=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        f.click("macroNew");
        QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("1 file(s) could not be written:\n> %1").arg(userConfigIniPath())});
        QCOMPARE(f.listNames(), QStringList{QStringLiteral("a")});
        QVERIFY(!QFile::exists(macroPath(QStringLiteral("name_1"))));
        QCOMPARE(page->currentMacroName(), QStringLiteral("a"));
        QCOMPARE(f.table(), QStringLiteral("k4 K4"));
    }
}

void TestMacroList::listOperationsKeepDuplicatesOut()
{
    MacroPageFixture f;
    // A name stored under two keys: shown twice (as stored), and DELETE frees the lower key and
    // the first item only.
    f.writeMacro(QStringLiteral("dup"), QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("b"), QStringLiteral("k5 K5"));
    f.listMacros({QStringLiteral("dup"), QStringLiteral("b"), QStringLiteral("dup"), QStringLiteral("gone")});
    MacroDialog* page = f.open();
    QCOMPARE(f.listNames(), (QStringList{"dup", "b", "dup", "gone"}));
    // A listed name whose file is missing still blocks NEW and CHANGE NAME from taking it.
    page->macroList()->setCurrentRow(1);
    f.edit("macroNameEdit")->setText(QStringLiteral("gone"));
    f.click("macroChangeName");
    QCOMPARE(page->currentMacroName(), QStringLiteral("gone_2"));
    QCOMPARE(f.storedList(), (QStringList{"dup", "gone_2", "dup", "gone"}));

    page->macroList()->setCurrentRow(0);
    f.click("macroDelete");
    QCOMPARE(f.listNames(), (QStringList{"gone_2", "dup", "gone"}));
    QCOMPARE(f.storedList(), (QStringList{"", "gone_2", "dup", "gone"}));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("dup"))));
}

void TestMacroList::changeName_data()
{
    QTest::addColumn<QString>("current");  // the macro renamed, listed after "b"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("deleteB");       // DELETE of "b" before every press but the first
    QTest::addColumn<QStringList>("names");  // its name after each press, all with the same text
    QTest::addColumn<QString>("notice");
    QTest::newRow("the same name") << "a" << "a" << false << QStringList{"a"} << "";
    QTest::newRow("a free name") << "a" << "fresh" << false << QStringList{"fresh"} << "";
    QTest::newRow("another macro's name") << "a" << "b" << false << QStringList{"b_2"} << "";
    QTest::newRow("taken twice") << "a" << "c" << false << QStringList{"c_3"} << "";
    QTest::newRow("letter case only") << "a" << "A" << false << QStringList{"A"} << "";
    // Its own name is its own in its letter case alone: "b" is another macro's.
    QTest::newRow("another macro's name, its own in another case") << "B" << "b" << false << QStringList{"b_2"} << "";
    // The macro's own name, exactly as it is, is free for the search: pressed again, nothing moves.
    QTest::newRow("pressed again") << "a" << "b" << false << QStringList{"b_2", "b_2"} << "";
    QTest::newRow("taken twice, pressed again") << "a" << "c" << false << QStringList{"c_3", "c_3", "c_3"} << "";
    QTest::newRow("its own suffixed name") << "c_3" << "c" << false << QStringList{"c_3"} << "";
    QTest::newRow("the name freed between presses") << "a" << "b" << true << QStringList{"b_2", "b"} << "";
    QTest::newRow("empty") << "a" << "" << false << QStringList{"a"} << "Please input file name.";
    QTest::newRow("a path") << "a" << "../x" << false << QStringList{"a"} << "This name cannot be used for a macro.";
    QTest::newRow("dot dot") << "a" << ".." << false << QStringList{"a"} << "This name cannot be used for a macro.";
}

// CHANGE NAME: the typed name when it is free, else the first free of name_2, name_3, ...; the
// macro's file, its list entry and the profile files that name it follow. A press that leaves the
// name as it was writes nothing: no file moves and no settings file is written.
void TestMacroList::changeName()
{
    QFETCH(QString, current);
    QFETCH(QString, typed);
    QFETCH(bool, deleteB);
    QFETCH(QStringList, names);
    QFETCH(QString, notice);
    MacroPageFixture f;
    f.writeMacro(current, QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("b"), QString());
    f.writeMacro(QStringLiteral("c"), QString());
    f.writeMacro(QStringLiteral("c_2"), QString());
    f.listMacros({QStringLiteral("b"), current});
    // A profile file whose button uses the macro: the keys that say so are enough.
    QVERIFY(QDir().mkpath(profileDirPath()));
    const QString listedPath = profileDirPath() + QStringLiteral("Listed.prof");
    QVERIFY(writeFileBytes(listedPath, QStringLiteral("[PROFILE]\nBUTTON_INFO_2_Fun=%1\nBUTTON_INFO_2_macroname=%2\n")
                                           .arg(FunMacro)
                                           .arg(current)
                                           .toUtf8()));
    MacroDialog* page = f.open();
    page->macroList()->setCurrentRow(1);
    const QByteArray contents = readFileBytes(macroPath(current));
    QSignalSpy renamed(page, &MacroDialog::MacroRenamedSignal);

    QString name = current;
    QStringList others{QStringLiteral("b")};
    for (int press = 0; press < names.size(); ++press) {
        const QString step = QStringLiteral("press %1").arg(press + 1);
        if (press > 0 && deleteB) {
            page->macroList()->setCurrentRow(0);
            f.click("macroDelete");
            QVERIFY(!QFile::exists(macroPath(QStringLiteral("b"))));
            others = QStringList();
            QCOMPARE(f.listNames(), QStringList{name});
            page->macroList()->setCurrentRow(0);
        }
        QCOMPARE(page->currentMacroName(), name);
        renamed.clear();
        if (!notice.isEmpty())
            MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        f.edit("macroNameEdit")->setText(typed);
        const FileStepWatch written;
        f.click("macroChangeName");
        QCOMPARE(f.shownTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(f.edit("macroNameEdit")->text(), typed);  // the edit keeps what was typed
        const QString now = names.at(press);
        QVERIFY2(page->currentMacroName() == now, qPrintable(step + QStringLiteral(": ") + page->currentMacroName()));
        QCOMPARE(f.listNames(), others + QStringList{now});
        QCOMPARE(f.storedList(), (QStringList{others.isEmpty() ? QString() : others.first(), now}));
        QCOMPARE(readFileBytes(macroPath(now)), contents);
        QCOMPARE(QSettings(listedPath, QSettings::IniFormat).value(QStringLiteral("PROFILE/BUTTON_INFO_2_macroname")).toString(),
                 now);
        if (now == name) {
            QCOMPARE(written.described().join(QLatin1Char('\n')), QString());  // nothing written
            QCOMPARE(renamed.count(), 0);
            continue;
        }
        QVERIFY(!QFile::exists(macroPath(name)));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), name);
        QCOMPARE(renamed.at(0).at(1).toString(), now);
        name = now;
    }
    if (name == current)
        return;
    // The table still belongs to the renamed macro: SAVE writes its file.
    f.click("macroInsertDelay");
    f.click("macroSave");
    QCOMPARE(macroKey(name, QStringLiteral("Count")).toInt(), 3);
}

void TestMacroList::changeNameOfACutName_data()
{
    // The name field holds 20 characters; a stored name may be longer and shows cut.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("edit");       // "" untouched, "deleted" its last character deleted,
                                             // "retyped" that and the character typed again, else a
                                             // name typed over the field's text
    QTest::addColumn<bool>("cutTaken");      // another macro has the cut name
    QTest::addColumn<QString>("name");       // the macro's name after CHANGE NAME
    const QString ascii = QStringLiteral("recoil_pattern_ak47_v2");
    const QString wide(73, QChar(0x65E5));
    // 19 letters, a character of two UTF-16 units of which the field keeps the first, a letter.
    const QString halved = QString(19, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral("y");
    QTest::newRow("22 characters, untouched") << ascii << "" << false << ascii;
    QTest::newRow("22 characters, typed and deleted back") << ascii << "retyped" << false << ascii;
    QTest::newRow("22 characters, another name typed") << ascii << "ak47" << false << "ak47";
    QTest::newRow("22 characters, the last shown one deleted") << ascii << "deleted" << false << ascii.left(19);
    QTest::newRow("73 wide characters, the cut name another macro's, untouched") << wide << "" << true << wide;
    QTest::newRow("73 wide characters, typed and deleted back") << wide << "retyped" << true << wide;
    QTest::newRow("a character cut in half, untouched") << halved << "" << false << halved;
}

// CHANGE NAME with the field showing the current name as the field cuts it leaves the macro as it
// is: its file, its entries in the list and in MACRO_LIST, the button of a slot that uses it, live
// and in the slot's file, all keep the full name, and nothing is written. Another name typed
// renames it as ever, the button following.
void TestMacroList::changeNameOfACutName()
{
    QFETCH(QString, stored);
    QFETCH(QString, edit);
    QFETCH(bool, cutTaken);
    QFETCH(QString, name);
    MacroPageFixture f;
    const QString cut = stored.left(20);
    QVERIFY(cut != stored);
    f.writeMacro(QStringLiteral("b"), QString());
    f.writeMacro(stored, QStringLiteral("k4 K4"));
    QStringList listed{QStringLiteral("b"), stored};
    if (cutTaken) {
        f.writeMacro(cut, QString());
        listed << cut;
    }
    f.listMacros(listed);
    const QByteArray contents = readFileBytes(macroPath(stored));
    const QByteArray cutContents = cutTaken ? readFileBytes(macroPath(cut)) : QByteArray();
    ProfileRecord slot;
    slot.buttons[2] = macroAssignment(FunMacro, stored);
    QVERIFY(writeProfileFile(slot, QStringLiteral("Profile 1")));
    liveConfig.profiles[0].buttons[2] = slot.buttons[2];
    MacroDialog* page = f.open();
    QSignalSpy renamed(page, &MacroDialog::MacroRenamedSignal);
    page->macroList()->setCurrentRow(1);
    QCOMPARE(page->currentMacroName(), stored);
    QLineEdit* field = f.edit("macroNameEdit");
    QCOMPARE(field->maxLength(), 20);
    QCOMPARE(field->text(), cut);

    // Typed as a person types, key by key into the field; a key of a character beyond Latin-1
    // brings its text alone.
    field->setFocus();
    QString shown = cut;
    if (edit == QLatin1String("deleted") || edit == QLatin1String("retyped")) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        shown.chop(1);
        QCOMPARE(field->text(), shown);
        if (edit == QLatin1String("retyped")) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, cut.right(1), Qt::NoModifier);
            shown = cut;
            QVERIFY(field->isModified());  // typed into: the flag says so, the text is as shown
        }
    } else if (!edit.isEmpty()) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, edit);
        shown = edit;
    }
    QCOMPARE(field->text(), shown);

    const FileStepWatch written;
    f.click("macroChangeName");
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(field->text(), shown);
    QCOMPARE(page->currentMacroName(), name);
    QStringList now = listed;
    now[1] = name;
    QCOMPARE(f.listNames(), now);
    QCOMPARE(f.storedList(), now);
    QCOMPARE(readFileBytes(macroPath(name)), contents);
    QCOMPARE(liveConfig.profiles[0].buttons[2].macroname, name);
    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("Profile 1")));
    QCOMPARE(read.buttons[2].macroname, name);
    if (cutTaken)
        QCOMPARE(readFileBytes(macroPath(cut)), cutContents);
    if (name == stored) {
        QCOMPARE(written.described().join(QLatin1Char('\n')), QString());
        QCOMPARE(renamed.count(), 0);
        QVERIFY(!QFileInfo::exists(macroPath(cut + QStringLiteral("_2"))));
    } else {
        QVERIFY(!QFileInfo::exists(macroPath(stored)));
        QCOMPARE(renamed.count(), 1);
    }
}

void TestMacroList::changeNameReachesTheButtons()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("old"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("old")});
    liveConfig.profiles[3].buttons[7].Fun = FunMacro;
    liveConfig.profiles[3].buttons[7].macroname = QStringLiteral("old");
    ProfileRecord listed;
    listed.buttons[2].Fun = FunGunFile;
    listed.buttons[2].macroname = QStringLiteral("old");
    QDir().mkpath(profileDirPath());
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    MacroDialog* page = f.open();
    QSignalSpy renamed(page, &MacroDialog::MacroRenamedSignal);
    f.edit("macroNameEdit")->setText(QStringLiteral("new"));
    f.click("macroChangeName");
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("old"));
    QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("new"));
    QCOMPARE(liveConfig.profiles[3].buttons[7].macroname, QStringLiteral("new"));
    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("Listed")));
    QCOMPARE(read.buttons[2].macroname, QStringLiteral("new"));
}

// A macro file that cannot be renamed (its folder is read-only): the notice names the file, and the
// macro keeps its name, its file and its list entry.
void TestMacroList::changeNameThatFailsNamesTheFile()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("old"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("old")});
    const QByteArray macro = readFileBytes(macroPath(QStringLiteral("old")));
    MacroDialog* page = f.open();
    QSignalSpy renamed(page, &MacroDialog::MacroRenamedSignal);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the notice
    QString macroDir = macroDirPath();
    macroDir.chop(1);
    {
        ReadOnlyFolders readOnly({macroDir});
        QVERIFY(readOnly.active());
        f.edit("macroNameEdit")->setText(QStringLiteral("new"));
        f.click("macroChangeName");
    }
    QCOMPARE(f.shownTexts(),
             QStringList{QStringLiteral("The file old.MSMACRO could not be renamed.\n> %1").arg(macroPath("old"))});
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(f.listNames(), QStringList{QStringLiteral("old")});
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("old")});
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("old"))), macro);
    QVERIFY(!QFileInfo::exists(macroPath(QStringLiteral("new"))));
}

void TestMacroList::deleteAsksForAnAssignedMacro()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("b"), QStringLiteral("k5 K5"));
    f.writeMacro(QStringLiteral("c"), QStringLiteral("k6 K6"));
    f.listMacros({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    liveConfig.profiles[0].buttons[1].Fun = FunMacro;
    liveConfig.profiles[0].buttons[1].macroname = QStringLiteral("b");
    MacroDialog* page = f.open();
    page->macroList()->setCurrentRow(1);

    MivoMessageBox::queueTestAnswer(QDialog::Rejected);  // No keeps it
    f.click("macroDelete");
    QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].type, 1);
    QCOMPARE(shown[0].text, kDeleteAssigned);
    QCOMPARE(f.listNames(), (QStringList{"a", "b", "c"}));
    QVERIFY(QFile::exists(macroPath(QStringLiteral("b"))));

    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.listNames(), (QStringList{"a", "c"}));
    QCOMPARE(f.storedList(), (QStringList{"a", "", "c"}));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("b"))));
    // The macro that is now current is shown.
    const QString now = page->currentMacroName();
    QVERIFY(now == QLatin1String("a") || now == QLatin1String("c"));
    QCOMPARE(f.table(), now == QLatin1String("a") ? QStringLiteral("k4 K4") : QStringLiteral("k6 K6"));

    // Unassigned macros go without a question; the last one leaves an empty list and table.
    f.click("macroDelete");
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(page->macroList()->count(), 0);
    QCOMPARE(f.table(), QString());
    QCOMPARE(f.edit("macroNameEdit")->text(), QString());
    QCOMPARE(f.storedList(), QStringList());
}

// The fixture's answer to a box no answer was queued for: the box is recorded with the others,
// logged with its text, and answered No at once, so that a test that did not expect it fails at
// its check of the boxes shown instead of waiting for a box that nobody closes.
void TestMacroList::unaskedBoxIsRecordedAndFailsTheTest()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    liveConfig.profiles[0].buttons[1] = macroAssignment(FunMacro, QStringLiteral("a"));
    f.open();
    QStringList shown;
    QStringList warned;
    {
        CapturedLog log;
        f.click("macroDelete");  // the question, with no answer queued
        shown = f.shownTexts();
        for (const CapturedLog::Line& line : CapturedLog::lines())
            if (line.category == QLatin1String("mousecfg.widgets") && line.type == QtWarningMsg)
                warned << line.text;
    }
    // What a test that expected no box checks: it fails.
    QEXPECT_FAIL("", "the unasked box is among the boxes shown", Continue);
    QCOMPARE(shown, QStringList());
    QCOMPARE(shown, QStringList{kDeleteAssigned});
    QCOMPARE(warned.size(), 1);
    QVERIFY2(warned.first().contains(kDeleteAssigned), qPrintable(warned.first()));
    // Answered No: the macro stays, with its button.
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
    QVERIFY(QFile::exists(macroPath(QStringLiteral("a"))));
    QCOMPARE(liveConfig.profiles[0].buttons[1].macroname, QStringLiteral("a"));
    QCOMPARE(MivoMessageBox::pendingTestAnswers(), 0);
}

void TestMacroList::deleteReadsProfileFilesBehindAForeignSection_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("slot file") << "Profile 1";
    QTest::newRow("listed profile file") << "Listed";
}

// A profile file that holds, after its profile, a section "[PROFILE/A]" of a user or another
// program, which sorts between "[PROFILE]" and the profile's keys: DELETE finds the macro on the
// file's button, asks, and gives the button its default there (and in the slot's live profile).
void TestMacroList::deleteReadsProfileFilesBehindAForeignSection()
{
    QFETCH(QString, profile);
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("gone"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("gone")});
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    ProfileRecord stored = defaults;
    stored.buttons[6] = macroAssignment(FunMacro, QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(profileDirPath()));
    QVERIFY(writeProfileFile(stored, profile));
    const QString path = profileFilePath(profile);
    QVERIFY(appendForeignSection(path, "[PROFILE/A]"));
    for (ProfileRecord& p : liveConfig.profiles)
        p = defaults;
    const bool slot = profile == QLatin1String("Profile 1");
    if (slot) {
        liveConfig.slotNames[0] = profile;
        liveConfig.profiles[0] = stored;
    }
    MacroDialog* page = f.open();
    page->macroList()->setCurrentRow(0);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.storedList(), QStringList());
    ProfileRecord read;
    QVERIFY(readProfileFile(read, profile));
    QVERIFY(read.buttons[6] == defaults.buttons[6]);
    QVERIFY(liveConfig.profiles[0].buttons[6] == defaults.buttons[6]);
    QCOMPARE(wholeFileValue(path, QStringLiteral("PROFILE/A/foreign")).toInt(), 1);
}

void TestMacroList::deleteGivesItsButtonsTheirDefaults_data()
{
    QTest::addColumn<bool>("slotFile");
    QTest::newRow("slot file") << true;
    QTest::newRow("listed profile file") << false;
}

// YES: every assignment of the macro (a macro or a gun file) becomes, whole, the default
// profile's entry, in each of the five live profiles and in each profile file that names it; then
// the file and the list entry go. Nothing else changes, and what the mouse last received stays.
// A macro whose name differs only in letter case is another macro. NO changes nothing. A profile
// file that cannot be written (the row's: a slot's file or a profile file of the list) is named,
// and the macro is kept, listed with its file, until a DELETE writes every file that uses it: a
// new start finds no button on a macro without a file.
void TestMacroList::deleteGivesItsButtonsTheirDefaults()
{
    MacroPageFixture f;
    const QString gone = QStringLiteral("Fire");
    const QString kept = QStringLiteral("fire");
    f.writeMacro(gone, QStringLiteral("k4 K4"));
    f.writeMacro(kept, QStringLiteral("k5 K5"));
    f.listMacros({gone, kept});
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    // Two entries whose defaults differ, and neither a macro.
    QVERIFY(defaults.buttons[5].Fun != defaults.buttons[6].Fun);
    QVERIFY(!isMacroFunction(defaults.buttons[5].Fun) && !isMacroFunction(defaults.buttons[6].Fun));

    for (ProfileRecord& p : liveConfig.profiles)
        makeDefaultProfile(p);
    liveConfig.profiles[0].buttons[6] = macroAssignment(FunMacro, gone);
    liveConfig.profiles[0].buttons[5] = macroAssignment(FunGunFile, gone);
    liveConfig.profiles[3].buttons[6] = macroAssignment(FunMacro, gone);
    liveConfig.profiles[2].buttons[4] = macroAssignment(FunMacro, kept);
    liveConfig.profiles[3].buttons[7] = macroAssignment(FunGunFile, kept);
    liveConfig.profiles[1].buttons[2] = macroAssignment(FunSingleKey, gone);  // no macro function
    const ConfigBlock before = liveConfig;
    savedConfig = liveConfig;

    // A profile of the profile list, in no slot, with each macro on an entry.
    ProfileRecord listed;
    makeDefaultProfile(listed);
    listed.buttons[5] = macroAssignment(FunMacro, gone);
    listed.buttons[0] = macroAssignment(FunMacro, kept);
    QVERIFY(QDir().mkpath(profileDirPath()));
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    const QString listedPath = profileFilePath(QStringLiteral("Listed"));
    const QMap<QString, QVariant> listedKeys = keysOf(listedPath);

    MacroDialog* page = f.open();
    QSignalSpy reset(page, &MacroDialog::MacroButtonsResetSignal);
    page->macroList()->setCurrentRow(0);

    // NO: everything stays.
    MivoMessageBox::queueTestAnswer(QDialog::Rejected);
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.storedList(), (QStringList{gone, kept}));
    QVERIFY(liveConfig == before);
    QCOMPARE(keysOf(listedPath), listedKeys);
    QCOMPARE(reset.count(), 0);

    // YES.
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.storedList(), (QStringList{"", kept}));
    QVERIFY(!QFile::exists(macroPath(gone)));
    QVERIFY(QFile::exists(macroPath(kept)));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reset.at(0).at(0).toString(), gone);

    ConfigBlock expected = before;
    expected.profiles[0].buttons[6] = defaults.buttons[6];
    expected.profiles[0].buttons[5] = defaults.buttons[5];
    expected.profiles[3].buttons[6] = defaults.buttons[6];
    for (int p = 0; p < kSlotCount; ++p)
        for (int b = 0; b < kButtonEntryCount; ++b)
            QVERIFY2(liveConfig.profiles[p].buttons[b] == expected.profiles[p].buttons[b],
                     qPrintable(QStringLiteral("profile %1, entry %2").arg(p).arg(b)));
    QVERIFY(liveConfig == expected);
    // What the mouse last received: the next apply sends the new entries.
    QVERIFY(savedConfig == before);

    // The file: that entry's keys hold the default entry, every other key what it held.
    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("Listed")));
    QVERIFY(read.buttons[5] == defaults.buttons[5]);
    QVERIFY(read.buttons[0] == listed.buttons[0]);
    const QMap<QString, QVariant> after = keysOf(listedPath);
    QCOMPARE(after.keys(), listedKeys.keys());
    for (auto it = listedKeys.cbegin(); it != listedKeys.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("PROFILE/BUTTON_INFO_5_")))
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QVERIFY(!isMacroAssigned(gone));
    QVERIFY(isMacroAssigned(kept));

    // A profile file that cannot be written still names the macro: the notice names the file, and
    // the macro is kept, listed with its file. The live entries have their defaults all the same.
    liveConfig = before;
    listed.buttons[5] = macroAssignment(FunMacro, kept);
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    const QMap<QString, QVariant> held = keysOf(listedPath);
    page->macroList()->setCurrentRow(0);
    QCOMPARE(page->currentMacroName(), kept);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the question
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the notice
    QString profileDir = profileDirPath();
    profileDir.chop(1);
    {
        ReadOnlyFolders readOnly({profileDir});
        QVERIFY(readOnly.active());
        f.click("macroDelete");
    }
    QCOMPARE(f.shownTexts(), (QStringList{kDeleteAssigned, kKeptFor.arg(listedPath)}));
    QCOMPARE(f.storedList(), (QStringList{"", kept}));
    QCOMPARE(f.listNames(), QStringList{kept});
    QVERIFY(QFile::exists(macroPath(kept)));
    QCOMPARE(f.table(), QStringLiteral("k5 K5"));
    QVERIFY(liveConfig.profiles[2].buttons[4] == defaults.buttons[4]);
    QVERIFY(liveConfig.profiles[3].buttons[7] == defaults.buttons[7]);
    QCOMPARE(keysOf(listedPath), held);
    QCOMPARE(reset.count(), 2);

    // The row's file, the first slot's or the profile file "Listed", cannot be written while NEW's
    // name_1, applied on button 6 of the first slot and stored on button 6 of "Listed", is
    // deleted (the file's own mode stops the write; root, too, meets it). The other file and the
    // live entry get their defaults, the notice names the row's file, and name_1 stays, listed
    // with its file.
    QFETCH(bool, slotFile);
    for (ProfileRecord& p : liveConfig.profiles)
        makeDefaultProfile(p);
    for (int slot = 0; slot < kSlotCount; ++slot)
        liveConfig.slotNames[slot] = defaultSlotName(slot);
    f.click("macroNew");
    QCOMPARE(f.shownTexts(), QStringList());
    const QString name1 = QStringLiteral("name_1");
    QCOMPARE(page->currentMacroName(), name1);
    QCOMPARE(f.storedList(), (QStringList{name1, kept}));
    liveConfig.profiles[0].buttons[6] = macroAssignment(FunMacro, name1);
    QCOMPARE(saveDeviceSettings(liveConfig), QStringList());
    savedConfig = liveConfig;
    const ConfigBlock applied = liveConfig;
    listed.buttons[6] = macroAssignment(FunMacro, name1);
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    const QString slotPath = profileFilePath(defaultSlotName(0));
    const QString unwritable = slotFile ? slotPath : listedPath;
    const QString written = slotFile ? listedPath : slotPath;
    const QMap<QString, QVariant> unwritableKeys = keysOf(unwritable);
    const QFile::Permissions modes = QFile::permissions(unwritable);
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(unwritable, readOnly));
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the question
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the notice
    {
        ReadOnlyFolders asUser({});
        QVERIFY(asUser.active());
        f.click("macroDelete");
    }
    QVERIFY(QFile::setPermissions(unwritable, modes));
    QCOMPARE(f.shownTexts(), (QStringList{kDeleteAssigned, kKeptFor.arg(unwritable)}));
    QCOMPARE(f.storedList(), (QStringList{name1, kept}));
    QCOMPARE(f.listNames(), (QStringList{kept, name1}));
    QCOMPARE(page->currentMacroName(), name1);
    QVERIFY(QFileInfo(macroPath(name1)).isFile());
    QCOMPARE(reset.count(), 3);
    QCOMPARE(keysOf(unwritable), unwritableKeys);
    QVERIFY(readProfile(read, written));
    QVERIFY(read.buttons[6] == defaults.buttons[6]);
    // The live entry keeps its default, which the next apply sends and writes into the slot's file.
    QVERIFY(liveConfig.profiles[0].buttons[6] == defaults.buttons[6]);
    QVERIFY(savedConfig == applied);

    // A new start: no button, in a slot or in a profile file, names a macro without a file; the
    // macro is listed, with its file.
    QCOMPARE(buttonsOnMissingMacros(), QStringList());
    loadDeviceSettings(savedConfig);
    liveConfig = savedConfig;
    QCOMPARE(liveConfig.profiles[0].buttons[6].macroname, slotFile ? name1 : QString());
    page = f.open();
    QCOMPARE(f.listNames(), (QStringList{name1, kept}));
    QVERIFY(QFileInfo(macroPath(name1)).isFile());

    // Until it is deleted again: a file still holds it, so DELETE asks; now every file is
    // written, and the macro goes.
    page->macroList()->setCurrentRow(0);
    QCOMPARE(page->currentMacroName(), name1);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.storedList(), (QStringList{"", kept}));
    QVERIFY(!QFile::exists(macroPath(name1)));
    QVERIFY(!isMacroAssigned(name1));
    QCOMPARE(buttonsOnMissingMacros(), QStringList());

    // NEW passes over a name that a button holds without a macro of that name, in a profile file
    // (one made elsewhere, or whose macro file was removed by hand: name_1) as in a slot (name_2,
    // a gun file of a profile the slot took): the new, empty macro reaches no button unasked.
    listed.buttons[6] = macroAssignment(FunMacro, name1);
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    liveConfig.profiles[4].buttons[2] = macroAssignment(FunGunFile, QStringLiteral("name_2"));
    f.click("macroNew");
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(page->currentMacroName(), QStringLiteral("name_3"));
    QCOMPARE(f.storedList(), (QStringList{"name_3", kept}));
    QVERIFY(!QFile::exists(macroPath(name1)));
    // No button holds it: its DELETE asks nothing.
    f.click("macroDelete");
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(f.listNames(), QStringList{kept});
}

// A macro file that cannot be removed (its folder is read-only): the buttons that used the macro
// have their defaults already, in the live profiles and in the profile files, and the button page
// is told; the macro stays listed with its file, and the notice names the file.
void TestMacroList::deleteWhoseFileStaysLeavesTheButtonsOnTheirDefaults()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    liveConfig.profiles[0].buttons[6] = macroAssignment(FunMacro, QStringLiteral("a"));
    ConfigBlock expected = liveConfig;
    expected.profiles[0].buttons[6] = defaults.buttons[6];
    ProfileRecord listed;
    listed.buttons[3] = macroAssignment(FunMacro, QStringLiteral("a"));
    QVERIFY(QDir().mkpath(profileDirPath()));
    QVERIFY(writeProfileFile(listed, QStringLiteral("Listed")));
    const QByteArray macro = readFileBytes(macroPath(QStringLiteral("a")));
    MacroDialog* page = f.open();
    QSignalSpy reset(page, &MacroDialog::MacroButtonsResetSignal);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the question
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);  // the notice
    CapturedLog log;
    QString macroDir = macroDirPath();
    macroDir.chop(1);
    {
        ReadOnlyFolders readOnly({macroDir});
        QVERIFY(readOnly.active());
        f.click("macroDelete");
    }
    QCOMPARE(f.shownTexts(),
             (QStringList{kDeleteAssigned,
                          QStringLiteral("The file a.MSMACRO could not be deleted.\n> %1").arg(macroPath("a"))}));
    QCOMPARE(loggedByMacroPage(QtWarningMsg, macroPath("a")), 1);
    // The macro stays listed with its file.
    QCOMPARE(f.listNames(), QStringList{QStringLiteral("a")});
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("a"))), macro);
    QCOMPARE(f.table(), QStringLiteral("k4 K4"));
    // Its buttons have their defaults, and the button page was told.
    QVERIFY(liveConfig == expected);
    ProfileRecord read;
    QVERIFY(readProfileFile(read, QStringLiteral("Listed")));
    QVERIFY(read.buttons[3] == defaults.buttons[3]);
    QVERIFY(!isMacroAssigned(QStringLiteral("a")));
    QCOMPARE(reset.count(), 1);
}

// A DELETE cut short by a kill after any of its writes: a new start on the settings folder as the
// kill left it finds no button, in a slot or in any profile file, on a macro whose file is gone.
// The macro is on button 6 of the five slots' files and of three more profile files. The folder is
// copied right after each write of a profile file, the removal of the macro's file and the write
// of the macro list; each copy is a row of the result.
void TestMacroList::deleteCutShortLeavesNoButtonOnAMissingMacro()
{
    MacroPageFixture f;
    // The user's files as the program leaves them: seeded at a start, the slots written by an
    // apply, three more profiles made, and read at the next start.
    QVERIFY(seedUserConfigDir());
    f.writeMacro(QStringLiteral("keep"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("keep")});
    loadDeviceSettings(savedConfig);
    ConfigBlock applied = savedConfig;
    for (ProfileRecord& p : applied.profiles)
        p.buttons[6] = macroAssignment(FunMacro, QStringLiteral("keep"));
    QCOMPARE(saveDeviceSettings(applied), QStringList());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(writeProfileFile(applied.profiles[0], QStringLiteral("Mine %1").arg(i)));
    loadDeviceSettings(savedConfig);
    liveConfig = savedConfig;
    QVERIFY(liveConfig == applied);

    f.open();
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    FileStepWatch watch(
        [](FileStep s, const QString&) { return s == FileStep::PathTaken || s == FileStep::FileRemoved; });
    f.click("macroDelete");
    watch.stop();
    QCOMPARE(f.shownTexts(), QStringList{kDeleteAssigned});
    QCOMPARE(f.storedList(), QStringList());

    // Each copy, by the step after which it was made, and what a start on it finds.
    QStringList rows;
    QStringList found;
    for (const FileStepWatch::Step& step : watch.steps()) {
        if (step.copy.isEmpty())
            continue;
        const QString row = (step.step == FileStep::FileRemoved ? QStringLiteral("after removing ")
                                                                 : QStringLiteral("after writing "))
                            + QFileInfo(step.path).fileName();
        rows << row;
        const ConfigHomeSwitch killed(step.copy);
        QVERIFY2(QFileInfo(profileFilePath(QStringLiteral("Mine 1"))).isFile(), qPrintable(row + QStringLiteral(": no copy")));
        for (const QString& button : buttonsOnMissingMacros())
            found << row + QStringLiteral(": ") + button;
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Every write of the delete was met: the eight profile files, the macro's file, the list.
    rows.sort();
    QCOMPARE(rows, (QStringList{"after removing keep.MSMACRO", "after writing Config.ini", "after writing Mine 1.prof",
                                "after writing Mine 2.prof", "after writing Mine 3.prof", "after writing Profile 1.prof",
                                "after writing Profile 2.prof", "after writing Profile 3.prof",
                                "after writing Profile 4.prof", "after writing Profile 5.prof"}));
}

void TestMacroList::importOne()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a"), QStringLiteral("lost")});
    MacroDialog* page = f.open();
    QTemporaryDir outside;
    const QString good = outside.path() + QStringLiteral("/my.macro.MSMACRO");
    writeBytes(good, "[Setting]\nDelayType=1\nCount=3\nMap_0=129\nDataH_0=0\nDataL_0=2\nMap_1=6\nDataH_1=0\nDataL_1=5\n"
                     "Map_2=1\nDataH_2=0\nDataL_2=2\n");

    MivoFileDialog::queueTestAnswer({good});
    f.click("macroImport");
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, MivoFileDialog::OpenFile);
    QCOMPARE(asked[0].caption, QStringLiteral("Load Macro File"));
    QCOMPARE(asked[0].filter, QStringLiteral("Macro File(*.MSMACRO)"));
    QCOMPARE(f.listNames(), (QStringList{"a", "lost", "my.macro"}));
    QCOMPARE(f.storedList(), (QStringList{"a", "lost", "my.macro"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("my.macro"));
    QCOMPARE(f.edit("macroNameEdit")->text(), QStringLiteral("my.macro"));
    QCOMPARE(f.table(), QStringLiteral("b2 d5 B2"));
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("my.macro"))), readFileBytes(good));

    // The same file again: "Macro Exist!", nothing changes.
    MivoFileDialog::queueTestAnswer({good});
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroImport");
    QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("Macro Exist!")});
    QCOMPARE(f.listNames(), (QStringList{"a", "lost", "my.macro"}));

    // A listed macro whose file was missing gets it back and is not listed twice.
    const QString lost = outside.path() + QStringLiteral("/lost.MSMACRO");
    writeBytes(lost, "[Setting]\nCount=2\nMap_0=132\nDataL_0=7\nMap_1=4\nDataL_1=7\n");
    MivoFileDialog::queueTestAnswer({lost});
    f.click("macroImport");
    QCOMPARE(f.storedList(), (QStringList{"a", "lost", "my.macro"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("lost"));
    QCOMPARE(f.table(), QStringLiteral("k7 K7"));

    // The extension in another letter case: the macro's own file carries ".MSMACRO".
    const QString lower = outside.path() + QStringLiteral("/x.msmacro");
    writeBytes(lower, "[Setting]\nCount=2\nMap_0=132\nDataL_0=8\nMap_1=4\nDataL_1=8\n");
    MivoFileDialog::queueTestAnswer({lower});
    f.click("macroImport");
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(f.storedList(), (QStringList{"a", "lost", "my.macro", "x"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("x"));
    QCOMPARE(f.table(), QStringLiteral("k8 K8"));
    QCOMPARE(readFileBytes(macroPath(QStringLiteral("x"))), readFileBytes(lower));
    QVERIFY(!QDir(macroDirPath()).entryList(QDir::Files).contains(QStringLiteral("x.msmacro")));

    // Not a macro file: another extension; the contents are screened.
    const QString other = outside.path() + QStringLiteral("/y.MSMACRO.txt");
    const QString hostile = outside.path() + QStringLiteral("/h.MSMACRO");
    writeBytes(other, "[Setting]\nCount=0\n");
    writeBytes(hostile, "[Setting]\nCount=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    for (const QString& path : {other, hostile, outside.path() + QStringLiteral("/missing.MSMACRO")}) {
        MivoFileDialog::queueTestAnswer({path});
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        f.click("macroImport");
    }
    QCOMPARE(f.shownTexts(), (QStringList{QStringLiteral("The file y.MSMACRO.txt is not a macro file.\n> %1").arg(other),
                                          QStringLiteral("The file h.MSMACRO is not a macro file.\n> %1").arg(hostile),
                                          QStringLiteral("1 file(s) could not be written:\n> %1").arg(macroPath("missing"))}));
    QCOMPARE(f.storedList(), (QStringList{"a", "lost", "my.macro", "x"}));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("h"))));

    // Cancelled: nothing.
    MivoFileDialog::queueTestAnswer({});
    f.click("macroImport");
    QCOMPARE(f.storedList(), (QStringList{"a", "lost", "my.macro", "x"}));
}

void TestMacroList::importBatch()
{
    MacroPageFixture f;
    QStringList names = fiftyNames();
    names[49] = QString();
    names[48] = QString();
    f.writeMacro(QStringLiteral("m0"), QStringLiteral("k4 K4"));
    f.listMacros(names);
    MacroDialog* page = f.open();
    f.clickBox("macroBatch");
    QTemporaryDir outside;
    QStringList files;
    for (const char* n : {"x", "m0", "y", "z"}) {
        files << outside.path() + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".MSMACRO");
        writeBytes(files.last(), "[Setting]\nCount=0\n");
    }
    MivoFileDialog::queueTestAnswer(files);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroImport");
    QCOMPARE(MivoFileDialog::takeShownForTest().at(0).kind, MivoFileDialog::OpenFiles);
    // m0 exists and is skipped; x and y take the two free keys; z finds the list full.
    QCOMPARE(f.shownTexts(), (QStringList{QStringLiteral("Macro Exist!"), kTooMany}));
    QCOMPARE(page->macroList()->count(), 50);
    QCOMPARE(f.storedList().mid(48), (QStringList{"x", "y"}));
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("z"))));
    // Imported in BATCH mode: plain items until the list is shown again; the table shows the
    // current one.
    QCOMPARE(f.listNames().mid(48), (QStringList{"x", "y"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("y"));

    // With 50 macros IMPORT refuses before it asks for a file.
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroImport");
    QCOMPARE(f.shownTexts(), QStringList{kTooMany});
    QVERIFY(MivoFileDialog::takeShownForTest().isEmpty());
}

void TestMacroList::importRefusesWhatIsNoMacro_data()
{
    // Each kind of file that is no macro is refused alike (the storage tests hold them all).
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("binary garbage") << false << notMacroFile(QStringLiteral("binary garbage"));
    QTest::newRow("binary garbage, BATCH") << true << notMacroFile(QStringLiteral("binary garbage"));
}

// What holds no "Count" in the group "Setting" is no macro: refused with the notice, neither
// copied nor listed; in BATCH mode the other chosen files are still imported.
void TestMacroList::importRefusesWhatIsNoMacro()
{
    QFETCH(bool, batch);
    QFETCH(QByteArray, contents);
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    if (batch)
        f.clickBox("macroBatch");
    QTemporaryDir outside;
    const QString bad = outside.path() + QStringLiteral("/bad.MSMACRO");
    const QString good = outside.path() + QStringLiteral("/good.MSMACRO");
    writeBytes(bad, contents);
    writeBytes(good, "[Setting]\nCount=2\nMap_0=132\nDataL_0=5\nMap_1=4\nDataL_1=5\n");
    MivoFileDialog::queueTestAnswer(batch ? QStringList{bad, good} : QStringList{bad});
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroImport");
    QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("The file bad.MSMACRO is not a macro file.\n> %1").arg(bad)});
    QVERIFY(!QFile::exists(macroPath(QStringLiteral("bad"))));
    QCOMPARE(f.storedList(), batch ? (QStringList{"a", "good"}) : QStringList{"a"});
    if (!batch) {
        QCOMPARE(page->currentMacroName(), QStringLiteral("a"));
        QCOMPARE(f.table(), QStringLiteral("k4 K4"));
    }
    QVERIFY(QDir(macroDirPath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("import")).isEmpty());
}

// A macro of 100,000 events, within the size a settings file may have, imported and shown: of its
// events only the editor's one load reads any (the import checks its "Count" alone).
void TestMacroList::importOfManyEvents()
{
    QTemporaryDir outside;
    const QString file = outside.path() + QStringLiteral("/many.MSMACRO");
    const QByteArray contents = manyKeyEvents(100000);
    QVERIFY(contents.size() <= kMaxScreenedFileSize);
    writeBytes(file, contents);

    MacroPageFixture f;
    MacroDialog* page = f.open();
    MivoFileDialog::queueTestAnswer({file});
    quint64 start = macroEventKeysLookedUpOnThisThread();
    f.click("macroImport");
    const quint64 import = macroEventKeysLookedUpOnThisThread() - start;
    QVERIFY(f.shownTexts().isEmpty());
    QCOMPARE(f.storedList(), QStringList{"many"});
    QCOMPARE(page->currentMacroName(), QStringLiteral("many"));
    QVERIFY(!page->tableEvents().empty());

    start = macroEventKeysLookedUpOnThisThread();
    page->loadMacroFile();
    const quint64 editorLoad = macroEventKeysLookedUpOnThisThread() - start;
    QCOMPARE(editorLoad, 3 * quint64(kMaxMacroFileEvents));
    QCOMPARE(import, editorLoad);
}

void TestMacroList::longNames_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stored");     // listed and on a slot's button already, else brought in by IMPORT
    QTest::addColumn<QString>("notice");  // at IMPORT, or at SAVE of a stored one; "" for none
    // A new name leaves room for every file name made from it.
    QTest::newRow("IMPORT, 220 bytes") << 220 << false << "";
    QTest::newRow("IMPORT, 221 bytes") << 221 << false << "This name cannot be used for a macro.";
    QTest::newRow("IMPORT in BATCH mode, 221 bytes") << 221 << false << "This name cannot be used for a macro.";
    // A stored name keeps its place in the list and on its buttons; SAVE writes its file while the
    // working names beside it fit (227 bytes is the longest), and tells when they do not.
    QTest::newRow("stored, 227 bytes") << 227 << true << "";
    QTest::newRow("stored, 240 bytes") << 240 << true << "1 file(s) could not be written:";
}

// Names near the bounds of the file-name rule: a macro brought in by IMPORT is listed, shown,
// saved and read back, or refused with the notice and nothing left; a stored macro of a longer
// name stays listed, shown and on the button that uses it.
void TestMacroList::longNames()
{
    QFETCH(int, bytes);
    QFETCH(bool, stored);
    QFETCH(QString, notice);
    const bool batch = QByteArray(QTest::currentDataTag()).contains("BATCH");
    const QString name = nameOfBytes(bytes);
    QCOMPARE(name.toUtf8().size(), bytes);
    const QByteArray contents = "[Setting]\nCount=2\nMap_0=132\nDataL_0=5\nMap_1=4\nDataL_1=5\n";
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    if (stored) {
        writeBytes(macroPath(name), contents);
        f.listMacros({QStringLiteral("a"), name});
        ProfileRecord slot;
        slot.buttons[2] = macroAssignment(FunMacro, name);
        QVERIFY(writeProfileFile(slot, QStringLiteral("Profile 1")));
    } else {
        f.listMacros({QStringLiteral("a")});
    }
    MacroDialog* page = f.open();
    QTemporaryDir outside;
    const QString source = outside.path() + QLatin1Char('/') + name + QStringLiteral(".MSMACRO");
    if (stored) {
        page->macroList()->setCurrentRow(1);
    } else {
        if (batch)
            f.clickBox("macroBatch");
        writeBytes(source, contents);
        MivoFileDialog::queueTestAnswer({source});
        if (!notice.isEmpty())
            MivoMessageBox::queueTestAnswer(QDialog::Accepted);
        f.click("macroImport");
        if (!notice.isEmpty()) {
            QCOMPARE(f.shownTexts(), QStringList{notice + QStringLiteral("\n> ") + source});
            QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
            QCOMPARE(QDir(macroDirPath()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("a.MSMACRO")});
            return;
        }
        QCOMPARE(f.shownTexts(), QStringList());
    }
    QCOMPARE(f.listNames(), (QStringList{QStringLiteral("a"), name}));
    QCOMPARE(f.storedList(), (QStringList{QStringLiteral("a"), name}));
    QCOMPARE(page->currentMacroName(), name);
    QCOMPARE(f.table(), QStringLiteral("k5 K5"));

    f.click("macroInsertDelay");
    if (!notice.isEmpty())
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroSave");
    std::vector<MacroEvent> read;
    if (notice.isEmpty()) {
        QCOMPARE(f.shownTexts(), QStringList());
        QCOMPARE(readMacroFile(name, read), 3);
    } else {
        QCOMPARE(f.shownTexts(), QStringList{notice + QStringLiteral("\n> ") + macroPath(name)});
        QCOMPARE(readFileBytes(macroPath(name)), contents);
    }
    if (!stored)
        return;
    // The button still names it when the slots are read at a start.
    ConfigBlock block;
    loadDeviceSettings(block);
    QCOMPARE(block.profiles[0].buttons[2].macroname, name);
    QVERIFY(isMacroAssigned(name));
}

void TestMacroList::export_()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("b"), QStringLiteral("k5 K5"));
    f.writeMacro(QStringLiteral("c"), QStringLiteral("k6 K6"));
    f.listMacros({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    MacroDialog* page = f.open();
    QTemporaryDir out;

    // One macro: the proposed name is the macro's file name; a confirmed overwrite replaces.
    const QString target = out.path() + QStringLiteral("/chosen.MSMACRO");
    writeBytes(target, "old");
    MivoFileDialog::queueTestAnswer({target});
    f.click("macroExport");
    const QVector<MivoFileDialog::Shown> asked = MivoFileDialog::takeShownForTest();
    QCOMPARE(asked[0].kind, MivoFileDialog::SaveFile);
    QCOMPARE(asked[0].caption, QStringLiteral("Save Macro File"));
    QCOMPARE(asked[0].dir, QStringLiteral("a.MSMACRO"));
    QCOMPARE(readFileBytes(target), readFileBytes(macroPath(QStringLiteral("a"))));

    // BATCH: the checked macros into a directory; an existing file there is not replaced.
    f.clickBox("macroBatch");
    QCOMPARE(f.listNames(), (QStringList{"[a]", "[b]", "[c]"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("a"));
    auto check = [&](int row) {
        qobject_cast<QCheckBox*>(page->macroList()->itemWidget(page->macroList()->item(row)))->setChecked(true);
    };
    check(0);
    check(2);
    writeBytes(out.path() + QStringLiteral("/c.MSMACRO"), "keep");
    MivoFileDialog::queueTestAnswer({out.path()});
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    CapturedLog log;
    f.click("macroExport");
    QCOMPARE(MivoFileDialog::takeShownForTest().at(0).kind, MivoFileDialog::ExistingDirectory);
    QCOMPARE(readFileBytes(out.path() + QStringLiteral("/a.MSMACRO")), readFileBytes(macroPath(QStringLiteral("a"))));
    QVERIFY(!QFile::exists(out.path() + QStringLiteral("/b.MSMACRO")));
    QCOMPARE(readFileBytes(out.path() + QStringLiteral("/c.MSMACRO")), QByteArray("keep"));
    QCOMPARE(f.shownTexts(),
             QStringList{QStringLiteral("1 file(s) already exist and were not replaced:\n> %1").arg(out.path() + "/c.MSMACRO")});
    QCOMPARE(loggedByMacroPage(QtInfoMsg, out.path() + "/c.MSMACRO"), 1);  // refused, not failed

    // BATCH off again: plain items, the same macro current.
    f.clickBox("macroBatch");
    QCOMPARE(f.listNames(), (QStringList{"a", "b", "c"}));
    QCOMPARE(page->currentMacroName(), QStringLiteral("a"));
}

QTEST_MAIN(TestMacroList)
#include "tst_macrolist.moc"
