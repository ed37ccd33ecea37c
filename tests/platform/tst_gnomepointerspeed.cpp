// GNOME's own pointer speed setting, through GSettings' memory backend and a schema compiled by the
// test (the host's schemas and settings are out of reach), on a private Xvfb: which backend each
// session gets, the 1-20 scale against GNOME's -1..1, and that a GNOME session on X11 leaves the X
// server's acceleration to GNOME.

#include <gio/gio.h>  // before Qt, whose "signals" keyword clashes with GIO's headers

#include "platform/gnomepointerspeed.h"
#include "platform/pointerspeed.h"
#include "platform/x11pointerspeed.h"
#include "privategsettings.h"
#include "scopedenv.h"

#include <QtTest>
#include <X11/Xlib.h>
#include <memory>

namespace {
const char kMouseSchema[] = "org.gnome.desktop.peripherals.mouse";

std::unique_ptr<GSettings, void (*)(gpointer)> mouseSettings()
{
    return {g_settings_new(kMouseSchema), g_object_unref};
}

double storedSpeed() { return g_settings_get_double(mouseSettings().get(), "speed"); }

void storeSpeed(double value) { g_settings_set_double(mouseSettings().get(), "speed", value); }

int coreAcceleration()
{
    Display* dpy = XOpenDisplay(nullptr);
    int num = 0, den = 0, threshold = 0;
    XGetPointerControl(dpy, &num, &den, &threshold);
    XCloseDisplay(dpy);
    return pointerSpeedFromCore(num, den);
}

QString backendName(PointerSpeedBackend& backend)
{
    if (dynamic_cast<GnomePointerSpeed*>(&backend))
        return QStringLiteral("gnome");
    if (dynamic_cast<X11PointerSpeed*>(&backend))
        return QStringLiteral("x11");
    return QStringLiteral("none");
}
}  // namespace

class TstGnomePointerSpeed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_gsettings.ok(), qPrintable(m_gsettings.failure()));
        QVERIFY(GnomePointerSpeed::settingExists());
        m_keeper = XOpenDisplay(nullptr);  // the test's X server resets when its last client leaves
        QVERIFY(m_keeper);
    }
    void cleanupTestCase() { XCloseDisplay(m_keeper); }
    void init() { storeSpeed(0.0); }

    // GNOME's setting in every GNOME session that has it; the X server elsewhere on X11; nothing in
    // another Wayland session.
    void sessionChoice_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("backend");
        QTest::newRow("GNOME on Wayland") << QByteArray("GNOME") << true << "gnome";
        QTest::newRow("GNOME on X11") << QByteArray("GNOME") << false << "gnome";
        QTest::newRow("Ubuntu's GNOME") << QByteArray("ubuntu:GNOME") << true << "gnome";
        QTest::newRow("GNOME Classic") << QByteArray("GNOME-Classic:GNOME") << false << "gnome";
        QTest::newRow("KDE on X11") << QByteArray("KDE") << false << "x11";
        QTest::newRow("no desktop named, X11") << QByteArray() << false << "x11";
        QTest::newRow("KDE on Wayland") << QByteArray("KDE") << true << "none";
        QTest::newRow("GNOME only inside a name") << QByteArray("X-GNOME-Like:Foo") << true << "none";
    }
    void sessionChoice()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, wayland);
        QFETCH(QString, backend);
        const ScopedSession session(desktop, wayland);
        QCOMPARE(backendName(sessionPointerSpeedBackend()), backend);
        QCOMPARE(*pointerSpeedUnavailableReason() == '\0', backend != QLatin1String("none"));
    }

    // In a GNOME Wayland session the speed goes to GNOME's key, 10 being GNOME's default 0.
    void gnomeKeepsTheSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("stored");
        QTest::newRow("1") << 1 << -0.9;
        QTest::newRow("10") << 10 << 0.0;
        QTest::newRow("15") << 15 << 0.5;
        QTest::newRow("20") << 20 << 1.0;
    }
    void gnomeKeepsTheSpeed()
    {
        QFETCH(int, speed);
        QFETCH(double, stored);
        const ScopedSession session("GNOME", true);
        storeSpeed(0.3);
        QCOMPARE(setSystemPointerSpeed(speed), int(PointerSpeedOk));
        QVERIFY2(qAbs(storedSpeed() - stored) < 1e-9, qPrintable(QString::number(storedSpeed())));
        QCOMPARE(getSystemPointerSpeed(), speed);
    }

    // What GNOME's own panel stored reads on the 1-20 scale, to the nearest step.
    void readsWhatGnomeStored_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("speed");
        QTest::newRow("slowest") << -1.0 << 1;
        QTest::newRow("a quarter up") << 0.25 << 13;
        QTest::newRow("near the default") << -0.04 << 10;
        QTest::newRow("fastest") << 1.0 << 20;
    }
    void readsWhatGnomeStored()
    {
        QFETCH(double, stored);
        QFETCH(int, speed);
        const ScopedSession session("GNOME", true);
        storeSpeed(stored);
        QCOMPARE(getSystemPointerSpeed(), speed);
    }

    void refusesOutsideTheScale()
    {
        const ScopedSession session("GNOME", true);
        storeSpeed(0.3);
        QCOMPARE(setSystemPointerSpeed(0), int(PointerSpeedRefused));
        QCOMPARE(setSystemPointerSpeed(21), int(PointerSpeedRefused));
        QCOMPARE(storedSpeed(), 0.3);
    }

    // On X11 a GNOME session keeps the speed in its setting (its compositor moves the X server's
    // devices); another desktop gets it from the X server directly, and GNOME's key stays as it was.
    void whereTheSpeedGoesOnX11_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("core");
        QTest::newRow("GNOME") << QByteArray("GNOME") << 0.5 << 4;
        QTest::newRow("KDE") << QByteArray("KDE") << 0.0 << 15;
    }
    void whereTheSpeedGoesOnX11()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(double, stored);
        QFETCH(int, core);
        const ScopedSession session(desktop, false);
        X11PointerSpeed x11;
        QCOMPARE(x11.setSpeed(4), int(PointerSpeedOk));
        QCOMPARE(setSystemPointerSpeed(15), int(PointerSpeedOk));
        QCOMPARE(storedSpeed(), stored);
        QCOMPARE(coreAcceleration(), core);
        QCOMPARE(getSystemPointerSpeed(), 15);
    }

private:
    PrivateGSettings m_gsettings{speedSchemaXml(kMouseSchema)};
    Display* m_keeper = nullptr;
};

QTEST_GUILESS_MAIN(TstGnomePointerSpeed)
#include "tst_gnomepointerspeed.moc"
