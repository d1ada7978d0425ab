/*
 * Works out where a panel's titles and captions go and paints them. Control rectangles come from
 * controlRects or anchorRects, keyed by control name; place turns them and the caption table into
 * positioned texts, and paint draws the section frames first and those texts over them.
 */
#include "addons/shared/PanelCaptions.h"

namespace {

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

} // namespace

QHash<QString, QRect> PanelCaptions::controlRects(std::span<const FormRow> rows,
                                                  std::span<const FormInitAdjustment> adjustments)
{
    QHash<QString, QRect> rects;
    QHash<QString, QPoint> groupOrigins;
    for (const FormRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // A row in a group is placed relative to it: with the group at (10, 20), a control at (5,
        // 6) lands at (15, 26). The group's row must come before its children, since an unknown
        // parent gives the origin (0, 0).
        const QPoint origin = groupOrigins.value(QString::fromLatin1(row.parent));
        rects.insert(name, rectOf(row.rect).translated(origin));
        if (row.kind == FormKind::Group)
            groupOrigins.insert(name, QPoint(row.rect.x, row.rect.y));
    }
    for (const FormInitAdjustment& adjustment : adjustments) {
        const QString name = QString::fromLatin1(adjustment.control);
        if (!rects.contains(name))
            continue;
        // The adjusted rectangle is taken as it stands, with no group origin added. Any other
        // action removes the control, so place skips its caption.
        if (adjustment.action == FormAdjustment::Geometry)
            rects.insert(name, rectOf(adjustment.rect));
        else
            rects.remove(name);
    }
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
        // The empty control name marks this entry as a section title.
        placed.append({QString(), title, PanelPainter::titleRect(title, rectOf(section.rect))});
    }
    for (const PanelCaption& caption : table.captions) {
        const QString control = QString::fromLatin1(caption.control);
        if (!rects.contains(control))
            continue;
        const QString text = QString::fromLatin1(caption.text);
        const QRect rect = PanelPainter::captionRect(text, rects.value(control), caption.side);
        placed.append({control, text, rect.translated(caption.dx, caption.dy)});
    }
    return placed;
}

void PanelCaptions::paint(PanelPainter& painter, const PanelCaptionTable& table, const QHash<QString, QRect>& rects)
{
    for (const PanelSection& section : table.sections)
        painter.paintSectionFrame(rectOf(section.rect), QString::fromLatin1(section.title));
    // Titles are skipped here because paintSectionFrame has already been given them.
    for (const PlacedCaption& caption : place(table, rects))
        if (!caption.control.isEmpty())
            painter.paintText(caption.text, caption.rect);
}
