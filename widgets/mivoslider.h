#pragma once
// A slider with a transparent background that reports the end of every mouse interaction.

#include <QSlider>

class MivoSlider : public QSlider {
    Q_OBJECT

public:
    explicit MivoSlider(QWidget* parent = nullptr);

signals:
    // Every mouse button release on the slider, whatever the button and whether or not the value
    // changed; emitted before the slider ends its drag (so before sliderReleased).
    void MouseChange();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
