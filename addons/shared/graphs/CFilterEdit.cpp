/*
 * Draws a filter's response curve and places its drag points, with one update and one draw method
 * for each family of filter types. setFilterType() copies the widths from the type's record and
 * builds its points; UpdatePoints() and DrawLines() look up the family and call its method through
 * a member pointer. The update methods turn parameter values into screen positions, and the draw
 * methods work from those positions, in several shapes undoing an offset the update added, so the
 * two methods of a pair must change together.
 */
#include "addons/shared/graphs/CFilterEdit.h"

#include "addons/shared/graphs/GraphScale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using GraphScale::scaled;

// Indices into m_addressTable.
enum AddressIndex { kNone = 0, kResonance = 1, kCutoff = 2, kGain = 3, kDistance = 4, kReversedResonance = 5 };

// The nominal maxima the shapes are scaled to.
constexpr int kFull = 255;
constexpr int kFullResonance = 70;

// The point entries of the type table, by what they bind.
constexpr CFilterEdit::FilterPointSpec kGainPoint = {0, 0, kNone, 0, kFull, kGain};
constexpr CFilterEdit::FilterPointSpec kCutoffResonance = {0, kFull, kCutoff, 0, kFullResonance, kResonance};
constexpr CFilterEdit::FilterPointSpec kCutoffOnly = {0, kFull, kCutoff, 0, 0, kNone};
constexpr CFilterEdit::FilterPointSpec kCutoffGain = {0, kFull, kCutoff, 0, kFull, kGain};
// The reversed index leads to the same parameter as kResonance, but as an x index it makes
// buildPoints() turn the drag direction round, because a higher resonance draws the band narrower
// and moves this point left.
constexpr CFilterEdit::FilterPointSpec kWidth = {0, kFullResonance, kReversedResonance, 0, 0, kNone};
constexpr CFilterEdit::FilterPointSpec kWideWidth = {0, kFull, kReversedResonance, 0, 0, kNone};
constexpr CFilterEdit::FilterPointSpec kDistancePoint = {0, kFull, kDistance, 0, 0, kNone};
// The reversed index stands for y here. buildPoints() tests only the x index, so it leaves this
// point's drag direction alone.
constexpr CFilterEdit::FilterPointSpec kCutoffWidth = {0, kFull, kCutoff, 0, kFullResonance, kReversedResonance};
constexpr CFilterEdit::FilterPointSpec kUnused = {0, 0, kNone, 0, 0, kNone};

// The drum key filter binds its own parameters, whatever its record holds.
const char* const kDrumKeyHpf = "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq";
const char* const kDrumKeyCutoff = "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq";
const char* const kDrumKeyResonance = "FEkDrumKeyFilter/kDrmKeyFilterResonance";
// Lpf12_Bpf6 draws its low pass with fixed widths.
constexpr int kHalfFixedPeak = 15;
constexpr int kFixedSlopeEnd = 39;
// The band pass points stand this far apart at full resonance.
constexpr int kBandGap = 22;
constexpr double kPi = 3.1415279;

int limited(int v, int low, int high)
{
    // The lower bound is tested first, so crossed bounds still give a defined result: limited(2,
    // 4, 1) is 4. A very narrow widget can cross them, as right() - 4 may then be less than 4.
    return v < low ? low : (v > high ? high : v);
}

int atMost(int v, int high)
{
    return std::min(v, high);
}

int atLeast(int v, int low)
{
    return std::max(v, low);
}

} // namespace

// findRecord() searches by type, so the order of the rows is free. The number before the point
// list says how many of its entries are built, and the update and draw methods index their points
// up to that count: the use of p[3] for DualBEF needs its 4.
const CFilterEdit::FilterListEntry CFilterEdit::s_MasterFilterList[23] = {
    {"Lpf24D", Lpf24D, 20, 8, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Lpf24A", Lpf24A, 30, 8, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Lpf18", Lpf18, 30, 16, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Lpf18S", Lpf18S, 40, 16, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Lpf12", Lpf12, 30, 24, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Lpf6", Lpf6, 30, 32, 0, 1, 2, {kGainPoint, kCutoffOnly, kUnused, kUnused}},
    {"Hpf24D", Hpf24D, 20, 8, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Hpf12A", Hpf12A, 30, 24, 0, 1, 2, {kGainPoint, kCutoffResonance, kUnused, kUnused}},
    {"Bpf12D", Bpf12D, 20, 24, 1, 0, 2, {kCutoffGain, kWidth, kUnused, kUnused}},
    {"Bpf12S", Bpf12S, 30, 24, 1, 0, 2, {kCutoffGain, kWidth, kUnused, kUnused}},
    {"Bpf6", Bpf6, 20, 32, 0, 0, 2, {kCutoffGain, kWidth, kUnused, kUnused}},
    {"Bpfw", Bpfw, 20, 32, 0, 0, 2, {kCutoffGain, kWidth, kUnused, kUnused}},
    {"Bef12", Bef12, 20, 24, 0, 0, 3, {kGainPoint, kCutoffOnly, kWidth, kUnused}},
    {"Bef6", Bef6, 20, 32, 0, 0, 3, {kGainPoint, kCutoffOnly, kWideWidth, kUnused}},
    {"DualLPF", DualLPF, 30, 24, 0, 1, 3, {kGainPoint, kCutoffResonance, kDistancePoint, kUnused}},
    {"DualHPF", DualHPF, 30, 24, 0, 1, 3, {kGainPoint, kCutoffResonance, kDistancePoint, kUnused}},
    {"DualBPF", DualBPF, 30, 24, 1, 0, 3, {kCutoffGain, kWidth, kDistancePoint, kUnused}},
    {"DualBEF", DualBEF, 20, 24, 1, 0, 4, {kGainPoint, kCutoffOnly, kWideWidth, kDistancePoint}},
    {"Lpf12_Hpf12", Lpf12_Hpf12, 30, 24, 0, 1, 3, {kGainPoint, kCutoffResonance, kDistancePoint, kUnused}},
    {"Lpf12_Bpf6", Lpf12_Bpf6, 20, 24, 0, 1, 3, {kGainPoint, kCutoffWidth, kDistancePoint, kUnused}},
    {"Hpf12_Bpf6", Hpf12_Bpf6, 30, 24, 0, 1, 3, {kGainPoint, kCutoffResonance, kDistancePoint, kUnused}},
    {"Thru", Thru, 20, 24, 0, 1, 1, {kGainPoint, kUnused, kUnused, kUnused}},
    {"DrumKey", DrumKey, 30, 24, 0, 1, 2, {kCutoffOnly, kCutoffResonance, kUnused, kUnused}},
};

// Each row covers the enum values from its first to its last type, so the types of one family must
// have consecutive values, with no other family's type between them.
const CFilterEdit::Family CFilterEdit::s_families[] = {
    {Lpf24D, Lpf6, &CFilterEdit::UpdateLowPass, &CFilterEdit::DrawLowPass},
    {Hpf24D, Hpf12A, &CFilterEdit::UpdateHighPass, &CFilterEdit::DrawHighPass},
    {Bpf12D, Bpfw, &CFilterEdit::UpdateBandPass, &CFilterEdit::DrawBandPass},
    {Bef12, Bef6, &CFilterEdit::UpdateBandExclude, &CFilterEdit::DrawBandExclude},
    {DualLPF, DualLPF, &CFilterEdit::UpdateDualLPF, &CFilterEdit::DrawDualLPF},
    {DualHPF, DualHPF, &CFilterEdit::UpdateDualHPF, &CFilterEdit::DrawDualHPF},
    {DualBPF, DualBPF, &CFilterEdit::UpdateDualBPF, &CFilterEdit::DrawDualBPF},
    {DualBEF, DualBEF, &CFilterEdit::UpdateDualBEF, &CFilterEdit::DrawDualBEF},
    {Lpf12_Hpf12, Lpf12_Hpf12, &CFilterEdit::UpdateLpf12_Hpf12, &CFilterEdit::DrawLpf12_Hpf12},
    {Lpf12_Bpf6, Lpf12_Bpf6, &CFilterEdit::UpdateLpf12_Bpf6, &CFilterEdit::DrawLpf12_Bpf6},
    {Hpf12_Bpf6, Hpf12_Bpf6, &CFilterEdit::UpdateHpf12_Bpf6, &CFilterEdit::DrawHpf12_Bpf6},
    {Thru, Thru, &CFilterEdit::UpdateThru, &CFilterEdit::DrawThru},
    {DrumKey, DrumKey, &CFilterEdit::UpdateDrumKey, &CFilterEdit::DrawDrumKey},
};

CFilterEdit::CFilterEdit(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    const QString resonance = QStringLiteral("FEkNormalElementFilter/kNrmElmFilterResonance");
    // The order must match AddressIndex, whose values index this table. The resonance appears
    // twice so that its two indices can be told apart while binding the same parameter.
    m_addressTable = {QString(),
                      resonance,
                      QStringLiteral("FEkNormalElementFilter/kNrmElmFilterCutoffFreq"),
                      QStringLiteral("FEkNormalElementFilter/kNrmElmFilterGain"),
                      QStringLiteral("FEkNormalElementFilter/kNrmElmDistance"),
                      resonance};
}

const CFilterEdit::FilterListEntry* CFilterEdit::findRecord(int type)
{
    const auto* end = std::end(s_MasterFilterList);
    const auto* found = std::find_if(
        std::begin(s_MasterFilterList), end, [type](const FilterListEntry& entry) { return entry.type == type; });
    return found == end ? nullptr : found;
}

void CFilterEdit::setFilterType(FilterType type)
{
    // Setting the same type again rebuilds the points too. A type with no record leaves the list
    // empty and keeps the previous widths and middle line; holdsOwnPoints() then fails, so no
    // curve is drawn.
    ClearPoints();
    m_filterType = type;
    if (const FilterListEntry* record = findRecord(type)) {
        m_middleLine = record->middleLine != 0;
        m_peakWidth = record->peakWidth;
        m_slopeWidth = record->slopeWidth;
        if (type == DrumKey)
            buildDrumKeyPoints();
        else
            buildPoints(*record);
    }
    connectMemAPI();
    update();
}

void CFilterEdit::buildDrumKeyPoints()
{
    // The number of points added here must equal the count in DrumKey's record, or
    // holdsOwnPoints() would refuse the list and the curve would neither be placed nor drawn.
    AddPoint(GraphPoint(QString::fromLatin1(kDrumKeyHpf), QString()));
    AddPoint(GraphPoint(QString::fromLatin1(kDrumKeyCutoff), QString::fromLatin1(kDrumKeyResonance)));
    setNamedAddress(QString::fromLatin1(kDrumKeyHpf));
}

void CFilterEdit::buildPoints(const FilterListEntry& record)
{
    QString own;
    for (int i = 0; i < record.pointCount; ++i) {
        const FilterPointSpec& pointEntry = record.points[i];
        GraphPoint point(m_addressTable[pointEntry.xAddressIndex], m_addressTable[pointEntry.yAddressIndex]);
        if (pointEntry.xAddressIndex == kReversedResonance)
            point.xDragFactor = -1;
        // The last point with an x address decides the graph's own address: the cutoff for a low
        // pass, the distance for DualBEF.
        if (pointEntry.xAddressIndex != kNone)
            own = point.xAddress;
        AddPoint(point);
    }
    setNamedAddress(own);
}

const CFilterEdit::Family* CFilterEdit::family() const
{
    for (const Family& f : s_families) {
        if (m_filterType >= f.firstType && m_filterType <= f.lastType)
            return &f;
    }
    return nullptr;
}

// The shapes index their points directly, so they act only on the list they built.
bool CFilterEdit::holdsOwnPoints(const PointList& points) const
{
    const FilterListEntry* record = findRecord(m_filterType);
    return record && int(points.size()) == record->pointCount;
}

void CFilterEdit::UpdatePoints(PointList& points)
{
    if (const Family* f = family(); f && holdsOwnPoints(points))
        (this->*f->update)(points);
}

void CFilterEdit::DrawLines(QPainter& painter, PointList& points)
{
    if (const Family* f = family(); f && holdsOwnPoints(points))
        (this->*f->draw)(painter, points);
}

// Draws an open curve, where a negative h makes a dip. Segments that end on or below the floor, or
// start at an x of 4 or less, are left out. With w = 30 and h = 20 the top, yBase - 20, is reached
// at i = 14.
void CFilterEdit::DrawResonanceCurve(QPainter& painter, int x, int yBase, int w, int h) const
{
    int prev = yBase;
    for (int i = 0; i < w; ++i) {
        const double s = std::sin((double(i + 1) / w) * kPi);
        const int y = int(yBase - h * s);
        if (y < floorY() && x + i > 4)
            painter.drawLine(x + i, prev, x + i + 1, y);
        // Kept up to date for skipped segments as well, so a curve that comes back into view
        // continues at its true height.
        prev = y;
    }
}

int CFilterEdit::right() const
{
    return width() - 1;
}

int CFilterEdit::bottom() const
{
    return height() - 1;
}

int CFilterEdit::middle() const
{
    return height() / 2;
}

int CFilterEdit::floorY() const
{
    return bottom() - 4;
}

int CFilterEdit::gainG1(const GraphPoint& gain) const
{
    // Zero gain lies on the floor and 255 on the middle. With floorY() = 96 and middle() = 50, a
    // gain of 128 gives 96 - 128 * 46 / 255 = 73.
    return floorY() + gain.yValue * (middle() - floorY()) / kFull;
}

int CFilterEdit::gainG2(const GraphPoint& gain) const
{
    // Spans the same pixels as gainG1(), but is scaled by the point's own maximum instead of 255.
    return scaled(floorY(), gain.yValue, middle() - floorY(), gain.yMax);
}

int CFilterEdit::gainG3(const GraphPoint& gain) const
{
    // Full gain stands ten pixels above the middle here, unlike in the other two scales.
    return scaled(floorY(), gain.yValue, (middle() - 10) - floorY(), gain.yMax);
}

// The resonance peak stands above the level; top 4 reaches the frame's top
// at full resonance from the middle, top 3 one pixel higher.
int CFilterEdit::lifted(int level, const GraphPoint& resonance, int top) const
{
    // With middle() = 50 and top = 4, a resonance of 35 lifts the peak 35 * 46 / 70 = 23 pixels
    // above the level, and 70 lifts it 46. Callers pass the gain point's screenY, so that has to
    // be set first.
    return level + resonance.yValue * (top - middle()) / kFullResonance;
}

// The roll-off runs the slope width sideways at the gain maximum and
// proportionally less below it; nothing runs while the maximum is unknown.
float CFilterEdit::slopeRun(const GraphPoint& gain) const
{
    if (gain.yMax == 0)
        return 0.0f;
    // Computed in float because an integer 24 / 127 would be 0. A slope width of 24 and a gain of
    // 64 out of 127 give a run of about 12 pixels.
    return float(m_slopeWidth) / float(gain.yMax) * float(gain.yValue);
}

int CFilterEdit::slopeFloor(int level) const
{
    // A level of 73 with middle() = 50 would put the end at 123; with floorY() = 96 it stops at
    // 96.
    return limited(level + middle(), 4, floorY());
}

int CFilterEdit::highPassCutoffX(const GraphPoint& cutoff) const
{
    const int p = m_peakWidth;
    // Leaves room on the left for half the peak and a full roll-off. With a peak width of 30, a
    // slope width of 24 and right() = 200, the cutoff runs from 39 to 162.
    const int start = p / 2 + m_slopeWidth;
    return start + cutoff.xValue * (right() - 8 - p - start) / kFull;
}

void CFilterEdit::UpdateLowPass(PointList& p) const
{
    const int pw = m_peakWidth;
    p[0].screenX = 4;
    p[0].screenY = gainG1(p[0]);
    // At 255 the cutoff stands at right() - 8 - pw / 2 - m_slopeWidth, so half the peak and a full
    // roll-off after it end at right() - 8.
    p[1].screenX = pw + p[1].xValue * (right() - 8 - pw / 2 - m_slopeWidth - pw) / kFull;
    p[1].screenY = lifted(p[0].screenY, p[1], 4);
}

void CFilterEdit::UpdateHighPass(PointList& p) const
{
    // The gain point stands at the right edge, where the pass band of a high pass ends; a low pass
    // has it at the left.
    p[0].screenX = right() - 4;
    p[0].screenY = gainG1(p[0]);
    p[1].screenX = highPassCutoffX(p[1]);
    p[1].screenY = lifted(p[0].screenY, p[1], 3);
}

void CFilterEdit::UpdateBandPass(PointList& p) const
{
    const int s = m_slopeWidth;
    p[0].screenX = limited(4 + p[0].xValue * (right() - 2 * s - 12) / kFull, 4, right() - 4);
    p[0].screenY = scaled(floorY(), p[0].yValue - p[0].yMin, (height() / 4 + 4) - floorY(), p[0].yMax - p[0].yMin);
    // The distance between the points sets the band's width, which bandWidth() reads back. With a
    // slope width of 24 it is 22 pixels at a resonance of 70, 34 at 35 and 46 at zero.
    p[1].screenX = p[0].screenX + kBandGap + s * (kFullResonance - p[1].xValue) / kFullResonance;
    p[1].screenY = floorY();
}

void CFilterEdit::UpdateBandExclude(PointList& p) const
{
    const int s = m_slopeWidth;
    p[0].screenX = 4;
    p[0].screenY = gainG3(p[0]);
    const int lo = 2 * m_peakWidth + 4 + s;
    const int hi = right() - 8 - 2 * s;
    // On a narrow widget lo can pass hi. The two then change places, so that the span handed to
    // scaled() does not become negative.
    p[1].screenX = lo < hi ? scaled(lo, p[1].xValue, hi - lo, p[1].xMax) : scaled(hi, p[1].xValue, lo - hi, p[1].xMax);
    p[1].screenY = floorY();
    const int start = p[1].screenX + kBandGap;
    const int lim = limited(p[1].screenX + s + kBandGap, 4, right() - 4);
    // The value is subtracted from its maximum, so a higher resonance brings the point back
    // towards start and narrows the notch. lim holds the widest position to the frame's right
    // edge.
    p[2].screenX = scaled(start, p[2].xMax - p[2].xValue, lim - start, p[2].xMax);
    p[2].screenY = p[0].screenY;
}

void CFilterEdit::UpdateDualLPF(PointList& p) const
{
    const int pw = m_peakWidth;
    const int s = m_slopeWidth;
    p[0].screenX = 4;
    p[0].screenY = gainG2(p[0]);
    p[1].screenX = pw + p[1].xValue * (right() - 4 - s - pw / 2 - pw) / kFull;
    p[1].screenY = lifted(p[0].screenY, p[1], 4);
    // The point marks where the second stage's full roll-off ends, half a peak and a slope width
    // to the right of its cutoff. DrawDualLPF() takes the same offset off again, so at distance
    // zero both stages have the same cutoff.
    p[2].screenX = atMost(p[1].screenX + pw / 2 + s + p[2].xValue * (right() - 8 - 2 * s - pw) / kFull, right() - 4);
    p[2].screenY = floorY();
}

void CFilterEdit::UpdateDualHPF(PointList& p) const
{
    const int pw = m_peakWidth;
    const int s = m_slopeWidth;
    p[0].screenX = right() - 4;
    p[0].screenY = gainG2(p[0]);
    const int start = s + pw / 2;
    p[1].screenX = scaled(start, p[1].xValue, (right() - 4 - pw / 2) - start, p[1].xMax);
    p[1].screenY = lifted(p[0].screenY, p[1], 4);
    // The offset goes to the left here, the side on which a high pass rolls off, and DrawDualHPF()
    // adds it back to find the second cutoff.
    p[2].screenX =
        atMost(p[1].screenX - pw / 2 - s + p[2].xValue * (right() - 8 - 2 * s - pw) / kFull, right() - 4 - pw - s);
    p[2].screenY = floorY();
}

void CFilterEdit::UpdateDualBPF(PointList& p) const
{
    const int s = m_slopeWidth;
    p[0].screenX = 4 + p[0].xValue * (right() - 2 * s - 12) / kFull;
    p[0].screenY = floorY() + p[0].yValue * ((height() / 4 + 4) - floorY()) / kFull;
    p[1].screenX = scaled(p[0].screenX + kBandGap, s, p[1].xMax - p[1].xValue, p[1].xMax);
    p[1].screenY = floorY();
    // The limit holds the second band's centre to right() - 8 - 2 * s, the furthest place the
    // first band's centre reaches at a cutoff of 255. The difference between p[1] and p[0] is
    // added because p[2] marks the band's side, not its centre.
    p[2].screenX = atMost(p[1].screenX + p[2].xValue * (right() - 4 - s) / kFull,
                          (right() - 8 - 2 * s) + (p[1].screenX - p[0].screenX));
    p[2].screenY = floorY();
}

void CFilterEdit::UpdateDualBEF(PointList& p) const
{
    const int s = m_slopeWidth;
    p[0].screenX = 4;
    p[0].screenY = gainG3(p[0]);
    p[1].screenX = scaled(4, p[1].xValue, right() - 12 - 2 * s, p[1].xMax);
    p[1].screenY = floorY();
    p[2].screenX = scaled(p[1].screenX + kBandGap, s, p[2].xMax - p[2].xValue, p[2].xMax);
    p[2].screenY = p[0].screenY;
    // As in UpdateDualBPF(), the limit applies to the second notch's centre; half the notch's
    // width, p[2] minus p[1], is added because p[3] marks the right foot.
    p[3].screenX = atMost(scaled(p[2].screenX, p[3].xValue, right() - 4 - s, p[3].xMax),
                          (right() - 8 - 2 * s) + (p[2].screenX - p[1].screenX));
    p[3].screenY = p[0].screenY;
}

void CFilterEdit::UpdateLpf12_Hpf12(PointList& p) const
{
    const int pw = m_peakWidth;
    const int s = m_slopeWidth;
    p[0].screenX = right() - 4;
    p[0].screenY = gainG2(p[0]);
    const int start = s + pw / 2;
    p[1].screenX = start + p[1].xValue * (right() - 4 - s - pw / 2 - start) / kFull;
    p[1].screenY = lifted(p[0].screenY, p[1], 4);
    // p[1] is the high pass cutoff, and p[2] the end of the low pass roll-off. The low pass cutoff
    // therefore lies to the right of the high pass cutoff by the scaled distance, unless the
    // frame's edge limits it.
    p[2].screenX = atMost(p[1].screenX + pw / 2 + s + p[2].xValue * (right() - 8 - 2 * s - pw) / kFull, right() - 4);
    p[2].screenY = floorY();
}

void CFilterEdit::UpdateLpf12_Bpf6(PointList& p) const
{
    p[0].screenX = 4;
    p[0].screenY = gainG1(p[0]);
    // Placed before p[1], whose x counts from it. Both points stop at right() - 47, so the low
    // pass roll-off, which ends 39 pixels after the cutoff, gets no further than right() - 8.
    p[2].screenX = 15 + p[2].xValue * (right() - 62) / kFull;
    p[2].screenY = p[0].screenY;
    p[1].screenX = atMost(p[2].screenX + p[1].xValue * (right() - 47) / kFull, right() - 47);
    p[1].screenY = lifted(p[0].screenY, p[1], 4);
}

void CFilterEdit::UpdateHpf12_Bpf6(PointList& p) const
{
    const int pw = m_peakWidth;
    p[0].screenX = right() - 4;
    p[0].screenY = gainG1(p[0]);
    p[1].screenX = highPassCutoffX(p[1]);
    p[1].screenY = lifted(p[0].screenY, p[1], 3);
    // The band pass stands to the right of the high pass cutoff by the scaled distance, and stops
    // at the largest x that cutoff can have.
    p[2].screenX = atMost(p[1].screenX + p[2].xValue * (right() - 8 - pw) / kFull, right() - 8 - pw);
    p[2].screenY = p[0].screenY;
}

void CFilterEdit::UpdateThru(PointList& p) const
{
    p[0].screenX = 4;
    p[0].screenY = gainG1(p[0]);
}

void CFilterEdit::UpdateDrumKey(PointList& p) const
{
    // Both points share the x range from 39 to right() - 39, each scaled by its own parameter's
    // limits. The high pass point has no level parameter and stays on the middle line.
    for (int k = 0; k < 2; ++k)
        p[k].screenX = scaled(39, p[k].xValue - p[k].xMin, right() - 78, p[k].xMax - p[k].xMin);
    p[0].screenY = middle();
    p[1].screenY = scaled(middle(), p[1].yValue - p[1].yMin, 4 - middle(), p[1].yMax - p[1].yMin);
}

// The peak of a low or high pass whose cutoff is xc, on the pass-band level.
void CFilterEdit::drawPeak(QPainter& painter, const PointList& p, int xc) const
{
    const int y1 = p[0].screenY;
    // The height is the difference between the two points' y, so the top of the peak meets the
    // drag point p[1].
    DrawResonanceCurve(painter, xc - m_peakWidth / 2, y1, m_peakWidth, y1 - p[1].screenY);
}

// Where a roll-off from the peak's right (low pass) or left (high pass) foot ends.
int CFilterEdit::lowPassSlopeEnd(const PointList& p, int xc) const
{
    return int(float(xc + m_peakWidth / 2) + slopeRun(p[0]));
}

int CFilterEdit::highPassSlopeEnd(const PointList& p, int xc) const
{
    return int(float(xc - m_peakWidth / 2) - slopeRun(p[0]));
}

// A second low pass stage: its roll-off ends on the slope floor, unlimited.
void CFilterEdit::drawLowPassStage(QPainter& painter, const PointList& p, int xc) const
{
    const int half = m_peakWidth / 2;
    const int y1 = p[0].screenY;
    painter.drawLine(4, y1, xc - half, y1);
    drawPeak(painter, p, xc);
    painter.drawLine(xc + half, y1, lowPassSlopeEnd(p, xc), slopeFloor(y1));
}

// The high pass stage of the combined shapes, level drawn towards the right edge.
void CFilterEdit::drawHighPassStage(QPainter& painter, const PointList& p) const
{
    const int half = m_peakWidth / 2;
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    painter.drawLine(x2 + half, y1, right() - 4, y1);
    drawPeak(painter, p, x2);
    painter.drawLine(x2 - half, y1, atLeast(highPassSlopeEnd(p, x2), 4), slopeFloor(y1));
}

// A bump 3H/4 high whose top is at the gain point's level; its part below the floor is cut.
void CFilterEdit::drawBandBump(QPainter& painter, const PointList& p, int x) const
{
    const int h = 3 * height() / 4;
    DrawResonanceCurve(painter, x, p[0].screenY + h, bandWidth(p), h);
}

int CFilterEdit::bandWidth(const PointList& p) const
{
    // Points 34 pixels apart give a width of 76. The extra 8 put the right foot of a bump centred
    // on p[0] 4 pixels beyond p[1].
    return 2 * (p[1].screenX - p[0].screenX) + 8;
}

// The band pass beside a low or high pass: the higher the peak, the narrower.
void CFilterEdit::drawBandPassSide(QPainter& painter, const PointList& p) const
{
    const int m = middle();
    // With m = 50 a peak of 20 pixels gives a width of 120, and no peak gives 200. At a resonance
    // of 70 the peak is still a few pixels lower than m, which keeps the width above zero.
    const int w = 4 * (m - (p[0].screenY - p[1].screenY));
    DrawResonanceCurve(painter, p[2].screenX - w / 2, p[0].screenY + m, w, m);
}

void CFilterEdit::DrawLowPass(QPainter& painter, const PointList& p) const
{
    const int half = m_peakWidth / 2;
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    painter.drawLine(4, y1, x2 - half, y1);
    drawPeak(painter, p, x2);
    painter.drawLine(x2 + half, y1, limited(lowPassSlopeEnd(p, x2), 4, right() - 4), floorY());
}

void CFilterEdit::DrawHighPass(QPainter& painter, const PointList& p) const
{
    const int half = m_peakWidth / 2;
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    painter.drawLine(right() - 4, y1, x2 + half, y1);
    drawPeak(painter, p, x2);
    painter.drawLine(x2 - half, y1, atLeast(highPassSlopeEnd(p, x2), 4), floorY());
}

void CFilterEdit::DrawBandPass(QPainter& painter, const PointList& p) const
{
    drawBandBump(painter, p, p[0].screenX - bandWidth(p) / 2);
}

void CFilterEdit::DrawBandExclude(QPainter& painter, const PointList& p) const
{
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    const int w = 2 * (p[2].screenX - x2);
    painter.drawLine(p[0].screenX, y1, x2 - w / 2, y1);
    // The negative height turns the bump into a notch. At full gain its level is middle() - 10, so
    // the notch would reach down to 2 * middle(); the curve is cut at the floor instead.
    DrawResonanceCurve(painter, x2 - w / 2, y1, w, -(middle() + 10));
    painter.drawLine(x2 + w / 2, y1, right() - 4, y1);
}

void CFilterEdit::DrawDualLPF(QPainter& painter, const PointList& p) const
{
    drawLowPassStage(painter, p, p[1].screenX);
    drawLowPassStage(painter, p, p[2].screenX - m_peakWidth / 2 - m_slopeWidth);
}

void CFilterEdit::DrawDualHPF(QPainter& painter, const PointList& p) const
{
    const int half = m_peakWidth / 2;
    const int y1 = p[0].screenY;
    for (const int xc : {p[1].screenX, p[2].screenX + half + m_slopeWidth}) {
        painter.drawLine(right() - 4, y1, xc + half, y1);
        drawPeak(painter, p, xc);
        painter.drawLine(xc - half, y1, limited(highPassSlopeEnd(p, xc), 4, right() - 4), slopeFloor(y1));
    }
}

void CFilterEdit::DrawDualBPF(QPainter& painter, const PointList& p) const
{
    const int w = bandWidth(p);
    drawBandBump(painter, p, p[0].screenX - w / 2);
    // The right foot stands at p[2].screenX + 4, just as the first bump's stands at p[1].screenX +
    // 4, so the two bumps coincide when those points do.
    drawBandBump(painter, p, p[2].screenX + 4 - w);
}

void CFilterEdit::DrawDualBEF(QPainter& painter, const PointList& p) const
{
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    const int x4 = p[3].screenX;
    const int w = 2 * (p[2].screenX - x2);
    const int depth = -middle();
    painter.drawLine(4, y1, x2 - w / 2, y1);
    DrawResonanceCurve(painter, x2 - w / 2, y1, w, depth);
    painter.drawLine(right() - 4, y1, x2 + w / 2, y1);
    // p[3] marks the right foot of the second notch, as p[2] marks that of the first, so this
    // notch starts a whole width to the left of its point.
    painter.drawLine(4, y1, x4 - w, y1);
    DrawResonanceCurve(painter, x4 - w, y1, w, depth);
    painter.drawLine(right() - 4, y1, x4, y1);
}

void CFilterEdit::DrawLpf12_Hpf12(QPainter& painter, const PointList& p) const
{
    drawHighPassStage(painter, p);
    drawLowPassStage(painter, p, p[2].screenX - m_peakWidth / 2 - m_slopeWidth);
}

void CFilterEdit::DrawLpf12_Bpf6(QPainter& painter, const PointList& p) const
{
    const int y1 = p[0].screenY;
    const int x2 = p[1].screenX;
    painter.drawLine(4, y1, x2 - kHalfFixedPeak, y1);
    DrawResonanceCurve(painter, x2 - kHalfFixedPeak, y1, 2 * kHalfFixedPeak, y1 - p[1].screenY);
    painter.drawLine(x2 + kHalfFixedPeak, y1, limited(x2 + kFixedSlopeEnd, 4, right() - 4), y1 + middle());
    drawBandPassSide(painter, p);
}

void CFilterEdit::DrawHpf12_Bpf6(QPainter& painter, const PointList& p) const
{
    drawHighPassStage(painter, p);
    drawBandPassSide(painter, p);
}

void CFilterEdit::DrawThru(QPainter& painter, const PointList& p) const
{
    painter.drawLine(4, p[0].screenY, right() - 4, p[0].screenY);
}

void CFilterEdit::DrawDrumKey(QPainter& painter, const PointList& p) const
{
    const int m = middle();
    const int x1 = p[0].screenX;
    const int x2 = p[1].screenX;
    // Its own record's widths are not used: the low pass part has those of "Lpf12".
    const FilterListEntry& lowPass = *findRecord(Lpf12);
    // The lookup above relies on s_MasterFilterList having a row for Lpf12, so a change to that
    // row also changes this shape.
    const int half = lowPass.peakWidth / 2;
    painter.drawLine(x1 - lowPass.slopeWidth, floorY(), x1, m);
    // The two parts share the middle level: the high pass part runs from its point to the right
    // edge, and the low pass part from the left edge to the foot of its peak.
    painter.drawLine(x1, m, right() - 4, m);
    painter.drawLine(4, m, x2 - half, m);
    DrawResonanceCurve(painter, x2 - half, m, lowPass.peakWidth, m - p[1].screenY);
    painter.drawLine(x2 + half, m, limited(x2 + half + lowPass.slopeWidth, 4, right() - 4), floorY());
}
