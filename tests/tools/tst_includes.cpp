// The folders' includes against the table of docs/architecture.md: the source tree itself, the
// layering the table promises, and the check on small trees made for each case.

#include "tools/includerules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// low's cell holds no backquoted name, so low may include only itself; high may include all of
// low; plain only low/shared.h. check() appends extraRows straight after the last row, so an added
// row joins the table.
const QString kFixtureTable = QStringLiteral(
    "# Fixture\n"
    "\n"
    "| folder | may include |\n"
    "|---|---|\n"
    "| `low` | nothing else |\n"
    "| `high` | `low` |\n"
    "| `plain` | only `low/shared.h` |\n");

// Makes the parent directories first, so a case can name a file in a subfolder not yet created;
// false on any failure, which the caller's QVERIFY turns into a failed case.
bool writeFile(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The compile-time MOUSECFG_SOURCE_DIR is the root of the tree checked and of
// docs/architecture.md.
QString sourceDir()
{
    return QStringLiteral(MOUSECFG_SOURCE_DIR);
}

}  // namespace

// Each slot reads its rules afresh; only readDocumentedRules writes m_error, which a failing
// QVERIFY2 then prints.
class TstIncludes : public QObject {
    Q_OBJECT
private slots:
    // The tree as it is: every include is one the table allows, and every folder is in the table.
    void sourceTreeFollowsTheTable()
    {
        IncludeRules rules;
        QVERIFY2(readDocumentedRules(rules), qPrintable(m_error));
        const QStringList problems = checkIncludes(sourceDir(), rules);
        // The leading newline puts the first problem on its own line in the failure message.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(QLatin1Char('\n'))));
    }

    // What the table must keep saying, so that the tree check above cannot be met by widening it.
    void documentedLayers_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("allowed");
        // A row expecting false fails if the table ever grants that folder this include; a row
        // expecting true fails if the grant is removed.
        QTest::newRow("pages, device") << "pages" << "device/dpireport.h" << false;
        QTest::newRow("macro, device") << "macro" << "device/applyworker.h" << false;
        QTest::newRow("device, widgets") << "device" << "widgets/mivomessagebox.h" << false;
        QTest::newRow("device, pages") << "device" << "pages/buttons/mivobtnwindow.h" << false;
        QTest::newRow("device, macro") << "device" << "macro/macrodialog.h" << false;
        QTest::newRow("device, app") << "device" << "app/mousecfgwidget.h" << false;
        QTest::newRow("device, storage") << "device" << "storage/records.h" << true;
        QTest::newRow("platform, storage") << "platform" << "storage/records.h" << false;
        QTest::newRow("platform, device") << "platform" << "device/devices.h" << false;
        QTest::newRow("storage, platform") << "storage" << "platform/clock.h" << false;
        QTest::newRow("osd, runtime files") << "osd" << "platform/runtimefiles.h" << true;
        QTest::newRow("osd, rest of platform") << "osd" << "platform/clock.h" << false;
        QTest::newRow("osd, storage") << "osd" << "storage/paths.h" << false;
        // True through the own-folder rule in allows, whatever the table's pages row says.
        QTest::newRow("pages, pages") << "pages" << "pages/pageslog.h" << true;
    }
    void documentedLayers()
    {
        QFETCH(QString, folder);
        QFETCH(QString, include);
        QFETCH(bool, allowed);
        IncludeRules rules;
        QVERIFY2(readDocumentedRules(rules), qPrintable(m_error));
        QCOMPARE(rules.allows(folder, include), allowed);
    }

    // A small tree under the fixture table: folders low, high and plain (each with a
    // CMakeLists.txt) plus the case's files; `extraRows` are added to the table.
    void check_data()
    {
        // Paths and their texts alternate in one flat list.
        QTest::addColumn<QStringList>("files");  // path, text, path, text, ...
        QTest::addColumn<QString>("extraRows");
        QTest::addColumn<QStringList>("problems");
        // high's row names low, so any header of low is allowed.
        QTest::newRow("allowed folder")
            << QStringList{"high/b.cpp", "#include \"low/a.h\"\n"} << QString() << QStringList();
        // low's set is empty, yet its own headers are allowed.
        QTest::newRow("own folder")
            << QStringList{"low/a.cpp", "#include \"low/a.h\"\n"} << QString() << QStringList();
        QTest::newRow("forbidden")
            << QStringList{"low/a.cpp", "#include <vector>\n#include \"high/b.h\"\n"} << QString()
            << QStringList{"low/a.cpp:2: low may not include \"high/b.h\""};
        // A file in a subfolder is checked under its top-level folder and reported by its path
        // from the tree root.
        QTest::newRow("forbidden, in a subfolder")
            << QStringList{"high/sub/c.h", "#pragma once\n#include \"plain/p.h\"\n"} << QString()
            << QStringList{"high/sub/c.h:2: high may not include \"plain/p.h\""};
        QTest::newRow("the one header allowed")
            << QStringList{"plain/p.cpp", "#include \"low/shared.h\"\n"} << QString() << QStringList();
        QTest::newRow("another header of that folder")
            << QStringList{"plain/p.cpp", "#include \"low/shared.h\"\n#include \"low/other.h\"\n"} << QString()
            << QStringList{"plain/p.cpp:2: plain may not include \"low/other.h\""};
        // The pattern allows whitespace before the # and between # and include.
        QTest::newRow("spaces in the directive")
            << QStringList{"low/a.cpp", "  #  include \"high/b.h\"\n"} << QString()
            << QStringList{"low/a.cpp:1: low may not include \"high/b.h\""};
        // A .cpp makes extra a source folder, and it has no row.
        QTest::newRow("folder missing from the table")
            << QStringList{"extra/e.cpp", "int e;\n"} << QString() << QStringList{"folder extra is not in the table"};
        // A CMakeLists.txt alone also makes a source folder.
        QTest::newRow("folder with only a CMakeLists.txt")
            << QStringList{"extra/CMakeLists.txt", ""} << QString() << QStringList{"folder extra is not in the table"};
        // extraRows adds a row for gone, which no directory in the tree matches.
        QTest::newRow("table row of a folder that is gone")
            << QStringList() << QString("| `gone` | `low` |\n") << QStringList{"folder gone of the table is not in the tree"};
        // No support folder exists and docs holds only a .md, so neither is a source folder: their
        // includes, and b.moc without a slash, are skipped, and notes.md is never scanned.
        QTest::newRow("no source folder: own paths and moc files")
            << QStringList{"high/b.cpp", "#include \"support/x.h\"\n#include \"b.moc\"\n#include \"docs/x.h\"\n",
                           "docs/notes.md", "#include \"high/b.h\"\n"}
            << QString() << QStringList();
        // build holds a CMakeCache.txt and .cache is hidden, so neither is scanned nor reported
        // missing from the table.
        QTest::newRow("build tree and hidden folder left out")
            << QStringList{"build/CMakeCache.txt", "", "build/gen.cpp", "#include \"high/b.h\"\n",
                           ".cache/x.cpp", "#include \"high/b.h\"\n"}
            << QString() << QStringList();
        // Neither line starts with #, which the pattern requires after optional whitespace.
        QTest::newRow("behind // or in a string: not an include")
            << QStringList{"low/a.cpp", "// #include \"high/b.h\"\nconst char* s = \"#include \\\"high/b.h\\\"\";\n"}
            << QString() << QStringList();
        QTest::newRow("in a block comment: still an include")
            << QStringList{"low/a.cpp", "/*\n#include \"high/b.h\"\n*/\n"} << QString()
            << QStringList{"low/a.cpp:2: low may not include \"high/b.h\""};
        // Written in one order, the three problems come back in sorted string order.
        QTest::newRow("several, sorted")
            << QStringList{"plain/p.cpp", "#include \"high/b.h\"\n", "low/a.cpp", "#include \"plain/p.h\"\n",
                           "extra/e.h", ""}
            << QString()
            << QStringList{"folder extra is not in the table", "low/a.cpp:1: low may not include \"plain/p.h\"",
                           "plain/p.cpp:1: plain may not include \"high/b.h\""};
    }
    void check()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, extraRows);
        QFETCH(QStringList, problems);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        // The three table folders always exist, so their rows never raise "not in the tree"; each
        // case then adds only its own files.
        for (const char* folder : {"low", "high", "plain"})
            QVERIFY(writeFile(tree.filePath(QStringLiteral("%1/CMakeLists.txt").arg(QLatin1String(folder))), QString()));
        // The i + 1 bound skips a trailing path that has no text.
        for (int i = 0; i + 1 < files.size(); i += 2)
            QVERIFY(writeFile(tree.filePath(files[i]), files[i + 1]));
        IncludeRules rules;
        QString error;
        QVERIFY2(parseIncludeRules(kFixtureTable + extraRows, rules, &error), qPrintable(error));
        QCOMPARE(checkIncludes(tree.path(), rules), problems);
    }

    void tableThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::newRow("no table") << "# Architecture\n\nNo table here.\n";
        QTest::newRow("another table") << "| library | links |\n|---|---|\n| `a` | `b` |\n";
        QTest::newRow("no rows") << "| folder | may include |\n|---|---|\n\nText.\n";
        // low is not backquoted, so the first cell yields no name.
        QTest::newRow("a row without a folder") << "| folder | may include |\n|---|---|\n| low | `high` |\n";
    }
    void tableThatCannotBeRead()
    {
        QFETCH(QString, markdown);
        IncludeRules rules;
        QString error;
        QVERIFY(!parseIncludeRules(markdown, rules, &error));
        // Every failing return of parseIncludeRules sets a reason, and this holds each case to
        // that.
        QVERIFY(!error.isEmpty());
    }

private:
    // Reads the real docs/architecture.md; on failure the reason is left in m_error for the
    // caller's QVERIFY2.
    bool readDocumentedRules(IncludeRules& rules)
    {
        QFile doc(sourceDir() + QStringLiteral("/docs/architecture.md"));
        if (!doc.open(QIODevice::ReadOnly | QIODevice::Text)) {
            m_error = doc.fileName() + QStringLiteral(": ") + doc.errorString();
            return false;
        }
        return parseIncludeRules(QString::fromUtf8(doc.readAll()), rules, &m_error);
    }

    QString m_error;
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication, as these checks need only files and text.
QTEST_GUILESS_MAIN(TstIncludes)
#include "tst_includes.moc"
