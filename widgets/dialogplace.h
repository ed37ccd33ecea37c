#pragma once
// Where the program's frameless dialogs open. A window manager places a window that names no
// place of its own by its own rules, and for a window without a frame Qt does not always learn
// where that was: it may keep believing the window lies at the screen's top left corner, and a
// menu the dialog opens (a drop-down list) then opens where Qt believes its box is, far from
// where it is seen. So every frameless dialog the program shows is given its place before it is
// shown; the window manager keeps a place the program asked for, and Qt knows it from the start.
// GUI thread.

class QWidget;

// Moves the dialog, a top-level window whose size is already set (the UI scale applied), so that
// it is centred over its parent's window, or, when it has no parent, on the screen the pointer is
// on (the primary screen when the pointer is on none). Either way it is kept within the available
// area of that screen (for a parent, the screen that holds the centre of the parent's window);
// one larger than the area keeps its top left corner in it. Call it before the dialog is shown.
void placeDialog(QWidget* dialog);
