// Settings files read through the parsed-contents cache: a change on disk shows at the next read
// even when the file keeps its size and time, the screen's verdict follows the contents, and
// more files than the cache keeps still read right.

#include "storage/settingsfilecache.h"

#include <QDateTime>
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

QVariant valueOf(const QString& path, const QString& key)
{
    SettingsSnapshot s;
    if (!readSettingsFileCached(path, s))
        return QStringLiteral("refused");
    return s.value(key, QStringLiteral("missing"));
}

// A value Qt's reader must never see: a list claiming two billion elements.
const QByteArray kHostile = "[Config]\nA=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";

} // namespace

class TestSettingsFileCache : public QObject {
    Q_OBJECT
private slots:
    void sameSizeAndTimeStillReadsTheNewContents();
    void screenFollowsTheContents();
    void moreFilesThanKept();
};

void TestSettingsFileCache::sameSizeAndTimeStillReadsTheNewContents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")), QVariant(QStringLiteral("missing")));

    writeFile(path, "[Config]\nA=1\n");
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")).toInt(), 1);
    const QDateTime written = QFileInfo(path).lastModified();

    // Rewritten in place, same length, its time put back: only the contents tell.
    writeFile(path, "[Config]\nA=2\n");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
    f.close();
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")).toInt(), 2);

    QVERIFY(QFile::remove(path));
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")), QVariant(QStringLiteral("missing")));
}

void TestSettingsFileCache::screenFollowsTheContents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    writeFile(path, kHostile);
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")), QVariant(QStringLiteral("refused")));
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")), QVariant(QStringLiteral("refused")));

    writeFile(path, "[Config]\nA=7\n");
    QCOMPARE(valueOf(path, QStringLiteral("Config/A")).toInt(), 7);

    // Refused again as soon as it turns hostile; the snapshot given before is left as it was.
    writeFile(path, kHostile);
    SettingsSnapshot held;
    QVERIFY(held.loadData("[Config]\nA=9\n"));
    QVERIFY(!readSettingsFileCached(path, held));
    QCOMPARE(held.value(QStringLiteral("Config/A")).toInt(), 9);
}

void TestSettingsFileCache::moreFilesThanKept()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        paths.append(dir.filePath(QStringLiteral("f%1.ini").arg(i)));
        writeFile(paths.last(), QByteArray("[Config]\nA=") + QByteArray::number(i) + '\n');
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(valueOf(paths.at(i), QStringLiteral("Config/A")).toInt(), i);
    }
}

QTEST_GUILESS_MAIN(TestSettingsFileCache)
#include "tst_settingsfilecache.moc"
