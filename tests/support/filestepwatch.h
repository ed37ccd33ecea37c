#pragma once
// The steps of the program's own file writes and removals (storage/filesteps.h) as a test sees
// them. While a FileStepWatch lives, every step passed is recorded with its file; after each step
// the test picks, the per-user settings folder is copied whole, as a kill right after that step
// would leave it. Each copy lies in a configuration home of its own (the folder's place under
// XDG_CONFIG_HOME), on which ConfigHomeSwitch lets a new start read it once the watch is stopped;
// the copies are removed with the watch.

#include "storage/filesteps.h"
#include "storage/paths.h"
#include "support/foldercopy.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <functional>
#include <mutex>

class FileStepWatch {
public:
    struct Step {
        FileStep step;
        QString path;
        QString copy;  // the configuration home holding the copy made right after it, or empty
    };
    // True for a step after which the settings folder is copied.
    using Pick = std::function<bool(FileStep step, const QString& path)>;

    explicit FileStepWatch(Pick copyAfter = nullptr)
        : m_pick(std::move(copyAfter))
    {
        QVERIFY(m_copies.isValid());
        setFileStepObserver([this](FileStep step, const QString& path) { passed(step, path); });
    }
    ~FileStepWatch() { stop(); }
    FileStepWatch(const FileStepWatch&) = delete;
    FileStepWatch& operator=(const FileStepWatch&) = delete;

    // Ends the watch; the copies stay until the watch is destroyed.
    void stop() { setFileStepObserver(nullptr); }

    QVector<Step> steps() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_steps;
    }
    // The steps passed, each as its number in FileStep and the file's path, for a comparison
    // that shows them when it fails.
    QStringList described() const
    {
        QStringList out;
        for (const Step& s : steps())
            out << QStringLiteral("step %1: %2").arg(int(s.step)).arg(s.path);
        return out;
    }
    // The configuration homes of the copies made, in the order of their steps.
    QStringList copies() const
    {
        QStringList out;
        for (const Step& s : steps()) {
            if (!s.copy.isEmpty())
                out << s.copy;
        }
        return out;
    }

private:
    void passed(FileStep step, const QString& path)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        Step s{step, path, QString()};
        if (m_pick && m_pick(step, path)) {
            s.copy = m_copies.path() + QStringLiteral("/%1").arg(m_steps.size());
            if (!copyFolder(configDirPath(), s.copy + QStringLiteral("/mousecfg/Configs")))
                qWarning("the settings folder could not be copied after step %d of %s", int(step), qPrintable(path));
        }
        m_steps.append(s);
    }

    Pick m_pick;
    QTemporaryDir m_copies;
    mutable std::mutex m_mutex;
    QVector<Step> m_steps;
};

// While it lives, XDG_CONFIG_HOME names `home`: the program's per-user folder is the one there.
class ConfigHomeSwitch {
public:
    explicit ConfigHomeSwitch(const QString& home)
        : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    }
    ~ConfigHomeSwitch()
    {
        if (m_old.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_old);
    }
    ConfigHomeSwitch(const ConfigHomeSwitch&) = delete;
    ConfigHomeSwitch& operator=(const ConfigHomeSwitch&) = delete;

private:
    QByteArray m_old;
};
