#pragma once
// The look the button page's dialogs share (sniper, single key, combo key, fire key, macro
// select): the dialog picture stretched over the whole window under a 2-px frame in the theme
// colour, white label text, OK / Cancel text buttons bordered in the theme colour, and, for the
// translucent frameless window, the widget kit's mask rule when no compositor runs.

#include <QFont>
#include <QPalette>
#include <QString>

class MivoLabel;
class MivoPushButton;
class QDialog;
class QHBoxLayout;
class QPixmap;
class QToolButton;
class QWidget;

// Makes the dialog a translucent frameless window of base size (width, height) times the scale
// that follows the mask rule, placed centred over its parent's window (on the screen when it has
// none: placeDialog), and returns its background picture ("/skin/dlg.png" under the application
// directory). Call it once the dialog has its parent and its window flags.
QPixmap setUpSkinnedDialog(QDialog* dialog, int width, int height, double scale);

// The palette with white window text in every colour group.
QPalette whiteTextPalette(QPalette palette);

// Bold "Consolas" (fontconfig picks the nearest installed font) of 14 px times the scale.
QFont dialogButtonFont(double scale);

// A text button of 100 x 30 (times the scale) that takes no focus, with the icon path (the
// program compiles no such icon in, so none shows), the object name and the theme-colour style
// sheet; it shows itself greyed out while disabled.
QToolButton* makeDialogButton(QWidget* parent, const QString& iconPath, const QString& objectName,
                              bool textBesideIcon, double scale);

// The row of a dialog's two text buttons: stretch, first, stretch, second, stretch.
QHBoxLayout* dialogButtonRow(QWidget* first, QWidget* second);

// Paints the background picture over the whole dialog and the theme-colour frame at
// (1, 1, w - 2, h - 2).
void paintDialogChrome(QWidget* dialog, const QPixmap& background);

// Keeps the dialog's window mask in step with its picture whenever it is shown or resized
// (applyTranslucencyMask).
void followTranslucencyMask(QWidget* dialog, const QPixmap& background);

// The widgets and layout of the single-key and combo-key dialogs: the heading (white), the key
// field (a 300 x 30 button on the field picture, which does nothing when clicked), OK and Cancel
// (accept and reject on release).
struct KeyFieldDialogParts {
    MivoLabel* title = nullptr;
    MivoPushButton* keyButton = nullptr;
    QToolButton* ok = nullptr;
    QToolButton* cancel = nullptr;
};
KeyFieldDialogParts buildKeyFieldDialog(QDialog* dialog, const QString& title, double scale);
