/*
 * Paints the bar as QProgressBar does, then, if a text is set, writes it over the whole bar in
 * white in the kit font, centred and wrapped; setText stores the text and asks for a repaint.
 */
#include "widgets/mivoprocessbar.h"

#include "widgets/kitstyle.h"

#include <QPainter>
#include <QTextOption>

MivoProcessbar::MivoProcessbar(QWidget* parent)
    : QProgressBar(parent)
{
}

void MivoProcessbar::setText(const QString& text)
{
    m_Text = text;
    update();
}

void MivoProcessbar::paintEvent(QPaintEvent* event)
{
    QProgressBar::paintEvent(event);
    if (m_Text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(kitFont());
    painter.setPen(Qt::white);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(rect()), m_Text, option);
}
