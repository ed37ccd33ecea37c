/*
 * Tries four case-insensitive patterns on the name, in a fixed order. The first one that matches
 * gives the kind, and its vid and pid groups are read as hexadecimal; a name that matches none
 * gives the default InterfaceName.
 */
#include "app/interfacename.h"

#include <QRegularExpression>

InterfaceName classifyInterfaceName(const QString& name)
{
    struct Pattern {
        QRegularExpression expression;
        InterfaceKind kind;
    };
    const auto pattern = [](const char* tail) {
        return QRegularExpression(QStringLiteral("HID#VID_(?<vid>\\w{4})&PID_(?<pid>\\w{4})") + QLatin1String(tail),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    static const Pattern patterns[] = {
        {pattern("&col01"), InterfaceKind::MouseCollection},
        {pattern("&col04"), InterfaceKind::ControlCollection},
        {pattern("&MI_00&col01"), InterfaceKind::MouseCollection},
        {pattern("&MI_00&col04"), InterfaceKind::ControlCollection},
    };
    // Example: "HID#VID_1A2B&PID_0C3D&MI_00&col04" fails the first three patterns, because each
    // one needs its tail right after the four pid characters. The fourth matches, giving
    // ControlCollection with vendor 0x1A2B and product 0x0C3D.
    for (const Pattern& p : patterns) {
        const QRegularExpressionMatch m = p.expression.match(name);
        if (!m.hasMatch())
            continue;
        InterfaceName result;
        result.kind = p.kind;
        result.vendorId = static_cast<uint32_t>(m.captured(QStringLiteral("vid")).toInt(nullptr, 16));
        result.productId = static_cast<uint32_t>(m.captured(QStringLiteral("pid")).toInt(nullptr, 16));
        return result;
    }
    return {};
}
