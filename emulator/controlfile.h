#pragma once
// class EmulatorControlFile: the emulated mouse's own buttons, pressed from a shell while the
// program runs. A person appends commands to a control file, one a line:
//   profile N    the profile button: onboard profile N (1-5, as the window numbers them)
//   dpi N        the DPI button: DPI stage N (1-8) of the current profile
//   rate HZ      the polling rate of the current profile: 125, 250, 500 or 1000
// for example   echo 'profile 3' >> "$MOUSECFG_EMULATOR_CONTROL"
// Each command changes what the mouse holds and makes it send its status report, as the real
// buttons do (EmulatedMouse::pressProfileButton and its siblings). A line that is no such command
// is ignored with a warning that quotes it.
//
// The file is looked at every 200 ms on the GUI thread, through the delay seam of
// platform/timers.h, rather than watched with inotify: a look at its identity and size sees it
// appear, grow, be cut shorter or be replaced by another file, on any file system, with no watches
// on the file and its directory to set up again after each of these. Every line is run once, when
// its newline has arrived. Lines that the file holds when the reader starts belong to an earlier
// run and are skipped; a file that appears later, replaces the first or was rewritten from its
// start is read from its start. Only a regular file is read: anything else at the path (a
// directory, a FIFO, a device) is told once and never opened, so a look never waits. The commands
// of one look rewrite the mouse's state file (MOUSECFG_EMULATOR_STATE) once, not once each.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <sys/types.h>

class EmulatedMouse;

class EmulatorControlFile : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 200;
    // Longer lines are no command: they are dropped up to their newline.
    static constexpr int kMaxLineLength = 256;

    EmulatorControlFile(EmulatedMouse& mouse, QString path, QObject* parent = nullptr);

    // Skips what the file already holds and looks at it every kPollMs from then on.
    void start();
    // One look at the file: runs every complete line that arrived since the last look.
    void poll();

    // Runs one command on the mouse; false (and a warning naming the line) when it is none.
    static bool runCommand(EmulatedMouse& mouse, const QString& line);

private:
    void schedule();
    void forget();
    void restartFromTop();
    void take(const QByteArray& bytes);

    EmulatedMouse& m_mouse;
    QString m_path;
    // The file being followed: its identity, the bytes of it taken so far and the last of them
    // (a rewrite that is not shorter shows as a change of these).
    bool m_following = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    qint64 m_offset = 0;
    QByteArray m_tail;
    // The last line while its newline has not arrived; dropped up to its newline while m_skipping.
    QByteArray m_partial;
    bool m_skipping = false;
    // A file that is there but cannot be read is told once, until it can be read.
    bool m_warnedUnreadable = false;
};
