#pragma once
// class MivoListItem: one row of the gun set dialog's event list, holding one macro event with its
// caption (" DOWN", " UP", " : <distance>", "<ms> ms"). A row is 100 x 50, its caption 160 x 20 at
// (50, 1), both times the UI scale. The list never shows: the rows are where the dialog keeps the
// pattern until it is written.

#include "storage/macrofile.h"

#include <QString>
#include <QWidget>

class MivoLabel;

class MivoListItem : public QWidget {
    Q_OBJECT

public:
    explicit MivoListItem(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_Text; }
    void setEvent(const MacroEvent& event) { m_Event = event; }
    MacroEvent event() const { return m_Event; }

private:
    MivoLabel* m_pLabel = nullptr;
    QString m_Text;
    MacroEvent m_Event;
};
