#pragma once
// A label that paints its own text in the configured font, optionally wrapped and on a dark fill,
// and reports presses. Users assign m_Text and m_iAlignment directly and then call update(); the
// text colour is the window-text colour of the label's palette.

#include <QLabel>
#include <QString>

class MivoLabel : public QLabel {
    Q_OBJECT

public:
    explicit MivoLabel(QWidget* parent = nullptr);
    MivoLabel(const QString& text, QWidget* parent = nullptr);

    void setBackgroundFill(bool fill);  // always switches the fill on
    void setWordWrap(bool wrap);        // hides QLabel::setWordWrap; no repaint
    void setFontSizeDecrease(int n);
    void setNumber(int n);

    bool wordWrap() const { return m_bWordWrap; }
    bool backgroundFill() const { return m_bBackgroundFill; }
    // The font a paint uses now.
    QFont paintFont() const;

    QString m_Text;
    int m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;

signals:
    void EnterSignal(MivoLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init();

    bool m_bWordWrap = false;
    bool m_bSizeDecrease = false;
    int m_iSizeDecrease = 0;
    bool m_bBackgroundFill = false;
};
