#pragma once
// The DPI page: up to eight DPI stages, one row each (MivoSingleDPI), and which stage is current,
// as the window hands them over in a profile record. The page edits a private copy of that
// record, m_ProfileData: the rows report every change into it, and only Apply copies its current
// stage and eight stages back into the live configuration. Every load (setProfileData) replaces
// the copy, so edits not applied are dropped; a load never changes the values it loads.
//
// All eight rows exist whatever the product's stage count; the count only decides which rows
// setScale shows. A current stage outside 0-7 colours no row and indexes nothing.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;
class MivoSingleDPI;

class MivoDPIWindow : public QWidget {
    Q_OBJECT

public:
    MivoDPIWindow(const ProfileRecord& record, QWidget* parent = nullptr);

    // Replaces the copy with the record, gives every row the sensor and shows the record's stages
    // and current stage.
    void setProfileData(const ProfileRecord& record, int sensor);
    // Makes the stage current in the copy and colours its row in the theme colour.
    void highlightStage(int stage);
    void setScale(double scale);
    void updateTexts();

    int stageCount() const { return m_iStageCount; }
    int sensor() const { return m_iSensor; }
    MivoSingleDPI* stageRow(int stage) const;
    // The row drawn in the theme colour, or -1 when none is.
    int highlightedRow() const { return m_iHighlighted; }

    // The page's own copy; Apply collects its dpi and its eight dpiStages.
    ProfileRecord m_ProfileData;

public slots:
    void onSliderChanged(int x, int y, quint8 stage);
    void onLinkChanged(quint8 link, quint8 stage);
    void onEnableChanged(quint8 enabled, quint8 stage);
    void MouseinSignal(quint8 stage);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createStageRows();
    void showStages();

    double m_dScale = 1.0;
    int m_iSensor = 3325;
    int m_iStageCount = kDpiStageCount;
    MivoSingleDPI* m_pRows[kDpiStageCount] = {};
    MivoLabel* m_pTitleLabel = nullptr;
    int m_iHighlighted = -1;
};
