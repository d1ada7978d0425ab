#pragma once

#include "core/console_global.h"
#include "core/description/CStrArray.h"
#include "core/description/IEditorBlkHub.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class CVoiceBanks;
class IRemoteHub;
class QTimerEvent;

// The control-surface remote control: reads the surface's description,
// turns the surface's short messages into parameter changes and keeps its
// LEDs, faders and LCD in step with the model. Every hub holds one; it stays
// inactive until the hub sets it up.
class CONSOLE_EXPORT CRemoteCtrlMng : public QObject {
    Q_OBJECT

public:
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

    CRemoteCtrlMng();
    ~CRemoteCtrlMng() override;
    CRemoteCtrlMng(const CRemoteCtrlMng&) = delete;
    CRemoteCtrlMng& operator=(const CRemoteCtrlMng&) = delete;

    // Life, refresh and message entry (CRemoteCtrlMng.cpp).
    void InitSet(IRemoteHub* ctrl, unsigned long type, const QString& folder);
    void StartRefreshTimer(unsigned long flags, int ms);
    void Refresh(unsigned long flags);
    int SendInitMsg();
    void ResetAllStatus();
    void TreeRouteRestore();
    IRemoteHub* GetPrmCtrl() const;
    int SetReceiveMsg(unsigned char status, unsigned char data1, unsigned char data2, bool fromSurface,
                      unsigned char** changedAddr);
    void SetVoiceBanks(CVoiceBanks* banks);

    // Window tree routes and LCD pages (CRemoteCtrlMngPages.cpp). A route
    // search reads route from byte level on and never past its end.
    using LcdRow = std::array<char, kLcdRowLength>;
    int GetCurrentTreeSize();
    int GetWindowNumber(const TreeRoute& route);
    int SearchWindowNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& window);
    int GetCategorySize(const TreeRoute& route);
    int SearchCategorySize(const WindowTreeList* list, const TreeRoute& route, int level, int& count);
    int GetDispShiftNumber(const TreeRoute& route);
    int SearchDispShiftNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& number);
    int ChangeLcdPage(int direction);
    void ChangeLcdPage();
    void RedrawLcdPage();
    int MakeLcdString(int window);
    int MakeConstUpperLcdString(LcdRow& row, const CONST_STR_INFO* line);
    int MakeVariaLowerLcdString(LcdRow& row, const VARIA_STR_INFO* line);
    int MakeParamConstLcdString(LcdRow& row, const FORM_MULTI_EDIT* form);
    int MakeParamValueLcdString(LcdRow& row, const PARAM_STR_INFO* line);
    int MakeParamNameLcdString(LcdRow& row, const PARAM_STR_INFO* line);
    int RefreshLcdValue();
    // A route's length: the position of its end mark, or -1 without one.
    static int RouteLength(const TreeRoute& route);
    // Copies from over the route to: at most limit bytes, up to and including
    // from's end mark. to keeps an end mark within its 16 bytes whatever
    // from holds.
    static void CopyRoute(TreeRoute& to, QByteArrayView from, int limit = kRouteSize);
    // The display number of the top tree route[0] names, or 0.
    int DisplayNumber(const TreeRoute& route) const;
    // Keeps the current route as the saved route of its top tree's window
    // format, read back when the LCD returns to that format.
    void SaveCurrentRoute();
    // Asks the editor for the window of the current route's display.
    // previous is the display shown before, passed on only when it differs
    // and shift is not held; -1 passes none.
    void ShowCurrentDisplay(int previous);
    // The parameter request of a form line: its format, address and special
    // type (high 16 bits of nSpecial) and argument (low 16 bits).
    static _RCPARAM_INFO LineParam(const PARAM_STR_INFO& line, int32_t value);

    // Keys and LEDs (CRemoteCtrlMngKeys.cpp). A position indexes the key
    // list; a key id is the surface's note number.
    // A key's last velocity and LED value; 0 outside the key list.
    unsigned char KeyStatus(int position) const;
    unsigned char LedStatus(int position) const;
    void GMEModeManagement(unsigned char status, unsigned char data1, unsigned char data2);
    void KeyCmdCtrl(unsigned char keyId, unsigned char velocity);
    int SetKeyStatus(unsigned char keyId, unsigned char velocity);
    // Records value as the LED status of the key with this id.
    int SetLedStatus(unsigned char keyId, unsigned char value);
    void KeyOnCtrl(int position);
    void SendLedMsg(int position, unsigned char value);
    void SelLedOff();
    void StatusKeyOnCtrl(int channel);
    void StatusMasterKeyOnCtrl();
    void SoloKeyOnCtrl();
    void RenewalStatusLed();
    void RenewalSelLed();
    void DispModeKeyOnCtrl();
    int SelectedChKeyOnCtrl();
    void KeyOnAndDisplay(int position);
    int KnobKeyOnCtrl(int position);
    int ToggleCtrl(int comb, FORM_PART_MIXER* form);
    int ToggleCtrl(int comb, FORM_MULTI_EDIT* form);
    void ResetPartLedStatus();
    void SetSoloStatus(int part, bool on);
    void SetMuteStatus(int part, bool on);
    void AllLedOff();
    void AllLedRestore();

    // Faders (CRemoteCtrlMngFaders.cpp): moves from the surface, motor
    // faders and the fader value display.
    void FaderCmdCtrl(int fader, unsigned char data1, unsigned char data2);
    int UpdateRemoteParam();
    int ChangeFaderParam(int part, int faderValue);
    void RenewalAllFader();
    void RenewalFader(int part);
    void ResetFaderValue();
    void DisplayFaderValue();
    void DisplayFaderValue(int part);
    void ClearDispFaderFlg();
    int ChangeParam(_RCPARAM_INFO* info);
    bool FaderRemoteCtrl(_RCPARAM_INFO* info);

    // Encoders and the value fields they change (CRemoteCtrlMngEncoders.cpp).
    // An encoder passed to DispEncoderValue carries its id and the signed
    // change in nStep.
    void EncoderCmdCtrl(unsigned char ctrlNo, unsigned char value);
    void AddEncValue(int encoderId, bool clockwise, int steps);
    void ClearEncValue();
    int EncoderKnobCtrl(int encoderId, bool clockwise, unsigned char steps);
    int SearchKnobCombNumber(int value, int byKey);
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_PART_MIXER* form);
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_MULTI_EDIT* form);
    int DispEncoderInitValue(int comb, FORM_PART_MIXER* form);
    int DispEncoderInitValue(int comb, FORM_MULTI_EDIT* form);
    int ChangeValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int GetInitValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int ReverseValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int SendValueMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo);
    int EncoderRemoteCtrl(_RCPARAM_INFO* info);

    // How a value is shown in a field (CRemoteCtrlMngShownValue.cpp), shared
    // by the pages and the value fields.
    // The mask of a bit mask number, when the number names one.
    bool BitMaskOf(int bitMaskNo, int& mask) const;
    // The value a line shows: 1 or 0 by its mask bits for a masked line,
    // else the value itself.
    int MaskedValue(int value, int bitMaskNo) const;
    // The display style's text for the value, or text when the style has none.
    QByteArray StyledText(int dispStyleNo, int value, const QByteArray& text) const;
    // What a line shows for a valid value and its text: a masked line shows
    // 1 or 0, then the display style's text replaces it where it has one.
    QByteArray ShownText(int value, const QString& text, int dispStyleNo, int bitMaskNo) const;
    // A field of width characters marked as holding no valid value.
    QByteArray InvalidMark(int width) const;

    // Surface description: finds the file that supports the surface and
    // runs every section reader on it (CRemoteCtrlMngDescription.cpp).
    int MakeList(const QString& folder);
    int CheckTempFileSupport(const QString& path, const QString& typeName);
    int ReadInitMsg(const QString& path);
    int ReadKeyID(const QString& path);
    int ReadFaderID(const QString& path);
    int ReadEncoderID(const QString& path);
    int ReadBankGroupList(const QString& path);
    int ReadLcdAddrList(const QString& path);
    int ReadWindowFormatList(const QString& path);
    int ReadFaderMasterAddr(const QString& path);
    int ReadFaderAddrList(const QString& path);
    int ReadDisplayTime(const QString& path);
    int ReadKeyOnJumpList(const QString& path);
    int ReadKnobCombList(const QString& path);
    int ReadInvalidChar(const QString& path);
    int ReadInitDispWindowTree(const QString& path);
    int ReadDispStyleList(const QString& path);
    int ReadDispStyleSubList(const QString& path, DISP_STYLE_INFO* info);
    // The style section name, or null when it cannot be read.
    std::shared_ptr<const DISP_STYLE_INFO> ReadDispStyle(const QString& path, const char* name);
    int ReadBitMaskPatternList(const QString& path);

    // Windows, window tree and window forms (CRemoteCtrlMngWindows.cpp).
    // The sections on the way down a tree and the entries built so far.
    struct TreeWalk;
    int ReadWindowList(const QString& path);
    int ReadWindowTreeList(const QString& path);
    int ReadNextTree(const QString& path, const QString& section, WindowTreeList* children, int& windowNo,
                     TreeWalk& walk);
    int ReadFormSection(const QString& path);
    int ReadPartMixerForm(const QString& path, WINDOW_INFO* window);
    int ReadMultiEditForm(const QString& path, WINDOW_INFO* window);
    static int ReadConstLine(const char* line, CONST_STR_INFO* info);
    static int ReadVariaLine(const char* line, VARIA_STR_INFO* info);
    static int ReadParamLine(const char* line, PARAM_STR_INFO* info);

    // LCD messages (CRemoteCtrlMngLcd.cpp). Each writes into the row copy and
    // builds its message into out, answering the message's length or -1.
    // Row form: the whole row, cleared first when asked.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, bool clear, QByteArrayView bytes);
    // Field form: the bytes from the field on.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView bytes);
    // Text form: the text fitted into a field of cells cells, spilling into
    // the following fields when too long.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView text, int cells);
    // Where a text of length characters starts in the row, 0 to 55.
    int GetLcdAddrOffset(int field, bool upper, int length) const;
    int GetLcdOverField(int field, bool upper) const;
    // Keeps the larger of the field's counter and count.
    void SetLcdOverField(int field, bool upper, int count);
    void ClearLcdOverField();
    void SendChMessage(unsigned char status, unsigned char data1, unsigned char data2);
    void SendLongMessage(QByteArrayView message);
    // One message written as text in the description: 1 when it holds a
    // message (dropped without a surface port), 0 when nothing is sent.
    int SendMsg(const QString& message);
    // A window's messages for being shown / left: 1 sent, 0 nothing.
    int SendMsgBeforeChange(int window);
    int SendMsgAfterChange(int window);
    // Tests set up the LCD fields and windows through a peer.
    friend struct RemoteLcdPeer;

    // Parameter access (CRemoteCtrlMngParams.cpp). A text is full (1) or
    // short (0, six characters).
    enum ChangeMode { kChangeRelative = 0, kChangeAbsolute = 1, kChangeInitial = 2 };
    enum ParamSource { kSourceCurrent = 0, kSourceInitial = 2 };
    int GetParam(_RCPARAM_INFO* info, QString& text, int full, int source);
    int GetParamName(_RCPARAM_INFO* info, QString& text, int unused);
    int GetParamRange(_RCPARAM_INFO* info, int& min, int& max);
    int ChangeDocumentParam(_RCPARAM_INFO* info, QString& text, int full, int mode);
    int CheckGetParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm);
    int CheckChangeParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm, int mode);
    static unsigned int GetCnvData(int length, const unsigned char* bytes);
    static void ConvDwordToData(int length, unsigned int value, unsigned char* bytes);
    int ReadParamSelectInfo(const QString& path);
    int GetSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                       PRMINFO* prm);
    int CheckSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                         PRMINFO* prm, int mode);
    int GetTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                         PRMINFO* prm);
    int CheckTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                           PRMINFO* prm, int mode);
    int GetTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm);
    int CheckTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm,
                               int mode);
    int GetTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm);
    int CheckTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                                PRMINFO* prm, int mode);
    int GetTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                            PRMINFO* prm);
    int CheckTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm, int mode);
    int CheckTalvoVornSustain(IRemoteHub* hub, _RCPARAM_INFO* info, int argument, unsigned char* data, PRMINFO* prm);
    int SetParamData(_RCPARAM_INFO* info, int offset, unsigned char* bytes, PRMINFO* prm, bool checkTrigger);
    int SetMultiParamData(IRemoteHub* hub, _RCPARAM_INFO* info, unsigned char* bytes, PRMINFO* prm);

private:
    // The request's description, when the hub has it and its value fits a
    // number.
    int ReadParamInfo(_RCPARAM_INFO* info, PRMINFO& prm);
    bool NewValue(_RCPARAM_INFO* info, QString& text, int mode, int32_t& value);
    // The category list a category argument names, or null when empty.
    const PARAM_SELECT_LIST* SelectList(int list) const;
    void WriteVoice(_RCPARAM_INFO* info, PRMINFO* prm, int32_t msb, int32_t lsb, int32_t program);

signals:
    void openGuiWindow(int display, int item, int previous);

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void OnTimer();

private:
    // Tests reach the members through a peer of their own.
    friend struct RemoteCtrlMngPeer;

    void StartObjectTimer();
    // The window the current route leads to, or -1.
    int CurrentWindow();
    // Sends the current window's entry messages, if the route leads to one.
    void EnterCurrentWindow();
    bool IsLcdField(int field) const;
    // A line's value as its field shows it: the line's own text, its
    // parameter's value text (full or short) through mask and style, or the
    // invalid mark over width characters.
    QByteArray LineValueText(const PARAM_STR_INFO& line, bool full, int width);
    // Sends a whole LCD row: 1 sent, 0 when no message could be built.
    int SendLcdRow(bool upper, const LcdRow& row);
    void ReadPlugInFlags();
    // Steps of the fader work (CRemoteCtrlMngFaders.cpp).
    void ApplyEncoderSteps(int& result);
    void ApplyFaderMoves(int& result);
    // The record of the parameter a part's fader (or the master) moves.
    bool FaderParam(int part, _RCPARAM_INFO& info);
    // A part's fader value on the LCD: its field while the fader display is
    // up, else the whole bank.
    void ShowFaderValue(int part);

    // Keys and LEDs (CRemoteCtrlMngKeys.cpp).
    void ChangeBank(int bank);
    // A part's state as the status LEDs show it: solo in solo mode, else
    // sounding; setting it tells the hub.
    unsigned char PartState(int part) const;
    void SetPartState(int part, unsigned char state);
    unsigned char& MasterState();
    void EchoPartLed(int part);
    // Takes a key-on jump from a current route of length entries.
    void Jump(const QByteArray& jumpRoute, int length);

    IRemoteHub* m_pPrmCtrl = nullptr;
    unsigned long m_nRemoteType = 0;
    QString m_strFolder;
    int m_bMidiOn = 0;
    int m_bPluginMode = 0;
    int m_bActive = 0;
    QString m_strTprFile;
    CStrArray m_aInitMsg;
    std::vector<KEY_INFO> m_vKeyInfo;
    std::vector<FADER_INFO> m_vFaderInfo;
    std::vector<ENCODER_INFO> m_vEncoderInfo;
    std::vector<WINDOW_INFO> m_vWindowInfo;
    std::vector<WIND_FORM_INFO> m_vWindFormInfo;
    std::vector<LCD_ADDR_LIST> m_vLcdAddrList;
    std::vector<FADER_ADDR_INFO> m_vFaderAddrInfo;
    QByteArray m_pMasterFaderAddr;
    short m_sFaderMidiFormat = 0;
    short m_sMasterFaderMidiFormat = 0;
    std::vector<TOP_WINDOW_TREE> m_vTopWindowTree;
    int m_nBankGroupNum = 0;
    int m_nCurrentBank = 0;
    int m_nPrevBank = 0;
    int m_nSelectedCh = 0;
    int m_bSoloDisp = 0;
    std::vector<PART_INFO> m_vPartInfo;
    unsigned char m_cMasterSoloLed = 0;
    unsigned char m_cMasterStatusLed = 0;
    int m_nMasterFaderValue = 0;
    int m_bMasterFaderMoved = 0;
    std::array<std::array<unsigned char, kLcdRowLength>, kLcdRows> m_cLcdShadow;
    int m_nDisplayTime = 0;
    TreeRoute m_cInitTreeRoute;
    TreeRoute m_cCurrentTreeRoute;
    int m_nDispMode = 0;
    std::vector<KEY_ON_JUMP_INFO> m_vKeyOnJump;
    std::vector<KNOB_COMB_INFO> m_vKnobComb;
    int m_bDispFader = 0;
    unsigned char m_cInvalidType = 0;
    char m_cInvalidChar = 0;
    std::array<char, kInvalidStrSize> m_cInvalidStr = {};
    // Entries that name one style section share its one reading.
    std::vector<std::shared_ptr<const DISP_STYLE_INFO>> m_vDispStyle;
    std::vector<BIT_MASK> m_vBitMask;
    // The surface's last changed address: points into the description's
    // lists, which live as long as the manager.
    unsigned char* m_pChangedAddr = nullptr;
    int m_bShift = 0;
    int m_bBankChanged = 0;
    std::array<unsigned char, kKnobCount> m_cKnobKeyOn = {};
    std::array<PARAM_SELECT_LIST, kParamSelectTypes> m_vParamSelect;
    unsigned long m_nRefreshFlags = 0;
    CVoiceBanks* m_pVoiceBanks = nullptr;
    int m_nTimerId = 0;
    int m_nRefreshCount = -1;
};
