// The main window's tabs, the front and side views with their hotspots, its painting and the
// dragging of the frameless window.

#include "app/mousecfgwidget.h"

#include "macro/macrodialog.h"
#include "pages/buttons/mivobtnwindow.h"
#include "pages/lighting/mivocolorwindow.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

// Products whose wheel buttons take the model-list pictures (compared exactly).
const char* const kModelListProducts[] = {
    "VELDRAKE2", "ORIMBA",    "SELKAN",     "KOLDER FPS", "KOLDER",   "MARROWIN",
    "MARROWIN3", "BRISCAL",   "6147",       "Q384-RGB",   "6147-P8181", "FENWOLD",
    "Q207",      "Q208",      "Q212-RGB",   "ZARETH",     "Q213-PRO", "Q213-RGB",
    "Q213-RGB2", "TULVEN2",   "QUORIN2",    "DRAVOSK",
};

QVector<QString> skinSet(const char* a, const char* b, const char* c)
{
    return {skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(a))),
            skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(b))),
            skinPath(QStringLiteral("/skin/%1.png").arg(QLatin1String(c)))};
}

QString mouseDir(const QString& product)
{
    return skinPath(QStringLiteral("/skin/mouse/") + product + QStringLiteral("/"));
}

}  // namespace

void MousecfgWidget::switchTab(int index)
{
    for (int i = 0; i < 4; ++i)
        toolButtons[i]->setChecked(false);
    if (index < 0 || index > 3)
        return;
    toolButtons[index]->setChecked(true);

    const auto setHotspotsVisible = [this](bool visible) {
        for (int i = 0; i < 20; ++i) {
            frontHotspots[i]->setVisible(visible);
            sideHotspots[i]->setVisible(visible);
        }
        upButton->setVisible(visible);
        downButton->setVisible(visible);
    };
    const auto setPages = [this](bool button, bool dpi, bool color, bool macro) {
        btnWindow->setVisible(button);
        scrollArea->setVisible(button);
        dpiWindow->setVisible(dpi);
        pointSpeed->setVisible(dpi);
        reportRate->setVisible(dpi);
        colorWindow->setVisible(color);
        macroDialog->setVisible(macro);
    };

    if (index == 1) {
        modelLabel->show();
        frontPictureLabel->show();
        sidePictureLabel->show();
        frontViewButton->show();
        sideViewButton->show();
        upButton->show();
        downButton->show();
        showFrontOrSideView(frontView);
        setPages(true, false, false, false);
        return;
    }
    modelLabel->setVisible(index == 0);
    frontPictureLabel->setVisible(index == 0);
    sidePictureLabel->hide();
    frontViewButton->hide();
    sideViewButton->hide();
    setHotspotsVisible(false);
    setPages(false, index == 2, index == 0, index == 3);
}

void MousecfgWidget::showFrontOrSideView(bool front)
{
    frontPictureLabel->setVisible(front);
    frontViewButton->setChecked(front);
    sidePictureLabel->setVisible(!front);
    sideViewButton->setChecked(!front);
    for (int i = 0; i < 20; ++i) {
        frontHotspots[i]->setVisible(front);
        sideHotspots[i]->setVisible(!front);
    }
    upButton->setVisible(front);
    downButton->setVisible(front);
    const int type = qBound(0, hotspotType, 2);
    btnWindow->selectButton(front, uchar(selectedHotspot[type]), uchar(type));
}

void MousecfgWidget::selectButtonHotspot(uchar index, uchar type)
{
    if (type > 2)
        return;
    hotspotType = type;
    selectedHotspot[type] = index;
    for (int i = 0; i < 20; ++i) {
        frontHotspots[i]->setChecked(true);
        sideHotspots[i]->setChecked(true);
    }
    upButton->setChecked(true);
    downButton->setChecked(true);
    if (type == 0 && index < 20)
        frontHotspots[index]->setChecked(false);
    else if (type == 1 && index < 20)
        sideHotspots[index]->setChecked(false);
    else if (type == 2 && index == 0)
        upButton->setChecked(false);
    else if (type == 2 && index == 1)
        downButton->setChecked(false);
}

void MousecfgWidget::SelBtnChanged(quint8 iBtn, quint8 iType)
{
    selectButtonHotspot(iBtn, iType);
}

void MousecfgWidget::slotGotoMacro(quint8 iBtn)
{
    switchTab(iBtn);
}

void MousecfgWidget::slotMouseOver(MivoPushButton* btn, bool bType)
{
    if (!btnWindow)
        return;
    for (int i = 0; i < 20; ++i) {
        if (btn != btnWindow->entryButton(i))
            continue;
        frontHotspots[i]->setChecked(!bType);
        const QString product = readCurrentProductName();
        const QString path = mouseDir(product) + (bType ? QStringLiteral("mouse_%1.png").arg(i + 1)
                                                        : QStringLiteral("Mouse.png"));
        QPixmap pixmap(path);
        if (!pixmap.isNull())
            frontPictureLabel->setPixmap(pixmap.scaled(scaled(300, m_dScale),
                                                       scaled(400, m_dScale), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
    }
}

void MousecfgWidget::loadMousePictures()
{
    const double s = m_dScale;
    const QString product = readCurrentProductName();
    QPixmap front(mouseDir(product) + QStringLiteral("Mouse.png"));
    if (!front.isNull())
        frontPictureLabel->setPixmap(front.scaled(scaled(300, s), scaled(400, s),
                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmap side(skinPath(QStringLiteral("/skin/mouse/") + product + QStringLiteral("_Side.png")));
    if (!side.isNull())
        sidePictureLabel->setPixmap(side.scaled(scaled(300, s), scaled(300, s),
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmap lightning(skinPath(QStringLiteral("/skin/lightning.png")));
    if (!lightning.isNull())
        lightningLabel->setPixmap(lightning.scaled(scaled(26, s), scaled(40, s),
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation));
    for (int i = 0; i < 20; ++i) {
        frontHotspots[i]->setGeometry(QRect());
        sideHotspots[i]->setGeometry(QRect());
    }
    upButton->setGeometry(QRect());
    downButton->setGeometry(QRect());
    if (product == QLatin1String("Wireless Mouse")) {
        frontViewButton->setGeometry(530, 321, 96, 20);
        sideViewButton->setGeometry(631, 321, 96, 20);
    }
}

void MousecfgWidget::applyModelButtonImages()
{
    const QString product = readCurrentProductName();
    bool inList = false;
    for (const char* name : kModelListProducts)
        inList = inList || product == QLatin1String(name);
    if (inList) {
        upButton->setImages(skinSet("btn_up4", "btn_up3", "btn_up3"));
        downButton->setImages(skinSet("btn_down4", "btn_down3", "btn_down3"));
    } else {
        upButton->setImages(skinSet("btn_up2", "btn_up1", "btn_up1"));
        downButton->setImages(skinSet("btn_down2", "btn_down1", "btn_down1"));
    }
}

void MousecfgWidget::paintEvent(QPaintEvent*)
{
    const double s = m_dScale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& back = m_BackPixmap[0];
    if (!back.isNull()) {
        if (back.size() == size()) {
            painter.drawPixmap(0, 0, back);
        } else {
            // The smooth scaling to the window's size is kept until the size changes.
            if (m_PaintedBack.isNull() || m_PaintedBackFor != size()) {
                m_PaintedBack = back.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                m_PaintedBackFor = size();
            }
            painter.drawPixmap(0, 0, m_PaintedBack);
        }
    }
    const QPixmap& frame = (connectionState == 0 || connectionState == 1) ? batteryPixmap2
                                                                          : batteryPixmap1;
    if (!frame.isNull()) {
        const QPixmap fitted = frame.scaled(scaled(86, s), scaled(47, s), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        painter.drawPixmap(QRect(scaled(69, s), scaled(581, s), scaled(86, s), scaled(47, s)),
                           fitted);
    }
}

void MousecfgWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    dragStartPos = event->globalPos();
    dragWindowPos = frameGeometry().topLeft();
}

void MousecfgWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    const QPoint d = event->globalPos() - dragStartPos;
    if (d.manhattanLength() > 4)
        move(dragWindowPos + d);
}

void MousecfgWidget::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
}
