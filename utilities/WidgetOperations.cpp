// Widget and image operations kept for the control library.
#include "utilities/SystemUtilities.h"

#include "utilities/ImageRegistry.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace NS_Utilities {

namespace {

// hideShowWidgets keeps no pointer to its cover but finds it again by this object name, so no
// other child may use it.
const char coverName[] = "1976_disabled_widget_name_1965";

// Walks the image as one run of 32-bit pixels; only images whose byte count
// allows that are touched.
template <typename Transform>
QImage transformPixels(const QPixmap& pixmap, Transform transform)
{
    // This format has four bytes per pixel and no padding between rows, so the image can be walked
    // as one run. Colours are not premultiplied by alpha, so a transform sees their real values.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.sizeInBytes() % 4 != 0)
        return image;
    auto* pixel = reinterpret_cast<QRgb*>(image.bits());
    for (qsizetype i = 0, n = image.sizeInBytes() / 4; i < n; ++i)
        pixel[i] = transform(pixel[i]);
    return image;
}

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

// Counts the widget itself and its descendants at every depth. Null asks for all widgets of the
// application, which is 0 while there is no application object.
int numberOfWidgets(QWidget* widget)
{
    if (widget)
        return 1 + int(widget->findChildren<QWidget*>().size());
    return qApp ? int(QApplication::allWidgets().size()) : 0;
}

// The registry comes first; the fallback folder is relative to the working directory. The result
// is null when neither has the picture.
QPixmap loadPixmap(const QString& name)
{
    QPixmap pixmap = ImageRegistry::instance().pixmap(name);
    if (pixmap.isNull())
        pixmap.load(QStringLiteral("./images/") + name);
    return pixmap;
}

void drawPartialPixmap(QPainter& painter, const QPoint& cell, const QPixmap& strip, const QSize& grid, const QPoint* at)
{
    // A grid without columns has no cells to draw.
    if (cell.y() < 0 || cell.y() >= grid.height() || strip.width() == 0 || grid.width() <= 0)
        return;
    // The row check above also ensures that grid.height() is at least 1 here. A strip of 100 x 60
    // with a 5 x 3 grid has cells of 20 x 20, and cell (2, 1) starts at (40, 20).
    const int width = strip.width() / grid.width();
    const int height = strip.height() / grid.height();
    painter.drawPixmap(at ? *at : QPoint(0, 0), strip, QRect(cell.x() * width, cell.y() * height, width, height));
}

void createDisabledImage(QWidget* widget, QPixmap* out)
{
    if (!widget || !out)
        return;
    const QPixmap snapshot = widget->grab();
    *out = QPixmap::fromImage(transformPixels(snapshot, [](QRgb rgb) {
        int h, s, v;
        QColor(rgb).getHsv(&h, &s, &v);
        // Washes the colour out: saturation drops to 15 percent and brightness moves 65 percent of
        // the way to white. Saturation 200 becomes 30, and brightness 100 becomes 200. The result
        // is opaque.
        s = clampByte(s * 15 / 100);
        v = clampByte(v + (255 - v) * 65 / 100);
        return QColor::fromHsv(h, s, v).rgb();
    }));
}

// Without finish, the children are swapped for a pale picture of themselves, or brought back. With
// finish, the cover is removed and the widget itself is deleted or shown.
void hideShowWidgets(bool hide, QWidget* widget, bool finish)
{
    if (!widget)
        return;
    QWidget* cover = widget->findChild<QWidget*>(QLatin1String(coverName));
    if (finish && cover) {
        // Deleted now rather than with its parent: the widget is shown or deleted next without it.
        const std::unique_ptr<QWidget> removed(cover);
        cover = nullptr;
    }
    if (hide && finish) {
        widget->deleteLater();
        return;
    }
    if (!hide && finish) {
        widget->show();
        return;
    }
    if (hide) {
        if (!cover) {
            cover = new QWidget(widget);
            cover->setObjectName(QLatin1String(coverName));
        } else if (!cover->isHidden()) {
            // Already covered: a new snapshot would show the cover and be paled a second time.
            return;
        }
        QPixmap disabled;
        // Taken before the children are hidden below, since they are what the picture has to show.
        createDisabledImage(widget, &disabled);
        QPalette palette = cover->palette();
        palette.setBrush(QPalette::Window, QBrush(disabled));
        cover->setPalette(palette);
        cover->setAutoFillBackground(true);
        cover->setGeometry(0, 0, widget->width(), widget->height());
        cover->show();
    } else if (cover) {
        cover->hide();
    }
    // The cover is a child too and is left out, or hiding the children would hide the picture that
    // stands in for them.
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (childWidget && childWidget != cover)
            childWidget->setVisible(!hide);
    }
}

QImage applyGreyTransformation(const QPixmap& pixmap)
{
    return transformPixels(pixmap, [](QRgb rgb) {
        // The weights add up to 100, so white stays 255. The floor lifts dark pixels: pure blue
        // gives 28 and becomes 50.
        const int grey = std::max(50, (56 * qRed(rgb) + 33 * qGreen(rgb) + 11 * qBlue(rgb)) / 100);
        return qRgb(grey, grey, grey);
    });
}

QImage applyFocusHilite(const QColor& color, const QPixmap& pixmap)
{
    if (color == QColor(Qt::black)) {
        QImage image = pixmap.toImage();
        QPainter painter(&image);
        // Outlines covering width-1 x height-1 and width-2 x height-2 pixels.
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, image.width() - 2, image.height() - 2);
        // The second outline shares its right and bottom edges with the first and paints over
        // them, so black remains along the top and left.
        painter.setPen(QColor(60, 60, 60));
        painter.drawRect(1, 1, image.width() - 3, image.height() - 3);
        return image;
    }
    const int hue = color.hsvHue();
    const int saturation = color.hsvSaturation();
    // Each pixel takes the hue of the focus colour and keeps its own brightness. Its saturation
    // fills part of the room left above the colour's: 155 with a pixel's 51 gives 155 + 51 * 100 /
    // 255 = 175.
    return transformPixels(pixmap, [hue, saturation](QRgb rgb) {
        int h, s, v;
        QColor(rgb).getHsv(&h, &s, &v);
        return QColor::fromHsv(hue, clampByte(saturation + s * (255 - saturation) / 255), v).rgb();
    });
}

} // namespace NS_Utilities
