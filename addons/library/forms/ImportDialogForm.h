#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <Qt>

// The import window's form: the file row, the bank row, the voice list that
// the window inserts between them and the monitor row.
namespace ImportDialogForm {

inline constexpr FormWindowSize kWindow{{304, 310}};
inline constexpr const char* kCaption = "Import";

inline constexpr int kCaptionAlignment = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr int kFileNameAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// The caption labels are 60 wide, so both rows start their fields alike, and
// as wide as their text where a larger font (the host's) needs more, so no
// caption is cut.
inline constexpr FormBounds kCaptionMinimum{60, 0};

// clang-format off
inline constexpr FormRow kRows[] = {
    {FormKind::Label, "textLabel1", nullptr, {}, nullptr, kLookNone, {.text = "File Name:", .alignment = kCaptionAlignment, .minimumSize = kCaptionMinimum, .sizePolicy = {FormPolicy::Fixed, FormPolicy::Preferred}}},
    {FormKind::Label, "FilenameLabel", nullptr, {}, nullptr, kLookNone, {.text = "", .alignment = kFileNameAlignment, .frameShape = FormFrameShape::WinPanelSunken, .minimumSize = {128, 0}, .sizePolicy = {FormPolicy::Preferred, FormPolicy::Fixed}}},
    {FormKind::PushButton, "OpenButton", nullptr, {}, nullptr, kLookNone, {.text = "&Open File", .shortcut = "Alt+O", .sizePolicy = {FormPolicy::Fixed, FormPolicy::Fixed}}},
    {FormKind::Label, "textLabel2", nullptr, {}, nullptr, kLookNone, {.text = "Memory:", .alignment = kCaptionAlignment, .minimumSize = kCaptionMinimum, .sizePolicy = {FormPolicy::Fixed, FormPolicy::Preferred}}},
    {FormKind::ComboBox, "ImportBankList", nullptr, {}, nullptr, kLookNone, {.sizePolicy = {FormPolicy::Preferred, FormPolicy::Minimum}}},
    {FormKind::CheckBox, "MonitorCheck", nullptr, {}, nullptr, kLookNone, {.text = "&Monitor"}},
    {FormKind::PushButton, "CloseButton", nullptr, {}, nullptr, kLookNone, {.text = "&Close", .shortcut = "Alt+C", .sizePolicy = {FormPolicy::Fixed, FormPolicy::Fixed}}},
};

inline constexpr FormLayoutRow kLayouts[] = {
    {FormLayoutKind::Vertical, "ImportDialogLayout", nullptr, {}, 11, 6},
    {FormLayoutKind::Horizontal, "layout23", "ImportDialogLayout", {}, 0, 6},
    {FormLayoutKind::Widget, "textLabel1", "layout23"},
    {FormLayoutKind::Widget, "FilenameLabel", "layout23"},
    {FormLayoutKind::Widget, "OpenButton", "layout23"},
    {FormLayoutKind::Horizontal, "layout12", "ImportDialogLayout", {}, 0, 6},
    {FormLayoutKind::Widget, "textLabel2", "layout12"},
    {FormLayoutKind::Widget, "ImportBankList", "layout12"},
    {FormLayoutKind::Horizontal, "layout3", "ImportDialogLayout", {}, 0, 6},
    {FormLayoutKind::Widget, "MonitorCheck", "layout3"},
    {FormLayoutKind::Widget, "CloseButton", "layout3"},
};
// clang-format on

// The voice list goes between the bank row and the monitor row.
inline constexpr int kVoiceListPosition = 2;
inline constexpr const char* kVoiceListName = "ImportVoicesList";
// Translated in the default context, as the library window's columns.
inline constexpr const char* kColumns[] = {"No.", "Voice Name"};

inline constexpr FormWindowConnection kConnections[] = {
    {"MonitorCheck", "stateChanged(int)", "monitorChanged(int)"},
    {"CloseButton", "clicked()", "close()"},
    {"OpenButton", "clicked()", "openFile()"},
    {"ImportBankList", "activated(int)", "bankChanged(int)"},
};

inline constexpr const char* kFileFilter = "TALVO-VORN Voice Editor files (*.vxr);;TALVO Voice Editor files "
                                           "(*.kbx);;TALVO-VORN Ensemble Editor files (*.dfo *.hsz);;All files (*.*)";
inline constexpr const char* kFileCaption = "Choose a File to Open";

} // namespace ImportDialogForm
