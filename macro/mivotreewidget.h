#pragma once
// The macro editor's mouse-command tree. MivoTreeWidget paints its five mouse-button rows and their
// "PRESS DOWN" / "BOUNCE UP" children on a picture, with a theme-coloured hover and press
// highlight; its four move rows carry a MivoTreeItem each: a picture, the command's name and a
// distance edit (1-120). The tree never expands or collapses by itself: the editor does that and
// decides what a press inserts. GUI thread only.

#include <QPixmap>
#include <QTreeWidget>
#include <QWidget>

class MivoLabel;
class QLineEdit;

class MivoTreeWidget : public QTreeWidget {
public:
    static constexpr int kTopRows = 9;
    static constexpr int kButtonRows = 5;
    static constexpr int kChildRows = 2;

    explicit MivoTreeWidget(QWidget* parent = nullptr);
    ~MivoTreeWidget() override;

    // Pictures and style sheet for the current UI scale.
    void applyScale();
    // Every highlight off, then a repaint.
    void clearHighlight();

    // Highlight states (0 none, 1 hover, 2 pressed), exposed for tests.
    int rowState(int row) const { return (row >= 0 && row < kTopRows) ? m_iRowState[row] : 0; }
    int childState(int row) const { return (row >= 0 && row < kChildRows) ? m_iChildState[row] : 0; }
    const QPixmap& rowPixmap(int row) const { return m_pixmaps[row]; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void updateState(const QPoint& pos, int value);

    QPixmap m_srcPixmaps[kButtonRows];
    QPixmap m_pixmaps[kButtonRows];
    int m_iRowState[kTopRows] = {};
    int m_iChildState[kChildRows] = {};
};

// The widget of one move row.
class MivoTreeItem : public QWidget {
    Q_OBJECT

public:
    MivoTreeItem(const QString& picturePath, QWidget* parent = nullptr);
    ~MivoTreeItem() override;

    void setText(const QString& text);
    void applyScale();

    QLineEdit* distanceEdit() const { return m_pEdit; }
    MivoLabel* label() const { return m_pLabel; }
    int state() const { return m_iState; }

signals:
    void MouseInSignal();
    void MivoMousePressed();

public slots:
    void slotLabelClick(MivoLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    void placeChildren();

    MivoLabel* m_pLabel = nullptr;
    QLineEdit* m_pEdit = nullptr;
    QPixmap m_srcPixmap;
    QPixmap m_pixmap;
    int m_iState = 0;
};

// The theme-coloured highlight that the tree and its move rows draw over a hovered (state 1) or
// pressed (state 2) row.
void paintMacroTreeHighlight(QPainter& painter, const QRect& rect, int state);
