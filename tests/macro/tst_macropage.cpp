// The macro page: its layout at a scale and the widgets that have no area, the enable tables, the
// row buttons, the mouse-command tree's insertions in the three delay modes, loading a file into
// the table (a long one whole, with a notice), the row editor, and saving.

#include "macropagefixture.h"

#include "macro/mivotreewidget.h"
#include "storage/records.h"
#include "support/foreignsection.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidgetItem>

namespace {

// The base rectangle of every widget the page lays out (x, y, width, height).
const QRect kLaidOut[] = {
    {159, 72, 505, 246}, {1, 72, 148, 364},  {1, 1, 148, 32},    {152, 3, 43, 33},   {196, 3, 133, 33},
    {332, 4, 31, 31},    {364, 4, 31, 31},   {398, 3, 94, 33},   {496, 3, 92, 33},   {592, 3, 72, 33},
    {159, 352, 100, 30}, {305, 352, 28, 30}, {336, 352, 28, 30}, {367, 352, 28, 30}, {398, 352, 28, 30},
    {429, 352, 28, 30},  {460, 352, 28, 30}, {491, 352, 28, 30}, {526, 352, 67, 30}, {594, 352, 67, 30},
    {162, 385, 296, 20}, {162, 406, 296, 20}, {178, 427, 48, 20}, {162, 395, 150, 20}, {312, 395, 150, 20},
    {162, 425, 150, 20}, {312, 425, 150, 20}, {1, 438, 47, 28},  {51, 438, 47, 28},  {101, 438, 70, 28},
};

QRect scaledRect(const QRect& r, double s)
{
    return QRect(int(r.x() * s), int(r.y() * s), int(r.width() * s), int(r.height() * s));
}

const char* const kPageButtons[] = {"macroNew",     "macroDelete",      "macroEdit",        "macroTop",
                                    "macroBottom",  "macroMoveUp",      "macroMoveDown",    "macroRowDelete",
                                    "macroClear",   "macroStart",       "macroStop",        "macroChangeName",
                                    "macroMouseAction", "macroSave",    "macroCancel",      "macroInsertDelay",
                                    "macroImport",  "macroExport",      "macroGunSet"};

} // namespace

class TestMacroPage : public QObject {
    Q_OBJECT

private slots:
    void layoutAtAScale_data();
    void layoutAtAScale();
    void enableTables_data();
    void enableTables();
    void rowButtons_data();
    void rowButtons();
    void treeInsertions_data();
    void treeInsertions();
    void loadingAndSaving();
    void longMacroIsKeptWholeAndTheUserTold();
    void rowEditor();
    void relayoutReloadsOutsideRowEditing();
};

void TestMacroPage::layoutAtAScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.25") << 2.25;
}

void TestMacroPage::layoutAtAScale()
{
    QFETCH(double, scale);
    MacroPageFixture f(scale);
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    if (scale == 1.25)
        QCOMPARE(page->actionTable()->geometry(), QRect(198, 90, 631, 307));

    // Every widget the user can see has one of the layout's places; the rest (the loop options,
    // GUN SET) have no area at all, so they never show.
    QVector<QRect> places;
    for (const QRect& r : kLaidOut)
        places << scaledRect(r, scale);
    int withoutArea = 0;
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(page) || w->isWindow())
            continue;
        if (w->width() <= 0 || w->height() <= 0) {
            ++withoutArea;
            continue;
        }
        QVERIFY2(places.contains(w->geometry()),
                 qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6")
                                .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                                .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    }
    // Three loop buttons, three loop captions, the loop count, the recorder's focus sink and
    // GUN SET (shown in language 0 until the next language change).
    QCOMPARE(withoutArea, 9);
    QVERIFY(f.button("macroGunSet")->geometry().isEmpty());
    page->updateTexts();
    QVERIFY(!f.button("macroGunSet")->isVisibleTo(page));
    currentLanguageIndex = 1;
    page->updateTexts();
    QVERIFY(f.button("macroGunSet")->isVisibleTo(page));
    QVERIFY(f.button("macroGunSet")->geometry().isEmpty());
    currentLanguageIndex = 0;

    // The mouse-command tree takes the list's place.
    QVERIFY(page->macroList()->isVisible() && !page->mouseTree()->isVisible());
    f.click("macroMouseAction");
    QVERIFY(!page->macroList()->isVisible() && page->mouseTree()->isVisible());
    QCOMPARE(page->mouseTree()->geometry(), scaledRect(QRect(1, 72, 148, 364), scale));
    f.click("macroMouseAction");
    QVERIFY(page->macroList()->isVisible() && !page->mouseTree()->isVisible());
}

void TestMacroPage::enableTables_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("signal");  // -1 none, else the value of EnableButtonsSignal
    const QStringList all = {"macroNew",         "macroDelete",      "macroEdit",      "macroTop",
                             "macroBottom",      "macroMoveUp",      "macroMoveDown",  "macroRowDelete",
                             "macroClear",       "macroChangeName",  "macroMouseAction", "macroInsertDelay",
                             "macroImport",      "macroExport",      "list",           "name",
                             "defaultDelay",     "batch",            "macroGunSet"};
    QTest::newRow("recording (false, false)") << "false,false" << (all + QStringList{"macroSave", "macroCancel"}) << 0;
    QTest::newRow("row editing (false, true)") << "false,true" << (all + QStringList{"macroStart"}) << 0;
    QTest::newRow("end (true, false)") << "true,false" << QStringList{} << 1;
    QTest::newRow("BATCH on") << "batch"
                              << QStringList{"macroNew",     "macroDelete",    "macroEdit",      "macroTop",
                                             "macroBottom",  "macroMoveUp",    "macroMoveDown",  "macroRowDelete",
                                             "macroClear",   "macroChangeName", "macroMouseAction", "macroSave",
                                             "macroCancel",  "macroStart",     "macroStop",      "name",
                                             "defaultDelay"}
                              << -1;
}

void TestMacroPage::enableTables()
{
    QFETCH(QString, call);
    QFETCH(QStringList, disabled);
    QFETCH(int, signal);
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    QSignalSpy spy(page, &MacroDialog::EnableButtonsSignal);
    if (call == QLatin1String("batch")) {
        f.clickBox("macroBatch");
        QVERIFY(page->isBatchMode());
    } else {
        const QStringList args = call.split(QLatin1Char(','));
        page->setButtonsEnabled(args[0] == QLatin1String("true"), args[1] == QLatin1String("true"));
    }
    QStringList off;
    for (const char* name : kPageButtons)
        if (!f.button(name)->isEnabled())
            off << QLatin1String(name);
    if (!page->macroList()->isEnabled())
        off << QStringLiteral("list");
    if (!f.edit("macroNameEdit")->isEnabled())
        off << QStringLiteral("name");
    if (!f.edit("macroDefaultDelay")->isEnabled())
        off << QStringLiteral("defaultDelay");
    if (!f.box("macroBatch")->isEnabled())
        off << QStringLiteral("batch");
    off.sort();
    disabled.sort();
    QCOMPARE(off, disabled);
    // The delay options stay usable in every mode.
    QVERIFY(f.box("macroRecordDelay")->isEnabled() && f.box("macroDefaultDelayBox")->isEnabled());
    if (signal < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), signal == 1);
    }
}

void TestMacroPage::rowButtons_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("currentAfter");
    const QString r = QStringLiteral("k4 K4 k5 K5");
    QTest::newRow("TOP") << r << 2 << "macroTop" << "k5 k4 K4 K5" << 0;
    QTest::newRow("TOP on row 0") << r << 0 << "macroTop" << r << 0;
    QTest::newRow("BOTTOM") << r << 1 << "macroBottom" << "k4 k5 K5 K4" << 3;
    QTest::newRow("BOTTOM on the last row") << r << 3 << "macroBottom" << r << 3;
    QTest::newRow("MOVE UP") << r << 2 << "macroMoveUp" << "k4 k5 K4 K5" << 1;
    QTest::newRow("MOVE UP on row 0") << r << 0 << "macroMoveUp" << r << 0;
    QTest::newRow("MOVE DOWN") << r << 0 << "macroMoveDown" << "K4 k4 k5 K5" << 1;
    QTest::newRow("MOVE DOWN on the last row") << r << 3 << "macroMoveDown" << r << 3;
    QTest::newRow("TOP without a current row") << r << -1 << "macroTop" << r << -1;
    QTest::newRow("MOVE DOWN without a current row") << r << -1 << "macroMoveDown" << r << -1;
    QTest::newRow("row DELETE in the middle") << r << 1 << "macroRowDelete" << "k4 k5 K5" << 1;
    QTest::newRow("row DELETE of the last") << r << 3 << "macroRowDelete" << "k4 K4 k5" << 2;
    QTest::newRow("row DELETE of the only row") << "d1" << 0 << "macroRowDelete" << "" << -1;
    QTest::newRow("row DELETE without a current row") << r << -1 << "macroRowDelete" << r << -1;
    QTest::newRow("CLEAR") << r << 1 << "macroClear" << "" << -1;
    QTest::newRow("INSERT DELAY") << r << 1 << "macroInsertDelay" << "k4 K4 d1 k5 K5" << 2;
    QTest::newRow("INSERT DELAY without a current row") << r << -1 << "macroInsertDelay" << "d1 " + r << 0;
    QTest::newRow("EDIT without a current row") << r << -1 << "macroEdit" << r << -1;
}

void TestMacroPage::rowButtons()
{
    QFETCH(QString, rows);
    QFETCH(int, current);
    QFETCH(QString, button);
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), rows);
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    QCOMPARE(f.table(), rows);
    f.setCurrent(current);
    f.click(qPrintable(button));
    QTEST(f.table(), "after");
    QTEST(f.current(), "currentAfter");
    QVERIFY(!page->isEditMode());
}

void TestMacroPage::treeInsertions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clicks");  // "L" LEFT CLICK item, "p2" PRESS DOWN of RIGHT, "r2" BOUNCE UP, "m0" move
    QTest::addColumn<QString>("after");
    // Inserted after the current row (the last loaded row, K9), each becoming the current row.
    QTest::newRow("mode 0, collapsed only expands") << 0 << "L" << "k9 K9";
    QTest::newRow("mode 0, click and release") << 0 << "L L" << "k9 K9 b1 B1";
    QTest::newRow("mode 1") << 1 << "L L" << "k9 K9 b1 d1 B1 d1";
    QTest::newRow("mode 2, default 25") << 2 << "L L" << "k9 K9 b1 d2 B1 d2";
    QTest::newRow("PRESS DOWN and BOUNCE UP") << 1 << "p2 r2" << "k9 K9 b2 d1 B2 d1";
    QTest::newRow("middle in mode 0") << 0 << "p1 r1" << "k9 K9 b4 B4";
    QTest::newRow("move left 7") << 1 << "m0" << "k9 K9 m0.249 d1";
    QTest::newRow("move down 7") << 0 << "m3" << "k9 K9 m7.0";
}

void TestMacroPage::treeInsertions()
{
    QFETCH(int, mode);
    QFETCH(QString, clicks);
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k9 K9"), 0);
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    if (mode == 1)
        f.clickBox("macroRecordDelay");
    if (mode == 2) {
        f.clickBox("macroDefaultDelayBox");
        f.edit("macroDefaultDelay")->setText(QStringLiteral("25"));
    }
    QCOMPARE(page->delayType(), mode);
    MivoTreeWidget* tree = page->mouseTree();
    for (const QString& c : clicks.split(QLatin1Char(' '))) {
        if (c == QLatin1String("L")) {
            page->TreeitemClick(tree->topLevelItem(0), 0);
        } else if (c.startsWith(QLatin1Char('p')) || c.startsWith(QLatin1Char('r'))) {
            QTreeWidgetItem* parent = tree->topLevelItem(c.mid(1).toInt());
            page->TreeitemClick(parent->child(c.startsWith(QLatin1Char('p')) ? 0 : 1), 0);
        } else {
            const int d = c.mid(1).toInt();
            auto* item = qobject_cast<MivoTreeItem*>(tree->itemWidget(tree->topLevelItem(5 + d), 0));
            item->distanceEdit()->setText(QStringLiteral("7"));
            emit item->MivoMousePressed();
        }
    }
    QTEST(f.table(), "after");
}

void TestMacroPage::loadingAndSaving()
{
    MacroPageFixture f;
    // Delay mode 0, yet the delay stays; a button of no single mask and an unknown type are left
    // out; a move on both axes reads as no move; button presses stay presses.
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 d3 K4 t129.0.3 t7.1.1 m5.7 b1 B1 t134.0.9"), 0);
    {
        QSettings s(macroPath(QStringLiteral("a")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Setting/LoopType"), 2);
        s.setValue(QStringLiteral("Setting/LoopTime"), 17);
        s.setValue(QStringLiteral("Setting/DefaultDelay"), 40);
        s.setValue(QStringLiteral("Setting/WriteSign"), 0);
    }
    f.writeMacro(QStringLiteral("b"), QStringLiteral("k5 K5"), 2);
    // A section of another program, named so that it sorts between "[Setting]" and its keys.
    QVERIFY(appendForeignSection(macroPath(QStringLiteral("b")), "[Setting/A]"));
    f.listMacros({QStringLiteral("a"), QStringLiteral("b")});
    MacroDialog* page = f.open();
    QCOMPARE(f.table(), QStringLiteral("k4 d3 K4 m0.0 b1 B1 d9"));
    QCOMPARE(f.current(), 6);
    QCOMPARE(f.edit("macroNameEdit")->text(), QStringLiteral("a"));
    QCOMPARE(f.edit("macroDefaultDelay")->text(), QStringLiteral("40"));
    QCOMPARE(page->delayType(), 0);
    QVERIFY(!f.box("macroRecordDelay")->isChecked() && !f.box("macroDefaultDelayBox")->isChecked());

    f.click("macroSave");
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Count")).toInt(), 7);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Map_4")).toInt(), 0x81);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Map_5")).toInt(), 0x01);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("WriteSign")).toInt(), 1);
    // The loop options have no control on the page and come back as they were.
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("LoopType")).toInt(), 2);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("LoopTime")).toInt(), 17);
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("DefaultDelay")).toInt(), 40);
    // Keys of the longer file beyond the new Count stay and are never read.
    QCOMPARE(macroKey(QStringLiteral("a"), QStringLiteral("Map_8")).toInt(), 134);

    // Another macro through the list: its delay mode, its events behind the other section, and the
    // keyboard way in too.
    page->macroList()->setCurrentRow(1);
    QCOMPARE(f.table(), QStringLiteral("k5 K5"));
    QCOMPARE(page->delayType(), 2);
    QVERIFY(f.box("macroDefaultDelayBox")->isChecked());
    QTest::mouseClick(page->macroList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      page->macroList()->visualItemRect(page->macroList()->item(0)).center());
    QCOMPARE(f.edit("macroNameEdit")->text(), QStringLiteral("a"));
    QCOMPARE(f.table(), QStringLiteral("k4 d3 K4 m0.0 b1 B1 d9"));

    // A save that does not reach the disk says so.
    QVERIFY(QFile::remove(macroPath(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(macroPath(QStringLiteral("a"))));
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroSave");
    QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("1 file(s) could not be written:\n> %1").arg(macroPath("a"))});
}

// A macro longer than the 63 events a button takes is loaded, shown and saved whole; the user is
// told once that only the first 63 go to the mouse. A macro grown past 63 events by hand is told
// about once as well.
void TestMacroPage::longMacroIsKeptWholeAndTheUserTold()
{
    const QString longNotice = QStringLiteral("This macro has more than 63 events. Only the first 63 go to the mouse.");
    MacroPageFixture f;
    QStringList list;
    for (int i = 0; i < 50; ++i)
        list << QStringLiteral("k%1 K%1").arg(i + 4);
    const QString hundred = list.join(QLatin1Char(' '));  // 100 events
    f.writeMacro(QStringLiteral("long"), hundred);
    {
        // A count far beyond the events written: the missing events read as nothing to show.
        QSettings s(macroPath(QStringLiteral("long")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Setting/Count"), 2147483647);
    }
    f.writeMacro(QStringLiteral("short"), list.mid(0, 31).join(QLatin1Char(' ')));  // 62 events
    f.listMacros({QStringLiteral("short"), QStringLiteral("long")});
    MacroDialog* page = f.open();
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    page->macroList()->setCurrentRow(1);
    QTRY_COMPARE(MivoMessageBox::pendingTestAnswers(), 0);
    QCOMPARE(f.table(), hundred);
    QCOMPARE(f.shownTexts(), QStringList{longNotice});

    // Told once: a relayout reloads the macro without a second notice; rows still go in.
    page->resize(page->width() + 1, page->height());
    QCoreApplication::processEvents();
    f.setCurrent(99);
    f.click("macroInsertDelay");
    QCOMPARE(f.table(), hundred + QStringLiteral(" d1"));
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());

    // SAVE writes every event; a button given the macro takes its first 63.
    f.click("macroSave");
    std::vector<MacroEvent> saved;
    QCOMPARE(readMacroFile(QStringLiteral("long"), saved), 101);
    QCOMPARE(tokens(saved), hundred + QStringLiteral(" d1"));
    ButtonAssignment button;
    readMacroIntoAssignment(QStringLiteral("long"), button);
    QCOMPARE(button.KeyNumber, 63);
    QCOMPARE(button.KeyInfo[62], (KeyEvent{MacroKeyPress, 35, 0}));  // k35, the last event the mouse gets

    // A macro of 62 events grown by hand: the notice comes once, when it passes 63.
    page->macroList()->setCurrentRow(0);
    QCOMPARE(page->actionModel()->rowCount(), 62);
    f.setCurrent(61);
    f.click("macroInsertDelay");
    QCOMPARE(page->actionModel()->rowCount(), 63);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
    MivoMessageBox::queueTestAnswer(QDialog::Accepted);
    f.click("macroInsertDelay");
    QCOMPARE(f.shownTexts(), QStringList{longNotice});
    f.click("macroInsertDelay");
    QCOMPARE(page->actionModel()->rowCount(), 65);
    QVERIFY(MivoMessageBox::takeShownForTest().isEmpty());
}

void TestMacroPage::rowEditor()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 t6.1.44 b1 m0.246 K4"));
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    QSignalSpy enabled(page, &MacroDialog::EnableButtonsSignal);
    QLineEdit* delay = f.edit("macroDelayEdit");
    QLineEdit* distance = f.edit("macroDistanceEdit");

    f.setCurrent(1);
    f.click("macroEdit");
    QVERIFY(page->isEditMode());
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!enabled.at(0).at(0).toBool());
    QVERIFY(delay->isVisible() && !f.box("macroRecordDelay")->isVisible() && !f.button("macroImport")->isVisible());
    QCOMPARE(delay->text(), QStringLiteral("3000"));
    QCOMPARE(f.table(), QStringLiteral("k4 t6.1.44 b1 m0.246 K4"));  // showing writes nothing
    delay->clear();
    QTest::keyClicks(delay, QStringLiteral("1234"));
    // "1", "12" are not yet a delay of 10 ms or more and leave the row alone.
    QCOMPARE(f.table(), QStringLiteral("k4 d123 b1 m0.246 K4"));

    // Another row shows its own editor: a mouse button.
    f.setCurrent(2);
    QVERIFY(f.button("macroMouseEdit")->isVisible() && !delay->isVisible());
    QCOMPARE(f.button("macroMouseEdit")->text(), QStringLiteral("LEFT CLICK"));
    f.button("macroMouseEdit")->menu()->actions().at(2)->trigger();  // RIGHT CLICK
    QCOMPARE(f.table(), QStringLiteral("k4 d123 b2 m0.246 K4"));

    // A move: direction and distance.
    f.setCurrent(3);
    QCOMPARE(f.button("macroDirection")->text(), QStringLiteral("MOVE LEFT"));
    QCOMPARE(distance->text(), QStringLiteral("10"));
    distance->setText(QStringLiteral("12"));
    QCOMPARE(f.table(), QStringLiteral("k4 d123 b2 m0.244 K4"));
    distance->setText(QString());  // unfinished: the row keeps its distance
    QCOMPARE(f.table(), QStringLiteral("k4 d123 b2 m0.244 K4"));
    f.button("macroDirection")->menu()->actions().at(2)->trigger();  // MOVE UP
    QCOMPARE(f.table(), QStringLiteral("k4 d123 b2 m244.0 K4"));

    // A key: its name; a key from the keyboard replaces the usage and keeps the press.
    f.setCurrent(0);
    QCOMPARE(f.button("macroKeyEdit")->text(), QStringLiteral("A"));
    page->replaceCurrentKey(0x30, 0);  // B
    QCOMPARE(f.table(), QStringLiteral("k5 d123 b2 m244.0 K4"));
    QCOMPARE(f.button("macroKeyEdit")->text(), QStringLiteral("B"));

    // SAVE writes the file and ends the edit.
    f.click("macroSave");
    QVERIFY(!page->isEditMode());
    QCOMPARE(enabled.count(), 2);
    QVERIFY(enabled.at(1).at(0).toBool());
    QVERIFY(f.box("macroRecordDelay")->isVisible() && !f.button("macroKeyEdit")->isVisible());
    std::vector<MacroEvent> saved;
    readMacroFile(QStringLiteral("a"), saved);
    QCOMPARE(tokens(saved), QStringLiteral("k5 d123 b2 m244.0 K4"));

    // CANCEL drops what was changed since.
    f.setCurrent(1);
    f.click("macroEdit");
    delay->setText(QStringLiteral("50"));
    QCOMPARE(f.table(), QStringLiteral("k5 d5 b2 m244.0 K4"));
    f.click("macroCancel");
    QVERIFY(!page->isEditMode());
    QCOMPARE(f.table(), QStringLiteral("k5 d123 b2 m244.0 K4"));
}

void TestMacroPage::relayoutReloadsOutsideRowEditing()
{
    MacroPageFixture f;
    f.writeMacro(QStringLiteral("a"), QStringLiteral("k4 K4"));
    f.listMacros({QStringLiteral("a")});
    MacroDialog* page = f.open();
    f.click("macroInsertDelay");
    QCOMPARE(f.table(), QStringLiteral("k4 K4 d1"));
    page->resize(page->width() + 5, page->height());
    QCOMPARE(f.table(), QStringLiteral("k4 K4"));  // unsaved rows are dropped by a relayout

    f.setCurrent(0);
    f.click("macroEdit");
    page->TreeitemClick(page->mouseTree()->topLevelItem(0), 0);
    page->TreeitemClick(page->mouseTree()->topLevelItem(0), 0);
    QCOMPARE(f.table(), QStringLiteral("k4 b1 d1 B1 d1 K4"));
    page->updateTexts();  // a language change while a row is edited keeps the edit
    QCOMPARE(f.table(), QStringLiteral("k4 b1 d1 B1 d1 K4"));
}

QTEST_MAIN(TestMacroPage)
#include "tst_macropage.moc"
