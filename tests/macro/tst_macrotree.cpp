// The mouse-command tree: sizes at a UI scale, the hover and press highlight, and which presses on
// a move row report themselves.

#include "macro/mivotreewidget.h"
#include "support/testenv.h"
#include "widgets/kitstyle.h"
#include "widgets/kittest.h"
#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <QtTest>

namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestMacroTree : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>(TestEnv::Empty);
        writeSkinPicture(m_env->appDir(), "insert_mouse_key_1.png", {300, 50}, Qt::gray);
        writeSkinPicture(m_env->appDir(), "left.png", {296, 48}, Qt::gray);
    }
    void cleanup()
    {
        setUiScale(1.0);
        m_env.reset();
    }

    void sizesFollowTheScale();
    void highlightFollowsThePointer();
    void moveRowPresses();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestMacroTree::sizesFollowTheScale()
{
    setUiScale(1.25);
    MivoTreeWidget tree;
    tree.resize(185, 542);
    auto* row = new QTreeWidgetItem(QStringList{QStringLiteral("LEFT CLICK")});
    tree.addTopLevelItem(row);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(tree.visualItemRect(row).height(), 37);
    QVERIFY(tree.styleSheet().contains(QStringLiteral("font-size:12px")));
    QCOMPARE(tree.rowPixmap(0).size(), QSize(187, 31));

    MivoTreeItem item(skinPath(QStringLiteral("/skin/left.png")));
    QCOMPARE(item.size(), QSize(185, 37));
    QCOMPARE(item.distanceEdit()->geometry(), QRect(135, 6, 40, 25));
    QCOMPARE(item.label()->geometry(), QRect(38, 0, 93, 37));
    QCOMPARE(item.distanceEdit()->maxLength(), 3);
    QCOMPARE(item.distanceEdit()->text(), QStringLiteral("1"));

    setUiScale(1.0);
    item.applyScale();
    tree.applyScale();
    QCOMPARE(item.size(), QSize(148, 30));
    QCOMPARE(tree.rowPixmap(4).size(), QSize(150, 25));
}

void TestMacroTree::highlightFollowsThePointer()
{
    MivoTreeWidget tree;
    tree.resize(148, 364);
    QTreeWidgetItem* rows[3];
    for (QTreeWidgetItem*& r : rows) {
        r = new QTreeWidgetItem(QStringList{QStringLiteral("row")});
        tree.addTopLevelItem(r);
    }
    auto* press = new QTreeWidgetItem(rows[1], QStringList{QStringLiteral("PRESS DOWN")});
    auto* release = new QTreeWidgetItem(rows[1], QStringList{QStringLiteral("BOUNCE UP")});
    tree.expandItem(rows[1]);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QWidget* view = tree.viewport();
    auto centre = [&tree](QTreeWidgetItem* item) { return tree.visualItemRect(item).center(); };

    sendMouse(view, QEvent::MouseMove, centre(rows[0]));
    QCOMPARE(tree.rowState(0), 1);
    sendMouse(view, QEvent::MouseMove, centre(rows[2]));
    QCOMPARE(tree.rowState(0), 0);
    QCOMPARE(tree.rowState(2), 1);

    QSignalSpy pressed(&tree, &QTreeWidget::itemPressed);
    sendMouse(view, QEvent::MouseButtonPress, centre(release));
    QCOMPARE(tree.childState(1), 2);
    QCOMPARE(tree.rowState(2), 0);
    QCOMPARE(pressed.count(), 1);
    sendMouse(view, QEvent::MouseButtonRelease, centre(release));
    QCOMPARE(tree.childState(1), 1);
    sendMouse(view, QEvent::MouseMove, centre(press));
    QCOMPARE(tree.childState(0), 1);
    QCOMPARE(tree.childState(1), 0);

    // An empty area, then leaving the tree, clears every highlight.
    sendMouse(view, QEvent::MouseMove, QPoint(5, view->height() - 2));
    QCOMPARE(tree.childState(0), 0);
    sendMouse(view, QEvent::MouseMove, centre(rows[0]));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tree, &leave);
    QCOMPARE(tree.rowState(0), 0);
    sendMouse(view, QEvent::MouseMove, centre(rows[0]));
    tree.clearHighlight();
    QCOMPARE(tree.rowState(0), 0);
}

void TestMacroTree::moveRowPresses()
{
    MivoTreeItem item(skinPath(QStringLiteral("/skin/left.png")));
    item.setText(QStringLiteral("MOVE LEFT"));
    QCOMPARE(item.label()->m_Text, QStringLiteral("MOVE LEFT"));
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    QSignalSpy pressed(&item, &MivoTreeItem::MivoMousePressed);
    QSignalSpy entered(&item, &MivoTreeItem::MouseInSignal);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&item, &enter);
    QCOMPARE(item.state(), 1);
    QCOMPARE(entered.count(), 1);

    sendMouse(item.label(), QEvent::MouseButtonPress, QPoint(5, 5));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(item.state(), 1);  // the name takes the press for itself

    sendMouse(&item, QEvent::MouseButtonPress, QPoint(5, 10));
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(item.state(), 2);
    sendMouse(&item, QEvent::MouseButtonRelease, QPoint(5, 10));
    QCOMPARE(item.state(), 1);

    sendMouse(item.distanceEdit(), QEvent::MouseButtonPress, QPoint(3, 3));
    QCOMPARE(pressed.count(), 2);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&item, &leave);
    QCOMPARE(item.state(), 0);
}

QTEST_MAIN(TestMacroTree)
#include "tst_macrotree.moc"
