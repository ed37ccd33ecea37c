#pragma once
// The onboard slots and the user's profile list: the slot menu and slot buttons, the name editor
// of the current slot, the listed profiles with their menu, and the pages refreshed from the live
// current profile. Choosing a slot, choosing a listed profile and renaming a slot come in here.
// GUI thread.

#include "storage/records.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class MivoAction;
class MousecfgWidget;
struct MainWindowUi;

class ProfileSlots : public QObject {
    Q_OBJECT
public:
    ProfileSlots(MousecfgWidget& window, MainWindowUi& ui);
    ~ProfileSlots() override;

    // The slot menu's actions and the name editor's connection, once the widgets exist.
    void buildMenus();
    // The stored profile list; the window keeps none, so it stays empty.
    void readProfileList();
    // The profile menu from the list (at most 200 entries), on the profile-list button.
    void rebuildProfileMenu();
    // The slot buttons and every page from the live current profile (the lighting page from
    // profile 0 for a product whose lighting lives there).
    void refreshPages();
    // The slot-menu button and the name editor show the current slot.
    void showCurrentSlot();
    // The slot buttons' and slot actions' texts in the language in force.
    void retranslateSlots();
    // The menu actions' fonts at the current scale.
    void applyMenuFonts();

    // The current onboard slot, 0 when the live configuration holds none in range.
    static int currentSlot();
    const QStringList& profileNames() const { return m_profileNames; }

public slots:
    void onProfileSlotAction();
    void onProfileListAction();
    void slotProfileNameChange();

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    QStringList m_profileNames;
    // Menu actions have no Qt parent; they live as long as their entry.
    std::unique_ptr<MivoAction> m_slotActions[kSlotCount];
    std::vector<std::unique_ptr<MivoAction>> m_profileActions;
};
