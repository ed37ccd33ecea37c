// Start-up pieces: the Qt environment, the lock name and the system pointer speed.

#include "app/startup.h"
#include "storage/records.h"

#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void platformSelection_data();
    void platformSelection();
    void qtScalingVariablesCleared();
    void lockName_data();
    void lockName();
    void pointerSpeed_data();
    void pointerSpeed();
};

void TestStartup::platformSelection_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");
    // A null QByteArray stands for the variable being unset, and platformSelection then removes it
    // rather than setting it empty; with nothing given, xcb is expected to be chosen.
    QTest::newRow("unset") << QByteArray() << QByteArray("xcb");
    QTest::newRow("offscreen kept") << QByteArray("offscreen") << QByteArray("offscreen");
    QTest::newRow("wayland kept") << QByteArray("wayland") << QByteArray("wayland");
}

void TestStartup::platformSelection()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    // The prior value is saved so it can be put back at the end for the tests that follow.
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    if (given.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", given);
    prepareQtEnvironment();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    // The XCB GL integration variable is expected to be set whichever platform ends up chosen.
    QVERIFY(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
    qputenv("QT_QPA_PLATFORM", saved);
}

void TestStartup::qtScalingVariablesCleared()
{
    const char* names[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                           "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"};
    for (const char* name : names)
        qputenv(name, "2");
    // A platform that is already set is kept by prepareQtEnvironment (see platformSelection), so
    // this fixes the platform for the call.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareQtEnvironment();
    for (const char* name : names)
        QVERIFY2(!qEnvironmentVariableIsSet(name), name);
}

void TestStartup::lockName_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");
    QTest::newRow("product") << QStringLiteral("VELDRAKE2")
                             << QStringLiteral("VELDRAKE2 Wireless Gaming Mouse Mutex1");
    // With no product, the name still starts with the space before the fixed suffix. The product
    // is simply put in front, with no trimming.
    QTest::newRow("no product") << QString() << QStringLiteral(" Wireless Gaming Mouse Mutex1");
}

void TestStartup::lockName()
{
    QFETCH(QString, product);
    QFETCH(QString, name);
    QCOMPARE(instanceLockName(product), name);
}

void TestStartup::pointerSpeed_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("result");
    // Only values from 1 to 20 are taken as they are. Zero, negative and above-20 values leave the
    // record's earlier speed.
    QTest::newRow("unavailable") << 0 << 7;
    QTest::newRow("below range") << -3 << 7;
    QTest::newRow("lowest") << 1 << 1;
    QTest::newRow("highest") << 20 << 20;
    QTest::newRow("above range") << 21 << 7;
}

void TestStartup::pointerSpeed()
{
    QFETCH(int, system);
    QFETCH(int, result);
    ProfileRecord record;
    // A known prior speed that is neither end of the range, so a rejected value shows up as an
    // unchanged 7.
    record.mousespeed = 7;
    adoptSystemPointerSpeed(record, system);
    QCOMPARE(int(record.mousespeed), result);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
