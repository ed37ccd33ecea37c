#pragma once
// The macro page (the MACRO tab): the list of macros, the event table of the current macro with
// its row buttons and row editor, the mouse-command tree, the recorder (START, STOP), the delay
// options, the list operations (new, delete, change name, import, export, with a BATCH mode for
// several macros) and the gun set (recoil patterns made in MivoGunsetDialog).
// The page works on macro files and the macro list only (storage/macrofile.h); renaming a macro
// also renames it in the buttons that use it, deleting one gives those buttons their default
// function (storage/macrouses.h) and keeps the macro while a profile file with such a button
// cannot be written. Its texts are translated in the context "QObject", the file
// dialogs' texts in "MacroDialog". GUI thread only.
//
// The work is spread over files by job: macrodialog.cpp builds the page and dispatches its
// buttons, macrolayout.cpp lays it out and sets texts and enable states, macrotable.cpp edits the
// event table, macrolist.cpp keeps the macro list, the files and MACRO_LIST in step (the gun set
// among them), macrohook.cpp records keys and feeds the key row editor from the keyboard.
//
// While the page records or edits a key row it watches every key of the desktop through a
// DesktopKeyMonitor (platform/desktopkeys.h): keys are only watched, they still reach whichever
// window has the focus. The recorder's rules are MacroRecorder's (macrorecorder.h).
//
// Every write is checked: a save, copy, rename or remove that fails shows a notice and changes
// neither the list nor MACRO_LIST. The table holds every event of a macro, however many; a button
// assignment, and so the mouse, takes the first 63, and the user is told so once when a macro
// is longer (loaded so, or grown so by hand).

#include "macro/macrorecorder.h"
#include "storage/macrofile.h"

#include <QSet>
#include <QString>
#include <QWidget>
#include <vector>

class Clock;
class DesktopKeyMonitor;
class MivoAction;
class MivoLabel;
class MivoMacroItemDelegate;
class MivoPushButton;
class MivoTreeItem;
class MivoTreeWidget;
class QCheckBox;
class QItemSelectionModel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QTreeWidgetItem;

class MacroDialog : public QWidget {
    Q_OBJECT

public:
    explicit MacroDialog(QWidget* parent = nullptr);
    ~MacroDialog() override;

    // Every text again through the translator (after a language change), then the relayout.
    void updateTexts();

    // The page's own controls for recording (enable false), row editing (enable false, editing
    // true) and the ends of both (true, false); emits EnableButtonsSignal(enable).
    void setButtonsEnabled(bool enable, bool editing);
    // The editing controls in BATCH mode; emits nothing.
    void setEditControlsEnabled(bool enable);
    // true: the mouse-command tree in the place of the macro list and its caption.
    void setMouseCommandVisible(bool show);

    // Table operations (macrotable.cpp).
    void resetActionTable();
    void insertMouseButtonRow(int button, bool release, int row);
    void insertDelayRow(int ms);
    void insertMoveRow(int direction, int distance, int row);
    void setCurrentRowValues(int type, int h, int l);
    void loadMacroFile();
    void moveRow(int from, int to);
    bool isPressReleaseBalanced() const;
    void showRowEditor(const QModelIndex& index);
    void hideRowEditors(bool hide);
    // A key taken from the keyboard for the key row being edited: code is the program's key code.
    void replaceCurrentKey(int code, int flags);

    // Macro files and the list (macrolist.cpp). saveMacroFile writes the editor's state into the
    // file of `name` and sets `name` to the file's path; false (and a notice) when it failed.
    bool saveMacroFile(QString& name);
    // saveMacroFile under the list's current macro; false when there is none or the save failed.
    bool saveCurrentMacro();
    bool addMacroToList(const QString& name);
    bool removeMacroFromList(const QString& name);
    void loadMacroList();
    int addMacro();
    void renameMacro();
    bool deleteMacroFile(const QString& name);
    // GUN SET: refuses at 50 macros, else runs the gun set dialog and makes its pattern a macro.
    void addGunMacro();

    // The recorder and the key row editor watch the keyboard while the hook is installed.
    void installKeyboardHook();
    void removeKeyboardHook();
    bool isKeyboardHookInstalled() const;
    // The clock of the recorded delays; nullptr takes the real monotonic clock. Not owned.
    void setRecorderClock(Clock* clock) { m_recorder.setClock(clock); }

    // What the tests and the window read.
    QStandardItemModel* actionModel() const { return m_pActionModel; }
    QTableView* actionTable() const { return m_pActionTable; }
    QListWidget* macroList() const { return m_pMacroList; }
    MivoTreeWidget* mouseTree() const { return m_pMouseTree; }
    std::vector<MacroEvent> tableEvents() const;
    QString currentMacroName() const;
    bool isEditMode() const { return m_bEditMode; }
    bool isRecording() const { return m_bRecording; }
    bool isBatchMode() const { return m_bBatchMode; }
    int delayType() const { return m_iDelayType; }

signals:
    void EnableButtonsSignal(bool bEnable);
    // A macro was renamed; buttons that used it now name the new macro in liveConfig and in the
    // profile files, so the button page shows its captions again.
    void MacroRenamedSignal(const QString& oldName, const QString& newName);
    // DELETE gave every button that used the macro its default function, in liveConfig and in the
    // profile files it could write, before it removes the macro's file and list entry (or keeps
    // them, when a profile file could not be written; their removal may fail too): the button
    // page shows its captions again.
    void MacroButtonsResetSignal(const QString& name);

public slots:
    void TreeitemClick(QTreeWidgetItem* item, int column);
    void itemClicked(const QModelIndex& index);
    void EditMoveChanged(const QString& text);
    void EditDelayChanged(const QString& text);
    void DefDelayChanged(const QString& text);
    void LoopTimeChanged(const QString& text);
    void CurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void mousemove_test();
    void MivoItemPressed();
    void checkbtn_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Construction (macrodialog.cpp).
    void setupUi();
    MivoPushButton* makePictureButton(const QString& base, bool numbered);
    MivoPushButton* makeTextButton();
    MivoLabel* makeLabel(bool wordWrap);
    QLineEdit* makeEdit(int maxLength, int minimum, int maximum, const char* styleSheet);
    void onButtonPressed();
    void onMouseActionTriggered();
    void deleteCurrentRow();
    void deleteCurrentMacro();

    // Recording (macrohook.cpp).
    void startRecording();
    void stopRecording();
    void keyboardHookProc(const KeyHookRecord& record);
    void OnHookKey(int code, int flags);

    // Layout (macrolayout.cpp).
    void relayout();
    void applyListStyle();
    void applyThemeStyle();

    // Table helpers (macrotable.cpp).
    int currentRow() const;
    MacroEvent rowEvent(int row) const;
    void setRow(int row, const MacroEvent& event, bool insert);
    void insertEventRow(const MacroEvent& event, int row);
    void insertDelayAfterEvent();
    void setColumnWidths();
    // After rows were added by hand: tells the user once when the table became longer than what
    // reaches the mouse.
    void noteGrownRows();
    void announceLongMacro();

    // List helpers (macrolist.cpp).
    static QString itemName(const QListWidget* list, const QListWidgetItem* item);
    // A name is taken by a macro file (or a link) of that name or a list entry holding it; `own`,
    // the name of the macro being renamed, exactly as it is, takes nothing: its file and its entry
    // are the ones that would move.
    bool isNameTaken(const QString& name, const QString& own = QString()) const;
    // The first name of the search that is not taken and not in `passedOver` either.
    QString freeName(const QString& base, bool suffixFromOne, const QString& own = QString(),
                     const QSet<QString>& passedOver = QSet<QString>()) const;
    bool refuseWhenListFull();
    // The editor's state for a new macro: an empty table in that delay mode, no loop mode, a
    // default delay of 10 ms and a loop count of 1.
    void resetForNewMacro(int delayType);
    // Lists a macro whose file was just written; when it cannot be listed the file is removed.
    bool listNewMacro(const QString& name);
    void onCurrentMacroChanged();
    void importMacros(bool batch);
    void exportMacros(bool batch);
    void notify(const QString& text);
    // One notice for the files that could not be written: the sentence in the singular or plural
    // the count asks for, then the paths one a line.
    void notifyNotWritten(const QStringList& paths);

    // Event table.
    QTableView* m_pActionTable = nullptr;
    QStandardItemModel* m_pActionModel = nullptr;
    QItemSelectionModel* m_pActionSelection = nullptr;
    MivoMacroItemDelegate* m_pActionDelegate = nullptr;
    QListWidget* m_pMacroList = nullptr;

    // Recorder.
    DesktopKeyMonitor* m_pKeyMonitor = nullptr;  // the keyboard hook, running while installed
    MacroRecorder m_recorder;
    bool m_bRecording = false;  // START with a macro in the list, until STOP
    QString m_strRecordMacro;   // the macro START recorded into
    int m_iLastKeyCode = 0;
    int m_iLastKeyFlags = 0;
    bool m_bEditMode = false;

    MivoPushButton* m_pStartBtn = nullptr;
    MivoPushButton* m_pStopBtn = nullptr;
    MivoPushButton* m_pNewBtn = nullptr;
    MivoPushButton* m_pDeleteBtn = nullptr;
    QCheckBox* m_pRecordDelayBox = nullptr;
    QCheckBox* m_pDefaultDelayBox = nullptr;
    MivoPushButton* m_pLoopBtns[3] = {};
    MivoLabel* m_pLoopLabels[3] = {};
    MivoLabel* m_pMacroNameLabel = nullptr;
    MivoLabel* m_pMacroLabel = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    MivoPushButton* m_pChangeNameBtn = nullptr;
    MivoPushButton* m_pMouseActionBtn = nullptr;
    bool m_bMouseCommandShown = false;
    MivoTreeWidget* m_pMouseTree = nullptr;
    MivoPushButton* m_pRowDeleteBtn = nullptr;
    MivoPushButton* m_pEditBtn = nullptr;
    MivoPushButton* m_pTopBtn = nullptr;
    MivoPushButton* m_pBottomBtn = nullptr;
    MivoPushButton* m_pMoveUpBtn = nullptr;
    MivoPushButton* m_pMoveDownBtn = nullptr;
    MivoPushButton* m_pClearBtn = nullptr;
    MivoPushButton* m_pSaveBtn = nullptr;
    MivoPushButton* m_pCancelBtn = nullptr;
    bool m_bBatchMode = false;
    MivoPushButton* m_pImportBtn = nullptr;
    MivoPushButton* m_pExportBtn = nullptr;
    QCheckBox* m_pBatchBox = nullptr;
    MivoPushButton* m_pInsertDelayBtn = nullptr;
    MivoPushButton* m_pGunSetBtn = nullptr;

    // Row editor.
    MivoPushButton* m_pKeyEditBtn = nullptr;
    QLineEdit* m_pDelayEdit = nullptr;
    MivoPushButton* m_pMouseEditBtn = nullptr;
    MivoPushButton* m_pDirectionBtn = nullptr;
    QLineEdit* m_pDistanceEdit = nullptr;
    MivoLabel* m_pKeyEditLabel = nullptr;
    MivoLabel* m_pDelayEditLabel = nullptr;
    MivoLabel* m_pMouseEditLabel = nullptr;
    MivoLabel* m_pMovementLabel = nullptr;
    MivoLabel* m_pDistanceLabel = nullptr;
    QMenu* m_pMouseMenu = nullptr;
    MivoAction* m_pMouseActions[5] = {};
    QMenu* m_pDirectionMenu = nullptr;
    MivoAction* m_pDirectionActions[4] = {};
    int m_iEditDirection = 0;  // the direction the direction button shows

    QLineEdit* m_pDefaultDelayEdit = nullptr;
    QLineEdit* m_pLoopTimeEdit = nullptr;
    MivoLabel* m_pFocusSink = nullptr;  // no area; takes the keyboard focus at every recorded key
    int8_t m_iDelayType = 0;

    // Mouse-command tree.
    QTreeWidgetItem* m_pTreeItems[9] = {};
    QTreeWidgetItem* m_pPressItems[5] = {};
    QTreeWidgetItem* m_pReleaseItems[5] = {};
    MivoTreeItem* m_pMoveItems[4] = {};

    QString m_strCurMacro;    // the macro last taken from the list (a click, DELETE)
    QString m_strTableMacro;  // the macro whose file the table was last loaded from or saved to
    bool m_bListFilling = false;
    bool m_bFillingRowEditor = false;
    bool m_bLongPending = false;  // the macro in the table is longer than the mouse takes; not yet told
    QString m_strLongTold;        // the long macro the user was last told about
};
