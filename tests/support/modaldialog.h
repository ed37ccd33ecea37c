#pragma once
// Driving a modal dialog that the code under test opens and runs itself (a page's handler that
// calls exec(), a static such as QFileDialog::getSaveFileName): the test says beforehand what to
// do in a dialog of a given type, and that runs inside the dialog's own event loop once it shows.
// No dialog is left waiting for an answer: one that `act` leaves open, and one of another type
// met when the wait is given up, is closed with the result -1.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

struct DialogWatch {
    bool met = false;      // the dialog showed and `act` ran on it
    bool stopped = false;  // set by the test to give up a dialog that is no longer expected
};

namespace modal_dialog_detail {

template <class T>
void lookForDialog(const std::shared_ptr<DialogWatch>& watch, const std::function<void(T&)>& act, int turns)
{
    if (watch->stopped)
        return;
    auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    T* wanted = qobject_cast<T*>(open);
    if (!wanted || !wanted->isVisible()) {
        if (turns > 0) {
            QTimer::singleShot(0, qApp, [watch, act, turns] { lookForDialog<T>(watch, act, turns - 1); });
            return;
        }
        watch->stopped = true;
        qWarning("%s did not show", T::staticMetaObject.className());
        if (open && open->isVisible())
            open->done(-1);
        return;
    }
    watch->met = true;
    watch->stopped = true;
    const QPointer<QDialog> guard(wanted);
    act(*wanted);
    if (guard && guard->isVisible())
        guard->done(-1);
}

}  // namespace modal_dialog_detail

// Runs `act` on the modal dialog of type T that the code about to run opens. The watch tells
// whether it was met; the wait is given up after a hundred turns of the event loop.
template <class T>
std::shared_ptr<DialogWatch> whenDialogOpens(const std::function<void(T&)>& act)
{
    auto watch = std::make_shared<DialogWatch>();
    QTimer::singleShot(0, qApp, [watch, act] { modal_dialog_detail::lookForDialog<T>(watch, act, 100); });
    return watch;
}
