// The emulated mouse is the oracle of the device tests, so its own checks are tested here with
// hand-made frames (never with the program's encoders).

#include "emulator/controlfile.h"
#include "emulator/emulatedhidraw.h"
#include "emulator/emulatedmouse.h"
#include "emulator/emulatorswitch.h"
#include "emulator/plugcontrol.h"
#include "platform/clock.h"
#include "platform/devicewatcher.h"
#include "platform/hid.h"
#include "platform/timers.h"
#include "support/handover.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
using Bytes = std::vector<uint8_t>;

// A frame from its bytes b2 onward, with ID 5 and the checksum filled in.
Bytes frame(std::initializer_list<int> fromB2)
{
    Bytes f(33, 0);
    f[0] = 5;
    size_t i = 2;
    for (int b : fromB2)
        f[i++] = static_cast<uint8_t>(b);
    unsigned sum = 0;
    for (int k = 2; k <= 7; ++k)
        sum += f[static_cast<size_t>(k)];
    f[1] = static_cast<uint8_t>((sum & 0xFF) ^ 0x66);
    return f;
}

// Commits a settings table: profile 0 current at DPI stage 2, the five profiles at 125, 250, 500,
// 1000 and 250 Hz.
void commitSettings(EmulatedMouse& mouse, int handle)
{
    const Bytes data = frame({0xFA, 0x01, 0, 0, 19, 0xD1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 8, 4, 2, 1, 4, 0x1F, 2, 1});
    const Bytes commit = frame({0xFA, 0x01, 0x7F, 0, 1, 0xD3, 0x1A});
    mouse.write(handle, data.data(), data.size());
    mouse.write(handle, commit.data(), commit.size());
}

// The status reports waiting on the handle as "profile stage rate"; other reports are dropped.
QStringList statusReports(EmulatedMouse& mouse, int handle)
{
    QStringList found;
    uint8_t r[33];
    while (mouse.readTimeout(handle, r, 33, 0) > 0) {
        if (r[3] == 0x49)
            found << QStringLiteral("%1 %2 %3").arg(r[4]).arg(r[5]).arg(r[6]);
    }
    return found;
}

QString held(const EmulatedMouse& mouse)
{
    return QStringLiteral("%1 %2 %3").arg(mouse.currentProfile()).arg(mouse.currentDpiStage()).arg(mouse.currentRateCode());
}

// One change a person makes to the control file, and the status reports the look after it finds.
struct ControlStep {
    enum Action { Append, Rewrite, Replace, Remove } action;
    QByteArray text;
    QStringList reports;
};
using ControlSteps = QVector<ControlStep>;

bool apply(const ControlStep& step, const QString& path)
{
    switch (step.action) {
    case ControlStep::Append:
    case ControlStep::Rewrite: {
        QFile f(path);
        const auto mode = step.action == ControlStep::Append ? QIODevice::Append : QIODevice::Truncate;
        return f.open(QIODevice::WriteOnly | mode) && f.write(step.text) == step.text.size();
    }
    case ControlStep::Replace: {
        QFile f(path + QStringLiteral(".new"));
        if (!f.open(QIODevice::WriteOnly) || f.write(step.text) != step.text.size())
            return false;
        f.close();
        return ::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
    }
    case ControlStep::Remove:
        return QFile::remove(path);
    }
    return false;
}
// Stands by while the control file reader looks at a FIFO. Should a look open the FIFO and wait
// for a writer, the guard becomes that writer once kBoundMs have passed, and again for every
// further look, so that the test fails instead of hanging. An empty path guards nothing.
class FifoWriterGuard {
public:
    static constexpr int kBoundMs = 5000;

    explicit FifoWriterGuard(QByteArray path)
        : m_path(std::move(path))
    {
        if (!m_path.isEmpty())
            m_thread = std::thread([this] { run(); });
    }
    ~FifoWriterGuard() { stop(); }
    FifoWriterGuard(const FifoWriterGuard&) = delete;
    FifoWriterGuard& operator=(const FifoWriterGuard&) = delete;

    // Ends the guard; true when it had to write to let a look go on.
    bool stop()
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_stopped = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_cv.wait_for(lock, std::chrono::milliseconds(kBoundMs), [this] { return m_stopped; }))
            return;
        while (!m_stopped) {
            // Opens only while a reader has the FIFO open (or waits in its open).
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
            m_cv.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopped; });
        }
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopped = false;
    bool m_released = false;
    std::thread m_thread;
};
}  // namespace

Q_DECLARE_METATYPE(ControlSteps)

class TstEmulator : public QObject {
    Q_OBJECT
private slots:
    void init() { setDeviceClock(&m_clock); }
    void cleanup()
    {
        setDeviceClock(nullptr);
        setHidBackend(nullptr);
    }

    void checksEveryFrame_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("complaint");
        Bytes good = frame({0xFA, 0x46, 0, 0, 0, 0});
        QTest::newRow("good") << good << QString();
        Bytes sum = good;
        sum[1] ^= 1;
        QTest::newRow("checksum") << sum << "checksum";
        Bytes id = good;
        id[0] = 6;
        QTest::newRow("report id") << id << "report ID";
        Bytes marker = frame({0xFB, 0x46, 0, 0, 0, 0});
        QTest::newRow("marker") << marker << "marker";
        QTest::newRow("length byte") << frame({0xFA, 0x01, 0, 0, 26, 0xD1}) << "length byte";
        Bytes pad = frame({0xFA, 0x01, 0, 0, 1, 0xD1, 7});
        pad[20] = 1;
        QTest::newRow("padding") << pad << "not zero";
        QTest::newRow("short") << Bytes(32, 0) << "length 32";
    }
    void checksEveryFrame()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, complaint);
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        QVERIFY(h >= 0);
        QCOMPARE(mouse.write(h, bytes.data(), bytes.size()), int(bytes.size()));
        const QStringList errors = mouse.protocolErrors();
        if (complaint.isEmpty())
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        else
            QVERIFY2(errors.join('\n').contains(complaint), qPrintable(errors.join('\n')));
        QCOMPARE(mouse.writeCount(), 1);
        mouse.close(h);
    }

    // Data frames are staged; only the commit frame makes them what the mouse holds.
    void commitsStagedTables()
    {
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        auto send = [&](const Bytes& f) { mouse.write(h, f.data(), f.size()); };
        send(frame({0xFA, 0x46, 0, 0, 0, 0}));
        send(frame({0xFA, 0x02, 0x00, 0x00, 1, 0xD1, 3}));
        send(frame({0xFA, 0x02, 0x01, 0x00, 5, 0xD2, 1, 0x11, 0, 0x12, 0}));
        QCOMPARE(mouse.committedTable(2), Bytes(41, 0));
        send(frame({0xFA, 0x02, 0x7F, 0x00, 1, 0xD3, 0x1A}));
        Bytes expected(41, 0);
        expected[0] = 3;
        expected[1] = 1;
        expected[2] = 0x11;
        expected[4] = 0x12;
        QCOMPARE(mouse.committedTable(2), expected);
        QCOMPARE(mouse.commitCount(2), 1);
        send(frame({0xFA, 0x40, 0xF3, 0x02, 0, 0}));
        send(frame({0xFA, 0x46, 1, 0, 0, 0}));
        QCOMPARE(mouse.applyMasks(), std::vector<int>{2});
        QCOMPARE(mouse.batchBegins(), 1);
        QCOMPARE(mouse.batchEnds(), 1);
        QCOMPARE(mouse.framesOutsideBatch(), 0);
        QVERIFY2(mouse.protocolErrors().isEmpty(), qPrintable(mouse.protocolErrors().join('\n')));

        // an echo for every table, apply and batch frame, in order, byte for byte
        uint8_t buf[33];
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(mouse.readTimeout(h, buf, 33, 0), 33);
            QCOMPARE(Bytes(buf, buf + 33), mouse.writes()[static_cast<size_t>(i)]);
        }
        QCOMPARE(mouse.readTimeout(h, buf, 33, 0), 0);
        mouse.close(h);
    }

    void refusesBrokenTransfers_data()
    {
        QTest::addColumn<std::vector<Bytes>>("frames");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("commit without data") << std::vector<Bytes>{frame({0xFA, 0x01, 0x7F, 0, 1, 0xD3, 0x1A})}
                                             << "commit without data";
        QTest::newRow("next without first") << std::vector<Bytes>{frame({0xFA, 0x04, 0x18, 0, 1, 0xD2, 1})}
                                            << "without a first frame";
        QTest::newRow("beyond the table") << std::vector<Bytes>{frame({0xFA, 0x01, 0x10, 0, 4, 0xD1, 1, 2, 3, 4})}
                                          << "beyond the table";
        QTest::newRow("malformed commit") << std::vector<Bytes>{frame({0xFA, 0x01, 0, 0, 1, 0xD1, 1}),
                                                                frame({0xFA, 0x01, 0x7E, 0, 1, 0xD3, 0x1A})}
                                          << "malformed commit";
        QTest::newRow("macro first phase off slot 0")
            << std::vector<Bytes>{frame({0xFA, 0x05, 0xC8, 0, 1, 0xD1, 1})} << "first-frame phase";
    }
    void refusesBrokenTransfers()
    {
        QFETCH(std::vector<Bytes>, frames);
        QFETCH(QString, complaint);
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        for (const Bytes& f : frames)
            mouse.write(h, f.data(), f.size());
        QVERIFY2(mouse.protocolErrors().join('\n').contains(complaint), qPrintable(mouse.protocolErrors().join('\n')));
        mouse.close(h);
    }

    void answersBatteryQueries()
    {
        EmulatedMouse mouse;
        mouse.addReceiver();
        mouse.setBattery(1000, 1, 0, 8);
        const int h = mouse.open("/dev/hidraw0", 5);
        const Bytes query = frame({0xFA, 0x48, 0, 0, 0, 0});
        QCOMPARE(query[1], uint8_t(0x24));
        mouse.write(h, query.data(), query.size());
        uint8_t r[33] = {};
        QCOMPARE(mouse.readTimeout(h, r, 33, 50), 33);
        QCOMPARE(Bytes(r, r + 11), (Bytes{0x05, r[1], 0xFA, 0x48, 0xE8, 0x03, 1, 0, 0, 0, 8}));

        mouse.setAsleep(true);  // the receiver answers for a sleeping mouse with zeros
        mouse.write(h, query.data(), query.size());
        QCOMPARE(mouse.readTimeout(h, r, 33, 50), 33);
        QCOMPARE(Bytes(r + 3, r + 7), (Bytes{0x48, 0, 0, 0}));
        const Bytes table = frame({0xFA, 0x01, 0, 0, 1, 0xD1, 1});
        mouse.write(h, table.data(), table.size());  // no reply from a sleeping mouse
        QCOMPARE(mouse.readTimeout(h, r, 33, 150), 0);
        mouse.close(h);
    }

    // Every open handle of a node gets its own copy, at most 64 queued.
    void queuesPerHandle()
    {
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int a = mouse.open("/dev/hidraw0", 5);
        const int b = mouse.open("/dev/hidraw0", 5);
        for (int i = 0; i < 70; ++i)
            mouse.pushStatusReport(1, i % 8, 2, 0);
        uint8_t r[33];
        int fromA = 0;
        while (mouse.readTimeout(a, r, 33, 0) > 0)
            ++fromA;
        QCOMPARE(fromA, EmulatedMouse::kQueueLimit);
        QCOMPARE(mouse.readTimeout(b, r, 33, 0), 33);
        QCOMPARE(Bytes(r + 2, r + 8), (Bytes{0xFA, 0x49, 1, 0, 2, 0}));  // the oldest stays, newer ones dropped
        mouse.close(a);
        mouse.close(b);
    }

    // A status round ends when the thread that asked for the battery has read the reply; the state
    // dump counts them. Echoes, status reports and replies read by another thread are no round.
    void countsStatusRounds()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath("state.txt");
        EmulatedMouse mouse;
        mouse.addReceiver();
        mouse.setStateDumpPath(state);
        const int h = mouse.open("/dev/hidraw0", 5);
        const Bytes query = frame({0xFA, 0x48, 0, 0, 0, 0});
        const Bytes mark = frame({0xFA, 0x46, 0, 0, 0, 0});
        uint8_t r[33];
        mouse.write(h, query.data(), query.size());
        QCOMPARE(mouse.statusRounds(), 0);  // asked, not read yet
        QCOMPARE(mouse.readTimeout(h, r, 33, 0), 33);
        QCOMPARE(mouse.statusRounds(), 1);
        mouse.write(h, mark.data(), mark.size());
        mouse.pushStatusReport(1, 2, 4, 0);
        mouse.write(h, query.data(), query.size());
        std::thread other([&] {
            while (mouse.readTimeout(h, r, 33, 0) > 0) {
            }
        });
        other.join();
        QCOMPARE(mouse.statusRounds(), 1);
        mouse.write(h, query.data(), query.size());
        QCOMPARE(mouse.readTimeout(h, r, 33, 0), 33);
        QCOMPARE(mouse.statusRounds(), 2);
        QFile f(state);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(text.contains("\n[status]\ndpi_stage=2\nrate=4\nrounds=2\n"), qPrintable(text));
        mouse.close(h);
    }

    // The mouse's own buttons, as the control file's commands press them: each sends one status
    // report of what the mouse then holds.
    void buttonsSendWhatTheMouseHolds_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("report");  // the last one, "profile stage rate"
        QTest::newRow("profile: its own stage and rate") << QStringList{"profile 3"} << "2 1 2";
        QTest::newRow("dpi") << QStringList{"dpi 4"} << "0 3 8";
        QTest::newRow("rate 125") << QStringList{"rate 125"} << "0 2 8";
        QTest::newRow("rate 250") << QStringList{"rate 250"} << "0 2 4";
        QTest::newRow("rate 500") << QStringList{"rate 500"} << "0 2 2";
        QTest::newRow("rate 1000") << QStringList{"rate 1000"} << "0 2 1";
        QTest::newRow("each profile keeps its stage and rate")
            << QStringList{"dpi 4", "rate 250", "profile 2", "dpi 8", "profile 1"} << "0 3 4";
        QTest::newRow("any case and spacing") << QStringList{"  PROFILE\t 5 \r"} << "4 1 4";
    }
    void buttonsSendWhatTheMouseHolds()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, report);
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        commitSettings(mouse, h);
        QCOMPARE(held(mouse), QStringLiteral("0 2 8"));
        statusReports(mouse, h);
        QStringList reports;
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY(EmulatorControlFile::runCommand(mouse, lines[i]));
            reports << statusReports(mouse, h);
            QCOMPARE(reports.size(), i + 1);
        }
        QCOMPARE(reports.last(), report);
        QCOMPARE(held(mouse), report);
        mouse.close(h);
    }

    void badCommandsChangeNothing_data()
    {
        QTest::addColumn<QString>("line");
        for (const char* line : {"profile 0", "profile 6", "dpi 0", "dpi 9", "rate 300", "rate 0", "rate",
                                 "profile 2 3", "profile two", "jump 2", "dpi -1"})
            QTest::newRow(line) << QString::fromLatin1(line);
    }
    void badCommandsChangeNothing()
    {
        QFETCH(QString, line);
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QLatin1Char('"') + QRegularExpression::escape(line) + QLatin1Char('"')));
        QVERIFY(!EmulatorControlFile::runCommand(mouse, line));
        QCOMPARE(statusReports(mouse, h), QStringList());
        QCOMPARE(held(mouse), QStringLiteral("0 1 1"));  // a new mouse
        mouse.close(h);
    }

    // The control file as a person changes it: each line runs once, when its newline is there,
    // whatever becomes of the file.
    void controlFileRunsEachLineOnce_data()
    {
        using S = ControlStep;
        QTest::addColumn<QByteArray>("before");  // at the start; null: no file
        QTest::addColumn<ControlSteps>("steps");
        QTest::addColumn<QString>("warning");  // a warning that must come, as a pattern
        QTest::newRow("appended lines, read once")
            << QByteArray() << ControlSteps{{S::Append, "dpi 3\n", {"0 2 1"}}, {S::Append, "", {}},
                                             {S::Append, "rate 500\nprofile 2\n", {"0 2 2", "1 1 1"}}}
            << QString();
        QTest::newRow("a partial line waits for its newline")
            << QByteArray() << ControlSteps{{S::Append, "rate 2", {}}, {S::Append, "50", {}}, {S::Append, "\n", {"0 1 4"}}}
            << QString();
        QTest::newRow("lines of an earlier run are skipped, an unfinished one too")
            << QByteArray("profile 2\nrate 1") << ControlSteps{{S::Append, "profile 4\n", {}}, {S::Append, "dpi 6\n", {"0 5 1"}}}
            << QString();
        QTest::newRow("a line too long is dropped up to its newline")
            << QByteArray() << ControlSteps{{S::Append, QByteArray(300, 'x'), {}}, {S::Append, "profile 2\n", {}},
                                             {S::Append, "dpi 2\n", {"0 1 1"}}}
            << "longer than 256 bytes: \"x+\\.\\.\\.\"";
        QTest::newRow("cut shorter")
            << QByteArray() << ControlSteps{{S::Append, "profile 5\ndpi 3\n", {"4 1 1", "4 2 1"}},
                                             {S::Rewrite, "rate 125\n", {"4 2 8"}}}
            << QString();
        QTest::newRow("rewritten from its start, longer")
            << QByteArray() << ControlSteps{{S::Append, "dpi 2\n", {"0 1 1"}},
                                             {S::Rewrite, "profile 2\nrate 250\n", {"1 1 1", "1 1 4"}}}
            << QString();
        QTest::newRow("replaced by another file")
            << QByteArray("dpi 7\n") << ControlSteps{{S::Replace, "dpi 7\n", {"0 6 1"}}, {S::Append, "", {}}}
            << QString();
        QTest::newRow("removed and made again")
            << QByteArray() << ControlSteps{{S::Append, "dpi 4\n", {"0 3 1"}}, {S::Remove, "", {}},
                                             {S::Append, "dpi 4\n", {"0 3 1"}}}
            << QString();
        QTest::newRow("a bad line between good ones")
            << QByteArray() << ControlSteps{{S::Append, "profile 3\nprofile 9\ndpi 2\n", {"2 1 1", "2 1 1"}}}
            << "\"profile 9\"";
    }
    void controlFileRunsEachLineOnce()
    {
        QFETCH(QByteArray, before);
        QFETCH(ControlSteps, steps);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath("control");
        if (!before.isNull())
            QVERIFY(apply({ControlStep::Append, before, {}}, path));
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        ManualTimers timers;
        EmulatorControlFile control(mouse, path);
        control.start();
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        for (const ControlStep& step : steps) {
            QVERIFY(apply(step, path));
            control.poll();
            QCOMPARE(statusReports(mouse, h), step.reports);
        }
        // The reader also looks by itself, every kPollMs.
        QVERIFY(apply({ControlStep::Append, "profile 5\n", {}}, path));
        timers.advance(EmulatorControlFile::kPollMs - 1);
        QCOMPARE(statusReports(mouse, h).size(), 0);
        timers.advance(1);
        QCOMPARE(statusReports(mouse, h).size(), 1);
        mouse.close(h);
    }

    // A path that cannot be read is told, and followed until it can be. A FIFO that nobody writes
    // to is never opened: opening it would wait for a writer, and the window with it.
    void unreadableControlFileIsTold_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a directory") << false;
        QTest::newRow("a FIFO") << true;
    }
    void unreadableControlFileIsTold()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath("control");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(fifo ? ::mkfifo(name.constData(), 0600) == 0 : QDir().mkdir(path));
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        EmulatorControlFile control(mouse, path);
        {
            FifoWriterGuard guard(fifo ? name : QByteArray());
            control.start();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read the control file .*/control : not a file"));
            control.poll();
            control.poll();
            QVERIFY2(!guard.stop(), "a look at the control file waited for a writer");
        }
        QVERIFY(fifo ? QFile::remove(path) : QDir().rmdir(path));
        QVERIFY(apply({ControlStep::Append, "dpi 2\n", {}}, path));
        control.poll();
        QCOMPARE(statusReports(mouse, h), QStringList{"0 1 1"});
        mouse.close(h);
    }

    // A script appending fast: the commands of one look rewrite the state file once, and a look
    // that finds nothing new does not rewrite it.
    void oneLookWritesTheStateOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("control");
        const QString state = dir.filePath("state");
        EmulatedMouse mouse;
        mouse.addReceiver();
        mouse.setStateDumpPath(state);
        EmulatorControlFile control(mouse, path);
        control.start();
        QByteArray lines;
        for (int i = 0; i < 1000; ++i)
            lines += "profile " + QByteArray::number(i % 5 + 1) + '\n';
        QVERIFY(apply({ControlStep::Append, lines, {}}, path));
        const int before = mouse.stateDumpCount();
        control.poll();
        QCOMPARE(mouse.stateDumpCount(), before + 1);
        QCOMPARE(mouse.currentProfile(), 4);
        QFile f(state);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("[control]\nprofile=4\n"));
        control.poll();
        QCOMPARE(mouse.stateDumpCount(), before + 1);
        // Outside a look every change is written at once, as before.
        QVERIFY(mouse.pressDpiButton(2));
        QCOMPARE(mouse.stateDumpCount(), before + 2);
    }

    void notesWhoReadTheReply()
    {
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        const Bytes f = frame({0xFA, 0x46, 0, 0, 0, 0});
        mouse.write(h, f.data(), f.size());
        mouse.write(h, f.data(), f.size());
        uint8_t r[33];
        QCOMPARE(mouse.readTimeout(h, r, 33, 0), 33);
        std::thread other([&] { mouse.readTimeout(h, r, 33, 0); });
        other.join();
        QCOMPARE(mouse.ownReplyReads(), 1);
        QCOMPARE(mouse.foreignEchoReads(), 1);
        mouse.close(h);
    }

    void unplugFailsAllIo()
    {
        EmulatedMouse mouse;
        mouse.addReceiver();
        const int h = mouse.open("/dev/hidraw0", 5);
        mouse.unplug("/dev/hidraw0");
        const Bytes f = frame({0xFA, 0x46, 0, 0, 0, 0});
        uint8_t r[33];
        QCOMPARE(mouse.write(h, f.data(), f.size()), -1);
        QCOMPARE(mouse.readTimeout(h, r, 33, 10), -1);
        QVERIFY(mouse.enumerateNodes().empty());
        QCOMPARE(mouse.open("/dev/hidraw0", 5), -1);
        mouse.close(h);
    }

    // Plugged in again, a node is enumerated and opens anew; handles from before stay dead. Every
    // real change is told to the plug listener, once.
    void replugAfterUnplug()
    {
        EmulatedMouse mouse;
        std::vector<std::pair<std::string, bool>> plugs;
        mouse.setPlugListener([&](const HidNodeInfo& n, bool plugged) { plugs.emplace_back(n.path, plugged); });
        mouse.addReceiver();
        const int old = mouse.open("/dev/hidraw0", 5);
        mouse.unplug("/dev/hidraw0");
        mouse.unplug("/dev/hidraw0");
        QVERIFY(!mouse.isPlugged("/dev/hidraw0") && mouse.hasNode("/dev/hidraw0"));
        mouse.replug("/dev/hidraw0");
        mouse.replug("/dev/hidraw0");
        mouse.replug("/dev/hidraw5");
        QCOMPARE(plugs, (std::vector<std::pair<std::string, bool>>{
                            {"/dev/hidraw0", true}, {"/dev/hidraw0", false}, {"/dev/hidraw0", true}}));
        QCOMPARE(mouse.enumerateNodes().size(), size_t(1));

        const Bytes query = frame({0xFA, 0x48, 0, 0, 0, 0});
        uint8_t r[33];
        QCOMPARE(mouse.write(old, query.data(), query.size()), -1);
        QCOMPARE(mouse.readTimeout(old, r, 33, 0), -1);
        const int h = mouse.open("/dev/hidraw0", 5);
        QVERIFY(h >= 0);
        QCOMPARE(mouse.write(h, query.data(), query.size()), 33);
        QCOMPARE(mouse.readTimeout(h, r, 33, 10), 33);
        mouse.close(old);
        mouse.close(h);
    }

    void secondModelAndRefusedOpens()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        mouse.addReceiver("/dev/hidraw2", EmulatedMouse::kSecondModelProductId);
        mouse.addCable("/dev/hidraw1");
        setHidBackend(&mouse);
        const std::vector<HidNodeInfo> nodes = mouse.enumerateNodes();
        QCOMPARE(nodes.size(), size_t(3));
        QCOMPARE(nodes[1].productId, EmulatedMouse::kSecondModelProductId);
        QVERIFY(!nodes[0].composite && nodes[2].composite);

        mouse.setOpenDenied("/dev/hidraw0", true);
        mouse.setOpenFails("/dev/hidraw1", true);
        HidOpenError error = HidOpenError::None;
        QVERIFY(!hidOpenPath("/dev/hidraw0&col04", HidOpenMode::ControlReports, &error));
        QCOMPARE(error, HidOpenError::Denied);
        QVERIFY(!hidOpenPath("/dev/hidraw1&col04", HidOpenMode::ControlReports, &error));
        QCOMPARE(error, HidOpenError::Failed);
        HidHandle* h = hidOpenPath("/dev/hidraw2&col04", HidOpenMode::ControlReports, &error);
        QVERIFY(h);
        QCOMPARE(error, HidOpenError::None);
        hidClose(h);
        // Behind real descriptors the refusal comes through as well.
        EmulatedHidraw hidraw(mouse);
        setHidBackend(&hidraw);
        QVERIFY(!hidOpenPath("/dev/hidraw0&col04", HidOpenMode::ControlReports, &error));
        QCOMPARE(error, HidOpenError::Denied);
        setHidBackend(nullptr);
    }

    // A person's switch: the signals unplug and replug the receiver and the cable (added the first
    // time), and the watcher announces each change, also one made on another thread.
    void plugSignalsReachTheWatcher()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        setHidBackend(&mouse);
        ManualDeviceWatcher watcher;
        QVERIFY(watcher.start());
        announcePlugging(mouse, watcher);
        QSignalSpy arrived(&watcher, &DeviceWatcher::interfaceArrived);
        QSignalSpy removed(&watcher, &DeviceWatcher::interfaceRemoved);
        EmulatorPlugSignals plugSignals(mouse, "/dev/hidraw0", "/dev/hidraw1");
        QVERIFY(plugSignals.install());

        QCOMPARE(::raise(SIGUSR1), 0);
        QTRY_COMPARE(removed.size(), 4);
        QVERIFY(!mouse.isPlugged("/dev/hidraw0"));
        QCOMPARE(::raise(SIGUSR1), 0);
        QTRY_COMPARE(arrived.size(), 4);
        QVERIFY(mouse.isPlugged("/dev/hidraw0"));
        QCOMPARE(::raise(SIGUSR2), 0);
        QTRY_COMPARE(arrived.size(), 8);
        QVERIFY(arrived.last().at(0).toString().contains(QStringLiteral("&PID_FB01&MI_00&Col04")));
        QCOMPARE(arrived.last().at(1).toString(), QStringLiteral("/dev/hidraw1&col04"));

        std::thread other([&] { mouse.unplug("/dev/hidraw1"); });
        other.join();
        QCOMPARE(removed.size(), 4);  // handed to the watcher's thread
        QTRY_COMPARE(removed.size(), 8);
        mouse.setPlugListener(nullptr);
    }

    // A change made on another thread is announced on the watcher's thread after it was made, in
    // an order ThreadSanitizer sees: delivered at once rather than by the event loop's wake-up,
    // and before the other thread is joined, so that nothing else orders the two.
    void plugOnAnotherThreadIsHandedOver()
    {
        EmulatedMouse mouse;
        mouse.addReceiver("/dev/hidraw0");
        setHidBackend(&mouse);
        ManualDeviceWatcher watcher;
        QVERIFY(watcher.start());
        announcePlugging(mouse, watcher);
        announcePlugging(mouse, watcher);  // again: still one announcement per change
        QSignalSpy removed(&watcher, &DeviceWatcher::interfaceRemoved);
        HandOverThread other([&mouse] { mouse.unplug("/dev/hidraw0"); });
        QVERIFY(other.waitUntilDone());
        deliverPostedCalls();
        QCOMPARE(removed.size(), 4);
        QCOMPARE(removed.last().at(1).toString(), QStringLiteral("/dev/hidraw0&col04"));
        other.join();
        mouse.setPlugListener(nullptr);
    }

    // The switch a person uses to run the program against the emulated mouse, and its two files.
    void environmentSwitchAndFiles()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath("state.txt");
        const QString log = dir.filePath("reports.log");
        const QString control = dir.filePath("control");
        qputenv("MOUSECFG_EMULATE", "1");
        qputenv("MOUSECFG_EMULATOR_STATE", state.toLocal8Bit());
        qputenv("MOUSECFG_EMULATOR_LOG", log.toLocal8Bit());
        qputenv("MOUSECFG_EMULATOR_CONTROL", control.toLocal8Bit());
        ManualTimers timers;
        EmulatedMouse* mouse = installEmulatedMouseFromEnvironment();
        qunsetenv("MOUSECFG_EMULATE");
        qunsetenv("MOUSECFG_EMULATOR_STATE");
        qunsetenv("MOUSECFG_EMULATOR_LOG");
        qunsetenv("MOUSECFG_EMULATOR_CONTROL");
        QVERIFY(mouse);
        QCOMPARE(&hidBackend(), static_cast<HidBackend*>(mouse));
        const std::vector<HidInterfaceInfo> list = hidEnumerate();
        QCOMPARE(list.size(), size_t(4));

        HidHandle* h = hidOpenPath(list[3].path.c_str());
        QVERIFY(h);
        const Bytes f1 = frame({0xFA, 0x01, 0, 0, 2, 0xD1, 0x0A, 0x0B});
        const Bytes f2 = frame({0xFA, 0x01, 0x7F, 0, 1, 0xD3, 0x1A});
        hidWrite(h, f1.data(), f1.size());
        hidWrite(h, f2.data(), f2.size());
        // A command in the control file presses the profile button.
        QVERIFY(apply({ControlStep::Append, "profile 4\n", {}}, control));
        timers.advance(EmulatorControlFile::kPollMs);
        uint8_t r[33] = {};
        while (hidReadTimeout(h, r, sizeof r, 0) > 0 && r[3] != 0x49) {
        }
        QCOMPARE(Bytes(r + 3, r + 5), (Bytes{0x49, 3}));
        hidClose(h);

        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(logFile.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], QStringLiteral("05 28 FA 01 7F 00 01 D3 1A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                          "00 00 00 00 00 00 00 00"));
        QCOMPARE(lines[0].split(' ').size(), 33);
        QFile stateFile(state);
        QVERIFY(stateFile.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(stateFile.readAll());
        QVERIFY2(text.contains("[settings]\ncommits=1\nscroll_speeds=10 11 0 0 0\n"), qPrintable(text));
        mouse->setReportLogPath(QString());
        mouse->setStateDumpPath(QString());
    }

    // Behind real descriptors the hidraw backend reads the mouse as it reads a node: replies come
    // through a stream of pointer motion, and a handle opened to read nothing has no reader.
    void behindRealDescriptors()
    {
        setDeviceClock(nullptr);  // the service thread and the readers run on the real clock
        EmulatedMouse mouse;
        mouse.addReceiver();
        EmulatedHidraw hidraw(mouse);
        hidraw.setMotionRate(1000);
        setHidBackend(&hidraw);
        const std::vector<HidInterfaceInfo> list = hidEnumerate();
        QCOMPARE(list.size(), size_t(4));
        HidHandle* pointer = hidOpenPath(list[0].path.c_str(), HidOpenMode::NoReads);
        HidHandle* control = hidOpenPath(list[3].path.c_str());
        QVERIFY(pointer && control);
        QCOMPARE(hidraw.readerCount(), 1);
        const Bytes query = frame({0xFA, 0x48, 0, 0, 0, 0});
        QCOMPARE(hidWrite(control, query.data(), query.size()), 33);
        uint8_t reply[33] = {};
        QCOMPARE(hidReadTimeout(control, reply, sizeof reply, 2000), 33);
        QCOMPARE(reply[3], uint8_t(0x48));
        QCOMPARE(hidReadTimeout(pointer, reply, sizeof reply, 0), -1);
        hidClose(pointer);
        hidClose(control);
        QCOMPARE(mouse.openHandleCount(), 0);
        QVERIFY(mouse.protocolErrors().isEmpty());
        setHidBackend(nullptr);
        setDeviceClock(&m_clock);
    }

private:
    TestClock m_clock;
};

QTEST_GUILESS_MAIN(TstEmulator)
#include "tst_emulator.moc"
