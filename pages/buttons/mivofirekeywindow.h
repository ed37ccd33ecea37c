#pragma once
// The fire-key dialog: a mouse button (Left, Right, Middle) or a keyboard key fired a number of
// times (Times) with a delay between (Delay, ms). One of the four types is always selected; while
// the type is Keyboard Key, a keyboard hook hands the dialog every key event before any widget
// sees it and the dialog shows the key's name, except while Times or Delay has the focus. Every
// key also goes on to the dialog (so Escape, captured, still rejects it); while the dialog is
// shown on X11 it grabs the keyboard, so that keys the desktop binds reach it. Leaving Keyboard
// Key forgets the key.
//
// The mouse keeps Times and Delay in one byte each: OK stays disabled while either edit does not
// hold a number from 1 to 255, so times() and delay() of an accepted dialog lie in that range.
// Modal, on the caller's stack for one assignment.

#include <QDialog>
#include <QPixmap>

class KeyboardHook;
class MivoLabel;
class MivoPushButton;
class QCheckBox;
class QLineEdit;
class QToolButton;
struct ButtonAssignment;
struct KeyHookRecord;

class MivoFireKeyWindow : public QDialog {
    Q_OBJECT

public:
    enum FireType { FireLeft = 0, FireRight = 1, FireMiddle = 2, FireKeyboard = 3, FireTypeCount = 4 };

    explicit MivoFireKeyWindow(QWidget* parent = nullptr);
    ~MivoFireKeyWindow() override;

    // Preset from a stored fire-key entry: Res1 0 or 0x81 Left, 0x82 Right, 0x84 Middle, else the
    // HID usage of the key; Times from LoopNumber ("3" when 0), Delay from KeyNumber ("10" when 0).
    void setFromEntry(const ButtonAssignment& entry);

    uchar fireType() const { return m_iFireType; }
    uchar keyCode() const { return m_iKeyCode; }
    // The edits' numbers; 0 for an empty edit.
    int times() const;
    int delay() const;

    // Shows the type in the boxes and switches the capture on for Keyboard Key only.
    void applyFireType();
    // One key event with its remapped key code and the hook's flags.
    void onKeyEvent(int code, int flags);

    KeyboardHook* hook() const { return m_hHook; }
    MivoPushButton* keyButton() const { return m_pKeyButton; }
    QCheckBox* typeBox(int type) const;
    QLineEdit* timesEdit() const { return m_pTimesEdit; }
    QLineEdit* delayEdit() const { return m_pDelayEdit; }
    MivoLabel* titleLabel() const { return m_pTitleLabel; }
    QToolButton* okButton() const { return m_pOkBtn; }
    QToolButton* cancelButton() const { return m_pCancelBtn; }

public slots:
    void checkbtn_clicked();
    void onEditReturn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fireKeyHookProc(const KeyHookRecord& record);
    void retranslateUi();
    void buildLayout();
    void updateOkEnabled();

    KeyboardHook* m_hHook = nullptr;
    int m_iLastKeyCode = 0;
    int m_iLastKeyFlags = 0;
    uchar m_bCapturing = 0;
    uchar m_iFireType = FireLeft;
    uchar m_iKeyCode = 0;
    QLineEdit* m_pTimesEdit = nullptr;
    QLineEdit* m_pDelayEdit = nullptr;
    QPixmap m_bgPixmap;
    double m_dScale = 1.0;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoLabel* m_pTimesLabel = nullptr;
    MivoLabel* m_pDelayLabel = nullptr;
    MivoPushButton* m_pKeyButton = nullptr;
    QToolButton* m_pOkBtn = nullptr;
    QToolButton* m_pCancelBtn = nullptr;
    QCheckBox* m_pTypeBoxes[FireTypeCount] = {};
    uchar m_bSkipNextKey = 0;
};
