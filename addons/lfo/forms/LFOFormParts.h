#pragma once

#include "addons/shared/FormTable.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// What the LFO add-on's forms share to the letter: their colours, the knob
// and the source radios' picture, the palette of the controller sets'
// groups, the depth sliders' and destination popups' settings, and the
// reckoning with a form's rectangles.
namespace LFOFormParts {

inline constexpr FormRgb kBlack{0, 0, 0};
inline constexpr FormRgb kWhite{255, 255, 255};
inline constexpr FormRgb kGrey{128, 128, 128};
inline constexpr FormRgb kCyan{0, 255, 255};
inline constexpr FormRgb kFocusCyan{155, 255, 255};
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

} // namespace LFOFormParts
