// The road of the tests to outside programs: what a program that is missing, crashes or hangs
// becomes, and that one that ran to its end passes its exit code and output on.

#include "support/runtool.h"

#include <QtTest>

class TestRunTool : public QObject {
    Q_OBJECT

private slots:
    void failuresNameTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("failure");
        QTest::newRow("not on PATH") << "mousecfg-no-such-tool" << QStringList() << 20000
                                     << "mousecfg-no-such-tool is missing: it is not installed or not on PATH";
        QTest::newRow("no such file") << "/nonexistent/mousecfg-tool" << QStringList() << 20000
                                      << "/nonexistent/mousecfg-tool is missing: no such file";
        QTest::newRow("crashes") << "sh" << QStringList{"-c", "kill -SEGV $$"} << 20000 << "sh crashed";
        QTest::newRow("hangs") << "sh" << QStringList{"-c", "exec sleep 30"} << 200 << "sh did not end within 0.2 s";
    }
    void failuresNameTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, timeoutMs);
        QFETCH(QString, failure);
        const ToolRun run = runTool(program, args, {}, timeoutMs);
        QVERIFY(!run.ok());
        QVERIFY2(run.failure.startsWith(failure), qPrintable(run.failure));
    }

    void startedProgramsToo()
    {
        QProcess process;
        process.start(QStringLiteral("mousecfg-no-such-tool"), QStringList());
        const ToolRun run = waitStarted(process);
        QVERIFY2(run.failure.startsWith(QStringLiteral("mousecfg-no-such-tool is missing")), qPrintable(run.failure));
    }

    // Ran to its end: its exit code, whatever it is, and what it printed are the caller's.
    void endedRunsPassOn()
    {
        const ToolRun echoed = runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cat; echo oops >&2; exit 3")},
                                       "typed");
        QVERIFY2(echoed.ok(), qPrintable(echoed.failure));
        QCOMPARE(echoed.exitCode, 3);
        QCOMPARE(echoed.output, QStringLiteral("typed"));
        QCOMPARE(echoed.errors, QStringLiteral("oops\n"));
    }
};

QTEST_GUILESS_MAIN(TestRunTool)
#include "tst_runtool.moc"
