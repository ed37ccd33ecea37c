#pragma once
// A person at the test's X server: the pointer and the keyboard driven through XTEST (the server
// takes such input as real), aimed at the laid-out widgets by their place on the screen.
//
// Menus and modal dialogs run their own event loops, inside the event processing that delivered
// the click opening them. What a person does inside one is therefore handed over before the
// click (clickThen): it runs, inside that loop, once a new popup or modal dialog shows, and the
// popup or dialog is closed if it is still open afterwards, so that no loop is left running.
// Every wait is bounded; a wait that ran out inside such a loop is noted in failures().
//
// Header-only; the test links the X11 libraries and Xtst, and includes this header last (the X11
// headers define names that Qt headers use).

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "support/fakekeyboard.h"

class ScreenUser {
public:
    // How long a wait for something a person would see lasts at most.
    static constexpr int kWaitMs = 20000;

    ScreenUser() = default;

    // ---- waiting ----
    static bool waitUntil(const std::function<bool()>& condition, int ms = kWaitMs)
    {
        return QTest::qWaitFor(condition, ms);
    }
    // The widget is shown with an area, in a window the server has put on the screen.
    static bool isOnScreen(const QWidget* w)
    {
        return w && w->isVisible() && !w->size().isEmpty() && w->window()->windowHandle()
            && w->window()->windowHandle()->isExposed();
    }
    bool waitOnScreen(const QWidget* w, const char* what)
    {
        const QPointer<const QWidget> guard(w);
        if (waitUntil([&] { return isOnScreen(guard.data()); }))
            return true;
        fail(QStringLiteral("%1 did not show").arg(QLatin1String(what)));
        return false;
    }

    // ---- the pointer ----
    void moveTo(QPoint global)
    {
        Display* d = m_keyboard.display();
        XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
        XSync(d, False);
    }
    void button(int x11Button, bool press)
    {
        Display* d = m_keyboard.display();
        XTestFakeButtonEvent(d, unsigned(x11Button), press ? True : False, CurrentTime);
        XSync(d, False);
    }
    void click(QPoint global)
    {
        moveTo(global);
        button(1, true);
        button(1, false);
    }
    // A press at `from`, the pointer moved to `to` in a few steps while held, and the release.
    void drag(QPoint from, QPoint to)
    {
        moveTo(from);
        button(1, true);
        QTest::qWait(0);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            moveTo(from + (to - from) * i / steps);
            QTest::qWait(0);
        }
        button(1, false);
    }
    // The screen point of a widget's local point (its centre by default).
    static QPoint screenPoint(const QWidget* w, QPoint local = QPoint(-1, -1))
    {
        return w->mapToGlobal(local == QPoint(-1, -1) ? w->rect().center() : local);
    }
    // Clicks the widget once it is on the screen; false (and a failure noted) when it is not.
    bool click(QWidget* w, const char* what, QPoint local = QPoint(-1, -1))
    {
        if (!waitOnScreen(w, what))
            return false;
        click(screenPoint(w, local));
        return true;
    }
    // Clicks the button and waits until its clicked signal has been handled: everything the
    // program does for the click (an apply behind its busy dialog included) has then ended.
    bool clickAndWait(QAbstractButton* b, const char* what)
    {
        auto handled = std::make_shared<bool>(false);
        const QMetaObject::Connection c = QObject::connect(b, &QAbstractButton::clicked, [handled] { *handled = true; });
        const bool clicked = click(b, what) && waitUntil([handled] { return *handled; });
        QObject::disconnect(c);
        if (clicked)
            return true;
        fail(QStringLiteral("%1 was not handled").arg(QLatin1String(what)));
        return false;
    }

    // ---- the keyboard (Linux key codes) ----
    void key(int linuxKey, bool press) { m_keyboard.key(linuxKey, press); }
    void tap(int linuxKey) { m_keyboard.tap(linuxKey); }
    // Digits typed on the main row.
    void typeDigits(const QString& digits)
    {
        for (QChar c : digits) {
            const int d = c.digitValue();
            if (d >= 0)
                tap(d == 0 ? 11 : d + 1);
        }
    }

    // ---- menus and modal dialogs ----
    enum class Opens { Popup, Dialog };
    // Once a popup (a menu) or a modal dialog other than the one active now shows, `inside` runs
    // with it (inside its event loop); afterwards it is closed if still open. waitHandled(what)
    // waits for that to have happened.
    void whenNextOpens(Opens kind, const char* what, const std::function<void(QWidget*)>& inside)
    {
        QWidget* const popupBefore = QApplication::activePopupWidget();
        QWidget* const modalBefore = QApplication::activeModalWidget();
        auto armed = std::make_unique<Armed>();
        armed->what = QLatin1String(what);
        armed->handled = std::make_shared<bool>(false);
        QTimer* watch = &armed->watch;
        const std::shared_ptr<bool> handled = armed->handled;
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [this, kind, watch, handled, popupBefore, modalBefore, inside, what] {
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* now = kind == Opens::Popup ? (popup != popupBefore ? popup : nullptr)
                                                : (modal != modalBefore ? modal : nullptr);
            if (!now || !isOnScreen(now))
                return;
            watch->stop();
            const QPointer<QWidget> opened(now);
            inside(now);
            closeIfOpen(opened, what);
            *handled = true;
        });
        watch->start();
        m_armed.push_back(std::move(armed));
    }
    bool waitHandled(const char* what)
    {
        for (auto it = m_armed.end(); it != m_armed.begin();) {
            --it;
            if ((*it)->what != QLatin1String(what))
                continue;
            const std::shared_ptr<bool> handled = (*it)->handled;
            const bool done = waitUntil([handled] { return *handled; });
            // The list may have grown meanwhile: find the entry again.
            for (auto e = m_armed.begin(); e != m_armed.end(); ++e) {
                if ((*e)->handled == handled) {
                    m_armed.erase(e);
                    break;
                }
            }
            if (!done)
                fail(QStringLiteral("nothing opened for %1").arg(QLatin1String(what)));
            return done;
        }
        fail(QStringLiteral("nothing was awaited for %1").arg(QLatin1String(what)));
        return false;
    }
    // Clicks `opener` and handles what it opens with `inside` (see whenNextOpens).
    bool clickThen(QWidget* opener, Opens kind, const char* what, const std::function<void(QWidget*)>& inside)
    {
        whenNextOpens(kind, what, inside);
        if (!click(opener, what)) {
            m_armed.pop_back();
            return false;
        }
        return waitHandled(what);
    }
    // Chooses the action in an open menu, through the submenus that lead to it.
    bool choose(QMenu* menu, QAction* action, const char* what)
    {
        if (!waitOnScreen(menu, what))
            return false;
        if (menu->actions().contains(action)) {
            const QRect r = menu->actionGeometry(action);
            if (r.isEmpty()) {
                fail(QStringLiteral("%1 has no place in its menu").arg(QLatin1String(what)));
                return false;
            }
            click(menu->mapToGlobal(r.center()));
            return true;
        }
        for (QAction* entry : menu->actions()) {
            QMenu* sub = entry->menu();
            if (!sub || !sub->actions().contains(action))
                continue;
            // The submenu's entry clicked: it opens at once (pointing alone opens it only after
            // the menu has seen the pointer move over it for a while).
            const QPoint entryPoint = menu->mapToGlobal(menu->actionGeometry(entry).center());
            click(entryPoint);
            if (!waitOnScreen(sub, what))
                return false;
            // Sideways into the submenu first, so that the pointer crosses no other entry.
            const QPoint target = sub->mapToGlobal(sub->actionGeometry(action).center());
            moveTo(QPoint(target.x(), entryPoint.y()));
            click(target);
            return true;
        }
        fail(QStringLiteral("%1 is in no menu that opened").arg(QLatin1String(what)));
        return false;
    }
    // Clicks a menu button and chooses the action in the menu it opens.
    bool clickMenuChoice(QWidget* menuButton, QMenu* menu, QAction* action, const char* what)
    {
        return clickThen(menuButton, Opens::Popup, what, [=](QWidget* opened) {
            if (opened != menu)
                fail(QStringLiteral("another popup opened for %1").arg(QLatin1String(what)));
            else
                choose(menu, action, what);
        });
    }

    // What went wrong inside loops that a check could not report at once.
    const QStringList& failures() const { return m_failures; }
    void fail(const QString& text) { m_failures << text; }

private:
    struct Armed {
        QString what;
        std::shared_ptr<bool> handled;
        QTimer watch;
    };

    // Waits for the opened widget to close; closes it, noting a failure, when it stays open.
    void closeIfOpen(const QPointer<QWidget>& w, const char* what)
    {
        if (waitUntil([w] { return !w || !w->isVisible(); }))
            return;
        fail(QStringLiteral("%1 stayed open").arg(QLatin1String(what)));
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        else if (w)
            w->close();
    }

    FakeKeyboard m_keyboard;
    QStringList m_failures;
    std::vector<std::unique_ptr<Armed>> m_armed;
};
