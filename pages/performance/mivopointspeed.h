#pragma once
// The pointer and scroll speed page: a slider for the pointer speed (mousespeed, 1-20) and a spin
// box for the scroll speed (scrollspeed, 1-20). Unlike the DPI and rate pages it keeps no copy: it
// edits the live current profile it was given and writes every change into it at once. The
// scroll speed reaches the mouse with the next Apply; the pointer speed is given to the desktop
// when a profile becomes current. Where the desktop's pointer speed cannot be set, a line under
// the slider says so.
//
// A stored speed outside 1-20 shows as the nearest end, and that end is written back at once.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;
class MivoSlider;
class QSpinBox;

class MivoPointSpeed : public QWidget {
    Q_OBJECT

public:
    MivoPointSpeed(ProfileRecord* record, QWidget* parent = nullptr);

    // Re-points the page at the record, then shows its two speeds.
    void setProfileData(ProfileRecord* record);
    void retranslateUi();
    void onPointerSpeedChanged(int value);

    MivoSlider* pointerSlider() const { return m_pPointerSlider; }
    QSpinBox* scrollSpin() const { return m_pScrollSpin; }
    MivoLabel* unavailableLabel() const { return m_pUnavailableLabel; }

    // The live current profile; not owned. Apply reads mousespeed and scrollspeed through it.
    ProfileRecord* m_pRecord = nullptr;

public slots:
    void sValueChangedSlot(int s);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutWidgets();
    void showAvailability();

    MivoLabel* m_pPointerLabel = nullptr;
    MivoLabel* m_pScrollLabel = nullptr;
    MivoSlider* m_pPointerSlider = nullptr;
    QSpinBox* m_pScrollSpin = nullptr;
    MivoLabel* m_pUnavailableLabel = nullptr;
};
