/*
 * Paints the label's text itself rather than through QLabel. It uses the configured font, lowered
 * when a size decrease is set, and the alignment in m_iAlignment. It wraps at words when asked and
 * puts a dark fill beneath when that is switched on. Only setNumber repaints; the other setters
 * just store a flag for the next paint.
 */
#include "widgets/mivolabel.h"

#include "widgets/kitstyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

MivoLabel::MivoLabel(QWidget* parent)
    : QLabel(parent)
{
    init();
}

MivoLabel::MivoLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_Text(text)
{
    init();
}

void MivoLabel::init()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With no fill switched on, the label paints nothing behind its text.
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void MivoLabel::setBackgroundFill(bool)
{
    m_bBackgroundFill = true;
}

void MivoLabel::setWordWrap(bool wrap)
{
    m_bWordWrap = wrap;
}

void MivoLabel::setFontSizeDecrease(int n)
{
    m_bSizeDecrease = true;
    m_iSizeDecrease = n;
}

void MivoLabel::setNumber(int n)
{
    m_Text = QString::number(n);
    update();
}

QFont MivoLabel::paintFont() const
{
    // Without setFontSizeDecrease the size is not lowered, the same font a decrease of 0 gives.
    return kitFont(m_bSizeDecrease ? m_iSizeDecrease : 0);
}

void MivoLabel::mousePressEvent(QMouseEvent* event)
{
    // The label takes every press for itself; its parent does not see it.
    event->accept();
    emit EnterSignal(this);
}

void MivoLabel::paintEvent(QPaintEvent*)
{
    // Laid out in the label's own rectangle; the repainted region only clips.
    QPainter painter(this);
    painter.setFont(paintFont());
    const QRect r = rect();
    if (m_bBackgroundFill)
        painter.fillRect(r, QColor(30, 30, 30));
    if (!m_bWordWrap) {
        painter.drawText(r, m_iAlignment, m_Text);
    } else {
        QTextOption option{Qt::Alignment(m_iAlignment)};
        // Breaks at spaces where it can, and inside a word only when that word alone is wider than
        // the label.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(r), m_Text, option);
    }
}
