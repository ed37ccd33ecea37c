// The macro page's look: geometry at the UI scale, fonts, style sheets, every text, which part
// of the page shows, and which controls are enabled while it records, edits a row or is in BATCH
// mode.

#include "macro/macrodialog.h"

#include "macro/macrolog.h"
#include "macro/mivotreewidget.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidgetItem>
#include <QTimer>

// A resize only relays out; since relayout reloads the current macro, resizing also drops unsaved
// rows unless a row is being edited or keys are recorded.
void MacroDialog::resizeEvent(QResizeEvent*)
{
    relayout();
}

void MacroDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Queued with a zero timeout, the announcement runs from the event loop after the show event
    // has finished, so the page is already on screen when it appears.
    if (m_bLongPending)
        QTimer::singleShot(0, this, &MacroDialog::announceLongMacro);
}

// Places every control from coordinates at scale 1, multiplied by uiScale, then reapplies the
// sizes, fonts and style sheets that depend on the scale. It runs on every resize and at the end
// of updateTexts.
void MacroDialog::relayout()
{
    const double s = uiScale();
    const QFont font = configuredFont(s);

    struct Place {
        QWidget* widget;
        int x, y, w, h;
    };
    // Some widgets share one rectangle and are shown one at a time: START and STOP, swapped by
    // startRecording and stopRecording, and the macro list and mouse tree, swapped by
    // setMouseCommandVisible. The row editor's captions and controls likewise share the places at
    // y 395 and 425.
    const Place places[] = {
        {m_pActionTable, 159, 72, 505, 246},
        {m_pMacroList, 1, 72, 148, 364},
        {m_pMouseTree, 1, 72, 148, 364},
        {m_pMacroNameLabel, 1, 1, 148, 32},
        {m_pMacroLabel, 152, 3, 43, 33},
        {m_pNameEdit, 196, 3, 133, 33},
        {m_pNewBtn, 332, 4, 31, 31},
        {m_pDeleteBtn, 364, 4, 31, 31},
        {m_pChangeNameBtn, 398, 3, 94, 33},
        {m_pMouseActionBtn, 496, 3, 92, 33},
        {m_pStartBtn, 592, 3, 72, 33},
        {m_pStopBtn, 592, 3, 72, 33},
        {m_pInsertDelayBtn, 159, 352, 100, 30},
        {m_pEditBtn, 305, 352, 28, 30},
        {m_pTopBtn, 336, 352, 28, 30},
        {m_pBottomBtn, 367, 352, 28, 30},
        {m_pMoveUpBtn, 398, 352, 28, 30},
        {m_pMoveDownBtn, 429, 352, 28, 30},
        {m_pRowDeleteBtn, 460, 352, 28, 30},
        {m_pClearBtn, 491, 352, 28, 30},
        {m_pSaveBtn, 526, 352, 67, 30},
        {m_pCancelBtn, 594, 352, 67, 30},
        {m_pRecordDelayBox, 162, 385, 296, 20},
        {m_pDefaultDelayBox, 162, 406, 296, 20},
        {m_pDefaultDelayEdit, 178, 427, 48, 20},
        {m_pKeyEditLabel, 162, 395, 150, 20},
        {m_pDelayEditLabel, 162, 395, 150, 20},
        {m_pMouseEditLabel, 162, 395, 150, 20},
        {m_pMovementLabel, 162, 395, 150, 20},
        {m_pKeyEditBtn, 312, 395, 150, 20},
        {m_pDelayEdit, 312, 395, 150, 20},
        {m_pMouseEditBtn, 312, 395, 150, 20},
        {m_pDirectionBtn, 312, 395, 150, 20},
        {m_pDistanceLabel, 162, 425, 150, 20},
        {m_pDistanceEdit, 312, 425, 150, 20},
        {m_pImportBtn, 1, 438, 47, 28},
        {m_pExportBtn, 51, 438, 47, 28},
        {m_pBatchBox, 101, 438, 70, 28},
        // No area: it cannot be clicked, only reached by keyboard focus.
        {m_pGunSetBtn, 0, 0, 0, 0},
    };
    for (const Place& p : places)
        setScaledGeometry(p.widget, s, p.x, p.y, p.w, p.h);

    setColumnWidths();
    // Row height and scroll bar width are given in pixels at scale 1 and scaled, so they follow
    // the UI scale like the geometry above.
    m_pActionTable->verticalHeader()->setDefaultSectionSize(scaled(26, s));
    m_pActionTable->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical {width: %1px;}").arg(scaled(20, s)));

    for (QTreeWidgetItem* item : m_pTreeItems)
        item->setFont(0, font);
    // One press item and one release item for each of the five mouse buttons in the tree.
    for (int i = 0; i < 5; ++i) {
        m_pPressItems[i]->setFont(0, font);
        m_pReleaseItems[i]->setFont(0, font);
    }
    // The move items and the tree are scaled through applyScale instead of being given the page
    // font.
    for (MivoTreeItem* item : m_pMoveItems)
        item->applyScale();
    m_pMouseTree->applyScale();

    // The table and the option boxes take the page font too, so that the page reads in one size at
    // every scale.
    for (QWidget* w : {static_cast<QWidget*>(m_pNameEdit), static_cast<QWidget*>(m_pMacroList),
                       static_cast<QWidget*>(m_pLoopTimeEdit), static_cast<QWidget*>(m_pDefaultDelayEdit),
                       static_cast<QWidget*>(m_pActionTable), static_cast<QWidget*>(m_pRecordDelayBox),
                       static_cast<QWidget*>(m_pDefaultDelayBox), static_cast<QWidget*>(m_pBatchBox),
                       static_cast<QWidget*>(m_pDelayEdit), static_cast<QWidget*>(m_pDistanceEdit)})
        w->setFont(font);
    m_pActionTable->horizontalHeader()->setFont(font);
    // The list's style sheet carries the scaled item height, so it must be rebuilt at every scale.
    applyListStyle();

    // Tab stops only where something can be seen (GUN SET, the keyboard's way in, excepted).
    applyTabFocusRule(this);

    // Every relayout reloads the current macro, dropping unsaved rows, except while a row is being
    // edited or keys are recorded: the edit or the recording would be lost.
    if (!m_bEditMode && !m_bRecording)
        loadMacroFile();
}

void MacroDialog::applyListStyle()
{
    const double s = uiScale();
    const QColor c = kitThemeColor();
    // The theme colour is filled in twice, once for a selected item and once for a selected item
    // of an inactive list, so the selection keeps its colour when the list loses focus. Item
    // height is 26 pixels at scale 1.
    m_pMacroList->setStyleSheet(QString::asprintf(
        "QListWidget{background-color:rgb(30,30,30);outline:0;}QListWidget{border:1px solid gray; color:white; }"
        "QListWidget::Item{height:%d;border:0.5px solid gray;}QListWidget::Item:hover{background:rgb(29,28,29);}"
        "QListWidget::item:selected{border-width:0px; background:rgb(%d,%d,%d); color:black;}"
        "QListWidget::item:selected:!active{border-width:0px; background:rgb(%d,%d,%d); color:black;}",
        scaled(26, s), c.red(), c.green(), c.blue(), c.red(), c.green(), c.blue()));
}

void MacroDialog::applyThemeStyle()
{
    // Both menus get the same width, 160 pixels at scale 1, and the shared menu style sheet.
    const int width = scaled(160, uiScale());
    for (QMenu* menu : {m_pMouseMenu, m_pDirectionMenu}) {
        menu->setFixedWidth(width);
        menu->setStyleSheet(menuStyleSheet());
    }
}

void MacroDialog::updateTexts()
{
    m_pStartBtn->setText(QObject::tr("START"));
    m_pStopBtn->setText(QObject::tr("STOP"));
    m_pNewBtn->setToolTip(QObject::tr("NEW"));
    m_pDeleteBtn->setToolTip(QObject::tr("DELETE"));
    m_pRecordDelayBox->setText(QObject::tr("RECORD DELAYS BETWEEN ACTION"));
    m_pDefaultDelayBox->setText(QObject::tr("INSERT DEFAULT DELAY"));
    // The three loop captions go to m_pLoopLabels in index order; saveMacroFile stores a checked
    // m_pLoopBtns[i] as loop type i + 1, and no checked button as 0.
    const QString loopTexts[3] = {QObject::tr("LOOPS TIME(1-255)"), QObject::tr("REPEAT RUN WHEN KEY DOWN"),
                                  QObject::tr("REPEAT RUN UNTIL THE KEY DOWN")};
    for (int i = 0; i < 3; ++i) {
        m_pLoopLabels[i]->m_Text = loopTexts[i];
        m_pLoopLabels[i]->update();
    }
    m_pRowDeleteBtn->setToolTip(QObject::tr("DELETE"));
    m_pMoveUpBtn->setToolTip(QObject::tr("MOVE UP"));
    m_pMoveDownBtn->setToolTip(QObject::tr("MOVE DOWN"));
    m_pTopBtn->setToolTip(QObject::tr("TOP"));
    m_pBottomBtn->setToolTip(QObject::tr("BOTTOM"));
    m_pClearBtn->setToolTip(QObject::tr("CLEAR"));
    m_pEditBtn->setToolTip(QObject::tr("EDIT"));
    m_pMouseActionBtn->setText(QObject::tr("MOUSE ACTION"));
    m_pMacroNameLabel->m_Text = QObject::tr("MACRO NAME");
    m_pMacroNameLabel->update();
    m_pMacroLabel->m_Text = QObject::tr("MACRO");
    m_pMacroLabel->update();
    m_pChangeNameBtn->setText(QObject::tr("CHANGE NAME"));
    m_pSaveBtn->setText(QObject::tr("SAVE", "macro editor"));
    m_pCancelBtn->setText(QObject::tr("CANCEL"));
    m_pImportBtn->setText(QObject::tr("IMPORT"));
    m_pExportBtn->setText(QObject::tr("EXPORT"));
    m_pBatchBox->setText(QObject::tr("BATCH"));
    m_pInsertDelayBtn->setText(QObject::tr("INSERT DELAY"));
    m_pGunSetBtn->setText(QObject::tr("GUN SET"));
    m_pMouseTree->setHeaderLabel(QObject::tr("MOUSE COMMAND"));

    const QString buttons[5] = {QObject::tr("LEFT CLICK"), QObject::tr("MIDDLE CLICK"), QObject::tr("RIGHT CLICK"),
                                QObject::tr("FORWARD"), QObject::tr("BACKWARD")};
    // Indexes 0 to 4 of m_pTreeItems are the five buttons and 5 to 8 the four moves. The moves are
    // taken in MoveDirection order (left 0, right 1, up 2, down 3), so m_pTreeItems[5 + d] is
    // direction d.
    const QString moves[4] = {QObject::tr("MOVE LEFT"), QObject::tr("MOVE RIGHT"), QObject::tr("MOVE UP"),
                              QObject::tr("MOVE DOWN")};
    for (int i = 0; i < 5; ++i) {
        m_pTreeItems[i]->setText(0, buttons[i]);
        m_pMouseActions[i]->setTextWithFont(buttons[i]);
        m_pPressItems[i]->setText(0, QObject::tr("PRESS DOWN"));
        m_pReleaseItems[i]->setText(0, QObject::tr("BOUNCE UP"));
    }
    for (int d = 0; d < 4; ++d) {
        m_pTreeItems[5 + d]->setText(0, moves[d]);
        m_pDirectionActions[d]->setTextWithFont(moves[d]);
        m_pMoveItems[d]->setText(moves[d]);
    }
    const std::pair<MivoLabel*, QString> captions[] = {
        {m_pKeyEditLabel, QObject::tr("KEY")},       {m_pDelayEditLabel, QObject::tr("DELAY")},
        {m_pMouseEditLabel, QObject::tr("KEY")},     {m_pMovementLabel, QObject::tr("MOVEMENT")},
        {m_pDistanceLabel, QObject::tr("DISTANCE")}};
    for (const auto& c : captions) {
        c.first->m_Text = c.second;
        c.first->update();
    }
    // For QStandardItemModel, EditRole and DisplayRole data are the same, so these captions are
    // what the header shows.
    m_pActionModel->setHeaderData(0, Qt::Horizontal, QObject::tr("KEY"), Qt::EditRole);
    m_pActionModel->setHeaderData(1, Qt::Horizontal, QObject::tr("ACTION"), Qt::EditRole);
    m_pActionModel->setHeaderData(2, Qt::Horizontal, QObject::tr("DELAY(ms)"), Qt::EditRole);

    // GUN SET shows only for language indexes 1 and 2. It is decided before relayout, whose
    // applyTabFocusRule gives tab stops by what can be seen, and relayout then sizes and sets
    // fonts for the new captions.
    m_pGunSetBtn->setVisible(currentLanguageIndex == 1 || currentLanguageIndex == 2);
    relayout();
}

void MacroDialog::setButtonsEnabled(bool enable, bool editing)
{
    // enable switches the page's buttons and fields together, while editing leaves SAVE and CANCEL
    // untouched and disables START. startRecording calls this with (false, false), which turns
    // SAVE and CANCEL off as well, and stopRecording calls it with (true, false).
    // EnableButtonsSignal passes enable on to listeners outside the page.
    for (MivoPushButton* b : {m_pNewBtn, m_pDeleteBtn, m_pLoopBtns[0], m_pLoopBtns[1], m_pLoopBtns[2], m_pRowDeleteBtn,
                              m_pMoveUpBtn, m_pMoveDownBtn, m_pMouseActionBtn, m_pEditBtn, m_pTopBtn, m_pBottomBtn,
                              m_pClearBtn, m_pChangeNameBtn, m_pImportBtn, m_pExportBtn, m_pInsertDelayBtn,
                              m_pGunSetBtn})
        b->setButtonEnabled(enable);
    // BATCH and GUN SET too: switching BATCH reloads the list and a gun set adds a macro and makes
    // it current, either of which would move the current macro away from the one being recorded
    // or edited.
    for (QWidget* w : {static_cast<QWidget*>(m_pDefaultDelayEdit), static_cast<QWidget*>(m_pLoopTimeEdit),
                       static_cast<QWidget*>(m_pNameEdit), static_cast<QWidget*>(m_pMacroList),
                       static_cast<QWidget*>(m_pBatchBox)})
        w->setEnabled(enable);
    if (!editing) {
        m_pSaveBtn->setButtonEnabled(enable);
        m_pCancelBtn->setButtonEnabled(enable);
    }
    m_pStartBtn->setButtonEnabled(!editing);
    emit EnableButtonsSignal(enable);
}

void MacroDialog::setEditControlsEnabled(bool enable)
{
    // Covers SAVE, CANCEL, START and STOP as well, but not IMPORT, EXPORT, INSERT DELAY, GUN SET,
    // BATCH or the macro list, which keep their state.
    for (MivoPushButton* b : {m_pNewBtn, m_pDeleteBtn, m_pLoopBtns[0], m_pLoopBtns[1], m_pLoopBtns[2], m_pRowDeleteBtn,
                              m_pMoveUpBtn, m_pMoveDownBtn, m_pMouseActionBtn, m_pSaveBtn, m_pCancelBtn, m_pEditBtn,
                              m_pTopBtn, m_pBottomBtn, m_pClearBtn, m_pChangeNameBtn, m_pStartBtn, m_pStopBtn})
        b->setButtonEnabled(enable);
    for (QWidget* w : {static_cast<QWidget*>(m_pDefaultDelayEdit), static_cast<QWidget*>(m_pLoopTimeEdit),
                       static_cast<QWidget*>(m_pNameEdit)})
        w->setEnabled(enable);
}

void MacroDialog::setMouseCommandVisible(bool show)
{
    // The tree and the list occupy the same rectangle in relayout, so only one of the two is
    // visible; the list's caption follows the list.
    m_pMouseTree->setVisible(show);
    m_pMacroNameLabel->setVisible(!show);
    m_pMacroList->setVisible(!show);
}
