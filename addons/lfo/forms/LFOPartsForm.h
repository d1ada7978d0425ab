#pragma once

#include "addons/shared/formbuilder/FormKinds.h"
#include "addons/shared/formbuilder/FormTable.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

// What the LFO add-on's forms share to the letter: their colours, the knob
// and the source radios' picture, the palette of the controller sets'
// groups, the depth sliders' and destination popups' settings, and the
// reckoning with a form's rectangles.
namespace LFOFormParts {

using FormKinds::kBlack;
using FormKinds::kCyan;
using FormKinds::kFocusCyan;

inline constexpr FormRgb kWhite{255, 255, 255};
inline constexpr FormRgb kGrey{128, 128, 128};
// The knobs' and the element switches' focus.
inline constexpr FormRgb kPaleFocus{212, 255, 254};
inline constexpr FormRgb kGroupBackground{158, 164, 191};

inline constexpr const char* kSourcePicture = "talvo_TLV_CNTRLSET.png";
inline constexpr FormExtras kKnob{.image = "talvo_knob1states.png", .frameCount = 29};

// A source radio and the controller number it stands for at its set's source.
constexpr FormExtras sourceRadio(int value)
{
    return {.image = kSourcePicture, .frameCount = 3, .radioValue = value};
}

// Every role but the foreground and the background, as the controller sets'
// groups and source buttons have them.
inline constexpr std::array<FormPaletteColor, 16> kSetColors{{
    {FormColorRole::Button, {192, 192, 192}},
    {FormColorRole::Light, kWhite},
    {FormColorRole::Midlight, {223, 223, 223}, kGroupActive},
    {FormColorRole::Midlight, {220, 220, 220}, kGroupInactive | kGroupDisabled},
    {FormColorRole::Dark, {96, 96, 96}},
    {FormColorRole::Mid, kGrey},
    {FormColorRole::Text, kBlack},
    {FormColorRole::BrightText, kWhite},
    {FormColorRole::ButtonText, kBlack, kGroupActive | kGroupInactive},
    {FormColorRole::ButtonText, kGrey, kGroupDisabled},
    {FormColorRole::Base, kWhite},
    {FormColorRole::Shadow, kBlack},
    {FormColorRole::Highlight, {0, 0, 128}},
    {FormColorRole::HighlightedText, kWhite},
    {FormColorRole::Link, {0, 0, 255}},
    {FormColorRole::LinkVisited, {255, 0, 255}},
}};

// A palette's colours with more laid over them: later entries win.
template <std::size_t N, std::size_t M>
constexpr std::array<FormPaletteColor, N + M> laidOver(const std::array<FormPaletteColor, N>& base,
                                                       const std::array<FormPaletteColor, M>& over)
{
    std::array<FormPaletteColor, N + M> colors{};
    std::size_t next = 0;
    for (const FormPaletteColor& color : base)
        colors[next++] = color;
    for (const FormPaletteColor& color : over)
        colors[next++] = color;
    return colors;
}

inline constexpr const char* kGroupPalette = "group";

// A set's group: white on blue-grey.
inline constexpr auto kGroupColors = laidOver(std::array<FormPaletteColor, 2>{{
                                                  {FormColorRole::Foreground, kWhite},
                                                  {FormColorRole::Background, kGroupBackground},
                                              }},
                                              kSetColors);

// A source radio on its button picture over black.
inline constexpr auto kSourceColors = laidOver(std::array<FormPaletteColor, 3>{{
                                                   {FormColorRole::Foreground, kBlack, kGroupActive | kGroupInactive},
                                                   {FormColorRole::Foreground, kGrey, kGroupDisabled},
                                                   {FormColorRole::Background, kBlack},
                                               }},
                                               kSetColors);

// A depth shown as cyan text on a slider.
inline constexpr FormKindDefaults kDepthSliderDefaults{.kind = FormKind::TextSlider,
                                                       .textColor = kCyan,
                                                       .tableId = 0,
                                                       .enableFocusRect = true,
                                                       .greyOnDisable = true,
                                                       .useTableId = true,
                                                       .clickStepping = true};

// A controller destination: cyan labels on black, its targets in columns.
constexpr FormKindDefaults destinationPopupDefaults(int columns)
{
    return {.kind = FormKind::Popup,
            .textColor = kBlack,
            .backgroundColor = kBlack,
            .focusColor = kFocusCyan,
            .buttonTextColor = kCyan,
            .columns = columns,
            .labelSizeToContents = true,
            .grouping = false,
            .enableFocusRect = true,
            .greyOnDisable = true};
}

// The rectangle a control has in the form; empty for a name the form lacks.
constexpr FormRect formRect(std::span<const FormRow> rows, std::string_view name)
{
    for (const FormRow& row : rows)
        if (name == row.name)
            return row.rect;
    return {};
}

constexpr FormInitAdjustment movedBy(std::span<const FormRow> rows, const char* name, int dx, int dy)
{
    const FormRect rect = formRect(rows, name);
    return {name, FormAdjustment::Geometry, {rect.x + dx, rect.y + dy, rect.w, rect.h}};
}

// How far AS1 and AS2 close up over the place of the RB radio the windows
// take out, measured on the first set.
constexpr int sourceShift(std::span<const FormRow> rows)
{
    return formRect(rows, "CSetAS1_1").x - formRect(rows, "CSetRB_1").x;
}

// The controls of a controller set the windows change once the form stands.
struct SourceSet {
    const char* fc1;
    const char* fc2;
    const char* rb;
    const char* as1;
    const char* as2;
    const char* group;
};

inline constexpr SourceSet kSourceSets[] = {
    {"CSetFC1_1", "CSetFC2_1", "CSetRB_1", "CSetAS1_1", "CSetAS2_1", "buttonGroupCSet1"},
    {"CSetFC1_2", "CSetFC2_2", "CSetRB_2", "CSetAS1_2", "CSetAS2_2", "buttonGroupCSet2"},
    {"CSetFC1_3", "CSetFC2_3", "CSetRB_3", "CSetAS1_3", "CSetAS2_3", "buttonGroupCSet3"},
    {"CSetFC1_4", "CSetFC2_4", "CSetRB_4", "CSetAS1_4", "CSetAS2_4", "buttonGroupCSet4"},
    {"CSetFC1_5", "CSetFC2_5", "CSetRB_5", "CSetAS1_5", "CSetAS2_5", "buttonGroupCSet5"},
    {"CSetFC1_6", "CSetFC2_6", "CSetRB_6", "CSetAS1_6", "CSetAS2_6", "buttonGroupCSet6"},
};

// What a window changes in its first Sets controller sets, in this order: the
// source numbers the device uses for FC1 and FC2, RB hidden and bound to
// nothing, RB out of its set's group, and AS1 and AS2 to RB's place.
template <std::size_t Sets>
constexpr std::array<FormInitAdjustment, 6 * Sets> sourceAdjustments(std::span<const FormRow> rows)
{
    static_assert(Sets <= std::size(kSourceSets));
    std::array<FormInitAdjustment, 6 * Sets> adjustments{};
    std::size_t next = 0;
    for (std::size_t set = 0; set < Sets; ++set) {
        adjustments[next++] = {kSourceSets[set].fc1, FormAdjustment::RadioValue, {}, 6};
        adjustments[next++] = {kSourceSets[set].fc2, FormAdjustment::RadioValue, {}, 4};
        adjustments[next++] = {kSourceSets[set].rb, FormAdjustment::HideUnbind};
    }
    for (std::size_t set = 0; set < Sets; ++set)
        adjustments[next++] = {kSourceSets[set].rb, FormAdjustment::LeaveGroup};
    for (std::size_t set = 0; set < Sets; ++set)
        adjustments[next++] = movedBy(rows, kSourceSets[set].as1, -sourceShift(rows), 0);
    for (std::size_t set = 0; set < Sets; ++set)
        adjustments[next++] = movedBy(rows, kSourceSets[set].as2, -sourceShift(rows), 0);
    return adjustments;
}

// The first Sets groups narrowed to the nine radios left.
template <std::size_t Sets>
constexpr std::array<FormInitAdjustment, Sets> narrowedGroups(std::span<const FormRow> rows)
{
    static_assert(Sets <= std::size(kSourceSets));
    std::array<FormInitAdjustment, Sets> adjustments{};
    for (std::size_t set = 0; set < Sets; ++set) {
        const char* group = kSourceSets[set].group;
        const FormRect rect = formRect(rows, group);
        adjustments[set] = {group, FormAdjustment::Geometry, {rect.x, rect.y, rect.w - sourceShift(rows), rect.h}};
    }
    return adjustments;
}

// Tables laid end to end.
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> joined(const std::array<T, N>&... parts)
{
    std::array<T, (N + ...)> whole{};
    std::size_t next = 0;
    (
        [&] {
            for (const T& item : parts)
                whole[next++] = item;
        }(),
        ...);
    return whole;
}

} // namespace LFOFormParts
