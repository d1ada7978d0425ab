/*
 * Splits a string of bytes into steps and plays a step on a remote-control manager. Read takes any
 * string without an error: bytes with no mark go in threes, and a marked step that is not whole
 * ends the reading. Play holds nothing between calls, so the outcome of a step rests on the
 * manager and what it was fed before.
 */
#include "tests/core/remote/SurfaceScript.h"

#include "core/remote/CRemoteCtrlMng.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"

#include <QTimerEvent>

namespace SurfaceScript {

namespace {

// The bytes after the mark, which is not counted: 2 + 3 + 2 + 2 + 4. It must agree with what
// ParamStep takes.
constexpr qsizetype kParamSize = 13;
constexpr qsizetype kRefreshSize = 4;
constexpr qsizetype kTicksSize = 1;

// Reads big-endian numbers from the bytes after a mark.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    // Does not test the length, so the caller must pass enough bytes; Read does so before it
    // builds a step. Four bytes are the most that fit the number.
    uint32_t Next(int count)
    {
        uint32_t number = 0;
        // The bytes 01 2C give 1, then 1 * 256 + 44 = 300.
        for (int i = 0; i < count; ++i)
            number = number << 8 | uchar(m_bytes[m_at++]);
        return number;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

SurfaceStep ParamStep(QByteArrayView bytes)
{
    Reader reader(bytes);
    SurfaceStep step;
    step.kind = SurfaceStep::kParam;
    // The cast brings the sign back: FF FF becomes -1.
    step.midiFormat = static_cast<short>(reader.Next(2));
    for (unsigned char& byte : step.bytes)
        byte = static_cast<unsigned char>(reader.Next(1));
    step.specialType = static_cast<unsigned short>(reader.Next(2));
    step.specialArgument = static_cast<unsigned short>(reader.Next(2));
    step.value = static_cast<int32_t>(reader.Next(4));
    return step;
}

SurfaceStep RefreshStep(QByteArrayView bytes)
{
    SurfaceStep step;
    step.kind = SurfaceStep::kRefresh;
    step.word = Reader(bytes).Next(4);
    return step;
}

SurfaceStep TicksStep(QByteArrayView bytes)
{
    SurfaceStep step;
    step.kind = SurfaceStep::kTicks;
    step.ticks = uchar(bytes[0]);
    return step;
}

SurfaceStep MessageStep(QByteArrayView script, qsizetype at)
{
    SurfaceStep step;
    // Bytes past the end keep their 0 from the step: a last lone 90 becomes 90 00 00.
    for (qsizetype i = 0; i < 3 && at + i < script.size(); ++i)
        step.bytes[size_t(i)] = uchar(script[at + i]);
    return step;
}

} // namespace

std::vector<SurfaceStep> Read(QByteArrayView script)
{
    std::vector<SurfaceStep> steps;
    qsizetype at = 0;
    while (at < script.size()) {
        const unsigned char first = uchar(script[at]);
        const qsizetype rest = script.size() - at - 1;
        if (first == kParamMark || first == kRefreshMark || first == kTicksMark) {
            const qsizetype size = first == kParamMark ? kParamSize : first == kRefreshMark ? kRefreshSize : kTicksSize;
            // With F9 and 12 bytes left, reading stops here; the remaining bytes are not read
            // again as messages.
            if (rest < size)
                break;
            const QByteArrayView bytes = script.sliced(at + 1, size);
            steps.push_back(first == kParamMark     ? ParamStep(bytes)
                            : first == kRefreshMark ? RefreshStep(bytes)
                                                    : TicksStep(bytes));
            at += 1 + size;
            continue;
        }
        // The two bytes after the first are not looked at as marks: 90 F9 40 is one message.
        steps.push_back(MessageStep(script, at));
        // May step past the end after a short message, which the loop's test allows for.
        at += 3;
    }
    return steps;
}

const unsigned char* Play(CRemoteCtrlMng& manager, const SurfaceStep& step)
{
    switch (step.kind) {
    case SurfaceStep::kMessage: {
        unsigned char* changed = nullptr;
        manager.SetReceiveMsg(step.bytes[0], step.bytes[1], step.bytes[2], true, &changed);
        return changed;
    }
    case SurfaceStep::kParam: {
        // The record takes a pointer to bytes that may be written, and the step is const, so it
        // gets a copy that lives until ChangeParam returns.
        std::array<unsigned char, 3> address = step.bytes;
        _RCPARAM_INFO info{};
        info.midiFormat = step.midiFormat;
        info.address = address.data();
        info.specialType = step.specialType;
        info.specialArgument = step.specialArgument;
        info.value = step.value;
        manager.ChangeParam(&info);
        return nullptr;
    }
    case SurfaceStep::kRefresh:
        manager.Refresh(step.word);
        return nullptr;
    case SurfaceStep::kTicks: {
        RemoteCtrlMngPeer peer{manager};
        for (int i = 0; i < step.ticks; ++i) {
            // Ticks are delivered directly under the manager's own timer id, so no event loop runs
            // and no time passes.
            QTimerEvent tick(peer.timerId());
            peer.timerEvent(&tick);
        }
        return nullptr;
    }
    }
    return nullptr;
}

} // namespace SurfaceScript
