#pragma once
// The text of a message box that names files: the message, wrapped, then each path on a line of
// its own, shortened in the middle to the label's width so that the start of the folder and the
// file name stay in view. When the lines do not all fit the label's height, the last one says how
// many paths are not shown ("... and 12 more"); the message itself comes first and keeps every
// line that fits. The lines are centred up and down as one block, as the box centres a message,
// and painted in the configured font in the window-text colour of the label's palette.
//
// A control character or line separator in a path is shown as U+FFFD, so that a file name cannot
// start a line of its own.

#include "widgets/mivolabel.h"

#include <QRectF>
#include <QStringList>
#include <QVector>

class MivoPathLabel : public MivoLabel {
    Q_OBJECT

public:
    MivoPathLabel(const QString& text, const QStringList& paths, QWidget* parent = nullptr);

    const QStringList& paths() const { return m_Paths; }

    struct Line {
        enum Kind { Message, Path, More };
        Kind kind = Message;
        QString text;  // as drawn
        QRectF rect;   // the line's box in the label's coordinates: its advance across, its height down
    };
    // The lines a paint at the label's present size draws, top to bottom.
    QVector<Line> lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_Paths;
};
