// The colour areas: where the hue bar and the square put a press or drag, the preview's mapping of
// marker pixels to saturation and value at the boundaries, and what the swatch does with a press.

#include "pages/lighting/colorareas.h"
#include "widgets/uiscale.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A mouse event with the left button: pressed, released, or moved while held (or not).
void sendMouse(QWidget* w, QEvent::Type type, QPointF pos, bool held = true)
{
    // A move event carries no single button. Its buttons mask holds Left only while held, and a
    // release reports no button held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || !held ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Counts the presses that reach it.
class PressCounter : public QWidget {
public:
    // Counts only presses passed on to it, so a child that keeps its press leaves the count at 0.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace

class TestColorAreas : public QObject {
    Q_OBJECT

private slots:
    // Scale 1.0 is restored after each test, so a failed scaled test cannot leave the next one at
    // another scale.
    void cleanup() { setUiScale(1.0); }

    void hueBarPress_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("hue");
        // At 1.0 the bar runs from y 7 to 135, hue 360 at the top to 0 at the bottom, so 71 gives
        // 180 and one row below the top gives 357. Points outside are clamped and y rounds to the
        // nearest row. The top stays at 7 at every scale while the length scales, so the bottom
        // edge is 167 at 1.25 and 327 at 2.5.
        QTest::newRow("1.0 top edge") << 1.0 << 7.0 << 360;
        QTest::newRow("1.0 above the bar") << 1.0 << 0.0 << 360;
        QTest::newRow("1.0 rounds to the top edge") << 1.0 << 7.4 << 360;
        QTest::newRow("1.0 middle") << 1.0 << 71.0 << 180;
        QTest::newRow("1.0 one row below the top") << 1.0 << 8.0 << 357;
        QTest::newRow("1.0 bottom edge") << 1.0 << 135.0 << 0;
        QTest::newRow("1.0 below the bar") << 1.0 << 141.0 << 0;
        QTest::newRow("1.25 top edge") << 1.25 << 7.0 << 360;
        QTest::newRow("1.25 middle") << 1.25 << 87.0 << 180;
        QTest::newRow("1.25 bottom edge") << 1.25 << 167.0 << 0;
        QTest::newRow("2.5 bottom edge") << 2.5 << 327.0 << 0;
    }
    void hueBarPress()
    {
        QFETCH(double, scale);
        QFETCH(double, y);
        QFETCH(int, hue);
        setUiScale(scale);
        HColorArea bar;
        bar.resize(scaled(34, scale), scaled(142, scale));
        QSignalSpy spy(&bar, &HColorArea::hueChangedSignal);
        sendMouse(&bar, QEvent::MouseButtonPress, QPointF(10, y));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), hue);
        QCOMPARE(bar.hue(), hue);
        // The whole bar is drawn at every scale: its bottom row is opaque red.
        const QColor bottom = bar.grab().toImage().pixelColor(10, bar.barTop() + bar.barHeight() - 1);
        QCOMPARE(bottom.alpha(), 255);
        QVERIFY2(bottom.red() > 240 && bottom.blue() < 30, qPrintable(bottom.name()));
    }

    void hueBarDragAndSetHue()
    {
        HColorArea bar;
        bar.resize(34, 142);
        QSignalSpy spy(&bar, &HColorArea::hueChangedSignal);
        sendMouse(&bar, QEvent::MouseButtonPress, QPointF(10, 71));
        // Dragging past both ends gives 360 and then 0. The press makes the first signal, the two
        // moves the others, and the release adds none.
        sendMouse(&bar, QEvent::MouseMove, QPointF(10, -40));
        sendMouse(&bar, QEvent::MouseMove, QPointF(10, 500));
        sendMouse(&bar, QEvent::MouseButtonRelease, QPointF(10, 500));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(1).at(0).toInt(), 360);
        QCOMPARE(spy.at(2).at(0).toInt(), 0);
        // A move without a button held picks nothing.
        sendMouse(&bar, QEvent::MouseMove, QPointF(10, 71), false);
        QCOMPARE(spy.count(), 3);

        // setHue moves the pointer without a signal; -1 (a grey) sits at the bottom like 0.
        bar.setHue(0);
        const QImage atZero = bar.grab().toImage();
        bar.setHue(-1);
        // The pointer's place is checked through grabbed images, since setHue emits nothing.
        QCOMPARE(bar.grab().toImage(), atZero);
        bar.setHue(180);
        QVERIFY(bar.grab().toImage() != atZero);
        QCOMPARE(spy.count(), 3);
    }

    void squareDragClamps()
    {
        SVColorArea square;
        square.resize(128, 128);
        QSignalSpy spy(&square, &SVColorArea::svChangedSignal);
        square.setHue(200);
        // The press rounds to (10, 118). x is reported as saturation and 128 minus y as value, so
        // 118 gives 10; moves outside clamp to 0 and 128.
        sendMouse(&square, QEvent::MouseButtonPress, QPointF(10.4, 117.6));
        sendMouse(&square, QEvent::MouseMove, QPointF(-20, -30));
        sendMouse(&square, QEvent::MouseMove, QPointF(300, 300));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant>{200, 10, 10}));
        QCOMPARE(spy.at(1), (QList<QVariant>{200, 0, 128}));
        QCOMPARE(spy.at(2), (QList<QVariant>{200, 128, 0}));
        QCOMPARE(square.markerX(), 128);
        QCOMPARE(square.markerY(), 0);

        // A hue from the bar is reported with the marker; the setters report nothing.
        square.hueChangedSlot(360);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(3), (QList<QVariant>{360, 128, 0}));
        // setHueAndMarker and the two position setters move the marker silently, and the later
        // setters override the marker given with the hue.
        square.setHueAndMarker(30, 10, 20);
        square.setSaturationPos(5);
        square.setValuePos(6);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(square.markerX(), 5);
        QCOMPARE(square.markerY(), 6);
    }

    void squareRescaleKeepsPlace()
    {
        SVColorArea square;
        square.setHueAndMarker(0, 64, 64);
        QCOMPARE(square.markerX(), 64);
        setUiScale(1.25);
        // applyScale scales the marker with the side: 64 of 128 becomes 80 of 160 at 1.25 and
        // returns to 64 at 1.0.
        square.applyScale();
        QCOMPARE(square.side(), 160);
        QCOMPARE(square.markerX(), 80);
        QCOMPARE(square.markerY(), 80);
        setUiScale(1.0);
        square.applyScale();
        QCOMPARE(square.markerX(), 64);
        // Coordinates of the unscaled square, scaled on the way in.
        setUiScale(1.25);
        square.setHueAndMarker(0, 127, 1);
        // 127 × 1.25 = 158.75 gives 158 and 1 × 1.25 gives 1, so scaled coordinates are truncated,
        // not rounded.
        QCOMPARE(square.markerX(), 158);
        QCOMPARE(square.markerY(), 1);
    }

    void previewMapping_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("level");
        // A marker pixel maps to a level from 0 to 255. At 1.0, 127 gives 254 and 128 gives 255;
        // at 1.25, 158 gives 252 while 159 and 160 both give 255.
        QTest::newRow("1.0 0") << 1.0 << 0 << 0;
        QTest::newRow("1.0 127") << 1.0 << 127 << 254;
        QTest::newRow("1.0 128") << 1.0 << 128 << 255;
        QTest::newRow("1.25 158") << 1.25 << 158 << 252;
        QTest::newRow("1.25 159") << 1.25 << 159 << 255;
        QTest::newRow("1.25 160") << 1.25 << 160 << 255;
    }
    void previewMapping()
    {
        QFETCH(double, scale);
        QFETCH(int, pixel);
        QFETCH(int, level);
        setUiScale(scale);
        PreviewColorArea preview;
        QSignalSpy spy(&preview, &PreviewColorArea::svChangedSignal);
        preview.svChangedSlot(120, pixel, pixel);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{120, level, level}));
        // The new colour is built from the same hue and the mapped levels.
        QCOMPARE(preview.m_newColor, QColor::fromHsv(120, level, level));
    }

    void previewHue360IsRed()
    {
        PreviewColorArea preview;
        QSignalSpy spy(&preview, &PreviewColorArea::svChangedSignal);
        preview.svChangedSlot(360, 128, 128);
        // Hue 360 is reported as 0 and gives pure red.
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QVERIFY(preview.m_newColor.isValid());
        QCOMPARE(preview.m_newColor.toRgb(), QColor(255, 0, 0));
        // A grey's hue gives a valid grey.
        preview.svChangedSlot(-1, 128, 64);
        QCOMPARE(preview.m_newColor.toRgb(), QColor(128, 128, 128));
        // hsvColor still yields a colour from out-of-range input: 720, 300, -5 comes out black,
        // and 360 gives red as 0 does.
        QCOMPARE(hsvColor(720, 300, -5).toRgb(), QColor(0, 0, 0));
        QCOMPARE(hsvColor(360, 255, 255).toRgb(), QColor(255, 0, 0));
    }

    void previewPaintsPixelPairs_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("lastColumnFilled");
        // The frame covers the column before the last. The last column takes the colour only when
        // the width is even: 56 fills it, 55 leaves it.
        QTest::newRow("odd") << 55 << false;
        QTest::newRow("even") << 56 << true;
    }
    void previewPaintsPixelPairs()
    {
        QFETCH(int, width);
        QFETCH(bool, lastColumnFilled);
        PreviewColorArea preview;
        preview.resize(width, 20);
        preview.setNewColor(QColor(0, 255, 0));
        const QImage image = preview.grab().toImage();
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(0, 255, 0));
        QCOMPARE(QColor(image.pixel(width - 2, 5)), QColor(0, 0, 0));  // the frame's right edge
        QCOMPARE(QColor(image.pixel(width - 1, 5)) == QColor(0, 255, 0), lastColumnFilled);
    }

    void swatchTakesEveryPress_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void swatchTakesEveryPress()
    {
        QFETCH(int, button);
        PressCounter parent;
        // The swatch is a child of a PressCounter, so any press passed on to the parent would be
        // counted.
        auto* swatch = new DefaultColorArea(&parent, QColor(1, 2, 3));
        swatch->resize(64, 64);
        QSignalSpy spy(swatch, &DefaultColorArea::ClickedSignal);
        QTest::mousePress(swatch, Qt::MouseButton(button), {}, QPoint(10, 10));
        QCOMPARE(spy.count(), 1);
        // Left, right and middle presses each emit ClickedSignal once and go no further than the
        // swatch.
        QCOMPARE(parent.presses, 0);
        swatch->setColor(QColor(9, 8, 7));
        // setColor repaints the area, so its centre takes the new colour.
        QCOMPARE(QColor(swatch->grab().toImage().pixel(30, 30)), QColor(9, 8, 7));
    }
};

QTEST_MAIN(TestColorAreas)
#include "tst_colorareas.moc"
