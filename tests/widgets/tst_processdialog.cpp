// The busy dialog: a frameless window of its own centred on its owner, closed only by the end of
// the work it waits for, which may come from another thread and before the dialog is shown.

#include "widgets/mivoprocessdialog.h"

#include "resources/resources.h"

#include <QMovie>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// Stands for the apply worker: a thread that signals its end once.
class Worker : public QThread {
    Q_OBJECT
signals:
    void DoProcessDlg();

protected:
    void run() override { emit DoProcessDlg(); }
};

}  // namespace

class TstProcessDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initSkinResources(); }

    // With or without a parent it is a window of its own, 128 x 128, centred on the owner, and
    // shows the animation from its first frame.
    void windowCentredOnOwner_data()
    {
        QTest::addColumn<bool>("withParent");
        QTest::newRow("no parent") << false;
        QTest::newRow("owner as parent") << true;
    }
    void windowCentredOnOwner()
    {
        QFETCH(bool, withParent);
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        MivoProcessDialog dialog(&owner, withParent ? &owner : nullptr);
        QVERIFY(dialog.isWindow());
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.size(), QSize(128, 128));
        QCOMPARE(dialog.pos(), QPoint(100 + 400 - 64, 100 + 300 - 64));
        QVERIFY(dialog.movie()->isValid());
        QCOMPARE(dialog.movie()->currentPixmap().size(), QSize(128, 128));
    }

    // As the apply road uses it: connected before the worker starts, shown modally, closed by the
    // worker's end delivered from the worker's thread.
    void closesWhenTheWorkerEnds()
    {
        QWidget owner;
        MivoProcessDialog dialog(&owner);
        Worker worker;
        connect(&worker, SIGNAL(DoProcessDlg()), &dialog, SLOT(slotProcessDlg()));
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
        guard.start(20000);
        worker.start();
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(worker.wait(20000));
    }

    void closesWhenTheWorkerEndedFirst()
    {
        QWidget owner;
        MivoProcessDialog dialog(&owner);
        QMetaObject::invokeMethod(&dialog, "slotProcessDlg");  // delivered before exec()
        QCoreApplication::processEvents();
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void cannotBeClosedWhileRunning()
    {
        QWidget owner;
        MivoProcessDialog dialog(&owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.close());
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QMetaObject::invokeMethod(&dialog, "slotProcessDlg");
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TstProcessDialog)
#include "tst_processdialog.moc"
