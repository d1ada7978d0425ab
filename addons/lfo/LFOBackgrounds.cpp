/*
 * Paints the window backgrounds and reports where their lettering goes. Each public function looks
 * the name up in kBackgrounds and treats a miss as an empty result. Painting and caption queries
 * share rectsOf, so both place the lettering against the same control rectangles.
 */
#include "addons/lfo/LFOBackgrounds.h"

#include "addons/lfo/forms/CtrlSetComLFOForm.h"
#include "addons/lfo/forms/LFOCaptionsForm.h"

#include <QPainter>

#include <cmath>

namespace {

using LFOCaptions::BackgroundTable;

const BackgroundTable* find(const QString& name)
{
    for (const BackgroundTable& table : LFOCaptions::kBackgrounds)
        if (name == QLatin1String(table.name))
            return &table;
    return nullptr;
}

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

QHash<QString, QRect> rectsOf(const BackgroundTable& table)
{
    // A table without anchors takes its rectangles from the normal controller-set form, with the
    // start-up adjustments applied, so lettering follows controls that the form moves.
    if (table.anchors.empty())
        return PanelCaptions::controlRects(CtrlSetComLFOForms::kRows, CtrlSetComLFOForms::kInitAdjustments);
    return PanelCaptions::anchorRects(table.anchors);
}

// A field sunk into the panel, black, that a graph draws over.
void paintBlackField(QPainter& painter, const QRect& field)
{
    // A rim one pixel wide on each side: a 145 by 80 field gets a 147 by 82 surround. The black
    // fill must come second or the rim would cover it.
    painter.fillRect(field.adjusted(-1, -1, 1, 1), QColor(12, 13, 15));
    painter.fillRect(field, Qt::black);
}

void paintMark(QPainter& painter, const QRect& area)
{
    // Keeps the pen and brush changes away from the lettering painted later with the same painter.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelPainter::kCaptionColour);
    // The half-pixel inset keeps the ellipse's edge inside the area.
    painter.drawEllipse(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace

bool LFOBackgrounds::carries(const QString& name)
{
    return find(name);
}

QSize LFOBackgrounds::size(const QString& name)
{
    const BackgroundTable* table = find(name);
    return table ? QSize(table->size.w, table->size.h) : QSize();
}

QImage LFOBackgrounds::paint(const QString& name, qreal scale)
{
    const BackgroundTable* table = find(name);
    if (!table || scale <= 0)
        return QImage();
    const QRect panel(QPoint(0, 0), size(name));
    // Rounded up so that no fraction is cut off: 585 by 419 at scale 1.5 gives 878 by 629 pixels.
    QImage image(QSize(int(std::ceil(panel.width() * scale)), int(std::ceil(panel.height() * scale))),
                 QImage::Format_RGB32);
    // Set before the painter opens, so that all drawing below uses logical coordinates.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    PanelPainter panelPainter(painter);
    panelPainter.paintPanel(panel);
    for (const FormRect& field : table->blackFields)
        paintBlackField(painter, rectOf(field));
    for (const FormRect& mark : table->marks)
        paintMark(painter, rectOf(mark));
    const QHash<QString, QRect> rects = rectsOf(*table);
    for (const PanelCaptionTable& lettering : table->lettering)
        PanelCaptions::paint(panelPainter, lettering, rects);
    return image;
}

QList<PlacedCaption> LFOBackgrounds::captions(const QString& name)
{
    const BackgroundTable* table = find(name);
    if (!table)
        return {};
    QList<PlacedCaption> placed;
    const QHash<QString, QRect> rects = rectsOf(*table);
    for (const PanelCaptionTable& lettering : table->lettering)
        placed << PanelCaptions::place(lettering, rects);
    return placed;
}

QHash<QString, QRect> LFOBackgrounds::controlRects(const QString& name)
{
    const BackgroundTable* table = find(name);
    return table ? rectsOf(*table) : QHash<QString, QRect>();
}
