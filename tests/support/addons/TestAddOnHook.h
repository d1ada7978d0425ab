#pragma once

#include "utilities/V_GUID.h"

class IClientServices;
class IMemAPI;

// The test add-on: editors of every flag combination, for discovery and
// window-server tests. Never installed in the user's bundle.
namespace TestAddOnModule {
constexpr V_GUID guid(0x5E1F3C2A, 0x7B4D, 0x4E8F, 0x9A, 0x6B, 0x0C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B);
}

// What the test add-on has been handed and asked, read by a test through the
// library's hook.
struct TestAddOnReceived {
    IMemAPI* memApi;
    IClientServices* services;
    int initializeCount;
    int executeCount; // modal dialogs run; each accepts itself at once
    int uiEventCount;
    unsigned int lastUiEvent;
    int liveAddOns; // add-on objects made and not yet destroyed
};

using TestAddOnHook = TestAddOnReceived (*)();
inline constexpr char kTestAddOnHookSymbol[] = "vorn_test_addon_received";
inline constexpr char kTestAddOnFileName[] = "libvorn_test_addon.so";

// Editor indices of the test add-on by what they show.
namespace TestAddOnEditor {
enum {
    kDefault = 1,          // default editor, with menu item, accelerator and window-control tag
    kDefaultHidden = 2,    // default editor hidden on close, no menu item
    kMultiple = 3,         // not single instance
    kSingle = 4,           // single instance, no menu item
    kSeparator = 5,        // separator before its menu item
    kModal = 6,            // modal dialog
    kModalToCaller = 7,    // modal dialog handed to the caller
    kModalWithoutLock = 8, // modal dialog made without the lock
    kWithoutLock = 9,      // window made without the lock
    kToolWindow = 10,      // tool window
    kHiddenOnClose = 11,   // hidden on close
    kExclusive = 12,       // closes the add-on's other editors
    kCommand = 13,         // makes no window
    kKeyed = 14,           // editor id 20, sub id 5
    kAfterGap = 16,        // index 15 has no record
    kFixedHeight = 17,     // keeps its own height in a taller frame, as a toolbar does
    kCount = 17
};
constexpr int kKeyedEditorId = 20;
constexpr int kKeyedSubId = 5;
} // namespace TestAddOnEditor
