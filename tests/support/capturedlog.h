#pragma once
// The log lines a test's code writes, kept instead of printed.

#include <QString>
#include <QVector>
#include <QtGlobal>

// The log lines written while it lives (category, level and text), kept in order; they are not
// printed.
class CapturedLog {
public:
    struct Line {
        QString category;
        QtMsgType type;
        QString text;
    };
    CapturedLog()
    {
        lines().clear();
        m_old = qInstallMessageHandler(&CapturedLog::handle);
    }
    ~CapturedLog() { qInstallMessageHandler(m_old); lines().clear(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    static QVector<Line>& lines()
    {
        static QVector<Line> kept;
        return kept;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        lines().append({QString::fromLatin1(context.category), type, text});
    }
    QtMessageHandler m_old = nullptr;
};
