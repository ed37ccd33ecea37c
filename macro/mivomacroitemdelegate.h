#pragma once
// class MivoMacroItemDelegate: paints the three columns of the macro editor's event table. The
// cells hold the decimal text of an event's type, H and L; they are never shown as numbers. Column
// 0 ("KEY") shows a picture of the event's kind with the key, button or move name, column 1
// ("ACTION") "Press" or "Release" with a picture, or a move's distance, column 2 ("DELAY(ms)") the
// delay in milliseconds. Texts are white, black on the selected row. Texts are translated in the
// context "QObject".

#include <QColor>
#include <QItemDelegate>
#include <QRect>
#include <QString>

class MivoMacroItemDelegate : public QItemDelegate {
public:
    MivoMacroItemDelegate();
    ~MivoMacroItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What a cell shows: a picture (its path under the application directory, "" for none) in a
    // target rectangle, and a text centred in the cell. Public for tests.
    struct CellContent {
        QString picture;
        QRect pictureRect;
        QString text;
    };
    // The content of the cell at index drawn into rect at the UI scale s.
    static CellContent cellContent(const QModelIndex& index, const QRect& rect, double s);

private:
    QColor m_normalColor;
    QColor m_selectedColor;
};
