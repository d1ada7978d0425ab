#pragma once

#include <algorithm>
#include <cstdint>

// The three scales of a surface fader and the conversions between them, in
// unsigned arithmetic with truncating division: the fader value (10 bits),
// the motor fader message value (14 bits) and the parameter value (7 bits).
namespace FaderScale {

constexpr unsigned kFaderMax = 1023;
constexpr unsigned kMotorMax = 16383;
constexpr unsigned kParamMax = 127;

// The fader value of a pitch bend's two data bytes.
constexpr unsigned FromPitchBend(unsigned lsb, unsigned msb)
{
    return std::min((lsb >> 4) + 8 * msb, kFaderMax);
}

constexpr unsigned MotorValue(unsigned fader)
{
    return (fader * kMotorMax + kFaderMax / 2) / kFaderMax;
}

constexpr unsigned char MotorLsb(unsigned motor)
{
    return static_cast<unsigned char>(motor & 0x7F);
}

constexpr unsigned char MotorMsb(unsigned motor)
{
    return static_cast<unsigned char>((motor >> 7) & 0x7F);
}

constexpr unsigned ParamFromFader(unsigned fader)
{
    return (fader * kParamMax + kFaderMax / 2) / kFaderMax;
}

// A value beyond the parameter scale (only a corrupt record holds one) puts
// the fader at its end instead of wrapping around.
constexpr unsigned FaderFromParam(int32_t param)
{
    const auto p = static_cast<uint64_t>(std::max<int32_t>(param, 0));
    return static_cast<unsigned>(std::min<uint64_t>(p * kFaderMax / kParamMax, kFaderMax));
}

} // namespace FaderScale
