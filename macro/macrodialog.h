#pragma once
// The macro page. Minimal for now: it lays itself out by the UI scale and sets its title; the
// macro list, the event editor and the recorder come with the macro editor.

#include <QWidget>

class MivoLabel;

class MacroDialog : public QWidget {
    Q_OBJECT

public:
    explicit MacroDialog(QWidget* parent = nullptr);

    void updateTexts();

signals:
    void EnableButtonsSignal(bool bEnable);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MivoLabel* m_pTitle = nullptr;
};
