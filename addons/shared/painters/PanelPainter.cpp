/*
 * Draws the panel's plate, section frames and lettering through a borrowed QPainter, and measures
 * text with the same font it prints with. captionRect() and titleRect() are static and need no
 * painter, so a layout can be computed before anything is drawn; the paint methods use the same
 * rectangles. The font family is looked up once and shared by the measuring and the printing.
 */
#include "addons/shared/painters/PanelPainter.h"

#include "addons/shared/addon/SharedLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

// Loaded once per add-on; each add-on carries its own copy of this code, and
// the font database answers a second load of the same file with the same family.
QString panelFamily()
{
    // The static runs the lambda on the first call only, so the file is loaded once and a failure
    // is logged once, the fallback then staying for the life of the process.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            qCWarning(panelLog) << "panel font" << kFontFile << "not loaded; captions use the default sans-serif";
            return QStringLiteral("sans-serif");
        }
        return families.first();
    }();
    return family;
}

} // namespace

const QColor PanelPainter::kPanelColour(36, 39, 44);
const QColor PanelPainter::kCaptionColour(206, 210, 216);
const QColor PanelPainter::kValueTextColour(0, 255, 255);

// The hints are set on the caller's painter and stay set after this object is gone. The painter
// has to outlive it, since only a reference is kept.
PanelPainter::PanelPainter(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

QFont PanelPainter::font(int pixelSize)
{
    QFont font(panelFamily());
    font.setPixelSize(pixelSize);
    // The file registers its face under the family of the whole set.
    font.setStretch(QFont::SemiCondensed);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Unhinted outlines look the same at every scale and on every machine.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString PanelPainter::fontStamp()
{
    // Path, size and change time together form the stamp, so replacing the file in place still
    // changes it.
    const QFileInfo file(QString::fromLatin1(kFontFile));
    return QStringLiteral("%1 %2 %3")
        .arg(file.filePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

QRect PanelPainter::captionRect(const QString& text, const QRect& control, Side side, int pixelSize)
{
    const QFontMetrics metrics(font(pixelSize));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The widest line sets the width and the line count the height. An empty text still splits
    // into one line, giving zero width and one line of height.
    int width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    QRect caption(0, 0, width, metrics.height() * int(lines.size()));
    switch (side) {
    case Side::Above:
        // moveCenter() sets both axes and the next call then overrides one, so the order matters.
        // With a control whose top is 40, the caption's bottom row is 38 and row 39 stays blank as
        // the gap.
        caption.moveCenter(control.center());
        caption.moveBottom(control.top() - 1 - kCaptionGap);
        break;
    case Side::Below:
        caption.moveCenter(control.center());
        caption.moveTop(control.bottom() + 1 + kCaptionGap);
        break;
    case Side::Left:
        caption.moveCenter(control.center());
        caption.moveRight(control.left() - 1 - kCaptionGap);
        break;
    case Side::Right:
        caption.moveCenter(control.center());
        caption.moveLeft(control.right() + 1 + kCaptionGap);
        break;
    }
    return caption;
}

QRect PanelPainter::titleRect(const QString& title, const QRect& frame)
{
    const QFontMetrics metrics(font(kTitlePixelSize));
    // The four extra gaps leave two pixels on either side of the lettering, so the frame line
    // stops short of the text.
    QRect rect(0, 0, metrics.horizontalAdvance(title) + 4 * kCaptionGap, metrics.height());
    // The x of 0 is only a placeholder that moveLeft() replaces; what counts is centring the title
    // vertically on the frame's top edge.
    rect.moveCenter(QPoint(0, frame.top()));
    rect.moveLeft(frame.left() + 6);
    return rect;
}

// Brushed metal: a slow vertical gradient crossed by faint horizontal grain
// whose strength follows a fixed sequence, so every paint is the same.
void PanelPainter::paintPanel(const QRect& area)
{
    QLinearGradient plate(area.topLeft(), area.bottomLeft());
    plate.setColorAt(0.0, kPanelColour.lighter(118));
    plate.setColorAt(1.0, kPanelColour.darker(112));
    m_painter.fillRect(area, plate);
    m_painter.save();
    // Without antialiasing each line fills exactly one pixel row; with it, a line on a whole
    // coordinate would smear over two.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        // Depends on y alone, so neighbouring areas share the same grain. Rows 0, 2 and 4 give 4,
        // 1 and 5, hence alphas 7, 4 and 8, and the pattern repeats every 14 rows.
        const int grain = (y * 37 + 11) % 7;
        m_painter.setPen(QColor(255, 255, 255, 3 + grain));
        m_painter.drawLine(area.left(), y, area.right(), y);
    }
    m_painter.restore();
}

void PanelPainter::paintSectionFrame(const QRect& frame, const QString& title)
{
    m_painter.save();
    if (!title.isEmpty()) {
        // The clip is a rectangle somewhat larger than the frame with the title box cut out, so
        // both outlines break at the title. The margin of 2 leaves room for the light line, which
        // is shifted one pixel right and down.
        const QRect gap = titleRect(title, frame);
        QPainterPath outside;
        outside.addRect(QRectF(frame.adjusted(-2, -gap.height(), 2, 2)));
        QPainterPath cut;
        cut.addRect(QRectF(gap));
        m_painter.setClipPath(outside.subtracted(cut));
    }
    // Half a pixel inward puts the one-pixel pen on pixel centres, so the line stays sharp and
    // inside the frame.
    const QRectF line = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    // The groove: a dark cut with the light catching its lower edge.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor(255, 255, 255, 46), 1.0));
    m_painter.drawRoundedRect(line.translated(1, 1), 3, 3);
    m_painter.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
    m_painter.drawRoundedRect(line, 3, 3);
    m_painter.restore();
    // Printed only after restore(), because the clip above excludes exactly the area the title
    // needs.
    if (!title.isEmpty())
        paintText(title, titleRect(title, frame), kTitlePixelSize);
}

void PanelPainter::paintCaption(const QString& text, const QRect& control, Side side, int pixelSize)
{
    // The same pixelSize has to go to both calls, or the text would no longer fit the rectangle
    // measured for it.
    paintText(text, captionRect(text, control, side, pixelSize), pixelSize);
}

void PanelPainter::paintText(const QString& text, const QRect& area, int pixelSize)
{
    m_painter.save();
    m_painter.setFont(font(pixelSize));
    // A dark copy one pixel lower goes first, so the caption colour lies on top and the shadow
    // shows only beneath the letters.
    m_painter.setPen(QColor(0, 0, 0, 150));
    m_painter.drawText(area.translated(0, 1), Qt::AlignCenter, text);
    m_painter.setPen(kCaptionColour);
    m_painter.drawText(area, Qt::AlignCenter, text);
    m_painter.restore();
}
