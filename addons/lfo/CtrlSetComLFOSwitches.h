#pragma once

#include <array>
#include <cstddef>

// Which element switch of the common controller-set and LFO window stands for
// which bit of which element's parameter. Each row is one bit, its columns
// elements 1 to 4; the parameter's other bits belong to the device alone.
namespace CtrlSetComLFOSwitches {

inline constexpr int kElements = 4;

// One row per bit, one column per element.
using SwitchRow = std::array<const char*, kElements>;
template <std::size_t Bits>
using SwitchRows = std::array<SwitchRow, Bits>;

// Bit n - 1: controller set n acts on the element.
inline constexpr const char* kCtrlBoxSwAddress = "FEkNormalElement/kNrmElmCtrlBoxSw";
inline constexpr SwitchRows<6> kCtrlSetSwitches{{
    {"CSetEl1", "CSetEl2", "CSetEl3", "CSetEl4"},
    {"CSetEl1_2", "CSetEl2_2", "CSetEl3_2", "CSetEl4_2"},
    {"CSetEl1_3", "CSetEl2_3", "CSetEl3_3", "CSetEl4_3"},
    {"CSetEl1_4", "CSetEl2_4", "CSetEl3_4", "CSetEl4_4"},
    {"CSetEl1_5", "CSetEl2_5", "CSetEl3_5", "CSetEl4_5"},
    {"CSetEl1_6", "CSetEl2_6", "CSetEl3_6", "CSetEl4_6"},
}};

// Bit d - 1: LFO destination d acts on the element.
inline constexpr const char* kLFOBoxSwAddress = "FEkNormalElement/kNrmElmLFOBoxSw";
inline constexpr SwitchRows<3> kLFOSwitches{{
    {"CLFOEl1", "CLFOEl2", "CLFOEl3", "CLFOEl4"},
    {"CLFOEl1_2", "CLFOEl2_2", "CLFOEl3_2", "CLFOEl4_2"},
    {"CLFOEl1_3", "CLFOEl2_3", "CLFOEl3_3", "CLFOEl4_3"},
}};

} // namespace CtrlSetComLFOSwitches
