/*
 * Builds and runs the gun set dialog. The constructor creates every child in buildWidgets, then
 * shows the columns of the chosen bullet count. The bullet menu changes that count, which controls
 * both the visible spin-box columns and the painted bullet pictures. Yes checks the name and turns
 * each used bullet into rows of the hidden event list through addRow. events() and saveGunFile
 * later read those rows back and write them out. The window is drawn from a scaled background
 * picture, and its mask is reapplied on show and resize.
 */
#include "macro/mivogunsetdialog.h"

#include "macro/macroevents.h"
#include "macro/mivolistitem.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/dialogplace.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivopushbutton.h"
#include "widgets/tabfocus.h"
#include "widgets/uiscale.h"
#include "widgets/windowmask.h"

#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Sets the text colour to white in all three colour groups. The palette is taken by value, so the
// caller's palette is only changed once the result is set back.
QPalette whitePalette(QPalette pal)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::white);
    return pal;
}

// The whole number a spin box shows; a text that is none (an emptied box) counts as 0.
int shownValue(const QSpinBox* box)
{
    // A delay read as 0 here adds no delay event in OnYesClick.
    return box->text().trimmed().toInt();
}

} // namespace

MivoGunsetDialog::MivoGunsetDialog(QWidget* parent, double scale, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_dScale(scale)
{
    // The size is fixed first, because the background is scaled to size() a few lines below.
    setFixedSize(scaled(619, scale), scaled(400, scale));
    m_Background = QPixmap(skinPath(QStringLiteral("/skin/dlg_gun.png")));
    m_Bullet = QPixmap(skinPath(QStringLiteral("/skin/gunset_bullet.png")));
    // If the picture fails to load, m_ScaledBackground stays null, and paintEvent and the mask get
    // an empty picture.
    if (!m_Background.isNull())
        m_ScaledBackground = m_Background.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The picture's transparency is the dialog's outline (see showEvent).
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowTitle(QStringLiteral("Gun Set"));
    // The count must be 1 to 5 before updateBulletRows runs, since that method indexes
    // m_pBulletActions[m_iBulletCount - 1]; it must also run after buildWidgets has created the
    // actions.
    m_iBulletCount = kMaxBullets;
    buildWidgets();
    updateBulletRows();
    // Placement comes last, once the size and all children exist.
    placeDialog(this);
}

MivoGunsetDialog::~MivoGunsetDialog()
{
    // The menu's actions have no Qt parent.
    for (MivoAction*& a : m_pBulletActions) {
        delete a;
        a = nullptr;
    }
}

// Layout numbers stay in the unscaled units of the 619 x 400 design; each of the four values goes
// through scaled() with this dialog's scale.
QRect MivoGunsetDialog::scaledRect(int x, int y, int w, int h) const
{
    return QRect(scaled(x, m_dScale), scaled(y, m_dScale), scaled(w, m_dScale), scaled(h, m_dScale));
}

void MivoGunsetDialog::buildWidgets()
{
    const QColor theme = kitThemeColor();

    // The text goes into the label's m_Text rather than its constructor argument, and the white
    // palette is applied to it.
    auto caption = [this](const QString& text, const QRect& rect) {
        auto* label = new MivoLabel(QString(), this);
        label->m_Text = text;
        label->m_iAlignment = Qt::AlignCenter;
        label->setPalette(whitePalette(label->palette()));
        label->setGeometry(rect);
        return label;
    };
    m_pTitleLabel = caption(tr("GUN SET"), scaledRect(167, 25, 287, 55));
    m_pNameLabel = caption(tr("GUNFILE NAME"), scaledRect(376, 74, 105, 20));
    m_pBulletsLabel = caption(tr("BULLETS"), scaledRect(29, 74, 90, 20));
    m_pDelayLabel = caption(tr("DELAY(MS)"), scaledRect(29, 111, 90, 20));
    m_pYLabel = caption(tr("Y"), scaledRect(29, 187, 90, 20));
    m_pXLabel = caption(tr("X"), scaledRect(29, 213, 90, 20));

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("gunFileName"));
    m_pNameEdit->setGeometry(scaledRect(490, 74, 100, 20));
    m_pNameEdit->setMaxLength(100);
    m_pNameEdit->setAlignment(Qt::AlignCenter);
    m_pNameEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{border-width:2px;background-color:rgb(30,30,30);color:white}QToolTip{background-color:black}"));

    const QString bulletPicture = skinPath(QStringLiteral("/skin/bulletsel.png"));
    // The same picture serves all three button states.
    m_pBulletBtn = new MivoPushButton({bulletPicture, bulletPicture, bulletPicture}, this);
    m_pBulletBtn->setObjectName(QStringLiteral("gunBullets"));
    m_pBulletBtn->setGeometry(scaledRect(120, 74, 70, 20));
    m_pBulletBtn->setThemed(true);
    m_pBulletMenu = new QMenu(this);
    m_pBulletMenu->setStyleSheet(menuStyleSheet());
    m_pBulletMenu->setFixedWidth(scaled(70, m_dScale));
    // Action i stands for i + 1 bullets. All five actions share one slot, which tells them apart
    // by their sender.
    for (int i = 0; i < kMaxBullets; ++i) {
        m_pBulletActions[i] = new MivoAction(m_pBulletMenu);
        m_pBulletActions[i]->setTextWithFont(QString::number(i + 1));
        m_pBulletMenu->addAction(m_pBulletActions[i]);
        connect(m_pBulletActions[i], &QAction::triggered, this, &MivoGunsetDialog::onBulletCountAction);
    }
    m_pBulletBtn->setMenu(m_pBulletMenu);

    const QString boxStyle = QStringLiteral("color: rgb(225,225,225);background:rgb(82,82,82)");
    auto spinBox = [this, &boxStyle](const QString& name, int minimum, int maximum, int value, const QRect& rect) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(minimum, maximum);
        box->setValue(value);
        box->setGeometry(rect);
        box->setStyleSheet(boxStyle);
        return box;
    };
    // 54 wide: a box of 50 cuts the sign or the last digit of "-100".
    for (int i = 0; i < kMaxBullets; ++i) {
        // Columns are 66 units apart: bullet 0 at 176, bullet 4 at 440, leaving 12 units between
        // 54-wide boxes. paintEvent draws each bullet's picture at 163 + 66 * i, 13 units left of
        // its column.
        const int x = 176 + 66 * i;
        // Delays range from 1 to 999 and start at 100; Y and X range from -100 to 100 and start at
        // 0.
        m_pDelayBoxes[i] = spinBox(QStringLiteral("gunDelay%1").arg(i), 1, 999, 100, scaledRect(x, 111, 54, 20));
        m_pYBoxes[i] = spinBox(QStringLiteral("gunY%1").arg(i), -100, 100, 0, scaledRect(x, 187, 54, 20));
        m_pXBoxes[i] = spinBox(QStringLiteral("gunX%1").arg(i), -100, 100, 0, scaledRect(x, 212, 54, 20));
    }

    // Yes and No in the configured font at its stored size, bordered in the theme colour.
    const QFont buttonFont = configuredFont(1.0);
    auto toolButton = [this, &buttonFont, &theme](const QString& text, const char* icon, const char* name,
                                                 Qt::ToolButtonStyle style, int x) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setToolButtonStyle(style);
        button->setIconSize(QSize(scaled(30, m_dScale), scaled(30, m_dScale)));
        button->setFixedSize(scaled(100, m_dScale), scaled(30, m_dScale));
        button->move(scaled(x, m_dScale), scaled(339, m_dScale));
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(buttonFont);
        button->setStyleSheet(MivoMessageBox::buttonStyleSheet(theme));
        button->setText(text);
        return button;
    };
    m_pYesBtn = toolButton(tr("Yes"), ":/yes_Btn", "msgBoxYesBtn", Qt::ToolButtonTextOnly, 380);
    m_pNoBtn = toolButton(tr("No"), ":/no_Btn", "msgBoxNoBtn", Qt::ToolButtonTextBesideIcon, 484);
    // Yes validates and accepts in OnYesClick; No rejects directly, so a rejected dialog leaves
    // the list and the name untouched.
    connect(m_pYesBtn, &QToolButton::released, this, &MivoGunsetDialog::OnYesClick);
    connect(m_pNoBtn, &QToolButton::released, this, &QDialog::reject);

    // Where the pattern is kept: no area, never seen.
    m_pEventList = new QListWidget(this);
    m_pEventList->setGeometry(0, 0, 0, 0);
    // Runs after every child has been created.
    applyTabFocusRule(this);
}

// A sender that is not one of the five actions changes nothing.
void MivoGunsetDialog::onBulletCountAction()
{
    for (int i = 0; i < kMaxBullets; ++i) {
        if (sender() != m_pBulletActions[i])
            continue;
        m_iBulletCount = i + 1;
        // Repaints only the bullet-picture strip. Pictures span x 163 to 436 (163 + 264 + 9) and y
        // 141 to 180, inside this 159..456 by 137..185 area.
        update(scaledRect(159, 137, 297, 48));
        updateBulletRows();
        return;
    }
}

void MivoGunsetDialog::updateBulletRows()
{
    // Boxes of bullets not in use are hidden and keep their values.
    for (int i = 0; i < kMaxBullets; ++i) {
        const bool used = i < m_iBulletCount;
        m_pDelayBoxes[i]->setVisible(used);
        m_pYBoxes[i]->setVisible(used);
        m_pXBoxes[i]->setVisible(used);
    }
    // The button shows the chosen action's text, so a count of 3 shows "3".
    m_pBulletBtn->setText(m_pBulletActions[m_iBulletCount - 1]->text());
}

void MivoGunsetDialog::warn(const QString& text)
{
    // exec() blocks until the warning box is closed.
    MivoMessageBox box(2, QString(), QObject::tr("Warning"), text, this, nullptr, Qt::FramelessWindowHint);
    box.exec();
}

// On either warning the dialog stays open and m_strGunFileName keeps its old value. Each bullet
// gives, in order: a press and a release of button 0, the Y move, the X move, then the delay. For
// example, delay 100, Y -5, X 3 gives DOWN, UP, move up 5, move right 3, 100 ms, which is five
// rows. A zero Y or X adds no move.
void MivoGunsetDialog::OnYesClick()
{
    const QString name = m_pNameEdit->text();
    if (name.isEmpty()) {
        warn(QObject::tr("Please input file name."));
        return;
    }
    // The name becomes a file name in the macro directory.
    if (!isValidFileName(name, NameUse::New)) {
        warn(QObject::tr("This name cannot be used for a macro."));
        return;
    }
    // The clear drops any rows left by an earlier Yes, so the list holds exactly this pattern.
    m_pEventList->clear();
    for (int i = 0; i < m_iBulletCount; ++i) {
        addButtonEvent(0, false);
        addButtonEvent(0, true);
        const int delay = shownValue(m_pDelayBoxes[i]);
        const int y = shownValue(m_pYBoxes[i]);
        const int x = shownValue(m_pXBoxes[i]);
        if (y > 0)
            addMoveEvent(MoveDown, y);
        else if (y < 0)
            addMoveEvent(MoveUp, -y);
        if (x > 0)
            addMoveEvent(MoveRight, x);
        else if (x < 0)
            addMoveEvent(MoveLeft, -x);
        if (delay != 0)
            addDelayEvent(delay);
    }
    // The name is stored only once the list is complete, just before accepting.
    m_strGunFileName = name;
    accept();
}

// Each row is inserted after the current row and then made current, so successive calls append in
// call order. On an empty list, currentRow() is -1, so the first row goes to index 0.
void MivoGunsetDialog::addRow(const MacroEvent& event, const QString& caption, const QString& icon)
{
    auto* item = new QListWidgetItem(QIcon(skinPath(icon)), QString());
    auto* row = new MivoListItem;
    row->setEvent(event);
    row->setText(caption);
    // The item takes the row widget's size (100 x 50 times the UI scale) as its height hint.
    item->setSizeHint(row->size());
    const int at = m_pEventList->currentRow() + 1;
    m_pEventList->insertItem(at, item);
    m_pEventList->setItemWidget(item, row);
    m_pEventList->setCurrentRow(at);
}

void MivoGunsetDialog::addButtonEvent(int button, bool up)
{
    // up false gives " DOWN"; every button uses the mouse picture.
    addRow(macroButtonEvent(button, up), up ? QStringLiteral(" UP") : QStringLiteral(" DOWN"),
           QStringLiteral("/skin/mouse_move.png"));
}

void MivoGunsetDialog::addMoveEvent(int direction, int distance)
{
    // The caption shows only the distance, not the direction.
    addRow(macroMoveEvent(direction, distance), QStringLiteral(" : %1").arg(distance),
           QStringLiteral("/skin/mouse_move.png"));
}

// The caption shows the milliseconds as passed in.
void MivoGunsetDialog::addDelayEvent(int ms)
{
    addRow(macroDelayEvent(ms), QStringLiteral("%1 ms").arg(ms), QStringLiteral("/skin/icondelay.png"));
}

// Rows whose widget is not a MivoListItem are skipped; an empty list gives an empty vector.
std::vector<MacroEvent> MivoGunsetDialog::events() const
{
    std::vector<MacroEvent> list;
    for (int i = 0; i < m_pEventList->count(); ++i)
        if (const auto* row = qobject_cast<const MivoListItem*>(m_pEventList->itemWidget(m_pEventList->item(i))))
            list.push_back(row->event());
    return list;
}

// name is both input and output. It becomes the path before the write, so it holds the path even
// when writeMacroFile returns false. The file itself is written under the plain macro name.
bool MivoGunsetDialog::saveGunFile(QString& name) const
{
    MacroFileOptions options;
    options.defaultDelay = 10;
    options.delayType = 1;
    options.loopType = 0;
    options.loopTime = 1;
    const QString macro = name;
    name = macroDirPath() + macro + QLatin1String(kMacroFileSuffix);
    return writeMacroFile(macro, options, events(), false);
}

// The painter lives in its own block, so it ends before the base class paints.
void MivoGunsetDialog::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_ScaledBackground);
        // One bullet picture is drawn for each used bullet, so the count shown matches the visible
        // columns.
        for (int i = 0; i < m_iBulletCount; ++i)
            painter.drawPixmap(scaledRect(163 + 66 * i, 141, 9, 39), m_Bullet);
        painter.setPen(QPen(kitThemeColor(), 2));
        // A 2-wide pen on a rectangle inset by 1 keeps the whole border stroke inside the widget.
        painter.drawRect(1, 1, width() - 2, height() - 2);
    }
    QDialog::paintEvent(event);
}

void MivoGunsetDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The mask applies only when the dialog is a top-level window.
    if (isWindow())
        applyTranslucencyMask(this, m_ScaledBackground);
}

void MivoGunsetDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The first show is covered by showEvent. The size is fixed, so the background scaled in the
    // constructor still fits.
    if (isVisible() && isWindow())
        applyTranslucencyMask(this, m_ScaledBackground);
}
