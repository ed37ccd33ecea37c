/*
 * Builds the skinned message box in its constructor. The picture, heading and message labels and
 * the buttons are created, coloured from the theme and laid out so that the message fills the
 * picture's text area and the buttons sit in its footer. exec() either runs the dialog or, while
 * the test seam has answers queued or answers unqueued boxes, records the box and returns an
 * answer without showing it. A box given an arrival check polls it through a chain of single-shot
 * timers. Painting draws the background and a theme-coloured border, and the translucency mask
 * follows the background.
 */
#include "widgets/mivomessagebox.h"

#include "platform/timers.h"
#include "widgets/dialogplace.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopathlabel.h"
#include "widgets/uiscale.h"
#include "widgets/widgetslog.h"
#include "widgets/windowmask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QVector<int>& testAnswers()
{
    static QVector<int> answers;
    return answers;
}

QVector<MivoMessageBox::Shown>& shownForTest()
{
    static QVector<MivoMessageBox::Shown> shown;
    return shown;
}

// clearTestAnswers leaves this flag as it is; only setAnswerUnqueuedForTest changes it.
bool answerUnqueuedForTest = false;

// This call also outlives clearTestAnswers; only setWhileUpForTest replaces or empties it.
std::function<void()>& whileUpForTest()
{
    static std::function<void()> call;
    return call;
}

// Types 1 to 3 share the warning picture and 4 has the receiver picture; any other type gets an
// empty path and so no picture.
QString pictureFor(int type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
        return QStringLiteral("/skin/warn.png");
    case 4:
        return QStringLiteral("/skin/dongle2.png");
    default:
        return QString();
    }
}

// The text area of the background picture "dlg.png" (478 x 309), in its own pixels: the heading
// band and the rule under it end at y 58, the footer where the buttons sit begins at y 224, and
// the corner mark at the top right begins at x 440. The message keeps 4 pixels clear of each.
constexpr int kTextAreaTop = 62;
constexpr int kTextAreaBottom = 220;
constexpr int kTextAreaRight = 436;

}  // namespace

MivoMessageBox::MivoMessageBox(int type, const QString& windowTitle, const QString& heading,
                               const QString& text, QWidget* parent, ArrivalCheck deviceArrived,
                               Qt::WindowFlags flags)
    : MivoMessageBox(type, windowTitle, heading, text, QStringList(), parent, std::move(deviceArrived), flags)
{
}

MivoMessageBox::MivoMessageBox(int type, const QString& windowTitle, const QString& heading,
                               const QString& text, const QStringList& paths, QWidget* parent,
                               ArrivalCheck deviceArrived, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_iType(type)
    , m_deviceArrived(std::move(deviceArrived))
    , m_Heading(heading)
    , m_Message(text)
    , m_Paths(paths)
{
    const double s = uiScale();
    // Sizes below are pixels of dlg.png, each passed through scaled() with the one UI scale read
    // here.
    setFixedSize(scaled(478, s), scaled(309, s));
    // A missing picture leaves m_Background null; the paint then skips it and draws only the
    // border.
    m_Background = QPixmap(skinPath(QStringLiteral("/skin/dlg.png")));
    setAttribute(Qt::WA_TranslucentBackground, true);

    // Widgets.
    const int pictureSide = scaled(45, s);
    m_pPictureLabel = new QLabel(this);
    m_pPictureLabel->setFixedSize(pictureSide, pictureSide);
    const QString picturePath = pictureFor(type);
    // A type without a picture, or a picture that fails to load, leaves the label empty but still
    // holding its square in the row.
    if (!picturePath.isEmpty()) {
        const QPixmap picture(skinPath(picturePath));
        if (!picture.isNull())
            m_pPictureLabel->setPixmap(picture.scaled(pictureSide, pictureSide, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
    }

    m_AccentColor = kitThemeColor();

    // The font of the labels and buttons is weight 75, Qt's bold, at 14 pixels before scaling.
    QFont font;
    font.setWeight(75);
    // The family stays as named; fontconfig picks the nearest installed font.
    font.setFamily(QStringLiteral("Consolas"));
    font.setPixelSize(scaled(14, s));

    // White window text in every colour group, so the labels read alike whether the box is active,
    // inactive or disabled.
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::WindowText, QBrush(Qt::white, Qt::SolidPattern));

    m_pHeadingLabel = new MivoLabel(heading, this);
    m_pHeadingLabel->QLabel::setWordWrap(true);
    m_pHeadingLabel->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_pHeadingLabel->update();
    m_pHeadingLabel->setFont(font);
    m_pHeadingLabel->setObjectName(QStringLiteral("msgBoxInfoLabel1"));
    m_pHeadingLabel->setPalette(pal);
    m_pHeadingLabel->setGeometry(scaled(20, s), scaled(20, s), scaled(300, s), scaled(20, s));

    // With paths, a MivoPathLabel lays out the message and the paths together; the rest of the
    // setup is the same for both kinds.
    m_pTextLabel = paths.isEmpty() ? new MivoLabel(text, this) : new MivoPathLabel(text, paths, this);
    m_pTextLabel->QLabel::setWordWrap(true);
    m_pTextLabel->adjustSize();
    // The qualified call above sets QLabel's flag; this plain one sets MivoLabel's, the one its
    // paint reads.
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->m_iAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_pTextLabel->update();
    m_pTextLabel->setFont(font);
    m_pTextLabel->setObjectName(QStringLiteral("msgBoxInfoLabel2"));
    m_pTextLabel->setPalette(pal);

    const QString sheet = buttonStyleSheet(m_AccentColor);
    const QSize buttonSize(scaled(100, s), scaled(30, s));
    const QSize iconSize(scaled(30, s), scaled(30, s));

    m_pFirstButton = new QToolButton(this);
    m_pFirstButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pFirstButton->setIconSize(iconSize);
    m_pFirstButton->setFixedSize(buttonSize);
    m_pFirstButton->setFont(font);
    m_pFirstButton->setObjectName(QStringLiteral("msgBoxYesBtn"));
    m_pFirstButton->setFocusPolicy(Qt::NoFocus);
    m_pFirstButton->setStyleSheet(sheet);
    m_pFirstButton->setText(type == 1 ? tr("Yes") : tr("Ok"));
    // Uses released rather than clicked: the answer comes when the button is let go, even outside
    // it.
    connect(m_pFirstButton, SIGNAL(released()), this, SLOT(accept()));

    m_pSecondButton = new QToolButton(this);
    if (type == 1) {
        m_pSecondButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_pSecondButton->setIconSize(iconSize);
        m_pSecondButton->setFixedSize(buttonSize);
        m_pSecondButton->setText(tr("No"));
        m_pSecondButton->setFont(font);
        m_pSecondButton->setObjectName(QStringLiteral("msgBoxNoBtn"));
        m_pSecondButton->setFocusPolicy(Qt::NoFocus);
        m_pSecondButton->setStyleSheet(sheet);
        connect(m_pSecondButton, SIGNAL(released()), this, SLOT(reject()));
    } else {
        // Outside a question the second button still exists, so secondButton() is never null, but
        // it has no size and stays out of the layout.
        m_pSecondButton->setFixedSize(0, 0);
    }

    // Layout: the picture and the message in the text area, the buttons in the footer below it.
    auto* row1 = new QHBoxLayout;
    row1->addSpacing(scaled(30, s));
    row1->addWidget(m_pPictureLabel);
    row1->addSpacing(scaled(30, s));
    row1->addWidget(m_pTextLabel);
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    row2->addWidget(m_pFirstButton);
    if (type == 1) {
        row2->addStretch();
        row2->addWidget(m_pSecondButton);
    }
    row2->addStretch();
    auto* column = new QVBoxLayout;
    setLayout(column);
    // The style's margins at the left and the bottom; the text area sets the top and the right.
    QMargins margins = column->contentsMargins();
    margins.setTop(scaled(kTextAreaTop, s));
    // The right margin ends the message where the corner mark begins: 478 - 436 = 42 at scale 1.
    margins.setRight(width() - scaled(kTextAreaRight, s));
    column->setContentsMargins(margins);
    column->setSpacing(0);
    // At scale 1 with a bottom margin of 9, the buttons start at 309 - 9 - 30 - 30 = 240. The gap
    // under the picture row is then 240 - 220 = 20, and the row keeps 309 - 62 - 9 - 20 - 30 - 30
    // = 158 pixels, y 62 to 220, the text area exactly.
    const int buttonsTop = height() - margins.bottom() - scaled(30, s) - buttonSize.height();
    column->addLayout(row1);
    // qMax keeps the gap from going negative should the footer start above the text area's bottom.
    column->addSpacing(qMax(0, buttonsTop - scaled(kTextAreaBottom, s)));
    column->addLayout(row2);
    column->addSpacing(scaled(30, s));

    setWindowTitle(windowTitle);
    placeDialog(this);

    // Polling starts only when a check is given; the first check falls due 100 ms later, once an
    // event loop runs.
    if (m_deviceArrived)
        checkForArrivalLater();
}

void MivoMessageBox::checkForArrivalLater()
{
    startSingleShot(100, this, [this] {
        GetPlugInSignal();
        // result() is Rejected before exec() returns and after a No, so checking goes on; only an
        // accept ends the chain.
        if (result() != QDialog::Accepted)
            checkForArrivalLater();
    });
}

QString MivoMessageBox::buttonStyleSheet(const QColor& accent)
{
    // Only the border colour follows the accent: an accent of rgb(0, 128, 255) gives border: 1px
    // rgb(0, 128, 255), while the black background and white text are fixed.
    return QString::asprintf(
        "QToolButton{background: rgb(0, 0, 0); color: rgb(255, 255, 255);                       "
        "border-radius: 3px;  border: 1px rgb(%d, %d, %d);                       border-style: "
        "outset;}",
        accent.red(), accent.green(), accent.blue());
}

int MivoMessageBox::exec()
{
    QVector<int>& answers = testAnswers();
    // The seam acts while answers wait or while unqueued boxes are to be answered; otherwise the
    // real dialog runs.
    if (!answers.isEmpty() || answerUnqueuedForTest) {
        shownForTest().append(Shown{m_iType, m_Heading, m_Message, m_Paths, bool(m_deviceArrived)});
        if (whileUpForTest())
            whileUpForTest()();
        // This is checked after the call, so an answer the call itself queues is the one taken.
        if (answers.isEmpty())
            qCWarning(lcWidgets) << "message box with no answer queued, answered No:" << m_Message << m_Paths;
        const int answer = answers.isEmpty() ? int(QDialog::Rejected) : answers.takeFirst();
        // setResult lets callers that read result() after exec() see the same answer.
        setResult(answer);
        return answer;
    }
    return QDialog::exec();
}

void MivoMessageBox::queueTestAnswer(int answer)
{
    testAnswers().append(answer);
}

void MivoMessageBox::setAnswerUnqueuedForTest(bool on)
{
    answerUnqueuedForTest = on;
}

void MivoMessageBox::setWhileUpForTest(std::function<void()> call)
{
    whileUpForTest() = std::move(call);
}

void MivoMessageBox::clearTestAnswers()
{
    testAnswers().clear();
    shownForTest().clear();
}

int MivoMessageBox::pendingTestAnswers()
{
    return testAnswers().size();
}

QVector<MivoMessageBox::Shown> MivoMessageBox::takeShownForTest()
{
    QVector<Shown> shown;
    shown.swap(shownForTest());
    return shown;
}

void MivoMessageBox::GetPlugInSignal()
{
    // Accepting sets result() to Accepted, which also keeps checkForArrivalLater from scheduling
    // another check.
    if (m_deviceArrived && m_deviceArrived())
        accept();
}

void MivoMessageBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!m_Background.isNull())
        painter.drawPixmap(QRect(0, 0, width(), height()), m_Background);
    painter.setPen(QPen(m_AccentColor, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen, centred one pixel in, covers the two outermost pixels of each edge: x 0 to
    // 2 and 476 to 478 at width 478.
    painter.drawRect(1, 1, width() - 2, height() - 2);
    painter.end();
    QDialog::paintEvent(event);
}

void MivoMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only as a window of its own; a box embedded as a child gets no mask.
    if (isWindow())
        applyTranslucencyMask(this, m_Background);
}

void MivoMessageBox::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isVisible() && isWindow())
        applyTranslucencyMask(this, m_Background);
}
