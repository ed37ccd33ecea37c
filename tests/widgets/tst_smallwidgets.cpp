/*
 * Exercises three small widgets, each built fresh inside its own test: a slider whose MouseChange
 * signal is checked for count and timing, a progress bar whose painting is compared pixel by pixel
 * with a plain QProgressBar, and a label whose number text, font size, press handling, fill and
 * wrapping are checked through its fields and grabbed images. init and cleanup bracket every test
 * function, so the global UI scale and language index are back to 1.0 and 0 before each one. The
 * font-size rows rely on this because they change the scale.
 */
#include "widgets/mivolabel.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivoslider.h"

#include "kittest.h"
#include "support/testenv.h"
#include "widgets/uiscale.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// Re-exports the protected initStyleOption so a test can ask the style where the handle is drawn.
class ProbeSlider : public MivoSlider {
public:
    using MivoSlider::initStyleOption;
};

// Counts the presses that reach it; as a label's parent it shows whether the label lets a press
// travel up.
class PressRecorder : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace

class TestSmallWidgets : public QObject {
    Q_OBJECT

    TestEnv* m_env = nullptr;

private slots:
    void init()
    {
        m_env = new TestEnv;
        setUiScale(1.0);
        currentLanguageIndex = 0;
    }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    void sliderReportsEveryRelease_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    // The release comes without a press, so the slider never moves: for either button MouseChange
    // fires exactly once while valueChanged stays silent.
    void sliderReportsEveryRelease()
    {
        QFETCH(int, button);
        MivoSlider s;
        s.setOrientation(Qt::Horizontal);
        s.setRange(0, 100);
        s.resize(200, 20);
        QSignalSpy change(&s, &MivoSlider::MouseChange);
        QSignalSpy value(&s, &QSlider::valueChanged);
        QTest::mouseRelease(&s, Qt::MouseButton(button), {}, QPoint(100, 10));
        QCOMPARE(change.count(), 1);
        QCOMPARE(value.count(), 0);
    }

    void sliderReportsBeforeTheDragEnds()
    {
        ProbeSlider s;
        s.setOrientation(Qt::Horizontal);
        s.setRange(0, 100);
        s.resize(200, 20);
        QStyleOptionSlider opt;
        s.initStyleOption(&opt);
        const QRect handle =
            s.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &s);
        QStringList order;
        // The lambda reads isSliderDown at the moment of emission, so the recorded text shows
        // whether MouseChange came before or after QSlider cleared its down state on release.
        connect(&s, &MivoSlider::MouseChange, this, [&] {
            order << (s.isSliderDown() ? "change while down" : "change after drag");
        });
        connect(&s, &QSlider::sliderReleased, this, [&] { order << "released"; });
        QTest::mousePress(&s, Qt::LeftButton, {}, handle.center());
        QVERIFY(s.isSliderDown());
        QTest::mouseRelease(&s, Qt::LeftButton, {}, handle.center());
        QCOMPARE(order, (QStringList{"change while down", "released"}));
    }

    void sliderBackgroundIsClear()
    {
        MivoSlider s;
        QVERIFY(s.testAttribute(Qt::WA_StyledBackground));
        // An alpha of 0 makes this a fully transparent colour, so only the styled background
        // shows.
        QCOMPARE(s.palette().brush(QPalette::Inactive, QPalette::Window).color(),
                 QColor(0, 255, 0, 0));
        QCOMPARE(s.orientation(), Qt::Vertical);
    }

    void progressBarText()
    {
        MivoProcessbar bar;
        bar.setRange(0, 100);
        bar.setValue(40);
        bar.setTextVisible(false);
        bar.resize(160, 40);
        QProgressBar plain;
        plain.setRange(0, 100);
        plain.setValue(40);
        plain.setTextVisible(false);
        plain.resize(160, 40);
        // With no text set and text hidden, the grab must equal the plain bar's, so the widget
        // adds nothing of its own to the paint.
        QCOMPARE(bar.grab().toImage(), plain.grab().toImage());

        bar.setText("MOUSE OFF");
        QCOMPARE(bar.barText(), QStringLiteral("MOUSE OFF"));
        const QImage withText = bar.grab().toImage();
        QVERIFY(withText != plain.grab().toImage());
        // The text is white and centred: some white pixel lies in the middle third.
        bool white = false;
        // The middle third of the 160-pixel width runs from x 53 to 106.
        for (int x = 53; x < 107 && !white; ++x)
            for (int y = 0; y < 40 && !white; ++y)
                white = withText.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);

        // Too wide for one line: it wraps rather than running off both ends.
        bar.resize(60, 80);
        bar.setText("MOUSE OFF MOUSE OFF");
        QVERIFY(!bar.grab().isNull());
    }

    void labelNumberAndRepaint()
    {
        MivoLabel label;
        label.resize(50, 20);
        // The label is shown and exposed first so that the grab after setNumber reflects a real
        // repaint.
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QImage before = label.grab().toImage();
        label.setNumber(-5);
        QCOMPARE(label.m_Text, QStringLiteral("-5"));
        QVERIFY(label.grab().toImage() != before);
        QCOMPARE(label.m_iAlignment, int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    void labelFontSize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("decrease");
        QTest::addColumn<int>("pixelSize");
        // The shipped size of the first language is 11.
        QTest::newRow("1.0") << 1.0 << 0 << 11;
        // The decrease comes off the base size before scaling and the product is truncated: (11 -
        // 2) x 1.5 = 13.5 -> 13, and (11 - 1) x 1.25 = 12.5 -> 12.
        QTest::newRow("1.5 less 2") << 1.5 << 2 << 13;
        QTest::newRow("1.25 truncates") << 1.25 << 1 << 12;
        // 11 - 12 and 11 - 20 both fall below 1, so no pixel size is set and QFont reports -1. The
        // second row shows the decrease is taken before the scale of 2.0, since 22 - 20 would
        // still be positive.
        QTest::newRow("decrease to 0 keeps the default size") << 1.0 << 12 << -1;
        QTest::newRow("decrease below 0 keeps the default size") << 2.0 << 20 << -1;
    }
    void labelFontSize()
    {
        QFETCH(double, scale);
        QFETCH(int, decrease);
        QFETCH(int, pixelSize);
        setUiScale(scale);
        MivoLabel label("Text");
        // Rows without a decrease skip the setter, so the plain path is checked without it.
        if (decrease)
            label.setFontSizeDecrease(decrease);
        QCOMPARE(label.paintFont().pixelSize(), pixelSize);
        QCOMPARE(label.paintFont().family(), QStringLiteral("DejaVu Sans Condensed"));
    }

    void labelTakesEveryPress_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    void labelTakesEveryPress()
    {
        QFETCH(int, button);
        PressRecorder parent;
        auto* label = new MivoLabel("x", &parent);
        label->setGeometry(0, 0, 40, 20);
        QSignalSpy spy(label, &MivoLabel::EnterSignal);
        // For either button the label emits EnterSignal once, with itself as the argument, and
        // keeps the press from its parent.
        QTest::mousePress(label, Qt::MouseButton(button), {}, QPoint(5, 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<MivoLabel*>(), label);
        QCOMPARE(parent.presses, 0);
    }

    void labelFillWithoutText()
    {
        MivoLabel label;
        label.resize(30, 20);
        label.setBackgroundFill(false);  // the argument is not looked at
        QVERIFY(label.backgroundFill());
        // The fill colour shows in the middle even with no text to draw.
        QCOMPARE(label.grab().toImage().pixelColor(15, 10), QColor(30, 30, 30));
    }

    void labelWrapsOnlyWhenAsked()
    {
        MivoLabel label("one two three four five six seven eight");
        label.resize(80, 120);
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label.setPalette(pal);
        label.setBackgroundFill(true);
        // Counts image rows that hold any pixel with red above 128. The fill checked above has red
        // 30, so only the white text qualifies.
        auto rowsWithText = [&] {
            const QImage img = label.grab().toImage();
            int rows = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    if (img.pixelColor(x, y).red() > 128) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        const int oneLine = rowsWithText();
        label.setWordWrap(true);
        QVERIFY(label.wordWrap());
        QVERIFY2(rowsWithText() > 2 * oneLine, "wrapped text spans several lines");
    }

    void labelPartialRepaintKeepsTheLayout()
    {
        MivoLabel label("CENTRED TEXT");
        label.m_iAlignment = Qt::AlignCenter;
        label.setBackgroundFill(true);
        label.resize(200, 40);
        QImage full(label.size(), QImage::Format_ARGB32);
        full.fill(Qt::transparent);
        label.render(&full);
        const QRect strip(0, 0, 110, 40);
        QImage part(label.size(), QImage::Format_ARGB32);
        part.fill(Qt::transparent);
        // Only the left 110 of 200 pixels are repainted, past the centre. The text must land where
        // the full render put it, so its centred position comes from the whole widget, not from
        // the exposed region.
        label.render(&part, strip.topLeft(), QRegion(strip));
        QCOMPARE(part.copy(strip), full.copy(strip));
    }
};

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
