#include "platform/instancelock.h"
#include "support/runtool.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondLockFails();
    void lockIsFreedWhenTheHolderIsKilled();
    void namesNeverFormPaths_data();
    void namesNeverFormPaths();
    void fallsBackWithoutRuntimeDir();
    void lockIsNotInheritedByChildren();

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestInstanceLock::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
}

void TestInstanceLock::secondLockFails()
{
    InstanceLock first;
    QVERIFY(first.acquire(QStringLiteral("VELDRAKE2 Wireless Gaming Mouse Mutex1"), QString()));
    QVERIFY(first.isHeld());
    InstanceLock second;
    QVERIFY(!second.acquire(QStringLiteral("VELDRAKE2 Wireless Gaming Mouse Mutex1"), QString()));
    // Another product's name is another lock.
    InstanceLock other;
    QVERIFY(other.acquire(QStringLiteral("OTHER Wireless Gaming Mouse Mutex1"), QString()));
}

void TestInstanceLock::lockIsFreedWhenTheHolderIsKilled()
{
    const QString name = QStringLiteral("Killed Mutex1");
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        InstanceLock lock;
        const char ok = lock.acquire(name, QString()) && lock.isHeld() ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    char ok = 0;
    QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
    QCOMPARE(ok, '1');
    {
        InstanceLock second;
        QVERIFY(!second.acquire(name, QString()));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    InstanceLock after;
    QVERIFY(after.acquire(name, QString()));
    QVERIFY(after.isHeld());
}

void TestInstanceLock::namesNeverFormPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../../etc/passwd";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty product") << " Wireless Gaming Mouse Mutex1";
    QTest::newRow("backslash and NUL") << QString(QStringLiteral("a\\b") + QChar(0) + QStringLiteral("c"));
    QTest::newRow("unicode") << QString::fromUtf8("配置/ü");
}

void TestInstanceLock::namesNeverFormPaths()
{
    QFETCH(QString, name);
    const QString path = InstanceLock::lockFilePath(name, QString());
    QCOMPARE(QFileInfo(path).path(), m_runtime->path());
    QVERIFY(!QFileInfo(path).fileName().startsWith(QLatin1Char('.')));
    InstanceLock lock;
    QVERIFY(lock.acquire(name, QString()));
    QVERIFY(lock.isHeld());
    QVERIFY(QFile::exists(path));
}

void TestInstanceLock::fallsBackWithoutRuntimeDir()
{
    QTemporaryDir fallback;
    qunsetenv("XDG_RUNTIME_DIR");
    const QString path = InstanceLock::lockFilePath(QStringLiteral("x"), fallback.path());
    QCOMPARE(path, fallback.path() + QStringLiteral("/x.lock"));
    InstanceLock lock;
    QVERIFY(lock.acquire(QStringLiteral("x"), fallback.path()));
    QVERIFY(QFile::exists(path));
    // A fallback directory that does not exist yet is made, for this user only.
    const QString deeper = fallback.path() + QStringLiteral("/a/b");
    InstanceLock inDeeper;
    QVERIFY(inDeeper.acquire(QStringLiteral("x"), deeper));
    QVERIFY(inDeeper.isHeld());
    QCOMPARE(QFileInfo(deeper).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

void TestInstanceLock::lockIsNotInheritedByChildren()
{
    // A program the instance starts (the OSD, an updater) must not keep the lock alive.
    const QString name = QStringLiteral("Inherit Mutex1");
    InstanceLock lock;
    QVERIFY(lock.acquire(name, QString()));
    const QString path = InstanceLock::lockFilePath(name, QString());
    QProcess sleeper;
    sleeper.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ls -l /proc/$$/fd; sleep 30")});
    QVERIFY_RAN(waitStarted(sleeper));
    QTRY_VERIFY(sleeper.bytesAvailable() > 0 || sleeper.waitForReadyRead(100));
    const QString fds = QString::fromLocal8Bit(sleeper.readAllStandardOutput());
    sleeper.kill();
    sleeper.waitForFinished();
    QVERIFY2(!fds.contains(path), qPrintable(fds));
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
