#pragma once

#include "addons/shared/formbuilder/FormKinds.h"
#include "addons/shared/formbuilder/FormTable.h"

// The colours and the control settings the detail forms share: cyan values
// on black with a focus rectangle, the horizontal fader over its groove
// picture, the one-column pop-up list and the clickable value label.
namespace DetailKindDefaults {

using FormKinds::kBlack;
using FormKinds::kCyan;
using FormKinds::kFocusCyan;

inline constexpr FormProperty kFocusRect[] = {{"enableFocusRect", true}};

inline constexpr FormKindDefaults kValueBox{.kind = FormKind::TextSlider,
                                            .textColor = kCyan,
                                            .backgroundColor = kBlack,
                                            .tableId = 0,
                                            .useTableId = true,
                                            .clickStepping = true,
                                            .properties = kFocusRect};

inline constexpr FormKindDefaults kFader{.kind = FormKind::Fader,
                                         .focusColor = kFocusCyan,
                                         .tableId = 0,
                                         .horizontal = true,
                                         .picture = "talvo_horzfader.png",
                                         .thumbPicture = "talvo_horzfaderthumb.png"};

// The black-text popup's settings with cyan text and the focus rectangle set
// by name.
inline constexpr FormKindDefaults kOneColumnPopup = [] {
    FormKindDefaults kind = FormKinds::kBlackTextPopup;
    kind.textColor = kCyan;
    kind.enableFocusRect = false;
    kind.properties = kFocusRect;
    return kind;
}();

// A value label that opens a list when clicked; a form sets its hot spot.
inline constexpr FormKindDefaults kHotspotLabel{.kind = FormKind::HotspotLabel,
                                                .textColor = kCyan,
                                                .backgroundColor = kBlack,
                                                .focusColor = kFocusCyan,
                                                .greyOnDisable = true,
                                                .inverseColorOnFocus = true};

constexpr FormKindDefaults withHotSpot(FormKindDefaults kind, FormRect hotSpot)
{
    kind.hotSpot = hotSpot;
    return kind;
}

} // namespace DetailKindDefaults
