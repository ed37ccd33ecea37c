#pragma once
// The combo-key dialog: captures a key combination, any of Shift, Ctrl, Win and Alt with at most
// one other key. While it exists, a keyboard hook hands it every key event and swallows it, so
// that no widget of the program sees a key (Escape does not close it: only the mouse does); while
// it is shown on X11 it grabs the keyboard, so that no other program sees one either and
// combinations the desktop binds (Alt+Tab, Super) reach it. The field shows the keys held at the
// last key press, joined with " + "; releasing keys never changes it. Modal, on the caller's
// stack for one assignment; the caller reads comboKeyCodes() after an accepted exec().
//
// No captured key goes to the log.

#include "storage/records.h"

#include <QDialog>
#include <QPixmap>
#include <QVector>

class KeyboardHook;
class MivoLabel;
class MivoPushButton;
class QToolButton;
struct KeyHookRecord;

class MivoComboKeyWindow : public QDialog {
    Q_OBJECT

public:
    // Positions of the key state, the saved combination and the code pairs.
    enum Position { Shift = 0, Ctrl = 1, Win = 2, Alt = 3, Other = 4, PositionCount = 5 };

    explicit MivoComboKeyWindow(QWidget* parent = nullptr);
    ~MivoComboKeyWindow() override;

    // Preset from the first five stored key events of the entry (their `map` byte is the key's
    // HID usage). Shown until the first key event, which clears it.
    void setFromEvents(const KeyEvent* events);
    // For each held position of the result, in the order Shift, Ctrl, Win, Alt, other key: the
    // modifier's left-hand code (42, 29, 91, 56) whichever side was held, then the other key.
    QVector<int> comboKeyCodes() const;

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
    void comboKeyHookProc(const KeyHookRecord& record);
    void showCombination();

    KeyboardHook* m_hHook = nullptr;
    int m_iLastKeyCode = 0;
    int m_iLastKeyFlags = 0;
    uchar m_bCapturing = 0;
    bool m_bFirstEvent = true;
    uchar m_savedCombo[PositionCount] = {};
    uchar m_keyState[PositionCount] = {};
    uchar m_keyCodes[PositionCount][2] = {};
    QPixmap m_bgPixmap;
    double m_dScale = 1.0;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoPushButton* m_pKeyButton = nullptr;
    QToolButton* m_pOkBtn = nullptr;
    QToolButton* m_pCancelBtn = nullptr;
};
