/*
 * Tests the macro-select dialog against a macro list written into the user configuration INI under
 * MACRO_LIST/<index> before each dialog is built. Each test constructs the dialog from a window
 * title, a heading, a preset macro name, a loop count and a mode. It then checks what the menu
 * offers, what the macro button and the three mode buttons show, and what macroName, loopCount and
 * selectedMode report after Yes, No or Escape. A ButtonDialogEnv is created in init and deleted in
 * cleanup around each test function.
 */
#include "pages/buttons/mivomacroselect.h"

#include "buttondialogtest.h"
#include "storage/settings.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"

#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

namespace {

// Uses the list position as the key index, so an empty name still occupies its slot; {"a", "",
// "c"} writes MACRO_LIST/0=a, MACRO_LIST/1 empty and MACRO_LIST/2=c. Keys past the list's end are
// left as they are. The QSettings object flushes when it goes out of scope, before the dialog
// reads the file.
void writeMacroList(const QStringList& names)
{
    QSettings s(userConfigIniPath(), QSettings::IniFormat);
    for (int i = 0; i < names.size(); ++i)
        s.setValue(QStringLiteral("MACRO_LIST/%1").arg(i), names[i]);
}

// Keeps the menu's order, so one comparison checks both which entries were offered and in what
// order.
QStringList menuTexts(const MivoMacroSelect& dialog)
{
    QStringList texts;
    for (QAction* action : dialog.macroMenu()->actions())
        texts << action->text();
    return texts;
}

}  // namespace

class TestMacroSelect : public QObject {
    Q_OBJECT

    ButtonDialogEnv* m_env = nullptr;

private slots:
    void init() { m_env = new ButtonDialogEnv; }
    // QtTest calls cleanup after every test function, failed ones included, so each test gets a
    // new environment.
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    void freshChoice();
    void listOffersTheNamedEntriesInOrder();
    void presetNameStaysUntilAnotherIsPicked();
    void modesAreExclusive();
    void storedModeOutsideTheThreeChecksTheFirst_data();
    void storedModeOutsideTheThreeChecksTheFirst();
    void loopCountStaysWithinAByte_data();
    void loopCountStaysWithinAByte();
    void geometryAndTexts();
};

void TestMacroSelect::freshChoice()
{
    writeMacroList({"jump"});
    // An empty preset name, loop count 1 and mode 0 make a new choice: the button shows no text
    // and only the first mode is checked.
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QString(), 1, 0);
    QVERIFY(dialog.macroButton()->text().isEmpty());
    QCOMPARE(dialog.loopEdit()->text(), QStringLiteral("1"));
    QVERIFY(dialog.modeButton(0)->isButtonChecked());
    QVERIFY(!dialog.modeButton(1)->isButtonChecked());
    // The same dialog is run three times; Yes is checked for the values it reports, while No and
    // Escape must both end with Rejected.
    QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.yesButton()); }), int(QDialog::Accepted));
    QCOMPARE(dialog.macroName(), QString());
    QCOMPARE(dialog.loopCount(), 1);
    QCOMPARE(dialog.selectedMode(), 0);
    QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.noButton()); }), int(QDialog::Rejected));
    QCOMPARE(runDialog(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), int(QDialog::Rejected));
}

void TestMacroSelect::listOffersTheNamedEntriesInOrder()
{
    // Entry 1 is free, entry 3 holds a name no macro file can have.
    writeMacroList({"a", "", "c", "x/y", "e"});
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QString(), 1, 0);
    // Entries 1 (empty) and 3 (a slash) are skipped, so the menu holds three actions. macroAction
    // still takes the list index, which is why index 2 gives "c".
    QCOMPARE(menuTexts(dialog), QStringList({"a", "c", "e"}));
    QVERIFY(dialog.macroAction(1) == nullptr);
    QVERIFY(dialog.macroAction(3) == nullptr);
    QVERIFY(dialog.macroButton()->menu() == dialog.macroMenu());
    dialog.macroAction(2)->trigger();
    QCOMPARE(dialog.macroName(), QStringLiteral("c"));
    QCOMPARE(dialog.macroButton()->text(), QStringLiteral("c"));
    QCOMPARE(dialog.macroButton()->toolTip(), QStringLiteral("c"));

    // All five slots emptied overwrite every earlier key, leaving a menu without actions.
    writeMacroList({"", "", "", "", ""});
    MivoMacroSelect empty(QString(), QStringLiteral("MACRO SELECT"), QString(), 1, 0);
    QVERIFY(empty.macroMenu()->actions().isEmpty());
}

void TestMacroSelect::presetNameStaysUntilAnotherIsPicked()
{
    writeMacroList({"a", "b"});
    // A preset name absent from the list is still shown and reported. Loop 9 and mode 1 are taken
    // as given, and only picking an entry replaces the name.
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QStringLiteral("gone"), 9, 1);
    QCOMPARE(dialog.macroButton()->text(), QStringLiteral("gone"));
    QCOMPARE(dialog.macroName(), QStringLiteral("gone"));
    QCOMPARE(dialog.loopCount(), 9);
    QCOMPARE(dialog.selectedMode(), 1);
    dialog.macroAction(1)->trigger();
    QCOMPARE(dialog.macroName(), QStringLiteral("b"));
}

void TestMacroSelect::modesAreExclusive()
{
    writeMacroList({"a"});
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QString(), 1, 0);
    dialog.show();
    clickWidget(dialog.modeButton(2));
    QVERIFY(!dialog.modeButton(0)->isButtonChecked());
    QVERIFY(dialog.modeButton(2)->isButtonChecked());
    clickWidget(dialog.modeButton(2));  // the press unchecks it, the click checks it again
    QVERIFY(dialog.modeButton(2)->isButtonChecked());
    QCOMPARE(dialog.selectedMode(), 2);
    clickWidget(dialog.modeButton(1));
    QCOMPARE(dialog.selectedMode(), 1);
    // Picking mode 1 unchecks mode 2, so selectedMode follows the one checked button.
    QVERIFY(!dialog.modeButton(2)->isButtonChecked());
}

void TestMacroSelect::storedModeOutsideTheThreeChecksTheFirst_data()
{
    QTest::addColumn<int>("mode");
    // 3 is the first value past the three modes, 255 the top of an unsigned byte, -1 a negative
    // value.
    QTest::newRow("3") << 3;
    QTest::newRow("255") << 255;
    QTest::newRow("-1") << -1;
}

void TestMacroSelect::storedModeOutsideTheThreeChecksTheFirst()
{
    QFETCH(int, mode);
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QString(), 1, mode);
    QCOMPARE(dialog.selectedMode(), 0);
    QVERIFY(dialog.modeButton(0)->isButtonChecked());
    dialog.selectMode(mode);  // nothing outside the three is addressed
    QCOMPARE(dialog.selectedMode(), 0);
    // The first button is now unchecked, yet selectedMode still reports 0, so 0 is also what comes
    // back with no button checked.
    QVERIFY(!dialog.modeButton(0)->isButtonChecked());
}

void TestMacroSelect::loopCountStaysWithinAByte_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yesEnabled");
    // Yes is enabled only for a loop count of 1 to 255; empty text, 0 and 256 disable it. A stored
    // 0 or 300 left untouched disables it too.
    QTest::newRow("1") << 1 << "1" << true;
    QTest::newRow("255") << 1 << "255" << true;
    QTest::newRow("empty") << 1 << "" << false;
    QTest::newRow("0") << 1 << "0" << false;
    QTest::newRow("256") << 1 << "256" << false;
    QTest::newRow("stored 0, untouched") << 0 << QString() << false;
    QTest::newRow("stored 300, untouched") << 300 << QString() << false;
}

void TestMacroSelect::loopCountStaysWithinAByte()
{
    QFETCH(int, preset);
    QFETCH(QString, typed);
    QFETCH(bool, yesEnabled);
    MivoMacroSelect dialog(QString(), QStringLiteral("MACRO SELECT"), QString(), preset, 0);
    // A null string marks rows that keep the text the constructor put in the edit; an empty
    // non-null string is typed to clear it.
    if (!typed.isNull())
        dialog.loopEdit()->setText(typed);
    QCOMPARE(dialog.yesButton()->isEnabled(), yesEnabled);
    if (yesEnabled) {
        QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.yesButton()); }), int(QDialog::Accepted));
        // The accepted count is the typed number itself, e.g. "255" gives 255.
        QCOMPARE(dialog.loopCount(), typed.toInt());
    }
}

void TestMacroSelect::geometryAndTexts()
{
    setUiScale(1.5);
    MivoMacroSelect dialog(QStringLiteral("title"), QStringLiteral("MACRO SELECT"), QString(), 1, 0);
    // Without a parent the dialog is a top-level frameless window of the Dialog type, titled by
    // its first constructor argument.
    QVERIFY(dialog.parent() == nullptr);
    QCOMPARE(dialog.size(), QSize(717, 463));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("title"));
    QCOMPARE(dialog.headingLabel()->m_Text, QStringLiteral("MACRO SELECT"));
    QCOMPARE(dialog.headingLabel()->geometry(), QRect(123, 30, 448, 30));
    QCOMPARE(dialog.macroButton()->geometry(), QRect(123, 99, 225, 36));
    QCOMPARE(dialog.loopEdit()->geometry(), QRect(153, 190, 120, 30));
    QCOMPARE(dialog.modeButton(1)->geometry(), QRect(123, 228, 30, 30));
    QCOMPARE(dialog.modeLabel(2)->geometry(), QRect(165, 273, 450, 36));
    QCOMPARE(dialog.modeLabel(0)->m_Text, QStringLiteral("LOOPS TIME(1-255)"));
    QCOMPARE(dialog.modeLabel(1)->m_Text, QStringLiteral("REPEAT RUN WHEN KEY DOWN"));
    QCOMPARE(dialog.modeLabel(2)->m_Text, QStringLiteral("REPEAT RUN UNTILL THE KEY DOWN"));
    QCOMPARE(dialog.yesButton()->text(), QStringLiteral("Yes"));
    QCOMPARE(dialog.noButton()->text(), QStringLiteral("No"));
    // The menu is as wide as the macro button it drops from, 225 at scale 1.5.
    QCOMPARE(dialog.macroMenu()->width(), 225);
}

QTEST_MAIN(TestMacroSelect)
#include "tst_macroselect.moc"
