/*
 * Turns the three text cells of a macro table row (type, H, L) into what each cell shows, then
 * paints it. cellContent decodes a cell by reading the row's type from column 0 and H and L from
 * columns 1 and 2, and picks a picture, its rectangle and a text. paint draws the background, then
 * the picture and text in a column-dependent order. Pictures are loaded once per path and kept in
 * QPixmapCache.
 */
#include "macro/mivomacroitemdelegate.h"

#include "macro/macroevents.h"
#include "storage/keycodes.h"
#include "widgets/kitstyle.h"
#include "widgets/uiscale.h"

#include <QObject>
#include <QPainter>
#include <QPixmapCache>

namespace {

// SmallForm is a 20 x 20 square 17 in from the left, KeyboardForm 40 x 20 at 10, and ActionForm 20
// x 20 at 10.
enum PictureForm { SmallForm, KeyboardForm, ActionForm };

QRect pictureRect(const QRect& cell, double s, PictureForm form)
{
    const int side = scaled(20, s);
    // Centres the picture vertically; for example, a cell 30 high and a side of 20 put the picture
    // 5 below the cell's top.
    const int top = cell.top() + (cell.height() - side) / 2;
    switch (form) {
    case SmallForm:
        return QRect(cell.left() + scaled(17, s), top, side, side);
    case KeyboardForm:
        return QRect(cell.left() + scaled(10, s), top, scaled(40, s), side);
    case ActionForm:
        break;
    }
    // ActionForm breaks out of the switch and ends here.
    return QRect(cell.left() + scaled(10, s), top, side, side);
}

// Cell text that is not a number reads as 0.
int cellValue(const QModelIndex& index, int column)
{
    return index.sibling(index.row(), column).data(Qt::DisplayRole).toString().toInt();
}

// Each mask is a single bit, from 1 to 16. Any other value, including a combination of bits, gives
// an empty name.
QString buttonName(int mask)
{
    switch (mask) {
    case 1:
        return QObject::tr("LEFT CLICK");
    case 2:
        return QObject::tr("RIGHT CLICK");
    case 4:
        return QObject::tr("MIDDLE CLICK");
    case 8:
        return QObject::tr("FORWARD");
    case 16:
        return QObject::tr("BACKWARD");
    default:
        return QString();
    }
}

QString moveName(int H, int L)
{
    // A move with both bytes non-zero gets no name.
    if (H != 0 && L != 0)
        return QString();
    switch (macroMoveStep(uint8_t(H), uint8_t(L)).direction) {
    case MoveLeft:
        return QObject::tr("MOVE LEFT");
    case MoveRight:
        return QObject::tr("MOVE RIGHT");
    case MoveUp:
        return QObject::tr("MOVE UP");
    // Any direction other than left, right or up is named as down.
    default:
        return QObject::tr("MOVE DOWN");
    }
}

QPixmap skinPicture(const QString& relative)
{
    const QString path = skinPath(relative);
    QPixmap pixmap;
    // Found paths reuse the cached picture; otherwise the picture is loaded and stored under its
    // full path.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace

// The delegate has no Qt parent. Its text is white normally and black on selected rows.
MivoMacroItemDelegate::MivoMacroItemDelegate()
    : QItemDelegate(nullptr)
    , m_normalColor(255, 255, 255)
    , m_selectedColor(0, 0, 0)
{
}

MivoMacroItemDelegate::~MivoMacroItemDelegate() = default;

MivoMacroItemDelegate::CellContent MivoMacroItemDelegate::cellContent(const QModelIndex& index, const QRect& rect,
                                                                      double s)
{
    CellContent c;
    // Every column reads the row's type from column 0.
    const QString typeText = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    switch (index.column()) {
    case 0: {
        const int t = typeText.toInt();
        const int H = cellValue(index, 1);
        const int L = cellValue(index, 2);
        if (t == MacroDelay) {
            c.picture = QStringLiteral("/skin/delay.png");
            c.pictureRect = pictureRect(rect, s, SmallForm);
        } else if ((t & 0x7F) == MacroKeyRelease) {
            c.picture = QStringLiteral("/skin/keybo.png");
            c.pictureRect = pictureRect(rect, s, KeyboardForm);
            int code = 0;
            hidUsageToScanCode(L, code);
            c.text = keyCodeName(unsigned(code));
        } else if ((t & 0x7F) == MacroButtonRelease) {
            c.picture = QStringLiteral("/skin/mouse_move.png");
            c.pictureRect = pictureRect(rect, s, SmallForm);
            c.text = buttonName(L);
        } else if (t == MacroMove) {
            c.picture = QStringLiteral("/skin/mouse_move.png");
            c.pictureRect = pictureRect(rect, s, SmallForm);
            c.text = moveName(H, L);
        } else {
            c.picture = QStringLiteral("/skin/keybo.png");
            c.pictureRect = pictureRect(rect, s, KeyboardForm);
            // Unknown types show the literal text "driverText" next to the keyboard picture.
            c.text = QStringLiteral("driverText");
        }
        break;
    }
    case 1:
        // Column 1 compares the type as text: 6 is a delay, 132 and 129 are presses, 4 and 1 are
        // releases, and 2 is a move.
        if (typeText == QLatin1String("6")) {
            // A delay shows its value in the third column only.
        } else if (typeText == QLatin1String("132") || typeText == QLatin1String("129")) {
            c.text = QObject::tr("Press");
            c.picture = QStringLiteral("/skin/keydown.png");
            c.pictureRect = pictureRect(rect, s, ActionForm);
        } else if (typeText == QLatin1String("4") || typeText == QLatin1String("1")) {
            c.text = QObject::tr("Release");
            c.picture = QStringLiteral("/skin/keyup.png");
            c.pictureRect = pictureRect(rect, s, ActionForm);
        } else if (typeText == QLatin1String("2")) {
            const int H = cellValue(index, 1);
            const int L = cellValue(index, 2);
            c.text = QString::number(macroMoveStep(uint8_t(H), uint8_t(L)).distance);
        } else {
            // Any other type shows the cell's own text.
            c.text = index.data(Qt::DisplayRole).toString();
        }
        break;
    case 2:
        if (typeText == QLatin1String("6"))
            c.text = QString::number((cellValue(index, 1) * 256 + cellValue(index, 2)) * 10);
        break;
    default:
        break;
    }
    return c;
}

void MivoMacroItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QStyleOptionViewItem opt = setOptions(index, option);
    // Columns outside 0 to 2 draw nothing, not even a background.
    if (index.column() < 0 || index.column() > 2)
        return;
    // The save/restore pair keeps the pen change local to this cell.
    painter->save();
    painter->setPen((opt.state & QStyle::State_Selected) ? m_selectedColor : m_normalColor);
    drawBackground(painter, opt, index);
    const CellContent c = cellContent(index, opt.rect, uiScale());
    // In the first column the picture goes first, in the second the text.
    if (index.column() == 0 && !c.picture.isEmpty())
        painter->drawPixmap(c.pictureRect, skinPicture(c.picture));
    if (!c.text.isEmpty())
        painter->drawText(opt.rect, Qt::AlignCenter, c.text);
    if (index.column() == 1 && !c.picture.isEmpty())
        painter->drawPixmap(c.pictureRect, skinPicture(c.picture));
    painter->restore();
}
