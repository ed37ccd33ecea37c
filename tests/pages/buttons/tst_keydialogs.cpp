// The single-key, combo-key and fire-key dialogs, fed key records through the keyboard hook's
// test seam (offscreen; the X11 test types real keys).

#include "pages/buttons/mivocombokeywindow.h"
#include "pages/buttons/mivofirekeywindow.h"
#include "pages/buttons/mivosinglekeywindow.h"

#include "buttondialogtest.h"
#include "platform/keyboardhook.h"
#include "storage/records.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Hands the dialogs a hook record: scan code and flags as a PC keyboard hook reports them.
bool key(quint32 scanCode, quint32 flags)
{
    KeyHookRecord record;
    record.scanCode = scanCode;
    record.flags = flags;
    // The result is true when the hook swallows the record: the single-key and fire-key dialogs
    // pass Escape on and give false, while the combo dialog swallows it and gives true.
    return KeyboardHook::injectForTest(record);
}

// "1D+ 1E+ 1E- ...": make byte in hex, then + for a press (flags 0) or - for a release (0x80);
// a third field gives the flags in hex instead ("38:21").
void keys(const QString& sequence)
{
    // Empty parts are skipped, so doubled spaces are harmless; the return value of each injection
    // is ignored here, and tests that care call key() directly.
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Example: "38:21" sends scan code 0x38 with flags 0x21, taken verbatim rather than built
        // from a suffix.
        if (step.contains(QLatin1Char(':'))) {
            key(step.section(QLatin1Char(':'), 0, 0).toUInt(nullptr, 16),
                step.section(QLatin1Char(':'), 1, 1).toUInt(nullptr, 16));
        } else {
            // Example: "1E-" drops the last character to read 0x1E and sends flags 0x80; any last
            // character other than '-' yields flags 0.
            key(step.left(step.size() - 1).toUInt(nullptr, 16), step.endsWith(QLatin1Char('-')) ? 0x80 : 0);
        }
    }
}

}  // namespace

// Qt Test runs init before and cleanup after every test function, so each one gets its own
// ButtonDialogEnv and ends with every keyboard hook gone.
class TestKeyDialogs : public QObject {
    Q_OBJECT

    ButtonDialogEnv* m_env = nullptr;

private slots:
    void init() { m_env = new ButtonDialogEnv; }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
        // Dialogs are stack locals of the test functions, so by now they are destroyed; a hook
        // still counted here would outlive its dialog.
        QCOMPARE(KeyboardHook::liveCount(), 0);
    }

    void dialogsLookAsTheButtonPageExpects();

    // Each _data function fills a table whose rows Qt Test feeds, one run per row, to the test of
    // the same name through QFETCH.
    void singleKeyNames_data();
    void singleKeyNames();
    void singleKeyLastEventWinsAndRepeatsAreIgnored();
    void singleKeyPresetAndResults();
    void singleKeyEscapeIsShownThenRejects();

    void combination_data();
    void combination();
    void combinationPreset();
    void comboSwallowsEveryKey();

    void fireKeyFreshAndTypeSwitching();
    void fireKeyReturnInAnEditIsNotCaptured();
    void fireKeyBackgroundClickTakesTheFocus();
    void fireKeyPresets_data();
    void fireKeyPresets();
    void fireKeyTimesAndDelayStayWithinAByte_data();
    void fireKeyTimesAndDelayStayWithinAByte();
    void fireKeyEscapeIsCapturedAndRejects();
};

void TestKeyDialogs::dialogsLookAsTheButtonPageExpects()
{
    // All sizes below are checked at UI scale 1.25, not at the scale 1.0 the device test uses.
    setUiScale(1.25);
    MivoSingleKeyWindow single;
    MivoComboKeyWindow combo;
    MivoFireKeyWindow fire;
    // The casts give the initializer list one element type, so one loop checks the frame and
    // translucency of all three dialogs.
    for (QDialog* dialog : {static_cast<QDialog*>(&single), static_cast<QDialog*>(&combo),
                            static_cast<QDialog*>(&fire)}) {
        QCOMPARE(dialog->size(), QSize(500, 322));
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    }
    QCOMPARE(single.titleLabel()->m_Text, QStringLiteral("Single Key"));
    QCOMPARE(combo.titleLabel()->m_Text, QStringLiteral("Combo Key"));
    QCOMPARE(fire.titleLabel()->m_Text, QStringLiteral("FireKey Setting"));
    QCOMPARE(single.keyButton()->size(), QSize(375, 37));
    QCOMPARE(fire.keyButton()->size(), QSize(150, 25));
    QCOMPARE(single.okButton()->size(), QSize(125, 37));
    QCOMPARE(combo.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(fire.typeBox(MivoFireKeyWindow::FireKeyboard)->text(), QStringLiteral("Keyboard Key"));
    QCOMPARE(fire.typeBox(MivoFireKeyWindow::FireKeyboard)->width(), 160);
    // The key field's picture comes from the application directory, wherever the program runs.
    QVERIFY(QDir::currentPath() != m_env->appDir());
    QVERIFY(!fire.keyButton()->picture(0).isNull());
    QVERIFY(!single.keyButton()->picture(0).isNull());
    // These modes decide the Escape tests further down: PassOn dialogs still get Escape as a Qt
    // key and close, the Swallow dialog does not.
    QCOMPARE(single.hook()->mode(), KeyboardHook::PassOn);
    QCOMPARE(fire.hook()->mode(), KeyboardHook::PassOn);
    QCOMPARE(combo.hook()->mode(), KeyboardHook::Swallow);
}

void TestKeyDialogs::singleKeyNames_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // The same scan code names different keys with and without flag 0x01: 0x1C is Enter (28) plain
    // and Num Enter (229) with it, 0x53 is Num De (224) plain and Delete (83) with it.
    QTest::newRow("keypad Enter") << "1C:1" << 229 << "Num Enter";
    QTest::newRow("Enter") << "1C+" << 28 << "Enter";
    QTest::newRow("right Ctrl") << "1D:1" << 238 << "RCtr";
    QTest::newRow("Delete") << "53:1" << 83 << "Delete";
    QTest::newRow("keypad .") << "53+" << 224 << "Num De";
    QTest::newRow("keypad 5") << "4C+" << 76 << "Num 5";
    // Flag 0x20 alone does not change the key: scan code 0x4F still gives code 79 and the name
    // End.
    QTest::newRow("keypad 1 with Alt held") << "4F:20" << 79 << "End";
    QTest::newRow("right Alt") << "38:21" << 239 << "RAlt";
    QTest::newRow("Print Screen") << "37:1" << 55 << "Print Screen";
    QTest::newRow("Windows key") << "5B:1" << 91 << "LWindows";
}

void TestKeyDialogs::singleKeyNames()
{
    QFETCH(QString, sequence);
    QFETCH(int, code);
    QFETCH(QString, name);
    MivoSingleKeyWindow dialog;
    keys(sequence);
    QCOMPARE(int(dialog.keyCode()), code);
    // The key name shows both as the field's text and as its tooltip.
    QCOMPARE(dialog.keyButton()->text(), name);
    QCOMPARE(dialog.keyButton()->toolTip(), name);
}

void TestKeyDialogs::singleKeyLastEventWinsAndRepeatsAreIgnored()
{
    MivoSingleKeyWindow dialog;
    keys("1E+");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("A"));
    dialog.setKey(48);  // a preset does not touch the repeat filter
    // The filter still remembers the press of 0x1E from before the preset, so these three presses
    // count as repeats and B stays.
    keys("1E+ 1E+ 1E+");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("B"));
    keys("1E-");  // the release is a new event
    QCOMPARE(int(dialog.keyCode()), 30);

    // Every new record replaces the key, releases included: the last one is Ctrl's release, so the
    // result is LCtr and 29, not A.
    keys("1D+ 1E+ 1E- 1D-");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("LCtr"));
    QCOMPARE(int(dialog.keyCode()), 29);
}

void TestKeyDialogs::singleKeyPresetAndResults()
{
    MivoSingleKeyWindow fresh;
    // OK is enabled with no key captured; the dialog accepts and reports code 0 with an empty
    // field.
    QCOMPARE(runDialog(fresh, [&] { clickWidget(fresh.okButton()); }), int(QDialog::Accepted));
    QCOMPARE(int(fresh.keyCode()), 0);
    QVERIFY(fresh.keyButton()->text().isEmpty());

    MivoSingleKeyWindow preset;
    preset.setKey(48);
    QCOMPARE(preset.keyButton()->text(), QStringLiteral("B"));
    QCOMPARE(runDialog(preset, [&] { clickWidget(preset.okButton()); }), int(QDialog::Accepted));
    QCOMPARE(int(preset.keyCode()), 48);

    // A code without a name leaves the field empty but is still the result.
    MivoSingleKeyWindow unnamed;
    // Scan code 0x54 has no name in the key table, yet its code 84 is kept as the result.
    keys("54+");
    QVERIFY(unnamed.keyButton()->text().isEmpty());
    QCOMPARE(int(unnamed.keyCode()), 0x54);
    QCOMPARE(runDialog(unnamed, [&] { clickWidget(unnamed.cancelButton()); }), int(QDialog::Rejected));
}

// Every key also reaches the dialog: Escape is shown, then closes it as rejected.
void TestKeyDialogs::singleKeyEscapeIsShownThenRejects()
{
    MivoSingleKeyWindow dialog;
    const int result = runDialog(dialog, [&] {
        QVERIFY(!key(0x01, 0));  // passed on, not swallowed
        QCOMPARE(dialog.keyButton()->text(), QStringLiteral("Esc"));
        // This is a Qt key event, not a hook record, so it reaches QDialog's own Escape handling
        // and rejects, while the captured code stays 1.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(int(dialog.keyCode()), 1);
}

void TestKeyDialogs::combination_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("codes");
    // Press order does not change the result: modifiers come first, Shift before Ctrl, then the
    // other key, both in the text and in the code list; releasing everything keeps the
    // combination.
    QTest::newRow("Ctrl, Shift, A, all released") << "1D+ 2A+ 1E+ 1E- 2A- 1D-" << "LShift + LCtr + A"
                                                  << QVector<int>{42, 29, 30};
    QTest::newRow("A, Shift, Ctrl") << "1E+ 2A+ 1D+" << "LShift + LCtr + A" << QVector<int>{42, 29, 30};
    // With Ctrl still held, a new ordinary key replaces the previous one instead of joining it.
    QTest::newRow("Ctrl held, A, then B") << "1D+ 1E+ 1E- 30+" << "LCtr + B" << QVector<int>{29, 48};
    // Once every key is released, the next press starts a new combination.
    QTest::newRow("A released, then Ctrl alone") << "1E+ 1E- 1D+" << "LCtr" << QVector<int>{29};
    // Right-hand modifiers fold into the left ones: right Alt (0x38 with flag 0x01) becomes LAlt
    // 56, and right Shift 0x36 becomes LShift 42.
    QTest::newRow("right Alt pressed and released") << "38:21 38:81" << "LAlt" << QVector<int>{56};
    QTest::newRow("right Alt released, then A") << "38:21 38:81 1E+" << "A" << QVector<int>{30};
    QTest::newRow("Up with Alt held") << "38:20 48:21" << "LAlt + Up" << QVector<int>{56, 72};
    QTest::newRow("right Shift alone") << "36+" << "LShift" << QVector<int>{42};
    QTest::newRow("Windows key and E") << "5B:1 12+" << "LWindows + E" << QVector<int>{91, 18};
    // Repeated presses of a held key add it only once.
    QTest::newRow("held Ctrl repeats") << "1D+ 1D+ 1D+ 1E+" << "LCtr + A" << QVector<int>{29, 30};
    // Releases whose press the dialog never saw leave no phantom modifier.
    QTest::newRow("Ctrl released unseen, then A") << "1D- 1E+" << "A" << QVector<int>{30};
    QTest::newRow("both Shifts, released, then A") << "2A+ 36+ 2A- 36- 1E+" << "A" << QVector<int>{30};
    QTest::newRow("right Ctrl released unseen, then A") << "1D:81 1E+" << "A" << QVector<int>{30};
}

void TestKeyDialogs::combination()
{
    QFETCH(QString, sequence);
    QFETCH(QString, text);
    QFETCH(QVector<int>, codes);
    MivoComboKeyWindow dialog;
    keys(sequence);
    QCOMPARE(dialog.keyButton()->text(), text);
    // comboKeyCodes follows the same order as the text: modifiers, then the other key.
    QCOMPARE(dialog.comboKeyCodes(), codes);
}

void TestKeyDialogs::combinationPreset()
{
    // Stored as the button page stores Ctrl + A: presses, then releases in reverse order.
    KeyEvent events[kKeyEventCount];
    // map carries the stored usage (224 and 4 read back as Ctrl and A), L is 0x05 on all four, and
    // H is 0x80 on the two presses and 0 on the two releases.
    const int usages[] = {224, 4, 4, 224};
    for (int i = 0; i < 4; ++i) {
        events[i].map = uchar(usages[i]);
        events[i].L = 0x05;
        events[i].H = i < 2 ? 0x80 : 0x00;
    }
    MivoComboKeyWindow dialog;
    dialog.setFromEvents(events);
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("LCtr + A"));
    QCOMPARE(dialog.comboKeyCodes(), QVector<int>({29, 30}));
    keys("1E-");  // the first key event clears the preset, even a release
    QCOMPARE(dialog.comboKeyCodes(), QVector<int>());

    // A usage the key table does not have counts as the other key with code 0, without a name.
    KeyEvent unknown[kKeyEventCount];
    // Usage 225 is in the key table and comes back as 42; usage 100 is not, so it yields 0 and
    // still keeps its place in the list.
    unknown[0].map = 225;
    unknown[1].map = 100;
    MivoComboKeyWindow other;
    other.setFromEvents(unknown);
    QCOMPARE(other.comboKeyCodes(), QVector<int>({42, 0}));
}

// Nothing the dialog's hook sees reaches a widget: Escape does not close it.
void TestKeyDialogs::comboSwallowsEveryKey()
{
    MivoComboKeyWindow dialog;
    const int result = runDialog(dialog, [&] {
        // Escape is swallowed by the hook yet still captured, so the field shows Esc.
        QVERIFY(key(0x01, 0));
        QCOMPARE(dialog.keyButton()->text(), QStringLiteral("Esc"));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);  // through the window, as typed
        // The dialog stays open after the Escape, and OK then accepts with Escape's code 1 as the
        // only key.
        QVERIFY(dialog.isVisible());
        clickWidget(dialog.okButton());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.comboKeyCodes(), QVector<int>({1}));
}

void TestKeyDialogs::fireKeyFreshAndTypeSwitching()
{
    MivoFireKeyWindow dialog;
    // A fresh dialog starts as Left with Times 3, Delay 100 and an empty key field, and captures
    // no key until the type is Keyboard.
    QCOMPARE(int(dialog.fireType()), int(MivoFireKeyWindow::FireLeft));
    QVERIFY(dialog.typeBox(MivoFireKeyWindow::FireLeft)->isChecked());
    QCOMPARE(dialog.timesEdit()->text(), QStringLiteral("3"));
    QCOMPARE(dialog.delayEdit()->text(), QStringLiteral("100"));
    QVERIFY(dialog.keyButton()->text().isEmpty());
    keys("3B+");  // not captured while the type is Left
    QCOMPARE(int(dialog.keyCode()), 0);
    QVERIFY(dialog.keyButton()->text().isEmpty());

    dialog.show();
    // The type boxes act as one exclusive group: checking Keyboard unchecks Left, and scan code
    // 0x3B is then captured as F1, code 59.
    clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
    QCOMPARE(int(dialog.fireType()), int(MivoFireKeyWindow::FireKeyboard));
    QVERIFY(!dialog.typeBox(MivoFireKeyWindow::FireLeft)->isChecked());
    keys("3B+");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("F1"));
    QCOMPARE(int(dialog.keyCode()), 59);
    // Clicking the checked box keeps it checked.
    clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
    QVERIFY(dialog.typeBox(MivoFireKeyWindow::FireKeyboard)->isChecked());
    QCOMPARE(int(dialog.keyCode()), 59);

    // Leaving the Keyboard type clears the captured key and its code.
    clickWidget(dialog.typeBox(MivoFireKeyWindow::FireLeft));
    QVERIFY(dialog.keyButton()->text().isEmpty());
    QCOMPARE(int(dialog.keyCode()), 0);
    QCOMPARE(int(dialog.fireType()), int(MivoFireKeyWindow::FireLeft));
    QVERIFY(!dialog.typeBox(MivoFireKeyWindow::FireKeyboard)->isChecked());
}

// Typing a number in Times is not captured; Return there moves the focus to the key field and
// its release is dropped, so the next key is the fire key.
void TestKeyDialogs::fireKeyReturnInAnEditIsNotCaptured()
{
    MivoFireKeyWindow dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
    dialog.timesEdit()->setFocus();
    dialog.timesEdit()->clear();

    keys("06+");  // the hook sees "5" first, while the edit has the focus
    QTest::keyClick(dialog.timesEdit(), Qt::Key_5);
    // The release of 5 and the press of Return also reach the hook while the edit has the focus,
    // so neither is captured.
    keys("06- 1C+");
    QTest::keyClick(dialog.timesEdit(), Qt::Key_Return);
    QVERIFY(dialog.keyButton()->hasFocus());
    keys("1C-");
    QVERIFY(dialog.keyButton()->text().isEmpty());
    QCOMPARE(dialog.timesEdit()->text(), QStringLiteral("5"));
    // With the key field focused, scan code 0x30 is captured as B, and times() reads the 5 typed
    // into the edit earlier.
    keys("30+");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("B"));
    QCOMPARE(dialog.times(), 5);
}

void TestKeyDialogs::fireKeyBackgroundClickTakesTheFocus()
{
    MivoFireKeyWindow dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
    dialog.delayEdit()->setFocus();
    // The press arrives while the Delay edit has the focus, so it is not captured.
    keys("1E+");
    QVERIFY(dialog.keyButton()->text().isEmpty());
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(dialog.keyButton()->hasFocus());
    // Unlike the dropped Return release in the previous test, this release is captured once the
    // click has moved the focus to the key field.
    keys("1E-");
    QCOMPARE(dialog.keyButton()->text(), QStringLiteral("A"));
}

void TestKeyDialogs::fireKeyPresets_data()
{
    QTest::addColumn<int>("res1");
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("timesText");
    QTest::addColumn<QString>("delayText");
    // Res1 picks the type: 0x82 is right, 0x84 middle and 0 left, while 0x05 and 0x64 pick the
    // keyboard type; a zero loop count and delay show as 3 and 10, other values show as stored.
    QTest::newRow("right, zeros") << 0x82 << 0 << 0 << 1 << "" << "3" << "10";
    QTest::newRow("left from 0") << 0 << 7 << 40 << 0 << "" << "7" << "40";
    QTest::newRow("middle") << 0x84 << 2 << 20 << 2 << "" << "2" << "20";
    QTest::newRow("B") << 0x05 << 4 << 50 << 3 << "B" << "4" << "50";
    QTest::newRow("usage without a key") << 0x64 << 1 << 1 << 3 << "" << "1" << "1";
}

void TestKeyDialogs::fireKeyPresets()
{
    QFETCH(int, res1);
    QFETCH(int, loops);
    QFETCH(int, delay);
    QFETCH(int, type);
    QFETCH(QString, keyName);
    QFETCH(QString, timesText);
    QFETCH(QString, delayText);
    ButtonAssignment entry;
    entry.Fun = 12;
    entry.Res1 = uint8_t(res1);
    entry.LoopNumber = loops;
    entry.KeyNumber = delay;
    MivoFireKeyWindow dialog;
    dialog.setFromEntry(entry);
    QCOMPARE(int(dialog.fireType()), type);
    QVERIFY(dialog.typeBox(type)->isChecked());
    QCOMPARE(dialog.keyButton()->text(), keyName);
    QCOMPARE(dialog.timesEdit()->text(), timesText);
    QCOMPARE(dialog.delayEdit()->text(), delayText);
    // Only the B row checks the code: usage 0x05 maps back to key code 48.
    if (res1 == 0x05)
        QCOMPARE(int(dialog.keyCode()), 48);
}

// Times and Delay are single bytes on the mouse: OK is enabled only for 1 to 255 in both.
void TestKeyDialogs::fireKeyTimesAndDelayStayWithinAByte_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<bool>("okEnabled");
    // The rows mark both edges of the range: 1 and 255 are accepted, while an empty field, 0, 256
    // and 999 are not.
    QTest::newRow("defaults") << "3" << "100" << true;
    QTest::newRow("limits") << "1" << "255" << true;
    QTest::newRow("empty times") << "" << "100" << false;
    QTest::newRow("zero delay") << "3" << "0" << false;
    QTest::newRow("256") << "256" << "100" << false;
    QTest::newRow("999") << "3" << "999" << false;
}

void TestKeyDialogs::fireKeyTimesAndDelayStayWithinAByte()
{
    QFETCH(QString, times);
    QFETCH(QString, delay);
    QFETCH(bool, okEnabled);
    MivoFireKeyWindow dialog;
    dialog.timesEdit()->setText(times);
    dialog.delayEdit()->setText(delay);
    // The OK state is read right after setText with no other call, so it follows each change of
    // the text.
    QCOMPARE(dialog.okButton()->isEnabled(), okEnabled);
    if (okEnabled) {
        QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.okButton()); }), int(QDialog::Accepted));
        QCOMPARE(dialog.times(), times.toInt());
        QCOMPARE(dialog.delay(), delay.toInt());
    } else {
        // A stored value out of range shows as it is, and OK waits for a valid one.
        ButtonAssignment entry;
        // A loop count of 300 falls outside a byte, while delay 5 is within range, so only Times
        // keeps OK disabled.
        entry.Res1 = 0x81;
        entry.LoopNumber = 300;
        entry.KeyNumber = 5;
        dialog.setFromEntry(entry);
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.timesEdit()->setText(QStringLiteral("30"));
        QVERIFY(dialog.okButton()->isEnabled());
    }
}

void TestKeyDialogs::fireKeyEscapeIsCapturedAndRejects()
{
    MivoFireKeyWindow dialog;
    const int result = runDialog(dialog, [&] {
        clickWidget(dialog.typeBox(MivoFireKeyWindow::FireKeyboard));
        // In the Keyboard type the hook passes Escape on (false) yet still captures it as the fire
        // key with code 1.
        QVERIFY(!key(0x01, 0));
        QCOMPARE(dialog.keyButton()->text(), QStringLiteral("Esc"));
        // The same Escape, as a Qt key event, then closes the dialog as rejected without clearing
        // the captured code.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(int(dialog.keyCode()), 1);
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestKeyDialogs)
#include "tst_keydialogs.moc"
