// When the program tells D-Bus clients that there is no session bus, instead of letting the D-Bus
// library fork the process to start one: only where that start could not succeed.

#include "platform/busautolaunch.h"
#include "scopedenv.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Runs busAutolaunchWouldFail on table rows built from made-up environments, then
// skipFutileBusAutolaunch against this process's real environment.
class TstBusAutolaunch : public QObject {
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<QByteArray>("address");  // null: unset
        QTest::addColumn<QByteArray>("runtimeDir");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QStringList>("sockets");      // files that are this user's sockets
        QTest::addColumn<QStringList>("executables");  // files this process may run
        QTest::addColumn<bool>("wouldFail");

        // Every row shares this runtime directory and PATH unless it replaces them, so each row
        // changes only the input it is about.
        const QByteArray runtime("/run/user/1000");
        const QByteArray path("/usr/local/bin:/usr/bin:/bin");
        QTest::newRow("nothing to find or run") << QByteArray() << runtime << path << QStringList() << QStringList()
                                                << true;
        QTest::newRow("session bus address") << QByteArray("unix:path=/run/user/1000/bus") << runtime << path
                                             << QStringList() << QStringList() << false;
        QTest::newRow("empty address counts as none") << QByteArray("") << runtime << path << QStringList()
                                                      << QStringList() << true;
        // Only a socket named bus inside the runtime directory counts; the next row places one in
        // /tmp and expects failure.
        QTest::newRow("bus socket in the runtime directory")
            << QByteArray() << runtime << path << QStringList{"/run/user/1000/bus"} << QStringList() << false;
        QTest::newRow("a bus socket elsewhere does not count")
            << QByteArray() << runtime << path << QStringList{"/tmp/bus"} << QStringList() << true;
        // The socket at /bus is the name an empty runtime prefix would form, and it still does not
        // count.
        QTest::newRow("no runtime directory") << QByteArray() << QByteArray() << path
                                              << QStringList{"/bus"} << QStringList() << true;
        // The PATH lacks /usr/bin, yet the launcher there is found, so that directory is checked
        // whatever the PATH says.
        QTest::newRow("dbus-launch in the library's own directory")
            << QByteArray() << runtime << QByteArray("/opt/tools") << QStringList()
            << QStringList{"/usr/bin/dbus-launch"} << false;
        QTest::newRow("dbus-launch only on the PATH")
            << QByteArray() << runtime << QByteArray("/opt/tools:/opt/dbus/bin") << QStringList()
            << QStringList{"/opt/dbus/bin/dbus-launch"} << false;
        QTest::newRow("dbus-launch in a directory not searched")
            << QByteArray() << runtime << QByteArray("/opt/tools") << QStringList()
            << QStringList{"/opt/dbus/bin/dbus-launch"} << true;
        // The empty entry between the two colons maps to ./dbus-launch, which is found.
        QTest::newRow("empty PATH entry is the current directory")
            << QByteArray() << runtime << QByteArray("/opt/tools::/opt/more") << QStringList()
            << QStringList{"./dbus-launch"} << false;
        // A null PATH row gives a null path pointer, and /bin/dbus-launch is still found.
        QTest::newRow("unset PATH searches /bin and /usr/bin")
            << QByteArray() << runtime << QByteArray() << QStringList() << QStringList{"/bin/dbus-launch"} << false;
    }

    void decision()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, runtimeDir);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, sockets);
        QFETCH(QStringList, executables);
        QFETCH(bool, wouldFail);

        // The two lambdas answer from the row's lists by reference, so the decision never looks at
        // the file system.
        BusLookup lookup;
        // A null QByteArray maps to nullptr, keeping an unset variable apart from the empty
        // address row, which yields a non-null empty string.
        lookup.sessionBusAddress = address.isNull() ? nullptr : address.constData();
        lookup.runtimeDir = runtimeDir.isNull() ? nullptr : runtimeDir.constData();
        lookup.path = path.isNull() ? nullptr : path.constData();
        lookup.isOwnSocket = [&](const std::string& file) { return sockets.contains(QString::fromStdString(file)); };
        lookup.isExecutable = [&](const std::string& file) {
            return executables.contains(QString::fromStdString(file));
        };
        QCOMPARE(busAutolaunchWouldFail(lookup), wouldFail);
    }

    // Against this machine: a given address is never replaced; without one, with an empty runtime
    // directory and an empty PATH, the address is set exactly when no dbus-launch is installed
    // where the D-Bus library looks first.
    void thisProcess()
    {
        {
            // A set address is kept even when it points at a socket that does not exist.
            ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nowhere/bus"));
            skipFutileBusAutolaunch();
            QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArrayLiteral("unix:path=/nowhere/bus"));
        }
        // The empty runtime directory holds no bus socket, and a PATH of one empty directory finds
        // no dbus-launch, so only the fixed directories can decide.
        QTemporaryDir runtime;
        QTemporaryDir emptyPath;
        QVERIFY(runtime.isValid() && emptyPath.isValid());
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", QByteArray());
        ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ScopedEnv pathVar("PATH", QFile::encodeName(emptyPath.path()));
        skipFutileBusAutolaunch();
        // The expected outcome depends on this machine, so it is worked out here from the same two
        // fixed places.
        const bool launcherInstalled = QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable()
            || QFileInfo(QStringLiteral("/bin/dbus-launch")).isExecutable();
        // ScopedEnv unset the address above, so it is still unset only if the call left it alone.
        if (launcherInstalled)
            QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
        else
            QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArrayLiteral("disabled:"));
    }
};

// The test needs no GUI application object: it uses only environment variables and callbacks.
QTEST_GUILESS_MAIN(TstBusAutolaunch)
#include "tst_busautolaunch.moc"
