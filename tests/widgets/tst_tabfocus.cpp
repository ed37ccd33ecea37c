// Tab focus for what can be seen only: which widgets count as having an area once their
// ancestors have clipped them, what the rule does to their focus policies and gives back when an
// area returns, the widgets it leaves alone, and what Tab and a programmatic focus then reach.

#include "widgets/tabfocus.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

class TestTabFocus : public QObject {
    Q_OBJECT

private slots:
    void visibleArea_data();
    void visibleArea();
    void policiesFollowTheArea();
    void widgetsTheRuleLeavesAlone();
    void tabAndProgrammaticFocus();
};

// A window of 200 x 200 holding a frame at (50, 50) of frameSize, and in it a widget at `at`
// of `size`; the widget is in a scroll area instead when `scrolled`.
void TestTabFocus::visibleArea_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("expected");

    QTest::newRow("inside") << QSize(100, 100) << QRect(10, 10, 30, 20) << false << false << true;
    QTest::newRow("no width") << QSize(100, 100) << QRect(10, 10, 0, 20) << false << false << false;
    QTest::newRow("no size at all") << QSize(100, 100) << QRect(0, 0, 0, 0) << false << false << false;
    QTest::newRow("partly outside its parent") << QSize(100, 100) << QRect(90, 90, 30, 20) << false << false
                                               << true;
    QTest::newRow("wholly outside its parent") << QSize(100, 100) << QRect(120, 10, 30, 20) << false << false
                                               << false;
    QTest::newRow("in a parent without area") << QSize(0, 0) << QRect(10, 10, 30, 20) << false << false << false;
    // The window clips the frame: the widget lies beyond the window's edge.
    QTest::newRow("beyond the window") << QSize(300, 300) << QRect(200, 200, 30, 20) << false << false << false;
    QTest::newRow("hidden, with an area") << QSize(100, 100) << QRect(10, 10, 30, 20) << false << true << true;
    QTest::newRow("scrolled out of view") << QSize(100, 100) << QRect(10, 400, 30, 20) << true << false << true;
    QTest::newRow("in a scroll area without area") << QSize(0, 0) << QRect(10, 10, 30, 20) << true << false
                                                   << false;
}

void TestTabFocus::visibleArea()
{
    QFETCH(QSize, frameSize);
    QFETCH(QRect, rect);
    QFETCH(bool, scrolled);
    QFETCH(bool, hidden);
    QFETCH(bool, expected);

    QWidget window;
    window.resize(200, 200);
    QWidget* parent = nullptr;
    if (scrolled) {
        auto* area = new QScrollArea(&window);
        area->setGeometry(QRect(QPoint(50, 50), frameSize));
        auto* content = new QWidget;
        content->resize(100, 500);
        area->setWidget(content);
        parent = content;
    } else {
        auto* frame = new QWidget(&window);
        frame->setGeometry(QRect(QPoint(50, 50), frameSize));
        parent = frame;
    }
    auto* widget = new QWidget(parent);
    widget->setGeometry(rect);
    widget->setHidden(hidden);
    QCOMPARE(hasVisibleArea(widget), expected);
}

void TestTabFocus::policiesFollowTheArea()
{
    QWidget window;
    window.resize(200, 200);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 200, 200);
    auto* seen = new QPushButton(page);
    seen->setGeometry(10, 10, 50, 20);
    auto* unseen = new QPushButton(page);
    unseen->setGeometry(0, 0, 0, 0);
    auto* clickOnly = new QLineEdit(page);
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    clickOnly->setGeometry(0, 0, 0, 0);
    auto* never = new QWidget(page);  // a plain widget takes no focus to begin with
    never->setGeometry(0, 0, 0, 0);
    // A spin box takes the focus for its edit, which it lays out only once it is shown.
    auto* box = new QSpinBox(page);
    box->setGeometry(10, 130, 60, 20);
    auto* boxUnseen = new QSpinBox(page);
    boxUnseen->setGeometry(0, 0, 0, 0);
    const Qt::FocusPolicy boxPolicy = box->focusPolicy();
    QVERIFY(boxPolicy != Qt::NoFocus);

    applyTabFocusRule(&window);
    QCOMPARE(seen->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(unseen->focusPolicy(), Qt::NoFocus);
    QCOMPARE(clickOnly->focusPolicy(), Qt::NoFocus);
    QCOMPARE(never->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box->focusPolicy(), boxPolicy);
    QCOMPARE(boxUnseen->focusPolicy(), Qt::NoFocus);
    // Nothing is hidden.
    QVERIFY(!unseen->isHidden() && !clickOnly->isHidden());

    // A second pass keeps what the first one remembered.
    applyTabFocusRule(&window);
    QCOMPARE(unseen->focusPolicy(), Qt::NoFocus);

    // Areas come back and go: each widget gets back its own policy, and loses it again.
    unseen->setGeometry(10, 40, 50, 20);
    clickOnly->setGeometry(10, 70, 50, 20);
    never->setGeometry(10, 100, 50, 20);
    seen->setGeometry(0, 0, 0, 0);
    boxUnseen->setGeometry(10, 160, 60, 20);
    applyTabFocusRule(&window);
    QCOMPARE(boxUnseen->focusPolicy(), boxPolicy);
    QCOMPARE(unseen->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(clickOnly->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(never->focusPolicy(), Qt::NoFocus);
    QCOMPARE(seen->focusPolicy(), Qt::NoFocus);

    // The rule applied to the page alone reaches the same widgets.
    seen->setGeometry(10, 10, 50, 20);
    applyTabFocusRule(page);
    QCOMPARE(seen->focusPolicy(), Qt::StrongFocus);
}

void TestTabFocus::widgetsTheRuleLeavesAlone()
{
    QWidget window;
    window.resize(200, 200);
    auto* keyboardOnly = new QPushButton(&window);
    keyboardOnly->setGeometry(0, 0, 0, 0);
    keepTabFocusWithoutArea(keyboardOnly);
    // A dialog of the window is a window of its own, laid out by itself.
    auto* dialog = new QDialog(&window);
    auto* inDialog = new QPushButton(dialog);
    inDialog->setGeometry(0, 0, 0, 0);

    applyTabFocusRule(&window);
    QCOMPARE(keyboardOnly->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(inDialog->focusPolicy(), Qt::StrongFocus);

    // Marked after the rule took its focus: the widget gets it back.
    auto* later = new QPushButton(&window);
    later->setGeometry(0, 0, 0, 0);
    applyTabFocusRule(&window);
    QCOMPARE(later->focusPolicy(), Qt::NoFocus);
    keepTabFocusWithoutArea(later);
    QCOMPARE(later->focusPolicy(), Qt::StrongFocus);
    applyTabFocusRule(&window);
    QCOMPARE(later->focusPolicy(), Qt::StrongFocus);
}

// Tab passes a widget without an area by; the program can still give it the focus.
void TestTabFocus::tabAndProgrammaticFocus()
{
    QWidget window;
    window.resize(200, 200);
    auto* first = new QLineEdit(&window);
    first->setGeometry(10, 10, 80, 20);
    auto* unseen = new QPushButton(&window);
    unseen->setGeometry(0, 0, 0, 0);
    auto* sink = new QLineEdit(&window);  // takes the focus when the program says so
    sink->setGeometry(0, 0, 0, 0);
    auto* second = new QLineEdit(&window);
    second->setGeometry(10, 40, 80, 20);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Before the rule Tab stops on every one of them.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(unseen));

    applyTabFocusRule(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(second));
    QTest::keyClick(second, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));

    sink->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sink));
    QTest::keyClicks(sink, QStringLiteral("ab"));
    QCOMPARE(sink->text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestTabFocus)
#include "tst_tabfocus.moc"
