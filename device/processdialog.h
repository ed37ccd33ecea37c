#pragma once
// The busy dialog shown while an apply worker runs: 128 x 128 pixels with the busy animation,
// centred on its owner. It cannot be closed by the user (Escape, the window's close) while the
// worker runs, and closes itself once the worker has signalled its end, also when that end came
// before the dialog was shown.

#include <QDialog>

class QLabel;
class QMovie;

class MivoProcessDialog : public QDialog {
    Q_OBJECT
public:
    MivoProcessDialog(QWidget* owner, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int exec() override;
    void reject() override;

private slots:
    void slotProcessDlg();
    void updateProgress();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label;
    QMovie* m_movie;
    bool m_workerDone = false;
};
