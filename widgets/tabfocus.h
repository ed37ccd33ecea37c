#pragma once
// Tab focus only for controls a person can see. The skinned windows keep several controls in
// place without an area (a rectangle of 0 x 0, or one its parents clip away entirely): they keep
// their handlers, texts and state for the logic behind them, but nothing on the screen leads to
// them, so Tab must not stop on them either. After each layout pass a window or page calls
// applyTabFocusRule on itself: every control below it that shows no area loses its Tab focus
// (Qt::NoFocus), and one that has an area again gets back the policy it had before. Controls that
// always have an area are never touched, and nothing is hidden: a control without an area still
// takes the focus when the program gives it (QWidget::setFocus). GUI thread only.

class QWidget;

// Whether some part of the widget's rectangle is left once each ancestor up to its window has
// clipped it. Whether the widget or an ancestor is hidden does not matter. The content of a
// scroll area counts whole: scrolling brings any part of it into view.
bool hasVisibleArea(const QWidget* widget);

// Applies the rule to every widget below root that belongs to root's window (child windows such
// as menus and dialogs have their own layouts and are left out).
void applyTabFocusRule(QWidget* root);

// Leaves the widget's focus policy to the widget even without an area: for a control whose only
// way in is the keyboard.
void keepTabFocusWithoutArea(QWidget* widget);
