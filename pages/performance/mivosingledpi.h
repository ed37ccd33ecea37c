#pragma once
// One row of the DPI page: edits one DPI stage (enabled, X/Y linked, X and Y sensor steps) with
// the kit's two-bar slider, and shows the resolution of the Y step and of both ends of the
// sensor's range. The row keeps no stage record: every change is reported to the page, with the
// row's stage index, and the page sets the row from its own copy of the profile.
//
// The setters move the check boxes and sliders, which report like the user's own changes; the
// page blocks the row's signals while it loads a profile, so a load never echoes back into it.

#include <QWidget>

class MivoLabel;
class MivoTwoBarSlider;
class QCheckBox;

class MivoSingleDPI : public QWidget {
    Q_OBJECT

public:
    MivoSingleDPI(QWidget* parent, quint8 stage);

    // Stores the sensor, then takes the range, the end labels and whether "Link XY" is offered
    // from the sensor table; a sensor the table does not list changes nothing else (every
    // resolution shown is then 0).
    void setSensor(int sensor);
    // Puts x and y into the sliders (a linked row's single slider takes x) and shows y's
    // resolution.
    void setXY(int x, int y);
    // 1 links X and Y (one slider); anything else shows both sliders and unchecks "Link XY".
    void setLinked(quint8 link);
    // 1 checks the enable box; anything else unchecks it.
    void setStageEnabled(quint8 enabled);
    // The palette of the DPI label, the end labels and "Link XY": the page colours the current
    // stage's row with it.
    void applyPalette(const QPalette& palette);
    void setScale(double scale);
    void updateTexts();

    // The style sheet of both check boxes at a scale.
    static QString checkBoxStyleSheet(double scale);

    quint8 stage() const { return m_iStage; }
    int sensor() const { return m_iSensor; }
    quint8 linkFlag() const { return m_bLink; }
    quint8 enableFlag() const { return m_bEnable; }
    QCheckBox* linkBox() const { return m_pLinkBox; }
    QCheckBox* enableBox() const { return m_pEnableBox; }
    MivoTwoBarSlider* slider() const { return m_pSlider; }
    MivoLabel* dpiLabel() const { return m_pDpiLabel; }
    MivoLabel* minLabel() const { return m_pMinLabel; }
    MivoLabel* maxLabel() const { return m_pMaxLabel; }

signals:
    void DPISignal(int x, int y, quint8 stage);
    void LinkSignal(quint8 linked, quint8 stage);
    void EnableSignal(quint8 enabled, quint8 stage);
    void MouseinSignal(quint8 stage);

public slots:
    void onStateChanged(int state);
    void onSliderChanged(int x, int y);
    void slotLabelClick(MivoLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showResolution(int y);
    void keepSlidersInStep(int x, int y);

    QCheckBox* m_pLinkBox = nullptr;
    QCheckBox* m_pEnableBox = nullptr;
    MivoTwoBarSlider* m_pSlider = nullptr;
    MivoLabel* m_pDpiLabel = nullptr;
    MivoLabel* m_pMinLabel = nullptr;
    MivoLabel* m_pMaxLabel = nullptr;
    double m_dScale = 1.0;
    int m_iSensor = 3325;
    quint8 m_iStage = 0;
    quint8 m_bLink = 0;
    quint8 m_bEnable = 0;
};
