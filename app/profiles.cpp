#include "app/profiles.h"

#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/producttable.h"
#include "storage/settings.h"
#include "widgets/mivoaction.h"
#include "widgets/mivopushbutton.h"

#include <QLineEdit>
#include <QMenu>

namespace {
constexpr int kMaxListedProfiles = 200;
}  // namespace

ProfileSlots::ProfileSlots(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui) {}

ProfileSlots::~ProfileSlots() = default;

int ProfileSlots::currentSlot()
{
    return liveConfig.ProfileID < kSlotCount ? liveConfig.ProfileID : 0;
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

void ProfileSlots::readProfileList()
{
    // The window keeps no profile list: it stays empty.
    m_profileNames.clear();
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

void ProfileSlots::refreshPages()
{
    const int cur = currentSlot();
    for (MivoPushButton* b : m_ui.slotButtons)
        b->setChecked(false);
    m_ui.slotButtons[cur]->setChecked(true);
    ProfileRecord* current = &liveConfig.profiles[cur];
    m_ui.colorWindow->setProfileData(productQuirks(readCurrentProductName()).lightingOnProfile0 ? &liveConfig.profiles[0]
                                                                                                : current);
    m_ui.btnWindow->layoutButtons();
    m_ui.btnWindow->setConfig(current);
    m_ui.pointSpeed->setProfileData(current);
    m_ui.reportRate->setConfig(*current, liveConfig.LiftHigh);
    m_ui.dpiWindow->setProfileData(*current, readMouseSensor());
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

void ProfileSlots::onProfileSlotAction()
{
    // A slot chosen from the menu changes nothing.
}

void ProfileSlots::onProfileListAction()
{
    // A listed profile chosen from the menu changes nothing.
}

void ProfileSlots::slotProfileNameChange()
{
    // The edited name changes nothing.
}
