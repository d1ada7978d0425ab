#include "addons/shared/PanelCaptions.h"

#include <QFontMetrics>

namespace {

const int kGap = 2;

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

QRect besideControl(const QRect& control, const QSize& size, CaptionSide side)
{
    QRect rect(QPoint(0, 0), size);
    switch (side) {
    case CaptionSide::Above:
        rect.moveCenter(QPoint(control.center().x(), 0));
        rect.moveBottom(control.top() - kGap);
        break;
    case CaptionSide::Below:
        rect.moveCenter(QPoint(control.center().x(), 0));
        rect.moveTop(control.bottom() + kGap);
        break;
    case CaptionSide::Left:
        rect.moveCenter(QPoint(0, control.center().y()));
        rect.moveRight(control.left() - kGap);
        break;
    case CaptionSide::Right:
        rect.moveCenter(QPoint(0, control.center().y()));
        rect.moveLeft(control.right() + kGap);
        break;
    }
    return rect;
}

} // namespace

QFont PanelCaptions::font()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(8);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont PanelCaptions::titleFont()
{
    QFont font = PanelCaptions::font();
    font.setPixelSize(9);
    return font;
}

QHash<QString, QRect> PanelCaptions::controlRects(std::span<const FormRow> rows,
                                                  std::span<const FormInitAdjustment> adjustments)
{
    QHash<QString, QRect> rects;
    QHash<QString, QPoint> groupOrigins;
    for (const FormRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QPoint origin = groupOrigins.value(QString::fromLatin1(row.parent));
        rects.insert(name, rectOf(row.rect).translated(origin));
        if (row.kind == FormKind::Group)
            groupOrigins.insert(name, QPoint(row.rect.x, row.rect.y));
    }
    for (const FormInitAdjustment& adjustment : adjustments) {
        const QString name = QString::fromLatin1(adjustment.control);
        if (!rects.contains(name))
            continue;
        if (adjustment.action == FormAdjustment::Geometry)
            rects.insert(name, rectOf(adjustment.rect));
        else
            rects.remove(name);
    }
    return rects;
}

QList<PlacedCaption> PanelCaptions::place(const PanelCaptionTable& table, const QHash<QString, QRect>& rects)
{
    QList<PlacedCaption> placed;
    for (const PanelSection& section : table.sections) {
        const QString title = QString::fromLatin1(section.title);
        QRect rect = textRect(title, titleFont());
        // The title sits in a gap of the frame's top edge, a little in from the left.
        rect.moveCenter(QPoint(0, section.rect.y));
        rect.moveLeft(section.rect.x + 6);
        placed.append({QString(), title, rect});
    }
    for (const PanelCaption& caption : table.captions) {
        const QString control = QString::fromLatin1(caption.control);
        if (!rects.contains(control))
            continue;
        const QString text = QString::fromLatin1(caption.text);
        const QRect rect = besideControl(rects.value(control), textRect(text, font()).size(), caption.side);
        placed.append({control, text, rect.translated(caption.dx, caption.dy)});
    }
    return placed;
}

QRect PanelCaptions::textRect(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    return QRect(0, 0, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}
