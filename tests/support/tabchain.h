#pragma once
// The Tab chain as a person walks it with the keyboard, and the part of a widget that shows in its
// window, for tests that every stop of the chain is a widget one can see.

#include <QApplication>
#include <QList>
#include <QRect>
#include <QWidget>
#include <QtTest>

// The part of the widget's rectangle that shows in its window: clipped by every ancestor, a
// scroll area's viewport included, in window coordinates.
inline QRect shownRect(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        shown &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    return shown & window->rect();
}

// Tab pressed from the window's first focus until the focus comes round again: the widgets it
// stopped on, in order.
inline QList<QWidget*> walkTabChain(QWidget* window)
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QList<QWidget*> stops;
    for (int i = 0; i < 500; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || stops.contains(next))
            break;
        stops << next;
    }
    return stops;
}
