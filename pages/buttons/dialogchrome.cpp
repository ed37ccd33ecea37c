/*
 * Builds, with Qt, the chrome shared by the button page's dialogs: a translucent frameless window
 * whose mask follows its background picture, the picture painted under a frame, white text and
 * theme-coloured buttons. setUpSkinnedDialog sizes, flags and places the dialog and attaches a
 * MaskFollower. The dialog's paint handler passes the picture it returned to paintDialogChrome.
 * buildKeyFieldDialog creates and lays out the widgets that the single-key and combo-key dialogs
 * have in common.
 */
#include "pages/buttons/dialogchrome.h"

#include "widgets/dialogplace.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivomessagebox.h"
#include "widgets/uiscale.h"
#include "widgets/windowmask.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Applies the mask rule to its parent at every show and resize.
class MaskFollower : public QObject {
public:
    // The filter's Qt parent is the dialog, so it is deleted with the dialog, and nobody needs to
    // keep a pointer to it.
    MaskFollower(QWidget* dialog, const QPixmap& background)
        : QObject(dialog)
        , m_background(background)
    {
        dialog->installEventFilter(this);
    }

protected:
    // Always returns false, so the dialog still handles every event itself. A resize reapplies the
    // mask only while the dialog is visible, because a Show event applies it when the dialog first
    // appears anyway.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(parent());
        if (watched == dialog && dialog->isWindow()
            && (event->type() == QEvent::Show || (event->type() == QEvent::Resize && dialog->isVisible())))
            applyTranslucencyMask(dialog, m_background);
        return false;
    }

private:
    QPixmap m_background;
};

}  // namespace

QPalette whiteTextPalette(QPalette palette)
{
    // All three colour groups are set, so the text stays white when the window is inactive or the
    // label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));
    return palette;
}

QFont dialogButtonFont(double scale)
{
    QFont font;
    // 75 is Qt's bold weight.
    font.setWeight(75);
    font.setFamily(QStringLiteral("Consolas"));
    font.setPixelSize(scaled(14, scale));
    return font;
}

QToolButton* makeDialogButton(QWidget* parent, const QString& iconPath, const QString& objectName,
                              bool textBesideIcon, double scale)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(iconPath));
    button->setToolButtonStyle(textBesideIcon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    // A 30 x 30 icon on a 100 x 30 button, both multiplied by the scale.
    button->setIconSize(QSize(scaled(30, scale), scaled(30, scale)));
    button->setFixedSize(scaled(100, scale), scaled(30, scale));
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    // The disabled rule comes after the shared style sheet, so a disabled button's grey text
    // replaces the theme colour.
    button->setStyleSheet(MivoMessageBox::buttonStyleSheet(kitThemeColor())
                          + QStringLiteral("QToolButton:disabled{color: rgb(110, 110, 110);}"));
    return button;
}

QHBoxLayout* dialogButtonRow(QWidget* first, QWidget* second)
{
    // Three stretches share the spare width equally, leaving the two buttons with the same gap
    // before, between and after them.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(first);
    row->addStretch();
    row->addWidget(second);
    row->addStretch();
    return row;
}

void paintDialogChrome(QWidget* dialog, const QPixmap& background)
{
    QPainter painter(dialog);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!background.isNull())
        painter.drawPixmap(dialog->rect(), background);
    // A 2-px pen is centred on the rectangle's edges, at x = 1 and x = w - 1, so the stroke covers
    // exactly the outermost 2 pixels on each side.
    painter.setPen(QPen(kitThemeColor(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(1, 1, dialog->width() - 2, dialog->height() - 2);
}

void followTranslucencyMask(QWidget* dialog, const QPixmap& background)
{
    // The follower is owned by the dialog as its Qt parent; the pointer is deliberately not kept.
    new MaskFollower(dialog, background);
}

QPixmap setUpSkinnedDialog(QDialog* dialog, int width, int height, double scale)
{
    // The size is fixed before the flags change and before placement, so the dialog is placed at
    // its final size.
    dialog->setFixedSize(scaled(width, scale), scaled(height, scale));
    QPixmap background(skinPath(QStringLiteral("/skin/dlg.png")));
    dialog->setAttribute(Qt::WA_TranslucentBackground, true);
    // In Qt, changing a window's flags calls setParent and hides the widget; this happens here,
    // before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    followTranslucencyMask(dialog, background);
    placeDialog(dialog);
    return background;
}

KeyFieldDialogParts buildKeyFieldDialog(QDialog* dialog, const QString& title, double scale)
{
    const double s = scale;
    KeyFieldDialogParts parts;
    parts.title = new MivoLabel(title, dialog);
    parts.title->setPalette(whiteTextPalette(dialog->palette()));
    const QString field = skinPath(QStringLiteral("/skin/tabbutton-1.png"));
    // The same picture serves all three button states, so the key field never changes its look.
    parts.keyButton = new MivoPushButton(QVector<QString>{field, field, field}, dialog);
    parts.keyButton->setFixedSize(scaled(300, s), scaled(30, s));
    const QFont font = dialogButtonFont(s);
    parts.ok = makeDialogButton(dialog, QStringLiteral(":/yes_Btn"), QStringLiteral("msgBoxYesBtn"), false, s);
    parts.ok->setFont(font);
    parts.ok->setText(QObject::tr("OK"));
    // OK accepts and Cancel rejects when the button is released, closing the dialog's exec loop.
    QObject::connect(parts.ok, &QToolButton::released, dialog, &QDialog::accept);
    parts.cancel = makeDialogButton(dialog, QStringLiteral(":/no_Btn"), QStringLiteral("msgBoxNoBtn"), true, s);
    parts.cancel->setFont(font);
    parts.cancel->setText(QObject::tr("Cancel"));
    QObject::connect(parts.cancel, &QToolButton::released, dialog, &QDialog::reject);

    auto* titleRow = new QHBoxLayout;
    // The heading is indented 30 px times the scale from the left edge.
    titleRow->addSpacing(scaled(30, s));
    titleRow->addWidget(parts.title);
    titleRow->addStretch();
    auto* keyRow = new QHBoxLayout;
    keyRow->addStretch();
    keyRow->addWidget(parts.keyButton);
    keyRow->addStretch();
    // Giving the dialog as parent installs this column as the dialog's layout; the rows below are
    // nested inside it.
    auto* column = new QVBoxLayout(dialog);
    column->addLayout(titleRow);
    column->addStretch();
    column->addLayout(keyRow);
    column->addStretch();
    column->addLayout(dialogButtonRow(parts.ok, parts.cancel));
    // 20 px times the scale are left below the button row.
    column->addSpacing(scaled(20, s));
    return parts;
}
