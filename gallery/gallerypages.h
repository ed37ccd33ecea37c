#pragma once
// The gallery's pages: one page of widgets and one of message boxes per scale. Every page paints
// at its own scale, so the UI scale must be set to the page's before it paints (the window does
// that when the tab changes; the screenshot mode before each grab).

#include <QWidget>

class QMenu;

QWidget* makeWidgetsPage(double scale, QWidget* parent = nullptr);
QWidget* makeBoxesPage(double scale, QWidget* parent = nullptr);

// Property of every page: the scale it was built for.
constexpr const char* kPageScaleProperty = "galleryScale";
