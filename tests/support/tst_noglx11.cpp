// The X11 tests run with Qt's X11 platform kept off OpenGL (tests/run-xvfb.sh): an application
// object of a test's own that shows a window on the test's server loads no GL driver.

#include <QFile>
#include <QApplication>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

class TestNoGlX11 : public QObject {
    Q_OBJECT

private slots:
    void shownWindowLoadsNoGlDriver()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // libGL.so.1 and libGLX.so.0, which Qt links, are dispatch libraries only; the vendor's
        // libraries and the drivers under a dri/ folder are what loading the GL stack adds.
        const QRegularExpression driver(QStringLiteral("libGLX_mesa|libEGL_mesa|/dri/"));
        QStringList loaded;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QString text = QString::fromLocal8Bit(line);
            if (text.contains(driver) && !loaded.contains(text.section(QLatin1Char(' '), -1)))
                loaded << text.section(QLatin1Char(' '), -1);
        }
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestNoGlX11)
#include "tst_noglx11.moc"
