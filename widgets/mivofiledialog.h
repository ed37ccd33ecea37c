#pragma once
// The program's file dialogs, behind one seam so that every import and export (macros, profiles,
// configurations) can be driven by tests. The functions take the arguments of QFileDialog's static
// functions and return what they return: an empty answer when the user cancels.
//
// The dialogs are Qt's own (never the desktop's), so that they speak the language of Qt's
// translator in force and behave the same on every desktop. Each is a window of its own, not a
// child of the widget that asks: a child would take the style sheets of that widget and its
// ancestors (the dark pages'), which leave Qt's dialog unreadable. The asking widget's window
// stays its owner: the dialog opens centred over it, is kept above it and blocks the program
// until it is answered.
//
// Test seam: while answers are queued, a dialog shows nothing, records what it would have asked
// and returns the next answer at once (an answer of several paths serves getOpenFileNames; the
// other dialogs take its first path, or "" for an empty answer). The program itself never queues
// answers; with none queued, tests meet the real dialog.

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

class MivoFileDialog {
public:
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter);
    // Asks before replacing an existing file (QFileDialog's default), so a path returned for an
    // existing file is one the user agreed to replace. With a suffix ("conf"), a name that does
    // not end in a dot and that suffix (in any letter case) gets them appended by the dialog
    // itself, before it asks about an existing file: the question, and the answer, are about the
    // name that is written ("my.config" becomes "my.config.conf", "A.CONF" stays).
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, const QString& suffix = QString());
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);

    enum Kind { OpenFile, OpenFiles, SaveFile, ExistingDirectory };
    struct Shown {
        Kind kind = OpenFile;
        QString caption;
        QString dir;
        QString filter;
    };
    static void queueTestAnswer(const QStringList& answer);
    static void clearTestAnswers();
    static int pendingTestAnswers();
    // The dialogs answered from the queue since the last call, oldest first.
    static QVector<Shown> takeShownForTest();
};
