#pragma once
// The button page. Minimal for now: its 42 entry buttons (0-19 first set, 20-39 second set, 40
// and 41 wheel up and down) show the chosen function's number, report hovering and follow the
// current group; the function menus and the key dialogs come with the button page.

#include "storage/records.h"

#include <QWidget>

class MivoPushButton;

class MivoBtnWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEntryCount = kButtonEntryCount;

    MivoBtnWindow(ProfileRecord* record, QWidget* parent = nullptr, double scale = 1.0);

    void setScale(double scale);
    void layoutButtons();
    void setConfig(ProfileRecord* record);
    void selectButton(bool front, uchar index, uchar group);
    void showGroup(uchar index, uchar group);
    void retranslateUi();

    MivoPushButton* entryButton(int index) const;
    int currentIndex() const { return m_iIndex; }
    int currentGroup() const { return m_iGroup; }
    ProfileRecord* profileData() const { return m_pProfileData; }

signals:
    void SelBtnControl(MivoPushButton* btn, bool bType);
    void GotoMacroTab(quint8 iBtn);
    void PopOneClickBox();

private:
    void refreshTexts();

    ProfileRecord* m_pProfileData = nullptr;
    double m_dScale = 1.0;
    int m_iIndex = 0;
    int m_iGroup = 0;
    bool m_bHidden[20] = {};  // first-set entries the product does not have
    int m_iShownCount = 0;    // first-set entries shown in the column
    MivoPushButton* m_pEntries[kEntryCount] = {};
};
