#pragma once
// What a window shows as text, for the language tests: every caption, label, check box, radio
// button, tool button and header text of the widgets that are visible and have an area, each with
// whether it fits the room it is drawn in, measured with the font it is painted in: its advance
// across and its whole line box (ascent and descent) up and down. On a skin picture the room is
// the picture's content area (support/skinborders.h), so a caption stays clear of the picture's outline
// and marks. Also the spin boxes and number fields that cannot show their longest value whole,
// and the source texts of a language file, to find a text that is still in the source language.

#include "support/skinborders.h"
#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopathlabel.h"
#include "widgets/mivopushbutton.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QTransform>
#include <QTreeWidget>
#include <QXmlStreamReader>

struct ShownText {
    QWidget* widget;
    QString text;
    bool fits;
    // Where the text is drawn and the room it has, in the widget's coordinates, when measured.
    QRectF needed = QRectF();
    QRectF room = QRectF();
    // Why it does not fit, when that is not a matter of room.
    QString why = QString();
    // The user's data rather than a text of the program (a file's path): in no language.
    bool data = false;
    // The widget's class and object name, and where it is, for a failure message.
    QString describe() const
    {
        QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            name += QLatin1Char('#') + widget->objectName();
        const QRect g = widget->geometry();
        QString out = QStringLiteral("%1 \"%2\" at %3,%4 size %5x%6")
                          .arg(name, text)
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height());
        if (!needed.isNull() && !fits)
            out += QStringLiteral(": drawn in %1,%2 to %3,%4, room %5,%6 to %7,%8")
                       .arg(needed.left(), 0, 'f', 1)
                       .arg(needed.top(), 0, 'f', 1)
                       .arg(needed.right(), 0, 'f', 1)
                       .arg(needed.bottom(), 0, 'f', 1)
                       .arg(room.left(), 0, 'f', 1)
                       .arg(room.top(), 0, 'f', 1)
                       .arg(room.right(), 0, 'f', 1)
                       .arg(room.bottom(), 0, 'f', 1);
        if (!why.isEmpty())
            out += QStringLiteral(": ") + why;
        return out;
    }
};

namespace shown_texts_detail {

inline bool shownOn(QWidget* widget, QWidget* root)
{
    return widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0;
}

// A rectangle of whole pixels as the area it covers (QRect's right() is one pixel short of it).
inline QRectF area(const QRect& r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

// Text drawn with `flags` into `box`, measured with the font's metrics: its advance across and
// its lines' boxes, ascent to descent, up and down.
inline ShownText measured(QWidget* w, const QString& text, const QFont& font, const QRect& box, int flags,
                          const QRectF& room)
{
    const QRectF needed = area(QFontMetrics(font).boundingRect(box, flags, text));
    return {w, text, room.contains(needed), needed, room};
}

// The content area of a skinned button: its rectangle less the marked border of each of its
// pictures (they share their marks). A picture the table does not know makes the room empty.
inline QRectF buttonRoom(const MivoPushButton* b, QString* unknown)
{
    const QRectF r = area(b->rect());
    QRectF room = r;
    for (const QString& path : b->picturePaths()) {
        if (path.isEmpty())
            continue;
        const SkinBorder* border = skinBorder(path);
        if (!border) {
            *unknown = path;
            return {};
        }
        room &= skinContent(*border, r);
    }
    return room;
}

inline void addHeaderTexts(QHeaderView* header, QList<ShownText>& out)
{
    QAbstractItemModel* model = header->model();
    if (!model || header->isHidden())
        return;
    const QFontMetrics fm(header->font());
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0)
            continue;
        const QString text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // The style's section margins: a few pixels on either side.
        const bool fits = fm.horizontalAdvance(text) + 8 <= header->sectionSize(i) && fm.height() <= header->height();
        out.append({header, text, fits});
    }
}

// The text a check box or radio button draws next to its indicator, in the room the style gives
// it (the indicator picture of a style sheet included).
inline ShownText indicatorText(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect contents =
        button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                        &option, button);
    return measured(button, button->text(), button->font(), contents,
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, area(contents) & area(button->rect()));
}

}  // namespace shown_texts_detail

// Every text that `root` and the widgets inside it show now; `sideways` names the buttons whose
// caption is drawn turned (the view buttons).
inline QList<ShownText> shownTexts(QWidget* root, const QList<const QWidget*>& sideways = {})
{
    using namespace shown_texts_detail;
    QList<ShownText> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!shownOn(w, root) || qobject_cast<QLineEdit*>(w))
            continue;
        const QRect r = w->rect();
        if (auto* b = qobject_cast<MivoPushButton*>(w)) {
            const QString text = b->text();
            if (text.isEmpty())
                continue;
            const QFont font = kitFont();
            QString unknown;
            const QRectF room = buttonRoom(b, &unknown);
            if (!unknown.isEmpty()) {
                out.append({w, text, false, {}, {}, QStringLiteral("no marked border known for ") + unknown});
                continue;
            }
            if (sideways.contains(b)) {
                // Sideways captions (the view buttons) are drawn turned by 90 degrees around the
                // centre, into a box twice the button's width.
                QTransform t;
                t.translate(r.width() / 2, r.height() / 2);
                t.rotate(90);
                const QRect box(-(r.width() / 2), -(r.height() / 2), 2 * r.width(), r.height());
                const QRectF needed = t.mapRect(area(QFontMetrics(font).boundingRect(box, Qt::AlignCenter, text)));
                out.append({w, text,
                            room.contains(needed) && QFontMetrics(font).horizontalAdvance(text) <= box.width(),
                            needed, room});
            } else {
                // Centred between 3-pixel margins; what does not fit there is elided.
                ShownText t = measured(w, text, font, r.adjusted(3, 0, -3, 0), Qt::AlignCenter, room);
                if (QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width() - 6) != text) {
                    t.fits = false;
                    t.why = QStringLiteral("elided");
                }
                out.append(t);
            }
        } else if (auto* p = qobject_cast<MivoPathLabel*>(w)) {
            // A message box's text with the files it names: each line as the label lays it out.
            for (const MivoPathLabel::Line& line : p->lines())
                out.append({w, line.text, area(r).contains(line.rect), line.rect, area(r), QString(),
                            line.kind == MivoPathLabel::Line::Path});
        } else if (auto* l = qobject_cast<MivoLabel*>(w)) {
            if (l->m_Text.isEmpty())
                continue;
            int flags = l->m_iAlignment;
            if (l->wordWrap())
                flags |= Qt::TextWordWrap;
            out.append(measured(w, l->m_Text, l->paintFont(), r, flags, area(r)));
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // The dialogs' tool buttons have no picture (their icons are not shipped): the caption
            // has the whole button less the frame.
            if (tool->text().isEmpty())
                continue;
            const bool picture = !tool->icon().pixmap(tool->iconSize()).isNull() &&
                                 tool->toolButtonStyle() != Qt::ToolButtonTextOnly;
            const QFontMetrics fm(tool->font());
            const int needed = fm.horizontalAdvance(tool->text()) + 8 + (picture ? tool->iconSize().width() : 0);
            out.append({w, tool->text(), needed <= r.width() && fm.height() + 2 <= r.height()});
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* button = static_cast<QAbstractButton*>(w);
            if (button->text().isEmpty())
                continue;
            ShownText t = indicatorText(button);
            if (button->sizeHint().width() > r.width()) {
                t.fits = false;
                t.why = QStringLiteral("wider than its box");
            }
            out.append(t);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            out.append({w, button->text(), button->sizeHint().width() <= r.width()});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            out.append({w, label->text(), label->sizeHint().width() <= r.width()});
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            addHeaderTexts(header, out);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            const QString text = tree->headerItem() ? tree->headerItem()->text(0) : QString();
            if (!text.isEmpty() && !tree->isHeaderHidden())
                out.append({tree->header(), text,
                            QFontMetrics(tree->header()->font()).horizontalAdvance(text) + 8 <=
                                tree->header()->width()});
        }
    }
    return out;
}

// The spin boxes and number fields inside `root`, shown now, that cannot show their longest valid
// value whole: the text scrolls, "255" shows as "25" and a prefix is pushed out. The room is what
// the field's text has: its contents less its text margins and the line edit's 2-pixel margins on
// either side, and a pixel for the cursor after the text.
inline QStringList valuesCutOff(QWidget* root)
{
    using namespace shown_texts_detail;
    QStringList out;
    const auto room = [](QLineEdit* edit) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
    };
    const auto check = [&](QWidget* shown, QLineEdit* edit, const QStringList& values) {
        const QFontMetrics fm(edit->font());
        for (const QString& value : values) {
            const int needed = fm.horizontalAdvance(value) + 1;
            const int has = room(edit);
            if (needed > has)
                out << QStringLiteral("%1#%2 at %3,%4 size %5x%6 cannot show \"%7\" whole: needs %8 of %9 pixels")
                           .arg(QString::fromLatin1(shown->metaObject()->className()), shown->objectName())
                           .arg(shown->x())
                           .arg(shown->y())
                           .arg(shown->width())
                           .arg(shown->height())
                           .arg(value)
                           .arg(needed)
                           .arg(has);
        }
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!shownOn(w, root) || w->width() < 2 || w->height() < 2)
            continue;
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            auto* edit = spin->findChild<QLineEdit*>();
            if (!edit)
                continue;
            QStringList values;
            for (int v : {spin->minimum(), spin->maximum()})
                values << spin->prefix() + QString::number(v) + spin->suffix();
            check(spin, edit, values);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                continue;
            const auto* numbers = qobject_cast<const QIntValidator*>(edit->validator());
            if (!numbers)
                continue;
            QStringList values;
            for (int v : {numbers->bottom(), numbers->top()}) {
                const QString text = QString::number(v);
                if (text.size() <= edit->maxLength())
                    values << text;
            }
            check(edit, edit, values);
        }
    }
    return out;
}

// The shown widgets inside `root` that reach into the frame of the skin picture `picture`, which
// `root` paints stretched over itself, without staying inside the frame's content area: what is
// seen of each widget (its rectangle clipped by its parents) must keep clear of the frame's edge
// and its marks.
inline QStringList outsideFrame(QWidget* root, const QString& picture)
{
    using namespace shown_texts_detail;
    const SkinBorder* border = skinBorder(picture);
    if (!border)
        return {QStringLiteral("no marked border known for ") + picture};
    const QRectF whole = area(root->rect());
    const QRectF frame = skinFrame(*border, whole);
    const QRectF content = skinContent(*border, whole);
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || !shownOn(w, root))
            continue;
        QRect seen(w->mapTo(root, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            seen &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
        const QRectF a = area(seen);
        if (a.isEmpty() || !a.intersects(frame) || content.contains(a))
            continue;
        QString name = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            name += QLatin1Char('#') + w->objectName();
        QString text;
        if (auto* skinned = qobject_cast<MivoPushButton*>(w))
            text = skinned->text();
        else if (auto* label = qobject_cast<MivoLabel*>(w))
            text = label->m_Text;
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        out << QStringLiteral("%1 \"%2\" at %3,%4 to %5,%6 leaves the content area %7,%8 to %9,%10 of its frame")
                   .arg(name, text)
                   .arg(a.left())
                   .arg(a.top())
                   .arg(a.right())
                   .arg(a.bottom())
                   .arg(content.left(), 0, 'f', 1)
                   .arg(content.top(), 0, 'f', 1)
                   .arg(content.right(), 0, 'f', 1)
                   .arg(content.bottom(), 0, 'f', 1);
    }
    return out;
}

// The entries of the fixed-width menus inside `root` that need more room than the menu gives
// them: the menus are sized by the pages, not by their entries, and their items have 20 pixels
// of padding on either side.
inline QStringList menuEntriesCutOff(QWidget* root)
{
    QStringList out;
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        if (menu->minimumWidth() != menu->maximumWidth())
            continue;
        for (QAction* a : menu->actions()) {
            QString text = a->text();
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            if (text.isEmpty())
                continue;
            const int needed = QFontMetrics(a->font()).horizontalAdvance(text) + 40;
            if (needed > menu->maximumWidth())
                out << QStringLiteral("menu \"%1\" cut off: \"%2\" needs %3 of %4 pixels")
                           .arg(menu->title(), text)
                           .arg(needed)
                           .arg(menu->maximumWidth());
        }
    }
    return out;
}

// The texts `root` holds without showing them now: every tool tip, and the entries and titles of
// its menus except those of `skip`.
inline QList<ShownText> heldTexts(QWidget* root, const QList<const QMenu*>& skip = {})
{
    QList<ShownText> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->toolTip().isEmpty())
            out.append({w, w->toolTip(), true});
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu || skip.contains(menu))
            continue;
        if (!menu->title().isEmpty())
            out.append({w, menu->title(), true});
        for (QAction* a : menu->actions())
            if (!a->text().isEmpty())
                out.append({w, a->text(), true});
    }
    return out;
}

// A language file's source texts whose translation there differs from the source (a window in
// that language must not show them), and its translations.
struct LanguageTexts {
    QStringList sources;
    QSet<QString> translations;
};

inline LanguageTexts readLanguageTexts(const QString& tsPath)
{
    LanguageTexts out;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            if (translation.isEmpty())
                continue;
            out.translations << translation;
            if (translation != source && !out.sources.contains(source))
                out.sources << source;
        }
    }
    return out;
}

// The texts that still hold one of the language's translated source texts as a word of its own
// (texts shorter than two letters and those without a letter are no evidence). A text that is
// itself one of the language's translations is taken as translated: German "Profile" is the
// translation of "Profile Menu", not the source text "Profile". The user's data (a path) is in no language.
inline QStringList untranslatedTexts(const QList<ShownText>& texts, const LanguageTexts& language)
{
    QStringList found;
    for (const QString& source : language.sources) {
        const QString trimmed = source.trimmed();
        if (trimmed.size() < 2 || !trimmed.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            continue;
        const QRegularExpression word(QStringLiteral("(^|\\W)") + QRegularExpression::escape(trimmed) +
                                      QStringLiteral("($|\\W)"));
        for (const ShownText& t : texts)
            if (!t.data && !language.translations.contains(t.text) && t.text.contains(word))
                found << t.describe() + QStringLiteral(" holds the source text \"") + source + QLatin1Char('"');
    }
    return found;
}
