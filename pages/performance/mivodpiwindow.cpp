/*
 * Shows eight MivoSingleDPI rows on a translucent background and keeps their edits in the page's
 * copy of the profile record. Construction builds and connects the rows and then shows the record.
 * A later setProfileData first hands the sensor to every row, then replaces the copy and shows it
 * again. Row signals arrive in the slots below, which check the stage index and write into the
 * copy. A row's mouse-in signal makes that stage current through highlightStage.
 */
#include "pages/performance/mivodpiwindow.h"

#include "pages/pageslog.h"
#include "pages/performance/mivosingledpi.h"
#include "storage/productdesc.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/uiscale.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

QPalette textPalette(const QPalette& base, const QColor& colour)
{
    QPalette pal = base;
    pal.setColor(QPalette::WindowText, colour);
    return pal;
}

bool isStage(int stage)
{
    return stage >= 0 && stage < kDpiStageCount;
}

}  // namespace

MivoDPIWindow::MivoDPIWindow(const ProfileRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_ProfileData(record)
    , m_dScale(uiScale())
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    createStageRows();
    showStages();
    m_iSensor = 3325;  // the rows keep their own default sensor until the first load
    // Must be set before the setScale call below, which gives every row from this count upward an
    // empty rectangle. The count is read only here, so later loads keep it.
    m_iStageCount = effectiveDpiStageCount();
    setScale(m_dScale);
}

void MivoDPIWindow::createStageRows()
{
    m_pTitleLabel = new MivoLabel(this);
    m_pTitleLabel->setPalette(textPalette(palette(), Qt::white));
    m_pTitleLabel->m_Text = tr("DPI");
    for (int i = 0; i < kDpiStageCount; ++i) {
        auto* row = new MivoSingleDPI(this, quint8(i));
        m_pRows[i] = row;
        // Rows sit 50 base pixels apart starting at y 43, so row 2 is at y 143. setScale repeats
        // this placement for the rows it shows.
        setScaledGeometry(row, m_dScale, 15, 50 * i + 43, 440, 48);
        connect(row, &MivoSingleDPI::DPISignal, this, &MivoDPIWindow::onSliderChanged);
        connect(row, &MivoSingleDPI::LinkSignal, this, &MivoDPIWindow::onLinkChanged);
        connect(row, &MivoSingleDPI::MouseinSignal, this, &MivoDPIWindow::MouseinSignal);
        connect(row, &MivoSingleDPI::EnableSignal, this, &MivoDPIWindow::onEnableChanged);
    }
}

void MivoDPIWindow::showStages()
{
    // The rows report every change their setters make; while they show the copy those reports
    // would write back into it (a linked stage whose X and Y differ would lose its Y, a step
    // outside the sensor's range would be clamped), so they are blocked.
    for (int i = 0; i < kDpiStageCount; ++i) {
        MivoSingleDPI* row = m_pRows[i];
        const DpiStage& st = m_ProfileData.dpiStages[i];
        const QSignalBlocker block(row);
        row->setLinked(st.link);
        row->setXY(int(st.x), int(st.y));
        row->setStageEnabled(st.used);
    }
    // For a stage in 0-7 this writes the copy's own value back, so nothing changes. For 8-255 it
    // only logs, and no row is coloured.
    highlightStage(m_ProfileData.dpi);
}

void MivoDPIWindow::setProfileData(const ProfileRecord& record, int sensor)
{
    m_iSensor = sensor;
    // The rows get the sensor before showStages sets their X and Y. Their signals are blocked, so
    // nothing they emit meanwhile reaches the slots.
    for (MivoSingleDPI* row : m_pRows) {
        const QSignalBlocker block(row);
        row->setSensor(sensor);
    }
    m_ProfileData = record;
    showStages();
}

void MivoDPIWindow::highlightStage(int stage)
{
    if (isStage(stage)) {
        m_ProfileData.dpi = uint8_t(stage);
    } else {
        // Nothing stored: the copy's stage is what Apply sends as the mouse's current stage.
        qCWarning(lcPages, "DPI stage %d out of range; no row highlighted", stage);
    }
    const QPalette white = textPalette(palette(), Qt::white);
    for (MivoSingleDPI* row : m_pRows)
        row->applyPalette(white);
    // Every row has just been reset to white, so at most one row ends up in the theme colour.
    m_iHighlighted = -1;
    if (isStage(stage)) {
        m_pRows[stage]->applyPalette(textPalette(palette(), kitThemeColor()));
        m_iHighlighted = stage;
    }
}

void MivoDPIWindow::setScale(double scale)
{
    m_dScale = scale;
    for (int i = 0; i < kDpiStageCount; ++i) {
        // Rows at or past the stage count get an empty rectangle instead of being hidden. They
        // still exist, still take loads and still get the scale.
        if (i < m_iStageCount)
            setScaledGeometry(m_pRows[i], scale, 15, 50 * i + 43, 440, 48);
        else
            m_pRows[i]->setGeometry(QRect());
        m_pRows[i]->setScale(scale);
    }
    setScaledGeometry(m_pTitleLabel, scale, 3, 3, 80, 17);
}

void MivoDPIWindow::updateTexts()
{
    m_pTitleLabel->m_Text = tr("DPI");
    m_pTitleLabel->update();
    for (MivoSingleDPI* row : m_pRows)
        row->updateTexts();
}

MivoSingleDPI* MivoDPIWindow::stageRow(int stage) const
{
    return isStage(stage) ? m_pRows[stage] : nullptr;
}

// Writes the row's X and Y into that stage of the copy. A report for a stage outside 0-7 is
// dropped.
void MivoDPIWindow::onSliderChanged(int x, int y, quint8 stage)
{
    if (!isStage(stage))
        return;
    m_ProfileData.dpiStages[stage].x = uint32_t(x);
    m_ProfileData.dpiStages[stage].y = uint32_t(y);
}

void MivoDPIWindow::onLinkChanged(quint8 link, quint8 stage)
{
    if (isStage(stage))
        m_ProfileData.dpiStages[stage].link = link;
}

void MivoDPIWindow::onEnableChanged(quint8 enabled, quint8 stage)
{
    if (isStage(stage))
        m_ProfileData.dpiStages[stage].used = enabled;
}

// A row's mouse-in report makes its stage current in the copy, so hovering over a row changes the
// copy's current stage without a click.
void MivoDPIWindow::MouseinSignal(quint8 stage)
{
    highlightStage(stage);
}

void MivoDPIWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the page starts no window drag.
    event->accept();
}
