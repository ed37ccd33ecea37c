#pragma once
// The program's skinned button. It draws itself from a list of state pictures (normal, hover,
// pressed), optionally with an accent overlay in the theme colour, its own caption in the
// configured font and an optional mark at its left edge. It keeps its own checkable, checked and
// enabled flags beside those of QPushButton and reports presses and hovering through signals of
// its own; clicks still arrive through QPushButton::clicked.
//
// A button with a menu (QPushButton::setMenu) runs the menu inside the press that opens it, and a
// choice closes it with the pointer elsewhere, where the button gets no leave. Once the menu and
// whatever its choice opened have closed, a button the pointer is not over is given the leave it
// missed.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QVector>
#include <functional>

class MivoPushButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int curIndex READ curIndex WRITE setCurIndex)

public:
    enum State { StateNormal = 0, StateHover = 1, StatePressed = 2, StateDisabled = 3 };

    MivoPushButton(QVector<QString> pictures, QWidget* parent = nullptr,
                   QString singlePicture = QString());
    ~MivoPushButton() override;

    void setText(const QString& text);
    QString text() const { return m_Text; }
    void setThemed(bool themed);
    void setRoundHighlight(bool round);
    void setVerticalText(bool vertical);
    void setIndexMark(unsigned char mark);
    void setCheckable(bool checkable);
    void setChecked(bool checked);
    void setButtonEnabled(bool enabled);
    void setImages(QVector<QString> paths);

    bool isButtonCheckable() const { return m_bCheckable; }
    bool isButtonChecked() const { return m_bChecked; }
    bool isButtonEnabled() const { return m_bEnabled; }
    unsigned char indexMark() const { return m_ucIndexMark; }
    int pictureCount() const { return m_Pixmaps.size(); }
    // The files of the state pictures, as given to setImages.
    const QVector<QString>& picturePaths() const { return m_PicturePaths; }
    const QPixmap& picture(int index) const;

    int curIndex() const { return m_iState; }
    // Values outside 0 to 3 are ignored.
    void setCurIndex(int state);

    QSize sizeHint() const override;

    // The text of an index mark: "  ↑" for 0xFD, "  ↓" for 0xFE, "  <n>" for any other value but
    // 0, which has none.
    static QString indexMarkText(unsigned char mark);
    // Caption colour of a state; a state outside 0 to 3 takes the normal colour.
    QColor textColor(int state) const;

signals:
    void EnterSignal(MivoPushButton* btn);
    void OverSignal(MivoPushButton* btn, bool bType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs the base class's handling of a press (of the mouse or a key), which may open the
    // button's menu and return only once it has closed; then settles the look (see above).
    void pressMayOpenMenu(const std::function<void()>& basePress);
    // What a leave does: reports it unless a left press came since the last leave, re-arms the
    // report and, while enabled, shows the selected look for a checkable, checked button and the
    // normal look otherwise. False when the button is disabled.
    bool takeLeave();

    QString m_Text;
    QVector<QColor> m_TextColors;
    bool m_bThemed = false;
    bool m_bRoundHighlight = false;
    bool m_bVerticalText = false;
    unsigned char m_ucIndexMark = 0;
    bool m_bCheckable = false;
    bool m_bChecked = false;
    bool m_bEnabled = true;
    QPixmap* m_pSinglePixmap = nullptr;
    // The state pictures' files, and the pictures: the normal one is read at once, the others
    // when first drawn (themed buttons never draw them; few buttons are hovered early on).
    QVector<QString> m_PicturePaths;
    mutable QList<QPixmap> m_Pixmaps;
    mutable QVector<bool> m_PictureRead;
    int m_iState = StateNormal;
    bool m_bReportLeave = true;
};
