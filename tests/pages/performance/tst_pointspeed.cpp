// The pointer and scroll speed page on a private X server: the slider and the spin box write the
// live record at once, re-pointing writes into the new record, stored speeds outside 1-20, the
// line shown where the desktop's pointer speed is unavailable, and the layout at two scales.

#include "pagefixture.h"
#include "pages/performance/mivopointspeed.h"
#include "storage/settings.h"
#include "widgets/kittest.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoslider.h"
#include "widgets/uiscale.h"

#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

ProfileRecord speeds(int pointer, int scroll)
{
    ProfileRecord r;
    r.mousespeed = uint8_t(pointer);
    r.scrollspeed = uint8_t(scroll);
    r.pollrate = 4;
    return r;
}

// Sets an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVar()
    {
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
};

}  // namespace

class TestPointSpeed : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<PageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The slider and the spin box write the live record at once, by program, keyboard or mouse.
    void controlsWriteLiveRecord()
    {
        ProfileRecord live = speeds(5, 3);
        const ProfileRecord before = live;
        MivoPointSpeed page(&live, nullptr);
        page.resize(229, 306);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(live == before);  // building writes nothing
        page.setProfileData(&live);
        QCOMPARE(page.pointerSlider()->value(), 5);
        QCOMPARE(page.scrollSpin()->value(), 3);
        QVERIFY(live == before);  // showing the same values writes nothing

        page.pointerSlider()->setValue(15);
        QCOMPARE(live.mousespeed, uint8_t(15));
        page.pointerSlider()->setFocus();
        QTest::keyClick(page.pointerSlider(), Qt::Key_Right);
        QCOMPARE(live.mousespeed, uint8_t(16));
        QTest::mouseClick(page.pointerSlider(), Qt::LeftButton, {},
                          QPoint(2, page.pointerSlider()->height() / 2));
        QVERIFY(live.mousespeed < 16);
        QCOMPARE(int(live.mousespeed), page.pointerSlider()->value());

        page.scrollSpin()->setValue(7);
        QCOMPARE(live.scrollspeed, uint8_t(7));
        page.scrollSpin()->setFocus();
        QTest::keyClick(page.scrollSpin(), Qt::Key_Up);
        QCOMPARE(live.scrollspeed, uint8_t(8));

        ProfileRecord expected = before;
        expected.mousespeed = live.mousespeed;
        expected.scrollspeed = 8;
        QVERIFY(live == expected);
    }

    // Re-pointed at another record, the page shows it and writes only into it; stored speeds
    // outside 1-20 show as the nearest end, which is written back when a control moved.
    void repointAndClamp()
    {
        ProfileRecord first = speeds(5, 5);
        ProfileRecord second = speeds(12, 0);
        MivoPointSpeed page(&first, nullptr);
        page.setProfileData(&first);
        page.setProfileData(&second);
        QCOMPARE(page.m_pRecord, &second);
        QCOMPARE(page.scrollSpin()->value(), 1);
        QCOMPARE(second.scrollspeed, uint8_t(1));
        QCOMPARE(second.mousespeed, uint8_t(12));
        page.pointerSlider()->setValue(3);
        QCOMPARE(second.mousespeed, uint8_t(3));
        QVERIFY(first == speeds(5, 5));

        ProfileRecord high = speeds(40, 25);
        page.setProfileData(&high);
        QCOMPARE(high.mousespeed, uint8_t(20));
        QCOMPARE(high.scrollspeed, uint8_t(20));

        // A speed of 0 on a slider already at 1 moves nothing, so nothing is written.
        ProfileRecord one = speeds(1, 1);
        ProfileRecord zero = speeds(0, 1);
        page.setProfileData(&one);
        page.setProfileData(&zero);
        QCOMPARE(page.pointerSlider()->value(), 1);
        QCOMPARE(zero.mousespeed, uint8_t(0));

        page.setProfileData(nullptr);
        page.pointerSlider()->setValue(9);
        page.scrollSpin()->setValue(9);
        QVERIFY(zero == speeds(0, 1));
    }

    // Where the desktop's pointer speed cannot be set the page says so; where it can, it does not.
    void unavailableLine()
    {
        const EnvVar desktop("XDG_CURRENT_DESKTOP", QByteArray());  // not GNOME, whose setting works on Wayland
        ProfileRecord live = speeds(10, 3);
        {
            const EnvVar wayland("WAYLAND_DISPLAY", QByteArray());
            const EnvVar session("XDG_SESSION_TYPE", QByteArray());
            MivoPointSpeed page(&live, nullptr);
            page.setProfileData(&live);
            QVERIFY(!page.unavailableLabel()->isVisibleTo(&page));
        }
        const EnvVar wayland("WAYLAND_DISPLAY", QByteArrayLiteral("wayland-0"));
        MivoPointSpeed page(&live, nullptr);
        page.setProfileData(&live);
        QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
        QCOMPARE(page.unavailableLabel()->m_Text, QStringLiteral("Not available on this desktop"));
        // The speed is still kept with the profile.
        page.pointerSlider()->setValue(14);
        QCOMPARE(live.mousespeed, uint8_t(14));
    }

    // The spin box takes the configured font of the language at its stored size; the slider the
    // theme colour in force when the page was built.
    void fontAndColour()
    {
        setShippedKey(QStringLiteral("Config/GColorID"), 1);
        setShippedKey(QStringLiteral("FONT_LIST/FONT_0"), QStringLiteral("DejaVu Sans"));
        setShippedKey(QStringLiteral("FONT_LIST/FONT_SIZE_0"), 13);
        setUiScale(1.5);
        ProfileRecord live = speeds(10, 3);
        MivoPointSpeed page(&live, nullptr);
        page.setProfileData(&live);
        QCOMPARE(page.scrollSpin()->font().pixelSize(), 13);
        QCOMPARE(page.scrollSpin()->font().family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(page.pointerSlider()->styleSheet().contains(QStringLiteral("rgba(0,255,0,255)")));
    }

    void layout_data()
    {
        addScaleRows();
    }
    void layout()
    {
        QFETCH(double, scale);
        setUiScale(scale);
        const auto t = [scale](int v) { return int(v * scale); };
        ProfileRecord live = speeds(10, 3);
        const EnvVar wayland("WAYLAND_DISPLAY", QByteArrayLiteral("wayland-0"));
        MivoPointSpeed page(&live, nullptr);
        page.setProfileData(&live);
        page.resize(t(229), t(306));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.pointerSlider()->geometry(), QRect(t(20), t(35), t(200), t(25)));
        QCOMPARE(page.scrollSpin()->geometry(), QRect(t(20), t(130), t(70), t(20)));
        const QRect note = page.unavailableLabel()->geometry();
        QVERIFY(page.rect().contains(note));
        QVERIFY(!note.intersects(page.pointerSlider()->geometry()));
        QVERIFY(note.bottom() < t(100));  // above the scroll-speed title
    }
};

QTEST_MAIN(TestPointSpeed)
#include "tst_pointspeed.moc"
