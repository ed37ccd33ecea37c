#include "pages/performance/mivosingledpi.h"

#include "pages/pageslog.h"
#include "pages/performance/dpisensorrange.h"
#include "storage/dpisteps.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The labels are one pixel below the configured font size.
constexpr int kLabelSizeDecrease = 1;
// The check-box indicator's side in base pixels.
constexpr int kIndicatorSide = 20;

QPalette whiteTextPalette(const QPalette& base)
{
    QPalette pal = base;
    pal.setColor(QPalette::WindowText, Qt::white);
    return pal;
}

}  // namespace

MivoSingleDPI::MivoSingleDPI(QWidget* parent, quint8 stage)
    : QWidget(parent)
    , m_dScale(uiScale())
    , m_iStage(stage)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    const QPalette white = whiteTextPalette(palette());

    m_pMinLabel = new MivoLabel(this);
    m_pMaxLabel = new MivoLabel(this);
    for (MivoLabel* label : {m_pMinLabel, m_pMaxLabel}) {
        label->setPalette(white);
        label->m_iAlignment = Qt::AlignCenter;
        label->setFontSizeDecrease(kLabelSizeDecrease);
    }
    m_pMinLabel->setNumber(100);
    m_pMaxLabel->setNumber(10000);

    m_pLinkBox = new QCheckBox(tr("Link XY"), this);
    m_pLinkBox->setPalette(white);
    m_pLinkBox->setFocusPolicy(Qt::NoFocus);
    connect(m_pLinkBox, &QCheckBox::stateChanged, this, &MivoSingleDPI::onStateChanged);

    m_pSlider = new MivoTwoBarSlider(this, 75, 1);
    m_pSlider->setSingleMode(false);
    connect(m_pSlider, &MivoTwoBarSlider::SliderChangedSignal, this, &MivoSingleDPI::onSliderChanged);

    m_pDpiLabel = new MivoLabel(this);
    m_pDpiLabel->setPalette(white);
    m_pDpiLabel->setFontSizeDecrease(kLabelSizeDecrease);

    m_pEnableBox = new QCheckBox(this);
    m_pEnableBox->setFocusPolicy(Qt::NoFocus);
    connect(m_pEnableBox, &QCheckBox::stateChanged, this, &MivoSingleDPI::onStateChanged);


    for (MivoLabel* label : {m_pDpiLabel, m_pMinLabel, m_pMaxLabel})
        connect(label, &MivoLabel::EnterSignal, this, &MivoSingleDPI::slotLabelClick);

    setScale(m_dScale);
}

QString MivoSingleDPI::checkBoxStyleSheet(double scale)
{
    // The paths are quoted, so that no character of the installation directory ends the url. The
    // pictures are stretched over an indicator sized by the scale (drawn at twice the base size,
    // they stay sharp up to scale 2).
    const int side = scaled(kIndicatorSide, scale);
    return QStringLiteral("QCheckBox::indicator:enabled:unchecked { border-image: url(\"%1\")}"
                          "QCheckBox::indicator:enabled:checked { border-image: url(\"%2\")}"
                          "QCheckBox{background-color:rgba(255,255,255,0)}"
                          "QCheckBox::indicator { width: %3px; height: %3px; }")
        .arg(skinPath(QStringLiteral("/skin/checkbox1-1.png")),
             skinPath(QStringLiteral("/skin/checkbox1-2.png")))
        .arg(side);
}

void MivoSingleDPI::setSensor(int sensor)
{
    m_iSensor = sensor;
    DpiSensorRange range;
    const bool shortRange = productQuirks(readCurrentProductName()).shortSensor3327Range;
    if (!dpiSensorRange(sensor, shortRange, range)) {
        qCDebug(lcPages, "stage %d: sensor %d not listed; range and labels kept", m_iStage, sensor);
        return;
    }
    m_pMinLabel->setNumber(dpiStepToValue(range.minStep, sensor));
    m_pMaxLabel->setNumber(dpiStepToValue(range.maxStep, sensor));
    // A slider outside the new range moves to its nearer end and reports like a user move.
    m_pSlider->setRange(range.maxStep, range.minStep);
    m_pLinkBox->setVisible(range.linkShown);
}

void MivoSingleDPI::setXY(int x, int y)
{
    m_pSlider->setValues(x, y);
    showResolution(y);
}

void MivoSingleDPI::setLinked(quint8 link)
{
    m_bLink = link;
    m_pSlider->setSingleMode(link == 1);
    m_pLinkBox->setChecked(link == 1);
}

void MivoSingleDPI::setStageEnabled(quint8 enabled)
{
    m_bEnable = enabled;
    m_pEnableBox->setChecked(enabled == 1);
}

void MivoSingleDPI::applyPalette(const QPalette& pal)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pDpiLabel), static_cast<QWidget*>(m_pMinLabel),
                       static_cast<QWidget*>(m_pMaxLabel), static_cast<QWidget*>(m_pLinkBox)}) {
        w->setPalette(pal);
        w->update();
    }
}

void MivoSingleDPI::setScale(double s)
{
    m_dScale = s;
    // The fixed sizes follow the scale, so that the sliders and "Link XY" are never cut after the
    // window moves to a screen of another scale.
    m_pLinkBox->setFixedSize(scaled(100, s), scaled(24, s));
    m_pEnableBox->setFixedSize(scaled(24, s), scaled(24, s));
    m_pSlider->setFixedSize(scaled(331, s), scaled(30, s));
    m_pLinkBox->setFont(kitFont(kLabelSizeDecrease));
    const QString boxSheet = checkBoxStyleSheet(s);
    if (m_pEnableBox->styleSheet() != boxSheet) {
        m_pLinkBox->setStyleSheet(boxSheet);
        m_pEnableBox->setStyleSheet(boxSheet);
    }

    setScaledGeometry(m_pEnableBox, s, 0, 0, 24, 24);
    setScaledGeometry(m_pDpiLabel, s, 25, 0, 80, 17);
    setScaledGeometry(m_pLinkBox, s, 350, 0, 80, 17);
    setScaledGeometry(m_pSlider, s, 51, 20, 331, 30);
    setScaledGeometry(m_pMinLabel, s, 0, 25, 50, 17);
    setScaledGeometry(m_pMaxLabel, s, 386, 25, 50, 17);
    m_pSlider->updateStyle();
}

void MivoSingleDPI::updateTexts()
{
    m_pLinkBox->setText(tr("Link XY"));
}

void MivoSingleDPI::showResolution(int y)
{
    m_pDpiLabel->m_Text = tr("DPI : %1").arg(dpiStepToValue(y, m_iSensor));
    m_pDpiLabel->update();
}

void MivoSingleDPI::onStateChanged(int state)
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (box == m_pLinkBox) {
        // Switching the mode moves no slider: the stage keeps its X and Y until the user moves one.
        m_bLink = state == Qt::Checked ? 1 : 0;
        m_pSlider->setSingleMode(m_bLink == 1);
        emit LinkSignal(m_bLink, m_iStage);
    } else if (box == m_pEnableBox) {
        m_bEnable = state == Qt::Checked ? 1 : 0;
        emit EnableSignal(m_bEnable, m_iStage);
    }
}

void MivoSingleDPI::onSliderChanged(int x, int y)
{
    if (sender() != m_pSlider)
        return;
    qCDebug(lcPages, "ix = %d", x);
    showResolution(y);
    keepSlidersInStep(x, y);
    emit DPISignal(x, y, m_iStage);
}

void MivoSingleDPI::keepSlidersInStep(int x, int y)
{
    // The sliders of the other mode are hidden; they follow silently, so that switching "Link XY"
    // shows the stage's steps and not where those sliders were last moved.
    const QSignalBlocker block(m_pSlider);
    if (m_pSlider->isSingleMode()) {
        m_pSlider->xSlider()->setValue(x);
        m_pSlider->ySlider()->setValue(y);
    } else {
        m_pSlider->linkSlider()->setValue(x);
    }
}

void MivoSingleDPI::slotLabelClick(MivoLabel*)
{
    emit MouseinSignal(m_iStage);
}

void MivoSingleDPI::mousePressEvent(QMouseEvent* event)
{
    emit MouseinSignal(m_iStage);
    QWidget::mousePressEvent(event);
    // The row takes the press: a press on a page starts no window drag.
    event->accept();
}
