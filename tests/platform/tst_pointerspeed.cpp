// The pointer speed kept by the X server, on a private Xvfb: core acceleration, the libinput
// property, and sessions where it is unavailable. The test installs the X11 backend itself, so
// that a GNOME session around the test run never has its own setting changed.

#include "platform/pointerspeed.h"
#include "platform/x11pointerspeed.h"
#include "scopedenv.h"

#include <QtTest>
#include <cstring>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {
// Gives the first slave pointer a "libinput Accel Speed" property, as the libinput driver does.
class LibinputProperty {
public:
    LibinputProperty() : m_dpy(XOpenDisplay(nullptr))
    {
        if (!m_dpy)
            return;
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(m_dpy, XIAllDevices, &count);
        for (int i = 0; i < count && m_device < 0; ++i) {
            if (devices[i].use == XISlavePointer)
                m_device = devices[i].deviceid;
        }
        XIFreeDeviceInfo(devices);
        m_prop = XInternAtom(m_dpy, "libinput Accel Speed", False);
        float value = 0.0f;
        XIChangeProperty(m_dpy, m_device, m_prop, XInternAtom(m_dpy, "FLOAT", False), 32, PropModeReplace,
                         reinterpret_cast<unsigned char*>(&value), 1);
        XSync(m_dpy, False);
    }
    ~LibinputProperty()
    {
        if (!m_dpy)
            return;
        XIDeleteProperty(m_dpy, m_device, m_prop);
        XCloseDisplay(m_dpy);
    }
    LibinputProperty(const LibinputProperty&) = delete;
    LibinputProperty& operator=(const LibinputProperty&) = delete;
    bool ok() const { return m_dpy && m_device >= 0; }
    float value() const
    {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        float f = -99;
        if (XIGetProperty(m_dpy, m_device, m_prop, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                          &data) == Success && data) {
            std::memcpy(&f, data, sizeof f);
            XFree(data);
        }
        return f;
    }

private:
    Display* m_dpy;
    int m_device = -1;
    Atom m_prop = None;
};
}  // namespace

class TstPointerSpeed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_SESSION_TYPE", "x11");
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "runs under Xvfb");
        // An X server resets its settings when its last client leaves; a desktop always has
        // clients, the test server only has us.
        m_keeper = XOpenDisplay(nullptr);
        QVERIFY(m_keeper);
        setPointerSpeedBackend(&m_x11);
    }
    void cleanupTestCase()
    {
        setPointerSpeedBackend(nullptr);
        XCloseDisplay(m_keeper);
    }

    void scaleMapping()
    {
        for (int s = kMinPointerSpeed; s <= kMaxPointerSpeed; ++s) {
            QCOMPARE(pointerSpeedFromLibinput(pointerSpeedToLibinput(s)), s);
            QCOMPARE(pointerSpeedFromCore(s, 10), s);
        }
        QCOMPARE(pointerSpeedToLibinput(10), 0.0);
        QCOMPARE(pointerSpeedToLibinput(20), 1.0);
        QCOMPARE(pointerSpeedFromLibinput(-1.0), 1);
        QCOMPARE(pointerSpeedFromLibinput(5.0), 20);
        QCOMPARE(pointerSpeedFromCore(1, 0), 0);
    }

    void coreAccelerationRoundTrips_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("1") << 1;
        QTest::newRow("10") << 10;
        QTest::newRow("20") << 20;
    }
    void coreAccelerationRoundTrips()
    {
        QFETCH(int, speed);
        QCOMPARE(setSystemPointerSpeed(speed), int(PointerSpeedOk));
        QCOMPARE(getSystemPointerSpeed(), speed);
    }

    void refusesOutsideTheScale_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("0") << 0;
        QTest::newRow("21") << 21;
        QTest::newRow("-3") << -3;
    }
    void refusesOutsideTheScale()
    {
        QFETCH(int, speed);
        QCOMPARE(setSystemPointerSpeed(12), int(PointerSpeedOk));
        QCOMPARE(setSystemPointerSpeed(speed), int(PointerSpeedRefused));
        QCOMPARE(getSystemPointerSpeed(), 12);
    }

    void libinputPropertyWhenPresent_data() { coreAccelerationRoundTrips_data(); }
    void libinputPropertyWhenPresent()
    {
        QFETCH(int, speed);
        QCOMPARE(setSystemPointerSpeed(4), int(PointerSpeedOk));  // core acceleration before
        LibinputProperty prop;
        QVERIFY(prop.ok());
        QCOMPARE(setSystemPointerSpeed(speed), int(PointerSpeedOk));
        QCOMPARE(prop.value(), float((speed - 10) / 10.0));
        QCOMPARE(getSystemPointerSpeed(), speed);
        Display* dpy = XOpenDisplay(nullptr);
        int num = 0, den = 0, threshold = 0;
        XGetPointerControl(dpy, &num, &den, &threshold);
        XCloseDisplay(dpy);
        QCOMPARE(pointerSpeedFromCore(num, den), 4);  // the core acceleration is left alone
    }

    void unavailableWithoutX11_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("wayland display") << QByteArray("WAYLAND_DISPLAY") << QByteArray("wayland-0");
        QTest::newRow("wayland session") << QByteArray("XDG_SESSION_TYPE") << QByteArray("wayland");
        QTest::newRow("no display") << QByteArray("DISPLAY") << QByteArray();
    }
    void unavailableWithoutX11()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QCOMPARE(setSystemPointerSpeed(9), int(PointerSpeedOk));
        {
            ScopedEnv env(variable.constData(), value);
            QCOMPARE(getSystemPointerSpeed(), 0);
            QCOMPARE(setSystemPointerSpeed(15), int(PointerSpeedUnavailable));
            QVERIFY(*pointerSpeedUnavailableReason() != '\0');
        }
        QCOMPARE(getSystemPointerSpeed(), 9);
        QCOMPARE(QByteArray(pointerSpeedUnavailableReason()), QByteArray());
    }

private:
    Display* m_keeper = nullptr;
    X11PointerSpeed m_x11;
};

QTEST_GUILESS_MAIN(TstPointerSpeed)
#include "tst_pointerspeed.moc"
