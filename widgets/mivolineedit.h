#pragma once
// A line edit that announces losing the keyboard focus. It replaces QLineEdit's own focus-out
// handling, so editingFinished is not emitted when the focus leaves.

#include <QLineEdit>

class MivoLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MivoLineEdit(QWidget* parent = nullptr);

signals:
    void mivoLostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
