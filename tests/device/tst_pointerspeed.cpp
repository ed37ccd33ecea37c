// Setting the desktop's pointer speed from the profile now current (on a private Xvfb,
// through the X11 backend, so that a GNOME session around the test run is never touched).

#include "device/pointerspeed.h"
#include "platform/pointerspeed.h"
#include "platform/x11pointerspeed.h"
#include "storage/records.h"
#include "support/debuglines.h"

#include <QtTest>
#include <X11/Xlib.h>

class TstPointerSpeed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test's X server would reset its settings whenever its last client leaves.
        m_keeper = XOpenDisplay(nullptr);
        QVERIFY(m_keeper);
        setPointerSpeedBackend(&m_x11);
    }
    void cleanupTestCase()
    {
        setPointerSpeedBackend(nullptr);
        XCloseDisplay(m_keeper);
    }

    void init()
    {
        liveConfig = ConfigBlock{};
        deviceConfig = ConfigBlock{};
        QCOMPARE(setSystemPointerSpeed(7), int(PointerSpeedOk));
    }

    // The profile current in the live configuration counts, not the one of the last apply.
    void appliesTheProfileNowCurrent()
    {
        deviceConfig.ProfileID = 1;
        deviceConfig.profiles[1].mousespeed = 15;
        liveConfig.profiles[1].mousespeed = 15;
        liveConfig.ProfileID = 3;
        liveConfig.profiles[3].mousespeed = 5;
        applySystemPointerSpeed();
        QCOMPARE(systemPointerSpeed(), 5);
    }

    void setsNothingOutsideTheScale_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("speed");
        QTest::newRow("speed 0") << 0 << 0;
        QTest::newRow("speed 21") << 0 << 21;
        QTest::newRow("profile out of range") << 9 << 12;
    }
    void setsNothingOutsideTheScale()
    {
        QFETCH(int, profile);
        QFETCH(int, speed);
        liveConfig.ProfileID = static_cast<uint8_t>(profile);
        for (ProfileRecord& p : liveConfig.profiles)
            p.mousespeed = static_cast<uint8_t>(speed);
        const DebugLines debugLines("mousecfg.device");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Pointer speed not set"));
        QTest::ignoreMessage(QtDebugMsg, "Error in setSystemPointerSpeed :1");
        applySystemPointerSpeed();
        QCOMPARE(systemPointerSpeed(), 7);
    }

private:
    Display* m_keeper = nullptr;
    X11PointerSpeed m_x11;
};

QTEST_GUILESS_MAIN(TstPointerSpeed)
#include "tst_pointerspeed.moc"
