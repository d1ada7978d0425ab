#pragma once

#include "core/console_global.h"
#include "core/description/CStrArray.h"
#include "core/description/IEditorBlkHub.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct PRMINFO;

// The records of the control-surface remote: what its description files hold
// and what it remembers of the surface. Lists own their entries; nothing is
// freed by hand.

// Surface type names, indexed by the manager's surface type.
CONSOLE_EXPORT extern const char* const _REMOTE_TYPE_NAME[2];

// Faders and channel keys of one bank.
constexpr int kPartsPerBank = 8;
// A cell of an LCD field: six characters and the space that separates fields.
constexpr int kCellChars = 7;
constexpr unsigned char kLedOn = 127;
// Every MIDI format of the set addresses a parameter with three bytes.
constexpr int kAddressLength = 3;

// Whether a description's address holds the first length bytes of changed;
// a shorter one never does.
inline bool SameAddress(const QByteArray& address, const unsigned char* changed, int length = kAddressLength)
{
    return address.size() >= kAddressLength
           && std::equal(changed, changed + length, reinterpret_cast<const unsigned char*>(address.constData()));
}

// Everything sent to the surface inside a system-exclusive message is a MIDI
// data byte: a description text or LCD address above it could not be sent.
constexpr unsigned char kLastDataByte = 0x7F;
inline bool IsDataText(QByteArrayView text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > kLastDataByte; });
}

// A tree route: indices from the top entry down, ended by kRouteEnd.
constexpr int kRouteSize = 16;
constexpr unsigned char kRouteEnd = 0xFF;
using TreeRoute = std::array<unsigned char, kRouteSize>;

// One part's state on the surface, bank by bank.
struct PART_INFO {
    unsigned char cSoloLed = 0;     // 127 solo on, 0 off
    unsigned char cStatusLed = 127; // 127 the part sounds, 0 muted
    int nFaderValue = 400;          // 0-1023
    int bFaderMoved = 0;            // a move from the surface waits to be applied
};

struct KEY_INFO {
    int nKeyNo = 0;           // position 0-60
    unsigned char cKeyId = 0; // the surface's note number of the key
    unsigned char cKeyStatus = 0;
    unsigned char cLedStatus = 0;
};

struct FADER_INFO {
    int nFaderNo = 0;          // 0-8, 8 the master
    unsigned char cStatus = 0; // pitch-bend status byte
    int nValue = 0;
};

struct ENCODER_INFO {
    int nEncoderNo = 0;
    unsigned char cCtrlNo = 0; // control-change number
    int nStep = 0;             // steps summed since the last update
};

struct LCD_ADDR_LIST {
    unsigned char cUpperAddr = 0;
    unsigned char cLowerAddr = 0;
    int nUpperOver = 0; // widest temporary text written since the last clear
    int nLowerOver = 0;
};

struct WIND_FORM_INFO {
    int nFormType = -1;         // 0 part mixer, 1 multi edit, else no form
    TreeRoute pSavedRoute = {}; // the route last shown under this format
};

struct FADER_ADDR_INFO {
    QByteArray pAddress1; // parameter of channel fader i for part i
    QByteArray pAddress2; // ... and for part i + 8
};

struct KEY_ON_JUMP_INFO {
    int nSelLedCond = -1; // -1 any, 1 or 0: selected-channel LED lit or dark
    int nKeyNo = 0;
    int nHoldKeyNo = -1; // -1 none
    QByteArray pRoute;   // route numbers followed by kRouteEnd
};

struct KNOB_COMB_INFO {
    int nKeyNo = 0;     // the knob's push key position
    int nEncoderId = 0; // the knob's control-change number
};

struct DISP_STYLE {
    QByteArray pValue; // a decimal value
    QByteArray pText;  // what the LCD shows for it
    int nTextLen = 0;
};

struct DISP_STYLE_INFO {
    QString strName; // the style's section name
    int nParamSize = 0;
    std::vector<DISP_STYLE> vStyle;
};

struct BIT_MASK {
    QByteArray pMask; // nBytes bytes followed by one 0 byte
    int nBytes = 0;
    int nMaskValue = 0;
};

struct CONST_STR_INFO {
    int nBank = -1;  // shown only while the surface shows this bank; -1 every bank
    int nField = 0;  // LCD field
    QByteArray pStr; // not zero-terminated
    int nLen = 0;
};

// One parameter shown in an LCD field.
struct PARAM_STR_INFO {
    int nKnobNo = -1;
    int bToggle = 0;
    int nField = 0;
    int nWidth = 1; // cells of 7 characters; the text takes nWidth * 7 - 1
    short sMidiFormat = 0;
    QByteArray pAddress;
    int nSpecial = 0;
    int nBitMaskNo = -1;
    int nDispStyleNo = -1;
    int nTextKind = 0;
    QByteArray pText; // not zero-terminated, null when absent
    int nTextLen = 0;
};

struct VARIA_STR_INFO : PARAM_STR_INFO {
    int nBank = -1; // -1 every bank
};

struct FORM_PART_MIXER {
    short sMidiFormat = 0;
    CStrArray aSendMsg1; // sent when the window is entered
    CStrArray aSendMsg2; // sent when it is left
    std::vector<CONST_STR_INFO> vValueConst;
    std::vector<VARIA_STR_INFO> vValueVaria;
    std::vector<CONST_STR_INFO> vNameConst;
    std::vector<VARIA_STR_INFO> vNameVaria;
};

struct FORM_MULTI_EDIT {
    short sMidiFormat = 0;
    CStrArray aSendMsg1;
    CStrArray aSendMsg2;
    int nConstField = 0;
    QString strConst;
    std::vector<PARAM_STR_INFO> vParam;
};

// Windows of one name and form type share one reading of their form section.
struct WINDOW_INFO {
    QString strName; // also the name of its form section
    int nFormType = -1;
    std::shared_ptr<FORM_PART_MIXER> pPartMixerForm;
    std::shared_ptr<FORM_MULTI_EDIT> pMultiEditForm;
};

struct windowTreeStruct;
using WindowTreeList = std::vector<windowTreeStruct>;

struct windowTreeStruct {
    std::unique_ptr<WindowTreeList> pNext; // null for a window leaf
    int nWindowNo = -1;                    // leaf: index into the window list; node: -1
    int nDispShiftNum = -1;                // node only
};

struct TOP_WINDOW_TREE {
    std::unique_ptr<WindowTreeList> pTree; // null when the entry names a window
    int nFormIndex = 0;
    int nSelLedCond = -1;
    int nChannel = -1;
    int nBank = -1;
    int nWindowNo = -1; // when the entry names a window, else -1
    QString strSection;
    unsigned char cDisplayNo = 0; // first value of openGuiWindow
};

// One category of a parameter-select list of the parts file.
struct PARAM_SELECT_CATEGORY_DATA {
    static constexpr int kNameSize = 49;
    static constexpr int kShortNameSize = 29;
    QByteArray strName;      // at most kNameSize characters
    QByteArray strShortName; // at most kShortNameSize characters
    int32_t nStart = 0;
    int32_t nEnd = 0;
    uint16_t sStrTblNum = 0;
};
using PARAM_SELECT_LIST = std::vector<PARAM_SELECT_CATEGORY_DATA>;

// The refresh flags, key positions, sizes and modes the manager and its parts
// share.
struct RemoteSurface {
    // Bits of the refresh word.
    enum RefreshFlag : unsigned long {
        kRefreshLcdPage = 0x01,
        kRefreshPartLeds = 0x02,
        kRefreshFaders = 0x04,
        kRefreshInit = 0x08,
        kRefreshEditorLedOff = 0x10,
        kRefreshPlugInFlags = 0x20,
        kRefreshDeactivate = 0x40,
        kRefreshLcdValues = 0x80,
    };
    // Exactly this word is the full refresh, with an order of its own.
    static constexpr unsigned long kFullRefresh = 15;
    static constexpr int kTimerPeriodMs = 100;
    // Key positions whose state other concerns than the keys read.
    static constexpr int kFirstKnobKey = 18;
    static constexpr int kSelectedChKey = 26;
    static constexpr int kEditorModeKey = 41;
    static constexpr int kShiftKey = 44;
    static constexpr int kPageShiftKey = 49;
    static constexpr int kLcdRows = 2;
    static constexpr int kLcdRowLength = 55;
    static constexpr int kInvalidStrSize = 58;
    static constexpr int kKnobCount = 8;
    static constexpr int kParamSelectTypes = 9;
    using LcdRow = std::array<char, kLcdRowLength>;
    enum ChangeMode { kChangeRelative = 0, kChangeAbsolute = 1, kChangeInitial = 2 };
    enum ParamSource { kSourceCurrent = 0, kSourceInitial = 2 };
};
