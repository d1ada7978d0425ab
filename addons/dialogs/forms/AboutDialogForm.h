#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The about box's form: icon, name and version beside OK, the plug-in
// technology's logos and trademark line, the total recall emblem and its
// line, each part between sunken lines. It keeps the size its contents need.
namespace AboutDialogForm {

// The three empty braces keep the fields between the size and the closing flag at their defaults;
// they have to stay, since the flag is set by position.
inline constexpr FormWindowSize kWindow{{379, 228}, {}, {}, {}, true};

// Stands apart from kRows: the row of IconPixmapLabel names no image, unlike those of the three
// logo labels.
inline constexpr char kIcon[] = "talvo_T-V_DIZ_apri__win32-256_icon.png";
inline constexpr char kWindowIcon[] = "talvo_T-V_DIZ_apri__win16-256_icon.png";

// For the four picture labels, so that spare room in the window does not stretch them.
inline constexpr FormSizePolicy kFixed{FormPolicy::Fixed, FormPolicy::Fixed};
// For the two trademark lines: they may take the width of the window, but keep the height of their
// text.
inline constexpr FormSizePolicy kLine{FormPolicy::Preferred, FormPolicy::Fixed};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Label, "IconPixmapLabel", nullptr, {}, nullptr, kLookNone, {.sizePolicy = kFixed}},
    {FormKind::Label, "VersionTextLabel", nullptr, {}, nullptr, kLookNone, {.alignment = Qt::AlignCenter}},
    {FormKind::Label, "CopyrightTextLabel", nullptr, {}, nullptr, kLookNone, {.alignment = Qt::AlignCenter}},
    {FormKind::PushButton, "OKButton", nullptr, {}, nullptr, kLookNone, {.text = "OK", .minimumSize = {60, 25}, .maximumSize = {60, 25}}},
    {FormKind::Line, "upperLine", nullptr},
    {FormKind::Label, "ZIXPixmapLabel", nullptr, {}, nullptr, kLookNone, {.image = "talvo_Zix.png", .sizePolicy = kFixed}},
    {FormKind::Label, "ZIXPixmapLabel_2", nullptr, {}, nullptr, kLookNone, {.image = "talvo_Zix2.png", .sizePolicy = kFixed}},
    {FormKind::Label, "ZIXTextLabel", nullptr, {}, nullptr, kLookNone, {.text = "ZIX and the ZIX logos are trademarks of veldra.", .alignment = Qt::AlignCenter, .sizePolicy = kLine}},
    {FormKind::Line, "lowerLine", nullptr},
    {FormKind::Label, "BLLabel", nullptr, {}, nullptr, kLookNone, {.image = "talvo_BLRecall.png", .minimumSize = {64, 37}, .sizePolicy = kFixed}},
    {FormKind::Label, "BrevoLinksTextLabel", nullptr, {}, nullptr, kLookNone, {.text = "TALVO-VORN Total Recall is a trademark of veldra.", .alignment = Qt::AlignCenter, .sizePolicy = kLine}},
};

// The outer grid has one cell in use, (0, 0), which holds the column "layout9". Rows of a vertical
// or horizontal layout give no cell, so their order here is their order on screen. The spacers
// come in equal pairs, 51 pixels on each side of the two logos and 110 on each side of BLLabel,
// which keeps the pictures centred. The logos have a "layout3" of their own so that 50 pixels can
// part them while the layouts around them stay at 6.
inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Grid, "AboutDialogLayout", nullptr, {}, 11, 6},
    {FormLayoutKind::Vertical, "layout9", "AboutDialogLayout", {0, 0}, kFormKindDefault, 6},
    {FormLayoutKind::Horizontal, "layout8", "layout9", {}, kFormKindDefault, 6},
    {FormLayoutKind::Widget, "IconPixmapLabel", "layout8"},
    {FormLayoutKind::Vertical, "layout1", "layout8", {}, kFormKindDefault, 10},
    {FormLayoutKind::Widget, "VersionTextLabel", "layout1"},
    {FormLayoutKind::Widget, "CopyrightTextLabel", "layout1"},
    {FormLayoutKind::Widget, "OKButton", "layout8"},
    {FormLayoutKind::Widget, "upperLine", "layout9"},
    {FormLayoutKind::Horizontal, "layout11", "layout9", {}, kFormKindDefault, 6},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout11", {}, kFormKindDefault, kFormKindDefault, {51, 20}},
    {FormLayoutKind::Horizontal, "layout3", "layout11", {}, kFormKindDefault, 50},
    {FormLayoutKind::Widget, "ZIXPixmapLabel", "layout3"},
    {FormLayoutKind::Widget, "ZIXPixmapLabel_2", "layout3"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout11", {}, kFormKindDefault, kFormKindDefault, {51, 20}},
    {FormLayoutKind::Widget, "ZIXTextLabel", "layout9"},
    {FormLayoutKind::Widget, "lowerLine", "layout9"},
    {FormLayoutKind::Horizontal, "layout10", "layout9", {}, kFormKindDefault, 6},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout10", {}, kFormKindDefault, kFormKindDefault, {110, 20}},
    {FormLayoutKind::Widget, "BLLabel", "layout10"},
    {FormLayoutKind::HorizontalSpacer, nullptr, "layout10", {}, kFormKindDefault, kFormKindDefault, {110, 20}},
    {FormLayoutKind::Widget, "BrevoLinksTextLabel", "layout9"},
};
// clang-format on

inline constexpr FormWindowConnection kConnections[] = {
    {"OKButton", "clicked()", "accept()"},
};

} // namespace AboutDialogForm
