#include "app/importexport.h"

#include "app/applog.h"
#include "app/applyroad.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/notices.h"
#include "app/profiles.h"
#include "app/views.h"
#include "device/applyworker.h"
#include "storage/exchange.h"
#include "storage/filescreen.h"
#include "storage/outsidefile.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

// Replaces (or creates) the target with the bytes of the source: a temporary file beside the
// target, renamed over it. A target that exists but is not a regular file is left alone.
bool replaceFileWith(const QString& source, const QString& target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = readUpToScreenedSize(in);
    if (in.error() != QFileDevice::NoError || data.size() > kMaxScreenedFileSize)
        return false;
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

}  // namespace

ImportExport::ImportExport(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui) {}

void ImportExport::notice(const QString& text)
{
    showWindowNotice(&m_window, MessageBoxWarning, text);
}

void ImportExport::importConfiguration()
{
    Q_ASSERT(mayUseApplyData());
    const QString path = MivoFileDialog::getOpenFileName(&m_window, QCoreApplication::translate("MousecfgWidget", "Load Config File"),
                                                         QString(), QCoreApplication::translate("MousecfgWidget", "Config File(*.conf)"));
    if (path.isEmpty())
        return;
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/mousecfg-import-XXXXXX.conf"));
    // The stamp is checked by the import itself, on the screened copy.
    if (copyOutsideFile(path, copy) != OutsideCopyResult::Copied
        || importDeviceSettings(liveConfig, copy.fileName()) != ImportDone) {
        notice(QCoreApplication::translate("QObject", kImportMismatchText));
        return;
    }
    m_window.views().switchTab(TabLighting);
    m_window.views().applyModelButtonImages();
    m_window.refreshPages();
    // What the mouse last received (savedConfig) is kept: everything imported is sent, and a
    // mouse that is asleep now gets what differs with the next apply.
    m_window.applyRoad().runApplyWorker(true);
}

void ImportExport::exportConfiguration()
{
    // The dialog itself gives the name its ".conf", so that LOAD1's dialog lists the file and
    // the question about replacing a file is about the one written.
    const QString path = MivoFileDialog::getSaveFileName(&m_window, QCoreApplication::translate("MousecfgWidget", "Save Config File"),
                                                         QString(), QCoreApplication::translate("MousecfgWidget", "Config File(*.conf)"),
                                                         QStringLiteral("conf"));
    if (path.isEmpty())
        return;
    // What the window shows goes into the file: the DPI and polling-rate pages' edits not applied
    // yet are taken into a copy, as Apply would take them. The live configuration, the stored
    // files and the mouse stay as they are, and the pages keep showing the edits as not applied.
    ConfigBlock shown = liveConfig;
    m_window.applyRoad().collectPageSettings(shown);
    // The product stamp goes in with the configuration, by one write: a SAVE cut short leaves the
    // chosen file as it was (or no file) or the whole export, never a stamp alone.
    if (!exportDeviceSettings(shown, path, readCurrentProductName()))
        showFilesNotWritten(&m_window, {path});
}

void ImportExport::exportProfileFile()
{
    // As for SAVE, the dialog gives the name its ".prof", so that the profile import takes it.
    const QString target = MivoFileDialog::getSaveFileName(
        &m_window, QCoreApplication::translate("MousecfgWidget", "Save Profile File"), QString(),
        QCoreApplication::translate("MousecfgWidget", "Profile File(*.prof)"), QStringLiteral("prof"));
    if (target.isEmpty())
        return;
    // The stamp goes into the slot's own file, where it stays; what is exported is that file as
    // the last apply saved it. The notice names the file whose write failed: the slot's file
    // without its stamp is not exported.
    const QString slotName = liveConfig.slotNames[ProfileSlots::currentSlot()];
    const QString source = profileFilePath(slotName);
    if (!writeMouseName(readCurrentProductName(), source)) {
        showFilesNotWritten(&m_window, {ProfileSlots::namedProfileFile(slotName)});
        return;
    }
    if (!replaceFileWith(source, target))
        showFilesNotWritten(&m_window, {target});
}

void ImportExport::importProfileFile()
{
    Q_ASSERT(mayUseApplyData());
    const QString source = MivoFileDialog::getOpenFileName(
        &m_window, QCoreApplication::translate("MousecfgWidget", "Load Profile File"), QString(), QCoreApplication::translate("MousecfgWidget", "Profile File(*.prof)"));
    if (source.isEmpty())
        return;
    // The profile takes the file's name without its ".prof" (in any letter case).
    const QFileInfo info(source);
    const QString name = info.completeBaseName();
    if (info.suffix().compare(QLatin1String("prof"), Qt::CaseInsensitive) != 0
        || !isUsableProfileName(name, NameUse::New)) {
        notice(QObject::tr("Invalid profile name!"));
        return;
    }
    ProfileSlots& profiles = m_window.profiles();
    if (!profiles.listHasRoom()) {
        notice(QObject::tr("The profile list is full!"));
        return;
    }
    const QString target = profileFilePath(name);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).path())) {
        showFilesNotWritten(&m_window, {ProfileSlots::namedProfileFile(name)});
        return;
    }
    // The copy lies beside its target, so that it becomes the target by a rename.
    QTemporaryFile copy(QFileInfo(target).path() + QStringLiteral("/.import-XXXXXX"));
    const QString product = readCurrentProductName();
    const OutsideCopyResult copied =
        isValidFileName(product, NameUse::Stored) ? copyOutsideFile(source, copy) : OutsideCopyResult::Refused;
    if (copied == OutsideCopyResult::CopyFailed) {
        // The file could be read; the profile directory did not take it.
        showFilesNotWritten(&m_window, {target});
        return;
    }
    if (copied != OutsideCopyResult::Copied || readMouseName(copy.fileName()) != product) {
        notice(QCoreApplication::translate("QObject", kImportMismatchText));
        return;
    }
    qCDebug(lcApp).noquote() << target;
    // A rename never replaces a file, so one that appears meanwhile stays too.
    // A name another slot holds would make the two slots share one file.
    const auto taken = [&target] { return fileExists(target) || QFileInfo(target).isSymLink(); };
    if (profiles.heldByOtherSlot(name) || taken()) {
        notice(QObject::tr("Profile Exist!"));
        return;
    }
    // The copy was made private to the user; the profile's file gets the permissions of any new
    // file of the user's, as the program's own profile files do.
    if (!giveNewFileMode(copy) || !copy.rename(target)) {
        if (taken())
            notice(QObject::tr("Profile Exist!"));
        else
            showFilesNotWritten(&m_window, {target});
        return;
    }
    copy.setAutoRemove(false);
    profiles.appendListedProfile(name);
    profiles.rebuildProfileMenu();
    readProfile(liveConfig.profiles[ProfileSlots::currentSlot()], target);
    m_window.refreshPages();
    profiles.setCurrentSlotName(name);
    m_window.applyRoad().runApplyWorker(false);
}
