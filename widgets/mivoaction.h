#pragma once
// A menu action that carries the configured font. It never has a Qt parent: adding it to a menu,
// removing it or clearing the menu never deletes it. Whoever creates an action deletes it when it
// is replaced; a menu rebuild removes its old actions from the menu first and then deletes them
// (deleteMenuActions).

#include <QAction>
#include <QString>
#include <QVector>

class QMenu;

class MivoAction : public QAction {
public:
    // The parent is accepted for the callers' convenience and not passed on.
    explicit MivoAction(QObject* parent = nullptr);
    MivoAction(const QString& text, QObject* parent = nullptr);

    QString text() const { return QAction::text(); }
    // Sets the configured font, read afresh, at the current UI scale.
    void applyConfiguredFont();
    void setTextWithFont(const QString& text);
};

// Removes every action of the list from the menu (if there is one), deletes them and empties the
// list.
void deleteMenuActions(QMenu* menu, QVector<MivoAction*>& actions);
