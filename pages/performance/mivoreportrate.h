#pragma once
// The polling-rate page: a title and a skinned button that shows the current rate and opens a
// menu of the four rates. A choice changes only the page's private copy of the profile,
// m_ProfileData (its pollrate); Apply copies that byte back into the live profile, and every load
// (setConfig) replaces the copy, dropping a choice not applied.
//
// The page also carries the lift-off distance (1 or 2 mm) with a label and two radio buttons,
// which it always lays out with an empty rectangle: they are never seen, and the value the main
// window gives is only kept. setConfig never emits RefreshLift.

#include "storage/records.h"

#include <QWidget>

class MivoAction;
class MivoLabel;
class MivoPushButton;
class QButtonGroup;
class QMenu;
class QRadioButton;

class MivoReportRate : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRateCount = 4;

    MivoReportRate(const ProfileRecord& record, QWidget* parent = nullptr);
    ~MivoReportRate() override;

    // Replaces the copy and shows its rate (a code the rate table does not hold keeps the text
    // shown); a lift-off value other than 1 or 2 is taken as 2.
    void setConfig(const ProfileRecord& record, quint8 lift);
    void retranslateUi();

    QString rateText() const;
    MivoPushButton* rateButton() const { return m_pRateBtn; }
    QMenu* rateMenu() const { return m_pRateMenu; }
    MivoAction* rateAction(int index) const;
    QRadioButton* liftRadio(int index) const;
    MivoLabel* liftLabel() const { return m_pLiftLabel; }

    // The page's own copy; Apply collects its pollrate.
    ProfileRecord m_ProfileData;
    quint8 m_iLift = 2;

signals:
    void RefreshLift(quint8 iLift);

public slots:
    void onRadioChanged();
    void onRateActionTriggered();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutWidgets();
    void showRate();
    void checkLift();

    QRadioButton* m_pLiftRadios[2] = {};
    QButtonGroup* m_pLiftGroup = nullptr;
    MivoLabel* m_pLiftLabel = nullptr;
    MivoLabel* m_pTitleLabel = nullptr;
    MivoPushButton* m_pRateBtn = nullptr;
    QMenu* m_pRateMenu = nullptr;
    MivoAction* m_pRateActions[kRateCount] = {};
};
