/*
 * Draws an equaliser curve inside a graph frame and places the drag points that shape it. The
 * address setters only store parameter names; setEQType() drops the old points, builds those of
 * the new type from the stored names and connects them, so the addresses must be set before the
 * type. UpdatePoints() turns the points' values into screen positions, and the shelving and bell
 * shapes in DrawLines() are drawn from those positions. The flat types have no points and take
 * their level from the widget's height alone.
 */
#include "addons/shared/graphs/CEQEdit.h"

#include "addons/shared/graphs/GraphScale.h"

#include <QPainter>

#include <cmath>

namespace {

using GraphScale::scaled;

constexpr double kPi = 3.1415279;
// Both steps of the shelving pair are this wide.
constexpr int kStepWidth = 20;
// Where the shelving pair's points may stand: from these x to R - their margin.
constexpr int kLowStart = 39;
constexpr int kHighStart = 75;
// The parametric bell's half width runs 5..20 with the resonance.
constexpr int kMinHalfWidth = 5;
constexpr int kHalfWidthSpan = 15;

// The EQ parameters of a normal element and of a drum key.
struct KindAddresses {
    const char* loFreq;
    const char* loGain;
    const char* hiFreq;
    const char* hiGain;
    const char* resonance;
};
constexpr KindAddresses kAddresses[] = {
    {"FEkNormalElementEQ/kNrmElmEQ1Freq",
     "FEkNormalElementEQ/kNrmElmEQ1Gain",
     "FEkNormalElementEQ/kNrmElmEQ2Freq",
     "FEkNormalElementEQ/kNrmElmEQ2Gain",
     "FEkNormalElementEQ/kNrmElmEQResonance"},
    {"FEkDrumKeyEQ/kDrmKeyEQ1Freq",
     "FEkDrumKeyEQ/kDrmKeyEQ1Gain",
     "FEkDrumKeyEQ/kDrmKeyEQ2Freq",
     "FEkDrumKeyEQ/kDrmKeyEQ2Gain",
     "FEkDrumKeyEQ/kDrmKeyEQResonance"},
};

int xPosition(int start, const CGraphEdit::GraphPoint& point, int span)
{
    return scaled(start, point.xValue - point.xMin, span, point.xMax - point.xMin);
}

} // namespace

CEQEdit::CEQEdit(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    m_middleLine = true;
}

CEQEdit::CEQEdit(EQVoiceEditType kind, QWidget* parent, const QString& name) : CEQEdit(parent, name)
{
    // A kind outside the table keeps the addresses empty; the test also keeps the index into
    // kAddresses in range.
    if (kind != NormalElementEQ && kind != DrumKeyEQ)
        return;
    const auto& a = kAddresses[kind];
    const auto text = [](const char* address) { return QString::fromLatin1(address); };
    setNamedAddressesLoHi(text(a.loFreq), text(a.loGain), text(a.hiFreq), text(a.hiGain));
    // The parametric band is the first band with a width.
    setNamedAddressesParametric(text(a.loFreq), text(a.loGain), text(a.resonance));
}

void CEQEdit::setNamedAddressesLoHi(const QString& loFreq, const QString& loGain, const QString& hiFreq,
                                    const QString& hiGain)
{
    m_loFreqAddress = loFreq;
    m_loGainAddress = loGain;
    m_hiFreqAddress = hiFreq;
    m_hiGainAddress = hiGain;
}

void CEQEdit::setNamedAddressesParametric(const QString& freq, const QString& gain, const QString& resonance)
{
    m_paramFreqAddress = freq;
    m_paramGainAddress = gain;
    m_paramResonanceAddress = resonance;
}

void CEQEdit::setEQType(EQType type)
{
    // The type starts as FlatMiddle, so setting that first changes nothing. Addresses stored later
    // do not reach existing points until another type is set.
    if (type == m_eqType)
        return;
    m_eqType = type;
    ClearPoints();
    if (type == LoHi) {
        AddPoint(GraphPoint(m_loFreqAddress, m_loGainAddress));
        AddPoint(GraphPoint(m_hiFreqAddress, m_hiGainAddress));
    } else if (type == Parametric) {
        AddPoint(GraphPoint(m_paramFreqAddress, m_paramGainAddress));
        AddPoint(GraphPoint(m_paramResonanceAddress, QString()));
    }
    connectMemAPI();
    update();
}

int CEQEdit::right() const
{
    return width() - 1;
}

int CEQEdit::floorY() const
{
    return height() - 1 - 4;
}

int CEQEdit::middle() const
{
    return height() / 2;
}

// The gain minimum on the floor, the maximum on the frame's top.
int CEQEdit::gainY(const GraphPoint& point) const
{
    return scaled(floorY(), point.yValue - point.yMin, 4 - floorY(), point.yMax - point.yMin);
}

void CEQEdit::UpdatePoints(PointList& p)
{
    if (p.size() != 2)
        return;
    if (m_eqType == LoHi) {
        // Both spans end at right() - 4: 39 + right() - 43 for the low point and 75 + right() - 79
        // for the high one.
        p[0].screenX = xPosition(kLowStart, p[0], right() - (kLowStart + 4));
        p[1].screenX = xPosition(kHighStart, p[1], right() - (kHighStart + 4));
        p[1].screenY = gainY(p[1]);
    } else if (m_eqType == Parametric) {
        // The half width comes first because the frequency point's range starts from it. At its
        // largest, 20, that point goes as far as 20 + 24 + right() - 68 = right() - 24, which puts
        // the bell's right foot at right() - 4.
        const int halfWidth = xPosition(kMinHalfWidth, p[1], kHalfWidthSpan);
        p[0].screenX = xPosition(halfWidth + 24, p[0], right() - 68);
        p[1].screenX = p[0].screenX + halfWidth;
        p[1].screenY = middle();
    } else {
        return;
    }
    p[0].screenY = gainY(p[0]);
}

void CEQEdit::DrawLines(QPainter& painter, PointList& p)
{
    switch (m_eqType) {
    case LoHi:
        if (p.size() == 2)
            drawShelving(painter, p);
        break;
    case Parametric:
        if (p.size() == 2)
            drawBell(painter, p);
        break;
    case Flat40:
        drawFlat(painter, int(height() * 0.4));
        break;
    case Flat30:
        drawFlat(painter, int(height() * 0.3));
        break;
    case Flat10:
        drawFlat(painter, int(height() * 0.1));
        break;
    case FlatMiddle:
        drawFlat(painter, middle());
        break;
    }
}

// Low level, a step to the middle, the middle, a step to the high level.
void CEQEdit::drawShelving(QPainter& painter, const PointList& p) const
{
    const int m = middle();
    const int x1 = p[0].screenX;
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    const int y2 = p[1].screenY;
    painter.drawLine(4, y1, x1, y1);
    // The amplitude is positive when the low level lies below the middle, so the step rises to it;
    // a level above the middle gives a falling step.
    DrawSineCurve(painter, x1, y1, kStepWidth, y1 - m);
    // A low point near the right edge has its step end beyond the frame, and without the test this
    // line would run backwards.
    if (x1 + kStepWidth < right() - 4)
        painter.drawLine(right() - 4, m, x1 + kStepWidth, m);
    painter.drawLine(4, m, x2 - kStepWidth, m);
    DrawSineCurve(painter, x2 - kStepWidth, m, kStepWidth, m - y2);
    painter.drawLine(right() - 4, y2, x2, y2);
}

// A bell twice the width point's distance wide, centred on the frequency point.
void CEQEdit::drawBell(QPainter& painter, const PointList& p) const
{
    const int m = middle();
    const int x1 = p[0].screenX;
    const int w = 2 * (p[1].screenX - x1);
    painter.drawLine(4, m, x1 - w / 2, m);
    DrawResonanceCurve(painter, x1 - w / 2, m, w, m - p[0].screenY);
    painter.drawLine(right() - 4, m, x1 + w / 2, m);
}

void CEQEdit::drawFlat(QPainter& painter, int y) const
{
    painter.drawLine(4, y, right() - 4, y);
}

void CEQEdit::DrawSineCurve(QPainter& painter, int x, int yBase, int w, int a) const
{
    // Halving in integers ends an odd amplitude one pixel short: a = 31 gives half = 15 and an end
    // at yBase - 30.
    const int half = a / 2;
    int prev = yBase;
    for (int i = 0; i < w; ++i) {
        // The angle runs from about -pi/2 to pi/2, so s goes from about -1 to 1: with a = 30 and w
        // = 20 the curve passes yBase - 15 at i = 9 and ends at yBase - 30.
        const double s = std::sin(((double(i + 1) / w) - 0.5) * kPi);
        const int y = int((yBase - half) - half * s);
        if (x + i + 1 < right() - 4)
            painter.drawLine(x + i, prev, x + i + 1, y);
        prev = y;
    }
}

void CEQEdit::DrawResonanceCurve(QPainter& painter, int x, int yBase, int w, int h) const
{
    // Each stroke starts on the base line, which is what fills the shape. With w = 20 and h = 30
    // the top, yBase - 30, comes at i = 9; a negative h hangs the bell below the line, and a w of
    // zero or less draws nothing.
    for (int i = 0; i < w; ++i) {
        const int y = int(yBase - h * std::sin((double(i + 1) / w) * kPi));
        painter.drawLine(x + i, yBase, x + i + 1, y);
    }
}
