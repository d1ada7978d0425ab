#pragma once

#include <cstdint>
#include <span>

// The row types of a form written as data. A form is a table of controls in
// creation order plus side tables for the connections and the adjustments its
// window makes; one builder walks them. Everything here is a literal type, so
// a form's tables are constexpr arrays and a test can check them without
// building a widget.

enum class FormKind : std::uint8_t {
    PageFrame, // the QFrame that carries a page's background and controls
    Group,     // a plain QFrame owning one QButtonGroup
    Dial,
    OnOffButton,
    Popup,
    TextSlider,
    RadioButton,
    PixmapSwitcher,
    HotspotLabel,
    NameEditor,
    StateDisplay, // StateDisplayWidget: placed, shows nothing
    Label,        // a plain QLabel, coloured by its row or kind
    // Standard widgets of the dialog forms, placed on the window or a group box.
    LineEdit,    // QLineEdit: maxLength
    ComboBox,    // QComboBox, not editable: maxCount, visibleRows
    GroupBox,    // QGroupBox: the text is its title; alignment
    PushButton,  // QPushButton: kFlagDefault, shortcut
    CheckBox,    // QCheckBox
    ProgressBar, // QProgressBar: 0 to maxValue (100 unset), kFlagShowPercent
    TreeWidget,  // QTreeWidget: listColumns
    ListBox,     // VListBox: items
    Line,        // QFrame drawn as a sunken horizontal line
    // Tabbed forms: a QTabWidget, and a page (a plain QWidget) appended to the
    // tab widget its row names as parent, with the row's text as its title.
    TabWidget,
    TabPage,
    Fader, // CFader: orientation first, then its pictures, table id and focus colour
    // A plain QFrame drawn as a sunken group box, without a button group; its
    // title is a separate label created after it.
    GroupFrame,
    PullDown, // CPullDownMenu: its list is filled once it is bound
};

// Look column: how the control meets the user before it shows a value.
enum FormLook : std::uint8_t {
    kLookNone = 0,
    kLookStrongFocus = 1 << 0,  // F
    kLookPointingHand = 1 << 1, // H
    kLookArial = 1 << 2,        // A
    kLookArial8 = 1 << 3,       // A8: Arial at 8 points
    kLookHelvetica = 1 << 4,    // Hv: drawn in the same caption family as Arial
    kLookClickFocus = 1 << 5,   // C: focus by a click only, never by Tab
};

// Switches of the notes column.
enum FormFlag : std::uint16_t {
    kFlagNone = 0,
    kFlagToggle = 1 << 0,         // a checkable button
    kFlagCommand = 1 << 1,        // the button reports clicks and writes nothing
    kFlagBlackText = 1 << 2,      // text colour black
    kFlagNumberTipOff = 1 << 3,   // no number tool tip while dragging
    kFlagUndoOff = 1 << 4,        // undoEnable false
    kFlagFixedSize = 1 << 5,      // minimum and maximum size equal to w x h
    kFlagNoBackground = 1 << 6,   // the kind's background colour is not set
    kFlagDefault = 1 << 7,        // the dialog's default button
    kFlagShowPercent = 1 << 8,    // a progress bar shows its percentage
    kFlagWordWrap = 1 << 9,       // a label breaks its text into lines
    kFlagInvertedLogic = 1 << 10, // an on/off button's frames are swapped: on shows the off look
    kFlagParentColors = 1 << 11,  // no colours or palette of its own: the control shows its parent's
    kFlagNumberTipOn = 1 << 12,   // number tool tip while dragging, where the kind leaves it to the rows
    kFlagAddressText = 1 << 13,   // a label shows its row's named address as it stands, never translated
};

// Marks a numeric extra the row leaves to its kind's default.
inline constexpr int kFormKindDefault = -1;

struct FormSize {
    int w = 0;
    int h = 0;
    constexpr bool isSet() const { return w > 0 && h > 0; }
};

struct FormRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool isSet() const { return w > 0 && h > 0; }
};

struct FormRgb {
    int r = -1;
    int g = -1;
    int b = -1;
    constexpr bool isSet() const { return r >= 0; }
};

// One dimension or both of a size limit; a negative one is left as Qt has it,
// so "no narrower than 0, no lower than 200" is {0, 200}.
struct FormBounds {
    int w = -1;
    int h = -1;
    constexpr bool isSet() const { return w >= 0 || h >= 0; }
};

// How a control grows in a layout, per direction; Unset keeps its class's.
enum class FormPolicy : std::uint8_t {
    Unset,
    Fixed,
    Minimum,
    Maximum,
    Preferred,
    Expanding,
    MinimumExpanding,
    Ignored,
};

struct FormSizePolicy {
    FormPolicy horizontal = FormPolicy::Unset;
    FormPolicy vertical = FormPolicy::Unset;
};

// A column of a list: its title, shown as written, and its width (0: Qt's).
struct FormColumn {
    const char* title;
    int width = 0;
};

// The frame drawn round a window's frame or a label.
enum class FormFrameShape : std::uint8_t {
    None,
    StyledPanelRaised,
    WinPanelSunken, // a label shown as a sunken field
};

// The colour roles a form's named palette sets; Foreground is Qt's WindowText
// and Background its Window.
enum class FormColorRole : std::uint8_t {
    Foreground,
    Background,
    Button,
    Light,
    Midlight,
    Dark,
    Mid,
    Text,
    BrightText,
    ButtonText,
    Base,
    Shadow,
    Highlight,
    HighlightedText,
    Link,
    LinkVisited,
};

// The colour groups a palette colour is set in.
enum FormColorGroups : std::uint8_t {
    kGroupActive = 1 << 0,
    kGroupInactive = 1 << 1,
    kGroupDisabled = 1 << 2,
    kGroupsAll = kGroupActive | kGroupInactive | kGroupDisabled,
};

struct FormPaletteColor {
    FormColorRole role;
    FormRgb color;
    std::uint8_t groups = kGroupsAll;
};

// A palette a form names once and gives to rows or kinds: its colours over
// the application's palette, and a background that may be a brush of a
// picture painted over the Background colour, in every group.
struct FormPalette {
    const char* name;
    std::span<const FormPaletteColor> colors;
    const char* backgroundPicture = nullptr;
};

// Kind-specific settings of one row; zero-initialised fields mean "none".
struct FormExtras {
    const char* image = nullptr; // combined image, frames stacked top to bottom
    int frameCount = 0;          // the "nSubImages" property
    int columns = kFormKindDefault;
    FormSize labelSize{}; // set: fixed label size, not sized to contents
    std::uint16_t flags = kFlagNone;
    const char* text = nullptr; // initial text; a group's title
    const char* toolTip = nullptr;
    int radioValue = kFormKindDefault;
    int tableId = kFormKindDefault;
    // Set: replaces the kind's value for this row only.
    int maxValue = kFormKindDefault;
    int pageStep = kFormKindDefault;
    FormRect hotSpot{};
    FormRgb focusColor{};
    FormRgb textColor{};
    FormRgb backgroundColor{};
    int maxLength = 0;              // characters a line edit takes; 0: Qt's
    int maxCount = 0;               // entries a combo box holds; 0: Qt's
    int visibleRows = 0;            // rows a combo box shows at a time; 0: Qt's
    int alignment = 0;              // Qt::Alignment of a group box title or a label's text; 0: Qt's
    const char* shortcut = nullptr; // a button's key sequence, portable text
    // A label's frame; None leaves Qt's, no frame.
    FormFrameShape frameShape = FormFrameShape::None;
    std::span<const FormColumn> listColumns{};
    // Entries of a combo box or list box, translated; refilled with the texts.
    std::span<const char* const> items{};
    FormBounds minimumSize{};
    FormBounds maximumSize{};
    FormSizePolicy sizePolicy{};
    // A named palette of the form; set: replaces the kind's.
    const char* palette = nullptr;
};

// One control of a form, in creation order.
struct FormRow {
    FormKind kind;
    const char* name;
    const char* parent; // page frame or group, by object name
    FormRect rect{};
    const char* address = nullptr; // named address; null binds nothing
    std::uint8_t look = kLookNone;
    FormExtras extras{};
};

// What a row of a form's layout table is.
enum class FormLayoutKind : std::uint8_t {
    Vertical,         // a QVBoxLayout
    Horizontal,       // a QHBoxLayout
    Grid,             // a QGridLayout
    Widget,           // a control of the form's rows, by name
    HorizontalSpacer, // expanding across, at least its size hint
    VerticalSpacer,   // expanding downwards, at least its size hint
};

// A place in a grid layout; the span covers one cell unless set.
struct FormCell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// One layout, control or spacer of a laid-out form, in the order each goes
// into its parent layout. A layout's parent is a layout of the table, or a
// widget of the form (the window when null) that the layout is set on; a
// name is looked up among the layouts first, since a container and the
// layout it holds may share a name. Controls and spacers always go into a
// layout. In a grid parent the cell places the row; elsewhere it is unused.
struct FormLayoutRow {
    FormLayoutKind kind;
    const char* name; // a layout's or a control's object name; spacers: null
    const char* parent;
    FormCell cell{};
    int margin = kFormKindDefault;  // a layout's margin on every side
    int spacing = kFormKindDefault; // a layout's spacing
    FormSize sizeHint{};            // a spacer's
    // A layout: where its contents sit ("aligned to the top"); a control:
    // where it sits in its place. 0: filling the place.
    int alignment = 0;
};

// How a laid-out window is sized: the larger of its size and its layout's
// minimum, within its limits; a fixed one keeps the size its contents need.
struct FormWindowSize {
    FormSize size;
    FormBounds minimumSize{};
    FormBounds maximumSize{};
    FormSizePolicy sizePolicy{};
    bool fixedLayout = false; // the outer layout's resize mode is "fixed"
};

// A Qt property a kind sets by name after its typed settings; a name the
// control's class does not declare is a form error.
struct FormProperty {
    const char* name;
    bool value;
};

// Settings every control of a kind gets before its row is applied.
struct FormKindDefaults {
    FormKind kind;
    FormRgb textColor{};
    FormRgb backgroundColor{};
    FormRgb focusColor{};
    FormRgb buttonTextColor{};
    int minValue = 0;
    int maxValue = 0;
    int pageStep = 0;
    int rangeDiv = 0;
    int tableId = kFormKindDefault;
    int columns = kFormKindDefault;
    int maxLength = 0;
    FormRect hotSpot{};
    bool backgroundOriginSelf = false; // background drawn from the widget's own origin
    bool numberToolTip = false;
    // The kind sets no number tool tip: a dial keeps its control's default
    // unless its row switches the tip on or off.
    bool numberToolTipByRow = false;
    bool transparent = false;
    bool labelSizeToContents = false;
    bool grouping = false;
    bool enableFocusRect = false;
    bool greyOnDisable = false;
    bool useTableId = false;
    bool clickStepping = false;
    bool inverseColorOnFocus = false;
    bool noFrame = false;
    // A named palette of the form, given after the colours above.
    const char* palette = nullptr;
    // A fader: horizontal or vertical (set before its other settings), its
    // groove and thumb pictures by name from the image registry.
    bool horizontal = false;
    const char* picture = nullptr;
    const char* thumbPicture = nullptr;
    std::span<const FormProperty> properties{};
};

// A page of a stacked form: its frame, background and controls.
struct FormPage {
    const char* pageName;
    const char* frameName;
    int stackId;
    const char* background;
    FormRgb textColor{};
    std::span<const FormRow> rows;
};

// The one frame of a window without pages: it covers the window from its
// top-left corner at a fixed size and carries the background and controls.
struct FormFrame {
    const char* name;
    FormSize size;
    FormFrameShape shape;
    const char* background;
    std::span<const FormRow> rows;
};

// Signal of one control to a slot of another, made when the form is built.
// Signatures are written as QMetaObject normalises them ("toggled(bool)").
struct FormControlConnection {
    const char* sender;
    const char* signal;
    const char* receiver;
    const char* slot;
};

// Signal of one control to a slot of the window.
struct FormWindowConnection {
    const char* sender;
    const char* signal;
    const char* slot;
};

// A button whose clicked() is forwarded to a signal of the window.
struct FormForwardedButton {
    const char* button;
    const char* signal;
};

// A parameter observer of the window: named address and the slot it drives.
struct FormNotifier {
    const char* address;
    const char* slot;
};

// Add-on modules a window signal can ask for an editor.
enum class FormModule : std::uint8_t {
    None,
    Dialogs,
    NormalElement,
    DrumKey,
    LFO,
    DetailDialogs,
};

// How the editor id of a signal row is found.
enum class FormEditorId : std::uint8_t {
    Fixed,      // the row's id
    FromSignal, // the signal's integer argument
    ByBoard,    // chosen from the board text the signal carries
    None,       // nothing opens
};

// A window signal, the slot of the editor extension it is connected to and
// the editor that slot opens.
struct FormSignalRow {
    const char* signal;
    const char* slot;
    FormModule module;
    FormEditorId editorIdRule;
    int editorId = 0;
};

enum class FormAdjustment : std::uint8_t {
    Geometry,   // move and resize to rect
    Hide,       // hide, keep the binding
    HideUnbind, // hide and empty the named address
    RadioValue, // a radio button stands for value
    LeaveGroup, // a button leaves its group's QButtonGroup
};

// A change the window makes to the built form before it is first shown.
struct FormInitAdjustment {
    const char* control;
    FormAdjustment action;
    FormRect rect{};
    int value = 0;
};

// Names of controls: the tab chain, the lights without focus, hot buttons.
using FormNameList = std::span<const char* const>;
