/*
 * Builds a slider dialog whose range and accepted presets depend on the configured sensor, looked
 * up in a small rule table. setSniperValue first fits the preset to the sensor's rule, then stores
 * and shows it, sets the slider's range and finally moves the slider. Slider moves come back
 * through onSliderValueChanged, which keeps m_iValue and the DPI label in step. The label always
 * shows the DPI for the current step, not the step number.
 */
#include "pages/buttons/mivosniperwindow.h"

#include "pages/buttons/dialogchrome.h"
#include "storage/dpisteps.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoslider.h"
#include "widgets/uiscale.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sensors with a sniper rule: the slider's range, the steps a preset keeps, and the step
// that replaces any other. Every other sensor keeps the slider's 1 to 10 and every step.
struct SniperRule {
    // Matched against readMouseSensor(); a sensor absent from the table has no rule.
    int sensor;
    // Range given to the slider by applySensorRange.
    int sliderMin, sliderMax;
    // Inclusive range of presets setSniperValue keeps unchanged.
    int keepMin, keepMax;
    // Step used for a preset outside keepMin-keepMax; for 3212 it is 16, which lies in the slider
    // range although outside keepMin-keepMax.
    uchar replacement;
};
// Example for sensor 3389: a preset of 25 is outside 2-20, so it becomes 6 and the slider runs
// from 2 to 20.
const SniperRule kSniperRules[] = {
    {3325, 1, 10, 1, 10, 3},  {3327, 1, 10, 1, 10, 3},  {3360, 1, 10, 1, 10, 3},
    {3335, 1, 10, 1, 10, 3},  {3333, 2, 10, 1, 10, 3},  {3389, 2, 20, 2, 20, 6},
    {3212, 16, 32, 17, 32, 16}, {3104, 14, 26, 15, 26, 14},
};

const SniperRule* sniperRule(int sensor)
{
    for (const SniperRule& rule : kSniperRules) {
        if (rule.sensor == sensor)
            return &rule;
    }
    return nullptr;
}

}  // namespace

MivoSniperWindow::MivoSniperWindow(QWidget* parent)
    : QDialog(parent)
    , m_dScale(uiScale())
{
    m_bgPixmap = setUpSkinnedDialog(this, 400, 258, m_dScale);

    setupUi();
    retranslateUi();
    // The sensor must be known before setSniperValue, which chooses the rule by m_iSensor.
    m_iSensor = readMouseSensor();
    // A preset of 0 is outside every rule's keep range, so a sensor with a rule starts at its
    // replacement step, such as 3 for sensor 3325.
    setSniperValue(0);
}

MivoSniperWindow::~MivoSniperWindow() = default;

void MivoSniperWindow::setupUi()
{
    const double s = m_dScale;
    const QPalette white = whiteTextPalette(palette());

    m_pTitleLabel = new MivoLabel(this);
    m_pTitleLabel->setFixedSize(scaled(200, s), scaled(30, s));
    m_pTitleLabel->setPalette(white);

    m_pValueLabel = new MivoLabel(this);
    m_pValueLabel->setFixedSize(scaled(60, s), scaled(30, s));
    m_pValueLabel->setPalette(white);

    m_pSlider = new MivoSlider(this);
    m_pSlider->setFixedSize(scaled(250, s), scaled(30, s));
    m_pSlider->setOrientation(Qt::Horizontal);
    m_pSlider->setRange(1, 10);
    m_pSlider->setSingleStep(1);
    m_pSlider->setPageStep(1);
    m_pSlider->setTickPosition(QSlider::NoTicks);
    const QColor theme = kitThemeColor();
    m_pSlider->setStyleSheet(
        QStringLiteral("QSlider{background: rgba(0,0,0,0);}"
                       "QSlider::groove:horizontal{border-image: url(\"%1\");}"
                       "QSlider::handle:horizontal{background: rgba(%2,%3,%4,255);width: 16px;}"
                       "QSlider::handle:horizontal:hover{background: rgba(200,200,200,255);}")
            .arg(skinPath(QStringLiteral("/skin/pspeed.png")), QString::number(theme.red() * 2 / 3),
                 QString::number(theme.green() * 2 / 3), QString::number(theme.blue() * 2 / 3)));
    connect(m_pSlider, &QSlider::valueChanged, this, &MivoSniperWindow::onSliderValueChanged);

    const QFont font = dialogButtonFont(s);
    m_pOkBtn = makeDialogButton(this, QStringLiteral(":/yes_Btn"), QStringLiteral("msgBoxYesBtn"), false, s);
    m_pOkBtn->setFont(font);
    connect(m_pOkBtn, &QToolButton::released, this, &QDialog::accept);
    m_pCancelBtn = makeDialogButton(this, QStringLiteral(":/no_Btn"), QStringLiteral("msgBoxNoBtn"), true, s);
    m_pCancelBtn->setFont(font);
    connect(m_pCancelBtn, &QToolButton::released, this, &QDialog::reject);
}

void MivoSniperWindow::retranslateUi()
{
    m_pTitleLabel->m_Text = QObject::tr("Sniper Setting");
    m_pTitleLabel->update();
    m_pOkBtn->setText(QObject::tr("OK"));
    m_pCancelBtn->setText(QObject::tr("Cancel"));
    // The layout is built here, after the texts are set; retranslateUi is called only from the
    // constructor, so the layout is installed once.
    buildLayout(m_dScale);
}

void MivoSniperWindow::buildLayout(double s)
{
    auto* titleRow = new QHBoxLayout;
    titleRow->addSpacing(scaled(20, s));
    titleRow->addWidget(m_pTitleLabel);
    titleRow->addStretch();

    auto* sliderRow = new QHBoxLayout;
    sliderRow->addSpacing(scaled(30, s));
    sliderRow->addWidget(m_pSlider);
    sliderRow->addSpacing(scaled(20, s));
    sliderRow->addWidget(m_pValueLabel);
    sliderRow->addStretch();


    auto* column = new QVBoxLayout(this);
    column->addLayout(titleRow);
    column->addSpacing(scaled(50, s));
    column->addLayout(sliderRow);
    column->addStretch();
    column->addLayout(dialogButtonRow(m_pOkBtn, m_pCancelBtn));
    column->addSpacing(scaled(20, s));
}

void MivoSniperWindow::setSniperValue(uchar step)
{
    if (const SniperRule* rule = sniperRule(m_iSensor)) {
        // Both ends are inclusive; with no rule the step is kept as given.
        if (step < rule->keepMin || step > rule->keepMax)
            step = rule->replacement;
    }
    m_iValue = step;
    showValue(step);
    // The range is set before setValue, so the slider clamps the step to the new sensor's range
    // and not to the 1-10 from setupUi.
    applySensorRange();
    // The slider keeps its value within its range; a value it changes comes back through
    // onSliderValueChanged.
    m_pSlider->setValue(step);
}

void MivoSniperWindow::applySensorRange()
{
    m_iSensor = readMouseSensor();
    if (const SniperRule* rule = sniperRule(m_iSensor))
        m_pSlider->setRange(rule->sliderMin, rule->sliderMax);
}

void MivoSniperWindow::onSliderValueChanged(int value)
{
    // A direct call, with no sender, is ignored; only the slider's own signal updates the value.
    if (sender() != m_pSlider)
        return;
    // Every rule's slider range ends at 32 or below, so the low byte holds the whole step.
    m_iValue = uchar(value & 0xFF);
    showValue(value);
}

void MivoSniperWindow::showValue(int step)
{
    // The step is turned into a DPI for the current sensor, so the same step can show different
    // numbers on different sensors.
    m_pValueLabel->m_Text = QString::number(dpiStepToValue(step, m_iSensor));
    m_pValueLabel->update();
}

void MivoSniperWindow::paintEvent(QPaintEvent* event)
{
    paintDialogChrome(this, m_bgPixmap);
    QDialog::paintEvent(event);
}
