/*
 * Runs the colour dialog and holds the helpers for its hexadecimal field. The constructor wires a
 * one-way chain: the hue bar feeds the square, the square feeds the preview, and the preview feeds
 * updateEditData, which fills every box. The hue, saturation, value, red, green and blue boxes and
 * the hex field each have a handler that pushes their value back to the widgets. m_bUpdating is
 * the shared guard: while one handler holds it, the box handlers that it triggers return at once.
 * This way one change spreads through the editors once instead of echoing back.
 */
#include "pages/lighting/mivocolorarea.h"

#include "pages/lighting/colorareas.h"
#include "widgets/dialogplace.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"
#include "widgets/windowmask.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The value of a group of hex digits; 0 when the group holds anything else.
int hexGroup(const QString& text, int from, int count)
{
    // Digits are read most significant first, so "1f" gives 1 * 16 + 15 = 31. The callers keep
    // from + count within the text.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort u = text.at(i).unicode();
        int digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return 0;
        value = value * 16 + digit;
    }
    return value;
}

QString twoHexDigits(int value)
{
    return QString::number(value, 16).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString colorHexText(const QColor& color)
{
    // The colour goes through toRgb first, so a colour given in HSV still yields red, green and
    // blue; (255, 136, 0) becomes "ff8800".
    const QColor c = color.toRgb();
    return QStringLiteral("%1%2%3")
        .arg(twoHexDigits(c.red()), twoHexDigits(c.green()), twoHexDigits(c.blue()));
}

QColor colorFromHexText(const QString& text)
{
    int r = 0;
    int g = 0;
    int b = 0;
    // Each length is read so that normalisedHexText's padding keeps the colour. "1f" is blue 31,
    // and so is "00001f"; "12345" is red 0x01, green 0x23, blue 0x45, and so is "012345".
    switch (text.size()) {
    case 1:
    case 2:
        b = hexGroup(text, 0, text.size());
        break;
    case 3:
        // Multiplying one digit by 17 repeats it, so "f80" gives 255, 136 and 0, the same as
        // "ff8800".
        r = hexGroup(text, 0, 1) * 17;
        g = hexGroup(text, 1, 1) * 17;
        b = hexGroup(text, 2, 1) * 17;
        break;
    case 4:
        g = hexGroup(text, 0, 2);
        b = hexGroup(text, 2, 2);
        break;
    case 5:
        r = hexGroup(text, 0, 1);
        g = hexGroup(text, 1, 2);
        b = hexGroup(text, 3, 2);
        break;
    case 6:
        r = hexGroup(text, 0, 2);
        g = hexGroup(text, 2, 2);
        b = hexGroup(text, 4, 2);
        break;
    default:
        break;
    }
    // Alpha is always opaque, and an unreadable group zeroes only its own channel.
    return QColor(r, g, b, 255);
}

QString normalisedHexText(const QString& text)
{
    // Three digits are doubled one by one ("abc" becomes "aabbcc"); texts of 1, 2, 4 or 5 digits
    // are padded on the left.
    switch (text.size()) {
    case 3: {
        QString doubled;
        for (const QChar c : text)
            doubled += QString(2, c);
        return doubled;
    }
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
        return QString(6 - text.size(), QLatin1Char('0')) + text;
    default:
        return text;
    }
}

const QColor MivoColorArea::kPresetColors[kPresetCount] = {
    QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),     QColor(0, 255, 255),
    QColor(255, 255, 0), QColor(255, 0, 255), QColor(255, 255, 255),
};

MivoColorArea::MivoColorArea(QWidget* parent, double scale)
    : QDialog(parent)
    , m_dScale(scale)
{
    // The dialog is a fixed 400 x 258 at scale 1, sized by the scale passed in; setScale uses the
    // same scale for the layout.
    setFixedSize(scaled(400, scale), scaled(258, scale));
    m_Background.load(skinPath(QStringLiteral("/skin/dlg.png")), nullptr,
                      Qt::ThresholdDither | Qt::AvoidDither);
    // With the window translucent and frameless, only the skin picture and the frame drawn in
    // paintEvent make up the window's look.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_AccentColor = kitThemeColor();

    // Created in keyboard focus order.
    m_pHColorArea = new HColorArea(this);
    m_pSVColorArea = new SVColorArea(this);
    m_pApplyButton = new MivoPushButton({skinPath(QStringLiteral("/skin/tabbutton-1.png")),
                                         skinPath(QStringLiteral("/skin/tabbutton-3.png")),
                                         skinPath(QStringLiteral("/skin/tabbutton-2.png"))},
                                        this, QString());
    m_pApplyButton->setGeometry(0, 0, 0, 0);
    m_pPreviewColorArea = new PreviewColorArea(this);
    m_pHSpin = newSpinBox(360, QString());
    m_pSSpin = newSpinBox(255, QString());
    m_pVSpin = newSpinBox(255, QString());
    m_pRSpin = newSpinBox(255, QStringLiteral("R "));
    m_pGSpin = newSpinBox(255, QStringLiteral("G "));
    m_pBSpin = newSpinBox(255, QStringLiteral("B "));
    for (QSpinBox* box : {m_pRSpin, m_pGSpin, m_pBSpin})
        box->setStyleSheet(QStringLiteral("color: rgb(225,225,225)"));
    m_pHexEdit = new QLineEdit(this);
    // Like the H, S and V boxes, the hex field gets no place in setScale and keeps this one-pixel
    // geometry.
    m_pHexEdit->setGeometry(1, 1, 1, 1);

    // The chain runs one way. A hue from the bar reaches the square, the square's signal carries
    // the hue and the marker pixels to the preview, and the preview's signal carries hue,
    // saturation and value to updateEditData.
    connect(m_pHColorArea, SIGNAL(hueChangedSignal(int)), m_pSVColorArea, SLOT(hueChangedSlot(int)));
    connect(m_pSVColorArea, SIGNAL(svChangedSignal(int,int,int)), m_pPreviewColorArea,
            SLOT(svChangedSlot(int,int,int)));
    connect(m_pPreviewColorArea, SIGNAL(svChangedSignal(int,int,int)), this, SLOT(updateEditData(int,int,int)));
    // textEdited fires only on typing, not on setText, so filling the field from code never runs
    // editChangedSlot again.
    connect(m_pHexEdit, SIGNAL(textEdited(QString)), this, SLOT(editChangedSlot(QString)));
    connect(m_pHexEdit, SIGNAL(editingFinished()), this, SLOT(editFinishedSlot()));
    // valueChanged also fires on setValue from code, which is why every box handler below checks
    // or sets m_bUpdating.
    connect(m_pHSpin, SIGNAL(valueChanged(int)), this, SLOT(hValueChangedSlot(int)));
    connect(m_pSSpin, SIGNAL(valueChanged(int)), this, SLOT(sValueChangedSlot(int)));
    connect(m_pVSpin, SIGNAL(valueChanged(int)), this, SLOT(vValueChangedSlot(int)));
    connect(m_pRSpin, SIGNAL(valueChanged(int)), this, SLOT(rValueChangedSlot(int)));
    connect(m_pGSpin, SIGNAL(valueChanged(int)), this, SLOT(gValueChangedSlot(int)));
    connect(m_pBSpin, SIGNAL(valueChanged(int)), this, SLOT(bValueChangedSlot(int)));

    m_pTitleLabel = new MivoLabel(this);
    QPalette pal = m_pTitleLabel->palette();
    // The title is white in every colour group, so it does not change when the dialog is inactive
    // or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));
    m_pTitleLabel->setPalette(pal);

    for (int i = 0; i < kPresetCount; ++i) {
        m_pPresets[i] = new DefaultColorArea(this, kPresetColors[i]);
        // All the swatches share one slot, which finds the pressed one through sender().
        connect(m_pPresets[i], SIGNAL(ClickedSignal()), this, SLOT(color_clicked()));
    }
    m_pOkButton = newDialogButton(QStringLiteral("msgBoxYesBtn"));
    connect(m_pOkButton, SIGNAL(released()), this, SLOT(accept()));
    m_pCancelButton = newDialogButton(QStringLiteral("msgBoxNoBtn"));
    connect(m_pCancelButton, SIGNAL(released()), this, SLOT(reject()));

    updateTexts();
    placeDialog(this);
}

QSpinBox* MivoColorArea::newSpinBox(int maximum, const QString& prefix)
{
    auto* box = new QSpinBox(this);
    // QSpinBox clamps values set outside 0 to maximum, so a hue of -1 from a grey shows as 0.
    box->setRange(0, maximum);
    box->setPrefix(prefix);
    box->setGeometry(0, 0, 0, 0);
    return box;
}

QToolButton* MivoColorArea::newDialogButton(const QString& objectName)
{
    auto* button = new QToolButton(this);
    // The border takes m_AccentColor, which the constructor reads before it creates the buttons.
    button->setStyleSheet(QString::asprintf(
        "QToolButton{background: rgb(0, 0, 0); color: rgb(255, 255, 255);                        "
        "border-radius: 3px;  border: 1px rgb(%d, %d, %d);                        border-style: outset;}",
        m_AccentColor.red(), m_AccentColor.green(), m_AccentColor.blue()));
    QFont font;
    font.setWeight(75);
    // The family stays as named; fontconfig picks the nearest installed font.
    font.setFamily(QStringLiteral("Consolas"));
    font.setPixelSize(scaled(14, m_dScale));
    button->setFont(font);
    button->setIconSize(QSize(scaled(30, m_dScale), scaled(30, m_dScale)));
    // NoFocus keeps OK and Cancel out of the Tab order.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void MivoColorArea::updateTexts()
{
    m_pApplyButton->setText(QObject::tr("APPLY"));
    m_pOkButton->setText(QObject::tr("OK"));
    m_pCancelButton->setText(QObject::tr("Cancel"));
    // This ends with setScale so that changed texts are laid out again.
    setScale(m_dScale);
}

void MivoColorArea::setScale(double scale)
{
    m_dScale = scale;
    // The dialog's title is the same word in every language (the lighting page's colour title
    // above the swatch is the translated one).
    m_pTitleLabel->m_Text = QStringLiteral("COLOR");
    m_pTitleLabel->update();
    // The geometries are given in the scale-1 layout of the 400 x 258 dialog.
    setScaledGeometry(m_pTitleLabel, scale, 40, 10, 70, 18);
    setScaledGeometry(m_pSVColorArea, scale, 40, 43, 128, 128);
    setScaledGeometry(m_pHColorArea, scale, 185, 38, 34, 142);
    setScaledGeometry(m_pPreviewColorArea, scale, 275, 43, 55, 20);
    // The red, green and blue boxes are wider than the preview above them: at 55 their prefix and
    // a three-digit value ("R 255") do not fit, and the value scrolls out of sight.
    setScaledGeometry(m_pRSpin, scale, 275, 91, 64, 20);
    setScaledGeometry(m_pGSpin, scale, 275, 121, 64, 20);
    setScaledGeometry(m_pBSpin, scale, 275, 151, 64, 20);
    for (int i = 0; i < kPresetCount; ++i)
        setScaledGeometry(m_pPresets[i], scale, 40 + 24 * i, 182, 23, 23);
    setScaledGeometry(m_pOkButton, scale, 60, 220, 100, 30);
    setScaledGeometry(m_pCancelButton, scale, 240, 220, 100, 30);
    // The square and the bar size their own pictures from uiScale(), not from the scale passed
    // here, and they do so after their geometry is set.
    m_pSVColorArea->applyScale();
    m_pHColorArea->applyScale();
    // The HSV boxes and the APPLY button keep no area: Tab passes them by.
    applyTabFocusRule(this);
}

void MivoColorArea::setColor(const QColor& color)
{
    // An invalid colour is shown as black.
    const QColor c = color.isValid() ? color : QColor(0, 0, 0);
    showColor(c);
}

void MivoColorArea::showColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // The preview is set here because, when a guarded handler calls this, the red, green and blue
    // handlers return at once and would not reach the preview.
    m_pPreviewColorArea->setNewColor(color);
    // With the guard clear each box that changes runs its handler, which brings the bar, the
    // square, the preview and the other boxes along.
    m_pRSpin->setValue(rgb.red());
    // The boxes change one at a time, so after red the handler briefly reads the old green and
    // blue. The last box that changes leaves every editor on the full colour, and a box whose
    // value is unchanged emits nothing.
    m_pGSpin->setValue(rgb.green());
    m_pBSpin->setValue(rgb.blue());
    m_pHexEdit->setText(colorHexText(rgb));
}

void MivoColorArea::takeWholeColor(const QColor& color, bool setRgbBoxes)
{
    // For a grey, hsvHue is -1; the bar puts -1 at the bottom like 0, and the hue box clamps it to
    // 0.
    m_iHue = color.hsvHue();
    m_iSat = color.hsvSaturation();
    m_iVal = color.value();
    m_pHColorArea->setHue(m_iHue);
    // Saturation and value are halved into the 128-pixel square, so 255 gives 127, which
    // setHueAndMarker then scales.
    m_pSVColorArea->setHueAndMarker(m_iHue, m_iSat / 2, m_iVal / 2);
    m_pPreviewColorArea->setNewColor(color);
    // Every caller holds m_bUpdating, so these setValue calls do not run the H, S and V handlers.
    m_pHSpin->setValue(m_iHue);
    m_pSSpin->setValue(m_iSat);
    m_pVSpin->setValue(m_iVal);
    if (setRgbBoxes) {
        m_pRSpin->setValue(color.red());
        m_pGSpin->setValue(color.green());
        m_pBSpin->setValue(color.blue());
    }
}

void MivoColorArea::hValueChangedSlot(int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_iHue = value;
    m_pHColorArea->setHue(value);
    // The colour is built from the stored saturation and value, so only the hue changes.
    const QColor c = hsvColor(m_iHue, m_iSat, m_iVal);
    m_pSVColorArea->setHue(value);
    showColor(c);
    m_bUpdating = false;
}

void MivoColorArea::sValueChangedSlot(int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_iSat = value;
    const QColor c = hsvColor(m_iHue, m_iSat, m_iVal);
    // value / 2 is an integer division done before the scale: 200 gives 100, which is x 150 at
    // scale 1.5.
    m_pSVColorArea->setSaturationPos(int(uiScale() * (value / 2)));
    showColor(c);
    m_bUpdating = false;
}

void MivoColorArea::vValueChangedSlot(int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_iVal = value;
    const QColor c = hsvColor(m_iHue, m_iSat, m_iVal);
    m_pSVColorArea->setValuePos(int(uiScale() * (value / 2)));
    showColor(c);
    m_bUpdating = false;
}

void MivoColorArea::takeRgbBoxes()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    // All three boxes are read together, so whichever box changed, the colour is the current trio.
    const QColor c(m_pRSpin->value(), m_pGSpin->value(), m_pBSpin->value(), 255);
    // false is passed because the red, green and blue boxes already hold these values.
    takeWholeColor(c, false);
    m_pHexEdit->setText(colorHexText(c));
    m_bUpdating = false;
}

void MivoColorArea::rValueChangedSlot(int)
{
    takeRgbBoxes();
}

void MivoColorArea::gValueChangedSlot(int)
{
    takeRgbBoxes();
}

void MivoColorArea::bValueChangedSlot(int)
{
    takeRgbBoxes();
}

void MivoColorArea::editChangedSlot(const QString& text)
{
    // There is no early return: typing always applies, and the guard keeps the boxes that
    // takeWholeColor sets from feeding back. The field itself is left as typed.
    m_bUpdating = true;
    // Typing "f8" shows blue 248 until a third digit makes it "f80", which is (255, 136, 0).
    takeWholeColor(colorFromHexText(text), true);
    m_bUpdating = false;
}

void MivoColorArea::editFinishedSlot()
{
    // Padding keeps the colour that colorFromHexText read, so only the text changes; "1f" becomes
    // "00001f".
    m_pHexEdit->setText(normalisedHexText(m_pHexEdit->text()));
}

void MivoColorArea::updateEditData(int hue, int saturation, int value)
{
    // The guard is held so that the boxes set below update without running their handlers, which
    // would push the colour back into the bar and square it came from.
    m_bUpdating = true;
    m_iHue = hue;
    m_iSat = saturation;
    m_iVal = value;
    // A hue of 360 from the bar's top is shown as 0 in the boxes, while m_iHue keeps 360, which
    // hsvColor wraps to the same red.
    const int shownHue = hue < 360 ? hue : 0;
    const QColor c = hsvColor(shownHue, saturation, value);
    m_pHSpin->setValue(shownHue);
    m_pSSpin->setValue(saturation);
    m_pVSpin->setValue(value);
    const QColor rgb = c.toRgb();
    m_pRSpin->setValue(rgb.red());
    m_pGSpin->setValue(rgb.green());
    m_pBSpin->setValue(rgb.blue());
    m_pHexEdit->setText(colorHexText(rgb));
    m_bUpdating = false;
}

void MivoColorArea::color_clicked()
{
    for (int i = 0; i < kPresetCount; ++i) {
        if (sender() == m_pPresets[i]) {
            // These are set with the guard clear, so each box that changes runs takeRgbBoxes and
            // brings the bar, square, preview and hex field along.
            m_pRSpin->setValue(kPresetColors[i].red());
            m_pGSpin->setValue(kPresetColors[i].green());
            m_pBSpin->setValue(kPresetColors[i].blue());
            return;
        }
    }
}

void MivoColorArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The skin picture is stretched over the whole dialog, smoothed at any scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!m_Background.isNull())
        painter.drawPixmap(rect(), m_Background);
    painter.setPen(QPen(m_AccentColor, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel frame in the theme colour is inset by one pixel so that its width stays inside
    // the widget.
    painter.drawRect(1, 1, width() - 3, height() - 3);
    painter.end();
    QDialog::paintEvent(event);
}

void MivoColorArea::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The mask is applied only when the dialog is its own top-level window.
    if (isWindow())
        applyTranslucencyMask(this, m_Background);
}
