// Stamps of shipped files: taken at every call outside a steady scope, once per path inside one,
// taken afresh once the outermost scope ends.

#include "storage/shippedfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contents), qint64(contents.size()));
}

} // namespace

class TestShippedFiles : public QObject {
    Q_OBJECT
private slots:
    void stampsHeldOnlyWhileSteady();
};

void TestShippedFiles::stampsHeldOnlyWhileSteady()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    const QString other = dir.filePath(QStringLiteral("LangConfig.ini"));

    // Outside a scope every call looks at the file.
    QVERIFY(!shippedFileStamp(path).exists);
    writeFile(path, "[Config]\nA=1\n");
    const FileStamp first = shippedFileStamp(path);
    QVERIFY(first.exists);
    QCOMPARE(first.size, qint64(13));

    {
        const SteadyShippedFiles steady;
        QCOMPARE(shippedFileStamp(path), first);
        writeFile(path, "[Config]\nA=22\n");
        QCOMPARE(shippedFileStamp(path), first);  // held
        // A path first asked inside the scope is taken then, and held from then on.
        QVERIFY(!shippedFileStamp(other).exists);
        writeFile(other, "[Language]\n");
        QVERIFY(!shippedFileStamp(other).exists);
        {
            const SteadyShippedFiles inner;
            QCOMPARE(shippedFileStamp(path), first);
        }
        // The inner scope's end does not let go of what the outer one holds.
        QCOMPARE(shippedFileStamp(path), first);
    }

    // Once the outermost scope ends, the files are looked at again.
    QCOMPARE(shippedFileStamp(path).size, qint64(14));
    QVERIFY(shippedFileStamp(other).exists);
}

QTEST_GUILESS_MAIN(TestShippedFiles)
#include "tst_shippedfiles.moc"
