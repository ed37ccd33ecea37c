#include "widgets/mivopushbutton.h"

#include "widgets/kitstyle.h"
#include "widgets/scaledpicture.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

MivoPushButton::MivoPushButton(QVector<QString> pictures, QWidget* parent, QString singlePicture)
    : QPushButton(parent)
    , m_TextColors{QColor(200, 200, 200), QColor(225, 225, 225), QColor(255, 255, 255),
                   QColor(100, 100, 100)}
{
    setImages(pictures);
    if (!singlePicture.isEmpty())
        m_pSinglePixmap = new QPixmap(singlePicture);
}

MivoPushButton::~MivoPushButton()
{
    delete m_pSinglePixmap;
}

void MivoPushButton::setText(const QString& text)
{
    m_Text = text;
    setToolTip(text);
    update();
}

void MivoPushButton::setThemed(bool themed)
{
    m_bThemed = themed;
}

void MivoPushButton::setRoundHighlight(bool round)
{
    m_bRoundHighlight = round;
}

void MivoPushButton::setVerticalText(bool vertical)
{
    m_bVerticalText = vertical;
}

void MivoPushButton::setIndexMark(unsigned char mark)
{
    m_ucIndexMark = mark;
    update();
}

void MivoPushButton::setCheckable(bool checkable)
{
    m_iState = StateNormal;
    m_bCheckable = checkable;
    update();
}

void MivoPushButton::setChecked(bool checked)
{
    m_bChecked = checked;
    m_iState = checked ? StateHover : StateNormal;
    update();
}

void MivoPushButton::setButtonEnabled(bool enabled)
{
    m_bEnabled = enabled;
    m_iState = enabled ? StateNormal : StateDisabled;
    if (m_bCheckable && m_bChecked)
        m_iState = StateHover;
    QWidget::setEnabled(enabled);
    update();
}

void MivoPushButton::setImages(QVector<QString> paths)
{
    if (paths.isEmpty())
        return;
    // Each picture is read when the button first needs it: many buttons are built on pages that
    // are not shown yet, and most are never hovered or pressed.
    m_PicturePaths = paths;
    m_Pixmaps.clear();
    for (int i = 0; i < paths.size(); ++i)
        m_Pixmaps.append(QPixmap());
    m_PictureRead.fill(false, paths.size());
}

namespace {

// The normal picture is kept faded: every alpha multiplied by 200/255. Buttons of the same
// picture share one faded copy.
QPixmap fadedPicture(const QPixmap& first)
{
    if (first.isNull())
        return first;
    const QString fadedKey = QStringLiteral("mousecfg-faded:%1").arg(first.cacheKey());
    QPixmap shared;
    if (QPixmapCache::find(fadedKey, &shared))
        return shared;
    QPixmap faded(first.size());
    faded.fill(Qt::transparent);
    QPainter p(&faded);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, first);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(faded.rect(), QColor(0, 0, 0, 200));
    p.end();
    QPixmapCache::insert(fadedKey, faded);
    return faded;
}

} // namespace

const QPixmap& MivoPushButton::picture(int index) const
{
    static const QPixmap none;
    if (index < 0 || index >= m_Pixmaps.size())
        return none;
    if (!m_PictureRead.at(index)) {
        m_PictureRead[index] = true;
        const QPixmap read = skinPicture(m_PicturePaths.at(index));
        m_Pixmaps[index] = index == 0 ? fadedPicture(read) : read;
    }
    return m_Pixmaps.at(index);
}

void MivoPushButton::setCurIndex(int state)
{
    if (state < StateNormal || state > StateDisabled)
        return;
    m_iState = state;
    update();
}

QSize MivoPushButton::sizeHint() const
{
    if (m_pSinglePixmap && !m_pSinglePixmap->isNull())
        return m_pSinglePixmap->size();
    if (!picture(0).isNull())
        return picture(0).size();
    return QPushButton::sizeHint();
}

QString MivoPushButton::indexMarkText(unsigned char mark)
{
    switch (mark) {
    case 0:
        return QString();
    case 0xFD:
        return QStringLiteral("  ") + QChar(0x2191);
    case 0xFE:
        return QStringLiteral("  ") + QChar(0x2193);
    default:
        return QStringLiteral("  %1").arg(int(mark));
    }
}

QColor MivoPushButton::textColor(int state) const
{
    if (state < 0 || state >= m_TextColors.size())
        state = StateNormal;
    return m_TextColors.at(state);
}

void MivoPushButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_bEnabled)
        return;
    if (event->button() == Qt::LeftButton) {
        m_bChecked = !m_bChecked;
        if (m_Pixmaps.size() > 2) {
            m_iState = m_bChecked ? StatePressed : StateNormal;
            update();
        }
        emit EnterSignal(this);
        m_bReportLeave = false;
    }
    pressMayOpenMenu([&] { QPushButton::mousePressEvent(event); });
}

void MivoPushButton::keyPressEvent(QKeyEvent* event)
{
    pressMayOpenMenu([&] { QPushButton::keyPressEvent(event); });
}

void MivoPushButton::pressMayOpenMenu(const std::function<void()>& basePress)
{
    QMenu* const menuOpened = menu();
    if (!menuOpened) {
        basePress();
        return;
    }
    // QPushButton shows its menu from the press and returns once the menu has closed, after the
    // chosen entry's handlers (and any dialog they showed) have run.
    bool shown = false;
    const QPointer<MivoPushButton> alive(this);
    const QMetaObject::Connection watch =
        connect(menuOpened, &QMenu::aboutToShow, this, [&shown] { shown = true; });
    basePress();
    QObject::disconnect(watch);
    if (!alive || !shown)
        return;
    // A choice leaves the pointer where the entry or the dialog was, and the window reports no
    // leave for the button then; the pointer's place is asked of the system, not of the widgets'
    // last enter and leave. A button under the pointer keeps its look: the next leave settles it.
    if (isVisible() && rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    takeLeave();
}

void MivoPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bEnabled)
        return;
    if (event->button() == Qt::LeftButton && m_Pixmaps.size() > 1) {
        m_iState = StateHover;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

void MivoPushButton::enterEvent(QEvent* event)
{
    emit OverSignal(this, true);
    if (!m_bEnabled)
        return;
    m_iState = m_Pixmaps.size() > 1 ? StateHover : StateNormal;
    update();
    QPushButton::enterEvent(event);
}

void MivoPushButton::leaveEvent(QEvent* event)
{
    if (takeLeave())
        QPushButton::leaveEvent(event);
}

bool MivoPushButton::takeLeave()
{
    if (m_bReportLeave)
        emit OverSignal(this, false);
    m_bReportLeave = true;
    if (!m_bEnabled)
        return false;
    m_iState = (m_bCheckable && m_bChecked) ? StateHover : StateNormal;
    update();
    return true;
}

void MivoPushButton::paintEvent(QPaintEvent*)
{
    // Everything is laid out in the button's own rectangle; Qt clips the painter to the region
    // being repainted, so a partial repaint redraws its strip of the same picture.
    const QRect r = rect();
    QPainter painter(this);

    if (m_bThemed) {
        const QPixmap& base = picture(0);
        if (!base.isNull())
            painter.drawPixmap(r, base);
        if (m_iState == StateHover || m_iState == StatePressed) {
            const QColor c = kitThemeColor();
            const int div = m_iState == StateHover ? 2 : 3;
            QLinearGradient gradient(QPointF(60, 50), QPointF(200, 150));
            gradient.setColorAt(0.1, QColor(c.red() / div, c.green() / div, c.blue() / div, 150));
            gradient.setColorAt(0.4, QColor(c.red(), c.green(), c.blue(), 150));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(gradient);
            if (m_bRoundHighlight)
                painter.drawEllipse(r);
            else
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
        }
    } else {
        const QPixmap& pix = picture(m_iState == StateDisabled ? 0 : m_iState);
        if (!pix.isNull())
            painter.drawPixmap(r, pix);
    }

    const QFont font = kitFont();
    painter.setFont(font);
    painter.setPen(textColor(m_iState));

    if (m_ucIndexMark != 0)
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, indexMarkText(m_ucIndexMark));

    const int w = r.width();
    const int h = r.height();
    if (m_bVerticalText) {
        painter.translate(w / 2, h / 2);
        painter.rotate(90);
        painter.drawText(QRect(-(w / 2), -(h / 2), 2 * w, h), Qt::AlignCenter, m_Text);
        painter.resetTransform();
    } else {
        const QString shown = QFontMetrics(font).elidedText(m_Text, Qt::ElideRight, w - 6);
        painter.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter, shown);
    }
}
