/*
 * Draws the macro tree with a picture behind every row and a theme-coloured highlight for hovered
 * or pressed rows. Mouse events write a state into per-row arrays (0 none, 1 hover, 2 pressed),
 * clearing all others first. drawRow paints the picture and highlight before the base class draws
 * the row's content over them. MivoTreeItem is a separate row widget with a label and a distance
 * edit; it keeps its own state, and the same gradient highlights it.
 */
#include "macro/mivotreewidget.h"

#include "macro/macroevents.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

// Draws a translucent gradient in the theme colour over a tree row: state 1 is hover, 2 is
// pressed, and any other value draws nothing. Both stops use alpha 150. The start stop divides the
// theme colour by 2 for hover and by 3 for pressed; for example, theme (240, 90, 30) starts at
// (120, 45, 15) on hover and (80, 30, 10) when pressed. The gradient's end points are fixed and do
// not follow rect.
void paintMacroTreeHighlight(QPainter& painter, const QRect& rect, int state)
{
    if (state != 1 && state != 2)
        return;
    const QColor theme = kitThemeColor();
    const int r = theme.red();
    const int g = theme.green();
    const int b = theme.blue();
    const int d = state == 1 ? 2 : 3;
    QLinearGradient gradient(QPointF(60, 50), QPointF(200, 150));
    gradient.setColorAt(0.1, QColor(r / d, g / d, b / d, 150));
    gradient.setColorAt(0.4, QColor(r, g, b, 150));
    painter.setBrush(gradient);
    painter.drawRect(rect);
}

MivoTreeWidget::MivoTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    // Every button row starts with the same picture.
    const QPixmap picture(skinPath(QStringLiteral("/skin/insert_mouse_key_1.png")));
    for (QPixmap& p : m_srcPixmaps)
        p = picture;
    headerItem()->setTextAlignment(0, Qt::AlignCenter);
    header()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:rgb(50,50,50);color:white;}QHeaderView::section{border:0px}"));
    applyScale();
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(false);
}

MivoTreeWidget::~MivoTreeWidget() = default;

// Rescales each row picture to 150 x 25; a null source stays null. The style sheet sets the font
// size, tree height and item height of 30, all scaled.
void MivoTreeWidget::applyScale()
{
    const double s = uiScale();
    for (int i = 0; i < kButtonRows; ++i)
        m_pixmaps[i] = m_srcPixmaps[i].isNull()
            ? QPixmap()
            : m_srcPixmaps[i].scaled(scaled(150, s), scaled(25, s), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    setStyleSheet(QString::asprintf(
        "QTreeWidget{background-color:rgb(30,30,30);font-size:%dpx;height:%d;}*{outline:0px;}"
        "QTreeWidget{border:0px white; color:white;}QTreeWidget::Item{height:%d;border:0px white;}"
        "QTreeWidget::Item:hover{color:white;}QTreeWidget::item:selected{border-width:0px;color:white;}"
        "QTreeWidget::item:selected:!active{border-width:0px;color:white;}QTreeView::item{margin:0px;}",
        scaled(10, s), scaled(434, s), scaled(30, s)));
}

void MivoTreeWidget::clearHighlight()
{
    std::fill(std::begin(m_iRowState), std::end(m_iRowState), 0);
    std::fill(std::begin(m_iChildState), std::end(m_iChildState), 0);
    viewport()->update();
}

// Exactly one row keeps a non-zero state afterwards, or none when pos hits no item. Child rows are
// indexed by their own row number, so child 0 under any parent shares one entry. Rows beyond the
// arrays' sizes are dropped.
void MivoTreeWidget::updateState(const QPoint& pos, int value)
{
    const QModelIndex index = indexAt(pos);
    std::fill(std::begin(m_iRowState), std::end(m_iRowState), 0);
    std::fill(std::begin(m_iChildState), std::end(m_iChildState), 0);
    if (index.isValid()) {
        if (index.parent().isValid()) {
            if (index.row() >= 0 && index.row() < kChildRows)
                m_iChildState[index.row()] = value;
        } else if (index.row() >= 0 && index.row() < kTopRows) {
            m_iRowState[index.row()] = value;
        }
    }
    viewport()->update();
}

void MivoTreeWidget::mousePressEvent(QMouseEvent* event)
{
    updateState(event->pos(), 2);
    QTreeWidget::mousePressEvent(event);
}

void MivoTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    updateState(event->pos(), 1);
    QTreeWidget::mouseReleaseEvent(event);
}

// Only the highlight changes; the move is not passed on to QTreeWidget.
void MivoTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    updateState(event->pos(), 1);
}

void MivoTreeWidget::enterEvent(QEvent* event)
{
    // Tracking is on only while the pointer is inside, so moves without a pressed button still
    // reach mouseMoveEvent; leaving turns it off and clears the highlight.
    setMouseTracking(true);
    QTreeWidget::enterEvent(event);
}

void MivoTreeWidget::leaveEvent(QEvent* event)
{
    setMouseTracking(false);
    clearHighlight();
    QTreeWidget::leaveEvent(event);
}

void MivoTreeWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const double s = uiScale();
    const QRect row = option.rect;
    // Top-level rows fill the width, inset 3 at the top and bottom. Child rows are also inset 10
    // on each side and take their parent's picture.
    if (!index.parent().isValid()) {
        if (index.row() >= 0 && index.row() < kButtonRows) {
            const QRect target(row.left(), row.top() + scaled(3, s), row.width(), row.height() - scaled(6, s));
            painter->save();
            painter->drawPixmap(target, m_pixmaps[index.row()]);
            paintMacroTreeHighlight(*painter, target, m_iRowState[index.row()]);
            painter->restore();
        }
    } else {
        const int parentRow = index.parent().row();
        const QRect target(row.left() + scaled(10, s), row.top() + scaled(3, s), row.width() - scaled(20, s),
                           row.height() - scaled(6, s));
        painter->save();
        if (parentRow >= 0 && parentRow < kButtonRows)
            painter->drawPixmap(target, m_pixmaps[parentRow]);
        if (index.row() >= 0 && index.row() < kChildRows)
            paintMacroTreeHighlight(*painter, target, m_iChildState[index.row()]);
        painter->restore();
    }
    // The base class draws the row's content on top of the picture and highlight.
    QTreeWidget::drawRow(painter, option, index);
}

MivoTreeItem::MivoTreeItem(const QString& picturePath, QWidget* parent)
    : QWidget(parent)
    , m_srcPixmap(picturePath)
{
    const double s = uiScale();
    // The picture is scaled to the 148 x 24 band that paintEvent draws.
    if (!m_srcPixmap.isNull())
        m_pixmap = m_srcPixmap.scaled(scaled(148, s), scaled(24, s), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    setupUi();
}

MivoTreeItem::~MivoTreeItem() = default;

void MivoTreeItem::setupUi()
{
    m_pLabel = new MivoLabel(this);
    m_pLabel->m_iAlignment = Qt::AlignVCenter;
    QPalette pal = m_pLabel->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::white);
    m_pLabel->setPalette(pal);
    setStyleSheet(QStringLiteral("color:white;"));
    // Entering the label emits the same MivoMousePressed signal as a press on the item.
    connect(m_pLabel, SIGNAL(EnterSignal(MivoLabel*)), this, SLOT(slotLabelClick(MivoLabel*)));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setMaxLength(3);
    // Together with a maximum length of 3, the edit accepts whole numbers from 1 to
    // kMaxMoveDistance; it starts at "1".
    m_pEdit->setValidator(new QIntValidator(1, kMaxMoveDistance, m_pEdit));
    m_pEdit->setStyleSheet(QStringLiteral("background-color:rgb(30,30,30)"));
    m_pEdit->setText(QStringLiteral("1"));
    placeChildren();
}

void MivoTreeItem::placeChildren()
{
    const double s = uiScale();
    setFixedSize(scaled(148, s), scaled(30, s));
    m_pLabel->setFixedSize(scaled(75, s), scaled(30, s));
    m_pLabel->move(scaled(31, s), 0);
    // 32 wide, so that the longest distance ("120") shows whole.
    m_pEdit->setGeometry(scaled(108, s), scaled(5, s), scaled(32, s), scaled(20, s));
}

void MivoTreeItem::setText(const QString& text)
{
    m_pLabel->m_Text = text;
    m_pLabel->update();
}

// Repeats the constructor's scaling and layout at the current UI scale.
void MivoTreeItem::applyScale()
{
    const double s = uiScale();
    if (!m_srcPixmap.isNull())
        m_pixmap = m_srcPixmap.scaled(scaled(148, s), scaled(24, s), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    placeChildren();
    update();
}

void MivoTreeItem::slotLabelClick(MivoLabel*)
{
    emit MivoMousePressed();
}

void MivoTreeItem::mousePressEvent(QMouseEvent* event)
{
    m_iState = 2;
    update();
    QWidget::mousePressEvent(event);
    // The signal goes out after the base class has handled the press.
    emit MivoMousePressed();
}

void MivoTreeItem::mouseReleaseEvent(QMouseEvent* event)
{
    m_iState = 1;
    update();
    QWidget::mouseReleaseEvent(event);
}

void MivoTreeItem::enterEvent(QEvent* event)
{
    m_iState = 1;
    emit MouseInSignal();
    QWidget::enterEvent(event);
}

void MivoTreeItem::leaveEvent(QEvent* event)
{
    m_iState = 0;
    update();
    QWidget::leaveEvent(event);
}

void MivoTreeItem::paintEvent(QPaintEvent*)
{
    const double s = uiScale();
    QPainter painter(this);
    // The picture and highlight fill a 148 x 24 band, 3 down from the top of the 30-high item.
    const QRect target(0, scaled(3, s), scaled(148, s), scaled(24, s));
    painter.drawPixmap(target, m_pixmap);
    paintMacroTreeHighlight(painter, target, m_iState);
}
