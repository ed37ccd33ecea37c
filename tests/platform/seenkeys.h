#pragma once
// The records a key capture handed over, kept for a test to read.

#include "platform/keyboardhook.h"

#include <QStringList>
#include <QVector>

struct SeenKeys {
    QVector<KeyHookRecord> records;
    KeyboardHook::Receiver receiver()
    {
        return [this](const KeyHookRecord& r) { records.append(r); };
    }
    // One entry per record: "+" for a press or "-" for a release, the Linux key code, then "@" and
    // the time ("+30@5") or "/" and the flags in hex ("+30/0").
    enum Detail { Time, Flags };
    QString text(Detail detail) const
    {
        QStringList parts;
        for (const KeyHookRecord& r : records) {
            const QString tail = detail == Time ? QStringLiteral("@%1").arg(r.time)
                                                : QStringLiteral("/%1").arg(r.flags, 0, 16);
            parts << QStringLiteral("%1%2").arg(r.isRelease() ? '-' : '+').arg(r.linuxKey) + tail;
        }
        return parts.join(QLatin1Char(' '));
    }
};
