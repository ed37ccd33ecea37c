#pragma once
// class MivoColorArea: the modal colour dialog of the lighting page. A frameless, translucent
// dialog on the skin's dialog picture with a frame in the theme colour: hue bar, saturation/value
// square, red, green and blue boxes and seven preset swatches, with a preview of the result.
// Hue, saturation and value boxes and a hexadecimal field follow every change without being laid
// out (they stay reachable by the keyboard). One guard keeps the editors in step without echo.
// "OK" gives 1 from exec(), "Cancel" and closing give 0; the caller then reads the preview's
// m_newColor. A new dialog is built for each use; it opens centred over its parent's window
// (placeDialog). GUI thread only.

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QString>

class DefaultColorArea;
class HColorArea;
class MivoLabel;
class MivoPushButton;
class PreviewColorArea;
class QLineEdit;
class QSpinBox;
class QToolButton;
class SVColorArea;

// The colour text of the hexadecimal field: red, green, blue as two lower-case hex digits each.
QString colorHexText(const QColor& color);
// The colour a text typed into the hexadecimal field stands for, by its length: 1-2 digits are
// blue, 3 are doubled digits, 4 green and blue, 5 a one-digit red, 6 the three pairs; empty or
// longer than 6 is black. A group with anything but hex digits in it counts as 0.
QColor colorFromHexText(const QString& text);
// The field's text once editing finishes: padded with leading zeros to six digits, three digits
// doubled; six or more characters are left as they are.
QString normalisedHexText(const QString& text);

class MivoColorArea : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPresetCount = 7;
    static const QColor kPresetColors[kPresetCount];

    MivoColorArea(QWidget* parent, double scale);

    // Shows the colour in every editor.
    void setColor(const QColor& color);
    void updateTexts();
    void setScale(double scale);

    PreviewColorArea* preview() const { return m_pPreviewColorArea; }
    HColorArea* hueBar() const { return m_pHColorArea; }
    SVColorArea* square() const { return m_pSVColorArea; }
    QSpinBox* hueBox() const { return m_pHSpin; }
    QSpinBox* saturationBox() const { return m_pSSpin; }
    QSpinBox* valueBox() const { return m_pVSpin; }
    QSpinBox* redBox() const { return m_pRSpin; }
    QSpinBox* greenBox() const { return m_pGSpin; }
    QSpinBox* blueBox() const { return m_pBSpin; }
    QLineEdit* hexField() const { return m_pHexEdit; }
    DefaultColorArea* presetSwatch(int i) const { return m_pPresets[i]; }
    QToolButton* okButton() const { return m_pOkButton; }
    QToolButton* cancelButton() const { return m_pCancelButton; }
    MivoLabel* titleLabel() const { return m_pTitleLabel; }
    int currentHue() const { return m_iHue; }
    int currentSaturation() const { return m_iSat; }
    int currentValue() const { return m_iVal; }

public slots:
    void color_clicked();
    void hValueChangedSlot(int value);
    void sValueChangedSlot(int value);
    void vValueChangedSlot(int value);
    void rValueChangedSlot(int value);
    void gValueChangedSlot(int value);
    void bValueChangedSlot(int value);
    void updateEditData(int hue, int saturation, int value);
    void editChangedSlot(const QString& text);
    void editFinishedSlot();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSpinBox* newSpinBox(int maximum, const QString& prefix);
    QToolButton* newDialogButton(const QString& objectName);
    // Preview, red, green, blue and the hexadecimal text to the colour.
    void showColor(const QColor& color);
    // Everything from the red, green and blue boxes (their handlers share it).
    void takeRgbBoxes();
    // Bar, square, preview and the other boxes from a colour that arrived whole.
    void takeWholeColor(const QColor& color, bool setRgbBoxes);

    HColorArea* m_pHColorArea = nullptr;
    SVColorArea* m_pSVColorArea = nullptr;
    PreviewColorArea* m_pPreviewColorArea = nullptr;
    QSpinBox* m_pHSpin = nullptr;
    QSpinBox* m_pSSpin = nullptr;
    QSpinBox* m_pVSpin = nullptr;
    QSpinBox* m_pRSpin = nullptr;
    QSpinBox* m_pGSpin = nullptr;
    QSpinBox* m_pBSpin = nullptr;
    QLineEdit* m_pHexEdit = nullptr;
    MivoLabel* m_pTitleLabel = nullptr;
    DefaultColorArea* m_pPresets[kPresetCount] = {};
    MivoPushButton* m_pApplyButton = nullptr;
    QToolButton* m_pOkButton = nullptr;
    QToolButton* m_pCancelButton = nullptr;
    double m_dScale = 1.0;
    int m_iHue = 0;
    int m_iSat = 0;
    int m_iVal = 0;
    bool m_bUpdating = false;
    QPixmap m_Background;
    QColor m_AccentColor;
};
