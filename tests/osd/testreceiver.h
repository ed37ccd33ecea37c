#pragma once
// Test support: the receiving end of the notice channel, as the OSD runs it but recording what it
// is handed, the text of a received record, and a peer that never answers.

#include "osd/osdchannel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The text of a received record, or "<not a record>".
inline QString receivedText(const QByteArray& record)
{
    OSDMessage message;
    if (!decodeOsdMessage(reinterpret_cast<const unsigned char*>(record.constData()), std::size_t(record.size()),
                          message))
        return QStringLiteral("<not a record>");
    const std::u16string_view text = osdString(message.szText);
    return QString::fromUtf16(text.data(), int(text.size()));
}

// A receiver on its own thread, as the OSD runs it, that records what it was handed.
class TestReceiver {
public:
    explicit TestReceiver(const std::string& path)
    {
        m_lock.acquire(path.substr(0, path.rfind('/')), "test receiver lock");
        m_listening = m_receiver.listen(path, m_lock, &m_error);
        if (m_listening)
            m_thread = std::thread([this] { run(); });
    }
    ~TestReceiver()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool listening() const { return m_listening; }
    const std::string& error() const { return m_error; }
    QList<QByteArray> received()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_received;
    }
    QStringList receivedTexts()
    {
        QStringList texts;
        for (const QByteArray& record : received())
            texts << receivedText(record);
        return texts;
    }

private:
    void run()
    {
        std::vector<pollfd> fds;
        while (!m_stop) {
            fds.clear();
            m_receiver.pollFds(fds);
            ::poll(fds.data(), fds.size(), 20);
            m_receiver.process(osdMonotonicMs(), [this](const unsigned char* data, std::size_t size) {
                std::lock_guard<std::mutex> guard(m_mutex);
                m_received << QByteArray(reinterpret_cast<const char*>(data), int(size));
            });
        }
    }

    FileLock m_lock;
    OsdReceiver m_receiver;
    bool m_listening = false;
    std::string m_error;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QList<QByteArray> m_received;
};

// A listening socket that accepts but never answers.
inline int silentListener(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
