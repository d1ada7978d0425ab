#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <vector>

class CRemoteCtrlMng;

// What reaches the surface manager from outside, as a script of bytes, read
// from the start:
//   F9 and 13 bytes  a record for ChangeParam: MIDI format (2 bytes), address
//                    (3), special type (2), special argument (2), value (4);
//                    numbers big-endian, format and value signed
//   FA and 4 bytes   a word for Refresh, big-endian
//   FB and 1 byte    that many ticks of the manager's timer
//   any other byte   with the two after it, a message from the surface for
//                    SetReceiveMsg; one cut short is filled up with 0, as the
//                    memory interface hands on a short message
// A marked step cut short by the end of the script is dropped. Those marks
// are system bytes, which the surface never sends to the manager.
struct SurfaceStep {
    enum Kind { kMessage, kParam, kRefresh, kTicks };

    Kind kind = kMessage;
    // The message, or the record's address.
    std::array<unsigned char, 3> bytes = {};
    short midiFormat = 0;
    unsigned short specialType = 0;
    unsigned short specialArgument = 0;
    int32_t value = 0;
    uint32_t word = 0;
    int ticks = 0;
};

namespace SurfaceScript {

constexpr unsigned char kParamMark = 0xF9;
constexpr unsigned char kRefreshMark = 0xFA;
constexpr unsigned char kTicksMark = 0xFB;

std::vector<SurfaceStep> Read(QByteArrayView script);
// Hands the step to the manager as its caller would; answers the address a
// surface message changed, or null.
const unsigned char* Play(CRemoteCtrlMng& manager, const SurfaceStep& step);

} // namespace SurfaceScript
