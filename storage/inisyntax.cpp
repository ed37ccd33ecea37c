#include "storage/inisyntax.h"

#include <QTextCodec>

bool readIniLine(const QByteArray&, int&, int&, int&, int&)
{
    return false;
}

QStringList unescapeIniValue(const QByteArray&, int, int, QTextCodec*, bool*)
{
    return {};
}
