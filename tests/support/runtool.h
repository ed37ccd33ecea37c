#pragma once
// Runs a command-line tool (xwininfo, xdotool, xrdb, the program itself) to its end, at most
// 20 s, and gives what it printed on stdout.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString runTool(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    if (!input.isEmpty()) {
        p.write(input);
        p.closeWriteChannel();
    }
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}
