/*
 * Hides the slider's own background in two ways, through a style sheet and a fully transparent
 * Window brush in each colour group. Every mouse release emits MouseChange before QSlider handles
 * it.
 */
#include "widgets/mivoslider.h"

#include <QPalette>

MivoSlider::MivoSlider(QWidget* parent)
    : QSlider(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
    QPalette pal = palette();
    const QBrush clear(QColor(0, 255, 0, 0), Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Window, clear);
    setPalette(pal);
}

void MivoSlider::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseChange();
    QSlider::mouseReleaseEvent(event);
}
