// The gun set: the events the dialog builds from its bullets, the bullet count, its look, and the
// GUN SET road of the macro page (the file it writes under a free name, the list, the limit of 50
// macros, a refused name, the bound of a new name, No, a write that fails).

#include "macropagefixture.h"

#include "macro/mivogunsetdialog.h"
#include "support/longnames.h"
#include "support/modaldialog.h"

#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Looks a spin box up by object name, such as "gunY3" for the Y box of the fourth bullet;
// findChild gives null when no child has that name.
QSpinBox* spin(QWidget* dialog, const QString& name)
{
    return dialog->findChild<QSpinBox*>(name);
}

// Picks a bullet count through the gunBullets button's menu, whose actions are taken in order as
// counts from 1: count 2 triggers the action at index 1, so count must lie between 1 and the
// number of actions.
void setBullets(MivoGunsetDialog* dialog, int count)
{
    dialog->findChild<MivoPushButton*>(QStringLiteral("gunBullets"))->menu()->actions().at(count - 1)->trigger();
}

// Clicks a tool button of the gun set dialog by object name; the dialog's Yes and No are found
// this way as msgBoxYesBtn and msgBoxNoBtn.
void click(MivoGunsetDialog* dialog, const char* name)
{
    QTest::mouseClick(dialog->findChild<QToolButton*>(QLatin1String(name)), Qt::LeftButton);
}

// Presses GUN SET the only way a user can, by keyboard focus and Space, and lets `fill` work the
// dialog once it runs; returns whether the dialog opened. A dialog `fill` leaves open is closed.
bool runGunSet(MacroPageFixture& f, const std::function<void(MivoGunsetDialog*)>& fill)
{
    // The watch runs `fill` on the dialog once it is shown. `fill` is copied into the lambda, so
    // the lambda does not keep a reference to this call's argument.
    const auto watch = whenDialogOpens<MivoGunsetDialog>([fill](MivoGunsetDialog& d) { fill(&d); });
    MivoPushButton* button = f.button("macroGunSet");
    // Focus must be on the button before Space, or the key press goes nowhere and the dialog never
    // opens.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    // A dialog that opened has run and closed within the key press.
    watch->stopped = true;
    // met tells whether the watch saw a gun set dialog during the key press; it stays false when
    // the page refuses before opening one, as at 50 macros.
    return watch->met;
}

} // namespace

// Each test builds its own MacroPageFixture, so macro files, MACRO_LIST and queued message box
// answers never carry from one test to the next.
class TestGunSet : public QObject {
    Q_OBJECT

private slots:
    void patternOfTheBullets_data();
    void patternOfTheBullets();
    void fewerBulletsKeepTheirValues();
    void dialogLook();
    void gunSetWritesAFreeName();
    void refusedAtFiftyMacros_data();
    void refusedAtFiftyMacros();
    void namesTheDialogRefuses();
    void longNames_data();
    void longNames();
    void noChangesNothing();
    void aFailedWriteListsNothing();
};

// The expected patterns show how bullets become events. Each bullet is a press and release of
// button 1. A nonzero y is a move with y in the high byte, and a nonzero x is a move with x in the
// low byte, as unsigned bytes: -100 gives m156.0 and -1 gives m0.255. The delay follows in units
// of 10 ms, with the remainder dropped.
void TestGunSet::patternOfTheBullets_data()
{
    QTest::addColumn<int>("bullets");
    QTest::addColumn<QString>("values");  // per bullet "delay,y,x"; "-" an emptied delay box
    QTest::addColumn<QString>("pattern");
    QTest::newRow("one bullet") << 1 << "100,0,0" << "b1 B1 d10";
    QTest::newRow("up 100") << 1 << "100,-100,0" << "b1 B1 m156.0 d10";
    QTest::newRow("left 1") << 1 << "100,0,-1" << "b1 B1 m0.255 d10";
    QTest::newRow("down 100, right 3") << 1 << "100,100,3" << "b1 B1 m100.0 m0.3 d10";
    // 5 ms divided by 10 is 0, so the delay event is still written, as d0.
    QTest::newRow("delay 5") << 1 << "5,0,0" << "b1 B1 d0";
    QTest::newRow("delay 999") << 1 << "999,0,0" << "b1 B1 d99";
    // 105 ms gives d10 because the 5 ms past 100 is dropped.
    QTest::newRow("105 ms is 100") << 1 << "105,0,0" << "b1 B1 d10";
    // With its delay box emptied, the bullet ends on its move and has no delay event at all.
    QTest::newRow("an emptied delay box") << 1 << "-,2,0" << "b1 B1 m2.0";
    // Five bullets chain in order. The second bullet (20,-2,2) gives m254.0 m0.2 d2, and the
    // fourth (40,-4,-4) gives m252.0 m0.252 d4.
    QTest::newRow("five bullets") << 5 << "10,1,1 20,-2,2 30,3,-3 40,-4,-4 50,5,5"
                                  << "b1 B1 m1.0 m0.1 d1 b1 B1 m254.0 m0.2 d2 b1 B1 m3.0 m0.253 d3 "
                                     "b1 B1 m252.0 m0.252 d4 b1 B1 m5.0 m0.5 d5";
}

void TestGunSet::patternOfTheBullets()
{
    QFETCH(int, bullets);
    QFETCH(QString, values);
    // The fixture is built even for a bare dialog, so the test has its private world and a UI
    // scale of 1.0.
    MacroPageFixture f;
    MivoGunsetDialog dialog(nullptr, 1.0);
    setBullets(&dialog, bullets);
    const QStringList perBullet = values.split(QLatin1Char(' '));
    for (int i = 0; i < perBullet.size(); ++i) {
        const QStringList v = perBullet[i].split(QLatin1Char(','));
        // "-" clears the text in the spin box's line edit rather than setting a value, so the
        // dialog sees a delay box with nothing in it.
        if (v[0] == QLatin1String("-"))
            spin(&dialog, QStringLiteral("gunDelay%1").arg(i))->findChild<QLineEdit*>()->clear();
        else
            spin(&dialog, QStringLiteral("gunDelay%1").arg(i))->setValue(v[0].toInt());
        spin(&dialog, QStringLiteral("gunY%1").arg(i))->setValue(v[1].toInt());
        spin(&dialog, QStringLiteral("gunX%1").arg(i))->setValue(v[2].toInt());
    }
    dialog.findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
    // OnYesClick is called directly, without a click; with a name set, the dialog accepts and
    // builds its events.
    dialog.OnYesClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.gunFileName(), QStringLiteral("ak"));
    QTEST(tokens(dialog.events()), "pattern");
}

// The dialog opens with 5 bullets. Lowering the count hides the boxes of the dropped bullets but
// keeps their values, so raising the count again shows them as they were.
void TestGunSet::fewerBulletsKeepTheirValues()
{
    MacroPageFixture f;
    MivoGunsetDialog dialog(nullptr, 1.0);
    QCOMPARE(dialog.bulletCount(), 5);
    QCOMPARE(dialog.findChild<MivoPushButton*>(QStringLiteral("gunBullets"))->text(), QStringLiteral("5"));
    // Y is set to 7 only on bullets 2 to 4, which the next step hides.
    for (int i = 2; i < 5; ++i)
        spin(&dialog, QStringLiteral("gunY%1").arg(i))->setValue(7);
    setBullets(&dialog, 2);
    QCOMPARE(dialog.findChild<MivoPushButton*>(QStringLiteral("gunBullets"))->text(), QStringLiteral("2"));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(spin(&dialog, QStringLiteral("gunDelay%1").arg(i))->isVisibleTo(&dialog), i < 2);
    dialog.findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
    dialog.OnYesClick();
    // Only the two shown bullets count. Their untouched delay boxes give d10, the same as a delay
    // of 100.
    QCOMPARE(tokens(dialog.events()), QStringLiteral("b1 B1 d10 b1 B1 d10"));

    setBullets(&dialog, 4);
    QVERIFY(spin(&dialog, QStringLiteral("gunY3"))->isVisibleTo(&dialog));
    // Bullet 3 comes back with the 7 set before it was hidden.
    QCOMPARE(spin(&dialog, QStringLiteral("gunY3"))->value(), 7);
    // A second Yes builds the pattern afresh.
    dialog.OnYesClick();
    // Four bullets now; bullets 2 and 3 each add m7.0 before their d10.
    QCOMPARE(tokens(dialog.events()), QStringLiteral("b1 B1 d10 b1 B1 d10 b1 B1 m7.0 d10 b1 B1 m7.0 d10"));
}

void TestGunSet::dialogLook()
{
    // Both the fixture and the dialog use scale 1.5, so the sizes checked here are the scaled
    // ones.
    MacroPageFixture f(1.5);
    MivoGunsetDialog dialog(nullptr, 1.5);
    QCOMPARE(dialog.size(), QSize(928, 600));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Gun Set"));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // The event list exists but takes no room in the dialog.
    QCOMPARE(dialog.eventList()->geometry().size(), QSize(0, 0));
    QCOMPARE(spin(&dialog, QStringLiteral("gunX4"))->geometry(), QRect(660, 318, 81, 30));
    // The pictures it names are built, and the background's transparency gives the outline.
    const QString skin = QStringLiteral(MOUSECFG_BUILD_APP_DIR "/skin/");
    for (const char* picture : {"dlg_gun", "gunset_bullet", "bulletsel", "icondelay", "mouse_move"})
        QVERIFY2(!QImage(skin + QLatin1String(picture) + QStringLiteral(".png")).isNull(), picture);
    const QImage background(skin + QStringLiteral("dlg_gun.png"));
    QVERIFY(background.hasAlphaChannel());
    // A clear corner and an opaque middle in dlg_gun.png give the dialog its outline.
    QCOMPARE(qAlpha(background.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(background.pixel(background.width() / 2, background.height() / 2)), 255);
}

// ak and ak_2 exist, and the list has a free key between ak and x. The gun set named ak must be
// written as ak_3, take the free key, and become the page's current macro with its delay settings.
void TestGunSet::gunSetWritesAFreeName()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("ak"), QStringLiteral("k4 K4"));
    f.writeMacro(QStringLiteral("ak_2"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("ak"), QString(), QStringLiteral("x")});
    // x is written after the list, with delay type 0, so the delay settings checked later come
    // from the new macro and not from x.
    f.writeMacro(QStringLiteral("x"), QStringLiteral("k5 K5"), 0);
    MacroDialog* page = f.open();
    QVERIFY(runGunSet(f, [](MivoGunsetDialog* d) {
        setBullets(d, 1);
        d->findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
        click(d, "msgBoxYesBtn");
    }));

    // ak and ak_2 exist (ak_2 without a list entry): the pattern becomes ak_3, in the free key.
    const QString name = QStringLiteral("ak_3");
    // In MACRO_LIST the new name fills the free second key.
    QCOMPARE(f.storedList(), (QStringList{QStringLiteral("ak"), name, QStringLiteral("x")}));
    // The page's list shows the new macro after the ones already listed, not in its key order.
    QCOMPARE(f.listNames(), (QStringList{QStringLiteral("ak"), QStringLiteral("x"), name}));
    QCOMPARE(f.page->currentMacroName(), name);
    QCOMPARE(f.edit("macroNameEdit")->text(), name);
    QCOMPARE(f.table(), QStringLiteral("b1 B1 d10"));
    // The new macro brings delay type 1: recorded delays on, default delay off.
    QCOMPARE(page->delayType(), 1);
    QVERIFY(f.box("macroRecordDelay")->isChecked() && !f.box("macroDefaultDelayBox")->isChecked());

    QSettings file(macroPath(name), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Setting"));
    QStringList keys = file.childKeys();
    keys.sort();
    // The file holds exactly these keys, three of each indexed key for the three events, and
    // nothing more.
    QCOMPARE(keys, (QStringList{"Count", "DataH_0", "DataH_1", "DataH_2", "DataL_0", "DataL_1", "DataL_2",
                                "DefaultDelay", "DelayType", "LoopTime", "LoopType", "MacroFilePath", "Map_0",
                                "Map_1", "Map_2"}));
    // Event i is stored as Map_i, DataH_i and DataL_i. Here b1 and B1 appear as Map 0x81 and 0x01
    // with DataL 1, and d10 appears as Map 6 with DataL 10.
    const std::pair<const char*, int> values[] = {
        {"Count", 3},   {"DefaultDelay", 10}, {"DelayType", 1}, {"LoopType", 0}, {"LoopTime", 1},
        {"Map_0", 0x81}, {"DataH_0", 0},      {"DataL_0", 1},   {"Map_1", 0x01}, {"DataH_1", 0},
        {"DataL_1", 1},  {"Map_2", 6},        {"DataH_2", 0},   {"DataL_2", 10}};
    for (const auto& v : values)
        QVERIFY2(file.value(QLatin1String(v.first)).toInt() == v.second, v.first);
    // MacroFilePath holds the file's own full path.
    QCOMPARE(file.value(QStringLiteral("MacroFilePath")).toString(), macroPath(name));
    // The other files are as they were.
    std::vector<MacroEvent> other;
    // ak_2 shares the typed name's stem but is left untouched.
    readMacroFile(QStringLiteral("ak_2"), other);
    QCOMPARE(tokens(other), QStringLiteral("k4 K4"));
}

void TestGunSet::refusedAtFiftyMacros_data()
{
    QTest::addColumn<int>("listed");
    QTest::newRow("50 macros") << 50;
    QTest::newRow("49 macros") << 49;
}

// At 50 listed macros, GUN SET warns and never opens the dialog, so nothing is written. At 49 the
// dialog opens, and ak becomes the 50th entry.
void TestGunSet::refusedAtFiftyMacros()
{
    QFETCH(int, listed);
    MacroPageFixture f;
    QStringList names;
    for (int i = 0; i < listed; ++i)
        names << QStringLiteral("m%1").arg(i);
    f.listMacros(names);
    f.open();
    // Only the refused case shows a box; without a queued answer it would still be answered No but
    // recorded, and the shown-box checks would no longer hold.
    if (listed == 50)
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    const bool opened = runGunSet(f, [](MivoGunsetDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
        click(d, "msgBoxYesBtn");
    });
    if (listed == 50) {
        QVERIFY(!opened);
        const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, 1);
        QCOMPARE(shown[0].heading, QStringLiteral("WARNING"));
        QCOMPARE(shown[0].text, QStringLiteral("TOO MANY MACROS TO BE CREATE!"));
        QCOMPARE(f.storedList(), names);
        QVERIFY(!QFileInfo::exists(macroPath(QStringLiteral("ak"))));
    } else {
        QVERIFY(opened);
        QCOMPARE(f.storedList(), names + QStringList{QStringLiteral("ak")});
        QCOMPARE(f.page->currentMacroName(), QStringLiteral("ak"));
    }
}

// An empty name and "../ak" each get a notice while the dialog stays open, which is why two
// answers are queued. A name of two blanks is accepted and written under that name.
void TestGunSet::namesTheDialogRefuses()
{
    MacroPageFixture f;
    f.open();
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    QVERIFY(runGunSet(f, [](MivoGunsetDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("gunFileName"));
        click(d, "msgBoxYesBtn");  // empty
        QVERIFY(d->isVisible());
        // The refused empty name leaves the event list empty.
        QCOMPARE(d->eventList()->count(), 0);
        edit->setText(QStringLiteral("../ak"));
        click(d, "msgBoxYesBtn");
        QVERIFY(d->isVisible());
        // A name of blanks is a name.
        edit->setText(QStringLiteral("  "));
        click(d, "msgBoxYesBtn");
    }));
    QCOMPARE(f.shownTexts(), (QStringList{QStringLiteral("Please input file name."),
                                          QStringLiteral("This name cannot be used for a macro.")}));
    // No ak.MSMACRO appears in the config directory.
    QVERIFY(!QFileInfo::exists(configDirPath() + QStringLiteral("/ak.MSMACRO")));
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("  ")});
    QVERIFY(QFileInfo::exists(macroPath(QStringLiteral("  "))));
}

void TestGunSet::longNames_data()
{
    QTest::addColumn<int>("bytes");       // the typed name's length in UTF-8
    QTest::addColumn<bool>("taken");      // a macro of the typed name exists: the pattern takes "_2"
    QTest::addColumn<QString>("notice");  // "" when the pattern is written
    // Refused by the open dialog, which keeps the pattern entered; the name one character shorter
    // then writes it.
    QTest::addColumn<bool>("shortened");
    // The limit is 220 UTF-8 bytes including any suffix: 218 bytes plus "_2" is 220 and passes,
    // while 219 plus "_2" is 221 and is refused.
    QTest::newRow("220 bytes") << 220 << false << "" << false;
    QTest::newRow("221 bytes") << 221 << false << "This name cannot be used for a macro." << false;
    QTest::newRow("221 bytes, the dialog keeps the pattern")
        << 221 << false << "This name cannot be used for a macro." << true;
    QTest::newRow("218 bytes taken, 220 with _2") << 218 << true << "" << false;
    QTest::newRow("219 bytes taken, 221 with _2") << 219 << true << "This name cannot be used for a macro." << false;
}

// A pattern's name, with the suffix a taken name gets, is a new name: at most 220 bytes. Within
// it the pattern is written, listed and read back; past it the notice says so, and nothing is
// written or listed. A typed name past it is refused while the dialog is open, the bullets and
// their values as they were.
void TestGunSet::longNames()
{
    QFETCH(int, bytes);
    QFETCH(bool, taken);
    QFETCH(QString, notice);
    QFETCH(bool, shortened);
    const QString typed = nameOfBytes(bytes);
    // The name must have exactly the length in bytes the row asks for, or the row would test the
    // wrong side of the limit.
    QCOMPARE(typed.toUtf8().size(), bytes);
    // The expected name: one character shorter after a refusal, typed plus "_2" when taken, else
    // as typed.
    const QString name = shortened ? typed.chopped(1) : taken ? typed + QStringLiteral("_2") : typed;
    // Two bullets, each "delay,y,x", and the pattern they make.
    const QStringList values{QStringLiteral("30,-2,3"), QStringLiteral("50,4,0")};
    // 30,-2,3 gives m254.0 m0.3 d3, and 50,4,0 gives m4.0 d5; a single untouched bullet gives b1
    // B1 d10.
    const QString pattern = shortened ? QStringLiteral("b1 B1 m254.0 m0.3 d3 b1 B1 m4.0 d5") : QStringLiteral("b1 B1 d10");
    MacroPageFixture f;
    QStringList listed{QStringLiteral("a")};
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    // The taken name is both written and listed, so the page must add "_2".
    if (taken) {
        f.writeMacro(typed, QStringLiteral("k5 K5"));
        listed << typed;
    }
    f.listMacros(listed);
    // Hidden files are included, so a leftover file from a refused write would also show.
    const QStringList filesBefore = QDir(macroDirPath()).entryList(QDir::Files | QDir::Hidden);
    f.open();
    // An answer is queued only when a notice is expected. Any other box is answered No and
    // recorded, and the shownTexts checks would then catch it.
    if (!notice.isEmpty())
        MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    QVERIFY(runGunSet(f, [&](MivoGunsetDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("gunFileName"));
        // Without shortening, the dialog is given one bullet and the typed name only; any refusal
        // is checked after the dialog closes.
        if (!shortened) {
            setBullets(d, 1);
            edit->setText(typed);
            click(d, "msgBoxYesBtn");
            return;
        }
        setBullets(d, values.size());
        const auto boxes = [d](int i) {
            return QVector<QSpinBox*>{spin(d, QStringLiteral("gunDelay%1").arg(i)), spin(d, QStringLiteral("gunY%1").arg(i)),
                                      spin(d, QStringLiteral("gunX%1").arg(i))};
        };
        for (int i = 0; i < values.size(); ++i) {
            const QStringList v = values[i].split(QLatin1Char(','));
            for (int k = 0; k < 3; ++k)
                boxes(i)[k]->setValue(v[k].toInt());
        }
        edit->setText(typed);
        click(d, "msgBoxYesBtn");
        // Told while the dialog stays open, with everything entered as it was.
        QVERIFY2(d->isVisible(), "the dialog closed on a refused name");
        QCOMPARE(f.shownTexts(), QStringList{notice});
        QCOMPARE(d->bulletCount(), int(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            QStringList shown;
            for (const QSpinBox* box : boxes(i))
                shown << QString::number(box->value());
            QCOMPARE(shown.join(QLatin1Char(',')), values[i]);
        }
        QCOMPARE(edit->text(), typed);
        // The name one character shorter must now pass with the same bullets.
        edit->setText(name);
        click(d, "msgBoxYesBtn");
    }));
    // A failed QVERIFY or QCOMPARE inside the lambda returns only from the lambda, so the test
    // stops here instead of going on with its later checks.
    if (QTest::currentTestFailed())
        return;
    // A refused name, the taken case included, leaves the list and the macro directory exactly as
    // before.
    if (!notice.isEmpty() && !shortened) {
        QCOMPARE(f.shownTexts(), QStringList{notice});
        QCOMPARE(f.storedList(), listed);
        QCOMPARE(QDir(macroDirPath()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        return;
    }
    // When accepted, the pattern is listed after the existing entries, shown on the page and read
    // back from its file unchanged.
    QCOMPARE(f.shownTexts(), QStringList());
    QCOMPARE(f.storedList(), listed + QStringList{name});
    QCOMPARE(f.page->currentMacroName(), name);
    QCOMPARE(f.table(), pattern);
    std::vector<MacroEvent> read;
    readMacroFile(name, read);
    QCOMPARE(tokens(read), pattern);
}

// An inserted delay row is left unsaved, then the gun set dialog is closed with No. The page keeps
// that row and delay type 0, and no file or list entry is added.
void TestGunSet::noChangesNothing()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"), 0);
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    f.click("macroInsertDelay");  // an unsaved row
    QVERIFY(runGunSet(f, [](MivoGunsetDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
        click(d, "msgBoxNoBtn");
    }));
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
    QCOMPARE(QDir(macroDirPath()).entryList(QDir::Files), QStringList{QStringLiteral("a.MSMACRO")});
    // The inserted row shows as d1 after the file's k4 K4.
    QCOMPARE(f.table(), QStringLiteral("k4 K4 d1"));
    QCOMPARE(page->delayType(), 0);
}

// The macro directory is replaced by a plain file, so writing ak fails. The page reports the path
// and neither lists nor selects the new name.
void TestGunSet::aFailedWriteListsNothing()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"), 0);
    f.listMacros({QStringLiteral("a")});
    f.open();
    // The macro directory cannot be written: a file stands in its place.
    QString dir = macroDirPath();
    // macroDirPath ends with a separator, as macroPath shows by appending the name straight to it;
    // chopping it gives a path that the file can take.
    dir.chop(1);
    QVERIFY(QDir(dir).removeRecursively());
    {
        // The scope closes the file at once, so only its presence blocks the directory.
        QFile blocker(dir);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // This answer is for the notice about the failed write.
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    QVERIFY(runGunSet(f, [](MivoGunsetDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("gunFileName"))->setText(QStringLiteral("ak"));
        click(d, "msgBoxYesBtn");
    }));
    QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("1 file(s) could not be written:\n> %1").arg(macroPath("ak"))});
    QCOMPARE(f.storedList(), QStringList{QStringLiteral("a")});
    QCOMPARE(f.listNames(), QStringList{QStringLiteral("a")});
    QCOMPARE(f.page->currentMacroName(), QStringLiteral("a"));
    QCOMPARE(f.edit("macroNameEdit")->text(), QStringLiteral("a"));
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared,
// each data-driven test once per row.
QTEST_MAIN(TestGunSet)
#include "tst_gunset.moc"
