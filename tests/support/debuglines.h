#pragma once
// Switches the debug lines of one logging category on for a test's scope (they are off by
// default), for tests that look for the program's trace lines.

#include <QLoggingCategory>
#include <QString>

class DebugLines {
public:
    explicit DebugLines(const char* category)
    {
        QLoggingCategory::setFilterRules(QLatin1String(category) + QLatin1String(".debug=true"));
    }
    ~DebugLines() { QLoggingCategory::setFilterRules(QString()); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;
};
