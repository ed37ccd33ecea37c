#include "pages/buttons/mivobtnwindow.h"

#include "storage/productdesc.h"
#include "widgets/kitstyle.h"
#include "widgets/mivopushbutton.h"
#include "widgets/uiscale.h"

MivoBtnWindow::MivoBtnWindow(ProfileRecord* record, QWidget* parent, double scale)
    : QWidget(parent)
    , m_pProfileData(record)
    , m_dScale(scale)
{
    setStyleSheet(QStringLiteral("background-color: rgba(33,35,35,0.5)"));
    const QVector<QString> pictures{skinPath(QStringLiteral("/skin/tabbutton-1.png")),
                                    skinPath(QStringLiteral("/skin/tabbutton-3.png")),
                                    skinPath(QStringLiteral("/skin/tabbutton-2.png"))};
    for (int i = 0; i < kEntryCount; ++i) {
        m_pEntries[i] = new MivoPushButton(pictures, this);
        m_pEntries[i]->setThemed(true);
        connect(m_pEntries[i], &MivoPushButton::OverSignal, this, &MivoBtnWindow::SelBtnControl);
    }
    m_iShownCount = 20;
    retranslateUi();
    showGroup(0, 0);
}

MivoPushButton* MivoBtnWindow::entryButton(int index) const
{
    return (index >= 0 && index < kEntryCount) ? m_pEntries[index] : nullptr;
}

void MivoBtnWindow::setScale(double scale)
{
    m_dScale = scale;
    // One column: the shown first-set entries, then the wheel entries; the second set takes the
    // same rows when it is shown instead.
    int row = 0;
    for (int i = 0; i < 20; ++i) {
        if (m_bHidden[i] || i >= m_iShownCount)
            m_pEntries[i]->setGeometry(QRect());
        else
            setScaledGeometry(m_pEntries[i], scale, 10, 10 + 50 * row++, 300, 40);
    }
    for (int i = 40; i < 42; ++i)
        setScaledGeometry(m_pEntries[i], scale, 10, 10 + 50 * row++, 300, 40);
    for (int i = 20; i < 40; ++i)
        setScaledGeometry(m_pEntries[i], scale, 10, 10 + 50 * (i - 20), 300, 40);
}

void MivoBtnWindow::layoutButtons()
{
    uint8_t matrix[kButtonMatrixSize] = {};
    const int n = readButtonMatrix2(matrix);
    if (n <= 0)
        return;
    m_iShownCount = qMin(n, 20);
    int number = 1;
    for (int i = 0; i < 20; ++i) {
        m_bHidden[i] = i < m_iShownCount && i < kButtonMatrixSize && matrix[i] == 255;
        if (i < m_iShownCount && !m_bHidden[i])
            m_pEntries[i]->setIndexMark(uchar(number++));
    }
    setScale(m_dScale);
}

void MivoBtnWindow::setConfig(ProfileRecord* record)
{
    m_pProfileData = record;
    refreshTexts();
}

void MivoBtnWindow::selectButton(bool, uchar index, uchar group)
{
    if (group == 0)
        m_iIndex = index;
    else if (group == 1)
        m_iIndex = 20 + index;
    else if (group == 2)
        m_iIndex = 40 + index;
    showGroup(index, group);
    refreshTexts();
}

void MivoBtnWindow::showGroup(uchar index, uchar group)
{
    m_iIndex = index;
    if (group != 255)
        m_iGroup = group;
    if (group == 0 || group == 2) {
        for (int i = 0; i < 20; ++i)
            m_pEntries[i]->show();
        m_pEntries[40]->show();
        m_pEntries[41]->show();
        for (int i = 20; i < 40; ++i)
            m_pEntries[i]->hide();
    } else if (group == 1) {
        for (int i = 20; i < 40; ++i)
            m_pEntries[i]->show();
        for (int i = 0; i < 20; ++i)
            m_pEntries[i]->hide();
        m_pEntries[40]->hide();
        m_pEntries[41]->hide();
    }
}

void MivoBtnWindow::retranslateUi()
{
    refreshTexts();
}

void MivoBtnWindow::refreshTexts()
{
    for (int i = 0; i < kEntryCount; ++i) {
        QString text;
        if (m_pProfileData) {
            const ButtonAssignment& b = m_pProfileData->buttons[i];
            if (b.Fun == kFunMacro || b.Fun == kFunGunFile)
                text = b.macroname;
            else
                text = QString::number(b.Fun);
        }
        m_pEntries[i]->setText(text);
    }
}
