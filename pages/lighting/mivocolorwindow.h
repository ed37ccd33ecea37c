#pragma once
// The lighting page. Minimal for now: it keeps the profile it edits and shows the current effect
// with its colour; the effect menu, the sliders and the colour dialog come with the lighting page.

#include "storage/records.h"

#include <QWidget>

class MivoLabel;

class MivoColorWindow : public QWidget {
    Q_OBJECT

public:
    MivoColorWindow(QWidget* parent = nullptr, double scale = 1.0);

    void setScale(double scale);
    void setProfileData(ProfileRecord* record);
    void updateTexts();

    ProfileRecord* profileData() const { return m_pProfileData; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_dScale = 1.0;
    ProfileRecord* m_pProfileData = nullptr;
    MivoLabel* m_pEffectTitle = nullptr;
    MivoLabel* m_pEffectName = nullptr;
    MivoLabel* m_pColorTitle = nullptr;
};
