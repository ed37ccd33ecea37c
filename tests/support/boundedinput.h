#pragma once
// For tests of input read in bounded time and for the settings benchmark: the processor time the
// calling thread has used (waits and a busy machine do not count), the text of a settings file
// made of many small groups, and that of a macro file of many events.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Milliseconds of processor time of the calling thread.
inline qint64 threadProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// `count` groups of one key each: "[g000000]\nk=1\n" and so on, 14 bytes a group.
inline QByteArray manySmallGroups(int count)
{
    QByteArray text;
    text.reserve(count * 14);
    char line[32];
    for (int i = 0; i < count; ++i)
        text.append(line, qsnprintf(line, sizeof line, "[g%06d]\nk=1\n", i));
    return text;
}

// A macro file of `count` events (key 4 pressed and released in turn), under 4 MB for 100,000.
inline QByteArray manyKeyEvents(int count)
{
    QByteArray text = "[Setting]\nDelayType=1\nCount=" + QByteArray::number(count) + "\n";
    text.reserve(count * 42);
    char line[96];
    for (int i = 0; i < count; ++i)
        text.append(line, qsnprintf(line, sizeof line, "Map_%d=%d\nDataH_%d=0\nDataL_%d=4\n", i, i % 2 ? 4 : 132, i, i));
    return text;
}
