#pragma once
// Where every child of the main window goes: one table of {widget, x, y, width, height} rows in
// the base coordinates of the 999 x 640 layout, placed at the window's scale. A row of size 0 x 0
// keeps its widget in the window without an area (the hotspots, the view buttons, the profile-file
// buttons and the like are there for their logic, not to be seen), and it takes no Tab focus
// either (tabfocus.h). Relayout also gives the pages their scale, reads the pictures afresh at the
// scale, sizes the button page (its column counts the wheel's two entries beside the product's
// buttons) and the menus and sets the configured font; it may run any number of times.

#include <QRect>
#include <QVector>

class MousecfgWidget;
class QWidget;
struct MainWindowUi;

struct LayoutRow {
    QWidget* widget;
    QRect base;
};

class WindowLayout {
public:
    WindowLayout(MousecfgWidget& window, MainWindowUi& ui);

    // The table, in placing order.
    QVector<LayoutRow> rows() const;
    // Places everything at scale s.
    void relayout(double s);
    // Places one widget of the table at scale s.
    void place(QWidget* widget, double s);
    // Places the pages hidden at the start, once built, as relayout() does.
    void placeHiddenPages(double s);

private:
    void scaleHiddenPages(double s);
    void placePictures(double s);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
