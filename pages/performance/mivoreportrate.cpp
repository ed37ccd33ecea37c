#include "pages/performance/mivoreportrate.h"

#include "widgets/mivolabel.h"

MivoReportRate::MivoReportRate(const ProfileRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_ProfileData(record)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_pTitle = new MivoLabel(this);
    m_pRate = new MivoLabel(this);
    m_pTitle->setPalette(pal);
    m_pRate->setPalette(pal);
    m_pTitle->setGeometry(10, 10, 200, 24);
    m_pRate->setGeometry(10, 40, 200, 24);
    retranslateUi();
}

void MivoReportRate::setConfig(const ProfileRecord& record, uint8_t lift)
{
    m_ProfileData = record;
    m_iLift = (lift == 1 || lift == 2) ? lift : 2;
    showRate();
}

void MivoReportRate::retranslateUi()
{
    m_pTitle->m_Text = tr("REPORT RATE");
    m_pTitle->update();
    showRate();
}

void MivoReportRate::showRate()
{
    switch (m_ProfileData.pollrate) {
    case 8: m_RateText = tr("125 HZ"); break;
    case 4: m_RateText = tr("250 HZ"); break;
    case 2: m_RateText = tr("500 HZ"); break;
    case 1: m_RateText = tr("1000 HZ"); break;
    default: break;  // any other code leaves the shown text as it was
    }
    m_pRate->m_Text = m_RateText;
    m_pRate->update();
}
