#pragma once
// The main window's file commands: the configuration import (LOAD1) and export (SAVE), and the
// export and import of the current slot's profile file, each through the program's file dialogs
// (captions and filters translated in the context "MousecfgWidget").
//
// A file the user brings in is opened once, must be a regular file of at most 4 MB, and is copied
// into a private temporary file; only that copy is screened and read. A file of another product,
// or one that is refused, shows "The file is not match current mouse!" and changes nothing. An
// import that takes effect runs the apply road: the configuration import with every part, so
// that what was imported reaches the mouse. An export that writes nothing says so. GUI thread.

#include <QObject>

class MousecfgWidget;
struct MainWindowUi;

class ImportExport : public QObject {
    Q_OBJECT
public:
    ImportExport(MousecfgWidget& window, MainWindowUi& ui);

    // LOAD1: the chosen *.conf replaces the live configuration (what the mouse last received
    // stays as it was), the LIGHTING tab and the pages show it, and every part is applied.
    void importConfiguration();
    // SAVE: the product stamp and the configuration the window shows (the live configuration
    // with the DPI and polling-rate pages' edits not applied yet) into the chosen file, whose
    // name ends in ".conf" (the dialog appends it to a name without it); other groups of an
    // existing file stay. Nothing is applied or stored elsewhere.
    void exportConfiguration();
    // The current slot's profile file (stamped with the product first) to the chosen file, whose
    // name ends in ".prof" (the dialog appends it to a name without it); an existing file the
    // user agreed to replace is replaced whole.
    void exportProfileFile();
    // A *.prof file of the product, stored under its name in the profile directory, listed and
    // given to the current slot, then applied.
    void importProfileFile();

private:
    void notice(const QString& text);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
};
