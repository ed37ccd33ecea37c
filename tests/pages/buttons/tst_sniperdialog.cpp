/*
 * Tests the sniper dialog, whose slider range, starting value and DPI label depend on the sensor
 * number stored under MouseSenSor/1 in the shipped settings. Each test writes that key before
 * building the dialog and may preset a value with setSniperValue. It then reads back the slider,
 * sniperValue and the label text. A ButtonDialogEnv is created in init and deleted in cleanup
 * around each test function, and the size test builds the dialog at two UI scales.
 */
#include "pages/buttons/mivosniperwindow.h"

#include "buttondialogtest.h"
#include "widgets/mivolabel.h"
#include "widgets/mivoslider.h"

#include <QToolButton>
#include <QtTest>

class TestSniperDialog : public QObject {
    Q_OBJECT

    ButtonDialogEnv* m_env = nullptr;

private slots:
    void init() { m_env = new ButtonDialogEnv; }
    void cleanup()
    {
        delete m_env;
        m_env = nullptr;
    }

    void presetsBySensor_data();
    void presetsBySensor();
    void unknownSensorKeepsZeroUntilTheSliderMoves();
    void okAndCancel();
    void sizeAndTexts_data();
    void sizeAndTexts();
};

void TestSniperDialog::presetsBySensor_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("preset");  // -1: none
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("dpi");
    // For 3325 and 3327 a preset outside 1-10 gives 3, the value of a fresh dialog, while 7 is
    // kept. The labels follow the value: with 3325, 3 shows 300 and 7 shows 700; with 3212, 16
    // shows 600 and 20 shows 760.
    QTest::newRow("3325 fresh") << 3325 << -1 << 1 << 10 << 3 << "300";
    QTest::newRow("3325 preset 12") << 3325 << 12 << 1 << 10 << 3 << "300";
    QTest::newRow("3325 preset 7") << 3325 << 7 << 1 << 10 << 7 << "700";
    QTest::newRow("3327 preset 0") << 3327 << 0 << 1 << 10 << 3 << "400";
    QTest::newRow("3333 preset 1: kept, but the slider starts at 2") << 3333 << 1 << 2 << 10 << 2 << "200";
    QTest::newRow("3389 fresh") << 3389 << -1 << 2 << 20 << 6 << "300";
    QTest::newRow("3212 preset 16") << 3212 << 16 << 16 << 32 << 16 << "600";
    QTest::newRow("3212 preset 40") << 3212 << 40 << 16 << 32 << 16 << "600";
    QTest::newRow("3212 preset 20") << 3212 << 20 << 16 << 32 << 20 << "760";
    QTest::newRow("3104 preset 14") << 3104 << 14 << 14 << 26 << 14 << "500";
    QTest::newRow("3104 preset 255") << 3104 << 255 << 14 << 26 << 14 << "500";
}

void TestSniperDialog::presetsBySensor()
{
    QFETCH(int, sensor);
    QFETCH(int, preset);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, dpi);
    setShippedKey("MouseSenSor/1", sensor);
    MivoSniperWindow dialog;
    // Rows with -1 skip setSniperValue, so the dialog keeps what it chose from the sensor alone.
    if (preset >= 0)
        dialog.setSniperValue(uchar(preset));
    QCOMPARE(dialog.slider()->minimum(), minimum);
    QCOMPARE(dialog.slider()->maximum(), maximum);
    QCOMPARE(dialog.slider()->value(), value);
    // In every row sniperValue equals the slider's value, so a replaced preset is also what the
    // dialog reports.
    QCOMPARE(int(dialog.sniperValue()), value);
    QCOMPARE(dialog.valueLabel()->m_Text, dpi);
}

// A sensor without a rule: no step is replaced, and a fresh dialog keeps 0 although the slider
// shows 1, until the slider moves.
void TestSniperDialog::unknownSensorKeepsZeroUntilTheSliderMoves()
{
    setShippedKey("MouseSenSor/1", 3395);
    MivoSniperWindow dialog;
    QCOMPARE(dialog.slider()->minimum(), 1);
    QCOMPARE(dialog.slider()->maximum(), 10);
    QCOMPARE(dialog.slider()->value(), 1);
    QCOMPARE(int(dialog.sniperValue()), 0);
    dialog.setSniperValue(40);
    QCOMPARE(int(dialog.sniperValue()), 10);  // the slider brought it into its range
    dialog.slider()->setValue(5);
    QCOMPARE(int(dialog.sniperValue()), 5);
    QCOMPARE(dialog.valueLabel()->m_Text, QStringLiteral("300"));  // 3395: 50 x (5 + 1)

    // With the key removed there is no sensor at all: the value stays 0 and the label shows "0".
    removeShippedKey("MouseSenSor/1");
    MivoSniperWindow none;
    QCOMPARE(int(none.sniperValue()), 0);
    QCOMPARE(none.valueLabel()->m_Text, QStringLiteral("0"));
}

void TestSniperDialog::okAndCancel()
{
    setShippedKey("MouseSenSor/1", 3325);
    MivoSniperWindow dialog;
    // Accepting an untouched dialog reports the 3325 default of 3. The same dialog is then run
    // again to check that Cancel and Escape both reject.
    QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.okButton()); }), int(QDialog::Accepted));
    QCOMPARE(int(dialog.sniperValue()), 3);
    QCOMPARE(runDialog(dialog, [&] { clickWidget(dialog.cancelButton()); }), int(QDialog::Rejected));
    QCOMPARE(runDialog(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), int(QDialog::Rejected));
}

void TestSniperDialog::sizeAndTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("slider");
    // Dialog and slider grow by the scale factor: 400×258 at 1.0 becomes 600×387 at 1.5, and
    // 250×30 becomes 375×45.
    QTest::newRow("1.0") << 1.0 << QSize(400, 258) << QSize(250, 30);
    QTest::newRow("1.5") << 1.5 << QSize(600, 387) << QSize(375, 45);
}

void TestSniperDialog::sizeAndTexts()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QSize, slider);
    setUiScale(scale);
    MivoSniperWindow dialog;
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.slider()->size(), slider);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(dialog.titleLabel()->m_Text, QStringLiteral("Sniper Setting"));
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.okButton()->objectName(), QStringLiteral("msgBoxYesBtn"));
    // The style sheet names the image by an absolute path under the environment's application
    // directory, followed by the closing quote.
    QVERIFY(dialog.slider()->styleSheet().contains(m_env->appDir() + QStringLiteral("/skin/pspeed.png\"")));
}

QTEST_MAIN(TestSniperDialog)
#include "tst_sniperdialog.moc"
