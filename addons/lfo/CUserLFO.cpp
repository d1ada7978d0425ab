#include "addons/lfo/CUserLFO.h"

#include "addons/shared/addon/MidiSuppression.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"

#include <QPainter>

#include <array>

namespace {

constexpr const char* kSlopeAddress = "FEkNormalCommonLFO/kNrmComUserWaveSlope";
constexpr const char* kTotalStepAddress = "FEkNormalCommonLFO/kNrmComUserWaveTotalStep";
constexpr const char* kStepAddress = "FEkNormalCommonLFO/kNrmComUserWaveStepValue";

// Steps for each value of the total-step parameter; any other value means 16.
constexpr std::array<int, 7> kStepCounts = {2, 3, 4, 6, 8, 12, 16};
constexpr int kMaxSteps = 16;

constexpr int kInset = 4;
constexpr int kTopValue = 127;

enum Slope { kStairs = 0, kRampUp = 1, kRampDown = 2, kStraight = 3 };

enum Pattern { kRandom = 0, kAll0, kAll64, kAll127, kSawUp, kSawDown, kEvenStep, kOddStep, kPatterns };

// The three random draws and the parameters' ranges they fall in.
constexpr unsigned kSlopes = 4;
constexpr unsigned kStepCountChoices = 7;
constexpr unsigned kStepValues = 128;

int stepsFor(int index)
{
    return index >= 0 && index < static_cast<int>(kStepCounts.size()) ? kStepCounts[index] : kMaxSteps;
}

// The value a pattern gives step i of n.
int patternValue(int pattern, int i, int n)
{
    switch (pattern) {
    case kAll0:
        return 0;
    case kAll64:
        return 64;
    case kAll127:
        return kTopValue;
    case kSawUp:
        return n == 1 ? 0 : kTopValue * i / (n - 1);
    case kSawDown:
        return n == 1 ? kTopValue : kTopValue - kTopValue * i / (n - 1);
    case kEvenStep:
        return i % 2 == 0 ? kTopValue : 0;
    default: // kOddStep
        return i % 2 == 1 ? kTopValue : 0;
    }
}

int patternSlope(int pattern)
{
    return pattern == kSawUp || pattern == kSawDown ? kStraight : kStairs;
}

void drawStep(QPainter& painter, QPoint from, QPoint to)
{
    painter.drawLine(from.x(), from.y(), to.x(), from.y());
    painter.drawLine(to.x(), from.y(), to.x(), to.y());
}

void drawConnection(QPainter& painter, int slope, QPoint from, QPoint to)
{
    switch (slope) {
    case kStairs:
        drawStep(painter, from, to);
        break;
    case kRampUp:
        if (to.y() > from.y())
            drawStep(painter, from, to);
        else
            painter.drawLine(from, to);
        break;
    case kRampDown:
        if (to.y() >= from.y())
            painter.drawLine(from, to);
        else
            drawStep(painter, from, to);
        break;
    case kStraight:
        painter.drawLine(from, to);
        break;
    default:
        break;
    }
}

} // namespace

CUserLFO::CUserLFO(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    m_middleLine = true;
    InitGraph();
}

CUserLFO::~CUserLFO() = default;

// The steps exist only once the step count is known.
void CUserLFO::InitGraph()
{
}

void CUserLFO::setTimeSource(TimeSource now)
{
    m_now = std::move(now);
}

int CUserLFO::stepCount() const
{
    return static_cast<int>(m_points.size());
}

// The steps share the width equally, step 1 at the left edge.
void CUserLFO::UpdatePoints(PointList& points)
{
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return;
    const int bottom = height() - 5;
    for (int i = 0; i < n; ++i) {
        GraphPoint& point = points[i];
        point.screenX = kInset + i * (width() - 9) / n;
        point.screenY = point.yMax == point.yMin
                            ? bottom
                            : bottom + (point.yValue - point.yMin) * (9 - height()) / (point.yMax - point.yMin);
    }
}

void CUserLFO::DrawLines(QPainter& painter, PointList& points)
{
    if (points.empty())
        return;
    const int firstY = points.front().screenY;
    QPoint previous(kInset, firstY);
    for (const GraphPoint& point : points) {
        const QPoint at(point.screenX, point.screenY);
        drawConnection(painter, slope, previous, at);
        previous = at;
    }
    const int right = width() - 5;
    if (slope == kStairs || slope == kRampUp)
        painter.drawLine(previous, QPoint(right, previous.y()));
    else if (slope == kRampDown || slope == kStraight)
        painter.drawLine(previous, QPoint(right, firstY));
}

// A second binding replaces the graph's own notifiers; deleting one takes
// it off the interface it was bound to.
void CUserLFO::dropNotifiers()
{
    delete slopeNotifier;
    slopeNotifier = nullptr;
    delete stepsNotifier;
    stepsNotifier = nullptr;
}

CSimpleNotifier* CUserLFO::bindNotifier(const char* address, const char* slot)
{
    auto* notifier = new CSimpleNotifier(this, nullptr);
    return CSimpleNotifier::Create(*m_memApi, this, QString::fromLatin1(address), 0, slot, notifier, nullptr);
}

void CUserLFO::connectNotifiers()
{
    if (!m_memApi)
        return;
    dropNotifiers();
    slopeNotifier = bindNotifier(kSlopeAddress, SLOT(slopeChanged(int)));
    stepsNotifier = bindNotifier(kTotalStepAddress, SLOT(stepsChanged(int)));
    initPoints();
}

void CUserLFO::slopeChanged(int mode)
{
    slope = mode;
    update();
}

void CUserLFO::stepsChanged(int index)
{
    ClearPoints();
    const int n = stepsFor(index);
    for (int k = 1; k <= n; ++k)
        AddPoint(GraphPoint(QString(), QString::fromLatin1(kStepAddress) + QString::number(k)));
    connectMemAPI();
    update();
}

void CUserLFO::setPointYValue(int index, int value)
{
    if (index < 0 || index >= stepCount())
        return;
    if (CSimpleNotifier* notifier = m_points[index].yNotifier)
        notifier->setValue(value);
}

// Writing each step away and back makes every observer of the steps take
// them up, without MIDI and without touching the edit buffer's dirty flag.
void CUserLFO::initPoints()
{
    auto* data = m_memApi ? dynamic_cast<ITalvoVoiceData*>(m_memApi->MAPI_qself()) : nullptr;
    if (!data)
        return;
    const MidiSuppression suppression(*data);
    const bool dirty = data->isEditBufferDirty();
    for (int i = 0; i < stepCount(); ++i) {
        CSimpleNotifier* notifier = m_points[i].yNotifier;
        if (!notifier)
            continue;
        const int value = notifier->getValue();
        notifier->setValue(0);
        notifier->setValue(value);
    }
    data->setEditBufferDirty(dirty);
}

// Disabled while the values change, so that it is neither dragged nor drawn
// half-written.
void CUserLFO::setFromTemplate(int pattern)
{
    setEnabled(false);
    if (slopeNotifier && stepsNotifier && static_cast<unsigned>(pattern) < kPatterns) {
        if (pattern == kRandom)
            applyRandom();
        else
            applyPattern(pattern);
    }
    setEnabled(true);
}

// Seeded with the time in seconds at each use: twice in one second gives the
// same wave.
void CUserLFO::applyRandom()
{
    m_random.seed(static_cast<std::minstd_rand::result_type>(m_now()));
    slopeNotifier->setValue(static_cast<int>(m_random() % kSlopes));
    stepsNotifier->setValue(static_cast<int>(m_random() % kStepCountChoices));
    for (int i = 0; i < stepCount(); ++i)
        setPointYValue(i, static_cast<int>(m_random() % kStepValues));
}

// The step count is read afresh for every step: a write may rebuild them.
void CUserLFO::applyPattern(int pattern)
{
    for (int i = 0; i < stepCount(); ++i)
        setPointYValue(i, patternValue(pattern, i, stepCount()));
    slopeNotifier->setValue(patternSlope(pattern));
}
