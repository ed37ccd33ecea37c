/*
 * Builds the macro page's widgets and routes their clicks. The constructor runs setupUi, which
 * creates the event table with its model, delegate and selection model, the macro list, the
 * mouse-command tree, the buttons, edits, check boxes, row-editor menus and labels; it then fills
 * the list and loads the current macro's file into the table. Every picture and text button
 * reports to onButtonPressed, which tells them apart by sender() and calls the table, list or
 * recorder operations. The menu actions go to onMouseActionTriggered and the three check boxes to
 * checkbtn_clicked. The destructor removes the keyboard hook and deletes the objects setupUi made
 * without a Qt parent.
 */
#include "macro/macrodialog.h"

#include "macro/macroevents.h"
#include "macro/macrolog.h"
#include "macro/mivomacroitemdelegate.h"
#include "macro/mivotreewidget.h"
#include "platform/desktopkeys.h"
#include "widgets/kitstyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Works on a copy of the palette it is given. WindowText is set in all three colour groups so that
// the text stays white while the window is inactive or the widget is disabled.
QPalette whitePalette(QPalette pal)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::white);
    return pal;
}

// Checked-state pictures of the delay option boxes; the application directory is quoted, since it
// may hold blanks or parentheses.
QString delayBoxStyleSheet()
{
    // Every url below appends /skin/ to what skinPath returns for an empty argument, so the two
    // check pictures are found relative to that base.
    const QString dir = skinPath(QString());
    return QStringLiteral("QCheckBox::indicator:enabled:unchecked { image: url(\"%1/skin/checkbox1-1.png\")}"
                          "QCheckBox::indicator:enabled:checked { image: url(\"%1/skin/checkbox1-2.png\")}"
                          "QCheckBox{background-color:rgba(255,255,255,0)}")
        .arg(dir);
}

} // namespace

// The order matters: setupUi must create the list and the table before loadMacroList fills the one
// and loadMacroFile fills the other. updateTexts runs in between, and hideRowEditors(false) leaves
// the page outside row editing.
MacroDialog::MacroDialog(QWidget* parent)
    : QWidget(parent)
{
    // A plain QWidget subclass paints a style-sheet background only with this attribute; without
    // it the half-transparent colour below would not show.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    m_bMouseCommandShown = false;
    m_bEditMode = false;
    m_bBatchMode = false;
    setupUi();
    loadMacroList();
    updateTexts();
    loadMacroFile();
    hideRowEditors(false);
}

MacroDialog::~MacroDialog()
{
    // The hook goes first, while everything the recorder's callback reads still exists.
    removeKeyboardHook();
    // The table's model, selection model and delegate, and the menus' actions, have no Qt parent.
    for (int c = 0; c < 3; ++c)
        m_pActionTable->setItemDelegateForColumn(c, nullptr);
    // The view is detached from its delegates and its model before those are deleted, so it never
    // points at freed objects. The selection model is deleted before the model it was built on.
    m_pActionTable->setModel(nullptr);
    delete m_pActionSelection;
    delete m_pActionModel;
    delete m_pActionDelegate;
    for (MivoAction*& a : m_pMouseActions) {
        delete a;
        a = nullptr;
    }
    for (MivoAction*& a : m_pDirectionActions) {
        delete a;
        a = nullptr;
    }
}

// Returns four pictures per button. When numbered they are skin/<base>1.png to skin/<base>4.png;
// otherwise skin/<base>.png is used four times. For example, base "top" gives top1.png to
// top4.png. The button is parented to the page and wired to onButtonPressed.
MivoPushButton* MacroDialog::makePictureButton(const QString& base, bool numbered)
{
    QVector<QString> pictures;
    for (int i = 1; i <= 4; ++i)
        pictures << skinPath(QStringLiteral("/skin/") + base + (numbered ? QString::number(i) : QString()) +
                             QStringLiteral(".png"));
    auto* button = new MivoPushButton(pictures, this);
    button->setThemed(true);
    connect(button, &MivoPushButton::clicked, this, &MacroDialog::onButtonPressed);
    return button;
}

MivoPushButton* MacroDialog::makeTextButton()
{
    // The picture order is 1, 3, 2, 1, so the first and fourth states share one picture.
    const QVector<QString> pictures = {skinPath(QStringLiteral("/skin/tabbutton-1.png")),
                                       skinPath(QStringLiteral("/skin/tabbutton-3.png")),
                                       skinPath(QStringLiteral("/skin/tabbutton-2.png")),
                                       skinPath(QStringLiteral("/skin/tabbutton-1.png"))};
    auto* button = new MivoPushButton(pictures, this);
    button->setThemed(true);
    connect(button, &MivoPushButton::clicked, this, &MacroDialog::onButtonPressed);
    return button;
}

MivoLabel* MacroDialog::makeLabel(bool wordWrap)
{
    auto* label = new MivoLabel(this);
    label->setPalette(whitePalette(label->palette()));
    label->setWordWrap(wordWrap);
    return label;
}

// A maximum of 0 or less means no validator. For example, the name edit (20, 0, 0) takes any text
// up to 20 characters. The validator is parented to the edit and goes with it. A null styleSheet
// keeps the default look.
QLineEdit* MacroDialog::makeEdit(int maxLength, int minimum, int maximum, const char* styleSheet)
{
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    if (maximum > 0)
        edit->setValidator(new QIntValidator(minimum, maximum, edit));
    if (styleSheet)
        edit->setStyleSheet(QLatin1String(styleSheet));
    return edit;
}

void MacroDialog::setupUi()
{
    // The theme colour is read once here; the table's selection colour below is fixed from it.
    const QColor theme = kitThemeColor();

    // 1. The event table.
    m_pActionTable = new QTableView(this);
    m_pActionTable->setObjectName(QStringLiteral("macroActionTable"));
    // The model has no parent; the destructor deletes it. It must be set on the view before
    // resetActionTable fills it.
    m_pActionModel = new QStandardItemModel();
    m_pActionTable->setModel(m_pActionModel);
    resetActionTable();
    m_pActionDelegate = new MivoMacroItemDelegate;
    for (int c = 0; c < 3; ++c)
        m_pActionTable->setItemDelegateForColumn(c, m_pActionDelegate);
    // This replaces the view's own selection model. CurrentChanged hears row changes through its
    // string-based connection.
    m_pActionSelection = new QItemSelectionModel(m_pActionModel);
    m_pActionTable->setSelectionModel(m_pActionSelection);
    connect(m_pActionSelection, SIGNAL(currentRowChanged(QModelIndex, QModelIndex)), this,
            SLOT(CurrentChanged(QModelIndex, QModelIndex)));
    m_pActionTable->setFocusPolicy(Qt::NoFocus);
    m_pActionTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pActionTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pActionTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pActionTable->verticalHeader()->hide();
    m_pActionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pActionTable->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {color: white;background:rgb(30,30,30);}"));
    m_pActionTable->setStyleSheet(
        QString::asprintf("Selection-background-color:rgb(%d,%d,%d);Background-color:rgb(30,30,30);"
                          "color:rgb(255,255,255);Selection-color:rgb(255,255,255);",
                          theme.red(), theme.green(), theme.blue()));

    // 2. The macro list.
    m_pMacroList = new QListWidget(this);
    m_pMacroList->setObjectName(QStringLiteral("macroList"));
    m_pMacroList->setViewMode(QListView::ListMode);
    m_pMacroList->setIconSize(QSize(0, 0));
    m_pMacroList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    applyListStyle();
    m_pMacroList->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar{width:10px;background:rgb(30,30,30);}"));
    connect(m_pMacroList, SIGNAL(clicked(QModelIndex)), this, SLOT(itemClicked(QModelIndex)));
    connect(m_pMacroList, &QListWidget::currentRowChanged, this, &MacroDialog::onCurrentMacroChanged);

    // 3. The mouse-command tree: five buttons with PRESS DOWN and BOUNCE UP, four moves.
    m_pMouseTree = new MivoTreeWidget(this);
    m_pMouseTree->setObjectName(QStringLiteral("macroMouseTree"));
    m_pMouseTree->setColumnCount(1);
    static const char* const movePictures[4] = {"/skin/left.png", "/skin/right.png", "/skin/up.png",
                                                "/skin/down.png"};
    // There are nine top-level items. The first kMacroButtonCount each get a press and a release
    // child; the rest carry the move widgets. Hence kMacroButtonCount plus kMoveDirectionCount
    // must not exceed the nine, five and four slots of the arrays.
    for (int i = 0; i < 9; ++i) {
        m_pTreeItems[i] = new QTreeWidgetItem;
        m_pTreeItems[i]->setTextAlignment(0, Qt::AlignCenter);
        m_pTreeItems[i]->setForeground(0, QBrush(Qt::white));
        if (i < kMacroButtonCount) {
            m_pPressItems[i] = new QTreeWidgetItem(m_pTreeItems[i]);
            m_pReleaseItems[i] = new QTreeWidgetItem(m_pTreeItems[i]);
            m_pPressItems[i]->setTextAlignment(0, Qt::AlignCenter);
            m_pReleaseItems[i]->setTextAlignment(0, Qt::AlignCenter);
        }
        m_pMouseTree->addTopLevelItem(m_pTreeItems[i]);
    }
    // Direction d takes movePictures[d] (left, right, up, down) and is shown on top-level item
    // kMacroButtonCount + d.
    for (int d = 0; d < kMoveDirectionCount; ++d) {
        m_pMoveItems[d] = new MivoTreeItem(skinPath(QLatin1String(movePictures[d])), m_pMouseTree);
        m_pMouseTree->setItemWidget(m_pTreeItems[kMacroButtonCount + d], 0, m_pMoveItems[d]);
        connect(m_pMoveItems[d], SIGNAL(MouseInSignal()), this, SLOT(mousemove_test()));
        connect(m_pMoveItems[d], SIGNAL(MivoMousePressed()), this, SLOT(MivoItemPressed()));
    }
    connect(m_pMouseTree, SIGNAL(itemPressed(QTreeWidgetItem*, int)), this,
            SLOT(TreeitemClick(QTreeWidgetItem*, int)));

    // 4. Buttons.
    m_pNewBtn = makePictureButton(QStringLiteral("add"), true);
    m_pNewBtn->setText(QStringLiteral("+"));
    // It uses the same "add" pictures as the new-macro button; only its "-" text tells them apart.
    m_pDeleteBtn = makePictureButton(QStringLiteral("add"), true);
    m_pDeleteBtn->setText(QStringLiteral("-"));
    m_pEditBtn = makePictureButton(QStringLiteral("edit"), false);
    m_pTopBtn = makePictureButton(QStringLiteral("top"), true);
    m_pBottomBtn = makePictureButton(QStringLiteral("bottom"), true);
    m_pMoveUpBtn = makePictureButton(QStringLiteral("moveup"), true);
    m_pMoveDownBtn = makePictureButton(QStringLiteral("movedown"), true);
    m_pRowDeleteBtn = makePictureButton(QStringLiteral("delete"), true);
    m_pClearBtn = makePictureButton(QStringLiteral("clear"), true);
    m_pStartBtn = makeTextButton();
    m_pStopBtn = makeTextButton();
    m_pChangeNameBtn = makeTextButton();
    m_pMouseActionBtn = makeTextButton();
    m_pSaveBtn = makeTextButton();
    m_pCancelBtn = makeTextButton();
    m_pInsertDelayBtn = makeTextButton();
    m_pImportBtn = makeTextButton();
    m_pExportBtn = makeTextButton();
    m_pGunSetBtn = makeTextButton();
    // Without an area, where it is not hidden the keyboard (Tab, then Space) is its only way in.
    keepTabFocusWithoutArea(m_pGunSetBtn);
    // The loop buttons are checkable. onButtonPressed's last branch keeps at most one of them
    // checked.
    for (MivoPushButton*& b : m_pLoopBtns) {
        b = makeTextButton();
        b->setCheckable(true);
    }
    m_pKeyEditBtn = makeTextButton();
    m_pMouseEditBtn = makeTextButton();
    m_pDirectionBtn = makeTextButton();
    m_pMouseActionBtn->setCheckable(true);
    m_pStopBtn->hide();
    // These object names let any of these widgets be found with findChild.
    const std::pair<QWidget*, const char*> names[] = {
        {m_pNewBtn, "macroNew"},           {m_pDeleteBtn, "macroDelete"},       {m_pEditBtn, "macroEdit"},
        {m_pTopBtn, "macroTop"},           {m_pBottomBtn, "macroBottom"},       {m_pMoveUpBtn, "macroMoveUp"},
        {m_pMoveDownBtn, "macroMoveDown"}, {m_pRowDeleteBtn, "macroRowDelete"}, {m_pClearBtn, "macroClear"},
        {m_pStartBtn, "macroStart"},       {m_pStopBtn, "macroStop"},           {m_pChangeNameBtn, "macroChangeName"},
        {m_pMouseActionBtn, "macroMouseAction"}, {m_pSaveBtn, "macroSave"},     {m_pCancelBtn, "macroCancel"},
        {m_pInsertDelayBtn, "macroInsertDelay"}, {m_pImportBtn, "macroImport"}, {m_pExportBtn, "macroExport"},
        {m_pGunSetBtn, "macroGunSet"},     {m_pKeyEditBtn, "macroKeyEdit"},     {m_pMouseEditBtn, "macroMouseEdit"},
        {m_pDirectionBtn, "macroDirection"}};
    for (const auto& n : names)
        n.first->setObjectName(QLatin1String(n.second));

    // 5. Edits.
    static const char* const darkEdit = "border:1px;background:rgb(30,30,30);color:white";
    // The name edit takes up to 20 characters and has no validator. The numeric edits below accept
    // only their ranges: default delay 0 to 65535, loop count 1 to 255, row delay 10 to 65535,
    // distance 1 to kMaxMoveDistance. Intermediate input such as an empty text still reaches their
    // textChanged slots.
    m_pNameEdit = makeEdit(20, 0, 0, darkEdit);
    m_pNameEdit->setObjectName(QStringLiteral("macroNameEdit"));
    m_pNameEdit->setAlignment(Qt::AlignCenter);
    m_pDefaultDelayEdit = makeEdit(5, 0, 65535, "border:1px solid white;background:rgb(30,30,30);color:white");
    m_pDefaultDelayEdit->setObjectName(QStringLiteral("macroDefaultDelay"));
    connect(m_pDefaultDelayEdit, SIGNAL(textChanged(QString)), this, SLOT(DefDelayChanged(QString)));
    m_pLoopTimeEdit = makeEdit(3, 1, 255, nullptr);
    connect(m_pLoopTimeEdit, SIGNAL(textChanged(QString)), this, SLOT(LoopTimeChanged(QString)));
    m_pDelayEdit = makeEdit(5, 10, 65535, darkEdit);
    m_pDelayEdit->setObjectName(QStringLiteral("macroDelayEdit"));
    m_pDelayEdit->setAlignment(Qt::AlignHCenter);
    connect(m_pDelayEdit, SIGNAL(textChanged(QString)), this, SLOT(EditDelayChanged(QString)));
    m_pDistanceEdit = makeEdit(5, 1, kMaxMoveDistance, darkEdit);
    m_pDistanceEdit->setObjectName(QStringLiteral("macroDistanceEdit"));
    m_pDistanceEdit->setAlignment(Qt::AlignHCenter);
    connect(m_pDistanceEdit, SIGNAL(textChanged(QString)), this, SLOT(EditMoveChanged(QString)));

    // 6. Check boxes.
    m_pRecordDelayBox = new QCheckBox(this);
    m_pDefaultDelayBox = new QCheckBox(this);
    m_pRecordDelayBox->setObjectName(QStringLiteral("macroRecordDelay"));
    m_pDefaultDelayBox->setObjectName(QStringLiteral("macroDefaultDelayBox"));
    // checkbtn_clicked makes these two boxes exclusive, though both may be off.
    for (QCheckBox* box : {m_pRecordDelayBox, m_pDefaultDelayBox}) {
        box->setFocusPolicy(Qt::NoFocus);
        box->setPalette(whitePalette(box->palette()));
        box->setStyleSheet(delayBoxStyleSheet());
    }
    m_pBatchBox = new QCheckBox(this);
    m_pBatchBox->setObjectName(QStringLiteral("macroBatch"));
    m_pBatchBox->setPalette(whitePalette(m_pBatchBox->palette()));
    m_pBatchBox->setStyleSheet(QStringLiteral("QCheckBox{background-color:transparent}"));
    // Unchecked matches m_bBatchMode, which the constructor set false before setupUi.
    m_pBatchBox->setChecked(false);
    for (QCheckBox* box : {m_pRecordDelayBox, m_pDefaultDelayBox, m_pBatchBox})
        connect(box, SIGNAL(clicked()), this, SLOT(checkbtn_clicked()));

    // 7. The row editor's menus.
    m_pMouseMenu = new QMenu(this);
    // All nine actions share one slot, which finds the action by sender().
    for (MivoAction*& a : m_pMouseActions) {
        a = new MivoAction(m_pMouseMenu);
        m_pMouseMenu->addAction(a);
        connect(a, &QAction::triggered, this, &MacroDialog::onMouseActionTriggered);
    }
    m_pDirectionMenu = new QMenu(this);
    for (MivoAction*& a : m_pDirectionActions) {
        a = new MivoAction(m_pDirectionMenu);
        m_pDirectionMenu->addAction(a);
        connect(a, &QAction::triggered, this, &MacroDialog::onMouseActionTriggered);
    }
    m_pMouseEditBtn->setMenu(m_pMouseMenu);
    m_pDirectionBtn->setMenu(m_pDirectionMenu);
    applyThemeStyle();

    // 8. Labels.
    m_pMacroNameLabel = makeLabel(false);
    m_pMacroNameLabel->setBackgroundFill(true);
    m_pMacroLabel = makeLabel(true);
    for (MivoLabel*& l : m_pLoopLabels)
        l = makeLabel(false);
    m_pKeyEditLabel = makeLabel(true);
    m_pDelayEditLabel = makeLabel(true);
    m_pMouseEditLabel = makeLabel(true);
    m_pMovementLabel = makeLabel(true);
    m_pDistanceLabel = makeLabel(true);
    m_pFocusSink = makeLabel(false);
    m_pFocusSink->setObjectName(QStringLiteral("macroFocusSink"));

    // The keyboard hook of the recorder and the key row editor; it runs only while installed.
    m_pKeyMonitor = new DesktopKeyMonitor([this](const KeyHookRecord& record) { keyboardHookProc(record); }, this);

    // The loop options are carried from load to save but not offered on this page: no area.
    for (QWidget* w : {static_cast<QWidget*>(m_pLoopBtns[0]), static_cast<QWidget*>(m_pLoopBtns[1]),
                       static_cast<QWidget*>(m_pLoopBtns[2]), static_cast<QWidget*>(m_pLoopLabels[0]),
                       static_cast<QWidget*>(m_pLoopLabels[1]), static_cast<QWidget*>(m_pLoopLabels[2]),
                       static_cast<QWidget*>(m_pLoopTimeEdit), static_cast<QWidget*>(m_pFocusSink)})
        w->setGeometry(0, 0, 0, 0);

    // 9.
    setMouseCommandVisible(false);
}

void MacroDialog::onButtonPressed()
{
    auto* btn = qobject_cast<MivoPushButton*>(sender());
    if (!btn)
        return;
    // The row count, the current row (-1 when none) and whether the list has entries are read
    // once, before the chosen operation changes them.
    const int rows = m_pActionModel->rowCount();
    const int current = currentRow();
    const bool listHasItem = m_pMacroList->count() > 0;

    if (btn == m_pEditBtn) {
        if (current == -1)
            return;
        // Edit mode is set before showRowEditor runs. setButtonsEnabled(false, true) then locks
        // the page for row editing.
        m_bEditMode = true;
        hideRowEditors(true);
        showRowEditor(m_pActionModel->index(current, 0));
        m_pActionTable->selectRow(current);
        setButtonsEnabled(false, true);
    } else if (btn == m_pTopBtn) {
        if (rows > 0 && current != 0)
            moveRow(current, 0);
    } else if (btn == m_pBottomBtn) {
        // Example: with 5 rows and row 4 current, BOTTOM does nothing, and MOVE UP calls
        // moveRow(4, 3).
        if (rows > 0 && current != rows - 1)
            moveRow(current, rows - 1);
    } else if (btn == m_pMoveUpBtn) {
        if (rows > 0 && current != 0)
            moveRow(current, current - 1);
    } else if (btn == m_pMoveDownBtn) {
        if (rows > 0 && current != rows - 1)
            moveRow(current, current + 1);
    } else if (btn == m_pRowDeleteBtn) {
        if (rows > 0 && current >= 0)
            deleteCurrentRow();
    } else if (btn == m_pClearBtn) {
        // CLEAR rebuilds the table only when it holds rows.
        if (rows > 0)
            resetActionTable();
    } else if (btn == m_pSaveBtn) {
        // Without a current macro nothing happens; a save that failed keeps the row editor open,
        // so that nothing typed is lost.
        if (!saveCurrentMacro())
            return;
        m_bEditMode = false;
        hideRowEditors(false);
        removeKeyboardHook();
        setButtonsEnabled(true, false);
    } else if (btn == m_pCancelBtn) {
        // CANCEL reloads the file, which drops every table change made since the last load or
        // save, and unhooks the keyboard.
        loadMacroFile();
        hideRowEditors(false);
        m_bEditMode = false;
        removeKeyboardHook();
        setButtonsEnabled(true, false);
    } else if (btn == m_pInsertDelayBtn) {
        if (listHasItem) {
            // A new delay row gets 10 ms, the lowest value the row's delay edit accepts.
            // noteGrownRows follows because the table has just grown by hand.
            insertDelayRow(10);
            noteGrownRows();
        }
    } else if (btn == m_pImportBtn) {
        importMacros(m_bBatchMode);
    } else if (btn == m_pExportBtn) {
        if (listHasItem)
            exportMacros(m_bBatchMode);
    } else if (btn == m_pNewBtn) {
        addMacro();
    } else if (btn == m_pChangeNameBtn) {
        if (listHasItem)
            renameMacro();
    } else if (btn == m_pDeleteBtn) {
        if (listHasItem)
            deleteCurrentMacro();
    } else if (btn == m_pMouseActionBtn) {
        // The checked state is read after the click has toggled it.
        m_bMouseCommandShown = m_pMouseActionBtn->isButtonChecked();
        setMouseCommandVisible(m_bMouseCommandShown);
    } else if (btn == m_pStartBtn) {
        startRecording();
    } else if (btn == m_pStopBtn) {
        stopRecording();
    } else if (btn == m_pGunSetBtn) {
        addGunMacro();
    } else {
        // A loop button that has just become checked unchecks the other two. Unchecking the
        // checked one leaves none checked, so the group allows zero or one.
        for (MivoPushButton* loop : m_pLoopBtns) {
            if (btn != loop || !loop->isButtonChecked())
                continue;
            for (MivoPushButton* other : m_pLoopBtns)
                if (other != loop)
                    other->setChecked(false);
        }
    }
}

// After the removal, the selection moves to the row that took the deleted one's place, or to the
// new last row when the last row was deleted. Example: with 5 rows, deleting row 4 selects row 3,
// and deleting row 2 selects the new row 2. Deleting the only row leaves nothing selected.
void MacroDialog::deleteCurrentRow()
{
    const int rows = m_pActionModel->rowCount();
    const int current = currentRow();
    m_pActionModel->removeRow(current);
    if (rows == 1)
        return;
    m_pActionTable->selectRow(current == rows - 1 ? rows - 2 : current);
}

// A mouse-button action passes -1 for type and h and the button's mask from kMacroButtonMasks as
// l. A direction action builds a move event with macroMoveEvent and passes its H and L.
void MacroDialog::onMouseActionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    for (int i = 0; i < kMacroButtonCount; ++i) {
        if (action != m_pMouseActions[i])
            continue;
        m_pMouseEditBtn->setText(action->text());
        setCurrentRowValues(-1, -1, kMacroButtonMasks[i]);
        return;
    }
    for (int d = 0; d < kMoveDirectionCount; ++d) {
        if (action != m_pDirectionActions[d])
            continue;
        m_pDirectionBtn->setText(action->text());
        m_iEditDirection = d;
        // A distance the edit does not accept yet keeps the row's distance.
        int distance = m_pDistanceEdit->text().toInt();
        QString text = m_pDistanceEdit->text();
        int pos = 0;
        if (m_pDistanceEdit->validator()->validate(text, pos) != QValidator::Acceptable) {
            const int row = currentRow();
            distance = row >= 0 ? macroMoveStep(rowEvent(row).H, rowEvent(row).L).distance : 0;
        }
        const MacroEvent e = macroMoveEvent(d, distance);
        setCurrentRowValues(-1, e.H, e.L);
        return;
    }
}

// Only logs the text; nothing is stored here.
void MacroDialog::DefDelayChanged(const QString& text)
{
    qCDebug(lcMacro) << "default delay" << text;
}

void MacroDialog::LoopTimeChanged(const QString& text)
{
    qCDebug(lcMacro) << "loop time" << text;
}

// m_iDelayType is 1 for the record-delay box, 2 for the default-delay box and 0 when neither is
// checked. Checking one box unchecks the other.
void MacroDialog::checkbtn_clicked()
{
    QObject* box = sender();
    if (box == m_pRecordDelayBox) {
        if (m_pRecordDelayBox->isChecked()) {
            m_iDelayType = 1;
            m_pDefaultDelayBox->setChecked(false);
        } else {
            m_iDelayType = 0;
        }
    } else if (box == m_pDefaultDelayBox) {
        if (m_pDefaultDelayBox->isChecked()) {
            m_iDelayType = 2;
            m_pRecordDelayBox->setChecked(false);
        } else {
            m_iDelayType = 0;
        }
    } else if (box == m_pBatchBox) {
        // The edit controls are enabled from the old batch state before it flips: entering BATCH
        // disables them, leaving it enables them. The list is then reloaded. The table is reloaded
        // only when the current macro is no longer the one whose file it holds, so its rows stay
        // otherwise.
        setEditControlsEnabled(m_bBatchMode);
        m_bBatchMode = !m_bBatchMode;
        loadMacroList();
        if (currentMacroName() != m_strTableMacro)
            loadMacroFile();
    }
}
