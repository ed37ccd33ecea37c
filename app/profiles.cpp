#include "app/profiles.h"

#include "app/applog.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/notices.h"
#include "device/applyworker.h"
#include "device/controlreports.h"
#include "device/pointerspeed.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profilelist.h"
#include "storage/profiles.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "storage/settingsrepair.h"
#include "widgets/mivoaction.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace {

// ADD looks this far for a "Profile N" without a file.
constexpr int kMaxProfileNumber = 10000;

// The file of the template for new profiles.
QString templateFilePath()
{
    return profileFilePath(QStringLiteral("DefaultProfile"));
}

// True when the place of a profile of that (valid) name is taken: its file, a symbolic link or
// anything else stands there. A profile directory that cannot be used takes no place: the write
// into it fails and names the file.
bool profileFileTaken(const QString& name)
{
    const QFileInfo info(ProfileSlots::namedProfileFile(name));
    return info.exists() || info.isSymLink();
}

// A plain file copy; it never replaces an existing file. False when the copy was not made.
bool copyProfileFile(const QString& fromName, const QString& toName)
{
    const QString from = fromName.isNull() ? templateFilePath() : profileFilePath(fromName);
    const QString to = profileFilePath(toName);
    if (!from.isEmpty() && !to.isEmpty() && QFile::copy(from, to))
        return true;
    qCDebug(lcApp) << "profile file not copied:" << from << "to" << to;
    return false;
}

}  // namespace

ProfileSlots::ProfileSlots(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui) {}

ProfileSlots::~ProfileSlots() = default;

int ProfileSlots::currentSlot()
{
    return currentProfileIndex(liveConfig);
}

bool ProfileSlots::isBuiltInProfileName(const QString& name)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (name == defaultSlotName(i))
            return true;
    return false;
}

MivoAction* ProfileSlots::slotAction(int index) const
{
    return index >= 0 && index < kSlotCount ? m_slotActions[index].get() : nullptr;
}

MivoAction* ProfileSlots::profileAction(int index) const
{
    return index >= 0 && index < int(m_profileActions.size()) ? m_profileActions[size_t(index)].get() : nullptr;
}

void ProfileSlots::notice(int type, const QString& text)
{
    showWindowNotice(&m_window, type, text);
}

void ProfileSlots::buildMenus()
{
    for (std::unique_ptr<MivoAction>& action : m_slotActions) {
        action = std::make_unique<MivoAction>();
        m_ui.slotMenu->addAction(action.get());
        connect(action.get(), &QAction::triggered, this, &ProfileSlots::onProfileSlotAction);
    }
    connect(m_ui.nameEdit, SIGNAL(returnPressed()), this, SLOT(slotProfileNameChange()));
}

// ---- the stored list and its menu ----

void ProfileSlots::readProfileList()
{
    m_profileNames = ::readProfileList(readCurrentProductName());
}

QStringList ProfileSlots::storeProfileList()
{
    const QString product = readCurrentProductName();
    if (::writeProfileList(product, m_profileNames))
        return {};
    const QString path = productConfigIniPath(product);
    // Without a product there is no list to keep.
    if (path.isEmpty()) {
        qCDebug(lcApp) << "profile list not stored: no product";
        return {};
    }
    return {path};
}

bool ProfileSlots::writeProfileList()
{
    const QStringList unwritten = storeProfileList();
    showFilesNotWritten(&m_window, unwritten);
    return unwritten.isEmpty();
}

bool ProfileSlots::listHasRoom() const
{
    return m_profileNames.size() < kMaxListedProfiles;
}

bool ProfileSlots::appendListedProfile(const QString& name)
{
    if (!listHasRoom())
        return false;
    m_profileNames.append(name);
    writeProfileList();
    return true;
}

void ProfileSlots::rebuildProfileMenu()
{
    m_profileActions.clear();  // an action leaves the menu when it is deleted
    for (int i = 0; i < m_profileNames.size() && i < kMaxListedProfiles; ++i) {
        auto action = std::make_unique<MivoAction>();
        action->setTextWithFont(m_profileNames.at(i));
        m_ui.profileMenu->addAction(action.get());
        m_ui.profileMenu->setFixedWidth(152);
        connect(action.get(), &QAction::triggered, this, &ProfileSlots::onProfileListAction);
        m_profileActions.push_back(std::move(action));
    }
    m_ui.profileListButton->setMenu(m_ui.profileMenu);
}

// ---- the pages and the slot display ----

void ProfileSlots::refreshPages()
{
    refreshSlotPages(ShownStages::Reload);
}

void ProfileSlots::refreshHiddenPages()
{
    refreshHiddenSlotPages(ShownStages::Reload);
}

void ProfileSlots::refreshSlotPages(ShownStages stages)
{
    const int cur = currentSlot();
    for (MivoPushButton* b : m_ui.slotButtons)
        b->setChecked(false);
    m_ui.slotButtons[cur]->setChecked(true);
    ProfileRecord* current = &liveConfig.profiles[cur];
    m_ui.colorWindow->setProfileData(productQuirks(readCurrentProductName()).lightingOnProfile0 ? &liveConfig.profiles[0]
                                                                                                : current);
    refreshHiddenSlotPages(stages);
}

void ProfileSlots::refreshHiddenSlotPages(ShownStages stages)
{
    if (!m_ui.btnWindow)
        return;  // built later, from the live configuration then
    ProfileRecord* current = &liveConfig.profiles[currentSlot()];
    // The mouse's button table and DPI stages come from profile 0 whatever slot is current.
    ProfileRecord* first = &liveConfig.profiles[0];
    m_ui.btnWindow->layoutButtons();
    m_ui.btnWindow->setConfig(first);
    m_ui.pointSpeed->setProfileData(current);
    m_ui.reportRate->setConfig(*current, liveConfig.LiftHigh);
    if (stages == ShownStages::Keep) {
        m_ui.dpiWindow->highlightStage(current->dpi);
        return;
    }
    ProfileRecord shown = *first;
    shown.dpi = current->dpi;
    m_ui.dpiWindow->setProfileData(shown, readMouseSensor());
}

void ProfileSlots::showCurrentSlot()
{
    const int slot = currentSlot();
    m_ui.slotMenuButton->setText(m_slotActions[slot]->text());
    m_ui.nameEdit->setText(liveConfig.slotNames[slot]);
}

void ProfileSlots::retranslateSlots()
{
    for (int i = 0; i < kSlotCount; ++i) {
        m_ui.slotButtons[i]->setText(QObject::tr("Profile") + QStringLiteral(" %1").arg(i + 1));
        m_slotActions[i]->setTextWithFont(QObject::tr("Mode") + QStringLiteral(" %1").arg(i + 1));
    }
    m_ui.slotMenuButton->setText(m_slotActions[currentSlot()]->text());
}

void ProfileSlots::applyMenuFonts()
{
    for (const std::unique_ptr<MivoAction>& action : m_slotActions)
        action->applyConfiguredFont();
    for (const std::unique_ptr<MivoAction>& action : m_profileActions)
        action->applyConfiguredFont();
}

void ProfileSlots::setCurrentSlotName(const QString& name)
{
    m_ui.nameEdit->setText(name);
    liveConfig.slotNames[currentSlot()] = name;
}

// ---- slots ----

void ProfileSlots::setCurrentProfile(int index, bool loadFromFile)
{
    Q_ASSERT(mayUseApplyData());
    if (index < 0 || index >= kSlotCount) {
        qCDebug(lcApp) << "no such slot:" << index;
        return;
    }
    m_ui.slotMenuButton->setText(m_slotActions[index]->text());
    liveConfig.ProfileID = uint8_t(index);
    if (loadFromFile) {
        ProfileRecord& p = liveConfig.profiles[index];
        readProfileFile(p, liveConfig.slotNames[index]);
        p.ProfileName = liveConfig.slotNames[index];
    }
    m_ui.nameEdit->setText(liveConfig.slotNames[index]);
    // A switch shows the same stages; a reload from the file drops the pages' edits.
    refreshSlotPages(loadFromFile ? ShownStages::Reload : ShownStages::Keep);
    writeCurrentProfileId(index);
}

void ProfileSlots::switchSlot(int index)
{
    Q_ASSERT(mayUseApplyData());
    if (index < 0 || index >= kSlotCount) {
        qCDebug(lcApp) << "no such slot:" << index;
        return;
    }
    // The rate and the current stage chosen but not applied belong to the slot being left: the
    // next Apply sends them with it.
    if (m_ui.dpiWindow) {
        ProfileRecord& leaving = liveConfig.profiles[currentSlot()];
        leaving.pollrate = m_ui.reportRate->m_ProfileData.pollrate;
        leaving.dpi = m_ui.dpiWindow->m_ProfileData.dpi;
    }
    setCurrentProfile(index, false);
}

void ProfileSlots::onProfileSlotAction()
{
    int index = -1;
    for (int i = 0; i < kSlotCount; ++i)
        if (sender() == m_slotActions[i].get())
            index = i;
    if (index < 0)
        return;
    switchSlot(index);
    rebuildProfileMenu();
    // The mouse switches at once; a mouse that does not answer changes only the window's state.
    selectProfile(index);
    sendApplyMasks();
    applySystemPointerSpeed();
}

bool ProfileSlots::heldByOtherSlot(const QString& name) const
{
    const int cur = currentSlot();
    for (int k = 0; k < kSlotCount; ++k)
        if (k != cur && sameFileName(liveConfig.slotNames[k], name))
            return true;
    return false;
}

// ---- the profile list ----

void ProfileSlots::onProfileListAction()
{
    Q_ASSERT(mayUseApplyData());
    const int cur = currentSlot();
    int index = -1;
    for (size_t i = 0; i < m_profileActions.size(); ++i)
        if (sender() == m_profileActions[i].get())
            index = int(i);
    if (index >= 0 && index < m_profileNames.size()) {
        const QString name = m_profileNames.at(index);
        if (heldByOtherSlot(name)) {
            notice(MessageBoxWarning, QObject::tr("Profile is Already Used!"));
            return;
        }
        setCurrentSlotName(name);
    }
    // The slot's profile as its file holds it: edits not applied are dropped.
    ProfileRecord& p = liveConfig.profiles[cur];
    readProfileFile(p, liveConfig.slotNames[cur]);
    p.ProfileName = liveConfig.slotNames[cur];
    refreshPages();
}

void ProfileSlots::setAsideRefusedSlotFiles()
{
    for (int i = 0; i < kSlotCount; ++i) {
        const QString& name = savedConfig.slotNames[i];
        const QString path = namedProfileFile(name);
        if (!isUsableProfileName(name, NameUse::Stored))
            continue;
        const QFileInfo info(path);
        const bool missing = !info.exists() && !info.isSymLink();
        if (!missing && !isRefusedProfileFile(path))
            continue;
        // What the slot holds now, the product's defaults, is written in the file's place, and
        // the file is kept aside once that is ready; the notice says what came of it. A file
        // that cannot be written leaves the refused one in place, for the next start to try.
        // The slot and its name go into the description first: a file kept aside is recorded as
        // it will be told.
        SetAsideFile told;
        told.slot = i;
        told.slotName = name;
        told.written = writeProfileFile(savedConfig.profiles[i], name, SetAsideFile::SlotFileAtStart, &told);
        told.kind = SetAsideFile::SlotFileAtStart;
        told.path = path;
        if (!told.written)
            qCWarning(lcApp) << "profile file not written at start:" << path;
        // A slot without a file (its last one could not be written) now has one: nothing new to
        // tell.
        if (missing && told.written)
            continue;
        reportSetAside(told);
    }
}

void ProfileSlots::writeTemplate()
{
    if (m_templateWritten)
        return;
    m_templateWritten = true;
    writeDefaultProfileFile();
}

QString ProfileSlots::namedProfileFile(const QString& name)
{
    return profileDirPath() + name + QStringLiteral(".prof");
}

QString ProfileSlots::createProfile(QString* notWritten)
{
    // Only the files are asked, not the list nor the slots' names.
    QString name;
    for (int i = 0; i < kMaxProfileNumber && name.isEmpty(); ++i) {
        if (!profileFileTaken(defaultSlotName(i)))
            name = defaultSlotName(i);
    }
    if (name.isEmpty())  // every name's place is taken
        return name;
    writeTemplate();
    // A name without its file is never listed: a slot given it would show the read defaults.
    if (!copyProfileFile(QString(), name)) {
        if (notWritten)
            *notWritten = namedProfileFile(name);
        return QString();
    }
    appendListedProfile(name);
    return name;
}

void ProfileSlots::addProfile()
{
    if (!listHasRoom()) {
        notice(MessageBoxWarning, QObject::tr("The profile list is full!"));
        return;
    }
    QString notWritten;
    const QString name = createProfile(&notWritten);
    if (name.isEmpty()) {
        if (notWritten.isEmpty())
            notice(MessageBoxWarning, QObject::tr("Profile Exist!"));
        else
            showFilesNotWritten(&m_window, {notWritten});
        return;
    }
    setCurrentSlotName(name);
    rebuildProfileMenu();
    readProfile(liveConfig.profiles[currentSlot()], profileFilePath(name));
    refreshPages();
}

QString ProfileSlots::nextFreeProfileName(int index) const
{
    const int n = m_profileNames.size();
    int j = index == n - 1 ? n - 2 : index + 1;
    while (j >= 0 && heldByOtherSlot(m_profileNames.at(j)))
        --j;
    return j >= 0 ? m_profileNames.at(j) : QString();
}

bool ProfileSlots::deleteProfile(const QString& name)
{
    const int idx = m_profileNames.indexOf(name);
    if (idx < 0) {
        // Not listed: nothing is removed, and the slot keeps its name.
        m_ui.nameEdit->setText(liveConfig.slotNames[currentSlot()]);
        return false;
    }
    const QString replacement = nextFreeProfileName(idx);
    if (replacement.isEmpty()) {
        // Every other listed name belongs to another slot: the slot would be left without one.
        notice(MessageBoxWarning, QObject::tr("AT LEAST ONE PROFILE TO BE RETAINED."));
        return false;
    }
    m_profileNames.removeAt(idx);
    setCurrentSlotName(replacement);
    // The list and the slot names are stored first and the file goes last, once neither names it
    // any more: stopped at any point, every stored name still has its file, and at worst an
    // unlisted file is left over.
    QStringList unwritten = storeProfileList();
    if (!writeProfileNames(liveConfig))
        unwritten.append(userConfigIniPath());
    if (!unwritten.isEmpty()) {
        // The name may still be stored: its file stays.
        showFilesNotWritten(&m_window, unwritten);
        return true;
    }
    // The file goes unless a slot keeps its profile there (another slot of that name, or this
    // slot taking the name being deleted when nothing else is free).
    if (!heldByOtherSlot(name) && !sameFileName(replacement, name)) {
        const QString path = profileFilePath(name);
        if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path))
            qCDebug(lcApp) << "profile file not deleted:" << path;
    }
    return true;
}

void ProfileSlots::deleteCurrentProfile()
{
    Q_ASSERT(mayUseApplyData());
    if (m_profileNames.size() <= 1) {
        notice(MessageBoxWarning, QObject::tr("AT LEAST ONE PROFILE TO BE RETAINED."));
        return;
    }
    // What the editor shows is what goes, also a text not confirmed with Return.
    const QString name = m_ui.nameEdit->text();
    if (isBuiltInProfileName(name)) {
        notice(MessageBoxWarning, QObject::tr("The default Profile cannot be deleted or renamed."));
        return;
    }
    if (showWindowNotice(&m_window, MessageBoxQuestion, QObject::tr("Are you sure you want delete this profile?")) != 1)
        return;
    if (!deleteProfile(name))
        return;
    rebuildProfileMenu();
    readProfile(liveConfig.profiles[currentSlot()], profileFilePath(m_ui.nameEdit->text()));
    refreshPages();
}

void ProfileSlots::copyCurrentProfile()
{
    Q_ASSERT(mayUseApplyData());
    if (!listHasRoom()) {
        notice(MessageBoxWarning, QObject::tr("The profile list is full!"));
        return;
    }
    const int cur = currentSlot();
    const QString base = liveConfig.slotNames[cur];
    QString candidate = base + QStringLiteral(" copy");
    for (int k = 2; isUsableProfileName(candidate, NameUse::New) && profileFileTaken(candidate); ++k)
        candidate = base + QStringLiteral(" copy %1").arg(k);
    if (!isUsableProfileName(candidate, NameUse::New)) {
        notice(MessageBoxWarning, QObject::tr("Invalid profile name!"));
        return;
    }
    // The slot keeps its settings under the new name; the file of the old name stays. A slot
    // without a file yet has none to copy: the next apply writes it under the new name.
    if (QFileInfo::exists(namedProfileFile(base)) && !copyProfileFile(base, candidate)) {
        showFilesNotWritten(&m_window, {namedProfileFile(candidate)});
        return;
    }
    m_profileNames.append(candidate);
    setCurrentSlotName(candidate);
    writeProfileList();
    rebuildProfileMenu();
}

void ProfileSlots::slotProfileNameChange()
{
    Q_ASSERT(mayUseApplyData());
    const int cur = currentSlot();
    const QString oldName = liveConfig.slotNames[cur];
    if (isBuiltInProfileName(oldName)) {
        notice(MessageBoxWarning, QObject::tr("The default Profile cannot be deleted or renamed."));
        m_ui.nameEdit->setText(oldName);
        return;
    }
    const QString newName = m_ui.nameEdit->text();
    if (!isUsableProfileName(newName, NameUse::New)) {
        notice(MessageBoxWarning, QObject::tr("Invalid profile name!"));
        return;
    }
    if (profileFileTaken(newName) || heldByOtherSlot(newName)) {
        notice(MessageBoxWarning, QObject::tr("Profile Exist!"));
        return;
    }
    // The file of the new name comes first and the old one goes last, once the list and the slot
    // names no longer name it: stopped at any point, every stored name still has its file, and at
    // worst an unlisted copy is left over.
    const QString from = profileFilePath(oldName);
    const QString to = profileFilePath(newName);
    const bool hasFile = !from.isEmpty() && QFileInfo(from).isFile();
    if (hasFile && (to.isEmpty() || !QFile::copy(from, to))) {
        qCWarning(lcApp) << "profile file not copied:" << from << "to" << to;
        showFilesNotWritten(&m_window, {namedProfileFile(newName)});
        return;
    }
    const int listed = m_profileNames.indexOf(oldName);
    if (listed >= 0)
        m_profileNames[listed] = newName;
    liveConfig.slotNames[cur] = newName;
    liveConfig.profiles[cur].ProfileName = newName;
    rebuildProfileMenu();
    QStringList unwritten = storeProfileList();
    if (!writeProfileNames(liveConfig))
        unwritten.append(userConfigIniPath());
    if (!unwritten.isEmpty()) {
        // The old name may still be stored: its file stays.
        showFilesNotWritten(&m_window, unwritten);
        return;
    }
    if (hasFile && !QFile::remove(from))
        qCWarning(lcApp) << "old profile file not removed:" << from;
}
