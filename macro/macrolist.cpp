// The macro page's list of macros kept in step with the macro files and MACRO_LIST: saving the
// current macro, NEW, GUN SET, CHANGE NAME, DELETE, IMPORT and EXPORT. Every write is checked;
// one that fails is shown to the user and leaves the list and MACRO_LIST as they were.

#include "macro/macrodialog.h"

#include "macro/macrolog.h"
#include "macro/mivogunsetdialog.h"
#include "storage/macrouses.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/pathnotice.h"
#include "widgets/uiscale.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

QString macroFileIn(const QString& dirWithSlash, const QString& name)
{
    return dirWithSlash + name + QLatin1String(kMacroFileSuffix);
}

void noticeNotAMacroFile(QWidget* parent, const QString& path)
{
    showPathNotice(parent, QObject::tr("The file %1 is not a macro file.").arg(QFileInfo(path).fileName()), {path},
                   lcMacro);
}

} // namespace

QString MacroDialog::itemName(const QListWidget* list, const QListWidgetItem* item)
{
    if (!item)
        return QString();
    if (!item->text().isEmpty())
        return item->text();
    // In BATCH mode an item shows its name in its check box.
    if (const auto* box = qobject_cast<const QCheckBox*>(list->itemWidget(const_cast<QListWidgetItem*>(item))))
        return box->text();
    return QString();
}

QString MacroDialog::currentMacroName() const
{
    return itemName(m_pMacroList, m_pMacroList->currentItem());
}

bool MacroDialog::isNameTaken(const QString& name, const QString& own) const
{
    if (!own.isEmpty() && name == own)
        return false;
    return QFileInfo::exists(macroFileIn(macroDirPath(), name)) || QFileInfo(macroFileIn(macroDirPath(), name)).isSymLink() ||
           readMacroList().contains(name);
}

QString MacroDialog::freeName(const QString& base, bool suffixFromOne, const QString& own,
                              const QSet<QString>& passedOver) const
{
    // NEW takes name_1, name_2, ...; a typed name is taken as it is when free, then base_2, base_3.
    for (int n = suffixFromOne ? 1 : 0; n < 100000; ++n) {
        QString name = base;
        if (suffixFromOne || n >= 2)
            name += QStringLiteral("_%1").arg(n);
        else if (n == 1)
            continue;
        if (!isValidFileName(name, NameUse::New))
            return QString();
        if (!isNameTaken(name, own) && !passedOver.contains(name))
            return name;
    }
    return QString();
}

void MacroDialog::notify(const QString& text)
{
    MivoMessageBox box(2, QString(), QObject::tr("Warning"), text, this, nullptr, Qt::FramelessWindowHint);
    box.exec();
}

void MacroDialog::notifyNotWritten(const QStringList& paths)
{
    showUnwrittenFiles(this, paths, lcMacro);
}

bool MacroDialog::saveMacroFile(QString& name)
{
    MacroFileOptions options;
    options.defaultDelay = m_pDefaultDelayEdit->text().toInt();
    options.delayType = m_iDelayType;
    options.loopType = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_pLoopBtns[i]->isButtonChecked()) {
            options.loopType = i + 1;
            break;
        }
    }
    options.loopTime = m_pLoopTimeEdit->text().toInt();
    const QString macro = name;
    name = macroFileIn(macroDirPath(), macro);
    if (!writeMacroFile(macro, options, tableEvents())) {
        notifyNotWritten({name});
        return false;
    }
    m_strTableMacro = macro;
    return true;
}

bool MacroDialog::saveCurrentMacro()
{
    if (m_pMacroList->count() == 0 || !m_pMacroList->currentItem())
        return false;
    QString name = currentMacroName();
    return saveMacroFile(name);
}

bool MacroDialog::addMacroToList(const QString& name)
{
    const QStringList names = readMacroList();
    const int key = names.indexOf(QString());
    bool stored = false;
    if (key >= 0) {
        if (writeMacroListEntry(key, name)) {
            m_pMacroList->addItem(name);
            stored = true;
        } else {
            notifyNotWritten({userConfigIniPath()});
        }
    }
    if (m_pMacroList->count() > 0)
        m_pMacroList->setCurrentRow(m_pMacroList->count() - 1);
    return stored;
}

bool MacroDialog::removeMacroFromList(const QString& name)
{
    const int key = readMacroList().indexOf(name);
    if (key < 0)
        return true;
    if (!writeMacroListEntry(key, QString())) {
        notifyNotWritten({userConfigIniPath()});
        return false;
    }
    for (int row = 0; row < m_pMacroList->count(); ++row) {
        if (itemName(m_pMacroList, m_pMacroList->item(row)) == name) {
            delete m_pMacroList->takeItem(row);
            break;
        }
    }
    m_pMacroList->update();
    return true;
}

void MacroDialog::loadMacroList()
{
    // The current macro stays current when it is still listed, so that the table and the list
    // never name different macros.
    const QString current = currentMacroName();
    m_bListFilling = true;
    m_pMacroList->clear();
    int currentRow = -1;
    for (const QString& name : readMacroList()) {
        if (name.isEmpty())
            continue;
        if (name == current && currentRow < 0)
            currentRow = m_pMacroList->count();
        if (m_bBatchMode) {
            auto* item = new QListWidgetItem(m_pMacroList);
            auto* box = new QCheckBox(name);
            box->setStyleSheet(QStringLiteral("QCheckBox{color:rgb(255,255,255)}"));
            m_pMacroList->setItemWidget(item, box);
        } else {
            m_pMacroList->addItem(name);
        }
    }
    if (m_pMacroList->count() > 0)
        m_pMacroList->setCurrentRow(currentRow >= 0 ? currentRow : 0);
    m_bListFilling = false;
}

void MacroDialog::onCurrentMacroChanged()
{
    // The table always shows the current macro: whatever made another item current (a click,
    // the keyboard, a macro added or removed), its file is loaded. A recording keeps its rows
    // until STOP has saved them.
    if (m_bListFilling || m_bRecording)
        return;
    if (currentMacroName() != m_strTableMacro || m_pMacroList->count() == 0)
        loadMacroFile();
}

void MacroDialog::itemClicked(const QModelIndex& index)
{
    m_strCurMacro = itemName(m_pMacroList, m_pMacroList->item(index.row()));
    if (m_strCurMacro != m_strTableMacro)
        loadMacroFile();
}

bool MacroDialog::refuseWhenListFull()
{
    if (countMacroListEntries() < kMacroListSize)
        return false;
    MivoMessageBox box(1, QString(), QObject::tr("WARNING"), QObject::tr("TOO MANY MACROS TO BE CREATE!"), this, nullptr,
                       Qt::FramelessWindowHint);
    box.exec();
    return true;
}

void MacroDialog::resetForNewMacro(int delayType)
{
    m_pRecordDelayBox->setChecked(delayType == 1);
    m_pDefaultDelayBox->setChecked(delayType == 2);
    for (MivoPushButton* b : m_pLoopBtns)
        b->setChecked(false);
    m_iDelayType = int8_t(delayType);
    resetActionTable();
    m_pDefaultDelayEdit->setText(QStringLiteral("10"));
    m_pLoopTimeEdit->setText(QStringLiteral("1"));
}

bool MacroDialog::listNewMacro(const QString& name)
{
    if (addMacroToList(name))
        return true;
    // Not listed: its file goes too, and the table shows the current macro again.
    removeMacroFile(name);
    loadMacroFile();
    return false;
}

int MacroDialog::addMacro()
{
    if (refuseWhenListFull())
        return 0;
    // A generated name also passes over the names that buttons still hold, in a slot or in a
    // profile file (one made elsewhere, or whose macro file was removed by hand): a new, empty
    // macro of such a name would reach that button unasked.
    const QString name = freeName(QStringLiteral("name"), true, QString(), assignedMacroNames());
    if (name.isEmpty())
        return 0;
    resetForNewMacro(0);
    QString path = name;
    if (!saveMacroFile(path)) {
        loadMacroFile();
        return 0;
    }
    if (!listNewMacro(name))
        return 0;
    m_pNameEdit->setText(name);
    return 1;
}

void MacroDialog::addGunMacro()
{
    if (refuseWhenListFull())
        return;
    MivoGunsetDialog dialog(this, uiScale(), Qt::FramelessWindowHint);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The typed name when it is free, else the first free of name_2, name_3, ...
    const QString name = freeName(dialog.gunFileName(), false);
    if (name.isEmpty()) {
        notify(QObject::tr("This name cannot be used for a macro."));
        return;
    }

    // A gun file shows and keeps its delays (delay mode 1).
    resetForNewMacro(1);
    m_pNameEdit->setText(name);
    QString path = name;
    if (!dialog.saveGunFile(path)) {
        notifyNotWritten({path});
        loadMacroFile();
        return;
    }
    qCDebug(lcMacro) << "gun file written:" << path;
    if (listNewMacro(name) && m_strTableMacro != name)
        loadMacroFile();
}

void MacroDialog::renameMacro()
{
    const QString base = m_pNameEdit->text();
    const QString old = currentMacroName();
    // The field holds fewer characters than a name may have, and shows a longer name cut to its
    // length. Its text is then the name as it shows, not a new one: the macro keeps its name,
    // whatever was typed and deleted before. Only the text counts: the field's modified flag is
    // cleared whenever a name is put in it, and stays set after a character typed and deleted.
    if (!m_pMacroList->currentItem() || base == old.left(m_pNameEdit->maxLength()))
        return;
    if (base.isEmpty()) {
        notify(QObject::tr("Please input file name."));
        return;
    }
    const QString name = isValidFileName(base, NameUse::New) ? freeName(base, false, old) : QString();
    if (name.isEmpty()) {
        notify(QObject::tr("This name cannot be used for a macro."));
        return;
    }
    // The search ended on the macro's own name (its name typed again after a suffix was added, or
    // every name before its own taken): it keeps its name, and nothing is written.
    if (name == old)
        return;
    const bool hasFile = QFileInfo::exists(macroFileIn(macroDirPath(), old));
    if (hasFile && !renameMacroFile(old, name)) {
        const QString path = macroFileIn(macroDirPath(), old);
        showPathNotice(this, QObject::tr("The file %1 could not be renamed.").arg(QFileInfo(path).fileName()), {path},
                       lcMacro);
        return;
    }
    const int key = readMacroList().indexOf(old);
    if (key >= 0 && !writeMacroListEntry(key, name)) {
        if (hasFile)
            renameMacroFile(name, old);
        notifyNotWritten({userConfigIniPath()});
        return;
    }
    m_pMacroList->currentItem()->setText(name);
    if (m_strTableMacro == old)
        m_strTableMacro = name;
    if (m_strCurMacro == old)
        m_strCurMacro = name;
    qCDebug(lcMacro) << "macro renamed" << old << "to" << name;

    QStringList unwritten;
    renameMacroAssignments(old, name, &unwritten);
    if (!unwritten.isEmpty())
        notifyNotWritten(unwritten);
    emit MacroRenamedSignal(old, name);
}

bool MacroDialog::deleteMacroFile(const QString& name)
{
    if (removeMacroFile(name))
        return true;
    const QString path = macroFileIn(macroDirPath(), name);
    showPathNotice(this, QObject::tr("The file %1 could not be deleted.").arg(QFileInfo(path).fileName()), {path},
                   lcMacro);
    return false;
}

void MacroDialog::deleteCurrentMacro()
{
    m_strCurMacro = currentMacroName();
    if (m_strCurMacro.isEmpty())
        return;
    if (isMacroAssigned(m_strCurMacro)) {
        MivoMessageBox ask(1, QString(), QObject::tr("Warning"),
                           QObject::tr("This macro is assigned to a button. Delete it? Every button that uses "
                                       "it gets its default function."),
                           this, nullptr, Qt::FramelessWindowHint);
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    const QString name = m_strCurMacro;
    const bool wasOnly = m_pMacroList->count() == 1;

    // The buttons that use it take their default function first, in the live profiles and in
    // every profile file: a later macro of the same name (NEW takes the first free name) would
    // otherwise reach them unasked. While the file stays, no button can name a macro that is gone,
    // however the delete ends.
    QStringList unwritten;
    const int reset = resetMacroAssignments(name, &unwritten);
    qCDebug(lcMacro) << "macro" << name << "to be deleted - buttons given their default function:" << reset;
    emit MacroButtonsResetSignal(name);

    // A profile file that could not be written still has a button on the macro, which the next
    // start would read: the macro is kept, its file and its list entry, and the notice names the
    // file. The buttons already given their defaults keep them (the live profiles' reach their
    // slots' files with the next apply); a later DELETE finds the buttons that are left.
    if (!unwritten.isEmpty()) {
        showPathNotice(this,
                       QObject::tr("%n file(s) could not be written. The macro was kept because a button there "
                                   "still uses it:",
                                   nullptr, int(unwritten.size())),
                       unwritten, lcMacro);
        qCDebug(lcMacro) << "macro kept, a profile file that uses it was not written:" << name;
        return;
    }

    // Then the file, then the list entry. A file that cannot be removed leaves the macro listed
    // with its file; its buttons keep their defaults.
    if (!deleteMacroFile(name) || !removeMacroFromList(name))
        return;
    loadMacroFile();
    if (wasOnly) {
        resetActionTable();
        m_strTableMacro.clear();
    }
    qCDebug(lcMacro) << "macro deleted:" << name;
}

void MacroDialog::importMacros(bool batch)
{
    if (refuseWhenListFull())
        return;
    QStringList paths;
    if (batch) {
        paths = MivoFileDialog::getOpenFileNames(this, tr("Load Macro File"), QString(), tr("Macro File(*.MSMACRO)"));
    } else {
        const QString path =
            MivoFileDialog::getOpenFileName(this, tr("Load Macro File"), QString(), tr("Macro File(*.MSMACRO)"));
        if (!path.isEmpty())
            paths << path;
    }
    for (const QString& path : paths) {
        if (refuseWhenListFull())
            return;
        const QString name = macroNameOfFile(path);
        if (name.isEmpty()) {
            // A macro file whose name no new macro may have (too long, a control character) is told
            // so; a file of another extension is no macro file.
            if (QFileInfo(path).fileName().endsWith(QLatin1String(kMacroFileSuffix), Qt::CaseInsensitive))
                showPathNotice(this, QObject::tr("This name cannot be used for a macro."), {path}, lcMacro, QtInfoMsg);
            else
                noticeNotAMacroFile(this, path);
            continue;
        }
        const QString destination = macroFileIn(macroDirPath(), name);
        MacroImportResult result =
            QFileInfo::exists(destination) || QFileInfo(destination).isSymLink() ? MacroImportExists : MacroImported;
        if (result == MacroImported)
            result = importMacroFile(path, name);
        switch (result) {
        case MacroImported:
            break;
        case MacroImportExists: {
            MivoMessageBox box(2, QString(), QObject::tr("Warning"), QObject::tr("Macro Exist!"), this, nullptr,
                               Qt::FramelessWindowHint);
            box.exec();
            continue;
        }
        case MacroImportRefused:
            noticeNotAMacroFile(this, path);
            continue;
        case MacroImportFailed:
            notifyNotWritten({destination});
            continue;
        }
        // A listed macro whose file was missing gets its file back; it is not listed twice.
        const int listed = readMacroList().indexOf(name);
        if (listed >= 0) {
            if (currentMacroName() == name) {
                loadMacroFile();
            } else {
                for (int row = 0; row < m_pMacroList->count(); ++row) {
                    if (itemName(m_pMacroList, m_pMacroList->item(row)) == name) {
                        m_pMacroList->setCurrentRow(row);
                        break;
                    }
                }
            }
        } else if (!addMacroToList(name)) {
            removeMacroFile(name);
            continue;
        }
        if (!batch)
            m_pNameEdit->setText(name);
    }
}

void MacroDialog::exportMacros(bool batch)
{
    if (!batch) {
        const QString name = currentMacroName();
        // The dialog gives a name typed without ".MSMACRO" the extension, so that IMPORT takes
        // the file.
        const QString destination = MivoFileDialog::getSaveFileName(
            this, tr("Save Macro File"), name + QLatin1String(kMacroFileSuffix), tr("Macro File(*.MSMACRO)"),
            QLatin1String(kMacroFileSuffix).mid(1));
        if (destination.isEmpty())
            return;
        if (!exportMacroFile(name, destination))
            notifyNotWritten({destination});
        return;
    }
    const QString dir =
        MivoFileDialog::getExistingDirectory(this, tr("Save Macro File"), QStringLiteral("./"), QFileDialog::ShowDirsOnly);
    if (dir.isEmpty())
        return;
    QStringList notWritten;
    QStringList notReplaced;
    for (int row = 0; row < m_pMacroList->count(); ++row) {
        const auto* box = qobject_cast<const QCheckBox*>(m_pMacroList->itemWidget(m_pMacroList->item(row)));
        if (!box || !box->isChecked())
            continue;
        const QString destination = dir + QLatin1Char('/') + box->text() + QLatin1String(kMacroFileSuffix);
        // Nobody confirmed replacing files in the directory: an existing one stays.
        if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
            notReplaced << destination;
        else if (!exportMacroFile(box->text(), destination))
            notWritten << destination;
    }
    if (!notReplaced.isEmpty())
        showPathNotice(this,
                       QObject::tr("%n file(s) already exist and were not replaced:", nullptr, int(notReplaced.size())),
                       notReplaced, lcMacro, QtInfoMsg);
    if (!notWritten.isEmpty())
        notifyNotWritten(notWritten);
}
