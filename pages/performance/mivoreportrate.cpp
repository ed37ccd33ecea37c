/*
 * Builds the report rate page: a button whose menu offers the four rates of kRates, and a pair of
 * lift-off radios in an exclusive group. The rate edits only the page's copy of the record,
 * m_ProfileData: the menu sets its pollrate and the button shows it. The lift-off distance is held
 * in m_iLift as 1 or 2, and a user's click on a radio is reported through RefreshLift. setConfig
 * replaces both values and shows them again. retranslateUi redoes every text, including the
 * button's.
 */
#include "pages/performance/mivoreportrate.h"

#include "pages/pageslog.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

#include <QButtonGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// The rate table: menu entry i stores code i (the report interval in milliseconds) and shows
// text i on the button.
struct Rate {
    uint8_t code;
    const char* text;
};
// Menu action i stores code i and shows text i, so reordering this table reorders the menu and
// changes what each entry stores.
constexpr Rate kRates[MivoReportRate::kRateCount] = {
    {8, QT_TRANSLATE_NOOP("MivoReportRate", "125 HZ")},
    {4, QT_TRANSLATE_NOOP("MivoReportRate", "250 HZ")},
    {2, QT_TRANSLATE_NOOP("MivoReportRate", "500 HZ")},
    {1, QT_TRANSLATE_NOOP("MivoReportRate", "1000 HZ")},
};

}  // namespace

MivoReportRate::MivoReportRate(const ProfileRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_ProfileData(record)
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    m_pTitleLabel = new MivoLabel(this);
    m_pTitleLabel->setPalette(white);

    m_pRateMenu = new QMenu(this);
    m_pRateMenu->setStyleSheet(menuStyleSheet());
    for (int i = 0; i < kRateCount; ++i) {
        m_pRateActions[i] = new MivoAction(m_pRateMenu);
        m_pRateMenu->addAction(m_pRateActions[i]);
        connect(m_pRateActions[i], &QAction::triggered, this, &MivoReportRate::onRateActionTriggered);
    }

    const QString picture = skinPath(QStringLiteral("/skin/rate.png"));
    m_pRateBtn = new MivoPushButton({picture, picture, picture}, this, QString());
    m_pRateBtn->setMenu(m_pRateMenu);
    // Shows the copy's pollrate. A code not in the table leaves the button's text as it was.
    showRate();

    m_pLiftLabel = new MivoLabel(this);
    m_pLiftLabel->setPalette(white);
    m_pLiftGroup = new QButtonGroup(this);
    m_pLiftGroup->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        m_pLiftRadios[i] = new QRadioButton(this);
        m_pLiftRadios[i]->setPalette(white);
        m_pLiftRadios[i]->setFocusPolicy(Qt::NoFocus);
        connect(m_pLiftRadios[i], &QRadioButton::clicked, this, &MivoReportRate::onRadioChanged);
        m_pLiftGroup->addButton(m_pLiftRadios[i], i);
    }
    checkLift();

    layoutWidgets();
    retranslateUi();
}

MivoReportRate::~MivoReportRate()
{
    // The actions have no Qt parent; the menu (a child) is still alive here.
    for (MivoAction*& action : m_pRateActions) {
        m_pRateMenu->removeAction(action);
        delete action;
        action = nullptr;
    }
}

void MivoReportRate::setConfig(const ProfileRecord& record, quint8 lift)
{
    // Replaces the whole copy, so a rate picked but not yet collected is lost.
    m_ProfileData = record;
    showRate();
    m_iLift = lift;
    checkLift();
}

void MivoReportRate::checkLift()
{
    // Any lift other than 1 or 2 becomes 2 and is kept in m_iLift; for example, 0 ends as 2 and
    // ticks the second radio.
    if (m_iLift != 1 && m_iLift != 2)
        m_iLift = 2;
    // setChecked emits no clicked signal, so this never reports a lift-off choice.
    m_pLiftRadios[m_iLift - 1]->setChecked(true);
}

void MivoReportRate::retranslateUi()
{
    m_pTitleLabel->m_Text = tr("REPORT RATE");
    m_pTitleLabel->update();
    for (int i = 0; i < kRateCount; ++i)
        m_pRateActions[i]->setTextWithFont(tr(kRates[i].text));
    m_pLiftLabel->m_Text = tr("Lift off Distance");
    m_pLiftLabel->update();
    m_pLiftRadios[0]->setText(tr("1 mm"));
    m_pLiftRadios[1]->setText(tr("2 mm"));
    // The button follows the language too (a code the table does not hold keeps its text).
    showRate();
}

QString MivoReportRate::rateText() const
{
    return m_pRateBtn->text();
}

MivoAction* MivoReportRate::rateAction(int index) const
{
    return (index >= 0 && index < kRateCount) ? m_pRateActions[index] : nullptr;
}

QRadioButton* MivoReportRate::liftRadio(int index) const
{
    return (index >= 0 && index < 2) ? m_pLiftRadios[index] : nullptr;
}

void MivoReportRate::showRate()
{
    for (const Rate& rate : kRates) {
        // Compares the stored code with each entry; for example, pollrate 2 shows the 500 HZ text.
        if (rate.code == m_ProfileData.pollrate) {
            m_pRateBtn->setText(tr(rate.text));
            return;
        }
    }
}

void MivoReportRate::onRateActionTriggered()
{
    for (int i = 0; i < kRateCount; ++i) {
        // Finds which action fired by comparing it with the sender. A call that comes from none of
        // the four actions changes nothing.
        if (sender() == m_pRateActions[i]) {
            // Only the copy changes here; nothing is emitted.
            m_ProfileData.pollrate = kRates[i].code;
            m_pRateBtn->setText(tr(kRates[i].text));
            return;
        }
    }
}

void MivoReportRate::onRadioChanged()
{
    // Reads the group's checked id, not the clicked radio. Ids 0 and 1 become lift 1 and 2, and -1
    // (nothing checked) is ignored.
    const int id = m_pLiftGroup->checkedId();
    if (id != 0 && id != 1)
        return;
    m_iLift = quint8(id + 1);
    qCDebug(lcPages, "m_iLift = %d", m_iLift);
    // The lift leaves the page only through this signal; the record holds no lift field that the
    // page writes.
    emit RefreshLift(m_iLift);
}

void MivoReportRate::layoutWidgets()
{
    const double s = uiScale();
    setScaledGeometry(m_pTitleLabel, s, 20, 20, 170, 20);
    // The menu is fixed to a scaled 150 base pixels, two fewer than the button's width.
    m_pRateMenu->setFixedWidth(scaled(150, s));
    setScaledGeometry(m_pRateBtn, s, 20, 40, 152, 28);
    for (MivoAction* action : m_pRateActions)
        action->applyConfiguredFont();
    // The lift-off distance is carried, never shown.
    for (QWidget* w : {static_cast<QWidget*>(m_pLiftLabel), static_cast<QWidget*>(m_pLiftRadios[0]),
                       static_cast<QWidget*>(m_pLiftRadios[1])})
        w->setGeometry(QRect());
}

void MivoReportRate::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWidgets();
}

void MivoReportRate::mousePressEvent(QMouseEvent* event)
{
    // A press on the page starts no window drag.
    event->accept();
}
