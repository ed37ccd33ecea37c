#pragma once
// The single-key dialog: while it exists, a keyboard hook hands it every key event before any
// widget sees the key, and the dialog shows the key's name; OK gives the key code back. Every key
// also goes on to the dialog itself, so Escape shows "Esc" and then rejects the dialog. While the
// dialog is shown on X11 it grabs the keyboard, so that keys the desktop binds (Print Screen,
// Super) reach it too. Modal, on the caller's stack for one assignment; the caller reads
// keyCode() after an accepted exec().
//
// The last event wins: presses and releases count alike, and an event equal to the one before it
// (an auto-repeated press) is ignored.

#include <QDialog>
#include <QPixmap>

class KeyboardHook;
class MivoLabel;
class MivoPushButton;
class QToolButton;
struct KeyHookRecord;

class MivoSingleKeyWindow : public QDialog {
    Q_OBJECT

public:
    explicit MivoSingleKeyWindow(QWidget* parent = nullptr);
    ~MivoSingleKeyWindow() override;

    // Preset from the stored entry; the repeat filter is not touched.
    void setKey(uchar code);
    uchar keyCode() const { return m_iKeyCode; }

    // One key event with its remapped key code and the hook's flags.
    void onKeyEvent(int code, int flags);

    KeyboardHook* hook() const { return m_hHook; }
    MivoPushButton* keyButton() const { return m_pKeyButton; }
    MivoLabel* titleLabel() const { return m_pTitleLabel; }
    QToolButton* okButton() const { return m_pOkBtn; }
    QToolButton* cancelButton() const { return m_pCancelBtn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void singleKeyHookProc(const KeyHookRecord& record);
    void showKey(int code);

    KeyboardHook* m_hHook = nullptr;
    int m_iLastKeyCode = 0;
    int m_iLastKeyFlags = 0;
    uchar m_bCapturing = 0;
    uchar m_iKeyCode = 0;
    QPixmap m_bgPixmap;
    double m_dScale = 1.0;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoPushButton* m_pKeyButton = nullptr;
    QToolButton* m_pOkBtn = nullptr;
    QToolButton* m_pCancelBtn = nullptr;
};
