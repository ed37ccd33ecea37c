#pragma once
// A private notice channel for a test of the main window: while the object lives, XDG_RUNTIME_DIR
// names a fresh directory and a test receiver listens there where the OSD program would; the
// notices it received are read once the window's sender has sent them.

#include "app/osdsender.h"
#include "osd/testreceiver.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class NoticeChannel {
public:
    NoticeChannel() : m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_receiver = std::make_unique<TestReceiver>(osdSocketPath(m_runtime.path().toStdString()));
    }
    ~NoticeChannel()
    {
        m_receiver.reset();
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    NoticeChannel(const NoticeChannel&) = delete;
    NoticeChannel& operator=(const NoticeChannel&) = delete;

    bool listening() const { return m_runtime.isValid() && m_receiver->listening(); }

    // The texts of the notices received so far, once `sender` has nothing left on its way and at
    // least `expected` have come. A wait that ends without them leaves the caller's comparison to
    // show what arrived.
    QStringList receivedNotices(const OsdSender& sender, int expected)
    {
        if (!QTest::qWaitFor([&] { return !sender.isBusy() && m_receiver->received().size() >= expected; }, 5000))
            qWarning("notices: waited in vain for %d", expected);
        return m_receiver->receivedTexts();
    }

private:
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    std::unique_ptr<TestReceiver> m_receiver;
};
