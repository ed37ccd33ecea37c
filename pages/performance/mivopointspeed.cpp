/*
 * Builds the speed page once, in the constructor: a slider limited to the pointer speed range, a
 * 1-20 spin box for the scroll speed, and a grey note that is shown only when the platform gives a
 * non-empty reason. Both controls write straight into the record the page points at, and each
 * write does nothing while that pointer is null. setProfileData re-points the page, puts the
 * record's values into the controls, and refreshes the spin box font and the note. Resize events
 * run the layout again.
 */
#include "pages/performance/mivopointspeed.h"

#include "pages/pageslog.h"
#include "platform/pointerspeed.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoslider.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QMouseEvent>
#include <QSpinBox>

namespace {

// The unavailable line is two pixels below the configured font size.
constexpr int kNoteSizeDecrease = 2;

}  // namespace

MivoPointSpeed::MivoPointSpeed(ProfileRecord* record, QWidget* parent)
    : QWidget(parent)
    , m_pRecord(record)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    m_pPointerLabel = new MivoLabel(this);
    m_pPointerLabel->setPalette(white);
    m_pScrollLabel = new MivoLabel(this);
    m_pScrollLabel->setPalette(white);

    m_pPointerSlider = new MivoSlider(this);
    m_pPointerSlider->setOrientation(Qt::Horizontal);
    m_pPointerSlider->setRange(kMinPointerSpeed, kMaxPointerSpeed);
    m_pPointerSlider->setSingleStep(1);
    m_pPointerSlider->setPageStep(1);
    m_pPointerSlider->setTickPosition(QSlider::NoTicks);
    // The same pill as the linked DPI slider, flat in the theme colour of the moment; built once.
    const QColor theme = kitThemeColor();
    m_pPointerSlider->setStyleSheet(MivoTwoBarSlider::linkStyleSheet(uiScale(), theme, theme));
    connect(m_pPointerSlider, &QSlider::valueChanged, this, &MivoPointSpeed::onPointerSpeedChanged);

    m_pScrollSpin = new QSpinBox(this);
    m_pScrollSpin->setRange(1, 20);
    m_pScrollSpin->setStyleSheet(QStringLiteral("color: rgb(225,225,225)"));
    connect(m_pScrollSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MivoPointSpeed::sValueChangedSlot);

    m_pUnavailableLabel = new MivoLabel(this);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, QColor(160, 160, 160));
    m_pUnavailableLabel->setPalette(grey);
    m_pUnavailableLabel->setWordWrap(true);
    m_pUnavailableLabel->setFontSizeDecrease(kNoteSizeDecrease);
    m_pUnavailableLabel->m_iAlignment = Qt::AlignLeft | Qt::AlignTop;
    showAvailability();

    // The constructor puts no values from the record into the controls; only setProfileData does.
    layoutWidgets();
    retranslateUi();
}

void MivoPointSpeed::setProfileData(ProfileRecord* record)
{
    m_pRecord = record;
    // Set after the re-pointing: a value brought into 1-20 by a control is written into the new
    // record.
    if (record) {
        m_pPointerSlider->setValue(record->mousespeed);
        m_pScrollSpin->setValue(record->scrollspeed);
    }
    // The font comes from the settings. A configured size outside 1-200, such as 0 or 250, sets no
    // pixel size, so the family's default size stays.
    QFont font(readConfiguredFontFamily());
    const int size = readConfiguredFontSize();
    if (size >= 1 && size <= 200)
        font.setPixelSize(size);
    m_pScrollSpin->setFont(font);
    // The note is re-checked on every load, so it follows the current answer of
    // pointerSpeedUnavailableReason.
    showAvailability();
}

void MivoPointSpeed::retranslateUi()
{
    m_pPointerLabel->m_Text = tr("POINTER SPEED");
    m_pPointerLabel->update();
    m_pScrollLabel->m_Text = tr("SCROLL SPEED");
    m_pScrollLabel->update();
    m_pUnavailableLabel->m_Text = tr("Not available on this desktop");
    m_pUnavailableLabel->update();
}

void MivoPointSpeed::showAvailability()
{
    const char* reason = pointerSpeedUnavailableReason();
    // A null or empty reason counts as available. Any non-empty text shows the note and is logged
    // at debug level.
    const bool unavailable = reason && *reason;
    if (unavailable)
        qCDebug(lcPages, "pointer speed unavailable: %s", reason);
    m_pUnavailableLabel->setVisible(unavailable);
}

void MivoPointSpeed::onPointerSpeedChanged(int value)
{
    // Reacts only to the page's own slider. A direct call to this public method has no sender, so
    // it is ignored.
    if (sender() != m_pPointerSlider)
        return;
    qCDebug(lcPages, "slider_clicked 1 = %d", value);
    if (m_pRecord)
        m_pRecord->mousespeed = uint8_t(value);
}

void MivoPointSpeed::sValueChangedSlot(int s)
{
    qCDebug(lcPages, "slider_clicked 1 = %d", s);
    // The spin box range keeps s within 1-20, so the byte cast never wraps.
    if (m_pRecord)
        m_pRecord->scrollspeed = uint8_t(s);
}

void MivoPointSpeed::layoutWidgets()
{
    const double s = uiScale();
    setScaledGeometry(m_pPointerLabel, s, 20, 10, 200, 20);
    setScaledGeometry(m_pScrollLabel, s, 20, 100, 170, 20);
    setScaledGeometry(m_pPointerSlider, s, 20, 35, 200, 25);
    setScaledGeometry(m_pScrollSpin, s, 20, 130, 70, 20);
    // The note fills the gap between the slider, which ends at y 60, and the scroll label at y
    // 100, in base pixels scaled by uiScale.
    setScaledGeometry(m_pUnavailableLabel, s, 20, 62, 200, 34);
}

void MivoPointSpeed::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Lays the page out again using the global uiScale, not the new size.
    layoutWidgets();
}

void MivoPointSpeed::mousePressEvent(QMouseEvent* event)
{
    // A press on the page starts no window drag.
    event->accept();
}
