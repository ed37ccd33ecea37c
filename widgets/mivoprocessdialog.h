#pragma once
// The busy dialog shown while an apply worker runs: 128 x 128 pixels with the busy animation
// (the compiled-in ":/skin/loading.gif", see resources/), centred on its owner. A frameless
// window of its own (Qt::Dialog also when it has a parent); without a compositor its outline is
// cut to the animation's shape, as the kit's other translucent windows. It cannot be closed by the
// user (Escape, the window's close) while the worker runs, and closes itself once the worker has
// signalled its end, also when that end came before the dialog was shown.

#include <QDialog>

class QLabel;
class QMovie;

class MivoProcessDialog : public QDialog {
    Q_OBJECT
public:
    MivoProcessDialog(QWidget* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int exec() override;
    void reject() override;

    QMovie* movie() const { return m_movie; }

private slots:
    void slotProcessDlg();
    void updateProgress();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label;
    QMovie* m_movie;
    bool m_workerDone = false;
};
