/*
 * Sets up and tears down the private test world declared alongside it. The constructor saves
 * XDG_CONFIG_HOME, points it at one temporary directory and the application directory at another;
 * the destructor undoes both. Three helpers read, replace or grow a file by its raw bytes.
 */
#include "support/testenv.h"

#include "storage/paths.h"
#include "tools/mkshipped/shipped.h"

#include <QFile>
#include <QtTest>

TestEnv::TestEnv(Shipped shipped)
    : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    // A failed QVERIFY2 returns from the constructor here, before the environment is touched, so
    // the destructor's restoring still leaves things as they were.
    QVERIFY2(m_appDir.isValid() && m_configHome.isValid(), "temporary directories");
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit());
    setAppDirPath(m_appDir.path());
    if (shipped == WithShippedFiles)
        QVERIFY2(writeShippedFiles(m_appDir.path()), "shipped files");
}

TestEnv::~TestEnv()
{
    setAppDirPath(QString());
    // A null saved value means the variable was unset before, so it is removed instead of set to
    // an empty string.
    if (m_oldConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool growPastSettingsLimit(const QString& path)
{
    QFile f(path);
    const QByteArray lines(4 * 1024 * 1024, '\n');
    return f.open(QIODevice::Append) && f.write(lines) == lines.size();
}
