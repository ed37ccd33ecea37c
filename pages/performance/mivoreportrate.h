#pragma once
// The polling-rate and lift-off page. Minimal for now: it keeps its own copy of the current
// profile and the lift-off value and shows the rate; the rate menu and the lift-off choices come
// with the performance pages.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;

class MivoReportRate : public QWidget {
    Q_OBJECT

public:
    MivoReportRate(const ProfileRecord& record, QWidget* parent = nullptr);

    void setConfig(const ProfileRecord& record, uint8_t lift);
    void retranslateUi();

    QString rateText() const { return m_RateText; }

    // The page's own copy; Apply collects its pollrate.
    ProfileRecord m_ProfileData;
    int m_iLift = 2;

signals:
    void RefreshLift(quint8 iLift);

private:
    void showRate();

    QString m_RateText;
    MivoLabel* m_pTitle = nullptr;
    MivoLabel* m_pRate = nullptr;
};
