#pragma once
// class MivoGunsetDialog: builds a recoil pattern as a macro. The user names the pattern, chooses
// 1 to 5 bullets and gives each a delay (1-999 ms) and a vertical and a horizontal move (-100 to
// 100, positive is down and right). Yes turns every bullet into a left-button press and release,
// its moves and its delay, kept in an event list the user never sees; the macro page then writes
// them as a macro file (saveGunFile) under a free name. Every opening starts afresh: 5 bullets,
// delays of 100, no moves, no name.
//
// A frameless window shaped by its picture: translucent where a compositor runs, cut to the
// picture's outline by a window mask where none does; it opens centred over its parent's window
// (placeDialog). Texts are translated in the context "MivoGunsetDialog", its warnings in
// "QObject". GUI thread only.

#include "storage/macrofile.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <vector>

class MivoAction;
class MivoLabel;
class MivoPushButton;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QToolButton;

class MivoGunsetDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxBullets = 5;

    MivoGunsetDialog(QWidget* parent, double scale, Qt::WindowFlags flags = Qt::FramelessWindowHint);
    ~MivoGunsetDialog() override;

    // The name typed into the dialog, set when Yes accepted it.
    QString gunFileName() const { return m_strGunFileName; }
    // Writes the pattern as the macro file of `name` (options: default delay 10, delay mode 1, no
    // loop mode, loop count 1; no write mark, since no button uses it yet) and sets `name` to the
    // file's path. False when the file could not be written.
    bool saveGunFile(QString& name) const;

    int bulletCount() const { return m_iBulletCount; }
    // The pattern built by the last accepted Yes, in list order.
    std::vector<MacroEvent> events() const;
    QListWidget* eventList() const { return m_pEventList; }

    // Appends a row to the event list: a press or release (up) of the mouse button of that index
    // (LEFT CLICK, MIDDLE CLICK, RIGHT CLICK, FORWARD, BACKWARD), a move (0 left, 1 right, 2 up,
    // 3 down), a delay of ms milliseconds in 10-ms units.
    void addButtonEvent(int button, bool up);
    void addMoveEvent(int direction, int distance);
    void addDelayEvent(int ms);

public slots:
    void OnYesClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void onBulletCountAction();
    void updateBulletRows();
    void addRow(const MacroEvent& event, const QString& caption, const QString& icon);
    QRect scaledRect(int x, int y, int w, int h) const;
    void warn(const QString& text);

    QPixmap m_Background;
    QPixmap m_Bullet;
    QListWidget* m_pEventList = nullptr;
    QString m_strGunFileName;
    double m_dScale = 1.0;
    QPixmap m_ScaledBackground;
    int m_iBulletCount = kMaxBullets;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoLabel* m_pNameLabel = nullptr;
    MivoLabel* m_pBulletsLabel = nullptr;
    MivoLabel* m_pDelayLabel = nullptr;
    MivoLabel* m_pYLabel = nullptr;
    MivoLabel* m_pXLabel = nullptr;
    QToolButton* m_pYesBtn = nullptr;
    QToolButton* m_pNoBtn = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    MivoPushButton* m_pBulletBtn = nullptr;
    QMenu* m_pBulletMenu = nullptr;
    MivoAction* m_pBulletActions[kMaxBullets] = {};
    QSpinBox* m_pDelayBoxes[kMaxBullets] = {};
    QSpinBox* m_pYBoxes[kMaxBullets] = {};
    QSpinBox* m_pXBoxes[kMaxBullets] = {};
};
