#pragma once
// A progress bar that writes a text of its own over the bar (the battery bar).

#include <QProgressBar>
#include <QString>

class MivoProcessbar : public QProgressBar {
    Q_OBJECT

public:
    explicit MivoProcessbar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString barText() const { return m_Text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_Text;
};
