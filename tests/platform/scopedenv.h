#pragma once
// Sets an environment variable for one scope (a null value unsets it) and restores it after.

#include <QByteArray>
#include <QtGlobal>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

// The session variables that choose where the pointer speed is kept, for one scope.
class ScopedSession {
public:
    ScopedSession(const QByteArray& desktop, bool wayland)
        : m_desktop("XDG_CURRENT_DESKTOP", desktop),
          m_display("WAYLAND_DISPLAY", wayland ? QByteArrayLiteral("wayland-0") : QByteArray()),
          m_type("XDG_SESSION_TYPE", wayland ? QByteArrayLiteral("wayland") : QByteArrayLiteral("x11"))
    {
    }

private:
    ScopedEnv m_desktop;
    ScopedEnv m_display;
    ScopedEnv m_type;
};
