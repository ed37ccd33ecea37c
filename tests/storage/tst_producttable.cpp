/*
 * Pins the quirk flags that productQuirks returns for product names. A name matches only exactly:
 * case and a trailing space count, and an unmatched or empty name gets every flag false. Each row
 * gives one name and five expected flags, and quirksByName compares them field by field.
 */
#include "storage/producttable.h"

#include <QtTest>

class TestProductTable : public QObject {
    Q_OBJECT
private slots:
    void quirksByName_data();
    void quirksByName();
};

void TestProductTable::quirksByName_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("listPictures");
    QTest::addColumn<bool>("fixedViews");
    QTest::addColumn<bool>("lightingOnProfile0");
    QTest::addColumn<bool>("short3327");
    QTest::addColumn<bool>("startsWithListPictures");
    QTest::newRow("unknown") << "VELDRAKE3" << false << false << false << false << false;
    QTest::newRow("empty") << "" << false << false << false << false << false;
    QTest::newRow("shipped product") << "VELDRAKE2" << true << false << false << false << false;
    QTest::newRow("list, lower case") << "q213-rgb2" << false << false << false << false << false;
    QTest::newRow("list") << "Q213-RGB2" << true << false << false << false << false;
    // One name can carry several quirks at once; SELKAN has two.
    QTest::newRow("list and short range") << "SELKAN" << true << false << false << true << false;
    QTest::newRow("short range only") << "Q356-RGB" << false << false << false << true << false;
    QTest::newRow("short range, lower case") << "q356-rgb" << false << false << false << false << false;
    // Only this name sets fixed view buttons together with list pictures at start.
    QTest::newRow("fixed view buttons, list pictures at start") << "Wireless Mouse" << false << true << false << false << true;
    QTest::newRow("lighting on profile 0") << "6190" << false << false << true << false << false;
    // One trailing space is enough to lose the 6190 match.
    QTest::newRow("near 6190") << "6190 " << false << false << false << false << false;
}

void TestProductTable::quirksByName()
{
    QFETCH(QString, product);
    const ProductQuirks q = productQuirks(product);
    QTEST(q.modelListButtonPictures, "listPictures");
    QTEST(q.fixedViewButtons, "fixedViews");
    QTEST(q.lightingOnProfile0, "lightingOnProfile0");
    QTEST(q.shortSensor3327Range, "short3327");
    QTEST(q.startsWithModelListPictures, "startsWithListPictures");
}

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestProductTable)
#include "tst_producttable.moc"
