// The polling-rate page: a choice changes only its copy, every load replaces the copy, codes the
// rate table does not hold, the lift-off value that is kept but never shown nor reported by a load.

#include "pagefixture.h"
#include "pages/performance/mivoreportrate.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

ProfileRecord withRate(uint8_t code)
{
    ProfileRecord r;
    r.pollrate = code;
    r.dpi = 2;
    r.mousespeed = 9;
    return r;
}

}  // namespace

class TestReportRate : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<PageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void menuChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("125") << 0 << 8 << "125 HZ";
        QTest::newRow("250") << 1 << 4 << "250 HZ";
        QTest::newRow("500") << 2 << 2 << "500 HZ";
        QTest::newRow("1000") << 3 << 1 << "1000 HZ";
    }
    // A choice from the menu sets the copy's code and the button; the live record is untouched.
    void menuChoice()
    {
        QFETCH(int, index);
        QFETCH(int, code);
        QFETCH(QString, text);
        const ProfileRecord live = withRate(code == 8 ? 1 : 8);
        MivoReportRate page(live, nullptr);
        QCOMPARE(page.rateMenu()->actions().size(), 4);
        QCOMPARE(page.rateAction(index)->text(), text);
        page.rateAction(index)->trigger();
        QCOMPARE(page.m_ProfileData.pollrate, uint8_t(code));
        QCOMPARE(page.rateText(), text);
        QCOMPARE(page.rateButton()->toolTip(), text);
        QCOMPARE(live.pollrate, uint8_t(code == 8 ? 1 : 8));
        // Nothing else of the copy moved.
        ProfileRecord expected = live;
        expected.pollrate = uint8_t(code);
        QVERIFY(page.m_ProfileData == expected);
    }

    // A load (also the one after the mouse reports a rate) replaces the copy and drops a choice
    // not applied.
    void loadDropsChoice()
    {
        MivoReportRate page(withRate(4), nullptr);
        QCOMPARE(page.rateText(), QStringLiteral("250 HZ"));
        page.rateAction(0)->trigger();
        QCOMPARE(page.m_ProfileData.pollrate, uint8_t(8));
        page.setConfig(withRate(1), 2);
        QCOMPARE(page.m_ProfileData.pollrate, uint8_t(1));
        QCOMPARE(page.rateText(), QStringLiteral("1000 HZ"));
    }

    // A code the table does not hold is kept (Apply copies it back) and the button keeps the text
    // it had: none when the page was built with it.
    void unknownCode()
    {
        MivoReportRate built(withRate(3), nullptr);
        QCOMPARE(built.rateText(), QString());
        QCOMPARE(built.m_ProfileData.pollrate, uint8_t(3));

        MivoReportRate page(withRate(4), nullptr);
        page.setConfig(withRate(3), 2);
        QCOMPARE(page.m_ProfileData.pollrate, uint8_t(3));
        QCOMPARE(page.rateText(), QStringLiteral("250 HZ"));
        page.retranslateUi();
        QCOMPARE(page.rateText(), QStringLiteral("250 HZ"));
    }

    void liftOff_data()
    {
        QTest::addColumn<int>("lift");
        QTest::addColumn<int>("kept");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("255") << 255 << 2;
    }
    // setConfig keeps 1 or 2 (anything else as 2), checks its choice and reports nothing; only
    // a click on a choice reports it.
    void liftOff()
    {
        QFETCH(int, lift);
        QFETCH(int, kept);
        MivoReportRate page(withRate(8), nullptr);
        QCOMPARE(page.m_iLift, quint8(2));
        QVERIFY(page.liftRadio(1)->isChecked());
        QSignalSpy refresh(&page, &MivoReportRate::RefreshLift);
        page.setConfig(withRate(8), quint8(lift));
        QCOMPARE(int(page.m_iLift), kept);
        QVERIFY(page.liftRadio(kept - 1)->isChecked());
        QVERIFY(!page.liftRadio(2 - kept)->isChecked());
        QCOMPARE(refresh.count(), 0);

        page.liftRadio(2 - kept)->click();
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.at(0).at(0).value<quint8>(), quint8(3 - kept));
    }

    void neverShowsLiftOff_data()
    {
        addScaleRows();
    }
    // Shown and resized at any scale, the page shows its title and the rate button only.
    void neverShowsLiftOff()
    {
        QFETCH(double, scale);
        setUiScale(scale);
        const auto t = [scale](int v) { return int(v * scale); };
        QWidget window;
        auto* page = new MivoReportRate(withRate(2), &window);
        page->setGeometry(t(746), t(90), t(229), t(150));
        window.resize(t(999), t(640));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        page->resize(t(229) + 1, t(150));
        page->resize(t(229), t(150));
        for (QWidget* w : {static_cast<QWidget*>(page->liftLabel()), static_cast<QWidget*>(page->liftRadio(0)),
                           static_cast<QWidget*>(page->liftRadio(1))})
            QVERIFY(w->geometry().isEmpty());
        QCOMPARE(page->rateButton()->geometry(), QRect(t(20), t(40), t(152), t(28)));
        QVERIFY(page->rect().contains(page->rateButton()->geometry()));
        QCOMPARE(page->rateMenu()->width(), t(150));
    }

    void texts()
    {
        MivoReportRate page(withRate(2), nullptr);
        QCOMPARE(page.liftLabel()->m_Text, QStringLiteral("Lift off Distance"));
        QCOMPARE(page.liftRadio(0)->text(), QStringLiteral("1 mm"));
        QCOMPARE(page.liftRadio(1)->text(), QStringLiteral("2 mm"));
        QCOMPARE(page.rateText(), QStringLiteral("500 HZ"));
    }
};

QTEST_MAIN(TestReportRate)
#include "tst_reportrate.moc"
