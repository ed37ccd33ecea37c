/*
 * Tests the kit's menu action, line edit and menu style sheet. Each test starts from a fresh
 * TestEnv with the UI scale at 1.0 and the language index at 0, because an action's font depends
 * on both globals and the tests change them. The cases cover who owns an action and who deletes
 * it, how its font follows the scale and language, when a line edit reports losing focus, and that
 * the menu style sheet does not depend on its arguments.
 */
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolineedit.h"

#include "storage/settings.h"
#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestActionMenu : public QObject {
    Q_OBJECT

    TestEnv* m_env = nullptr;

private slots:
    // The scale and the language index are globals shared by every test, so each test sets them
    // again instead of inheriting the last test's values.
    void init()
    {
        m_env = new TestEnv;
        setUiScale(1.0);
        currentLanguageIndex = 0;
    }
    void cleanup()
    {
        // The language goes back to 0 here because actionFontChangesOnlyWhenAsked leaves it at 1.
        // The scale is reset by the next init instead.
        currentLanguageIndex = 0;
        delete m_env;
        m_env = nullptr;
    }

    void actionHasNoParentAndSurvivesClear()
    {
        QMenu menu;
        // The menu is passed in, yet the action ends up with no parent. The menu never owns it, so
        // the test deletes it itself at the end.
        auto* action = new MivoAction("Profile 1", &menu);
        QVERIFY(action->parent() == nullptr);
        QPointer<QAction> alive(action);
        menu.addAction(action);
        // The QPointer would turn null if clear() deleted the action. It stays set, so clear only
        // drops the action from the menu.
        menu.clear();
        QVERIFY(!alive.isNull());
        QVERIFY(menu.actions().isEmpty());
        menu.addAction(action);
        QCOMPARE(menu.actions().value(0), static_cast<QAction*>(action));
        QCOMPARE(action->text(), QStringLiteral("Profile 1"));
        delete action;
    }

    void rebuildDeletesTheOldActions()
    {
        QMenu menu;
        // These actions have no parent, so only deleteMenuActions frees them.
        QVector<MivoAction*> actions{new MivoAction("a", nullptr), new MivoAction("b", nullptr)};
        QPointer<QAction> first(actions.at(0));
        for (MivoAction* a : actions)
            menu.addAction(a);
        // The actions are deleted, the menu forgets them, and the list is emptied, so the caller
        // keeps no dangling pointers.
        deleteMenuActions(&menu, actions);
        QVERIFY(actions.isEmpty());
        QVERIFY(first.isNull());
        QVERIFY(menu.actions().isEmpty());
        // With a null menu and an empty list, the call must do nothing.
        deleteMenuActions(nullptr, actions);  // an empty list is fine
    }

    void actionFont_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixelSize");
        // The pixel size is 11 times the scale with the fraction dropped: 11 × 1.25 = 13.75 gives
        // 13, and 11 × 1.5 = 16.5 gives 16.
        QTest::newRow("1.0") << 1.0 << 11;
        QTest::newRow("1.25") << 1.25 << 13;
        QTest::newRow("1.5") << 1.5 << 16;
    }
    void actionFont()
    {
        QFETCH(double, scale);
        QFETCH(int, pixelSize);
        setUiScale(scale);
        MivoAction action("Mode 1");
        QCOMPARE(action.font().pixelSize(), pixelSize);
        QCOMPARE(action.font().family(), QStringLiteral("DejaVu Sans Condensed"));
    }

    // A built action keeps its font when the language or scale changes. Only applyConfiguredFont
    // or setTextWithFont reads them again.
    void actionFontChangesOnlyWhenAsked()
    {
        MivoAction action("Mode 1");
        currentLanguageIndex = 1;  // a language with another font
        setUiScale(2.0);
        QCOMPARE(action.font().family(), QStringLiteral("DejaVu Sans Condensed"));
        QCOMPARE(action.font().pixelSize(), 11);
        action.applyConfiguredFont();
        QCOMPARE(action.font().family(), QStringLiteral("Noto Sans CJK SC"));
        // 22 = 11 × 2.0, the scale set before applyConfiguredFont.
        QCOMPARE(action.font().pixelSize(), 22);
        setUiScale(1.0);
        // Setting the text re-reads the font as well, so at scale 1.0 it returns to 11.
        action.setTextWithFont("Mode 2");
        QCOMPARE(action.text(), QStringLiteral("Mode 2"));
        QCOMPARE(action.font().pixelSize(), 11);
    }

    void lineEditReportsFocusLoss()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new MivoLineEdit(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        // Focus only moves inside an active window, so the test waits for activation before giving
        // focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText("120");

        QSignalSpy lost(edit, &MivoLineEdit::mivoLostFocus);
        QSignalSpy finished(edit, &QLineEdit::editingFinished);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // Each loss of focus gives one mivoLostFocus and no editingFinished, even with text typed.
        QCOMPARE(lost.count(), 1);
        QCOMPARE(finished.count(), 0);

        // Switching to another window is a loss of focus too.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QWidget second;
        second.show();
        QApplication::setActiveWindow(&second);
        QVERIFY(QTest::qWaitForWindowActive(&second));
        // Activating another window happens asynchronously, hence QTRY_COMPARE for the second
        // loss.
        QTRY_COMPARE(lost.count(), 2);
        QCOMPARE(finished.count(), 0);
    }

    void menuStyleSheetIsFixed()
    {
        const QColor red[9] = {Qt::red, Qt::red, Qt::red, Qt::red, Qt::red,
                               Qt::red, Qt::red, Qt::red, Qt::red};
        const QColor blue[9] = {Qt::blue, Qt::blue, Qt::blue, Qt::blue, Qt::blue,
                                Qt::blue, Qt::blue, Qt::blue, Qt::blue};
        // Red with index 0, blue with index 1 and a null colour array all give the same text.
        const QString sheet = menuStyleSheet(red, 0);
        QCOMPARE(menuStyleSheet(blue, 1), sheet);
        QCOMPARE(menuStyleSheet(nullptr, 0), sheet);

        // The text keeps its runs of blanks: it starts and ends with 22 of them.
        QVERIFY(sheet.startsWith(QString(22, ' ') + "QMenu {"));
        QVERIFY(sheet.endsWith("}" + QString(22, ' ')));
        // simplified() collapses every run of blanks so the content can be compared. The size of
        // 967 pins the exact blanks that simplified() hides.
        const QString simplified = sheet.simplified();
        QCOMPARE(simplified,
                 QStringLiteral(
                     "QMenu { background-color:rgb(50,50,50); border: 0px solid rgb(255,255,255); } "
                     "QMenu::item { text-align: center; color: rgb(255,255,255); border: 0px solid "
                     "rgb(255,255,255); background-color:rgb(50,50,50); margin:0px 0px; padding:0px "
                     "20px; } QMenu::item:selected { border: 0px solid rgb(255,255,255); "
                     "background-color:rgb(150,150,150); } QMenu::item:pressed { border: 0px solid "
                     "rgb(255,255,255); background-color:rgb(200,200,200); }"));
        QCOMPARE(sheet.size(), 967);
    }
};

QTEST_MAIN(TestActionMenu)
#include "tst_actionmenu.moc"
