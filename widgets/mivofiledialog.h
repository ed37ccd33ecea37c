#pragma once
// The program's file dialogs: the static dialogs of QFileDialog behind one seam, so that every
// import and export (macros, profiles, configurations) can be driven by tests. The functions take
// the arguments of QFileDialog's static functions and return what they return: an empty answer
// when the user cancels.
//
// Test seam: while answers are queued, a dialog shows nothing, records what it would have asked
// and returns the next answer at once (an answer of several paths serves getOpenFileNames; the
// other dialogs take its first path, or "" for an empty answer). The program itself never queues
// answers.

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
    // existing file is one the user agreed to replace.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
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
