#pragma once
// Whether a supported mouse (receiver 248A:FA02 or cable 248A:FB01) is attached to this machine,
// read from sysfs without opening anything. Tests that use the real HID layer skip when it is:
// tests never touch a real device.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

inline bool supportedMouseAttached(const QString& hidrawClass = QStringLiteral("/sys/class/hidraw"))
{
    const QRegularExpression id(QStringLiteral("^HID_ID=0003:0000248A:0000(FA02|FB01)$"),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QDir nodes(hidrawClass);
    for (const QString& node : nodes.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        QFile uevent(nodes.filePath(node) + QStringLiteral("/device/uevent"));
        if (uevent.open(QIODevice::ReadOnly) && id.match(QString::fromLatin1(uevent.readAll())).hasMatch())
            return true;
    }
    return false;
}
