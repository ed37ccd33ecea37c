#pragma once
// The DPI page. Minimal for now: it holds its own copy of the current profile, the stage count
// and the current stage, and places one row per stage; the stage rows with their sliders come
// with the performance pages.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;

class MivoDPIWindow : public QWidget {
    Q_OBJECT

public:
    MivoDPIWindow(const ProfileRecord& record, QWidget* parent = nullptr);

    void setScale(double scale);
    void setProfileData(const ProfileRecord& record, int sensor);
    void highlightStage(int stage);
    void updateTexts();

    int stageCount() const { return m_iStageCount; }
    int sensor() const { return m_iSensor; }
    MivoLabel* stageRow(int stage) const;

    // The page's own copy; Apply collects its dpi and dpiStages.
    ProfileRecord m_ProfileData;

private:
    void refreshRows();

    double m_dScale = 1.0;
    int m_iStageCount = kDpiStageCount;
    int m_iSensor = 0;
    MivoLabel* m_pRows[kDpiStageCount] = {};
};
