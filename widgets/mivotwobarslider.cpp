/*
 * Stacks three QSliders in one widget: X at the top, the linked slider in the middle and Y at the
 * bottom, all sharing one range with steps of 1. setSingleMode shows either the linked slider
 * alone or the X and Y pair. Each resize, and each updateStyle call, rereads the UI scale, places
 * the sliders again and rebuilds their style sheets. Only updateStyle starts the linked groove's
 * gradient from the light theme colour. All three valueChanged signals go to one slot, which uses
 * the sender to decide which pair to emit.
 */
#include "widgets/mivotwobarslider.h"

#include "widgets/kitstyle.h"
#include "widgets/uiscale.h"

#include <QSlider>

MivoTwoBarSlider::MivoTwoBarSlider(QWidget* parent, int maximum, int minimum)
    : QWidget(parent)
    , m_dScale(uiScale())
    , m_iMax(maximum)
    , m_iMin(minimum)
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    createSliders();
}

void MivoTwoBarSlider::createSliders()
{
    const double s = m_dScale;
    // Each slider is 331 wide at scale and takes the range stored by the constructor; page and
    // single steps are both 1.
    auto make = [this](int top, int height) {
        auto* slider = new QSlider(this);
        slider->setGeometry(0, top, scaled(331, m_dScale), height);
        slider->setOrientation(Qt::Horizontal);
        slider->setMinimum(m_iMin);
        slider->setMaximum(m_iMax);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::NoTicks);
        return slider;
    };
    // The top offsets are unscaled here; the first layout puts them at scale.
    m_pXSlider = make(0, scaled(9, s));
    m_pLinkSlider = make(9, scaled(12, s));
    m_pYSlider = make(21, scaled(9, s));
    // One slot serves all three sliders and tells them apart by sender(), so a new slider needs
    // its own branch there.
    connect(m_pXSlider, SIGNAL(valueChanged(int)), this, SLOT(onSliderValueChanged()));
    connect(m_pYSlider, SIGNAL(valueChanged(int)), this, SLOT(onSliderValueChanged()));
    connect(m_pLinkSlider, SIGNAL(valueChanged(int)), this, SLOT(onSliderValueChanged()));
}

void MivoTwoBarSlider::setSingleMode(bool single)
{
    m_bSingleMode = single;
    m_pLinkSlider->setVisible(single);
    m_pXSlider->setVisible(!single);
    m_pYSlider->setVisible(!single);
}

void MivoTwoBarSlider::setValues(int a, int b)
{
    // X and Y are set in single mode too, so switching to pair mode shows the same values. Each
    // setValue that changes a value emits the signal: from X and Y at 0, 0, setValues(5, 7) emits
    // (5, 0) and then (5, 7).
    if (m_bSingleMode)
        m_pLinkSlider->setValue(a);
    m_pXSlider->setValue(a);
    m_pYSlider->setValue(b);
}

// Maximum comes first in the arguments. QSlider clamps values outside the new range, and any value
// it changes is reported through the usual signal.
void MivoTwoBarSlider::setRange(int maximum, int minimum)
{
    m_iMax = maximum;
    m_iMin = minimum;
    for (QSlider* slider : {m_pXSlider, m_pYSlider, m_pLinkSlider}) {
        slider->setMinimum(minimum);
        slider->setMaximum(maximum);
    }
}

void MivoTwoBarSlider::updateStyle()
{
    // The only path that starts the linked gradient from the light theme colour; a resize starts
    // it from the theme colour itself.
    layoutAndStyle(true);
}

void MivoTwoBarSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutAndStyle(false);
}

QString MivoTwoBarSlider::pairStyleSheet(double scale, const QColor& theme)
{
    // The doubled percent sign gives a literal % after asprintf. The groove height follows the
    // scale, while the 16 px handle width does not.
    return QString::asprintf(
        "QSlider{background: qrgb(0,0,0,0%%);}QSlider::groove:horizontal{background: "
        "rgba(0,0,0,0);height: %dpx;}QSlider::handle:horizontal{background: "
        "rgba(%d,%d,%d,255);width: 16px;}",
        scaled(9, scale), theme.red(), theme.green(), theme.blue());
}

QString MivoTwoBarSlider::linkStyleSheet(double scale, const QColor& start, const QColor& theme)
{
    // With h6 = 6 and h12 = 12, the groove is 6 high with radius 3. The handle's -3 margins above
    // and below make it 12 high, and with its width of 12 and radius 6 it is drawn as a disc.
    const int h6 = scaled(6, scale);
    const int h12 = scaled(12, scale);
    return QString::asprintf(
        "QSlider{background: qrgb(0,0,0,0%%);}QSlider::groove:horizontal{height:%dpx;"
        "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(%d,%d,%d), stop:1 "
        "rgb(%d,%d,%d));;border-radius:%dpx;}QSlider::add-page:horizontal{height:%dpx;"
        "background:rgb(150,150,150);border-radius:%dpx;}QSlider::handle:horizontal{width:%dpx;"
        "background:rgba(%d,%d,%d,255);margin:-%dpx 0px -%dpx 0px;border-radius:%dpx;}",
        h6, start.red(), start.green(), start.blue(), theme.red(), theme.green(), theme.blue(),
        h6 / 2, h6, h6 / 2, h12, theme.red(), theme.green(), theme.blue(), h6 / 2, h6 / 2,
        h12 / 2);
}

void MivoTwoBarSlider::layoutAndStyle(bool lightGradient)
{
    // Rereading the scale here lets a scale change take effect at the next resize or style update.
    m_dScale = uiScale();
    const double s = m_dScale;
    // X at 0 and 9 high, linked at 9 and 12 high, Y at 21 and 9 high, all at scale; together they
    // fill 30 scaled pixels.
    m_pXSlider->setGeometry(0, 0, scaled(331, s), scaled(9, s));
    m_pLinkSlider->setGeometry(0, scaled(9, s), scaled(331, s), scaled(12, s));
    m_pYSlider->setGeometry(0, scaled(21, s), scaled(331, s), scaled(9, s));

    const QColor theme = kitThemeColor();
    const QColor start = lightGradient ? kitLightThemeColor() : theme;
    // Setting a style sheet polishes the slider again even when the text is the same; every
    // relayout of the window comes here.
    const QString pair = pairStyleSheet(s, theme);
    const QString link = linkStyleSheet(s, start, theme);
    for (QSlider* slider : {m_pXSlider, m_pYSlider}) {
        if (slider->styleSheet() != pair)
            slider->setStyleSheet(pair);
    }
    if (m_pLinkSlider->styleSheet() != link)
        m_pLinkSlider->setStyleSheet(link);
}

void MivoTwoBarSlider::onSliderValueChanged()
{
    // X or Y reports the current pair, and the linked slider reports its value as both X and Y. A
    // call that does not come from one of the three sliders emits nothing.
    QObject* from = sender();
    if (from == m_pXSlider || from == m_pYSlider)
        emit SliderChangedSignal(m_pXSlider->value(), m_pYSlider->value());
    else if (from == m_pLinkSlider)
        emit SliderChangedSignal(m_pLinkSlider->value(), m_pLinkSlider->value());
}
