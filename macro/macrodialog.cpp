#include "macro/macrodialog.h"

#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

MacroDialog::MacroDialog(QWidget* parent)
    : QWidget(parent)
{
    m_pTitle = new MivoLabel(this);
    QPalette pal = m_pTitle->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_pTitle->setPalette(pal);
    updateTexts();
}

void MacroDialog::updateTexts()
{
    m_pTitle->m_Text = tr("MACRO");
    m_pTitle->update();
}

void MacroDialog::resizeEvent(QResizeEvent*)
{
    setScaledGeometry(m_pTitle, uiScale(), 20, 20, 300, 24);
}
