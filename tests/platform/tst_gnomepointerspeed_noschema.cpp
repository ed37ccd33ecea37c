// A GNOME session whose GSettings has no mouse settings schema (only the touchpad's, with the
// same key), on a private Xvfb: the speed falls back to the X server on X11 and is unavailable on
// Wayland; GLib never ends the program.

#include "platform/gnomepointerspeed.h"
#include "platform/pointerspeed.h"
#include "platform/x11pointerspeed.h"
#include "privategsettings.h"
#include "scopedenv.h"

#include <QtTest>
#include <X11/Xlib.h>

class TstGnomePointerSpeedNoSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_gsettings.ok(), qPrintable(m_gsettings.failure()));
        m_keeper = XOpenDisplay(nullptr);  // the test's X server resets when its last client leaves
        QVERIFY(m_keeper);
    }
    void cleanupTestCase() { XCloseDisplay(m_keeper); }

    void gnomeWithoutTheSchema_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11: the X server keeps it") << false;
        QTest::newRow("Wayland: unavailable") << true;
    }
    void gnomeWithoutTheSchema()
    {
        QFETCH(bool, wayland);
        X11PointerSpeed x11;
        {
            const ScopedSession x11Session(QByteArray(), false);
            QCOMPARE(x11.setSpeed(4), int(PointerSpeedOk));
        }
        {
            const ScopedSession session("GNOME", wayland);
            QCOMPARE(*pointerSpeedUnavailableReason() != '\0', wayland);
            QCOMPARE(setSystemPointerSpeed(15), wayland ? int(PointerSpeedUnavailable) : int(PointerSpeedOk));
            QCOMPARE(getSystemPointerSpeed(), wayland ? 0 : 15);
        }
        const ScopedSession x11Session(QByteArray(), false);
        QCOMPARE(x11.speed(), wayland ? 4 : 15);
    }

    // GNOME's backend chosen outright answers "unavailable" in every call.
    void gnomeBackendWithoutTheSchema()
    {
        QVERIFY(!GnomePointerSpeed::settingExists());
        GnomePointerSpeed gnome;
        setPointerSpeedBackend(&gnome);
        QCOMPARE(getSystemPointerSpeed(), 0);
        QCOMPARE(setSystemPointerSpeed(12), int(PointerSpeedUnavailable));
        QVERIFY(*pointerSpeedUnavailableReason() != '\0');
        setPointerSpeedBackend(nullptr);
    }

private:
    PrivateGSettings m_gsettings{speedSchemaXml("org.gnome.desktop.peripherals.touchpad")};
    Display* m_keeper = nullptr;
};

QTEST_GUILESS_MAIN(TstGnomePointerSpeedNoSchema)
#include "tst_gnomepointerspeed_noschema.moc"
