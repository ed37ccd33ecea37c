/*
 * Gives each action the configured font when it is built and again after its text changes through
 * setTextWithFont; deleteMenuActions lets a menu rebuild detach and free its old actions in one
 * call.
 */
#include "widgets/mivoaction.h"

#include "widgets/kitstyle.h"

#include <QMenu>

MivoAction::MivoAction(QObject* parent)
    : QAction(nullptr)
{
    Q_UNUSED(parent);
    applyConfiguredFont();
}

MivoAction::MivoAction(const QString& text, QObject* parent)
    : QAction(nullptr)
{
    Q_UNUSED(parent);
    applyConfiguredFont();
    setText(text);
    applyConfiguredFont();
}

void MivoAction::applyConfiguredFont()
{
    setFont(kitFont());
}

void MivoAction::setTextWithFont(const QString& text)
{
    setText(text);
    applyConfiguredFont();
}

void deleteMenuActions(QMenu* menu, QVector<MivoAction*>& actions)
{
    if (menu) {
        for (MivoAction* action : actions)
            menu->removeAction(action);
    }
    // The actions are removed first, so the menu never holds one after it is deleted.
    qDeleteAll(actions);
    actions.clear();
}
