#pragma once
// The main window's tabs and the mouse views of its CUSTOMIZE tab: which widgets each tab shows,
// the front and side pictures of the current product with their hotspots and the wheel's up and
// down buttons, the marking of the hotspot the button page edits, and the hover pictures. Nothing
// is created or destroyed when a tab or view changes. GUI thread.

#include "app/mainwindowui.h"

#include <QObject>
#include <QSize>
#include <QString>

class MivoPushButton;
class MousecfgWidget;

// Whether the wheel's up and down buttons are built with the model-list pictures: by the product
// table, or when the product is named like the first model of the device model table.
bool startsWithModelListWheelPictures(const QString& productName);

class WindowViews : public QObject {
    Q_OBJECT
public:
    WindowViews(MousecfgWidget& window, MainWindowUi& ui);

    // Shows tab 0 to 3 (Tab); any other index only clears the tab buttons' checked flags.
    void switchTab(int index);
    void showFrontOrSideView(bool front);
    // The pages hidden at the start, just built, shown or hidden as the chosen tab says.
    void showHiddenPagesOfTab();
    // The view buttons: back to the front view with the front-view type that was marked, or to
    // the side view (the front-view type is kept for the way back).
    void showFrontView();
    void showSideView();
    // Marks hotspot `index` of `type` (HotspotType) and makes it the one of its type.
    void selectButtonHotspot(uchar index, uchar type);
    // Back to the front view with hotspot 0 of every type, as after construction.
    void resetHotspotState();
    // The front, side and lightning pictures of the current product; the hotspots lose their
    // area, and the view buttons of a product with fixed view buttons get theirs.
    void loadMousePictures();
    // Has the front picture that loadMousePictures() will show made ahead, at the window's scale
    // now, while a start-up prefetch lives (scaledpicture.h).
    void prefetchFrontPicture();
    // The up and down buttons' picture set for the current product.
    void applyModelButtonImages();
    // The side view's picture: the file scaled into `size` as `mode` says. While the side view is
    // hidden the request waits and the picture is decoded when the view is first shown; most
    // sessions never show it. A picture that does not load leaves the view's picture as it was.
    void setSidePicture(const QString& path, const QSize& size, Qt::AspectRatioMode mode);

    int selectedHotspot(int type) const { return m_selectedHotspot[type]; }
    int hotspotType() const { return m_hotspotType; }
    bool frontView() const { return m_frontView; }

public slots:
    // Hover feedback from the button page: entering an entry of its first set marks the hotspot
    // and shows the mouse with that button highlighted; leaving undoes both.
    void slotMouseOver(MivoPushButton* btn, bool bType);
    // Shows a tab on the button page's request (the macro tab when the macro list is empty).
    void slotGotoMacro(quint8 iBtn);
    void SelBtnChanged(quint8 iBtn, quint8 iType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PictureRequest {
        QString path;
        QSize size;
        Qt::AspectRatioMode mode;
    };
    PictureRequest frontPictureRequest(const QString& product) const;
    void showPendingSidePicture();
    void setHiddenPagesVisible(bool button, bool dpi);
    void setHotspotsVisible(bool visible);

    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    int m_selectedHotspot[HotspotTypeCount] = {0, 0, 0};
    // The side picture asked for while the side view was hidden.
    bool m_sidePicturePending = false;
    QString m_sidePicturePath;
    QSize m_sidePictureSize;
    Qt::AspectRatioMode m_sidePictureMode = Qt::KeepAspectRatio;
    int m_hotspotType = HotspotFront;
    int m_savedHotspotType = HotspotFront;  // the front-view type while the side view is shown
    bool m_frontView = true;
};
