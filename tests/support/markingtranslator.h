#pragma once
// A translator that answers every text of the QObject context with the text in angle brackets,
// as a language file would translate it: a test sees at once which texts go through tr() and
// which stay as written.

#include <QString>
#include <QTranslator>

class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};
