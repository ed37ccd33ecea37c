// The macro page and the keyboard: START and STOP of the recorder, and the keyboard hook that
// feeds the recorder or, in row editing, the key row editor.

#include "macro/macrodialog.h"

#include "macro/macrolog.h"
#include "platform/desktopkeys.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <utility>

void MacroDialog::installKeyboardHook()
{
    // A hook that cannot start leaves nothing recorded and says nothing, like a key capture that
    // sees no keys.
    if (!m_pKeyMonitor->isRunning() && !m_pKeyMonitor->start())
        qCWarning(lcMacro) << "the keyboard cannot be watched";
}

void MacroDialog::removeKeyboardHook()
{
    m_pKeyMonitor->stop();
}

bool MacroDialog::isKeyboardHookInstalled() const
{
    return m_pKeyMonitor->isRunning();
}

void MacroDialog::keyboardHookProc(const KeyHookRecord& record)
{
    const RecorderKey key = recorderKey(record);
    if (m_bEditMode)
        replaceCurrentKey(key.code, key.flags);
    else if (m_bRecording)
        OnHookKey(key.code, key.flags);
}

void MacroDialog::OnHookKey(int code, int flags)
{
    int row = m_pActionModel->rowCount();
    const std::vector<MacroEvent> rows =
        m_recorder.record(code, flags, row, m_iDelayType, m_pDefaultDelayEdit->text().toInt());
    if (rows.empty())
        return;
    m_iLastKeyCode = code;
    m_iLastKeyFlags = flags;
    // The key also goes on to the focused widget: the sink keeps it from typing into an edit or
    // pressing a button of the page.
    m_pFocusSink->setFocus();
    for (const MacroEvent& e : rows)
        setRow(row++, e, true);
    m_pActionTable->selectRow(row - 1);
}

void MacroDialog::startRecording()
{
    m_pStartBtn->hide();
    m_pStopBtn->show();
    resetActionTable();
    m_recorder.start();
    // Without a macro there is nothing to record into: the buttons only swap.
    if (m_pMacroList->count() == 0 || !m_pMacroList->currentItem())
        return;
    m_strRecordMacro = currentMacroName();
    m_bRecording = true;
    setButtonsEnabled(false, false);
    installKeyboardHook();
    qCDebug(lcMacro) << "recording into" << m_strRecordMacro;
}

void MacroDialog::stopRecording()
{
    m_pStartBtn->show();
    m_pStopBtn->hide();
    setButtonsEnabled(true, false);
    removeKeyboardHook();
    m_recorder.start();
    const bool wasRecording = std::exchange(m_bRecording, false);
    QString name = std::exchange(m_strRecordMacro, QString());
    if (!wasRecording)
        return;
    qCDebug(lcMacro) << "recording stopped:" << m_pActionModel->rowCount() << "rows for" << name;
    if (!isPressReleaseBalanced()) {
        MivoMessageBox box(2, QString(), QObject::tr("Warning"), QObject::tr("ONE OR MORE KEYS HAS NOT BEEN RELEASED."),
                           this, nullptr, Qt::FramelessWindowHint);
        box.exec();
    }
    // Saved under the macro the recording began in, even if another one became current meanwhile;
    // then the table shows the current macro again.
    const QString macro = name;
    saveMacroFile(name);
    if (currentMacroName() != macro)
        loadMacroFile();
}
