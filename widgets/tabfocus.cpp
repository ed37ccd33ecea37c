#include "widgets/tabfocus.h"

#include <QAbstractScrollArea>
#include <QVariant>
#include <QWidget>

namespace {

// The policy a widget had before the rule took its Tab focus; absent while it has its own.
constexpr char kOwnPolicy[] = "mousecfgOwnFocusPolicy";
// Set on the widgets the rule leaves alone.
constexpr char kKeepsFocus[] = "mousecfgKeepsTabFocus";

bool isScrollViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

}  // namespace

bool hasVisibleArea(const QWidget* widget)
{
    // The rectangle, in the coordinates of the ancestor reached so far.
    QRect area = widget->rect();
    const QWidget* w = widget;
    while (!area.isEmpty() && !w->isWindow() && w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (isScrollViewport(parent))
            area = parent->rect();  // the viewport can show any part of what it scrolls
        else
            area = area.translated(w->pos()) & parent->rect();
        w = parent;
    }
    return !area.isEmpty();
}

void applyTabFocusRule(QWidget* root)
{
    const QWidget* window = root->window();
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // A widget with a focus proxy (a spin box's edit) takes the focus through the proxy, and
        // its policy is the proxy's: the proxy is judged by its own area.
        if (w->window() != window || w->focusProxy() || w->property(kKeepsFocus).toBool())
            continue;
        const QVariant own = w->property(kOwnPolicy);
        if (!hasVisibleArea(w)) {
            if (!own.isValid() && w->focusPolicy() != Qt::NoFocus) {
                w->setProperty(kOwnPolicy, int(w->focusPolicy()));
                w->setFocusPolicy(Qt::NoFocus);
            }
        } else if (own.isValid()) {
            w->setFocusPolicy(Qt::FocusPolicy(own.toInt()));
            w->setProperty(kOwnPolicy, QVariant());
        }
    }
}

void keepTabFocusWithoutArea(QWidget* widget)
{
    widget->setProperty(kKeepsFocus, true);
    const QVariant own = widget->property(kOwnPolicy);
    if (own.isValid()) {
        widget->setFocusPolicy(Qt::FocusPolicy(own.toInt()));
        widget->setProperty(kOwnPolicy, QVariant());
    }
}
