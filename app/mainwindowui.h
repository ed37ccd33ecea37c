#pragma once
// The main window's child widgets in one holder, and their construction: every widget is a Qt
// child of the window, built once in a fixed order (later ones lie above earlier ones) with its
// pictures and settings. Where each goes is the layout's business (layout.h); what each does is
// connected by the collaborator whose job it is. The menus' actions are not widgets: their owners
// add them.

#include <QString>

class MacroDialog;
class MivoBtnWindow;
class MivoColorWindow;
class MivoDPIWindow;
class MivoLabel;
class MivoPointSpeed;
class MivoProcessbar;
class MivoPushButton;
class MivoReportRate;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QWidget;
struct ProfileRecord;

// The window's button table (toolButtons), by index.
enum ToolButton {
    TabLightingButton = 0,  // tab buttons: TabLightingButton + Tab
    TabCustomizeButton = 1,
    TabDpiButton = 2,
    TabMacroButton = 3,
    ProfileExportButton = 4,
    ProfileImportButton = 5,
    ProfileResetButton = 6,
    ProfileAddButton = 7,
    ProfileDeleteButton = 8,
    ProfileCopyButton = 9,
    ResetAllButton = 10,
    OkButton = 11,
    CancelButton = 12,
    ApplyButton = 13,
    LoadButton = 14,  // configuration import ("LOAD1")
    SaveButton = 15,  // configuration export
    ToolButtonCount = 16,
};

enum Tab { TabLighting = 0, TabCustomize = 1, TabDpi = 2, TabMacro = 3, TabCount = 4 };

// A hotspot type and an index name one mouse button: front hotspots 0-19, side hotspots 0-19,
// wheel up (0) and down (1).
enum HotspotType { HotspotFront = 0, HotspotSide = 1, HotspotWheel = 2, HotspotTypeCount = 3 };
constexpr int kHotspotCount = 20;

constexpr int kSlotButtonCount = 5;  // one per onboard slot

struct MainWindowUi {
    MivoPushButton* modelButton = nullptr;

    MivoProcessbar* batteryBar = nullptr;
    MivoLabel* versionLabel = nullptr;
    MivoLabel* modelLabel = nullptr;
    MivoPushButton* closeButton = nullptr;
    MivoPushButton* minimizeButton = nullptr;
    MivoPushButton* toolButtons[ToolButtonCount] = {};
    QMenu* languageMenu = nullptr;
    MivoPushButton* languageButton = nullptr;
    MivoPushButton* slotMenuButton = nullptr;
    MivoPushButton* slotButtons[kSlotButtonCount] = {};
    MivoPushButton* firmwareButton = nullptr;
    MivoPushButton* frontViewButton = nullptr;
    MivoPushButton* sideViewButton = nullptr;
    QLabel* frontPictureLabel = nullptr;
    QLabel* sidePictureLabel = nullptr;
    QLabel* lightningLabel = nullptr;
    QLabel* dongleLabel = nullptr;
    QLabel* logoLabel = nullptr;
    MivoPushButton* frontHotspots[kHotspotCount] = {};
    MivoPushButton* sideHotspots[kHotspotCount] = {};
    MivoPushButton* upButton = nullptr;
    MivoPushButton* downButton = nullptr;
    QMenu* slotMenu = nullptr;
    QMenu* profileMenu = nullptr;
    QLineEdit* nameEdit = nullptr;
    MivoPushButton* profileListButton = nullptr;
    MivoLabel* nameLabel = nullptr;
    QMenu* modelMenu = nullptr;

    // The pages, built after the configuration is loaded.
    MivoBtnWindow* btnWindow = nullptr;
    QScrollArea* scrollArea = nullptr;
    MivoDPIWindow* dpiWindow = nullptr;
    MivoPointSpeed* pointSpeed = nullptr;
    MivoReportRate* reportRate = nullptr;
    MacroDialog* macroDialog = nullptr;  // built after the window's first paint (MousecfgWidget::macroDialog)
    MivoColorWindow* colorWindow = nullptr;

    MivoPushButton* tabButton(int tab) const { return toolButtons[TabLightingButton + tab]; }
};

// The model button, built before the device table (its menu comes from the device presence).
void buildModelButton(QWidget* window, MainWindowUi& ui);
// Every other widget of the window but the pages, in their order. `wheelModelListPictures`
// picks the up and down buttons' picture set.
void buildWindowWidgets(QWidget* window, MainWindowUi& ui, bool wheelModelListPictures);
// The lighting page, shown at the start.
void buildLightingPage(QWidget* window, MainWindowUi& ui, double scale);
// The pages hidden at the start, on the live current profile record (the button and
// pointer-speed pages keep the pointer, the DPI and polling-rate pages a copy), with the button
// page's scroll area; stacked below the lighting page, as if built before it. (They come after it
// in the focus chain; no two pages are ever shown together, so the keyboard's order among the
// widgets shown is the same.)
void buildHiddenPageWidgets(QWidget* window, MainWindowUi& ui, ProfileRecord* live);
// The macro editor page, hidden until its tab is chosen; the button page shows its renames.
void buildMacroDialog(QWidget* window, MainWindowUi& ui);

// A skinned button of the window from picture names under skin/ of the application directory.
MivoPushButton* makeSkinButton(QWidget* window, const QString& normal, const QString& hover, const QString& pressed);
