#pragma once
// The four painted widgets of colour editing: the hue bar, the saturation/value square, the
// preview patch and the clickable swatch. The colour dialog chains the first three (bar -> square
// -> preview -> dialog); the lighting page and the dialog's presets use swatches. The bar and the
// square size themselves from the process-wide UI scale; the preview and the swatch take the
// geometry they are given. GUI thread only; their Qt parent owns them.

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A colour from hue, saturation and value that is always valid: a hue of 360 or more wraps round
// (360 is red again), a negative hue is the hue of a grey, and saturation and value are brought
// into 0-255.
QColor hsvColor(int hue, int saturation, int value);

// Vertical hue bar with a pointer at its right edge; the bottom is hue 0, the top 360.
class HColorArea : public QWidget {
    Q_OBJECT

public:
    explicit HColorArea(QWidget* parent = nullptr);

    // Moves the pointer to the hue (-1 sits at the bottom like 0); emits nothing.
    void setHue(int hue);
    // Takes the bar height from the UI scale and renders the bar again.
    void applyScale();

    int hue() const { return m_iHue; }
    double position() const { return m_dPos; }  // 0 at the bar's bottom, 1 at its top
    int barHeight() const { return m_iBarHeight; }
    int barTop() const { return m_iTop; }

signals:
    void hueChangedSignal(int hue);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void renderStrip();
    void pick(QMouseEvent* event);

    QPixmap m_Strip;
    double m_dPos = 0.0;
    int m_iHue = 0;
    int m_iBarWidth = 26;
    int m_iBarHeight = 128;
    int m_iTop = 7;
};

// Square of one hue: saturation grows to the right, value upwards. The marker is kept in pixels,
// x from the left edge and y from the bottom edge.
class SVColorArea : public QWidget {
    Q_OBJECT

public:
    explicit SVColorArea(QWidget* parent = nullptr);

    // Shows the square of the hue; emits nothing.
    void setHue(int hue);
    // Hue and marker, the marker given in coordinates of the unscaled 128-pixel square; emits
    // nothing.
    void setHueAndMarker(int hue, int s, int v);
    // One marker coordinate in pixels; emits nothing.
    void setSaturationPos(int x);
    void setValuePos(int y);
    // New side from the UI scale; the marker keeps its relative place.
    void applyScale();

    int hue() const { return m_iHue; }
    int markerX() const { return m_iX; }
    int markerY() const { return m_iY; }
    int side() const { return m_iSize; }

public slots:
    // Shows the hue's square and reports the hue with the marker.
    void hueChangedSlot(int hue);

signals:
    void svChangedSignal(int hue, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pick(QMouseEvent* event, bool press);
    void renderHueLayer();
    void renderValueLayer();

    int m_iHue = 0;
    int m_iX = 0;
    int m_iY = 0;
    int m_iSize = 128;
    double m_dLayoutScale = 1.0;
    QPixmap m_HueLayer;
    QPixmap m_ValueLayer;
};

// The colour being built. Its m_newColor is what the colour dialog hands back.
class PreviewColorArea : public QWidget {
    Q_OBJECT

public:
    explicit PreviewColorArea(QWidget* parent = nullptr);

    // Shows the colour; emits nothing.
    void setNewColor(const QColor& color);

    QColor m_newColor = QColor(0, 0, 0);

public slots:
    // Turns the square's marker (pixels) into saturation and value, shows the colour and reports
    // hue, saturation and value. Near the top end of the square both jump to 255; a hue of 360
    // or more is 0.
    void svChangedSlot(int hue, int x, int y);

signals:
    void svChangedSignal(int hue, int saturation, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A clickable swatch of one colour with a black frame.
class DefaultColorArea : public QWidget {
    Q_OBJECT

public:
    DefaultColorArea(QWidget* parent, const QColor& color);

    void setColor(const QColor& color);
    QColor color() const { return m_Color; }

signals:
    // A press of any mouse button; the press goes no further.
    void ClickedSignal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_Color;
};
