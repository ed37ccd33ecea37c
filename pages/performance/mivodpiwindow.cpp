#include "pages/performance/mivodpiwindow.h"

#include "storage/productdesc.h"
#include "storage/settings.h"
#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

MivoDPIWindow::MivoDPIWindow(const ProfileRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_ProfileData(record)
{
    m_iStageCount = effectiveDpiStageCount();
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    for (int i = 0; i < kDpiStageCount; ++i) {
        m_pRows[i] = new MivoLabel(this);
        m_pRows[i]->setPalette(pal);
        m_pRows[i]->setBackgroundFill(true);
    }
    refreshRows();
}

MivoLabel* MivoDPIWindow::stageRow(int stage) const
{
    return (stage >= 0 && stage < kDpiStageCount) ? m_pRows[stage] : nullptr;
}

void MivoDPIWindow::setScale(double scale)
{
    m_dScale = scale;
    for (int i = 0; i < kDpiStageCount; ++i) {
        if (i < m_iStageCount)
            setScaledGeometry(m_pRows[i], scale, 15, 50 * i + 43, 440, 48);
        else
            m_pRows[i]->setGeometry(QRect());
    }
}

void MivoDPIWindow::setProfileData(const ProfileRecord& record, int sensor)
{
    m_ProfileData = record;
    m_iSensor = sensor;
    refreshRows();
}

void MivoDPIWindow::highlightStage(int stage)
{
    if (stage < 0 || stage >= kDpiStageCount)
        return;
    m_ProfileData.dpi = uint8_t(stage);
    refreshRows();
}

void MivoDPIWindow::updateTexts() {}

void MivoDPIWindow::refreshRows()
{
    const QColor accent = themeColor(readThemeColorId());
    for (int i = 0; i < kDpiStageCount; ++i) {
        QPalette pal = m_pRows[i]->palette();
        pal.setColor(QPalette::WindowText, i == m_ProfileData.dpi ? accent : QColor(Qt::white));
        m_pRows[i]->setPalette(pal);
        m_pRows[i]->m_Text = QStringLiteral("DPI %1").arg(i + 1);
        m_pRows[i]->update();
    }
}
