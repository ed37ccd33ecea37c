#pragma once
// An emulated receiver, cable and mouse behind the HID backend seam. It behaves like hidraw: one
// node per USB interface carrying all of its top-level collections, every open handle with its own
// queue of input reports (at most 64; newer reports are dropped while it is full).
//
// A handle opened with kReadNothing keeps no reports; one opened for a report ID gets every report
// of its node, as hidraw gives them (the HID layer above drops the other IDs).
//
// It speaks the mouse's protocol as the mouse does, written from the protocol itself and never
// from the program's encoders: every output report is checked (length 33, report ID 5, marker,
// checksum, length byte, zero padding) and logged; table frames are staged and committed by the
// commit frame; echoes are byte for byte; battery queries are answered. Faults can be scripted.
// It notes which thread wrote each frame and which thread read the reply to it.
//
// Like the real mouse it holds a current profile and, for each profile, a DPI stage and a polling
// rate: a new mouse holds what the shipped profiles describe (the second stage, 1000 Hz), a
// committed settings table sets them, and its own buttons change them and send a status report.

#include "emulator/decoded.h"
#include "platform/hidbackend.h"

#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class EmulatedMouse : public HidBackend {
public:
    static constexpr uint16_t kVendorId = 0x248A;
    static constexpr uint16_t kReceiverProductId = 0xFA02;
    static constexpr uint16_t kCableProductId = 0xFB01;
    // Another model of the family, for switching between two models: its receiver's product id.
    static constexpr uint16_t kSecondModelProductId = 0xFA0B;
    static constexpr int kQueueLimit = 64;

    struct Collection {
        uint16_t usagePage;
        uint16_t usage;  // 0 writes no Usage item
        uint8_t reportId;
        bool withUsage = true;
    };
    // A report descriptor with one top-level application collection per entry.
    static QByteArray descriptor(const std::vector<Collection>& collections);
    // The mouse's own interface: mouse (1,2) report 1, consumer (0x0C,1) report 2, system control
    // (1,0x80) report 3 and the control collection (1,0) with 32-byte reports of ID 5, fourth.
    static QByteArray mouseInterfaceDescriptor();

    EmulatedMouse();
    ~EmulatedMouse() override;

    // ---- nodes ----
    // Every change of what is plugged in (a node added, unplugged or plugged in again) is told to
    // the plug listener, on the thread that made it, after the change.
    void addReceiver(const std::string& path = "/dev/hidraw0", uint16_t productId = kReceiverProductId);
    // The cable: a composite USB device, the mouse's HID interface being its interface 0.
    void addCable(const std::string& path = "/dev/hidraw1", uint16_t productId = kCableProductId);
    // A node that is not the mouse (answers nothing) or a mouse node with a custom descriptor.
    void addNode(const HidNodeInfo& node, bool speaksProtocol = false);
    // Unplugs a node: it leaves the enumeration and every I/O on its handles fails, also after it
    // is plugged in again (as a new node; it has to be opened again). Nothing for a node that is
    // not plugged in.
    void unplug(const std::string& path);
    void replug(const std::string& path);
    bool isPlugged(const std::string& path) const;
    bool hasNode(const std::string& path) const;  // added, plugged in or not
    // Told of every node added, unplugged (plugged false) or plugged in again.
    using PlugListener = std::function<void(const HidNodeInfo& node, bool plugged)>;
    void setPlugListener(PlugListener listener);
    void setOpenFails(const std::string& path, bool fails);
    // Opens of the node fail as for a user without the right to open it.
    void setOpenDenied(const std::string& path, bool denied);
    void setInitFails(bool fails);
    int openHandleCount() const;

    // ---- faults ----
    enum class Fault {
        Silence,         // no reply
        EmptyReply,      // 33 zero bytes (no report ID: the HID layer drops it like silence)
        WrongData,       // the echo's first data byte altered
        WrongHeader,     // the echo's offset byte b4 altered
        HarmlessChange,  // only b1 and b7 of the echo altered
        UnrelatedFirst,  // `unrelated` status reports and battery replies queued before the echo
        WriteError,      // the write fails
    };
    struct FaultRule {
        Fault fault;
        int command = -1;  // frames of this command only; -1 any
        int count = 1;     // frames it applies to; -1 always
        int unrelated = 0;
    };
    void addFault(const FaultRule& rule);
    // The next `count` reads fail (-1 every read).
    void setReadErrors(int count);
    // A sleeping mouse behind a live receiver: configuration frames get no reply, battery replies
    // carry a zero measurement.
    void setAsleep(bool asleep);
    // Pointer-motion reports (another report ID) queued before every reply.
    void setMotionNoise(int reportsPerWrite);
    // Called on the reading thread after every read, with the number of reads so far (for tests
    // that act at an exact point of a thread's work).
    void setReadHook(std::function<void(int)> hook);
    // Whether a select-profile frame (0x44) is echoed (default: not).
    void setEchoSelectProfile(bool echo);

    // ---- state the mouse reports ----
    void setBattery(int raw, int charging, int writeStatus, int sensorLimit);
    // Sends a status report of these values, which the mouse then holds (the stage and rate as
    // those of that profile, when it is one of 0-4).
    void pushStatusReport(int profile, int dpiStage, int rate, int mode);

    // ---- the mouse's own buttons ----
    // A press changes what the mouse holds and sends the status report of its new state: the
    // current profile, that profile's DPI stage and rate code, mode 0. A value outside the range
    // changes and sends nothing (false).
    bool pressProfileButton(int profile);  // onboard profile 0-4: its own stage and rate come along
    bool pressDpiButton(int stage);        // DPI stage 0-7 of the current profile
    bool switchPollingRate(int rateCode);  // of the current profile: 8, 4, 2, 1 (125 to 1000 Hz)

    // ---- observation ----
    struct WrittenFrame {
        std::vector<uint8_t> bytes;
        std::thread::id thread;
        std::string node;  // the node it was written to
        std::chrono::steady_clock::time_point time;
    };
    struct ReadReport {
        std::vector<uint8_t> bytes;
        std::chrono::steady_clock::time_point time;
    };
    // Every report handed to a reader, with the time it was read.
    std::vector<ReadReport> readReports() const;
    std::vector<WrittenFrame> writtenFrames() const;
    std::vector<std::vector<uint8_t>> writes() const;  // the bytes of every frame received
    int writeCount() const;
    int readCount() const;
    // Echoes of configuration frames read by a thread other than the one that wrote the frame.
    int foreignEchoReads() const;
    int ownReplyReads() const;  // echoes and battery replies read by the thread that asked
    // Status rounds: replies to battery queries read by the thread that asked. The poll thread's
    // first cycle, after the start and after every apply, ends with one.
    int statusRounds() const;
    QStringList protocolErrors() const;
    std::vector<uint8_t> committedTable(int command) const;
    // The committed tables in the protocol's terms.
    DecodedSettings settings() const;
    DecodedDpi dpi() const;
    DecodedButtons buttons() const;
    DecodedLighting lighting() const;
    DecodedMacroSlot macroSlot(int slot) const;
    int commitCount(int command) const;
    std::vector<int> applyMasks() const;  // b5 of every 0x40 F3 frame, in order
    int batchBegins() const;
    int batchEnds() const;
    int framesOutsideBatch() const;
    int currentProfile() const;
    int currentDpiStage() const;  // of the current profile; 0 while the profile is none of 0-4
    int currentRateCode() const;  // of the current profile; 0 while the profile is none of 0-4
    void clearLog();  // forgets frames, counters and protocol errors (not the tables)

    // ---- files ----
    // What the mouse holds, rewritten after every commit and control frame, status report and
    // status round.
    void setStateDumpPath(const QString& path);
    // While one of these lives the state file is not rewritten; the last one to go writes it
    // once if anything changed meanwhile. A group of changes made at once (the commands of one
    // look at the control file) so costs one write rather than one each. Any thread.
    class StateDumpBatch {
    public:
        explicit StateDumpBatch(EmulatedMouse& mouse);
        ~StateDumpBatch();
        StateDumpBatch(const StateDumpBatch&) = delete;
        StateDumpBatch& operator=(const StateDumpBatch&) = delete;

    private:
        EmulatedMouse& m_mouse;
    };
    // How many times the state file was written.
    int stateDumpCount() const;
    // Every output report received, one line of 33 space-separated hex bytes.
    void setReportLogPath(const QString& path);
    QString stateText() const;

    // ---- HidBackend ----
    int init() override;
    void exit() override;
    std::vector<HidNodeInfo> enumerateNodes() override;
    int open(const std::string& nodePath, int readReportId) override;
    int write(int handle, const uint8_t* data, size_t length) override;
    int readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs) override;
    void close(int handle) override;

private:
    struct Report {
        std::vector<uint8_t> bytes;
        bool hasOwner = false;
        std::thread::id owner;
        bool isEcho = false;
    };
    struct Node {
        HidNodeInfo info;
        bool speaksProtocol = false;
        bool present = true;
        bool openFails = false;
        bool openDenied = false;
        int plugCount = 0;  // times plugged in again
    };
    struct Handle {
        std::string node;
        int plugCount = 0;  // of the node when opened
        bool reads = true;  // false: opened with kReadNothing, keeps no reports
        std::deque<Report> queue;
    };
    struct Table {
        std::vector<uint8_t> staging;
        std::vector<uint8_t> committed;
        bool inTransfer = false;
        bool hasData = false;
        int commits = 0;
    };

    int readLocked(std::unique_lock<std::mutex>& lock, int handle, uint8_t* data, size_t length, int timeoutMs);
    Node* findNode(const std::string& path);
    const Node* findNode(const std::string& path) const;
    // The node of a handle while the handle still reaches it; nullptr once it was unplugged.
    const Node* liveNode(const Handle& handle) const;
    void notifyPlug(const std::string& path, bool plugged);
    void pushToNode(const std::string& node, const Report& report);
    const FaultRule* takeFault(uint8_t command);
    void checkFrame(const uint8_t* data, size_t length);
    void process(const uint8_t* frame);
    void processTable(const uint8_t* frame);
    std::vector<uint8_t> batteryReply() const;
    std::vector<uint8_t> statusReport(int profile, int dpiStage, int rate, int mode) const;
    // Holds the values and sends their status report to every open handle of the mouse's nodes.
    void sendStatusLocked(int profile, int dpiStage, int rate, int mode);
    // The current profile's stage and rate code; 0 while the profile is none of 0-4.
    int heldStageLocked() const;
    int heldRateLocked() const;
    // A committed settings table: the current profile, its DPI stage and every profile's rate.
    void takeSettings(const std::vector<uint8_t>& table);
    void dumpState();
    QString stateTextLocked() const;
    void error(const QString& text);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Node> m_nodes;
    std::map<int, Handle> m_handles;
    int m_nextHandle = 0;
    bool m_initFails = false;
    PlugListener m_plugListener;

    std::vector<FaultRule> m_faults;
    int m_readErrors = 0;
    bool m_asleep = false;
    int m_motionNoise = 0;
    bool m_echoSelectProfile = false;
    std::function<void(int)> m_readHook;

    int m_batteryRaw = 1000;
    int m_charging = 0;
    int m_writeStatus = 1;
    int m_sensorLimit = 0;

    std::vector<WrittenFrame> m_frames;
    std::vector<ReadReport> m_readReports;
    int m_reads = 0;
    int m_foreignEchoReads = 0;
    int m_ownReads = 0;
    int m_statusRounds = 0;
    QStringList m_errors;
    std::map<int, Table> m_tables;
    std::vector<int> m_applyMasks;
    int m_batchBegins = 0;
    int m_batchEnds = 0;
    bool m_batchOpen = false;
    int m_outsideBatch = 0;
    // What the mouse holds: its current profile and each profile's DPI stage and rate code.
    static constexpr int kProfiles = 5;
    int m_profile = 0;
    std::array<int, kProfiles> m_stages{};
    std::array<int, kProfiles> m_rates{};

    QString m_dumpPath;
    int m_dumpBatches = 0;      // StateDumpBatch objects alive
    bool m_dumpPending = false;  // a change came while a batch held the write back
    int m_dumpCount = 0;
    QString m_logPath;
};
