/*
 * Builds one event-list row, 100 x 50 times the UI scale, with a left-aligned caption label;
 * setText keeps the caption in both the row and its label.
 */
#include "macro/mivolistitem.h"

#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

MivoListItem::MivoListItem(QWidget* parent)
    : QWidget(parent)
{
    const double s = uiScale();
    resize(scaled(100, s), scaled(50, s));
    m_pLabel = new MivoLabel(this);
    m_pLabel->setFixedSize(scaled(160, s), scaled(20, s));
    m_pLabel->move(scaled(50, s), scaled(1, s));
    m_pLabel->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

void MivoListItem::setText(const QString& text)
{
    m_Text = text;
    m_pLabel->m_Text = text;
    m_pLabel->update();
    update();
}
