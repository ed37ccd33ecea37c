#pragma once
// The onboard slots and the user's profile list: the slot menu and slot buttons, the name editor
// of the current slot, the listed profiles with their menu, and the pages refreshed from the live
// configuration. Switching slots (which tells the mouse at once), choosing a listed profile,
// adding, deleting, copying and renaming profiles come in here. GUI thread, while no apply runs.
//
// What the pages show is what Apply sends. The mouse takes one set of DPI stages and one button
// table, both from profile 0, so the DPI page shows and edits profile 0's eight stages and the
// button page profile 0's 42 assignments whatever slot is current; what the mouse keeps per slot
// is the current slot's: the polling rate, the current DPI stage (the stage the DPI page
// highlights), the lighting effect and the pointer and scroll speeds. Loading or resetting the
// current slot therefore changes the shown stages and buttons only when that slot is the first.
//
// A slot switch (the slot menu, or the mouse's own profile button) keeps what the pages hold and
// Apply has not collected yet: the stages stay on the DPI page, and the polling rate and current
// stage chosen go into the slot being left. Every other load drops those edits.
//
// Every name that becomes a file name passes isUsableProfileName: a name made now (a rename, COPY,
// the profile import) with the bound of a new name (a refused one shows "Invalid profile name!"
// and changes nothing), a stored slot or listed name with the longer bound of a stored one. The
// list holds at most kMaxListedProfiles names; ADD, COPY and the profile import refuse beyond
// that. No slot is left without a name, and no file that a slot keeps its profile in is deleted.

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
    // Replaces the list by the stored list of the current product (empty without a valid
    // product). The menu is rebuilt by the caller.
    void readProfileList();
    // Stores the list as the current product's; when its file cannot be written, a notice names
    // it at once and the result is false.
    bool writeProfileList();
    // The profile menu from the list (at most 200 entries), on the profile-list button.
    void rebuildProfileMenu();
    // The slot buttons and every page from the live configuration (the lighting page from
    // profile 0 for a product whose lighting lives there), dropping edits the DPI and
    // polling-rate pages hold that were not applied.
    void refreshPages();
    // The pages hidden at the start, once built, from the live configuration.
    void refreshHiddenPages();
    // The slot-menu button and the name editor show the current slot.
    void showCurrentSlot();
    // The slot buttons' and slot actions' texts in the language in force.
    void retranslateSlots();
    // The menu actions' fonts at the current scale.
    void applyMenuFonts();

    // Makes slot `index` (0-4; anything else is ignored) current, with loadFromFile also reloads
    // its profile from the slot's file, refreshes the pages and stores "Config/ProfileID".
    // Without loadFromFile (a slot switch) the DPI page keeps its stages and only highlights the
    // new slot's current stage.
    void setCurrentProfile(int index, bool loadFromFile);
    // A slot switch from the slot menu or the mouse's profile button: the polling rate and the
    // current stage chosen on the pages go into the slot being left, then slot `index` (0-4;
    // anything else is ignored) becomes current without reading its file.
    void switchSlot(int index);

    // After the configuration was loaded at the start: a slot's profile file that could not be
    // used (refused by the settings-file screen, over 4 MB, or not a regular file) gave the slot
    // the product's defaults. The defaults the slot now holds are written on a new file beside it,
    // which takes its place once the file is kept aside (writeProfileFile); the set-aside notice
    // then says which came about (SetAsideFile::SlotFileAtStart): replaced and kept aside, or left
    // in place when the new file could not be written (the next start tries again). A slot whose
    // file is missing (one not written at an earlier start) gets the defaults it shows written the
    // same way, and is told only when that fails.
    void setAsideRefusedSlotFiles();

    // Writes the template for new profiles from the product's defaults, once for this window:
    // after its first paint, or before a profile is first made from it, whichever comes first.
    void writeTemplate();

    // ADD: a new listed profile from the template, given to the current slot. A file that
    // cannot be written is named and changes nothing.
    void addProfile();
    // The first "Profile N" without a file, created from the template and listed. Empty when
    // none could be made: then `notWritten`, when given, holds the file that could not be written,
    // or stays empty when every name's place is taken.
    QString createProfile(QString* notWritten = nullptr);
    // DELETE: asks, then removes the name in the name editor from the list (and its file, unless
    // a slot keeps its profile there); the current slot takes the neighbouring listed name. The
    // list and the slot names are stored at once, and the file is removed only when both were
    // written (a notice names the files that were not).
    void deleteCurrentProfile();
    // COPY: the current slot's profile file under "<name> copy" (then " copy 2", ...), listed
    // and given to the current slot. A copy that cannot be written is named and changes nothing.
    void copyCurrentProfile();
    // Appends a name to the list and stores it; false when the list is full.
    bool appendListedProfile(const QString& name);
    // Whether the list can take another name.
    bool listHasRoom() const;
    // Gives the current slot a name (the live record and the name editor).
    void setCurrentSlotName(const QString& name);

    // True when a slot other than the current one is named so.
    bool heldByOtherSlot(const QString& name) const;

    static bool isBuiltInProfileName(const QString& name);
    // The file of the profile of that (valid) name as a notice names it: the profile directory,
    // the name and ".prof", also where profileFilePath gives no path (the directory or what stands
    // there cannot be used).
    static QString namedProfileFile(const QString& name);
    // The current onboard slot, 0 when the live configuration holds none in range.
    static int currentSlot();
    const QStringList& profileNames() const { return m_profileNames; }
    MivoAction* slotAction(int index) const;
    MivoAction* profileAction(int index) const;

public slots:
    void onProfileSlotAction();
    void onProfileListAction();
    void slotProfileNameChange();

private:
    // writeProfileList without the notice: the file not written, if any.
    QStringList storeProfileList();
    // Removes the name from the list; false (nothing changed) when it is not listed or no name
    // is left for the current slot.
    bool deleteProfile(const QString& name);
    // The listed name that replaces the one at `index`, or an empty string when every candidate
    // is held by another slot.
    QString nextFreeProfileName(int index) const;
    void notice(int type, const QString& text);
    // Whether a refresh loads the DPI page's stages anew or leaves them as the page holds them.
    enum class ShownStages { Reload, Keep };
    void refreshSlotPages(ShownStages stages);
    void refreshHiddenSlotPages(ShownStages stages);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    QStringList m_profileNames;
    bool m_templateWritten = false;
    // Menu actions have no Qt parent; they live as long as their entry.
    std::unique_ptr<MivoAction> m_slotActions[kSlotCount];
    std::vector<std::unique_ptr<MivoAction>> m_profileActions;
};
