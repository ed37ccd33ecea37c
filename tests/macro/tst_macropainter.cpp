// The event table's painter: what each cell shows (picture, its place, text) for the kinds of rows,
// and the text colour of selected and unselected rows.

#include "macro/mivomacroitemdelegate.h"
#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Clears the model first, so every call leaves exactly one row and the returned index is always
// row 0; the three columns hold type, h and l as decimal text, and column picks which cell the
// delegate is asked about.
QModelIndex cell(QStandardItemModel& model, int type, int h, int l, int column)
{
    model.clear();
    model.appendRow({new QStandardItem(QString::number(type)), new QStandardItem(QString::number(h)),
                     new QStandardItem(QString::number(l))});
    return model.index(0, column);
}

// The darkest and brightest grey of an image region.
QPair<int, int> greyRange(const QImage& image)
{
    // Starting from the opposite ends means the first pixel sets both bounds; qGray weights red,
    // green and blue, so a coloured pixel counts by its brightness.
    int darkest = 255;
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            darkest = qMin(darkest, g);
            brightest = qMax(brightest, g);
        }
    return {darkest, brightest};
}

} // namespace

class TestMacroPainter : public QObject {
    Q_OBJECT

private slots:
    void cellContent_data();
    void cellContent();
    void selectedRowsPaintBlackText();
};

void TestMacroPainter::cellContent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

    // Places within a 160 x 30 cell at scale 1.0: a y of 5 centres a 20-high picture in 30, the
    // wide keyboard picture starts at x 10 like the action picture, and the small square sits
    // further in at x 17.
    const QRect keyboard(10, 5, 40, 20);
    const QRect small(17, 5, 20, 20);
    const QRect action(10, 5, 20, 20);
    QTest::newRow("key press, name") << 132 << 0 << 4 << 0 << 1.0 << "/skin/keybo.png" << keyboard << "A";
    QTest::newRow("key press, action") << 132 << 0 << 4 << 1 << 1.0 << "/skin/keydown.png" << action << "Press";
    // Rows that expect no picture also leave the rect unchecked, since cellContent compares
    // pictureRect only when a picture is named.
    QTest::newRow("key press, delay column") << 132 << 0 << 4 << 2 << 1.0 << "" << QRect() << "";
    QTest::newRow("key release, action") << 4 << 0 << 4 << 1 << 1.0 << "/skin/keyup.png" << action << "Release";
    // A usage the key table does not know still gets the keyboard picture, only with no name.
    QTest::newRow("key unknown to the table") << 4 << 0 << 200 << 0 << 1.0 << "/skin/keybo.png" << keyboard << "";
    QTest::newRow("delay, kind") << 6 << 1 << 44 << 0 << 1.0 << "/skin/delay.png" << small << "";
    QTest::newRow("delay, action") << 6 << 1 << 44 << 1 << 1.0 << "" << QRect() << "";
    QTest::newRow("delay, ms") << 6 << 1 << 44 << 2 << 1.0 << "" << QRect() << "3000";
    QTest::newRow("move left") << 2 << 0 << 246 << 0 << 1.0 << "/skin/mouse_move.png" << small << "MOVE LEFT";
    QTest::newRow("move left, distance") << 2 << 0 << 246 << 1 << 1.0 << "" << QRect() << "10";
    QTest::newRow("move right, distance") << 2 << 0 << 120 << 1 << 1.0 << "" << QRect() << "120";
    QTest::newRow("move down") << 2 << 10 << 0 << 0 << 1.0 << "/skin/mouse_move.png" << small << "MOVE DOWN";
    QTest::newRow("move down, distance") << 2 << 10 << 0 << 1 << 1.0 << "" << QRect() << "10";
    QTest::newRow("move up") << 2 << 246 << 0 << 0 << 1.0 << "/skin/mouse_move.png" << small << "MOVE UP";
    QTest::newRow("move up, distance") << 2 << 246 << 0 << 1 << 1.0 << "" << QRect() << "10";
    // A move of zero on both values still reads as a move down, with distance 0.
    QTest::newRow("move of nothing") << 2 << 0 << 0 << 0 << 1.0 << "/skin/mouse_move.png" << small << "MOVE DOWN";
    QTest::newRow("move of nothing, distance") << 2 << 0 << 0 << 1 << 1.0 << "" << QRect() << "0";
    // Non-zero values on both axes give no direction text and a distance of 0.
    QTest::newRow("move on both axes") << 2 << 5 << 5 << 0 << 1.0 << "/skin/mouse_move.png" << small << "";
    QTest::newRow("move on both axes, distance") << 2 << 5 << 5 << 1 << 1.0 << "" << QRect() << "0";
    QTest::newRow("left press") << 129 << 0 << 1 << 0 << 1.0 << "/skin/mouse_move.png" << small << "LEFT CLICK";
    QTest::newRow("right release") << 1 << 0 << 2 << 0 << 1.0 << "/skin/mouse_move.png" << small << "RIGHT CLICK";
    QTest::newRow("middle") << 1 << 0 << 4 << 0 << 1.0 << "/skin/mouse_move.png" << small << "MIDDLE CLICK";
    QTest::newRow("forward") << 1 << 0 << 8 << 0 << 1.0 << "/skin/mouse_move.png" << small << "FORWARD";
    QTest::newRow("backward") << 1 << 0 << 16 << 0 << 1.0 << "/skin/mouse_move.png" << small << "BACKWARD";
    // A mask of 3 has two bits set, so no single button name fits; type 129 still shows the press
    // picture in the action column.
    QTest::newRow("button of no mask") << 129 << 0 << 3 << 0 << 1.0 << "/skin/mouse_move.png" << small << "";
    QTest::newRow("button of no mask, action") << 129 << 0 << 3 << 1 << 1.0 << "/skin/keydown.png" << action
                                               << "Press";
    // Types 0, 7 and 134 all fall back to the keyboard picture with the text "driverText"; type
    // 0's action column shows h.
    QTest::newRow("type 0") << 0 << 9 << 1 << 0 << 1.0 << "/skin/keybo.png" << keyboard << "driverText";
    QTest::newRow("type 0, action shows H") << 0 << 9 << 1 << 1 << 1.0 << "" << QRect() << "9";
    QTest::newRow("type 7") << 7 << 3 << 3 << 0 << 1.0 << "/skin/keybo.png" << keyboard << "driverText";
    QTest::newRow("type 134") << 134 << 0 << 1 << 0 << 1.0 << "/skin/keybo.png" << keyboard << "driverText";
    QTest::newRow("type 130, action") << 130 << 5 << 0 << 1 << 1.0 << "" << QRect() << "5";
    // 1.5: a 240 x 39 cell at (240, 39); the half of 39 - 30 is truncated.
    QTest::newRow("scale 1.5, keyboard") << 132 << 0 << 4 << 0 << 1.5 << "/skin/keybo.png" << QRect(255, 43, 60, 30)
                                         << "A";
    // Each scale-1.0 place is multiplied by 1.5 and truncated, then offset by the cell origin: x
    // 240 + int(17 * 1.5) = 265, y 39 + int((39 - 30) / 2) = 43, size 20 * 1.5 = 30.
    QTest::newRow("scale 1.5, small") << 6 << 0 << 1 << 0 << 1.5 << "/skin/delay.png" << QRect(265, 43, 30, 30) << "";
    QTest::newRow("scale 1.5, action") << 1 << 0 << 1 << 1 << 1.5 << "/skin/keyup.png" << QRect(255, 43, 30, 30)
                                       << "Release";
}

void TestMacroPainter::cellContent()
{
    QFETCH(int, type);
    QFETCH(int, h);
    QFETCH(int, l);
    QFETCH(int, column);
    QFETCH(double, scale);
    QStandardItemModel model;
    const QModelIndex index = cell(model, type, h, l, column);
    // The scaled cell is moved off the origin, so the expected places show that picture rectangles
    // are given in view coordinates, not relative to the cell.
    const QRect rect = scale == 1.0 ? QRect(0, 0, 160, 30) : QRect(240, 39, 240, 39);
    const MivoMacroItemDelegate::CellContent c = MivoMacroItemDelegate::cellContent(index, rect, scale);
    QTEST(c.picture, "picture");
    if (!c.picture.isEmpty())
        QTEST(c.pictureRect, "rect");
    QTEST(c.text, "text");
}

void TestMacroPainter::selectedRowsPaintBlackText()
{
    // An empty environment and a scale of 1.0 are set before painting, so the delegate draws at
    // the plain 160 x 30 size the image has.
    TestEnv env(TestEnv::Empty);
    setUiScale(1.0);
    QStandardItemModel model;
    const QModelIndex index = cell(model, 6, 1, 44, 2);  // "3000", no picture
    MivoMacroItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 30);
    // qGray of this red is 68, so a selected row whose background takes the highlight stays below
    // the 200 bound, while the text must reach under 30.
    option.palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
    option.state = QStyle::State_Enabled;
    // Each pass gets a fresh grey-90 image; State_Selected is added only on the second pass, so
    // the first pass paints an unselected row.
    for (bool selected : {false, true}) {
        QImage image(160, 30, QImage::Format_RGB32);
        image.fill(QColor(90, 90, 90));
        if (selected)
            option.state |= QStyle::State_Selected;
        {
            // The painter is scoped so that painting ends before the image's pixels are read.
            QPainter painter(&image);
            delegate.paint(&painter, option, index);
        }
        const QPair<int, int> range = greyRange(image);
        if (selected) {
            QVERIFY2(range.first < 30, qPrintable(QString::number(range.first)));
            QVERIFY(range.second < 200);
        } else {
            // Unselected, the brightest pixel must be light text above 225 while nothing drops
            // below 60, close to the 90 background.
            QVERIFY2(range.second > 225, qPrintable(QString::number(range.second)));
            QVERIFY(range.first > 60);
        }
    }
}

QTEST_MAIN(TestMacroPainter)
#include "tst_macropainter.moc"
