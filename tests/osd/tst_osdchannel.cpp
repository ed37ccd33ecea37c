// The notice channel: the record's bytes, the socket's place and mode, a send against a test
// receiver, the bounded wait, and the receiver's refusals (other users, stale sockets, sizes).

#include "osd/osdchannel.h"
#include "osd/testnotice.h"
#include "osd/testreceiver.h"
#include "storage/paths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <random>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray bytesOf(const OSDMessage& message)
{
    const auto encoded = encodeOsdMessage(message);
    return QByteArray(reinterpret_cast<const char*>(encoded.data()), int(encoded.size()));
}

// In a child process: drops root for another user and group.
bool becomeOtherUser()
{
    const gid_t group = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(65534) == 0;
}

}  // namespace

class TestOsdChannel : public QObject {
    Q_OBJECT

private slots:
    void init();

    void recordLayout();
    void goldenNotices_data();
    void goldenNotices();
    void stringsAreCutAndEnded();

    void socketPathAndFallback();
    void tooLongPathIsRefusedNeverCut();

    void sendIsAnsweredByTheReceiver();
    void wrongSizesReachTheReceiverAsTheyAre_data();
    void wrongSizesReachTheReceiverAsTheyAre();
    void silentPeerTimesOut();
    void noReceiver();
    void socketHasMode0600();
    void staleSocketIsRemovedOnlyUnderTheLock();
    void otherUsersAreRefusedBothWays();
    void garbageNeverBreaksTheReceiver();

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::string m_path;
};

void TestOsdChannel::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
    m_path = osdSocketPath();
}

void TestOsdChannel::recordLayout()
{
    OSDMessage message;
    QCOMPARE(bytesOf(message), QByteArray(1044, '\0'));  // a new record is all zero

    setOsdString(message.szText, u"A");
    message.iLevel = -1;
    message.iTimeout = 0x01020304;
    message.iMode = OSD_MODE_COLORREAL;
    message.crColor = osdColorRef(0x11, 0x22, 0x33);
    message.iFontHeight = 60;
    setOsdString(message.szFaceName, u"\u00e9");
    const QByteArray bytes = bytesOf(message);
    QCOMPARE(bytes.size(), 1044);
    QCOMPARE(bytes.mid(0, 4), QByteArray("A\0\0\0", 4));
    QCOMPARE(bytes.mid(512, 4), QByteArray("\xff\xff\xff\xff", 4));
    QCOMPARE(bytes.mid(516, 4), QByteArray("\x04\x03\x02\x01", 4));
    QCOMPARE(bytes.mid(520, 4), QByteArray("\x02\0\0\0", 4));
    QCOMPARE(bytes.mid(524, 4), QByteArray("\x11\x22\x33\0", 4));
    QCOMPARE(bytes.mid(528, 4), QByteArray("\x3c\0\0\0", 4));
    QCOMPARE(bytes.mid(532, 4), QByteArray("\xe9\0\0\0", 4));

    OSDMessage back;
    QVERIFY(decodeOsdMessage(reinterpret_cast<const unsigned char*>(bytes.constData()), 1044, back));
    QCOMPARE(bytesOf(back), bytes);
    QVERIFY(!decodeOsdMessage(reinterpret_cast<const unsigned char*>(bytes.constData()), 1043, back));
}

void TestOsdChannel::goldenNotices_data()
{
    // The configuration program's notices: text, level 0, 1500 ms, text mode, the theme colour,
    // height 60, "Arial".
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("DPI stage") << "DPI 3:1600" << 255 << 0 << 0;
    QTest::newRow("rate 125") << "125 HZ" << 0 << 255 << 0;
    QTest::newRow("rate 1000") << "1000 HZ" << 219 << 200 << 182;
    QTest::newRow("slot") << "Profile 2" << 255 << 125 << 0;
    QTest::newRow("translated") << QString::fromUtf8("配置文件 2") << 0 << 0 << 255;
    QTest::newRow("take down") << "" << 255 << 0 << 255;
}

void TestOsdChannel::goldenNotices()
{
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const OSDMessage notice = makeOsdNotice(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                                std::size_t(text.size())),
                                            osdColorRef(red, green, blue));
    const uint32_t colour = uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
    QCOMPARE(bytesOf(notice), goldenRecord(text, 0, 1500, 0, colour, 60, QStringLiteral("Arial")));
}

void TestOsdChannel::stringsAreCutAndEnded()
{
    // A sender's text is cut to 255 units with its NUL.
    OSDMessage message;
    const std::u16string longText(300, u'x');
    setOsdString(message.szText, longText);
    QCOMPARE(osdString(message.szText).size(), std::size_t(255));
    QCOMPARE(message.szText[255], char16_t(0));

    // A received field without any NUL keeps its first 255 units.
    QByteArray bytes(1044, 'y');
    OSDMessage received;
    QVERIFY(decodeOsdMessage(reinterpret_cast<const unsigned char*>(bytes.constData()), 1044, received));
    QCOMPARE(osdString(received.szText).size(), std::size_t(255));
    QCOMPARE(osdString(received.szFaceName).size(), std::size_t(255));
    QCOMPARE(received.iLevel, int32_t(0x79797979));
}

void TestOsdChannel::socketPathAndFallback()
{
    QCOMPARE(QString::fromStdString(m_path), m_runtime->path() + QStringLiteral("/ZEMU%20Wireless%20Mouse%20OSD.sock"));

    // Without a runtime directory: the configuration program's per-user directory, computed as it
    // computes it.
    QTemporaryDir home;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCOMPARE(QString::fromStdString(osdRuntimeDir()), configDirPath());
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit() + "/");
    QCOMPARE(QString::fromStdString(osdRuntimeDir()), configDirPath());
    QCOMPARE(QString::fromStdString(osdRuntimeDir()), home.path() + QStringLiteral("/.config/mousecfg/Configs"));
    // A runtime directory that does not exist counts as none.
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit() + "/missing");
    QCOMPARE(QString::fromStdString(osdRuntimeDir()), configDirPath());
}

void TestOsdChannel::tooLongPathIsRefusedNeverCut()
{
    QString dir = m_runtime->path();
    while (dir.size() < 120)
        dir += QStringLiteral("/deeper");
    QVERIFY(QDir().mkpath(dir));
    const std::string path = osdSocketPath(dir.toStdString());
    QVERIFY(!osdSocketPathFits(path));

    FileLock lock;
    QCOMPARE(lock.acquire(dir.toStdString(), kOsdLockName), FileLock::Taken);
    OsdReceiver receiver;
    std::string error;
    QVERIFY(!receiver.listen(path, lock, &error));
    QVERIFY(QString::fromStdString(error).contains(QLatin1String("too long")));
    // No socket was made at the path nor at any cut of it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_runtime->path().toStdString()))
        QVERIFY2(!entry.is_socket(), entry.path().c_str());

    QCOMPARE(sendOsdMessage(OSDMessage(), path), OsdSendResult::PathTooLong);
}

void TestOsdChannel::sendIsAnsweredByTheReceiver()
{
    TestReceiver receiver(m_path);
    QVERIFY2(receiver.listening(), receiver.error().c_str());
    const OSDMessage notice = makeOsdNotice(u"DPI 1:800", osdColorRef(255, 0, 0));
    QCOMPARE(sendOsdMessage(notice, m_path), OsdSendResult::Answered);
    QCOMPARE(sendOsdMessage(makeOsdNotice(u"", 0), m_path), OsdSendResult::Answered);
    const QList<QByteArray> received = receiver.received();
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0), bytesOf(notice));

    // Senders on several threads at once are each answered.
    std::vector<std::thread> senders;
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i)
        senders.emplace_back([&] {
            if (sendOsdMessage(makeOsdNotice(u"x", 0), m_path) == OsdSendResult::Answered)
                ++answered;
        });
    for (std::thread& t : senders)
        t.join();
    QCOMPARE(answered.load(), 8);
    QCOMPARE(receiver.received().size(), 10);
}

void TestOsdChannel::wrongSizesReachTheReceiverAsTheyAre_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one short") << 1043;
    QTest::newRow("one over") << 1045;
    QTest::newRow("far over") << 5000;
}

void TestOsdChannel::wrongSizesReachTheReceiverAsTheyAre()
{
    // The receiver hands them on for refusal (and still answers); more than a record arrives as
    // one byte over, never as a record.
    QFETCH(int, size);
    TestReceiver receiver(m_path);
    QVERIFY(receiver.listening());
    const QByteArray bytes(size, 'z');
    QCOMPARE(sendOsdBytes(bytes.constData(), std::size_t(bytes.size()), m_path), OsdSendResult::Answered);
    const QList<QByteArray> received = receiver.received();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).size(), qMin(size, 1045));
}

void TestOsdChannel::silentPeerTimesOut()
{
    const int fd = silentListener(m_path);
    QVERIFY(fd >= 0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(sendOsdMessage(OSDMessage(), m_path, 150), OsdSendResult::TimedOut);
    QVERIFY(clock.elapsed() >= 140);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // The default wait is one second at most.
    clock.restart();
    QCOMPARE(sendOsdMessage(OSDMessage(), m_path), OsdSendResult::TimedOut);
    QVERIFY(clock.elapsed() >= 990);
    QVERIFY2(clock.elapsed() < 1600, qPrintable(QString::number(clock.elapsed())));
    ::close(fd);
}

void TestOsdChannel::noReceiver()
{
    // No socket at all, and a socket file nobody listens on.
    QCOMPARE(sendOsdMessage(OSDMessage(), m_path), OsdSendResult::NotRunning);
    const int fd = silentListener(m_path);
    ::close(fd);
    QVERIFY(QFileInfo::exists(QString::fromStdString(m_path)));
    QCOMPARE(sendOsdMessage(OSDMessage(), m_path), OsdSendResult::NotRunning);
}

void TestOsdChannel::socketHasMode0600()
{
    TestReceiver receiver(m_path);
    QVERIFY(receiver.listening());
    struct stat st {};
    QCOMPARE(::lstat(m_path.c_str(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    QCOMPARE(int(st.st_mode & 07777), 0600);
}

void TestOsdChannel::staleSocketIsRemovedOnlyUnderTheLock()
{
    const std::string dir = m_runtime->path().toStdString();
    ::close(silentListener(m_path));  // what an OSD that was killed leaves behind

    FileLock held;
    QCOMPARE(held.acquire(dir, kOsdLockName), FileLock::Taken);
    {
        // Without the lock (another holds it): the socket stays, nothing listens.
        FileLock notHeld;
        QCOMPARE(notHeld.acquire(dir, kOsdLockName), FileLock::Busy);
        OsdReceiver receiver;
        QVERIFY(!receiver.listen(m_path, notHeld));
        QVERIFY(QFileInfo::exists(QString::fromStdString(m_path)));
    }
    {
        OsdReceiver receiver;
        std::string error;
        QVERIFY2(receiver.listen(m_path, held, &error), error.c_str());
        QVERIFY(receiver.isListening());
    }
    // The receiver removes its socket when it stops.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(m_path)));

    // Something that is not a socket is never removed.
    QFile plain(QString::fromStdString(m_path));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    OsdReceiver receiver;
    QVERIFY(!receiver.listen(m_path, held));
    QVERIFY(QFileInfo(QString::fromStdString(m_path)).isFile());
}

void TestOsdChannel::otherUsersAreRefusedBothWays()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    // A directory both users can reach; the socket opened to all so that only the peer check
    // stands in the way.
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ExeOther
                                                          | QFileDevice::WriteOther | QFileDevice::ReadOther));
    {
        TestReceiver receiver(m_path);
        QVERIFY(receiver.listening());
        QCOMPARE(::chmod(m_path.c_str(), 0666), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Sends a whole record by hand (the sender's own check would refuse this receiver).
            if (!becomeOtherUser())
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(3);
            const auto record = encodeOsdMessage(makeOsdNotice(u"intruder", 0));
            (void)!::send(fd, record.data(), record.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char answer = 0;
            ::_exit(::read(fd, &answer, 1) == 1 ? 1 : 0);  // hung up on, unanswered
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(receiver.received().isEmpty());
    }
    {
        // A listener of another user gets no notice from this one.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (!becomeOtherUser())
                ::_exit(2);
            const int fd = silentListener(m_path);
            ::chmod(m_path.c_str(), 0666);
            const char ok = fd >= 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            // Would read what it is sent; never answers.
            for (;;)
                ::pause();
        }
        char ok = 0;
        QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
        QCOMPARE(ok, '1');
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(sendOsdMessage(makeOsdNotice(u"secret", 0), m_path), OsdSendResult::Failed);
        QVERIFY(clock.elapsed() < 500);  // refused at once, not after the wait
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

void TestOsdChannel::garbageNeverBreaksTheReceiver()
{
    // Connections that send random amounts of random bytes, or hang up at once, or stay silent.
    TestReceiver receiver(m_path);
    QVERIFY(receiver.listening());
    std::mt19937 random(1044);
    int answered = 0;
    for (int i = 0; i < 60; ++i) {
        const int size = std::uniform_int_distribution<int>(0, 3000)(random);
        QByteArray bytes(size, '\0');
        for (char& c : bytes)
            c = char(random());
        if (i % 10 == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            ::close(fd);
            continue;
        }
        if (sendOsdBytes(bytes.constData(), std::size_t(size), m_path) == OsdSendResult::Answered)
            ++answered;
    }
    QCOMPARE(answered, 54);
    QCOMPARE(sendOsdMessage(makeOsdNotice(u"still here", 0), m_path), OsdSendResult::Answered);
}

QTEST_GUILESS_MAIN(TestOsdChannel)
#include "tst_osdchannel.moc"
