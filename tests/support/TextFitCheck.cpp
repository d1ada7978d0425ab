#include "tests/support/TextFitCheck.h"

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxy.h"
#include "widgets/ITextWindow.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Rounding of glyph positions may add a trace.
constexpr double kTolerance = 0.01;

double widthAtRatio(const QFont& font, const QString& text, int ratio)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(font.pixelSize() * ratio);
    else
        scaled.setPointSizeF(font.pointSizeF() * ratio);
    return QFontMetricsF(scaled).horizontalAdvance(text) / ratio;
}

// The controls shrink a text no further than the smallest readable size
// rounded up to whole pixels; at that floor a text may stand taller than its
// window.
bool aboveSmallestSize(const QFont& font)
{
    const QFontInfo info(font);
    const double pixelsPerPoint = info.pointSizeF() > 0 ? info.pixelSize() / info.pointSizeF() : 96.0 / 72.0;
    return info.pixelSize() > std::ceil(NS_ControlLook::kMinTextPointSize * pixelsPerPoint - kTolerance);
}

QString closingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d[\\d.,:/+-]*$"));
    return number.match(text).captured();
}

// What a shorter form must keep of the whole text.
QString shorteningProblem(const QString& whole, const QString& drawn)
{
    if (drawn.contains(QChar(0x2026)))
        return QStringLiteral("cut with an ellipsis");
    if (!drawn.startsWith(whole.left(1)))
        return QStringLiteral("lost its first letter");
    if (!drawn.endsWith(closingNumber(whole)))
        return QStringLiteral("lost its closing number");
    return {};
}

} // namespace

QStringList TextFitCheck::valueTexts(TMemProxy* proxy)
{
    double value = 0;
    double min = 0;
    double max = 0;
    bool valid = false;
    if (!proxy->m_memApi || !proxy->getInformation(value, min, max, valid) || !valid)
        return {};
    QStringList texts;
    for (int v = static_cast<int>(min); v <= static_cast<int>(max); ++v) {
        QString text;
        proxy->m_memApi->MAPI_getDisplayStringForValue(
            proxy->channel, 0, &text, nullptr, v, 0, proxy->element, proxy->param);
        texts.append(text);
    }
    return texts;
}

int TextFitCheck::checkBoundControls(const QWidget& root)
{
    int checked = 0;
    for (QWidget* control : root.findChildren<QWidget*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(control);
        if (!dynamic_cast<ITextWindow*>(control) || !proxy || proxy->namedAddress().isEmpty() || control->isHidden())
            continue;
        const QStringList texts = valueTexts(proxy);
        if (texts.isEmpty()) {
            fail(*control, {}, {}, 0, 0, QStringLiteral("no value texts from the memory interface"));
            continue;
        }
        check(*control, texts);
        ++checked;
    }
    return checked;
}

void TextFitCheck::check(const QWidget& control, const QStringList& texts)
{
    const auto* window = dynamic_cast<const ITextWindow*>(&control);
    if (!window) {
        fail(control, {}, {}, 0, 0, QStringLiteral("not a text window"));
        return;
    }
    QHash<QString, QString> wholeByDrawn;
    for (const QString& text : texts) {
        const NS_ControlLook::TPlacedText placed = window->placedText(text);
        const QFont& font = placed.fitted.font;
        const QString& drawn = placed.fitted.text;
        const double width = std::max(widthAtRatio(font, drawn, 1), widthAtRatio(font, drawn, 2));
        const double room = placed.area.width();
        if (width > room + kTolerance)
            fail(control, text, drawn, width, room, QStringLiteral("too wide"));
        if (QFontMetricsF(font).height() > placed.area.height() + kTolerance && aboveSmallestSize(font))
            fail(control, text, drawn, width, room, QStringLiteral("too high for its window above the smallest size"));
        if (QFontInfo(font).pointSizeF() < NS_ControlLook::kMinTextPointSize - kTolerance)
            fail(control, text, drawn, width, room, QStringLiteral("below 7 pt"));
        if (!QRectF(control.rect()).contains(placed.area))
            fail(control, text, drawn, width, room, QStringLiteral("text rectangle outside the control"));
        if (drawn != text && !shorteningProblem(text, drawn).isEmpty())
            fail(control, text, drawn, width, room, shorteningProblem(text, drawn));
        const QString other = wholeByDrawn.value(drawn, text);
        if (other != text)
            fail(control, text, drawn, width, room, QStringLiteral("drawn like \"%1\"").arg(other));
        wholeByDrawn.insert(drawn, text);
    }
}

void TextFitCheck::fail(const QWidget& control, const QString& value, const QString& drawn, double width, double room,
                        const QString& problem)
{
    m_failures.append({control.objectName(), value, drawn, width, room, problem});
}

QString TextFitCheck::table() const
{
    QString table = QStringLiteral("control | value | drawn | width | room | problem\n");
    for (const Failure& f : m_failures)
        table += QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                     .arg(f.control, f.value, f.drawn)
                     .arg(f.width, 0, 'f', 1)
                     .arg(f.room, 0, 'f', 1)
                     .arg(f.problem);
    return table;
}

QString TextFitCheck::labelOverflow(const QLabel& label)
{
    const double width = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    const int room = label.contentsRect().width();
    if (width <= room)
        return {};
    return QStringLiteral("%1 \"%2\" needs %3 of %4").arg(label.objectName(), label.text()).arg(width).arg(room);
}
