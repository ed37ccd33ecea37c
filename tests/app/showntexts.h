#pragma once
// What a window shows as text, for the language tests: every caption, label, check box, radio
// button, tool button and header text of the widgets that are visible and have an area, each with
// whether it fits the room it is drawn in (measured with the font it is painted in). Also the
// source texts of a language file, to find a text that is still in the source language.

#include "widgets/kitstyle.h"
#include "widgets/mivolabel.h"
#include "widgets/mivopushbutton.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <QTransform>
#include <QTreeWidget>
#include <QXmlStreamReader>

struct ShownText {
    QWidget* widget;
    QString text;
    bool fits;
    // The widget's class and object name, and where it is, for a failure message.
    QString describe() const
    {
        QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            name += QLatin1Char('#') + widget->objectName();
        const QRect g = widget->geometry();
        return QStringLiteral("%1 \"%2\" at %3,%4 size %5x%6")
            .arg(name, text)
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height());
    }
};

namespace shown_texts_detail {

inline bool shownOn(QWidget* widget, QWidget* root)
{
    return widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0;
}

// Whether text drawn with `flags` into `box` stays inside `room` once `transform` maps it: its
// advance across, and its ink up and down (a line's box holds the font's leading, which scripts
// with tall line boxes, such as CJK faces, do not fill). Wrapped text keeps its lines' boxes.
inline bool drawnInside(const QFont& font, const QRect& box, int flags, const QString& text, const QRect& room,
                        const QTransform& transform = QTransform())
{
    const QFontMetrics fm(font);
    QRect needed = fm.boundingRect(box, flags, text);
    if (!(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'))) {
        const QRect ink = fm.tightBoundingRect(text);
        const int baseline = needed.top() + fm.ascent();
        needed.setTop(baseline + ink.top());
        needed.setBottom(baseline + ink.bottom());
    }
    return room.contains(transform.mapRect(needed));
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
        const bool fits = fm.horizontalAdvance(text) + 8 <= header->sectionSize(i);
        out.append({header, text, fits});
    }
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
            // Sideways captions (the view buttons) are drawn turned by 90 degrees around the
            // centre, into a box twice the button's width.
            bool fits;
            if (sideways.contains(b)) {
                QTransform t;
                t.translate(r.width() / 2, r.height() / 2);
                t.rotate(90);
                const QRect box(-(r.width() / 2), -(r.height() / 2), 2 * r.width(), r.height());
                fits = drawnInside(font, box, Qt::AlignCenter, text, r, t) &&
                       QFontMetrics(font).horizontalAdvance(text) <= box.width();
            } else {
                // The button elides what does not fit between its 3-pixel margins.
                fits = QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width() - 6) == text;
            }
            out.append({w, text, fits});
        } else if (auto* l = qobject_cast<MivoLabel*>(w)) {
            if (l->m_Text.isEmpty())
                continue;
            int flags = l->m_iAlignment;
            if (l->wordWrap())
                flags |= Qt::TextWordWrap;
            out.append({w, l->m_Text, drawnInside(l->paintFont(), r, flags, l->m_Text, r)});
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // The dialogs' tool buttons have no picture (their icons are not shipped): the caption
            // has the whole button less the frame.
            if (tool->text().isEmpty())
                continue;
            const bool picture = !tool->icon().pixmap(tool->iconSize()).isNull() &&
                                 tool->toolButtonStyle() != Qt::ToolButtonTextOnly;
            const int needed = QFontMetrics(tool->font()).horizontalAdvance(tool->text()) + 8 +
                               (picture ? tool->iconSize().width() : 0);
            out.append({w, tool->text(), needed <= r.width()});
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
// translation of "Profile Menu", not the source text "Profile".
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
            if (!language.translations.contains(t.text) && t.text.contains(word))
                found << t.describe() + QStringLiteral(" holds the source text \"") + source + QLatin1Char('"');
    }
    return found;
}
