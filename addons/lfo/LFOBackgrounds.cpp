#include "addons/lfo/LFOBackgrounds.h"

#include <QPainter>

#include <cmath>

namespace {

struct Background {
    const char* name;
    QSize size;
};

const Background kBackgrounds[] = {
    {"talvo_TLV_UserLFO.png", {376, 465}},
    {"talvo_TLV_DrumController.png", {431, 223}},
    {"talvo_TLV_PluginController.png", {565, 249}},
    {"talvo_TLV_NormalController.png", {585, 419}},
};

const Background* find(const QString& name)
{
    for (const Background& background : kBackgrounds)
        if (name == QLatin1String(background.name))
            return &background;
    return nullptr;
}

} // namespace

bool LFOBackgrounds::carries(const QString& name)
{
    return find(name);
}

QSize LFOBackgrounds::size(const QString& name)
{
    const Background* background = find(name);
    return background ? background->size : QSize();
}

QImage LFOBackgrounds::paint(const QString& name, qreal scale)
{
    const Background* background = find(name);
    if (!background || scale <= 0)
        return QImage();
    const QRect panel(QPoint(0, 0), background->size);
    QImage image(QSize(int(std::ceil(panel.width() * scale)), int(std::ceil(panel.height() * scale))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    PanelPainter panelPainter(painter);
    panelPainter.paintPanel(panel);
    return image;
}

QList<PlacedCaption> LFOBackgrounds::captions(const QString&)
{
    return {};
}

QHash<QString, QRect> LFOBackgrounds::controlRects(const QString&)
{
    return {};
}
