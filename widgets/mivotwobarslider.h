#pragma once
// The slider block of one DPI stage row: an X and a Y slider, shown when the stage's X and Y
// resolutions are set apart, and one linked slider, shown alone when they are linked. Every change
// of any of the three is reported as one signal carrying the pair of values.

#include <QString>
#include <QWidget>

class QSlider;

class MivoTwoBarSlider : public QWidget {
    Q_OBJECT

public:
    MivoTwoBarSlider(QWidget* parent, int maximum, int minimum);

    void setSingleMode(bool single);
    void setValues(int a, int b);
    void setRange(int maximum, int minimum);
    void updateStyle();

    bool isSingleMode() const { return m_bSingleMode; }
    QSlider* xSlider() const { return m_pXSlider; }
    QSlider* ySlider() const { return m_pYSlider; }
    QSlider* linkSlider() const { return m_pLinkSlider; }

    // Style sheets of the X and Y sliders and of the linked slider at a scale; the linked groove
    // runs from gradientStart to the theme colour.
    static QString pairStyleSheet(double scale, const QColor& theme);
    static QString linkStyleSheet(double scale, const QColor& gradientStart, const QColor& theme);

signals:
    void SliderChangedSignal(int, int);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onSliderValueChanged();

private:
    void createSliders();
    void layoutAndStyle(bool lightGradient);

    double m_dScale = 1.0;
    int m_iMax = 0;
    int m_iMin = 0;
    // Not set by the constructor's caller until the row picks its mode; pair mode until then.
    bool m_bSingleMode = false;
    QSlider* m_pXSlider = nullptr;
    QSlider* m_pYSlider = nullptr;
    QSlider* m_pLinkSlider = nullptr;
};
