// The event table of the macro page: loading a macro file into it, the rows the mouse-command tree
// and INSERT DELAY add, the row editor, moving rows and the press/release check.

#include "macro/macrodialog.h"

#include "macro/macroevents.h"
#include "macro/macrolog.h"
#include "macro/mivotreewidget.h"
#include "storage/keycodes.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QValidator>

namespace {

// True only when the edit has a validator and it rates the text fully Acceptable. Intermediate or
// Invalid text, or a missing validator, gives false. The text is taken by value because validate
// may rewrite it.
bool isAcceptable(const QLineEdit* edit, QString text)
{
    int pos = 0;
    return edit->validator() && edit->validator()->validate(text, pos) == QValidator::Acceptable;
}

} // namespace

// All three columns get one width, 160 scaled by the UI scale. It is reapplied after the model is
// rebuilt and after a row's values are set.
void MacroDialog::setColumnWidths()
{
    const int width = scaled(160, uiScale());
    for (int c = 0; c < 3; ++c)
        m_pActionTable->setColumnWidth(c, width);
}

// Clearing drops every row and the header labels, so the three columns are rebuilt here. Column 0
// holds the event type, column 1 its H byte and column 2 its L byte, whatever the headers read.
void MacroDialog::resetActionTable()
{
    m_pActionModel->clear();
    m_pActionModel->setColumnCount(3);
    m_pActionModel->setHeaderData(0, Qt::Horizontal, QObject::tr("KEY"), Qt::EditRole);
    m_pActionModel->setHeaderData(1, Qt::Horizontal, QObject::tr("ACTION"), Qt::EditRole);
    m_pActionModel->setHeaderData(2, Qt::Horizontal, QObject::tr("DELAY(ms)"), Qt::EditRole);
    setColumnWidths();
}

// Gives -1 when no cell is current, for example in an empty table.
int MacroDialog::currentRow() const
{
    const QModelIndex index = m_pActionSelection->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Each cell's text is parsed as a decimal int and cut to its low byte: text 300 gives 44, and
// non-numeric text gives 0.
MacroEvent MacroDialog::rowEvent(int row) const
{
    auto value = [this, row](int column) {
        return uint8_t(m_pActionModel->index(row, column).data(Qt::DisplayRole).toString().toInt() & 0xFF);
    };
    return MacroEvent{value(0), value(1), value(2)};
}

// Returns one event per row in table order, which is the form the balance check and other callers
// read.
std::vector<MacroEvent> MacroDialog::tableEvents() const
{
    std::vector<MacroEvent> events;
    const int rows = m_pActionModel->rowCount();
    events.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        events.push_back(rowEvent(r));
    return events;
}

// With insert true, a new row goes in at row and later rows shift down. With insert false, the
// three items of an existing row are replaced and the row count stays the same. Values are written
// as decimal text, the form rowEvent parses back.
void MacroDialog::setRow(int row, const MacroEvent& event, bool insert)
{
    const int values[3] = {event.type, event.H, event.L};
    if (insert) {
        QList<QStandardItem*> items;
        for (int v : values)
            items << new QStandardItem(QStringLiteral("%1").arg(v));
        m_pActionModel->insertRow(row, items);
        return;
    }
    for (int c = 0; c < 3; ++c)
        m_pActionModel->setItem(row, c, new QStandardItem(QStringLiteral("%1").arg(values[c])));
}

// A row of -1 means after the current row, or at the top when none is current: current row 4 gives
// 5. Any target is clamped to 0..rowCount, so row 99 on a 10-row table becomes 10, an append. The
// new row is then selected.
void MacroDialog::insertEventRow(const MacroEvent& event, int row)
{
    int target = row;
    if (row == -1) {
        const int current = currentRow();
        target = current >= 0 ? current + 1 : 0;
    }
    target = qBound(0, target, m_pActionModel->rowCount());
    setRow(target, event, true);
    m_pActionTable->selectRow(target);
}

void MacroDialog::insertMouseButtonRow(int button, bool release, int row)
{
    insertEventRow(macroButtonEvent(button, release), row);
}

void MacroDialog::insertDelayRow(int ms)
{
    insertEventRow(macroDelayEvent(ms), -1);
}

void MacroDialog::insertMoveRow(int direction, int distance, int row)
{
    insertEventRow(macroMoveEvent(direction, distance), row);
}

// Mode 1 inserts a 10 ms placeholder and mode 2 the default delay edit's value, where non-numeric
// text gives 0. Mode 0 adds nothing.
void MacroDialog::insertDelayAfterEvent()
{
    if (m_iDelayType == 1)
        insertDelayRow(10);
    else if (m_iDelayType == 2)
        insertDelayRow(m_pDefaultDelayEdit->text().toInt());
}

// Announces only when inserted rows push the table past what reaches the mouse. A macro already
// told about, where m_strLongTold equals the shown macro, stays silent.
void MacroDialog::noteGrownRows()
{
    if (m_pActionModel->rowCount() <= kMacroEventsToMouse || m_strLongTold == m_strTableMacro)
        return;
    m_bLongPending = true;
    announceLongMacro();
}

// A -1 argument keeps that column's value, so a caller can set just H or just L. With no current
// row nothing changes. The row is reselected after its items are replaced.
void MacroDialog::setCurrentRowValues(int type, int h, int l)
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int values[3] = {type, h, l};
    for (int c = 0; c < 3; ++c)
        if (values[c] != -1)
            m_pActionModel->setItem(row, c, new QStandardItem(QStringLiteral("%1").arg(values[c])));
    setColumnWidths();
    m_pActionTable->selectRow(row);
}

void MacroDialog::loadMacroFile()
{
    // With no macro selected, the name field and the shown-macro name are cleared, but the table
    // keeps its rows.
    if (m_pMacroList->count() == 0 || !m_pMacroList->currentItem()) {
        m_pNameEdit->setText(QString());
        m_strTableMacro.clear();
        return;
    }
    const QString name = currentMacroName();
    m_pNameEdit->setText(name);

    std::vector<MacroEvent> events;
    MacroFileOptions options;
    readMacroFile(name, events, -1, &options);

    // A delay type outside 0..2 is still stored but leaves both delay boxes as they were.
    // Likewise, a loop type outside 0..3 leaves the loop buttons; type 0 unchecks all three, and
    // types 1 to 3 check one button each.
    m_iDelayType = int8_t(options.delayType);
    if (m_iDelayType >= 0 && m_iDelayType <= 2) {
        m_pRecordDelayBox->setChecked(m_iDelayType == 1);
        m_pDefaultDelayBox->setChecked(m_iDelayType == 2);
    }
    m_pDefaultDelayEdit->setText(QString::number(options.defaultDelay));
    m_pLoopTimeEdit->setText(QString::number(options.loopTime));
    if (options.loopType >= 0 && options.loopType <= 3)
        for (int i = 0; i < 3; ++i)
            m_pLoopBtns[i]->setChecked(options.loopType == i + 1);

    std::vector<MacroEvent> rows;
    rows.reserve(events.size());
    for (const MacroEvent& e : events) {
        MacroEvent row;
        // Only events that macroTableRow accepts become rows, so the table can hold fewer rows
        // than the file has events.
        if (macroTableRow(e, row))
            rows.push_back(row);
    }

    // The table is reset only after conversion. Rows are then inserted in file order, and the last
    // one is selected and scrolled into view.
    resetActionTable();
    for (size_t i = 0; i < rows.size(); ++i)
        setRow(int(i), rows[i], true);
    if (!rows.empty()) {
        m_pActionTable->selectRow(int(rows.size()) - 1);
        m_pActionTable->scrollTo(m_pActionModel->index(int(rows.size()) - 1, 0));
    }
    // announceLongMacro records this name as told, so it must be set before the long-macro check
    // below.
    m_strTableMacro = name;

    // A macro longer than what reaches the mouse is told about once, not again at every reload of
    // the same macro (a relayout reloads it); the notice waits until the page is shown.
    if (int(rows.size()) > kMacroEventsToMouse) {
        qCDebug(lcMacro) << "macro" << name << "holds" << rows.size() << "events; the mouse takes the first"
                         << kMacroEventsToMouse;
        // A different name re-arms the notice. A short macro clears m_strLongTold, so the same
        // name is told again if it later grows.
        m_bLongPending = name != m_strLongTold;
        // singleShot(0) defers the notice until control returns to the event loop, after this load
        // has finished.
        if (m_bLongPending && isVisible())
            QTimer::singleShot(0, this, &MacroDialog::announceLongMacro);
    } else {
        m_bLongPending = false;
        m_strLongTold.clear();
    }
}

void MacroDialog::announceLongMacro()
{
    // The notice runs at most once per armed flag, and it marks the shown macro as told so that
    // reloads and noteGrownRows skip it.
    if (!m_bLongPending)
        return;
    m_bLongPending = false;
    m_strLongTold = m_strTableMacro;
    notify(QObject::tr("This macro has more than 63 events. Only the first 63 go to the mouse."));
}

void MacroDialog::moveRow(int from, int to)
{
    const int rows = m_pActionModel->rowCount();
    // Moves that go nowhere are ignored: the same index, a from outside the table, the last row
    // moving down, or the first row moving up.
    if (from == to || from < 0 || from >= rows || (from < to && from == rows - 1) || (from > to && from == 0))
        return;
    const int column = qMax(0, m_pActionSelection->currentIndex().column());
    const QList<QStandardItem*> items = m_pActionModel->takeRow(from);
    // The target is clamped after takeRow, against the shortened count: on a 5-row table, moving
    // row 1 to 9 puts it last at index 4.
    const int target = qBound(0, to, m_pActionModel->rowCount());
    m_pActionModel->insertRow(target, items);
    // The cursor keeps its column, or column 0 when none was current, so the selection follows the
    // moved row.
    m_pActionSelection->setCurrentIndex(m_pActionModel->index(target, column), QItemSelectionModel::NoUpdate);
    m_pActionTable->selectRow(target);
}

bool MacroDialog::isPressReleaseBalanced() const
{
    // Checks the events as the table shows them now, including edits not yet written to any file.
    return ::isPressReleaseBalanced(tableEvents());
}

void MacroDialog::hideRowEditors(bool hide)
{
    // hide governs only the file and delay option controls.
    for (QWidget* w : {static_cast<QWidget*>(m_pImportBtn), static_cast<QWidget*>(m_pExportBtn),
                       static_cast<QWidget*>(m_pBatchBox), static_cast<QWidget*>(m_pInsertDelayBtn),
                       static_cast<QWidget*>(m_pGunSetBtn), static_cast<QWidget*>(m_pDefaultDelayEdit),
                       static_cast<QWidget*>(m_pLoopTimeEdit), static_cast<QWidget*>(m_pRecordDelayBox),
                       static_cast<QWidget*>(m_pDefaultDelayBox)})
        w->setHidden(hide);
    // The row editors are hidden in both cases; showRowEditor brings back the one the current row
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(m_pKeyEditBtn), static_cast<QWidget*>(m_pKeyEditLabel),
                       static_cast<QWidget*>(m_pMouseEditBtn), static_cast<QWidget*>(m_pMouseEditLabel),
                       static_cast<QWidget*>(m_pDirectionBtn), static_cast<QWidget*>(m_pDistanceEdit),
                       static_cast<QWidget*>(m_pMovementLabel), static_cast<QWidget*>(m_pDistanceLabel),
                       static_cast<QWidget*>(m_pDelayEdit), static_cast<QWidget*>(m_pDelayEditLabel)})
        w->hide();
}

void MacroDialog::showRowEditor(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const MacroEvent e = rowEvent(index.row());
    // The editors are filled without writing their text back into the row.
    m_bFillingRowEditor = true;
    // Bit 7 of the type is ignored for key and button rows, so types that differ only in that bit
    // open the same editor. Move and delay rows must match exactly.
    if ((e.type & 0x7F) == MacroKeyRelease) {
        qCDebug(lcMacro) << "CurrentChanged 1";
        m_pKeyEditBtn->show();
        m_pKeyEditLabel->show();
        int code = 0;
        hidUsageToScanCode(e.L, code);
        m_pKeyEditBtn->setText(keyCodeName(unsigned(code)));
        // The next key typed anywhere replaces the row's key; the hook stays while the current
        // row moves from key row to key row.
        installKeyboardHook();
    } else if ((e.type & 0x7F) == MacroButtonRelease) {
        qCDebug(lcMacro) << "CurrentChanged 2";
        m_pMouseEditBtn->show();
        m_pMouseEditLabel->show();
        // A button code that macroButtonIndex does not place gives a negative index, which falls
        // back to the first button action.
        const int button = qMax(0, macroButtonIndex(e.L));
        m_pMouseEditBtn->setText(m_pMouseActions[button]->text());
    } else if (e.type == MacroMove) {
        qCDebug(lcMacro) << "CurrentChanged 3";
        for (QWidget* w : {static_cast<QWidget*>(m_pDirectionBtn), static_cast<QWidget*>(m_pDistanceEdit),
                           static_cast<QWidget*>(m_pMovementLabel), static_cast<QWidget*>(m_pDistanceLabel)})
            w->show();
        const MoveStep step = macroMoveStep(e.H, e.L);
        // The direction is kept so that EditMoveChanged knows which byte a new distance goes into.
        m_iEditDirection = step.direction;
        m_pDirectionBtn->setText(m_pDirectionActions[step.direction]->text());
        m_pDistanceEdit->setText(QString::number(step.distance));
    } else if (e.type == MacroDelay) {
        qCDebug(lcMacro) << "CurrentChanged 4";
        m_pDelayEdit->show();
        m_pDelayEditLabel->show();
        m_pDelayEdit->setText(QString::number(macroDelayMs(e)));
        m_pDelayEdit->setFocus();
    }
    // Every row type except key rows drops the keyboard hook, so leaving a key row ends key
    // capture.
    if ((e.type & 0x7F) != MacroKeyRelease)
        removeKeyboardHook();
    // The guard is cleared only after all editors are filled, so from here on user edits write
    // into the row.
    m_bFillingRowEditor = false;
}

void MacroDialog::replaceCurrentKey(int code, int flags)
{
    // The same code and flags as the last key taken are ignored, so auto-repeats of a held key do
    // not rewrite the row.
    if (code == m_iLastKeyCode && flags == m_iLastKeyFlags)
        return;
    m_iLastKeyCode = code;
    m_iLastKeyFlags = flags;
    int usage = 0;
    scanCodeToHidUsage(code, usage);
    // Only column 2, the HID usage, changes; the row keeps its type.
    setCurrentRowValues(-1, -1, usage);
    m_pKeyEditBtn->setText(keyCodeName(unsigned(code)));
}

void MacroDialog::EditDelayChanged(const QString& text)
{
    // Only a delay the edit accepts is written: an unfinished text keeps the row's last delay.
    if (m_bFillingRowEditor || !isAcceptable(m_pDelayEdit, text))
        return;
    // macroDelayEvent turns milliseconds into the H/L pair; only those two columns change, and the
    // type stays.
    const MacroEvent e = macroDelayEvent(text.toInt());
    setCurrentRowValues(-1, e.H, e.L);
}

void MacroDialog::EditMoveChanged(const QString& text)
{
    if (m_bFillingRowEditor || !isAcceptable(m_pDistanceEdit, text))
        return;
    const MacroEvent e = macroMoveEvent(m_iEditDirection, text.toInt());
    // Horizontal moves live in L and vertical ones in H, so only that byte is rewritten and the
    // other axis keeps its value.
    if (m_iEditDirection == MoveLeft || m_iEditDirection == MoveRight)
        setCurrentRowValues(-1, -1, e.L);
    else
        setCurrentRowValues(-1, e.H, -1);
}

void MacroDialog::CurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    // Row editors appear only in edit mode. An invalid index, or one without a model, leaves the
    // current editors as they are.
    if (current.row() < 0 || current.column() < 0 || !current.model() || !m_bEditMode)
        return;
    hideRowEditors(true);
    showRowEditor(current);
}

void MacroDialog::TreeitemClick(QTreeWidgetItem* item, int column)
{
    qCDebug(lcMacro) << "TreeitemClick =" << column;
    // With no macro in the list, clicks insert nothing.
    if (m_pMacroList->count() == 0)
        return;
    for (int b = 0; b < kMacroButtonCount; ++b) {
        if (item == m_pTreeItems[b]) {
            // A button's top item first only expands itself and collapses the others. A click on
            // an already expanded one inserts a full click: press, delay, release, delay.
            if (!item->isExpanded()) {
                m_pMouseTree->collapseAll();
                m_pMouseTree->expandItem(item);
                return;
            }
            insertMouseButtonRow(b, false, -1);
            insertDelayAfterEvent();
            insertMouseButtonRow(b, true, -1);
            insertDelayAfterEvent();
            noteGrownRows();
            return;
        }
        // A press or release child inserts just that event and its delay row.
        if (item == m_pPressItems[b] || item == m_pReleaseItems[b]) {
            insertMouseButtonRow(b, item == m_pReleaseItems[b], -1);
            insertDelayAfterEvent();
            noteGrownRows();
            return;
        }
    }
}

void MacroDialog::MivoItemPressed()
{
    int direction = MoveLeft;
    // sender picks the direction; an unknown sender keeps MoveLeft.
    for (int d = 0; d < kMoveDirectionCount; ++d)
        if (sender() == m_pMoveItems[d])
            direction = d;
    // The distance text is read as unsigned and cut to a byte: 300 gives 44, and non-numeric text
    // gives 0.
    const int distance = int(m_pMoveItems[direction]->distanceEdit()->text().toUInt() & 0xFF);
    insertMoveRow(direction, distance, -1);
    insertDelayAfterEvent();
    noteGrownRows();
}

void MacroDialog::mousemove_test()
{
    // Only clears the tree's highlight; no row is added.
    m_pMouseTree->clearHighlight();
}
