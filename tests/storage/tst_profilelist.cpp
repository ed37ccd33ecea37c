// The per-product profile list (group PROFILE_LIST of the product's Config.ini): what is read,
// what is written and left alone, and the names and products that are refused.

#include "storage/paths.h"
#include "storage/profilelist.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <memory>

class TestProfileList : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a new default environment, then seedUserConfigDir, which must
    // succeed, so every test starts from the same user folder.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        QVERIFY(seedUserConfigDir());
    }
    // Dropping the environment after each test lets the next init build a fresh one.
    void cleanup() { m_env.reset(); }

    // Count 3 with keys 1 to 5: three names; after a removal Count 2, keys 1 and 2 rewritten,
    // keys 3 to 5 and the other groups as they were.
    void roundTripKeepsTheTail()
    {
        const QString path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
        // The product's folder is created first so the QSettings below can write the file.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            // This QSettings ends with its block, which writes the file before readProfileList
            // opens it.
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("PROFILE_LIST/Count"), 3);
            for (int i = 1; i <= 5; ++i)
                s.setValue(QStringLiteral("PROFILE_LIST/%1").arg(i), QStringLiteral("N%1").arg(i));
            s.setValue(QStringLiteral("Other/Key"), 7);
        }
        // Count 3 limits the result to N1 to N3 although keys 4 and 5 exist.
        QStringList names = readProfileList(QStringLiteral("VELDRAKE2"));
        QCOMPARE(names, QStringList({"N1", "N2", "N3"}));
        names.removeAt(0);
        QVERIFY(writeProfileList(QStringLiteral("VELDRAKE2"), names));
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("PROFILE_LIST/Count")).toInt(), 2);
        QCOMPARE(s.value(QStringLiteral("PROFILE_LIST/1")).toString(), QStringLiteral("N2"));
        QCOMPARE(s.value(QStringLiteral("PROFILE_LIST/2")).toString(), QStringLiteral("N3"));
        // Key 3 still holds its old N3: writing two names rewrites Count and keys 1 and 2, and
        // removes nothing.
        QCOMPARE(s.value(QStringLiteral("PROFILE_LIST/3")).toString(), QStringLiteral("N3"));
        QCOMPARE(s.value(QStringLiteral("PROFILE_LIST/5")).toString(), QStringLiteral("N5"));
        QCOMPARE(s.value(QStringLiteral("Other/Key")).toInt(), 7);
        // Reading back obeys the new Count 2, so the stale keys 3 to 5 stay hidden.
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), QStringList({"N2", "N3"}));
    }

    // A stored Count is bounded to 0-200; names that cannot name a profile file are left out.
    void readIsBounded_data()
    {
        // A negative Count reads as 0; Count 5 with no numbered keys gives 0 names, so missing
        // keys are skipped rather than read as empty; a huge Count stops at 200.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("negative") << -4 << 0;
        QTest::newRow("missing keys") << 5 << 0;
        QTest::newRow("huge") << 1000000 << 200;
    }
    void readIsBounded()
    {
        QFETCH(int, count);
        QFETCH(int, expected);
        const QString path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("PROFILE_LIST/Count"), count);
            // Numbered keys 1 to 250 are written only for counts above 5, which gives the huge row
            // more keys than the cap of 200.
            if (count > 5)
                for (int i = 1; i <= 250; ++i)
                    s.setValue(QStringLiteral("PROFILE_LIST/%1").arg(i), QStringLiteral("P%1").arg(i));
        }
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")).size(), expected);
    }

    void invalidNamesLeftOut()
    {
        const QString path = productConfigIniPath(QStringLiteral("VELDRAKE2"));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QSettings s(path, QSettings::IniFormat);
            // The empty name, the path-like names and the DefaultProfile template name are
            // dropped, and the good names keep their order.
            const QStringList stored = {"good", "../evil", "", "DefaultProfile", "a/b", "also good"};
            s.setValue(QStringLiteral("PROFILE_LIST/Count"), stored.size());
            for (int i = 0; i < stored.size(); ++i)
                s.setValue(QStringLiteral("PROFILE_LIST/%1").arg(i + 1), stored[i]);
        }
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), QStringList({"good", "also good"}));
    }

    // No product, or one that cannot be a directory name: an empty list, nothing written.
    void invalidProductWritesNothing_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("path") << QStringLiteral("a/../../x");
    }
    void invalidProductWritesNothing()
    {
        QFETCH(QString, product);
        // productConfigIniPath gives an empty path for these names, so there is no per-product
        // file at all.
        QVERIFY(productConfigIniPath(product).isEmpty());
        QVERIFY(!writeProfileList(product, {QStringLiteral("A")}));
        QVERIFY(readProfileList(product).isEmpty());
        // The program's own Config.ini is checked too: an empty per-product path must not send the
        // list there.
        QSettings own(configDirPath() + QStringLiteral("/Config.ini"), QSettings::IniFormat);
        QVERIFY(!own.contains(QStringLiteral("PROFILE_LIST/Count")));
    }

    void moreThan200NotWritten()
    {
        QStringList names;
        // With 201 names, one over the cap, the write is refused as a whole rather than cut short.
        for (int i = 0; i < 201; ++i)
            names << QStringLiteral("P%1").arg(i);
        QVERIFY(!writeProfileList(QStringLiteral("VELDRAKE2"), names));
        names.removeLast();
        // Exactly 200 are written and read back in the same order.
        QVERIFY(writeProfileList(QStringLiteral("VELDRAKE2"), names));
        QCOMPARE(readProfileList(QStringLiteral("VELDRAKE2")), names);
    }

private:
    // Held by the test object so init and cleanup can limit its life to a single test.
    std::unique_ptr<TestEnv> m_env;
};

QTEST_GUILESS_MAIN(TestProfileList)
#include "tst_profilelist.moc"
