#pragma once
// A private world for one test: a fresh per-user config directory (through XDG_CONFIG_HOME) and a
// fresh application directory, optionally holding the shipped files the build generates.

#include <QString>
#include <QTemporaryDir>

class TestEnv {
public:
    enum Shipped { Empty, WithShippedFiles };
    explicit TestEnv(Shipped shipped = WithShippedFiles);
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString appDir() const { return m_appDir.path(); }
    QString userConfigHome() const { return m_configHome.path(); }

private:
    QTemporaryDir m_appDir;
    QTemporaryDir m_configHome;
    QByteArray m_oldConfigHome;
};

// Reads a whole file (empty when missing).
QByteArray readFileBytes(const QString& path);
// Writes the bytes as the whole file. False when it could not be written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);
// Appends 4 MB of empty lines to the file: larger than any settings file may be, the same text
// otherwise. False when the file cannot be appended to.
bool growPastSettingsLimit(const QString& path);
