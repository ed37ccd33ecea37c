/*
 * Builds gallery pages that show the custom widget kit at a chosen scale. Each page function sets
 * the global UI scale and makes a fixed-size dark page through makePage. It then places widgets at
 * coordinates in design units, which setScaledGeometry or scaled() convert by the scale. The
 * caption, slotButton and tabButton helpers give repeated pieces a shared skin and size. The boxes
 * page keeps pictures of message boxes grabbed off-screen, plus buttons that open each box live.
 */
#include "gallerypages.h"

#include "storage/paths.h"
#include "storage/settings.h"
#include "widgets/kitstyle.h"
#include "widgets/menustyle.h"
#include "widgets/mivoaction.h"
#include "widgets/mivolabel.h"
#include "widgets/mivolineedit.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessbar.h"
#include "widgets/mivopushbutton.h"
#include "widgets/mivoslider.h"
#include "widgets/mivotwobarslider.h"
#include "widgets/uiscale.h"

#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QTimer>

namespace {

// Background colour of every gallery page.
const QColor kPageColour(18, 20, 23);

// Resolves a file name under "/skin/" through skinPath.
QString skin(const QString& name)
{
    return skinPath(QStringLiteral("/skin/") + name);
}

// The scale is stored on the page as a property. Auto-fill is needed for the palette's Window
// colour to be painted at all.
QWidget* makePage(double scale, int baseWidth, int baseHeight, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setProperty(kPageScaleProperty, scale);
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, kPageColour);
    pal.setColor(QPalette::WindowText, Qt::white);
    page->setPalette(pal);
    page->setFixedSize(scaled(baseWidth, scale), scaled(baseHeight, scale));
    return page;
}

// A single-line label, 20 design units high, grey unless another colour is given.
MivoLabel* caption(QWidget* page, double scale, const QString& text, int x, int y, int w,
                   QColor colour = QColor(150, 158, 168))
{
    auto* label = new MivoLabel(text, page);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    setScaledGeometry(label, scale, x, y, w, 20);
    return label;
}

// Checkable profile-slot button, 152 by 28 design units, whose third state reuses the second
// image.
MivoPushButton* slotButton(QWidget* page, double scale, const QString& text, int x, int y)
{
    auto* b = new MivoPushButton({skin("profile_edit_name_1.png"), skin("profile_edit_name_2.png"),
                                  skin("profile_edit_name_2.png")},
                                 page);
    b->setText(text);
    b->setCheckable(true);
    setScaledGeometry(b, scale, x, y, 152, 28);
    return b;
}

// Themed tab button, 154 by 29 design units unless given other sizes.
MivoPushButton* tabButton(QWidget* page, double scale, const QString& text, int x, int y,
                          int w = 154, int h = 29)
{
    auto* b = new MivoPushButton(
        {skin("tabbutton-1.png"), skin("tabbutton-3.png"), skin("tabbutton-2.png")}, page);
    b->setThemed(true);
    b->setText(text);
    setScaledGeometry(b, scale, x, y, w, h);
    return b;
}

}  // namespace

// Sets the scale first, so the widgets created below are made at it.
QWidget* makeWidgetsPage(double scale, QWidget* parent)
{
    setUiScale(scale);
    QWidget* page = makePage(scale, 999, 640, parent);
    const QColor accent = kitThemeColor();

    // Two decimals, so a scale of 1.5 reads "SCALE 1.50".
    caption(page, scale, QStringLiteral("WIDGET KIT  -  SCALE %1").arg(scale, 0, 'f', 2), 20, 12,
            500, Qt::white);

    // Skinned push buttons: onboard-slot style.
    caption(page, scale, QStringLiteral("MivoPushButton"), 20, 44, 170);
    // The five slot buttons follow the order of the caption below them: selected, normal, pressed,
    // elided, disabled.
    MivoPushButton* slot1 = slotButton(page, scale, QStringLiteral("PROFILE 1"), 20, 70);
    slot1->setChecked(true);
    slotButton(page, scale, QStringLiteral("PROFILE 2"), 20, 104);
    slotButton(page, scale, QStringLiteral("PROFILE 3"), 20, 138)->setCurIndex(2);
    slotButton(page, scale, QStringLiteral("A VERY LONG PROFILE NAME THAT IS CUT"), 20, 172);
    slotButton(page, scale, QStringLiteral("PROFILE 5"), 20, 206)->setButtonEnabled(false);
    caption(page, scale, QStringLiteral("selected / normal / pressed / elided / disabled"), 20, 238,
            330);

    // Themed buttons: the accent comes from the theme colour.
    caption(page, scale, QStringLiteral("themed"), 200, 44, 170);
    tabButton(page, scale, QStringLiteral("LIGHTING"), 200, 70);
    MivoPushButton* tab2 = tabButton(page, scale, QStringLiteral("CUSTOMIZE"), 200, 104);
    tab2->setCheckable(true);
    tab2->setChecked(true);
    tabButton(page, scale, QStringLiteral("DPI"), 200, 138)->setCurIndex(2);
    tabButton(page, scale, QStringLiteral("MACRO"), 200, 172)->setButtonEnabled(false);
    // A 30 by 30 round button, checked so its round highlight shows.
    MivoPushButton* round = tabButton(page, scale, QStringLiteral("7"), 200, 206, 30, 30);
    round->setRoundHighlight(true);
    round->setChecked(true);

    // Index marks and vertical text.
    caption(page, scale, QStringLiteral("index marks, vertical text"), 380, 44, 230);
    slotButton(page, scale, QStringLiteral("DPI UP"), 380, 70)->setIndexMark(0xFD);
    slotButton(page, scale, QStringLiteral("DPI DOWN"), 380, 104)->setIndexMark(0xFE);
    slotButton(page, scale, QStringLiteral("STAGE"), 380, 138)->setIndexMark(3);
    // A tall narrow button, 29 by 96, to hold vertical text.
    MivoPushButton* vertical = tabButton(page, scale, QStringLiteral("FRONT"), 545, 70, 29, 96);
    vertical->setVerticalText(true);

    // Slider, progress bars.
    caption(page, scale, QStringLiteral("MivoSlider"), 620, 44, 300);
    auto* slider = new MivoSlider(page);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(1, 20);
    slider->setValue(12);
    setScaledGeometry(slider, scale, 620, 70, 330, 24);

    caption(page, scale, QStringLiteral("MivoProcessbar"), 620, 104, 300);
    // The chunk colour is built from the theme accent's red, green and blue, so both bars follow
    // the theme.
    const QString barSheet =
        QStringLiteral("QProgressBar{border:1px solid rgb(58,63,71);border-radius:2px;"
                       "background:rgb(27,29,33);}QProgressBar::chunk{background:rgb(%1,%2,%3);}")
            .arg(accent.red())
            .arg(accent.green())
            .arg(accent.blue());
    auto* battery = new MivoProcessbar(page);
    battery->setRange(0, 100);
    battery->setValue(76);
    // Hides QProgressBar's own percentage text; the bars carry their own strings through setText.
    battery->setTextVisible(false);
    battery->setStyleSheet(barSheet);
    battery->setText(QStringLiteral("76%"));
    setScaledGeometry(battery, scale, 620, 130, 150, 22);
    auto* off = new MivoProcessbar(page);
    off->setRange(0, 100);
    off->setValue(0);
    off->setTextVisible(false);
    off->setStyleSheet(barSheet);
    off->setText(QStringLiteral("MOUSE OFF"));
    setScaledGeometry(off, scale, 790, 130, 150, 22);

    // Labels.
    caption(page, scale, QStringLiteral("MivoLabel"), 620, 166, 300);
    auto* plain = new MivoLabel(QStringLiteral("Plain label, left and centred"), page);
    setScaledGeometry(plain, scale, 620, 190, 330, 22);
    auto* filled = new MivoLabel(QStringLiteral("Dark fill, centred"), page);
    filled->setBackgroundFill(true);
    // Alignment is set through the public field directly.
    filled->m_iAlignment = Qt::AlignCenter;
    setScaledGeometry(filled, scale, 620, 216, 330, 24);
    auto* wrapped = new MivoLabel(
        QStringLiteral("A wrapped label: the text breaks at word boundaries, or anywhere when a "
                       "word is longer than the line."),
        page);
    wrapped->setWordWrap(true);
    wrapped->setBackgroundFill(true);
    setScaledGeometry(wrapped, scale, 620, 244, 330, 48);
    auto* smaller = new MivoLabel(QStringLiteral("Font size lowered by 3"), page);
    smaller->setFontSizeDecrease(3);
    setScaledGeometry(smaller, scale, 620, 296, 220, 20);
    auto* number = new MivoLabel(page);
    number->setNumber(-5);
    number->m_iAlignment = Qt::AlignRight | Qt::AlignVCenter;
    QPalette numberPalette = number->palette();
    numberPalette.setColor(QPalette::WindowText, accent);
    number->setPalette(numberPalette);
    setScaledGeometry(number, scale, 850, 296, 100, 20);

    // Two-bar DPI slider.
    caption(page, scale, QStringLiteral("MivoTwoBarSlider  (X and Y apart, then linked)"), 20, 290,
            400);
    auto* pair = new MivoTwoBarSlider(page, 75, 1);
    setScaledGeometry(pair, scale, 20, 316, 331, 30);
    // The first slider shows X and Y apart with different values; the second is linked, with equal
    // values.
    pair->setSingleMode(false);
    pair->setValues(20, 50);
    pair->updateStyle();
    auto* linked = new MivoTwoBarSlider(page, 75, 1);
    setScaledGeometry(linked, scale, 20, 360, 331, 30);
    linked->setSingleMode(true);
    linked->setValues(40, 40);
    linked->updateStyle();

    // Line edit.
    caption(page, scale, QStringLiteral("MivoLineEdit"), 380, 290, 200);
    auto* edit = new MivoLineEdit(page);
    edit->setText(QStringLiteral("120"));
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:rgb(27,29,33);color:white;border:1px "
                                       "solid rgb(58,63,71);padding:0 4px;}"));
    edit->setFont(kitFont());
    setScaledGeometry(edit, scale, 380, 316, 120, 26);

    // Menu with MivoActions, in the menu style sheet: a button opens it, and a picture of it
    // stands beside.
    caption(page, scale, QStringLiteral("MivoAction in the menu style"), 380, 360, 300);
    auto* menuButton = tabButton(page, scale, QStringLiteral("MODE 1"), 380, 386, 150, 29);
    auto* menu = new QMenu(page);
    menu->setStyleSheet(menuStyleSheet());
    // Matches the 150-unit width of the button that opens the menu.
    menu->setFixedWidth(scaled(150, scale));
    for (int i = 1; i <= 5; ++i) {
        // The actions have no parent: the page deletes them with itself.
        auto* action = new MivoAction(QStringLiteral("MODE %1").arg(i), menu);
        QObject::connect(page, &QObject::destroyed, [action] { delete action; });
        menu->addAction(action);
    }
    // value(1) picks the second action, "MODE 2", and yields nullptr if the list is shorter.
    menu->setActiveAction(menu->actions().value(1));
    menuButton->setMenu(menu);
    auto* menuPicture = new QLabel(page);
    // Polishing and resizing before grab() make the picture show the style sheet and the full list
    // without the menu ever being shown.
    menu->ensurePolished();
    menu->adjustSize();
    menuPicture->setPixmap(menu->grab());
    menuPicture->move(scaled(545, scale), scaled(386, scale));
    menuPicture->adjustSize();

    // The busy animation.
    caption(page, scale, QStringLiteral("Busy animation  (:/skin/loading.gif)"), 720, 360, 260);
    auto* busy = new QLabel(page);
    // The movie is parented to its label and goes with it.
    auto* movie = new QMovie(QStringLiteral(":/skin/loading.gif"), QByteArray(), busy);
    busy->setMovie(movie);
    movie->start();
    busy->setGeometry(scaled(740, scale), scaled(386, scale), 128, 128);

    return page;
}

// Sets the scale first, as the widgets page does.
QWidget* makeBoxesPage(double scale, QWidget* parent)
{
    setUiScale(scale);
    const int gap = 20;
    // Two columns of 478-unit boxes with three gaps make 1016 units across; two rows of 309 with
    // three gaps plus 100 for the title and buttons make 778 down.
    QWidget* page = makePage(scale, 478 * 2 + gap * 3, 309 * 2 + gap * 3 + 100, parent);
    caption(page, scale, QStringLiteral("MivoMessageBox  -  SCALE %1").arg(scale, 0, 'f', 2), 20,
            12, 500, Qt::white);

    struct Sample {
        int type;
        QString text;
    };
    const Sample samples[4] = {
        {1, QStringLiteral("Do you want to upgrade the firmware?")},
        {2, QStringLiteral("AT LEAST ONE CLICK FUNCTION TO BE RETAINED.")},
        {3, QStringLiteral("Send data failed, please try again.")},
        {4, QStringLiteral("Dongle Disconnect!")},
    };
    for (int i = 0; i < 4; ++i) {
        // A local box with no parent, rendered once by grab() and destroyed at the end of the
        // pass; only its picture stays on the page.
        MivoMessageBox box(samples[i].type, QString(), QStringLiteral("Warning"), samples[i].text,
                           nullptr, nullptr, Qt::FramelessWindowHint);
        box.ensurePolished();
        auto* picture = new QLabel(page);
        picture->setPixmap(box.grab());
        // Column i % 2 and row i / 2. For i = 3 that gives x = 20 + 498 = 518 and y = 50 + 329 =
        // 379 design units.
        picture->move(scaled(gap + (i % 2) * (478 + gap), scale),
                      scaled(50 + (i / 2) * (309 + gap), scale));
        picture->adjustSize();

        // A button to open the box for real.
        auto* open = tabButton(page, scale, QStringLiteral("OPEN TYPE %1").arg(samples[i].type),
                               gap + i * 160, 50 + 2 * (309 + gap) + 6, 150, 29);
        // Copied out so the lambda keeps its own type and text.
        const int type = samples[i].type;
        const QString text = samples[i].text;
        // With page as context, the connection ends when the page is destroyed.
        QObject::connect(open, &QPushButton::clicked, page, [page, scale, type, text] {
            // The scale is set again because the other page may have set its own since this page
            // was built.
            setUiScale(scale);
            // Type 4 waits for the receiver, which "arrives" three seconds later: the box closes itself.
            bool arrived = false;
            // The flag and the timer live on the stack for the whole exec() below; its event loop
            // fires the timer.
            QTimer arrival;
            arrival.setSingleShot(true);
            QObject::connect(&arrival, &QTimer::timeout, [&arrived] { arrived = true; });
            // Left empty for types 1 to 3, so only type 4 gets an arrival check.
            MivoMessageBox::ArrivalCheck check;
            if (type == 4) {
                check = [&arrived] { return arrived; };
                arrival.start(3000);
            }
            MivoMessageBox live(type, QString(), QStringLiteral("Warning"), text, page->window(), check,
                                Qt::FramelessWindowHint);
            // Blocks in the box's own event loop until it closes.
            live.exec();
        });
    }
    return page;
}
