#pragma once
// The lighting page behind the "LIGHTING" tab: the lighting effect with its brightness, speed and
// colour, the light sleep time and "MOVE TO LIGHT OFF". It edits the live configuration
// (liveConfig) in exactly the fields that Apply sends to the mouse:
// - the effect: the LedMode of the record the main window hands over (the current profile, or
//   profile 0 for a product whose lighting lives in profile 0); the effect menu writes it there
//   and into the current profile, whose effect the settings report sends;
// - brightness, speed and colour: profile 0's lighting entry of the effect shown (effects 5 to 8,
//   which the mouse plays as its wave effect, use entry 9);
// - sleep time and "MOVE TO LIGHT OFF": profile 0's LedSleepTime and LedMoveOFF.
// Loading a profile writes nothing, except that a value outside its control's range is brought
// into range in profile 0, so that what is shown is what is sent. The page writes no files and
// talks to no device. GUI thread only.

#include "storage/records.h"

#include <QVector>
#include <QWidget>

class DefaultColorArea;
class MivoAction;
class MivoLabel;
class MivoPushButton;
class MivoSlider;
class QCheckBox;
class QMenu;

class MivoColorWindow : public QWidget {
    Q_OBJECT

public:
    MivoColorWindow(QWidget* parent = nullptr, double scale = 1.0);
    ~MivoColorWindow() override;

    // Keeps the record (not owned) and shows it.
    void setProfileData(ProfileRecord* record);
    void setScale(double scale);
    void updateTexts();

    ProfileRecord* profileData() const { return m_pProfileData; }
    // The effect whose controls are shown (0-13).
    int shownEffect() const { return m_iShownEffect; }

    // The controls, for the window's tests.
    MivoPushButton* effectButton() const { return m_pEffectButton; }
    QMenu* effectMenu() const { return m_pEffectMenu; }
    MivoAction* effectAction(int effect) const;
    MivoSlider* brightnessSlider() const { return m_pBrightSlider; }
    MivoSlider* speedSlider() const { return m_pSpeedSlider; }
    MivoSlider* sleepSlider() const { return m_pSleepSlider; }
    DefaultColorArea* colorSwatch() const { return m_pColorSwatch; }
    QCheckBox* moveOffBox() const { return m_pMoveOffBox; }
    MivoLabel* brightnessTitle() const { return m_pBrightTitle; }
    MivoLabel* speedTitle() const { return m_pSpeedTitle; }
    MivoLabel* colorTitle() const { return m_pColorTitle; }
    MivoLabel* sleepTitle() const { return m_pSleepTitle; }
    MivoLabel* minutesLabel() const { return m_pMinuteLabel; }

public slots:
    void color_clicked();
    void checkbtn_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void buildEffectMenu();
    void loadFromProfile();
    void showEffectControls(int effect);
    // Brightness, speed and swatch from profile 0's entry of the effect.
    void loadEffectValues(int effect);
    void showMinutes(int minutes);
    void onEffectTriggered();
    void onSliderValueChanged(int value);

    ProfileRecord* m_pProfileData = nullptr;
    double m_dScale = 1.0;
    MivoLabel* m_pEffectTitle = nullptr;
    MivoLabel* m_pBrightTitle = nullptr;
    MivoLabel* m_pSpeedTitle = nullptr;
    MivoLabel* m_pColorTitle = nullptr;
    MivoLabel* m_pSleepTitle = nullptr;
    MivoLabel* m_pMinuteLabel = nullptr;
    MivoSlider* m_pBrightSlider = nullptr;
    MivoSlider* m_pSpeedSlider = nullptr;
    MivoSlider* m_pSleepSlider = nullptr;
    DefaultColorArea* m_pColorSwatch = nullptr;
    MivoPushButton* m_pEffectButton = nullptr;
    QMenu* m_pEffectMenu = nullptr;
    QCheckBox* m_pMoveOffBox = nullptr;
    // Index = effect code; no Qt parent, so the page deletes them when it replaces them.
    QVector<MivoAction*> m_EffectActions;
    int m_iShownEffect = 0;
};
