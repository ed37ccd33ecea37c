#pragma once
// The sniper dialog: the user picks on a slider the sensor DPI step the mouse uses while the
// sniper button is held and sees that step's DPI. The slider's range, the steps a preset may
// keep and the default step depend on the configured sensor (Config.ini "MouseSenSor/1").
// Modal, on the caller's stack for one assignment: accepted by OK, rejected by Cancel or Escape;
// the caller reads sniperValue() after an accepted exec().

#include <QDialog>
#include <QPixmap>

class MivoLabel;
class MivoSlider;
class QToolButton;

class MivoSniperWindow : public QDialog {
    Q_OBJECT

public:
    explicit MivoSniperWindow(QWidget* parent = nullptr);
    ~MivoSniperWindow() override;

    // Preset: a step the sensor's rule does not keep becomes the sensor's default step.
    void setSniperValue(uchar step);
    uchar sniperValue() const { return m_iValue; }
    // Reads the sensor again and gives the slider that sensor's range.
    void applySensorRange();

    MivoSlider* slider() const { return m_pSlider; }
    MivoLabel* valueLabel() const { return m_pValueLabel; }
    MivoLabel* titleLabel() const { return m_pTitleLabel; }
    QToolButton* okButton() const { return m_pOkBtn; }
    QToolButton* cancelButton() const { return m_pCancelBtn; }

public slots:
    void onSliderValueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void buildLayout(double s);
    void showValue(int step);

    int m_iSensor = 0;
    uchar m_iValue = 0;
    QPixmap m_bgPixmap;
    double m_dScale = 1.0;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoLabel* m_pValueLabel = nullptr;
    MivoSlider* m_pSlider = nullptr;
    QToolButton* m_pOkBtn = nullptr;
    QToolButton* m_pCancelBtn = nullptr;
};
