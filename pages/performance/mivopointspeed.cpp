#include "pages/performance/mivopointspeed.h"

#include "widgets/mivolabel.h"

MivoPointSpeed::MivoPointSpeed(ProfileRecord* record, QWidget* parent)
    : QWidget(parent)
    , m_pProfileData(record)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_pPointerTitle = new MivoLabel(this);
    m_pScrollTitle = new MivoLabel(this);
    m_pPointerTitle->setPalette(pal);
    m_pScrollTitle->setPalette(pal);
    m_pPointerTitle->setGeometry(10, 10, 200, 24);
    m_pScrollTitle->setGeometry(10, 150, 200, 24);
    retranslateUi();
}

void MivoPointSpeed::setProfileData(ProfileRecord* record)
{
    m_pProfileData = record;
}

void MivoPointSpeed::retranslateUi()
{
    m_pPointerTitle->m_Text = tr("POINTER SPEED");
    m_pScrollTitle->m_Text = tr("SCROLL SPEED");
    m_pPointerTitle->update();
    m_pScrollTitle->update();
}
