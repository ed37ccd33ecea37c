// The colour dialog: the hexadecimal field's parse and finish tables, every editor bringing the
// others into step without echo, the grey and black corner cases, and what exec() returns.

#include "pages/lighting/colorareas.h"
#include "pages/lighting/mivocolorarea.h"
#include "support/markingtranslator.h"
#include "support/tabchain.h"
#include "support/testenv.h"
#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Delivers a left-button press straight to the widget at a fractional position, so the bar or
// square reacts to one press without a release following.
void press(QWidget* w, QPointF pos)
{
    QMouseEvent event(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Packs the three RGB boxes into one QRgb with full alpha, so a single comparison against
// QColor::rgb() checks all three.
QRgb rgbBoxes(const MivoColorArea& d)
{
    return qRgb(d.redBox()->value(), d.greenBox()->value(), d.blueBox()->value());
}

// Every editor shows the preview's colour.
void expectInStep(const MivoColorArea& d, const QColor& expected)
{
    // The preview's new colour is the reference every other editor is compared with.
    QCOMPARE(d.preview()->m_newColor.rgb(), expected.rgb());
    QCOMPARE(rgbBoxes(d), expected.rgb());
    QCOMPARE(d.hexField()->text(), colorHexText(expected));
    QCOMPARE(d.saturationBox()->value(), d.currentSaturation());
    QCOMPARE(d.valueBox()->value(), d.currentValue());
    const int hue = d.currentHue();
    // The box cannot show -1, the hue of greys, so it is expected at 0 there; a hue of 360 also
    // reads as 0 in the box.
    QCOMPARE(d.hueBox()->value(), hue < 0 || hue >= 360 ? 0 : hue);
    // The bar and the square may hold 360, which is hue 0.
    QCOMPARE(d.hueBar()->hue() % 360, hue);
    QCOMPARE(d.square()->hue() % 360, hue);
}

// Counts every valueChanged of the six boxes.
struct BoxSpies {
    // One spy per box, in the order hue, saturation, value, red, green, blue; the spies count only
    // from here on, so this must be built before the edit it is to count.
    explicit BoxSpies(const MivoColorArea& d)
    {
        for (QSpinBox* box : {d.hueBox(), d.saturationBox(), d.valueBox(), d.redBox(), d.greenBox(), d.blueBox()})
            spies.emplace_back(new QSignalSpy(box, qOverload<int>(&QSpinBox::valueChanged)));
    }
    int total() const
    {
        int n = 0;
        for (const auto& s : spies)
            n += s->count();
        return n;
    }
    // The largest count of any one box, which bounds how often a single box moved; total() only
    // shows that something moved.
    int most() const
    {
        int n = 0;
        for (const auto& s : spies)
            n = std::max(n, int(s->count()));
        return n;
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

}  // namespace

class TestColorDialog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new TestEnv for each test, dropped again in cleanup().
        m_env.reset(new TestEnv);
        // Some tests change the global scale; resetting it here keeps every other test at 1.0.
        setUiScale(1.0);
    }
    void cleanup() { m_env.reset(); }

    void colourText()
    {
        // Two lowercase hex digits per channel, no prefix: 10 becomes "0a".
        QCOMPARE(colorHexText(QColor(255, 0, 10)), QStringLiteral("ff000a"));
        QCOMPARE(colorHexText(QColor::fromHsv(0, 255, 255)), QStringLiteral("ff0000"));
    }

    void hexField_data()
    {
        // Columns: the text typed, the colour parsed from it while typing, and the text once
        // editing finishes.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("finished");
        QTest::newRow("empty") << "" << QColor(0, 0, 0) << "000000";
        QTest::newRow("one digit") << "7" << QColor(0, 0, 7) << "000007";
        QTest::newRow("two digits") << "12" << QColor(0, 0, 0x12) << "000012";
        // Three digits are the short form with each digit doubled, so "abc" gives aa, bb, cc; the
        // finished text doubles them too and keeps the typed case.
        QTest::newRow("three digits") << "abc" << QColor(0xaa, 0xbb, 0xcc) << "aabbcc";
        QTest::newRow("three, upper case") << "F0A" << QColor(0xff, 0, 0xaa) << "FF00AA";
        // Four or five characters are padded on the left with zeros to six, so "1234" reads as 00,
        // 12, 34.
        QTest::newRow("four digits") << "1234" << QColor(0, 0x12, 0x34) << "001234";
        QTest::newRow("five digits") << "12345" << QColor(0x01, 0x23, 0x45) << "012345";
        QTest::newRow("six digits") << "ff000a" << QColor(255, 0, 10) << "ff000a";
        // Each pair is parsed on its own: "g4" is not hex and gives 0 for green alone, while red
        // and blue still parse; the finished text stays as typed since it is already six long.
        QTest::newRow("bad group") << "12g456" << QColor(0x12, 0, 0x56) << "12g456";
        // Padding counts characters, not digits: "-1" and "0x12" are padded as they stand, and the
        // pairs "-1" and "0x" each read as 0.
        QTest::newRow("sign is no digit") << "-1" << QColor(0, 0, 0) << "0000-1";
        QTest::newRow("prefix is no digit") << "0x12" << QColor(0, 0, 0x12) << "000x12";
        // More than six characters parse as black and are not shortened when editing finishes.
        QTest::newRow("seven") << "1234567" << QColor(0, 0, 0) << "1234567";
    }
    void hexField()
    {
        QFETCH(QString, typed);
        QFETCH(QColor, colour);
        QFETCH(QString, finished);
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(10, 20, 30));
        QLineEdit* field = d.hexField();
        field->clear();
        // keyClicks with an empty string sends no key, so the empty case types a digit and deletes
        // it to make a real edit that leaves the field empty.
        if (typed.isEmpty()) {
            QTest::keyClick(field, Qt::Key_1);
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, typed);
        }
        QCOMPARE(d.preview()->m_newColor.toRgb(), colour);
        QCOMPARE(rgbBoxes(d), colour.rgb());
        // The table's black and grey-free colours with hue -1 show 0 in the box, while the bar
        // keeps -1 as checked below.
        QCOMPARE(d.hueBox()->value(), std::max(0, colour.hsvHue()));
        QCOMPARE(d.saturationBox()->value(), colour.hsvSaturation());
        QCOMPARE(d.valueBox()->value(), colour.value());
        QCOMPARE(d.hueBar()->hue(), colour.hsvHue());
        QCOMPARE(field->text(), typed);  // left as typed
        // Key clicks alone do not finish editing, so the signal is emitted by hand to run the
        // finishing step.
        emit field->editingFinished();
        QCOMPARE(field->text(), finished);
        QCOMPARE(d.preview()->m_newColor.toRgb(), colour);  // not parsed again
        // The free parsing and padding functions must agree with what the field did, row for row.
        QCOMPARE(colorFromHexText(typed), colour);
        QCOMPARE(normalisedHexText(typed), finished);
    }

    // Each editor brings all the others to its colour, each box moving at most once.
    void editorsInStep_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QColor>("expected");
        // From red (255, 0, 0): marker (127, 127) of the 128-pixel square, hue 0.
        QTest::newRow("bar") << "bar" << QColor::fromHsv(180, 254, 254).toRgb();
        // At y 71 the bar gives hue 180 and at y 7 hue 360, read back as 0; saturation and value
        // come back as 254, not 255, from the square's marker at 127.
        QTest::newRow("bar top") << "bar top" << QColor::fromHsv(0, 254, 254).toRgb();
        // The expected colour fits saturation 2·x and value 2·(128 − y): the press at (10, 108)
        // gives saturation 20 and value 40.
        QTest::newRow("square") << "square" << QColor::fromHsv(0, 20, 40).toRgb();
        QTest::newRow("red box") << "red box" << QColor(100, 0, 0);
        QTest::newRow("blue box") << "blue box" << QColor(255, 0, 200);
        QTest::newRow("hue box") << "hue box" << QColor::fromHsv(120, 255, 255).toRgb();
        QTest::newRow("saturation box") << "saturation box" << QColor::fromHsv(0, 100, 255).toRgb();
        QTest::newRow("value box") << "value box" << QColor::fromHsv(0, 255, 60).toRgb();
        QTest::newRow("hex") << "hex" << QColor(0x12, 0x34, 0x56);
        QTest::newRow("preset cyan") << "preset" << QColor(0, 255, 255);
    }
    void editorsInStep()
    {
        QFETCH(QString, source);
        QFETCH(QColor, expected);
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(255, 0, 0));
        expectInStep(d, QColor(255, 0, 0));
        QCOMPARE(d.square()->markerX(), 127);
        BoxSpies spies(d);
        // Counts the preview's reports of a picked saturation and value, compared with the source
        // at the end.
        QSignalSpy previewReports(d.preview(), &PreviewColorArea::svChangedSignal);
        const std::map<QString, std::function<void()>> edits = {
            {"bar", [&] { press(d.hueBar(), QPointF(10, 71)); }},
            {"bar top", [&] { press(d.hueBar(), QPointF(10, 7)); }},
            {"square", [&] { press(d.square(), QPointF(10, 128 - 20)); }},
            {"red box", [&] { d.redBox()->setValue(100); }},
            {"blue box", [&] { d.blueBox()->setValue(200); }},
            {"hue box", [&] { d.hueBox()->setValue(120); }},
            {"saturation box", [&] { d.saturationBox()->setValue(100); }},
            {"value box", [&] { d.valueBox()->setValue(60); }},
            {"hex",
             [&] {
                 d.hexField()->clear();
                 QTest::keyClicks(d.hexField(), QStringLiteral("123456"));
             }},
            {"preset", [&] { QTest::mousePress(d.presetSwatch(3), Qt::LeftButton, {}, QPoint(5, 5)); }},
        };
        // map::at throws on an unknown source, so a row naming no edit fails instead of doing
        // nothing.
        edits.at(source)();
        expectInStep(d, expected);
        // A box moves once per change of its source: per typed digit, per preset component.
        const int bound = source == QLatin1String("hex") ? 6 : source == QLatin1String("preset") ? 3 : 1;
        // More moves than bound would show the editors updating one another back and forth.
        QVERIFY2(spies.most() <= bound, "a box moved too often");
        // At least one box must have moved, so a dropped edit cannot pass.
        QVERIFY(spies.total() > 0);
        // Only the bar and the square go through the preview's conversion, once per pick.
        QCOMPARE(previewReports.count(), source.startsWith(QLatin1String("bar")) || source == QLatin1String("square")
                                             ? 1
                                             : 0);
    }

    void markerFollowsTheBoxes()
    {
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(0, 0, 255));
        QCOMPARE(d.square()->markerX(), 127);
        QCOMPARE(d.square()->markerY(), 127);
        // The markers fit component × 127 / 255: saturation 101 gives about 50.3, marker x 50, and
        // value 33 gives about 16.4, marker y 16.
        d.saturationBox()->setValue(101);
        QCOMPARE(d.square()->markerX(), 50);
        d.valueBox()->setValue(33);
        QCOMPARE(d.square()->markerY(), 16);
        // Edits to saturation and value leave the bar and the square on blue's hue 240.
        QCOMPARE(d.hueBar()->hue(), 240);
        QCOMPARE(d.square()->hue(), 240);
    }

    void barTopIsHueZero()
    {
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(0, 255, 0));
        // y 7 is the bar's top pick, where the bar holds 360 rather than 0.
        press(d.hueBar(), QPointF(10, 7));
        QCOMPARE(d.hueBar()->hue(), 360);
        QCOMPARE(d.currentHue(), 0);  // the preview reports 360 as 0
        QCOMPARE(d.hueBox()->value(), 0);
        QCOMPARE(d.preview()->m_newColor.hsvHue(), 0);
        // A later box edit works from the wrapped hue.
        d.saturationBox()->setValue(255);
        // Value 254 comes from the marker the bar pick left in place; saturation is the box's 255,
        // at the wrapped hue 0.
        QCOMPARE(d.preview()->m_newColor.toRgb(), QColor::fromHsv(0, 255, 254).toRgb());
    }

    // The hue box reaches 360, which is red again, not a colour Qt refuses.
    void hueBox360IsRed()
    {
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(0, 255, 0));
        // QColor::fromHsv accepts hues only up to 359, so the dialog has to wrap the box's 360
        // itself.
        d.hueBox()->setValue(360);
        QVERIFY(d.preview()->m_newColor.isValid());
        QCOMPARE(d.preview()->m_newColor.rgb(), qRgb(255, 0, 0));
        QCOMPARE(d.hexField()->text(), QStringLiteral("ff0000"));
        // Position 1.0 keeps the bar's marker at its 360 end even though the colour is red.
        QCOMPARE(d.hueBar()->position(), 1.0);
    }

    void greyHasNoHue()
    {
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(128, 128, 128));
        QCOMPARE(d.currentHue(), -1);
        QCOMPARE(d.hueBox()->value(), 0);
        QCOMPARE(d.hueBar()->hue(), -1);
        // Only "at or below 0" is required for a hue of -1, so either 0 or a negative position
        // passes.
        QVERIFY(d.hueBar()->position() <= 0.0);
        expectInStep(d, QColor(128, 128, 128));
    }

    void blackChangesNoBox()
    {
        MivoColorArea d(nullptr, 1.0);
        BoxSpies spies(d);
        // Spin boxes signal only on a real change, so no signal means each box already held
        // black's value.
        d.setColor(QColor(0, 0, 0));
        QCOMPARE(spies.total(), 0);
        QCOMPARE(d.hexField()->text(), QStringLiteral("000000"));
        QCOMPARE(d.hueBar()->hue(), 0);
        QCOMPARE(d.square()->markerX(), 0);
        QCOMPARE(d.square()->markerY(), 0);
        // An unset colour counts as black.
        d.setColor(QColor());
        QCOMPARE(spies.total(), 0);
        // An invalid QColor is replaced by black, so the preview never holds an invalid colour.
        QVERIFY(d.preview()->m_newColor.isValid());
    }

    void presetOfTheShownColourChangesNothing()
    {
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(255, 0, 255));
        BoxSpies spies(d);
        QSignalSpy bar(d.hueBar(), &HColorArea::hueChangedSignal);
        // Swatch 5 is magenta, the colour already shown: picking it must move no box and send no
        // hue change.
        QTest::mousePress(d.presetSwatch(5), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(spies.total(), 0);
        QCOMPARE(bar.count(), 0);
        expectInStep(d, QColor(255, 0, 255));
    }

    void layoutAtScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("2.0") << 2.0;
    }
    void layoutAtScale()
    {
        QFETCH(double, scale);
        setUiScale(scale);
        MivoColorArea d(nullptr, scale);
        // Each expected rect is the 1.0 layout put through scaled(), here 400 by 258 for the whole
        // dialog.
        QCOMPARE(d.size(), QSize(scaled(400, scale), scaled(258, scale)));
        QCOMPARE(d.square()->geometry(), QRect(scaled(40, scale), scaled(43, scale), scaled(128, scale), scaled(128, scale)));
        QCOMPARE(d.square()->side(), scaled(128, scale));
        QCOMPARE(d.hueBar()->barHeight(), scaled(128, scale));
        QCOMPARE(d.presetSwatch(6)->geometry(),
                 QRect(scaled(40 + 144, scale), scaled(182, scale), scaled(23, scale), scaled(23, scale)));
        QCOMPARE(d.okButton()->geometry(), QRect(scaled(60, scale), scaled(220, scale), scaled(100, scale), scaled(30, scale)));
        // Not laid out, but not hidden either: reachable by the keyboard.
        QVERIFY(d.hueBox()->geometry().isEmpty() && !d.hueBox()->isHidden());
        // The hex field is a fixed 1 × 1 rect at every scale, not passed through scaled().
        QCOMPARE(d.hexField()->geometry(), QRect(1, 1, 1, 1));
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(d.testAttribute(Qt::WA_TranslucentBackground));
    }

    // In every language the title says "COLOR"; the buttons follow the language.
    void titleIsNotTranslated()
    {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        MivoColorArea d(nullptr, 1.0);
        QCOMPARE(d.titleLabel()->m_Text, QStringLiteral("COLOR"));
        // The marking translator wraps what it translates in angle brackets, so "<OK>" shows the
        // button text went through translation.
        QCOMPARE(d.okButton()->text(), QStringLiteral("<OK>"));
        // Neither a text update nor a relayout may translate the title afterwards.
        d.updateTexts();
        d.setScale(1.5);
        QCOMPARE(d.titleLabel()->m_Text, QStringLiteral("COLOR"));
        QCoreApplication::removeTranslator(&translator);
    }

    void execResult_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "ok" << 1;
        QTest::newRow("Cancel") << "cancel" << 0;
        QTest::newRow("closed") << "close" << 0;
        QTest::newRow("Escape") << "escape" << 0;
    }
    void execResult()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        MivoColorArea d(nullptr, 1.0);
        d.setColor(QColor(1, 2, 3));
        // A zero-delay single shot queues the lambda, which then runs inside the event loop that
        // exec() starts, so its clicks can end that loop.
        QTimer::singleShot(0, &d, [&] {
            QTest::mousePress(d.presetSwatch(2), Qt::LeftButton, {}, QPoint(5, 5));
            if (how == QLatin1String("ok"))
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            else if (how == QLatin1String("cancel"))
                QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            else if (how == QLatin1String("close"))
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(d.exec(), result);
        // Every way out leaves the preset's blue in the preview; only exec()'s value tells OK from
        // the others.
        QCOMPARE(d.preview()->m_newColor.toRgb(), QColor(0, 0, 255));
    }

    // Tab goes round the editors that show; the HSV boxes, which have no area, are passed by.
    void tabPassesTheBoxesWithoutArea_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void tabPassesTheBoxesWithoutArea()
    {
        QFETCH(double, scale);
        setUiScale(scale);
        MivoColorArea d(nullptr, scale);
        d.show();
        d.activateWindow();
        // The tab chain is walked on a shown window that has become active, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QList<QWidget*> stops = walkTabChain(&d);
        for (QSpinBox* box : {d.redBox(), d.greenBox(), d.blueBox()})
            QVERIFY(stops.contains(box) || stops.contains(box->focusProxy()));
        for (QSpinBox* box : {d.hueBox(), d.saturationBox(), d.valueBox()}) {
            QVERIFY(box->size().isEmpty());
            QVERIFY(!stops.contains(box) && !stops.contains(box->focusProxy()));
        }
        // Every stop must have a shown area; the class name reports which widget failed.
        for (QWidget* stop : stops)
            QVERIFY2(!shownRect(stop).isEmpty(), stop->metaObject()->className());
        // A box keeps its value and reports as before.
        d.setColor(QColor::fromHsv(120, 200, 100));
        // Without area, the hue box still follows setColor.
        QCOMPARE(d.hueBox()->value(), 120);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestColorDialog)
#include "tst_colordialog.moc"
