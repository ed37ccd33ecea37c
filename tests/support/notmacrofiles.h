#pragma once
// Files a user may choose for a macro import that are no macro files, though the settings-file
// screen lets them pass: none holds a "Count" in the group "Setting".

#include <QByteArray>
#include <QString>
#include <QStringList>

// The kinds notMacroFile makes.
inline QStringList notMacroFileKinds()
{
    return {QStringLiteral("empty"), QStringLiteral("binary garbage"), QStringLiteral("no count"),
            QStringLiteral("count in another group")};
}

// The contents of a file of that kind; nothing for a kind it does not know.
inline QByteArray notMacroFile(const QString& kind)
{
    if (kind == QLatin1String("binary garbage")) {
        // 4 kB of a fixed pseudo-random sequence, without the "@" that the screen looks at.
        QByteArray garbage;
        quint32 x = 2463534242u;
        for (int i = 0; i < 4096; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const char c = char(x & 0xFF);
            garbage += c == '@' ? '?' : c;
        }
        return garbage;
    }
    if (kind == QLatin1String("no count"))
        return "[Setting]\nDelayType=1\nMap_0=132\nDataH_0=0\nDataL_0=4\n";
    if (kind == QLatin1String("count in another group"))
        return "[Settings]\nCount=1\nMap_0=132\nDataH_0=0\nDataL_0=4\n[General]\nCount=1\n";
    return QByteArray();
}
