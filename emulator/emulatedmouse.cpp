/*
 * Emulates the mouse behind the HID backend, with one mutex guarding everything: nodes, handles
 * and their report queues, fault rules, protocol tables, held state and the observation log; a
 * condition variable wakes readers. write() logs and checks each frame, applies it through
 * process()/processTable(), builds the reply (echo, battery reply or a scripted fault) and queues
 * it with pushToNode() on every reading handle of that node. readTimeout() waits for a queued
 * report and counts whether the thread that asked is the one that reads the answer. Table frames
 * are staged and copied to the committed table by a commit frame. Button presses and status
 * reports go through sendStatusLocked(), and state changes call dumpState(), which a
 * StateDumpBatch can hold back; methods ending in Locked expect m_mutex to be held.
 */
#include "emulator/emulatedmouse.h"

#include "platform/clock.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cstring>

namespace {
// One byte of report ID 5 followed by the 32 data bytes that the control collection declares in
// descriptor().
constexpr int kFrameLength = 33;
// A new mouse: each profile at its second DPI stage and 1000 Hz, as the shipped profiles have it.
constexpr int kFactoryStage = 1;
// Rate code 1, the 1000 Hz code in isRateCode's scheme.
constexpr int kFactoryRate = 1;

// The polling-rate codes of the protocol: 8, 4, 2, 1 for 125, 250, 500, 1000 Hz.
bool isRateCode(int code)
{
    return code == 8 || code == 4 || code == 2 || code == 1;
}

// Table commands and the size of the table each one fills.
int tableSize(int command)
{
    // These sizes fix the length of each table's staging and committed buffers, and processTable()
    // rejects writes past them; any other command gets 0.
    switch (command) {
    case 0x01: return 19;    // settings
    case 0x02: return 41;    // DPI stages
    case 0x03: return 102;   // buttons
    case 0x04: return 80;    // lighting
    case 0x05: return 4000;  // macro slots
    default: return 0;
    }
}

// Only bytes 2 to 7 (marker, command, offset low and high, length, phase) count, so data bytes are
// not covered. Example: FA 01 00 00 01 D3 sums to 0x1CF; the low byte 0xCF XOR 0x66 gives 0xA9.
uint8_t frameChecksum(const uint8_t* f)
{
    unsigned sum = 0;
    for (int i = 2; i <= 7; ++i)
        sum += f[i];
    return static_cast<uint8_t>((sum & 0xFF) ^ 0x66);
}

// Two upper-case hex digits per byte, joined by spaces: {0x05, 0x0A} becomes "05 0A".
QString hexLine(const std::vector<uint8_t>& bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}
}  // namespace

// Builds short HID items byte by byte; the add lambda narrows each int to one char, so every value
// passed must already fit in a byte.
QByteArray EmulatedMouse::descriptor(const std::vector<Collection>& collections)
{
    QByteArray d;
    auto add = [&d](std::initializer_list<int> bytes) {
        for (int b : bytes)
            d.append(static_cast<char>(b));
    };
    for (const Collection& c : collections) {
        // Pages up to 0xFF, such as 1 and 0x0C, take the one-byte Usage Page item; larger pages
        // take the two-byte form, low byte first.
        if (c.usagePage <= 0xFF)
            add({0x05, c.usagePage});
        else
            add({0x06, c.usagePage & 0xFF, c.usagePage >> 8});
        if (c.withUsage)
            add({0x09, c.usage & 0xFF});
        add({0xA1, 0x01});  // Collection (Application)
        add({0x85, c.reportId});
        // Report ID 5 is checked before the usage, so a collection with ID 5 gets the 32-byte
        // input and output layout whatever its page.
        if (c.reportId == 5) {
            // 32 bytes in and out
            add({0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x20, 0x09, 0x00, 0x81, 0x02, 0x09, 0x00, 0x91, 0x02});
        } else if (c.usagePage == 1 && c.usage == 2) {
            // pointer: 5 buttons, X and Y of 16 bits, wheel, inside a physical collection
            add({0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x95, 0x05, 0x75,
                 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x03, 0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16, 0x01,
                 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x06, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75,
                 0x08, 0x95, 0x01, 0x81, 0x06, 0xC0});
        } else {
            // Every other collection, such as consumer report 2 or system control report 3, gets
            // two 8-bit input fields.
            add({0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x02, 0x81, 0x00});
        }
        add({0xC0});
    }
    return d;
}

QByteArray EmulatedMouse::mouseInterfaceDescriptor()
{
    // Each triple is usage page, usage and report ID. withUsage keeps its default of true, so
    // every entry, including {1, 0, 5}, writes a Usage item.
    return descriptor({{1, 2, 1}, {0x0C, 1, 2}, {1, 0x80, 3}, {1, 0, 5}});
}

EmulatedMouse::EmulatedMouse()
{
    // Every profile starts at the same factory stage and rate code.
    m_stages.fill(kFactoryStage);
    m_rates.fill(kFactoryRate);
    // Creates tables 1 to 5, zero-filled at their sizes. stateTextLocked() reads them with at(),
    // and process() passes only these commands to processTable().
    for (int c = 1; c <= 5; ++c) {
        Table& t = m_tables[c];
        t.staging.assign(static_cast<size_t>(tableSize(c)), 0);
        t.committed = t.staging;
    }
}

EmulatedMouse::~EmulatedMouse() = default;

// ---- nodes ----

void EmulatedMouse::addReceiver(const std::string& path, uint16_t productId)
{
    HidNodeInfo n;
    n.path = path;
    n.vendorId = kVendorId;
    n.productId = productId;
    n.releaseNumber = 0x0100;
    n.reportDescriptor = mouseInterfaceDescriptor();
    // A receiver node speaks the protocol, so writes to it are checked and answered.
    addNode(n, true);
}

void EmulatedMouse::addCable(const std::string& path, uint16_t productId)
{
    HidNodeInfo n;
    n.path = path;
    n.vendorId = kVendorId;
    n.productId = productId;
    n.releaseNumber = 0x0100;
    n.reportDescriptor = mouseInterfaceDescriptor();
    n.interfaceNumber = 0;
    n.composite = true;
    addNode(n, true);
}

void EmulatedMouse::addNode(const HidNodeInfo& node, bool speaksProtocol)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        Node n;
        n.info = node;
        n.speaksProtocol = speaksProtocol;
        m_nodes.push_back(n);
    }
    // Called after the guard is released: notifyPlug() takes m_mutex itself, and std::mutex is not
    // recursive.
    notifyPlug(node.path, true);
}

void EmulatedMouse::unplug(const std::string& path)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // An unplugged node stays in m_nodes, so hasNode() still finds it and replug() can bring
        // it back.
        Node* n = findNode(path);
        if (!n || !n->present)
            return;
        n->present = false;
        // Wakes blocked readers so that their ready predicate sees a node that is no longer live,
        // and their reads return -1.
        m_cv.notify_all();
    }
    notifyPlug(path, false);
}

void EmulatedMouse::replug(const std::string& path)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        Node* n = findNode(path);
        if (!n || n->present)
            return;
        n->present = true;
        // Handles opened before this keep the old plugCount, so liveNode() never accepts them
        // again and they must be reopened.
        ++n->plugCount;
    }
    notifyPlug(path, true);
}

bool EmulatedMouse::isPlugged(const std::string& path) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    const Node* n = findNode(path);
    return n && n->present;
}

bool EmulatedMouse::hasNode(const std::string& path) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return findNode(path) != nullptr;
}

void EmulatedMouse::setPlugListener(PlugListener listener)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_plugListener = std::move(listener);
}

// Copies the listener and the node info under the lock, then calls the listener without it.
// Nothing happens when no listener is set or the path is unknown.
void EmulatedMouse::notifyPlug(const std::string& path, bool plugged)
{
    PlugListener listener;
    HidNodeInfo info;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        const Node* n = findNode(path);
        if (!n || !m_plugListener)
            return;
        listener = m_plugListener;
        info = n->info;
    }
    // Outside the lock: the listener may well look at the nodes.
    listener(info, plugged);
}

void EmulatedMouse::setOpenFails(const std::string& path, bool fails)
{
    std::lock_guard<std::mutex> g(m_mutex);
    if (Node* n = findNode(path))
        n->openFails = fails;
}

void EmulatedMouse::setOpenDenied(const std::string& path, bool denied)
{
    std::lock_guard<std::mutex> g(m_mutex);
    if (Node* n = findNode(path))
        n->openDenied = denied;
}

void EmulatedMouse::setInitFails(bool fails)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_initFails = fails;
}

int EmulatedMouse::openHandleCount() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return static_cast<int>(m_handles.size());
}

// Linear search that returns the first node with the path. The pointer points into m_nodes, and
// addNode's push_back can move the elements, so it is used only while the lock is held.
EmulatedMouse::Node* EmulatedMouse::findNode(const std::string& path)
{
    for (Node& n : m_nodes) {
        if (n.info.path == path)
            return &n;
    }
    return nullptr;
}

const EmulatedMouse::Node* EmulatedMouse::findNode(const std::string& path) const
{
    // Reuses the non-const search; that search changes nothing, so the const_cast does not modify
    // the object.
    return const_cast<EmulatedMouse*>(this)->findNode(path);
}

const EmulatedMouse::Node* EmulatedMouse::liveNode(const Handle& handle) const
{
    const Node* n = findNode(handle.node);
    // A handle opened at plugCount 0 loses its node after an unplug and a replug, because the
    // node's count is then 1.
    return n && n->present && n->plugCount == handle.plugCount ? n : nullptr;
}

// ---- faults and state ----

void EmulatedMouse::addFault(const FaultRule& rule)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_faults.push_back(rule);
}

void EmulatedMouse::setReadErrors(int count)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_readErrors = count;
}

void EmulatedMouse::setAsleep(bool asleep)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_asleep = asleep;
}

void EmulatedMouse::setMotionNoise(int reportsPerWrite)
{
    std::lock_guard<std::mutex> g(m_mutex);
    // Negative counts are clamped to 0, so write() queues no motion.
    m_motionNoise = std::max(0, reportsPerWrite);
}

void EmulatedMouse::setReadHook(std::function<void(int)> hook)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_readHook = std::move(hook);
}

void EmulatedMouse::setEchoSelectProfile(bool echo)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_echoSelectProfile = echo;
}

void EmulatedMouse::setBattery(int raw, int charging, int writeStatus, int sensorLimit)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_batteryRaw = raw;
    m_charging = charging;
    m_writeStatus = writeStatus;
    m_sensorLimit = sensorLimit;
}

// Layout: b0 report ID 5, b2 marker, b3 command 0x48, b4-b5 the raw value low byte first, b6
// charging, b7 write status, b10 sensor limit; b1 is filled last because the checksum reads b2-b7.
// A raw value of 1000 (0x03E8) gives E8 03. Asleep zeroes only b4-b6.
std::vector<uint8_t> EmulatedMouse::batteryReply() const
{
    std::vector<uint8_t> r(kFrameLength, 0);
    r[0] = 0x05;
    r[2] = 0xFA;
    r[3] = 0x48;
    if (!m_asleep) {
        r[4] = static_cast<uint8_t>(m_batteryRaw & 0xFF);
        r[5] = static_cast<uint8_t>((m_batteryRaw >> 8) & 0xFF);
        r[6] = static_cast<uint8_t>(m_charging);
    }
    r[7] = static_cast<uint8_t>(m_writeStatus);
    r[10] = static_cast<uint8_t>(m_sensorLimit);
    r[1] = frameChecksum(r.data());
    return r;
}

// Command 0x49; each value is truncated to one byte.
std::vector<uint8_t> EmulatedMouse::statusReport(int profile, int dpiStage, int rate, int mode) const
{
    std::vector<uint8_t> r(kFrameLength, 0);
    r[0] = 0x05;
    r[2] = 0xFA;
    r[3] = 0x49;
    r[4] = static_cast<uint8_t>(profile);
    r[5] = static_cast<uint8_t>(dpiStage);
    r[6] = static_cast<uint8_t>(rate);
    r[7] = static_cast<uint8_t>(mode);
    r[1] = frameChecksum(r.data());
    return r;
}

void EmulatedMouse::pushStatusReport(int profile, int dpiStage, int rate, int mode)
{
    std::lock_guard<std::mutex> g(m_mutex);
    sendStatusLocked(profile, dpiStage, rate, mode);
}

void EmulatedMouse::sendStatusLocked(int profile, int dpiStage, int rate, int mode)
{
    // The profile is taken as given even when it is out of range; stages and rates are stored only
    // for 0 to 4. The report itself always carries the given values.
    m_profile = profile;
    if (profile >= 0 && profile < kProfiles) {
        m_stages[static_cast<size_t>(profile)] = dpiStage;
        m_rates[static_cast<size_t>(profile)] = rate;
    }
    // Status reports carry no owner, so reading one never counts as a reply read by its own
    // thread.
    for (const Node& n : m_nodes) {
        if (n.speaksProtocol && n.present)
            pushToNode(n.info.path, Report{statusReport(profile, dpiStage, rate, mode), false, {}});
    }
    dumpState();
}

bool EmulatedMouse::pressProfileButton(int profile)
{
    // The range is checked before locking because it depends only on the argument.
    if (profile < 0 || profile >= kProfiles)
        return false;
    std::lock_guard<std::mutex> g(m_mutex);
    const auto p = static_cast<size_t>(profile);
    sendStatusLocked(profile, m_stages[p], m_rates[p], 0);
    return true;
}

bool EmulatedMouse::pressDpiButton(int stage)
{
    if (stage < 0 || stage > 7)
        return false;
    std::lock_guard<std::mutex> g(m_mutex);
    // m_profile can be out of range after a pushStatusReport() with such a profile, and then the
    // press does nothing.
    if (m_profile < 0 || m_profile >= kProfiles)
        return false;
    sendStatusLocked(m_profile, stage, m_rates[static_cast<size_t>(m_profile)], 0);
    return true;
}

bool EmulatedMouse::switchPollingRate(int rateCode)
{
    if (!isRateCode(rateCode))
        return false;
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_profile < 0 || m_profile >= kProfiles)
        return false;
    sendStatusLocked(m_profile, m_stages[static_cast<size_t>(m_profile)], rateCode, 0);
    return true;
}

// Runs with m_mutex held, from a settings commit. A rate entry that is not one of the four codes
// keeps that profile's rate. A profile of 5 or more leaves the current profile and every stage
// unchanged. A stage above 7 keeps that profile's stage.
void EmulatedMouse::takeSettings(const std::vector<uint8_t>& table)
{
    const DecodedSettings s = decodeSettings(table);
    for (size_t p = 0; p < s.pollRates.size(); ++p) {
        if (isRateCode(s.pollRates[p]))
            m_rates[p] = s.pollRates[p];
    }
    if (s.profile < kProfiles) {
        m_profile = s.profile;
        if (s.dpiStage <= 7)
            m_stages[s.profile] = s.dpiStage;
    }
}

void EmulatedMouse::pushToNode(const std::string& node, const Report& report)
{
    for (auto& [id, h] : m_handles) {
        (void)id;
        // Only handles of this node that read get the report, and a queue already holding 64 drops
        // the new report rather than an old one.
        if (h.node == node && h.reads && static_cast<int>(h.queue.size()) < kQueueLimit)
            h.queue.push_back(report);
    }
    // Waiting readers re-check their own predicate, so waking them when nothing was queued costs
    // only a check.
    m_cv.notify_all();
}

// Picks the first rule in insertion order whose command matches (or is -1) and whose count is not
// 0. A positive count goes down by one, and -1 never runs out. Example: {WrongData, 0x02, 2}
// alters the next two 0x02 echoes and is skipped after that. The pointer points into m_faults, so
// it is used before any further addFault().
const EmulatedMouse::FaultRule* EmulatedMouse::takeFault(uint8_t command)
{
    for (FaultRule& r : m_faults) {
        if (r.count == 0 || (r.command >= 0 && r.command != command))
            continue;
        if (r.count > 0)
            --r.count;
        return &r;
    }
    return nullptr;
}

// ---- observation ----

std::vector<EmulatedMouse::WrittenFrame> EmulatedMouse::writtenFrames() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_frames;
}

std::vector<std::vector<uint8_t>> EmulatedMouse::writes() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    std::vector<std::vector<uint8_t>> out;
    for (const WrittenFrame& f : m_frames)
        out.push_back(f.bytes);
    return out;
}

std::vector<EmulatedMouse::ReadReport> EmulatedMouse::readReports() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_readReports;
}

int EmulatedMouse::writeCount() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return static_cast<int>(m_frames.size());
}

int EmulatedMouse::readCount() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_reads;
}

int EmulatedMouse::foreignEchoReads() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_foreignEchoReads;
}

int EmulatedMouse::ownReplyReads() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_ownReads;
}

int EmulatedMouse::statusRounds() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_statusRounds;
}

QStringList EmulatedMouse::protocolErrors() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_errors;
}

std::vector<uint8_t> EmulatedMouse::committedTable(int command) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_tables.find(command);
    // An unknown command yields an empty vector rather than an error.
    return it == m_tables.end() ? std::vector<uint8_t>{} : it->second.committed;
}

// Each decoder works on a copy taken under the lock, so decoding itself runs unlocked.
DecodedSettings EmulatedMouse::settings() const { return decodeSettings(committedTable(0x01)); }
DecodedDpi EmulatedMouse::dpi() const { return decodeDpi(committedTable(0x02)); }
DecodedButtons EmulatedMouse::buttons() const { return decodeButtons(committedTable(0x03)); }
DecodedLighting EmulatedMouse::lighting() const { return decodeLighting(committedTable(0x04)); }
DecodedMacroSlot EmulatedMouse::macroSlot(int slot) const { return decodeMacroSlot(committedTable(0x05), slot); }

int EmulatedMouse::commitCount(int command) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_tables.find(command);
    return it == m_tables.end() ? 0 : it->second.commits;
}

std::vector<int> EmulatedMouse::applyMasks() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_applyMasks;
}

int EmulatedMouse::batchBegins() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_batchBegins;
}

int EmulatedMouse::batchEnds() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_batchEnds;
}

int EmulatedMouse::framesOutsideBatch() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_outsideBatch;
}

int EmulatedMouse::currentProfile() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_profile;
}

int EmulatedMouse::currentDpiStage() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return heldStageLocked();
}

int EmulatedMouse::currentRateCode() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return heldRateLocked();
}

int EmulatedMouse::heldStageLocked() const
{
    return m_profile >= 0 && m_profile < kProfiles ? m_stages[static_cast<size_t>(m_profile)] : 0;
}

int EmulatedMouse::heldRateLocked() const
{
    return m_profile >= 0 && m_profile < kProfiles ? m_rates[static_cast<size_t>(m_profile)] : 0;
}

void EmulatedMouse::clearLog()
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_frames.clear();
    m_readReports.clear();
    // The tables, the held profile state, the fault rules and whether a batch is open are left as
    // they are.
    m_reads = m_foreignEchoReads = m_ownReads = m_statusRounds = 0;
    m_errors.clear();
    m_applyMasks.clear();
    m_batchBegins = m_batchEnds = m_outsideBatch = 0;
}

// The caller holds m_mutex.
void EmulatedMouse::error(const QString& text) { m_errors << text; }

// ---- files ----

void EmulatedMouse::setStateDumpPath(const QString& path)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_dumpPath = path;
    // With no batch alive this writes the current state at once, so the file exists as soon as the
    // path is set.
    dumpState();
}

void EmulatedMouse::setReportLogPath(const QString& path)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_logPath = path;
}

QString EmulatedMouse::stateText() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return stateTextLocked();
}

QString EmulatedMouse::stateTextLocked() const
{
    QString out;
    QTextStream s(&out);
    s << "[control]\n";
    s << "profile=" << m_profile << "\n";
    s << "batch_begins=" << m_batchBegins << "\nbatch_ends=" << m_batchEnds << "\n";
    QStringList masks;
    for (int m : m_applyMasks)
        masks << QStringLiteral("%1").arg(m, 2, 16, QLatin1Char('0')).toUpper();
    s << "apply_masks=" << masks.join(QLatin1Char(' ')) << "\n";
    s << "\n[status]\n";
    s << "dpi_stage=" << heldStageLocked() << "\nrate=" << heldRateLocked() << "\n";
    s << "rounds=" << m_statusRounds << "\n";
    // Copies a committed table; at() needs all five tables, which the constructor creates.
    auto table = [this](int command) { return m_tables.at(command).committed; };
    auto section = [&s, this](int command, const char* name) {
        s << "\n[" << name << "]\ncommits=" << m_tables.at(command).commits << "\n";
    };
    section(0x01, "settings");
    s << settingsText(decodeSettings(table(0x01)));
    section(0x02, "dpi");
    s << dpiText(decodeDpi(table(0x02)));
    section(0x03, "buttons");
    s << buttonsText(decodeButtons(table(0x03)));
    section(0x04, "lighting");
    s << lightingText(decodeLighting(table(0x04)));
    section(0x05, "macros");
    // Slots 0 to 19 are listed, and empty slots are left out.
    for (int slot = 0; slot < 20; ++slot) {
        const DecodedMacroSlot m = decodeMacroSlot(table(0x05), slot);
        if (!m.empty())
            s << "slot" << slot << "=" << macroSlotText(m) << "\n";
    }
    return out;
}

EmulatedMouse::StateDumpBatch::StateDumpBatch(EmulatedMouse& mouse)
    : m_mouse(mouse)
{
    std::lock_guard<std::mutex> g(m_mouse.m_mutex);
    // The count is kept under the mouse's mutex, so batches may start and end on any thread.
    ++m_mouse.m_dumpBatches;
}

EmulatedMouse::StateDumpBatch::~StateDumpBatch()
{
    std::lock_guard<std::mutex> g(m_mouse.m_mutex);
    // Only the last batch to end writes, and only if a dump was held back while batches were
    // alive.
    if (--m_mouse.m_dumpBatches == 0 && m_mouse.m_dumpPending)
        m_mouse.dumpState();
}

int EmulatedMouse::stateDumpCount() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_dumpCount;
}

// The caller holds m_mutex. Without a path nothing is counted or marked pending. QSaveFile writes
// to a temporary file and replaces the target on commit(), so a reader sees either the old file or
// the whole new one.
void EmulatedMouse::dumpState()
{
    if (m_dumpPath.isEmpty())
        return;
    if (m_dumpBatches > 0) {
        m_dumpPending = true;
        return;
    }
    m_dumpPending = false;
    // Counted before the open, so a dump whose file cannot be opened still counts.
    ++m_dumpCount;
    QSaveFile f(m_dumpPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    f.write(stateTextLocked().toUtf8());
    f.commit();
}

// ---- HidBackend ----

int EmulatedMouse::init()
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_initFails ? -1 : 0;
}

void EmulatedMouse::exit() {}

std::vector<HidNodeInfo> EmulatedMouse::enumerateNodes()
{
    std::lock_guard<std::mutex> g(m_mutex);
    std::vector<HidNodeInfo> out;
    for (const Node& n : m_nodes) {
        if (n.present)
            out.push_back(n.info);
    }
    return out;
}

int EmulatedMouse::open(const std::string& nodePath, int readReportId)
{
    std::lock_guard<std::mutex> g(m_mutex);
    Node* n = findNode(nodePath);
    // A missing, unplugged or failing node gives kOpenFailed before openDenied is checked, so a
    // node with both flags set reports the failure.
    if (!n || !n->present || n->openFails)
        return kOpenFailed;
    if (n->openDenied)
        return kOpenDenied;
    // Handle ids start at 0, only increase and are never reused; the current plugCount ties the
    // handle to this plug-in.
    const int id = m_nextHandle++;
    m_handles[id].node = nodePath;
    m_handles[id].reads = readReportId != kReadNothing;
    m_handles[id].plugCount = n->plugCount;
    return id;
}

void EmulatedMouse::close(int handle)
{
    std::lock_guard<std::mutex> g(m_mutex);
    // Wakes a reader blocked on this handle so that its predicate finds the handle gone and its
    // read returns -1.
    if (m_handles.erase(handle) == 0)
        error(QStringLiteral("close of a handle that is not open"));
    m_cv.notify_all();
}

// Order matters: an unknown handle is a logged error, a dead node fails quietly, and a node that
// does not speak the protocol accepts bytes without logging or replying. Otherwise a fault is
// taken, then the frame is logged and checked, and replies are queued only for 33-byte frames.
int EmulatedMouse::write(int handle, const uint8_t* data, size_t length)
{
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_handles.find(handle);
    if (it == m_handles.end()) {
        error(QStringLiteral("write on a handle that is not open"));
        return -1;
    }
    const std::string nodePath = it->second.node;
    const Node* node = liveNode(it->second);
    if (!node)
        return -1;
    if (!node->speaksProtocol)
        return static_cast<int>(length);

    // A frame too short to hold a command byte is matched against fault rules as command 0.
    const uint8_t command = length > 3 ? data[3] : 0;
    // The rule is used up here, before logging, so a WriteError frame consumes the rule and never
    // appears in m_frames.
    const FaultRule* fault = takeFault(command);
    if (fault && fault->fault == Fault::WriteError)
        return -1;

    WrittenFrame frame{std::vector<uint8_t>(data, data + length), std::this_thread::get_id(), nodePath,
                       std::chrono::steady_clock::now()};
    m_frames.push_back(frame);
    // Each frame is appended to the report log as it arrives, malformed or not.
    if (!m_logPath.isEmpty()) {
        QFile log(m_logPath);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            log.write((hexLine(frame.bytes) + QLatin1Char('\n')).toUtf8());
    }
    checkFrame(data, length);
    if (length != kFrameLength)
        return static_cast<int>(length);

    // What the mouse answers.
    std::vector<Report> replies;
    // Replies carry the writer's thread id, which readLocked() compares with the reader's thread
    // id.
    const Report owned{{}, true, std::this_thread::get_id()};
    // Battery queries are answered even while asleep, with a zero measurement, and only Silence
    // suppresses the answer. They skip process(), so they raise no unknown-command error.
    if (command == 0x48) {
        if (!fault || fault->fault != Fault::Silence) {
            Report r = owned;
            r.bytes = batteryReply();
            replies.push_back(r);
        }
    } else if (!m_asleep) {
        process(data);
        // Table commands 1 to 5 and the control frames echo, and so do 0 and 6 to 0x0A, which
        // process() logs as unknown. The echo is sent even when process() logged an error.
        const bool echoes = command <= 0x0A || command == 0x40 || command == 0x46
            || (command == 0x44 && m_echoSelectProfile);
        if (echoes) {
            Report echo = owned;
            echo.isEcho = true;
            echo.bytes.assign(data, data + length);
            if (fault) {
                switch (fault->fault) {
                case Fault::Silence: echo.bytes.clear(); break;
                case Fault::EmptyReply: std::fill(echo.bytes.begin(), echo.bytes.end(), 0); break;
                // b8 is the first data byte and b4 the offset's low byte.
                case Fault::WrongData: echo.bytes[8] ^= 0xFF; break;
                case Fault::WrongHeader: echo.bytes[4] ^= 0x01; break;
                case Fault::HarmlessChange:
                    // Only the checksum byte b1 and the phase byte b7 change.
                    echo.bytes[1] ^= 0x5A;
                    echo.bytes[7] ^= 0x01;
                    break;
                // Even k gives the status report and odd k a battery reply: unrelated 3 queues
                // status, battery, status, then the echo. None has an owner, so none counts as an
                // own read or a status round.
                case Fault::UnrelatedFirst: {  // status reports and unasked battery replies, alternating
                    const std::vector<uint8_t> status = statusReport(m_profile, heldStageLocked(), heldRateLocked(), 0);
                    for (int k = 0; k < fault->unrelated; ++k)
                        replies.push_back(Report{k % 2 ? batteryReply() : status, false, {}});
                    break;
                }
                // WriteError has already returned before this point.
                case Fault::WriteError: break;
                }
            }
            if (!echo.bytes.empty())
                replies.push_back(echo);
        }
    }
    // Motion reports, 8 bytes with report ID 1 and byte 2 counting 1, 2, ..., are queued before
    // any reply, so a reader must pass over them to reach its answer.
    for (int k = 0; k < m_motionNoise; ++k) {
        std::vector<uint8_t> motion(8, 0);
        motion[0] = 0x01;
        motion[2] = static_cast<uint8_t>(k + 1);
        pushToNode(nodePath, Report{motion, false, {}});
    }
    for (const Report& r : replies)
        pushToNode(nodePath, r);
    return static_cast<int>(length);
}

// The hook and the read count are copied under the lock and the hook runs unlocked, so it may call
// back into the mouse without deadlocking.
int EmulatedMouse::readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const int result = readLocked(lock, handle, data, length, timeoutMs);
    if (m_readHook) {
        const std::function<void(int)> hook = m_readHook;
        const int reads = m_reads;
        lock.unlock();
        hook(reads);
    }
    return result;
}

// m_reads grows on every call, even a failing one. Scripted read errors fail at once without
// waiting; a positive count runs down, and any negative count fails every read.
int EmulatedMouse::readLocked(std::unique_lock<std::mutex>& lock, int handle, uint8_t* data, size_t length,
                              int timeoutMs)
{
    ++m_reads;
    const auto opened = m_handles.find(handle);
    if (opened == m_handles.end()) {
        error(QStringLiteral("read on a handle that is not open"));
        return -1;
    }
    if (!opened->second.reads) {
        error(QStringLiteral("read on a handle opened to read nothing"));
        return -1;
    }
    if (m_readErrors != 0) {
        if (m_readErrors > 0)
            --m_readErrors;
        return -1;
    }
    // The wait ends when the handle is closed, its node is no longer live, or a report is queued.
    auto ready = [this, handle]() {
        auto it = m_handles.find(handle);
        return it == m_handles.end() || !liveNode(it->second) || !it->second.queue.empty();
    };
    deviceClock().waitFor(lock, m_cv, timeoutMs, ready);
    auto it = m_handles.find(handle);
    // Once the wait is over, a closed handle or dead node gives -1, and an empty queue, meaning
    // the timeout passed, gives 0.
    if (it == m_handles.end() || !liveNode(it->second))
        return -1;
    if (it->second.queue.empty())
        return 0;
    Report r = std::move(it->second.queue.front());
    it->second.queue.pop_front();
    // Owned reports that are not echoes are battery replies, so one read by the asking thread
    // completes a status round. An echo read by another thread is counted as foreign; a battery
    // reply read by another thread is not counted.
    if (r.hasOwner) {
        if (r.owner == std::this_thread::get_id()) {
            ++m_ownReads;
            if (!r.isEcho) {
                ++m_statusRounds;
                dumpState();
            }
        } else if (r.isEcho) {
            ++m_foreignEchoReads;
        }
    }
    m_readReports.push_back(ReadReport{r.bytes, std::chrono::steady_clock::now()});
    // The copy is cut to the caller's buffer: a 33-byte report read into 32 bytes returns 32 and
    // loses the last byte.
    const size_t n2 = std::min(length, r.bytes.size());
    std::memcpy(data, r.bytes.data(), n2);
    return static_cast<int>(n2);
}

// ---- the mouse's protocol ----

void EmulatedMouse::checkFrame(const uint8_t* f, size_t length)
{
    // write() has already appended the frame, so the first frame is numbered 1.
    const QString at = QStringLiteral("frame %1: ").arg(m_frames.size());
    if (length != kFrameLength) {
        error(at + QStringLiteral("length %1, not 33").arg(length));
        return;
    }
    if (f[0] != 0x05)
        error(at + QStringLiteral("report ID %1").arg(f[0]));
    if (f[2] != 0xFA)
        error(at + QStringLiteral("marker %1").arg(f[2], 2, 16));
    if (f[1] != frameChecksum(f))
        error(at + QStringLiteral("checksum %1, expected %2").arg(f[1], 2, 16).arg(frameChecksum(f), 2, 16));
    // 25 is the space left after the 8 header bytes of a 33-byte frame.
    if (f[6] > 25)
        error(at + QStringLiteral("length byte %1").arg(f[6]));
    // Padding starts after the declared data: with a length byte of 4, bytes 12 to 32 must be
    // zero. Only the first non-zero byte is reported.
    for (size_t i = 8 + std::min<size_t>(f[6], 25); i < kFrameLength; ++i) {
        if (f[i] != 0) {
            error(at + QStringLiteral("byte %1 after the data is not zero").arg(i));
            break;
        }
    }
}

void EmulatedMouse::process(const uint8_t* f)
{
    const uint8_t command = f[3];
    // Table frames count as outside a batch when no 0x46 begin is open.
    if (command >= 0x01 && command <= 0x05) {
        if (!m_batchOpen)
            ++m_outsideBatch;
        processTable(f);
        return;
    }
    switch (command) {
    case 0x46:
        if (f[4] == 0) {
            ++m_batchBegins;
            m_batchOpen = true;
        } else if (f[4] == 1) {
            ++m_batchEnds;
            m_batchOpen = false;
        } else {
            error(QStringLiteral("batch mark %1").arg(f[4]));
        }
        break;
    case 0x40:
        // The mask is recorded even when b4 is wrong.
        if (f[4] != 0xF3)
            error(QStringLiteral("apply frame with b4 %1").arg(f[4], 2, 16));
        m_applyMasks.push_back(f[5]);
        break;
    case 0x44:
        // Only the profile number changes; each profile's stage and rate stay as held.
        if (f[4] < 5)
            m_profile = f[4];
        else
            error(QStringLiteral("select profile %1").arg(f[4]));
        break;
    default:
        error(QStringLiteral("unknown command %1").arg(command, 2, 16));
        // Unknown commands return before dumpState(), so they do not rewrite the state file.
        return;
    }
    dumpState();
}

void EmulatedMouse::processTable(const uint8_t* f)
{
    const int command = f[3];
    Table& t = m_tables[command];
    // The offset is little-endian in b4-b5, and the data length is clamped to 25, as in
    // checkFrame().
    const int offset = f[4] | (f[5] << 8);
    const int n = std::min<int>(f[6], 25);
    const uint8_t phase = f[7];
    const QString name = QStringLiteral("table %1: ").arg(command);
    if (phase == 0xD3) {
        // A commit must sit at the table's marker offset (0x0FFF for macros, 0x007F otherwise) and
        // carry the single data byte 0x1A. It commits only a transfer that has staged data.
        const int commitOffset = command == 0x05 ? 0x0FFF : 0x007F;
        if (offset != commitOffset || n != 1 || f[8] != 0x1A) {
            error(name + QStringLiteral("malformed commit frame"));
            return;
        }
        if (!t.inTransfer || !t.hasData) {
            error(name + QStringLiteral("commit without data"));
            return;
        }
        t.committed = t.staging;
        t.inTransfer = false;
        t.hasData = false;
        ++t.commits;
        // Only a settings commit changes the held profile, stages and rates.
        if (command == 0x01)
            takeSettings(t.committed);
        dumpState();
        return;
    }
    if (phase == 0xD1) {
        if (command == 0x05 && offset != 0)
            error(name + QStringLiteral("first-frame phase at offset %1").arg(offset));
        // A new first frame throws away any partly staged transfer.
        t.staging = t.committed;  // a transfer starts over from what the mouse holds
        t.inTransfer = true;
    } else if (phase == 0xD2) {
        // For tables 1 to 4 a next-frame without a first frame is an error, but it still starts a
        // transfer; macros may arrive as next-frames only.
        if (!t.inTransfer) {
            if (command != 0x05)
                error(name + QStringLiteral("next-frame phase without a first frame"));
            t.staging = t.committed;
            t.inTransfer = true;
        }
    } else {
        error(name + QStringLiteral("phase %1").arg(phase, 2, 16));
        return;
    }
    // Example: the settings table holds 19 bytes, so 10 bytes at offset 10 need 20 and are
    // refused. Nothing is copied, but the transfer a first frame opened stays open.
    if (offset + n > static_cast<int>(t.staging.size())) {
        error(name + QStringLiteral("write of %1 bytes at %2 beyond the table").arg(n).arg(offset));
        return;
    }
    std::memcpy(t.staging.data() + offset, f + 8, static_cast<size_t>(n));
    // A commit needs at least one data frame since the transfer began.
    t.hasData = true;
}
