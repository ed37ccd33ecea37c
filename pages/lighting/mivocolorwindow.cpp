#include "pages/lighting/mivocolorwindow.h"

#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

#include <QPainter>

MivoColorWindow::MivoColorWindow(QWidget* parent, double scale)
    : QWidget(parent)
    , m_dScale(scale)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    for (MivoLabel** label : {&m_pEffectTitle, &m_pEffectName, &m_pColorTitle}) {
        *label = new MivoLabel(this);
        (*label)->setPalette(pal);
    }
    setScale(scale);
    updateTexts();
}

void MivoColorWindow::setScale(double scale)
{
    m_dScale = scale;
    setScaledGeometry(m_pEffectTitle, scale, 20, 20, 300, 24);
    setScaledGeometry(m_pEffectName, scale, 20, 50, 300, 30);
    setScaledGeometry(m_pColorTitle, scale, 20, 100, 300, 24);
    update();
}

void MivoColorWindow::setProfileData(ProfileRecord* record)
{
    m_pProfileData = record;
    updateTexts();
    update();
}

void MivoColorWindow::updateTexts()
{
    m_pEffectTitle->m_Text = tr("EFFECT");
    m_pColorTitle->m_Text = tr("COLOR");
    QString effect;
    if (m_pProfileData && m_pProfileData->LedMode < kLedEffectCount)
        effect = tr(kLedEffectNames[m_pProfileData->LedMode]);
    m_pEffectName->m_Text = effect;
    for (MivoLabel* label : {m_pEffectTitle, m_pEffectName, m_pColorTitle})
        label->update();
}

void MivoColorWindow::paintEvent(QPaintEvent*)
{
    if (!m_pProfileData || m_pProfileData->LedMode >= kLedEffectCount)
        return;
    // The current effect's colour as a swatch under its title.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_pProfileData->leds[m_pProfileData->LedMode].RGB;
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(colour.isValid() ? colour : QColor(Qt::black));
    painter.drawRoundedRect(QRectF(scaled(20, m_dScale), scaled(130, m_dScale),
                                   scaled(60, m_dScale), scaled(30, m_dScale)),
                            3, 3);
}
