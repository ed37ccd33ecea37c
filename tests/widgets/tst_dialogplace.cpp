// Where a frameless dialog opens: centred over its parent's window, or on the screen without
// one (whatever window is active), kept on the screen, and left there when it is shown. On the
// offscreen platform's one screen of 800 x 600.

#include "widgets/dialogplace.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

class TstDialogPlace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600)); }

    void placedAndKeptThere_data()
    {
        QTest::addColumn<QRect>("window");  // a window shown and active; empty: none
        QTest::addColumn<QString>("parent");  // the dialog's parent: "window", "widget in the window" or "none"
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("over the parent") << QRect(100, 50, 500, 300) << "window" << QSize(200, 100) << QPoint(250, 150);
        QTest::newRow("over the parent's window") << QRect(100, 50, 500, 300) << "widget in the window"
                                                  << QSize(200, 100) << QPoint(250, 150);
        QTest::newRow("odd sizes") << QRect(101, 51, 499, 299) << "window" << QSize(200, 100) << QPoint(250, 150);
        QTest::newRow("dialog larger than the parent") << QRect(300, 200, 100, 100) << "window" << QSize(200, 150)
                                                       << QPoint(250, 175);
        QTest::newRow("kept on the screen, right and bottom")
            << QRect(600, 500, 400, 300) << "window" << QSize(200, 100) << QPoint(600, 500);
        QTest::newRow("kept on the screen, left and top")
            << QRect(-300, -200, 400, 300) << "window" << QSize(200, 100) << QPoint(0, 0);
        QTest::newRow("no parent: on the screen") << QRect() << "none" << QSize(478, 309) << QPoint(161, 145);
        // SELECT MACRO: no parent, the main window active away from the screen's centre.
        QTest::newRow("no parent: on the screen, not over the active window")
            << QRect(420, 330, 360, 250) << "none" << QSize(478, 309) << QPoint(161, 145);
        QTest::newRow("larger than the screen") << QRect(100, 50, 500, 300) << "window" << QSize(900, 700)
                                                << QPoint(0, 0);
    }
    void placedAndKeptThere()
    {
        QFETCH(QRect, window);
        QFETCH(QString, parent);
        QFETCH(QSize, size);
        QFETCH(QPoint, placed);
        std::unique_ptr<QWidget> top;
        QWidget* parentWidget = nullptr;
        if (!window.isEmpty()) {
            top = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
            top->setGeometry(window);
            if (parent == QLatin1String("window")) {
                parentWidget = top.get();
            } else if (parent == QLatin1String("widget in the window")) {
                parentWidget = new QWidget(top.get());
                parentWidget->setGeometry(10, 10, 50, 50);
            }
            top->show();
            top->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(top.get()));
        }
        QDialog dialog(parentWidget, Qt::FramelessWindowHint);
        dialog.setFixedSize(size);
        placeDialog(&dialog);
        QCOMPARE(dialog.pos(), placed);
        // Shown, it stays where it was placed: no placement of Qt's own moves it.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), placed);
        QCOMPARE(dialog.windowHandle()->position(), placed);
    }
};

QTEST_MAIN(TstDialogPlace)
#include "tst_dialogplace.moc"
