/*
 * Turns a background's name into its page index and uses that index for both the caption table and
 * the page's rows. paint() and captions() take their rectangles from shownRects(), so lettering
 * and reported positions agree.
 */
#include "addons/voiceedit/VoiceEditBackgrounds.h"

#include "addons/voiceedit/forms/VoiceEditCaptionsForm.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"

#include <QPainter>

#include <cmath>
#include <iterator>

namespace {

// The index also selects from kPages, so both tables must keep the same page order; -1 means no
// match.
int pageOf(const QString& name)
{
    for (size_t i = 0; i < std::size(VoiceEditForms::kCaptionTables); ++i)
        if (name == QLatin1String(VoiceEditForms::kCaptionTables[i].background))
            return int(i);
    return -1;
}

QHash<QString, QRect> shownRects(int page)
{
    return PanelCaptions::controlRects(VoiceEditForms::kPages[page].rows, VoiceEditForms::kInitAdjustments);
}

} // namespace

bool VoiceEditBackgrounds::carries(const QString& name)
{
    return pageOf(name) >= 0;
}

QSize VoiceEditBackgrounds::size()
{
    return QSize(VoiceEditForms::kWindowWidth, VoiceEditForms::kWindowHeight);
}

QImage VoiceEditBackgrounds::paint(const QString& name, qreal scale)
{
    const int page = pageOf(name);
    if (page < 0 || scale <= 0)
        return QImage();
    const QRect panel(QPoint(0, 0), size());
    // Rounding up keeps a fractional edge: 653 x 416 at 1.25 gives 817 x 520 pixels.
    QImage image(QSize(int(std::ceil(panel.width() * scale)), int(std::ceil(panel.height() * scale))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    PanelPainter panelPainter(painter);
    panelPainter.paintPanel(panel);
    PanelCaptions::paint(panelPainter, VoiceEditForms::kCaptionTables[page], shownRects(page));
    return image;
}

// The page must be a valid table index, as it is not checked here.
QList<PlacedCaption> VoiceEditBackgrounds::captions(int page)
{
    return PanelCaptions::place(VoiceEditForms::kCaptionTables[page], shownRects(page));
}
