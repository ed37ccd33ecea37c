#pragma once
// Shared pieces of the button page dialogs' tests: a private application directory with the
// pictures the dialogs load, and running a dialog's exec() with something done once it shows.

#include "support/modaldialog.h"
#include "support/testenv.h"
#include "widgets/kittest.h"
#include "widgets/uiscale.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// A fresh application and per-user directory with the dialogs' pictures, at UI scale 1. The
// shipped settings files are left out (the dialogs read their defaults) unless asked for.
class ButtonDialogEnv {
public:
    explicit ButtonDialogEnv(TestEnv::Shipped shipped = TestEnv::Empty)
        : m_env(shipped)
    {
        setUiScale(1.0);
        const QString dir = m_env.appDir();
        writeSkinPicture(dir, "dlg.png", {478, 309}, QColor(20, 22, 26));
        writeSkinPicture(dir, "tabbutton-1.png", {154, 29}, QColor(40, 44, 50));
        writeSkinPicture(dir, "profilesel.png", {300, 58}, QColor(40, 44, 50));
        writeSkinPicture(dir, "checkbox2-1.png", {20, 20}, QColor(30, 30, 30));
        writeSkinPicture(dir, "checkbox2-2.png", {20, 20}, QColor(240, 240, 240));
    }
    ~ButtonDialogEnv() { setUiScale(1.0); }
    QString appDir() const { return m_env.appDir(); }

private:
    TestEnv m_env;
};

// Runs the dialog modally; `whileShown` runs once the dialog's loop has started. Returns exec()'s
// result.
inline int runDialog(QDialog& dialog, const std::function<void()>& whileShown)
{
    QTimer::singleShot(0, &dialog, [&dialog, whileShown] {
        QVERIFY(dialog.isVisible());
        whileShown();
        // A failed check above must not leave the loop running.
        if (dialog.isVisible() && QTest::currentTestFailed())
            dialog.done(-1);
    });
    return dialog.exec();
}

// A press and release of the left button at the widget's centre.
inline void clickWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// For a dialog that something else opens and runs modally (the button page's handler): once it
// shows, `act` runs on it, which should close it (whenDialogOpens). Returns a flag that tells
// whether `act` ran.
template <class T>
std::shared_ptr<bool> whenDialogShows(const std::function<void(T&)>& act)
{
    const std::shared_ptr<DialogWatch> watch = whenDialogOpens<T>(act);
    return std::shared_ptr<bool>(watch, &watch->met);
}
