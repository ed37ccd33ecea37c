#include "pages/lighting/mivocolorwindow.h"

#include "pages/lighting/colorareas.h"
#include "pages/lighting/mivocolorarea.h"
#include "pages/pageslog.h"
#include "storage/productdesc.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Which controls an effect shows. An upper speed row takes the place where brightness normally
// sits.
struct EffectControls {
    bool brightness;
    bool speed;
    bool colour;
    bool upperSpeed;
};

constexpr EffectControls kEffectControls[kLedEffectCount] = {
    {false, false, false, false},  // 0 OFF
    {true, false, true, false},    // 1 FULL LIGHTED
    {false, true, true, true},     // 2 BREATHING
    {false, true, false, true},    // 3 7 COLOR BREATHING
    {true, true, false, false},    // 4 RAINBOW
    {true, true, false, false},    // 5 FLASH
    {true, true, false, false},    // 6 Horizontal WAVE
    {true, true, false, false},    // 7 Horizontal GO WITHOUT TRACE
    {true, true, false, false},    // 8 Raindrop
    {true, true, false, false},    // 9 WAVE
    {true, true, false, false},    // 10 GO WITHOUT TRACE
    {true, false, false, false},   // 11 REACTIVE
    {true, true, false, false},    // 12 yo-yo
    {true, true, false, false},    // 13 Marbles
};

// The effects the menu offers, top to bottom; 5 to 8 are not offered.
constexpr int kMenuOrder[] = {1, 2, 3, 4, 9, 11, 10, 12, 13, 0};

constexpr int kBrightnessMin = 1;
constexpr int kBrightnessMax = 3;
constexpr int kSpeedMin = 1;
constexpr int kSpeedMax = 5;
constexpr int kSleepMin = 1;
constexpr int kSleepMax = 9;
constexpr uint8_t kMoveOffLightsOff = 0;
constexpr uint8_t kMoveOffKeepLit = 255;

// An effect code the page may index with; a code above 13 (which the loaders never let through)
// is shown as "OFF".
int shownEffectFor(int effect)
{
    return effect >= 0 && effect < kLedEffectCount ? effect : 0;
}

// The lighting entry whose brightness, speed and colour the mouse plays for an effect: the mouse
// plays 5 to 8 as its wave effect, which takes entry 9.
int ledEntryFor(int effect)
{
    const int e = shownEffectFor(effect);
    return e >= 5 && e <= 8 ? 9 : e;
}

// The record that the lighting, sleep and move-off values live in: what the mouse receives.
ProfileRecord& sentProfile()
{
    return liveConfig.profiles[0];
}

QString effectName(int effect)
{
    return QCoreApplication::translate("QObject", kLedEffectNames[effect]);
}

// Brings a stored value into a control's range; writes the stored value only when it was outside.
template <typename T>
int clampStored(T& stored, int low, int high, const char* what)
{
    const int value = int(std::clamp<int64_t>(int64_t(stored), low, high));
    if (int64_t(stored) != value) {
        qCDebug(lcPages) << "lighting:" << what << int64_t(stored) << "brought to" << value;
        stored = T(value);
    }
    return value;
}

void setSliderQuietly(MivoSlider* slider, int value)
{
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

}  // namespace

MivoColorWindow::MivoColorWindow(QWidget* parent, double scale)
    : QWidget(parent)
    , m_dScale(scale)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    createControls();
    updateTexts();
}

MivoColorWindow::~MivoColorWindow()
{
    deleteMenuActions(m_pEffectMenu, m_EffectActions);
}

void MivoColorWindow::createControls()
{
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));

    for (MivoLabel** label : {&m_pEffectTitle, &m_pBrightTitle, &m_pSpeedTitle, &m_pColorTitle, &m_pSleepTitle,
                              &m_pMinuteLabel}) {
        *label = new MivoLabel(this);
        (*label)->setPalette(pal);
    }
    m_pColorSwatch = new DefaultColorArea(this, QColor(0, 0, 0));
    connect(m_pColorSwatch, SIGNAL(ClickedSignal()), this, SLOT(color_clicked()));

    const QColor theme = kitThemeColor();
    const QString sliderSheet = MivoTwoBarSlider::linkStyleSheet(m_dScale, theme, theme);
    const struct {
        MivoSlider** slider;
        int low;
        int high;
    } sliders[] = {{&m_pSleepSlider, kSleepMin, kSleepMax},
                   {&m_pBrightSlider, kBrightnessMin, kBrightnessMax},
                   {&m_pSpeedSlider, kSpeedMin, kSpeedMax}};
    for (const auto& s : sliders) {
        auto* slider = new MivoSlider(this);
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(s.low, s.high);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setStyleSheet(sliderSheet);
        connect(slider, &QSlider::valueChanged, this, &MivoColorWindow::onSliderValueChanged);
        *s.slider = slider;
    }

    const QString effectPicture = skinPath(QStringLiteral("/skin/rate.png"));
    m_pEffectButton = new MivoPushButton({effectPicture, effectPicture, effectPicture}, this, QString());
    m_pEffectMenu = new QMenu(this);
    m_pEffectMenu->setFixedWidth(scaled(175, m_dScale));
    m_pEffectMenu->setStyleSheet(menuStyleSheet());
    m_pEffectButton->setMenu(m_pEffectMenu);

    m_pMoveOffBox = new QCheckBox(this);
    m_pMoveOffBox->setPalette(pal);
    m_pMoveOffBox->setChecked(true);
    m_pMoveOffBox->setChecked(false);
    const QString dir = skinPath(QString());
    m_pMoveOffBox->setStyleSheet(
        QStringLiteral("QCheckBox::indicator:enabled:unchecked { image: url(%1/skin/checkbox1-1.png)}"
                       "QCheckBox::indicator:enabled:checked { image: url(%1/skin/checkbox1-2.png)}"
                       "QCheckBox{background-color:rgba(255,255,255,0)}")
            .arg(dir));
    connect(m_pMoveOffBox, SIGNAL(clicked()), this, SLOT(checkbtn_clicked()));

    buildEffectMenu();
    setScale(m_dScale);
}

MivoAction* MivoColorWindow::effectAction(int effect) const
{
    return effect >= 0 && effect < m_EffectActions.size() ? m_EffectActions.at(effect) : nullptr;
}

void MivoColorWindow::buildEffectMenu()
{
    deleteMenuActions(m_pEffectMenu, m_EffectActions);
    m_pEffectMenu->clear();
    for (int i = 0; i < kLedEffectCount; ++i) {
        auto* action = new MivoAction(this);
        action->setTextWithFont(effectName(i));
        connect(action, &QAction::triggered, this, &MivoColorWindow::onEffectTriggered);
        m_EffectActions.append(action);
    }
    for (int effect : kMenuOrder)
        m_pEffectMenu->addAction(m_EffectActions.at(effect));
    m_pEffectButton->setMenu(m_pEffectMenu);
}

void MivoColorWindow::setProfileData(ProfileRecord* record)
{
    m_pProfileData = record;
    loadFromProfile();
    updateTexts();
}

void MivoColorWindow::loadFromProfile()
{
    if (!m_pProfileData)
        return;
    const int effect = shownEffectFor(m_pProfileData->LedMode);
    showEffectControls(effect);
    loadEffectValues(effect);

    ProfileRecord& sent = sentProfile();
    const int minutes = clampStored(sent.LedSleepTime, kSleepMin, kSleepMax, "sleep time");
    setSliderQuietly(m_pSleepSlider, minutes);
    showMinutes(minutes);
    // Anything but 0 (lights off while moving) shows as not checked, so it is sent as 255.
    if (sent.LedMoveOFF != kMoveOffLightsOff && sent.LedMoveOFF != kMoveOffKeepLit) {
        qCDebug(lcPages) << "lighting: move-off" << sent.LedMoveOFF << "brought to" << kMoveOffKeepLit;
        sent.LedMoveOFF = kMoveOffKeepLit;
    }
    m_pMoveOffBox->setChecked(sent.LedMoveOFF == kMoveOffLightsOff);

    buildEffectMenu();
}

void MivoColorWindow::loadEffectValues(int effect)
{
    const EffectControls& shown = kEffectControls[shownEffectFor(effect)];
    LedEffectSettings& entry = sentProfile().leds[ledEntryFor(effect)];
    // Only a value the page shows is brought into range; hidden ones are not sent for the effect.
    const int bright = shown.brightness ? clampStored(entry.bright, kBrightnessMin, kBrightnessMax, "brightness")
                                        : int(std::min<uint32_t>(entry.bright, kBrightnessMax));
    const int speed = shown.speed ? clampStored(entry.breath, kSpeedMin, kSpeedMax, "speed")
                                  : int(std::min<uint32_t>(entry.breath, kSpeedMax));
    setSliderQuietly(m_pBrightSlider, bright);
    setSliderQuietly(m_pSpeedSlider, speed);
    m_pColorSwatch->setColor(entry.RGB);
}

void MivoColorWindow::showEffectControls(int effect)
{
    const int e = shownEffectFor(effect);
    m_iShownEffect = e;
    if (MivoAction* action = effectAction(e))
        m_pEffectButton->setText(action->text());

    const EffectControls& shown = kEffectControls[e];
    const bool upper = shown.upperSpeed;
    setScaledGeometry(m_pBrightTitle, m_dScale, 30, upper ? 137 : 78, 201, 18);
    setScaledGeometry(m_pBrightSlider, m_dScale, 30, upper ? 156 : 97, 228, 25);
    setScaledGeometry(m_pSpeedTitle, m_dScale, 30, upper ? 78 : 137, 201, 18);
    setScaledGeometry(m_pSpeedSlider, m_dScale, 30, upper ? 97 : 156, 228, 25);
    m_pBrightTitle->setVisible(shown.brightness);
    m_pBrightSlider->setVisible(shown.brightness);
    m_pSpeedTitle->setVisible(shown.speed);
    m_pSpeedSlider->setVisible(shown.speed);
    m_pColorTitle->setVisible(shown.colour);
    m_pColorSwatch->setVisible(shown.colour);
}

void MivoColorWindow::showMinutes(int minutes)
{
    m_pMinuteLabel->m_Text = QString::number(minutes) + QObject::tr(" MINUTE");
    m_pMinuteLabel->update();
}

void MivoColorWindow::setScale(double scale)
{
    m_dScale = scale;
    setScaledGeometry(m_pEffectTitle, scale, 30, 20, 201, 18);
    setScaledGeometry(m_pEffectButton, scale, 30, 40, 210, 28);
    setScaledGeometry(m_pColorTitle, scale, 30, 196, 201, 18);
    setScaledGeometry(m_pColorSwatch, scale, 30, 215, 64, 64);
    if (readShowSleep() != 0) {
        setScaledGeometry(m_pSleepTitle, scale, 30, 300, 201, 18);
        setScaledGeometry(m_pSleepSlider, scale, 30, 320, 228, 25);
        setScaledGeometry(m_pMinuteLabel, scale, 265, 323, 100, 18);
        setScaledGeometry(m_pMoveOffBox, scale, 30, 360, 200, 25);
        // The box is 200 x 25 whatever the desktop's font: its text takes the shipped font of the
        // language, like the page's labels, so that a larger desktop font cannot cut it off.
        m_pMoveOffBox->setFont(configuredFont(scale));
    } else {
        // No area: invisible, but the controls keep their values.
        for (QWidget* w : {static_cast<QWidget*>(m_pSleepTitle), static_cast<QWidget*>(m_pSleepSlider),
                           static_cast<QWidget*>(m_pMinuteLabel), static_cast<QWidget*>(m_pMoveOffBox)})
            w->setGeometry(0, 0, 0, 0);
    }
    m_pEffectMenu->setFixedWidth(scaled(175, scale));
    for (MivoAction* action : qAsConst(m_EffectActions))
        action->applyConfiguredFont();
    showEffectControls(m_iShownEffect);
}

void MivoColorWindow::updateTexts()
{
    m_pEffectTitle->m_Text = QObject::tr("EFFECT");
    m_pBrightTitle->m_Text = QObject::tr("BRIGHTNESS");
    m_pSpeedTitle->m_Text = QObject::tr("SPEED");
    m_pColorTitle->m_Text = QObject::tr("COLOR");
    m_pSleepTitle->m_Text = QObject::tr("SLEEP TIME");
    for (MivoLabel* label : {m_pEffectTitle, m_pBrightTitle, m_pSpeedTitle, m_pColorTitle, m_pSleepTitle})
        label->update();
    m_pMoveOffBox->setText(QObject::tr("MOVE TO LIGHT OFF"));
    m_pMoveOffBox->setFont(configuredFont(m_dScale));
    showMinutes(m_pSleepSlider->value());
    for (int i = 0; i < m_EffectActions.size(); ++i)
        m_EffectActions.at(i)->setTextWithFont(effectName(i));
    showEffectControls(m_iShownEffect);
}

void MivoColorWindow::onEffectTriggered()
{
    const int effect = m_EffectActions.indexOf(static_cast<MivoAction*>(sender()));
    if (effect < 0)
        return;
    // The record the main window hands over: profile 0 for a product whose lighting lives
    // there, else the current profile.
    const int current = currentProfileIndex(liveConfig);
    const bool onProfile0 = productQuirks(readCurrentProductName()).lightingOnProfile0;
    const int profile = onProfile0 ? 0 : current;
    showEffectControls(effect);
    liveConfig.profiles[profile].LedMode = uint8_t(effect);
    // The settings report sends the current profile's effect: where the page shows profile 0's,
    // the current profile takes the choice too, or the mouse would never play it.
    liveConfig.profiles[current].LedMode = uint8_t(effect);
    loadEffectValues(effect);
    const QColor colour = sentProfile().leds[effect].RGB.toRgb();
    qCDebug(lcPages, "EffectMenuFunction iProfile=%d i=%d r=%d g=%d b=%d", profile, effect, colour.red(),
            colour.green(), colour.blue());
}

void MivoColorWindow::onSliderValueChanged(int value)
{
    QObject* from = sender();
    if (from == m_pBrightSlider) {
        sentProfile().leds[ledEntryFor(m_iShownEffect)].bright = uint32_t(value);
    } else if (from == m_pSpeedSlider) {
        sentProfile().leds[ledEntryFor(m_iShownEffect)].breath = uint32_t(value);
    } else if (from == m_pSleepSlider) {
        sentProfile().LedSleepTime = uint8_t(value);
        showMinutes(value);
    }
}

void MivoColorWindow::checkbtn_clicked()
{
    if (sender() != m_pMoveOffBox)
        return;
    sentProfile().LedMoveOFF = m_pMoveOffBox->isChecked() ? kMoveOffLightsOff : kMoveOffKeepLit;
}

void MivoColorWindow::color_clicked()
{
    if (sender() != m_pColorSwatch)
        return;
    // The entry is fixed now: a refresh of the page while the dialog is open does not move the
    // result to another effect.
    const int entry = ledEntryFor(m_iShownEffect);
    QPointer<MivoColorArea> dialog = new MivoColorArea(this, m_dScale);
    dialog->setColor(sentProfile().leds[entry].RGB);
    const int answer = dialog->exec();
    if (dialog && answer == 1) {
        sentProfile().leds[entry].RGB = dialog->preview()->m_newColor;
        m_pColorSwatch->setColor(sentProfile().leds[ledEntryFor(m_iShownEffect)].RGB);
    }
    delete dialog.data();
}

void MivoColorWindow::paintEvent(QPaintEvent*)
{
    // The page's look comes from its style sheet.
}
