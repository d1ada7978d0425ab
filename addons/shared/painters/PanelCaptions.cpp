/*
 * Turns the form table and a window's adjustments into control rectangles on the page frame, then
 * places and prints captions against them. controlRects() or anchorRects() supplies a hash keyed
 * by control name, place() combines it with the caption table, and paint() hands the result to a
 * PanelPainter. The functions keep no state between calls, so rectangles have to be computed again
 * after the adjustments change.
 */
#include "addons/shared/painters/PanelCaptions.h"

#include <QSet>

#include <optional>

namespace {

// Width and height are carried over as sizes, so the right and bottom edges of the QRect are
// inclusive: x 10 with w 20 ends at column 29.
QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

} // namespace

namespace {

// A control's rectangle in its parent's coordinates, as the form and the
// window's adjustments set it.
struct LocalRect {
    QString parent;
    QRect rect;
};

bool hides(FormAdjustment action)
{
    return action == FormAdjustment::Hide || action == FormAdjustment::HideUnbind;
}

// Where a control stands on the page frame: its rectangle moved by the
// groups it lies in; nothing when it or one of them is hidden.
std::optional<QRect> pageRect(const QString& name, const QHash<QString, LocalRect>& local, const QSet<QString>& groups)
{
    auto place = local.constFind(name);
    if (place == local.constEnd())
        return std::nullopt;
    QRect rect = place->rect;
    // Climbs from the innermost group outward and stops at the first parent that is not a group. A
    // control at (10, 5) in a group at (100, 40) comes out at (110, 45).
    for (QString parent = place->parent; groups.contains(parent); parent = local.value(parent).parent) {
        // A hidden group is still named in groups but gone from local, which is how its contents
        // are recognised as hidden too.
        if (!local.contains(parent))
            return std::nullopt;
        rect.translate(local.value(parent).rect.topLeft());
    }
    return rect;
}

} // namespace

QHash<QString, QRect> PanelCaptions::controlRects(std::span<const FormRow> rows,
                                                  std::span<const FormInitAdjustment> adjustments)
{
    QHash<QString, LocalRect> local;
    QSet<QString> groups;
    for (const FormRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        local.insert(name, {QString::fromLatin1(row.parent), rectOf(row.rect)});
        if (row.kind == FormKind::Group)
            groups.insert(name);
    }
    // Applied in table order: a later Geometry replaces an earlier one, and once a control is
    // hidden, further entries for it are skipped.
    for (const FormInitAdjustment& adjustment : adjustments) {
        const QString name = QString::fromLatin1(adjustment.control);
        if (!local.contains(name))
            continue;
        if (adjustment.action == FormAdjustment::Geometry)
            local[name].rect = rectOf(adjustment.rect);
        else if (hides(adjustment.action))
            local.remove(name);
    }
    // Resolved only after the last adjustment, because moving or hiding a group changes the place
    // of everything inside it.
    QHash<QString, QRect> rects;
    for (auto it = local.constBegin(); it != local.constEnd(); ++it)
        if (const std::optional<QRect> rect = pageRect(it.key(), local, groups))
            rects.insert(it.key(), *rect);
    return rects;
}

QHash<QString, QRect> PanelCaptions::anchorRects(std::span<const PanelAnchor> anchors)
{
    QHash<QString, QRect> rects;
    for (const PanelAnchor& anchor : anchors)
        rects.insert(QString::fromLatin1(anchor.control), rectOf(anchor.rect));
    return rects;
}

QList<PlacedCaption> PanelCaptions::place(const PanelCaptionTable& table, const QHash<QString, QRect>& rects)
{
    QList<PlacedCaption> placed;
    for (const PanelSection& section : table.sections) {
        const QString title = QString::fromLatin1(section.title);
        if (title.isEmpty())
            continue;
        placed.append({QString(), title, PanelPainter::titleRect(title, rectOf(section.rect))});
    }
    for (const PanelCaption& caption : table.captions) {
        const QString control = QString::fromLatin1(caption.control);
        if (!rects.contains(control))
            continue;
        const QString text = QString::fromLatin1(caption.text);
        const QRect rect = PanelPainter::captionRect(text, rects.value(control), caption.side);
        // The nudge comes after the side placement, so dx and dy are plain pixel offsets whichever
        // side was chosen.
        placed.append({control, text, rect.translated(caption.dx, caption.dy)});
    }
    return placed;
}

void PanelCaptions::paint(PanelPainter& painter, const PanelCaptionTable& table, const QHash<QString, QRect>& rects)
{
    for (const PanelSection& section : table.sections)
        painter.paintSectionFrame(rectOf(section.rect), QString::fromLatin1(section.title));
    // place() also returns the section titles, marked by an empty control name. They are passed
    // over here because paintSectionFrame() has already printed them, in the larger title size.
    for (const PlacedCaption& caption : place(table, rects))
        if (!caption.control.isEmpty())
            painter.paintText(caption.text, caption.rect);
}
