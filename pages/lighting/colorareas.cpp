/*
 * Paints and handles the mouse for the colour editors: a vertical hue bar, a saturation/value
 * square, a preview patch and a clickable swatch. A drag on the bar turns the pointer's height
 * into a hue and emits it. The square's hueChangedSlot repaints its hue layer and emits the hue
 * again with its marker, and the preview turns that marker into saturation and value. The bar and
 * the square keep their pictures in pixmaps that are rendered only when the hue or the scale
 * changes, so paintEvent only draws the pixmaps and a marker. Both size themselves from uiScale(),
 * and applyScale has to run after that scale changes.
 */
#include "pages/lighting/colorareas.h"

#include "pages/pageslog.h"
#include "widgets/uiscale.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

constexpr int kStripWidth = 34;
constexpr int kStripHeight = 270;
constexpr int kBaseSide = 128;

// The 1-pixel black frame of the preview and the swatch, from (0, 0) to (width - 2, height - 2).
void drawFrame(QPainter& painter, const QWidget* widget)
{
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, widget->width() - 2, widget->height() - 2);
}

}  // namespace

QColor hsvColor(int hue, int saturation, int value)
{
    // A hue of 370 gives 10 and 360 gives 0 (red); any negative hue becomes -1, which
    // QColor::fromHsv takes as a colour with no hue.
    const int h = hue < 0 ? -1 : hue % 360;
    return QColor::fromHsv(h, std::clamp(saturation, 0, 255), std::clamp(value, 0, 255), 255);
}

// ---- HColorArea ----

HColorArea::HColorArea(QWidget* parent)
    : QWidget(parent)
    , m_iBarHeight(scaled(kBaseSide, uiScale()))
{
    // The strip is rendered once here and again only in applyScale; setHue moves only the pointer,
    // which paintEvent draws.
    renderStrip();
}

void HColorArea::setHue(int hue)
{
    m_iHue = hue;
    // The position is the fraction of the bar from the bottom: hue 90 gives 0.25, so the pointer
    // sits a quarter of the way up.
    m_dPos = hue / 360.0;
    update();
}

void HColorArea::applyScale()
{
    m_iBarHeight = scaled(kBaseSide, uiScale());
    renderStrip();
    update();
}

void HColorArea::renderStrip()
{
    // The picture grows with the bar at large scales, so that the whole bar is drawn.
    const int height = std::max(kStripHeight, m_iTop + m_iBarHeight + m_iTop);
    // With the top margin of 7 and a bar of 128 the sum is 142, so the picture stays 270 high; a
    // bar of 300 would make it 314.
    m_Strip = QPixmap(kStripWidth, height);
    m_Strip.fill(Qt::transparent);
    QPainter painter(&m_Strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the bar's bottom edge up to its top, so stop 0 (red, hue 0) is at the
    // bottom. The sixteen stops step the hue by 22.5 degrees, and stop 1.0 closes on red again to
    // match hue 360 at the top.
    QLinearGradient gradient(0, m_iTop + m_iBarHeight, 0, m_iTop);
    for (int i = 0; i < 16; ++i)
        gradient.setColorAt(i / 16.0, QColor::fromHsvF(i / 16.0, 1.0, 1.0));
    gradient.setColorAt(1.0, QColor::fromHsvF(0.0, 1.0, 1.0));
    painter.setPen(Qt::NoPen);
    // Only the bar's 26-pixel width is filled; the rest of the 34-pixel strip stays transparent
    // for the pointer.
    painter.fillRect(QRect(0, m_iTop, m_iBarWidth, m_iBarHeight), gradient);
}

void HColorArea::pick(QMouseEvent* event)
{
    const int y = qRound(event->localPos().y());
    // With the bar at top 7 and 128 high, a press at y 71 gives 1 - 64/128 = 0.5, which is hue
    // 180. Above the bar the result passes 1 and below it drops under 0, and both ends are
    // clamped.
    double pos = 1.0 - double(y - m_iTop) / m_iBarHeight;
    if (pos > 1.0)
        pos = 1.0;
    if (pos <= 0.0)
        pos = 0.0;
    m_dPos = pos;
    update();
    // The top of the bar yields 360, not 0; the preview and hsvColor both turn that into red.
    m_iHue = int(360 * pos);
    emit hueChangedSignal(m_iHue);
}

void HColorArea::mousePressEvent(QMouseEvent* event)
{
    pick(event);
}

void HColorArea::mouseMoveEvent(QMouseEvent* event)
{
    // A move with no button held is ignored, so only a drag picks a hue.
    if (event->buttons() != Qt::NoButton)
        pick(event);
}

void HColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_Strip);
    // This is the pointer's offset from the bar's top: position 0.25 on a 128-pixel bar gives 96.
    const int d = int(m_iBarHeight - m_iBarHeight * m_dPos);
    QPolygon pointer;
    pointer << QPoint(m_iBarWidth, m_iTop + d) << QPoint(width(), d) << QPoint(width(), d + 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(pointer);
}

// ---- SVColorArea ----

SVColorArea::SVColorArea(QWidget* parent)
    : QWidget(parent)
    , m_iSize(scaled(kBaseSide, uiScale()))
    , m_dLayoutScale(uiScale())
{
    // The hue layer is allocated here because renderHueLayer only paints into the pixmap that
    // already exists, while renderValueLayer makes its own.
    m_HueLayer = QPixmap(m_iSize, m_iSize);
    m_HueLayer.fill(Qt::transparent);
    renderHueLayer();
    renderValueLayer();
}

void SVColorArea::hueChangedSlot(int hue)
{
    m_iHue = hue;
    renderHueLayer();
    // The marker is sent again unchanged so that the preview recomputes its colour for the new
    // hue.
    emit svChangedSignal(m_iHue, m_iX, m_iY);
    update();
}

void SVColorArea::setHue(int hue)
{
    m_iHue = hue;
    renderHueLayer();
    update();
}

void SVColorArea::setHueAndMarker(int hue, int s, int v)
{
    m_iHue = hue;
    // The marker is scaled up from the 128-pixel square: s 64 at scale 1.5 lands at x 96.
    m_iX = int(uiScale() * s);
    m_iY = int(uiScale() * v);
    renderHueLayer();
    update();
}

void SVColorArea::setSaturationPos(int x)
{
    m_iX = x;
    update();
}

void SVColorArea::setValuePos(int y)
{
    m_iY = y;
    update();
}

void SVColorArea::applyScale()
{
    const double s = uiScale();
    m_iSize = scaled(kBaseSide, s);
    // The marker keeps its fraction of the side: going from scale 1 to 2, x 64 becomes 128.
    // m_dLayoutScale is updated only at the end, so these lines still divide by the old scale.
    m_iX = int(s * m_iX / m_dLayoutScale);
    m_iY = int(s * m_iY / m_dLayoutScale);
    m_HueLayer = QPixmap(m_iSize, m_iSize);
    m_HueLayer.fill(Qt::transparent);
    renderValueLayer();
    renderHueLayer();
    m_dLayoutScale = s;
    update();
}

void SVColorArea::renderHueLayer()
{
    QPainter painter(&m_HueLayer);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, m_iSize, 0);
    gradient.setColorAt(0.0, QColor(QStringLiteral("#ffffff")));
    // The left edge is white and the right edge is the hue at full saturation and value; the value
    // layer drawn over it darkens towards the bottom.
    gradient.setColorAt(1.0, hsvColor(m_iHue, 255, 255));
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, m_iSize, m_iSize), gradient);
}

void SVColorArea::renderValueLayer()
{
    m_ValueLayer = QPixmap(m_iSize, m_iSize);
    m_ValueLayer.fill(Qt::transparent);
    QPainter painter(&m_ValueLayer);
    // Source mode writes the gradient's alpha as it stands, from clear at the top to opaque black
    // at the bottom.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QLinearGradient gradient(0, 0, 0, m_iSize);
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 255));
    painter.fillRect(QRect(0, 0, m_iSize, m_iSize), gradient);
}

void SVColorArea::pick(QMouseEvent* event, bool press)
{
    const int x = qRound(event->localPos().x());
    // The y coordinate is flipped so that the stored marker counts from the bottom edge, as value
    // grows upwards.
    const int y = m_iSize - qRound(event->localPos().y());
    if (press)
        qCDebug(lcPages, "SVColorArea mousePressEvent %d %d", x, y);
    // The marker is clamped from 0 to the side inclusive, so a press or drag outside the square
    // still puts the marker on its edge.
    m_iX = std::clamp(x, 0, m_iSize);
    m_iY = std::clamp(y, 0, m_iSize);
    if (press)
        qCDebug(lcPages, "SVColorArea mousePressEvent %d %d", m_iX, m_iY);
    emit svChangedSignal(m_iHue, m_iX, m_iY);
    update();
}

void SVColorArea::mousePressEvent(QMouseEvent* event)
{
    pick(event, true);
}

void SVColorArea::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        pick(event, false);
}

void SVColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_HueLayer);
    painter.drawPixmap(0, 0, m_ValueLayer);
    // The ring is white on the darker lower half and black on the lighter upper half.
    const QColor ring = m_iY <= m_iSize / 2 ? Qt::white : Qt::black;
    painter.setPen(QPen(ring, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // The ring is 12 pixels wide and centred on the marker, with y turned back to counting from
    // the top.
    painter.drawEllipse(QRect(m_iX - 6, m_iSize - m_iY - 6, 12, 12));
}

// ---- PreviewColorArea ----

PreviewColorArea::PreviewColorArea(QWidget* parent)
    : QWidget(parent)
{
}

void PreviewColorArea::setNewColor(const QColor& color)
{
    m_newColor = color;
    update();
}

void PreviewColorArea::svChangedSlot(int hue, int x, int y)
{
    const double s = uiScale();
    // Both coordinates map to 0-255 by doubling the unscaled pixel. At scale 1, x 64 gives
    // saturation 128 and x 127 gives 254, and anything beyond 127 unscaled pixels gives 255.
    const double threshold = 127 * s;
    if (hue >= 360)
        hue = 0;
    const int saturation = x > threshold ? 255 : int(2 * x / s);
    const int value = y > threshold ? 255 : int(2 * y / s);
    m_newColor = hsvColor(hue, saturation, value);
    update();
    // The dialog's updateEditData receives these values and fills its boxes from them.
    emit svChangedSignal(hue, saturation, value);
}

void PreviewColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Whole pixel pairs only: an odd width leaves its last column unfilled.
    painter.fillRect(QRect(0, 0, 2 * (width() / 2), height()), m_newColor);
    drawFrame(painter, this);
}

void PreviewColorArea::resizeEvent(QResizeEvent*)
{
    update();
}

// ---- DefaultColorArea ----

DefaultColorArea::DefaultColorArea(QWidget* parent, const QColor& color)
    : QWidget(parent)
    , m_Color(color)
{
}

void DefaultColorArea::setColor(const QColor& color)
{
    m_Color = color;
    update();
}

void DefaultColorArea::mousePressEvent(QMouseEvent* event)
{
    qCDebug(lcPages) << "DefaultColorArea mousePressEvent";
    // Taken here, so that the press does not also start a drag of the window below.
    event->accept();
    emit ClickedSignal();
}

void DefaultColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_Color);
    drawFrame(painter, this);
}

void DefaultColorArea::resizeEvent(QResizeEvent*)
{
    update();
}
