#pragma once
// The pointer-speed page. Minimal for now: it keeps the live profile it edits and shows its two
// titles; the slider and spin box come with the performance pages.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;

class MivoPointSpeed : public QWidget {
    Q_OBJECT

public:
    MivoPointSpeed(ProfileRecord* record, QWidget* parent = nullptr);

    void setProfileData(ProfileRecord* record);
    void retranslateUi();

    // The record the page edits; Apply reads mousespeed and scrollspeed through it.
    ProfileRecord* m_pProfileData = nullptr;

private:
    MivoLabel* m_pPointerTitle = nullptr;
    MivoLabel* m_pScrollTitle = nullptr;
};
