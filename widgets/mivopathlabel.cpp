/*
 * Paints a message followed by file paths, one to a line, fitted into the label's rectangle.
 * layOut wraps the message and shortens each path in the middle to the width. It stops adding
 * lines when the height runs out and ends with a count of the paths left over. paintEvent and
 * lines() both rebuild that layout from the current text, font and size, so the rectangles lines()
 * reports are where a paint in the same state draws.
 */
#include "widgets/mivopathlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A path as it may be shown on one line.
QString shownPath(const QString& path)
{
    QString out = path;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        // Control characters and the line and paragraph separators become U+FFFD, so a name
        // holding a tab or a newline still takes exactly one line.
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar::ReplacementCharacter;
    }
    return out;
}

std::unique_ptr<QTextLayout> oneLine(const QString& text, const QFont& font, int width)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    // A path reads from the root to the file name whatever script its names are in.
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// The text on one line, shortened as `mode` says until its advance fits `width` as the layout
// measures it.
std::unique_ptr<QTextLayout> fittedLine(const QString& text, Qt::TextElideMode mode, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    std::unique_ptr<QTextLayout> layout = oneLine(text, font, width);
    // elidedText measures with QFontMetrics, which can differ from the layout, so the target
    // shrinks by a 64th of the width (at least 1) until the layout agrees: at width 300 it tries
    // 300, 296, 292 and so on.
    for (int room = width; layout->lineAt(0).naturalTextWidth() > width && room > 0; room -= qMax(1, width / 64))
        layout = oneLine(metrics.elidedText(text, mode, room), font, width);
    // If no room down to 0 fits, the line is left empty rather than running past the width.
    if (layout->lineAt(0).naturalTextWidth() > width)
        layout = oneLine(QString(), font, width);
    return layout;
}

// The lines of a paint, with the text layouts they belong to.
struct Block {
    struct Entry {
        QTextLine line;
        qreal y = 0;  // top of the line in the block
        MivoPathLabel::Line::Kind kind = MivoPathLabel::Line::Message;
        QString text;
    };
    // A QTextLine is only a handle into its layout, so the layouts live here as long as the
    // entries; unique_ptr keeps each layout in place while the vector grows.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<Entry> entries;
    qreal height = 0;

    void add(QTextLine line, MivoPathLabel::Line::Kind kind, const QString& text)
    {
        entries.push_back({line, height, kind, text});
        height += line.height();
    }
    void add(std::unique_ptr<QTextLayout> layout, MivoPathLabel::Line::Kind kind)
    {
        add(layout->lineAt(0), kind, layout->text());
        layouts.push_back(std::move(layout));
    }
};

Block layOut(const QString& message, const QStringList& paths, const QFont& font, const QSize& size)
{
    Block block;
    const int width = size.width();
    const qreal room = size.height();
    if (width <= 0 || room <= 0)
        return block;
    const auto more = [&](int n) {
        return fittedLine(MivoPathLabel::tr("... and %n more", nullptr, n), Qt::ElideRight, font, width);
    };
    const int count = int(paths.size());

    // The message, wrapped; with paths, it leaves room for the line that counts them.
    const qreal reserve = count > 0 ? more(count)->lineAt(0).height() : 0;
    if (!message.isEmpty()) {
        QString text = message;
        // QTextLayout breaks lines at LineSeparator, not at '\n'.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        std::vector<QTextLine> lines;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
            lines.push_back(line);
        }
        layout->endLayout();
        for (const QTextLine& line : lines) {
            if (block.height + line.height() + reserve > room)
                break;
            block.add(line, MivoPathLabel::Line::Message, text.mid(line.textStart(), line.textLength()));
        }
        block.layouts.push_back(std::move(layout));
    }

    // Each path while it fits with the count of those after it.
    int shown = 0;
    for (; shown < count; ++shown) {
        std::unique_ptr<QTextLayout> path = fittedLine(shownPath(paths[shown]), Qt::ElideMiddle, font, width);
        const int after = count - shown - 1;
        const qreal below = after > 0 ? more(after)->lineAt(0).height() : 0;
        // With 4 paths, 17-pixel lines, room 158 and a message using 102, two paths fit (136); the
        // third would need 170 with its count line, so "... and 2 more" ends the block at 153.
        if (block.height + path->lineAt(0).height() + below > room)
            break;
        block.add(std::move(path), MivoPathLabel::Line::Path);
    }
    if (shown < count) {
        std::unique_ptr<QTextLayout> last = more(count - shown);
        if (block.height + last->lineAt(0).height() <= room)
            block.add(std::move(last), MivoPathLabel::Line::More);
    }
    return block;
}

// Where the block starts: centred up and down, on a whole pixel.
qreal blockTop(const Block& block, int height)
{
    // floor keeps the lines on whole pixels: (158 - 153) / 2 = 2.5 starts the block at 2.
    return std::floor(qMax<qreal>(0, (height - block.height) / 2));
}

}  // namespace

MivoPathLabel::MivoPathLabel(const QString& text, const QStringList& paths, QWidget* parent)
    : MivoLabel(text, parent)
    , m_Paths(paths)
{
}

QVector<MivoPathLabel::Line> MivoPathLabel::lines() const
{
    const Block block = layOut(m_Text, m_Paths, paintFont(), size());
    const qreal top = blockTop(block, height());
    QVector<Line> out;
    for (const Block::Entry& e : block.entries) {
        // The natural rectangle is moved by the same offset the paint uses, so each rectangle is
        // where that line is drawn in the label.
        out.append({e.kind, e.text, e.line.naturalTextRect().translated(0, top + e.y)});
    }
    return out;
}

void MivoPathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // QTextLine draws with the painter's pen, so the palette's window-text colour is set on it
    // here.
    painter.setPen(palette().color(QPalette::WindowText));
    const Block block = layOut(m_Text, m_Paths, paintFont(), size());
    const qreal top = blockTop(block, height());
    for (const Block::Entry& e : block.entries)
        e.line.draw(&painter, QPointF(0, top + e.y));
}
