#pragma once
// class OsdSender: hands the main window's notices to the OSD program without ever making the
// window wait. A notice is a text (the new slot, DPI stage or polling rate) that goes out as one
// OSDMessage in the theme colour over the notice channel (osd/osdchannel.h).
//
// Each notice is sent on a worker thread, which waits at most a second for the OSD's answer. When
// nobody listens, the OSD program (OSD in the application directory) is started, on the worker
// thread too, and the notice is tried again 500 ms later (a delay of platform/timers.h), after at
// most five starts it is dropped. Without OSD in the application directory no start is tried and
// the notice is dropped at once. A notice the OSD does not answer is dropped. Every drop leaves a
// debug line, nothing more.
//
// One notice is on its way at a time. Notices that come meanwhile are not queued up: only the
// latest of them is kept, and it goes out once the one on its way is done.
//
// GUI thread. The destructor waits for the worker (at most the answer timeout).

#include "osd/osdchannel.h"
#include "platform/callmailbox.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <string>

class OsdSender : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxStarts = 5;
    static constexpr int kStartPauseMs = 500;

    explicit OsdSender(QObject* parent = nullptr);
    ~OsdSender() override;

    // Sends `text` as a notice, or keeps it as the next one while another is on its way.
    void showOsd(const QString& text);

    // True from a notice's start until it is delivered or dropped.
    bool isBusy() const { return m_current.has_value(); }

    // Starts the OSD program at a path and says whether it started; runs on the worker thread.
    // Tests install their own (nullptr restores the detached start of the program).
    using Starter = std::function<bool(const QString& program)>;
    void setStarterForTest(Starter starter);
    // The longest wait for an answer (tests shorten it).
    void setAnswerTimeoutForTest(int ms) { m_answerTimeoutMs = ms; }

    // The OSD program's path: OSD in the application directory.
    static QString osdProgramPath();

signals:
    // A notice was delivered or dropped (an OsdSendResult: Answered when delivered, NotRunning
    // when no OSD could be reached).
    void noticeDone(int result);

private:
    void begin(const OSDMessage& message);
    void attemptSend();
    void onSendResult(OsdSendResult result);
    void startOsd(const QString& program);
    void finish(OsdSendResult result);

    QThreadPool m_worker;
    // The worker's results, to this object's thread.
    CallMailbox m_toGui{this};
    Starter m_starter;
    int m_answerTimeoutMs = kOsdAnswerTimeoutMs;
    std::optional<OSDMessage> m_current;
    std::optional<OSDMessage> m_next;
    std::string m_socketPath;  // the current notice's, computed on the GUI thread
    int m_starts = 0;
};
