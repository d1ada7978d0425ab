/*
 * Puts nine cooperating parts behind one object. The inline methods pass their arguments unchanged
 * to the part that does the work, while set-up, refresh and message entry are written out in the
 * manager itself. Most parts are constructed from *this and, as friends, read and write the shared
 * fields directly, so a change to one of those fields can affect several parts. The fields carry
 * no lock of their own: the timer tick takes the memory interface's lock, because surface messages
 * change the same state on the MIDI thread.
 */
#pragma once

#include "core/console_global.h"
#include "core/description/CStrArray.h"
#include "core/description/IEditorBlkHub.h"
#include "core/remote/CRemoteCtrlRecords.h"
#include "core/remote/CRemoteDescription.h"
#include "core/remote/CRemoteEncoders.h"
#include "core/remote/CRemoteFaders.h"
#include "core/remote/CRemoteKeys.h"
#include "core/remote/CRemoteLcd.h"
#include "core/remote/CRemotePages.h"
#include "core/remote/CRemoteParams.h"
#include "core/remote/CRemoteShownValue.h"
#include "core/remote/CRemoteWindows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// Used here only through pointers, so a declaration is enough. The parts are members by value and
// need their full headers above.
class CVoiceBanks;
class IRemoteHub;
class QTimerEvent;

// The control-surface remote control: reads the surface's description,
// turns the surface's short messages into parameter changes and keeps its
// LEDs, faders and LCD in step with the model. Every hub holds one; it stays
// inactive until the hub sets it up. It keeps the surface's shared state
// (banks, parts, modes) and the refresh timer; its parts keep the rest, and
// the operations callers name forward to them.
class CONSOLE_EXPORT CRemoteCtrlMng : public QObject, public RemoteSurface {
    Q_OBJECT

public:
    CRemoteCtrlMng();
    ~CRemoteCtrlMng() override;
    // QObject cannot be copied, and the parts are constructed from this very object.
    CRemoteCtrlMng(const CRemoteCtrlMng&) = delete;
    CRemoteCtrlMng& operator=(const CRemoteCtrlMng&) = delete;

    // Life, refresh and message entry.
    void InitSet(IRemoteHub* ctrl, unsigned long type, const QString& folder);
    // Negative ms means m_nDisplayTime. The call changes only the flags and the countdown, never
    // the Qt timer, which belongs to the object's own thread. It takes no lock, so a caller on the
    // MIDI thread must already hold the memory interface's lock.
    void StartRefreshTimer(unsigned long flags, int ms);
    // Does nothing unless m_bActive is 1. Called directly, it acts at once and leaves the waiting
    // flags and the countdown alone.
    void Refresh(unsigned long flags);
    // Sends the lines in their stored order and returns 1 whatever the single sends return.
    int SendInitMsg();
    // Unlike Refresh, this does not test m_bActive, and it keeps the current route instead of
    // going back to the initial one.
    void ResetAllStatus();
    void TreeRouteRestore();
    IRemoteHub* GetPrmCtrl() const;
    // Returns what UpdateRemoteParam returns. changedAddr may be null; otherwise it receives the
    // address recorded during this message, or null if none was.
    int SetReceiveMsg(unsigned char status, unsigned char data1, unsigned char data2, bool fromSurface,
                      unsigned char** changedAddr);
    // Call this after InitSet, which sets the pointer to null. The manager does not delete the
    // banks.
    void SetVoiceBanks(CVoiceBanks* banks);

    // Window tree routes and LCD pages.
    using TreeWalk = CRemoteWindows::TreeWalk;
    int GetCurrentTreeSize() { return m_pages.GetCurrentTreeSize(); }
    // A result of -1 means that the route leads to no window; EnterCurrentWindow tests for it
    // before it sends anything.
    int GetWindowNumber(const TreeRoute& route) { return m_pages.GetWindowNumber(route); }
    // window is a reference, so the caller reads it after the call, apart from the returned int.
    // The category and shift searches below have the same shape.
    int SearchWindowNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& window)
    {
        return m_pages.SearchWindowNumber(list, route, level, window);
    }
    int GetCategorySize(const TreeRoute& route) { return m_pages.GetCategorySize(route); }
    int SearchCategorySize(const WindowTreeList* list, const TreeRoute& route, int level, int& count)
    {
        return m_pages.SearchCategorySize(list, route, level, count);
    }
    int GetDispShiftNumber(const TreeRoute& route) { return m_pages.GetDispShiftNumber(route); }
    int SearchDispShiftNumber(const WindowTreeList* list, const TreeRoute& route, int level, int& number)
    {
        return m_pages.SearchDispShiftNumber(list, route, level, number);
    }
    int ChangeLcdPage(int direction) { return m_pages.ChangeLcdPage(direction); }
    // The overload without a direction returns nothing; the one above gives the caller an int.
    void ChangeLcdPage() { m_pages.ChangeLcdPage(); }
    void RedrawLcdPage() { m_pages.RedrawLcdPage(); }
    int MakeLcdString(int window) { return m_pages.MakeLcdString(window); }
    // The caller supplies the row, and this and the four line builders below get it by writable
    // reference.
    int MakeConstUpperLcdString(LcdRow& row, const CONST_STR_INFO* line)
    {
        return m_pages.MakeConstUpperLcdString(row, line);
    }
    int MakeVariaLowerLcdString(LcdRow& row, const VARIA_STR_INFO* line)
    {
        return m_pages.MakeVariaLowerLcdString(row, line);
    }
    int MakeParamConstLcdString(LcdRow& row, const FORM_MULTI_EDIT* form)
    {
        return m_pages.MakeParamConstLcdString(row, form);
    }
    int MakeParamValueLcdString(LcdRow& row, const PARAM_STR_INFO* line)
    {
        return m_pages.MakeParamValueLcdString(row, line);
    }
    int MakeParamNameLcdString(LcdRow& row, const PARAM_STR_INFO* line)
    {
        return m_pages.MakeParamNameLcdString(row, line);
    }
    // Refresh calls this for kRefreshLcdValues only while m_bDispFader is not 1; otherwise it
    // redraws the page.
    int RefreshLcdValue() { return m_pages.RefreshLcdValue(); }
    int DisplayNumber(const TreeRoute& route) const { return m_pages.DisplayNumber(route); }
    void SaveCurrentRoute() { m_pages.SaveCurrentRoute(); }
    void ShowCurrentDisplay(int previous) { m_pages.ShowCurrentDisplay(previous); }
    // Static like CopyRoute and LineParam, so routes and lines can be handled without a manager.
    static int RouteLength(const TreeRoute& route) { return CRemotePages::RouteLength(route); }
    // The source is a view that owns nothing, so its bytes must stay valid during the call.
    // Without a limit the full kRouteSize applies.
    static void CopyRoute(TreeRoute& to, QByteArrayView from, int limit = kRouteSize)
    {
        CRemotePages::CopyRoute(to, from, limit);
    }
    // Returned by value. The parameter methods take a non-const pointer, so keep the result in a
    // named variable and pass its address.
    static _RCPARAM_INFO LineParam(const PARAM_STR_INFO& line, int32_t value)
    {
        return CRemotePages::LineParam(line, value);
    }

    // Keys and LEDs.
    unsigned char KeyStatus(int position) const { return m_keys.KeyStatus(position); }
    unsigned char LedStatus(int position) const { return m_keys.LedStatus(position); }
    void GMEModeManagement(unsigned char status, unsigned char data1, unsigned char data2)
    {
        // SetReceiveMsg calls this first for every message, even while the surface is inactive or
        // when the message comes from elsewhere.
        m_keys.GMEModeManagement(status, data1, data2);
    }
    // SetReceiveMsg comes here only for status 0x90 exactly, from the surface and while active. A
    // message with status 0x80 or 0x91 does not reach it.
    void KeyCmdCtrl(unsigned char keyId, unsigned char velocity) { m_keys.KeyCmdCtrl(keyId, velocity); }
    int SetKeyStatus(unsigned char keyId, unsigned char velocity) { return m_keys.SetKeyStatus(keyId, velocity); }
    int SetLedStatus(unsigned char keyId, unsigned char value) { return m_keys.SetLedStatus(keyId, value); }
    void KeyOnCtrl(int position) { m_keys.KeyOnCtrl(position); }
    // Off is sent as 0 and on as kLedOn, as ReadPlugInFlags does for the editor-mode key.
    void SendLedMsg(int position, unsigned char value) { m_keys.SendLedMsg(position, value); }
    void SelLedOff() { m_keys.SelLedOff(); }
    void StatusKeyOnCtrl(int channel) { m_keys.StatusKeyOnCtrl(channel); }
    void StatusMasterKeyOnCtrl() { m_keys.StatusMasterKeyOnCtrl(); }
    void SoloKeyOnCtrl() { m_keys.SoloKeyOnCtrl(); }
    void RenewalStatusLed() { m_keys.RenewalStatusLed(); }
    void RenewalSelLed() { m_keys.RenewalSelLed(); }
    void DispModeKeyOnCtrl() { m_keys.DispModeKeyOnCtrl(); }
    int SelectedChKeyOnCtrl() { return m_keys.SelectedChKeyOnCtrl(); }
    void KeyOnAndDisplay(int position) { m_keys.KeyOnAndDisplay(position); }
    int KnobKeyOnCtrl(int position) { return m_keys.KnobKeyOnCtrl(position); }
    // The type of the form picks the overload, so a bare nullptr as the form would be ambiguous.
    int ToggleCtrl(int comb, FORM_PART_MIXER* form) { return m_keys.ToggleCtrl(comb, form); }
    int ToggleCtrl(int comb, FORM_MULTI_EDIT* form) { return m_keys.ToggleCtrl(comb, form); }
    void ResetPartLedStatus() { m_keys.ResetPartLedStatus(); }
    void SetSoloStatus(int part, bool on) { m_keys.SetSoloStatus(part, on); }
    void SetMuteStatus(int part, bool on) { m_keys.SetMuteStatus(part, on); }
    void AllLedOff() { m_keys.AllLedOff(); }
    void AllLedRestore() { m_keys.AllLedRestore(); }

    // Faders.
    void FaderCmdCtrl(int fader, unsigned char data1, unsigned char data2)
    {
        // fader comes from the low nibble of the status byte, so it lies between 0 and 15; 0xE8
        // gives 8.
        m_faders.FaderCmdCtrl(fader, data1, data2);
    }
    // Runs at the end of every SetReceiveMsg, also for messages that no handler took, and supplies
    // its result.
    int UpdateRemoteParam() { return m_faders.UpdateRemoteParam(); }
    int ChangeFaderParam(int part, int faderValue) { return m_faders.ChangeFaderParam(part, faderValue); }
    // The manager calls ResetFaderValue directly before this each time; keep that order when
    // adding a refresh path.
    void RenewalAllFader() { m_faders.RenewalAllFader(); }
    void RenewalFader(int part) { m_faders.RenewalFader(part); }
    void ResetFaderValue() { m_faders.ResetFaderValue(); }
    void DisplayFaderValue() { m_faders.DisplayFaderValue(); }
    void DisplayFaderValue(int part) { m_faders.DisplayFaderValue(part); }
    // Refresh calls this after its LCD steps, because one of them still reads m_bDispFader.
    void ClearDispFaderFlg() { m_faders.ClearDispFaderFlg(); }
    int ChangeParam(_RCPARAM_INFO* info) { return m_faders.ChangeParam(info); }
    bool FaderRemoteCtrl(_RCPARAM_INFO* info) { return m_faders.FaderRemoteCtrl(info); }

    // Encoders and the value fields they change.
    void EncoderCmdCtrl(unsigned char ctrlNo, unsigned char value) { m_encoders.EncoderCmdCtrl(ctrlNo, value); }
    void AddEncValue(int encoderId, bool clockwise, int steps) { m_encoders.AddEncValue(encoderId, clockwise, steps); }
    void ClearEncValue() { m_encoders.ClearEncValue(); }
    int EncoderKnobCtrl(int encoderId, bool clockwise, unsigned char steps)
    {
        return m_encoders.EncoderKnobCtrl(encoderId, clockwise, steps);
    }
    int SearchKnobCombNumber(int value, int byKey) { return m_encoders.SearchKnobCombNumber(value, byKey); }
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_PART_MIXER* form)
    {
        // The form's type chooses between this and the multi-edit overload; encoder is read-only
        // in both.
        return m_encoders.DispEncoderValue(encoder, form);
    }
    int DispEncoderValue(const ENCODER_INFO* encoder, FORM_MULTI_EDIT* form)
    {
        return m_encoders.DispEncoderValue(encoder, form);
    }
    int DispEncoderInitValue(int comb, FORM_PART_MIXER* form) { return m_encoders.DispEncoderInitValue(comb, form); }
    int DispEncoderInitValue(int comb, FORM_MULTI_EDIT* form) { return m_encoders.DispEncoderInitValue(comb, form); }
    // This method and the next three take field, width, dispStyleNo and bitMaskNo in the same
    // order. All four are ints, so swapped arguments compile without complaint.
    int ChangeValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
    {
        return m_encoders.ChangeValueAndSendMsg(info, field, width, dispStyleNo, bitMaskNo);
    }
    int GetInitValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
    {
        return m_encoders.GetInitValueAndSendMsg(info, field, width, dispStyleNo, bitMaskNo);
    }
    int ReverseValueAndSendMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
    {
        return m_encoders.ReverseValueAndSendMsg(info, field, width, dispStyleNo, bitMaskNo);
    }
    int SendValueMsg(_RCPARAM_INFO* info, int field, int width, int dispStyleNo, int bitMaskNo)
    {
        return m_encoders.SendValueMsg(info, field, width, dispStyleNo, bitMaskNo);
    }
    // Like FaderRemoteCtrl it takes the parameter by writable pointer, but it returns an int where
    // that one returns a bool.
    int EncoderRemoteCtrl(_RCPARAM_INFO* info) { return m_encoders.EncoderRemoteCtrl(info); }

    // How a value is shown in a field.
    bool BitMaskOf(int bitMaskNo, int& mask) const { return m_shown.BitMaskOf(bitMaskNo, mask); }
    // The value comes first here but second in StyledText, after the style number. Both are ints,
    // so the compiler does not catch a mix-up.
    int MaskedValue(int value, int bitMaskNo) const { return m_shown.MaskedValue(value, bitMaskNo); }
    QByteArray StyledText(int dispStyleNo, int value, const QByteArray& text) const
    {
        return m_shown.StyledText(dispStyleNo, value, text);
    }
    QByteArray ShownText(int value, const QString& text, int dispStyleNo, int bitMaskNo) const
    {
        return m_shown.ShownText(value, text, dispStyleNo, bitMaskNo);
    }
    QByteArray InvalidMark(int width) const { return m_shown.InvalidMark(width); }

    // Surface description.
    int MakeList(const QString& folder) { return m_description.MakeList(folder); }
    int CheckTempFileSupport(const QString& path, const QString& typeName)
    {
        return m_description.CheckTempFileSupport(path, typeName);
    }
    // This and the readers below can be called singly, but InitSet goes through MakeList and takes
    // only a result of 1 as success.
    int ReadInitMsg(const QString& path) { return m_description.ReadInitMsg(path); }
    int ReadKeyID(const QString& path) { return m_description.ReadKeyID(path); }
    int ReadFaderID(const QString& path) { return m_description.ReadFaderID(path); }
    int ReadEncoderID(const QString& path) { return m_description.ReadEncoderID(path); }
    int ReadBankGroupList(const QString& path) { return m_description.ReadBankGroupList(path); }
    int ReadLcdAddrList(const QString& path) { return m_description.ReadLcdAddrList(path); }
    int ReadWindowFormatList(const QString& path) { return m_description.ReadWindowFormatList(path); }
    int ReadFaderMasterAddr(const QString& path) { return m_description.ReadFaderMasterAddr(path); }
    int ReadFaderAddrList(const QString& path) { return m_description.ReadFaderAddrList(path); }
    int ReadDisplayTime(const QString& path) { return m_description.ReadDisplayTime(path); }
    int ReadKeyOnJumpList(const QString& path) { return m_description.ReadKeyOnJumpList(path); }
    int ReadKnobCombList(const QString& path) { return m_description.ReadKnobCombList(path); }
    int ReadInvalidChar(const QString& path) { return m_description.ReadInvalidChar(path); }
    int ReadInitDispWindowTree(const QString& path) { return m_description.ReadInitDispWindowTree(path); }
    int ReadDispStyleList(const QString& path) { return m_description.ReadDispStyleList(path); }
    int ReadDispStyleSubList(const QString& path, DISP_STYLE_INFO* info)
    {
        return m_description.ReadDispStyleSubList(path, info);
    }
    std::shared_ptr<const DISP_STYLE_INFO> ReadDispStyle(const QString& path, const char* name)
    {
        // The shared pointer to const data lets several holders keep one style alive, and none of
        // them can change it through this pointer.
        return m_description.ReadDispStyle(path, name);
    }
    int ReadBitMaskPatternList(const QString& path) { return m_description.ReadBitMaskPatternList(path); }

    // Windows, window tree and window forms.
    int ReadWindowList(const QString& path) { return m_windows.ReadWindowList(path); }
    int ReadWindowTreeList(const QString& path) { return m_windows.ReadWindowTreeList(path); }
    // windowNo and walk are references, so what one call changes is seen by the next call that
    // gets the same objects.
    int ReadNextTree(const QString& path, const QString& section, WindowTreeList* children, int& windowNo,
                     TreeWalk& walk)
    {
        return m_windows.ReadNextTree(path, section, children, windowNo, walk);
    }
    int ReadFormSection(const QString& path) { return m_windows.ReadFormSection(path); }
    int ReadPartMixerForm(const QString& path, WINDOW_INFO* window)
    {
        return m_windows.ReadPartMixerForm(path, window);
    }
    int ReadMultiEditForm(const QString& path, WINDOW_INFO* window)
    {
        return m_windows.ReadMultiEditForm(path, window);
    }
    // The three line readers are static and need no manager. The caller provides the record that
    // info points to.
    static int ReadConstLine(const char* line, CONST_STR_INFO* info)
    {
        return CRemoteWindows::ReadConstLine(line, info);
    }
    static int ReadVariaLine(const char* line, VARIA_STR_INFO* info)
    {
        return CRemoteWindows::ReadVariaLine(line, info);
    }
    static int ReadParamLine(const char* line, PARAM_STR_INFO* info)
    {
        return CRemoteWindows::ReadParamLine(line, info);
    }

    // LCD messages.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, bool clear, QByteArrayView bytes)
    {
        // Three overloads share this name. Here the fourth argument is the clear flag and the
        // bytes come last; the others have the bytes fourth, one of them followed by a cell count.
        return m_lcd.MakeLcdMsg(out, field, upper, clear, bytes);
    }
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView bytes)
    {
        return m_lcd.MakeLcdMsg(out, field, upper, bytes);
    }
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView text, int cells)
    {
        return m_lcd.MakeLcdMsg(out, field, upper, text, cells);
    }
    int GetLcdAddrOffset(int field, bool upper, int length) const
    {
        return m_lcd.GetLcdAddrOffset(field, upper, length);
    }
    int GetLcdOverField(int field, bool upper) const { return m_lcd.GetLcdOverField(field, upper); }
    void SetLcdOverField(int field, bool upper, int count) { m_lcd.SetLcdOverField(field, upper, count); }
    // Called at the end of every refresh that runs, and in InitSet before the first page is drawn.
    void ClearLcdOverField() { m_lcd.ClearLcdOverField(); }
    void SendChMessage(unsigned char status, unsigned char data1, unsigned char data2)
    {
        m_lcd.SendChMessage(status, data1, data2);
    }
    // Takes raw bytes through a view, so the buffer must outlive the call. SendMsg takes a QString
    // instead, such as a line of m_aInitMsg.
    void SendLongMessage(QByteArrayView message) { m_lcd.SendLongMessage(message); }
    int SendMsg(const QString& message) { return m_lcd.SendMsg(message); }
    // EnterCurrentWindow calls this with the window that the route leads to, never with -1.
    int SendMsgBeforeChange(int window) { return m_lcd.SendMsgBeforeChange(window); }
    int SendMsgAfterChange(int window) { return m_lcd.SendMsgAfterChange(window); }

    // Parameter access.
    int GetParam(_RCPARAM_INFO* info, QString& text, int full, int source)
    {
        // text is a writable reference, so the caller's string can change; pass one that may be
        // overwritten.
        return m_params.GetParam(info, text, full, source);
    }
    int GetParamName(_RCPARAM_INFO* info, QString& text, int unused)
    {
        return m_params.GetParamName(info, text, unused);
    }
    // The limits come back through min and max, the int result apart from them.
    int GetParamRange(_RCPARAM_INFO* info, int& min, int& max) { return m_params.GetParamRange(info, min, max); }
    int ChangeDocumentParam(_RCPARAM_INFO* info, QString& text, int full, int mode)
    {
        return m_params.ChangeDocumentParam(info, text, full, mode);
    }
    int CheckGetParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm)
    {
        return m_params.CheckGetParam(info, text, full, data, prm);
    }
    int CheckChangeParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm, int mode)
    {
        return m_params.CheckChangeParam(info, text, full, data, prm, mode);
    }
    // Static, like its counterpart ConvDwordToData. The length comes first in both, and the buffer
    // must hold at least that many bytes.
    static unsigned int GetCnvData(int length, const unsigned char* bytes)
    {
        return CRemoteParams::GetCnvData(length, bytes);
    }
    static void ConvDwordToData(int length, unsigned int value, unsigned char* bytes)
    {
        CRemoteParams::ConvDwordToData(length, value, bytes);
    }
    int ReadParamSelectInfo(const QString& path) { return m_params.ReadParamSelectInfo(path); }
    // full stands before text here, while GetParam takes text first. The types differ, so a wrong
    // order does not compile.
    int GetSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                       PRMINFO* prm)
    {
        return m_params.GetSelectParam(hub, info, full, text, list, data, prm);
    }
    int CheckSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                         PRMINFO* prm, int mode)
    {
        return m_params.CheckSelectParam(hub, info, full, text, list, data, prm, mode);
    }
    // The Get methods that take a hub have a Check counterpart with the same arguments and a mode
    // added at the end.
    int GetTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                         PRMINFO* prm)
    {
        return m_params.GetTalvoVornBank(hub, info, text, full, data, prm);
    }
    int CheckTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                           PRMINFO* prm, int mode)
    {
        return m_params.CheckTalvoVornBank(hub, info, text, full, data, prm, mode);
    }
    int GetTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm)
    {
        return m_params.GetTalvoVornVoiceNum(hub, info, text, data, prm);
    }
    int CheckTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm,
                               int mode)
    {
        return m_params.CheckTalvoVornVoiceNum(hub, info, text, data, prm, mode);
    }
    // The int after text is a part here but full in GetTalvoVornBank, so a call moved from one to
    // the other still compiles with a changed meaning.
    int GetTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm)
    {
        return m_params.GetTalvoVornInsertion(hub, info, text, part, data, prm);
    }
    int CheckTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                                PRMINFO* prm, int mode)
    {
        return m_params.CheckTalvoVornInsertion(hub, info, text, part, data, prm, mode);
    }
    int GetTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                            PRMINFO* prm)
    {
        return m_params.GetTalvoGvInsertion(hub, info, text, part, data, prm);
    }
    int CheckTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm, int mode)
    {
        return m_params.CheckTalvoGvInsertion(hub, info, text, part, data, prm, mode);
    }
    int CheckTalvoVornSustain(IRemoteHub* hub, _RCPARAM_INFO* info, int argument, unsigned char* data, PRMINFO* prm)
    {
        return m_params.CheckTalvoVornSustain(hub, info, argument, data, prm);
    }
    int SetParamData(_RCPARAM_INFO* info, int offset, unsigned char* bytes, PRMINFO* prm, bool checkTrigger)
    {
        return m_params.SetParamData(info, offset, bytes, prm, checkTrigger);
    }
    int SetMultiParamData(IRemoteHub* hub, _RCPARAM_INFO* info, unsigned char* bytes, PRMINFO* prm)
    {
        return m_params.SetMultiParamData(hub, info, bytes, prm);
    }

signals:
    // If this is emitted while a surface message is handled on the MIDI thread, Qt's automatic
    // connection queues it for a receiver in the GUI thread. The three ints are then copied into
    // the event.
    void openGuiWindow(int display, int item, int previous);

protected:
    // Ignores ticks of other timer ids and takes the memory interface's lock before it reads the
    // countdown.
    void timerEvent(QTimerEvent* event) override;

private slots:
    // timerEvent calls this with the lock held; any other caller has to hold it too. With no flags
    // waiting it does nothing.
    void OnTimer();

private:
    // The parts reach the shared state; tests reach the members through
    // peers of their own.
    friend class CRemoteDescription;
    friend class CRemoteEncoders;
    friend class CRemoteFaders;
    friend class CRemoteKeys;
    friend class CRemoteLcd;
    friend class CRemotePages;
    friend class CRemoteParams;
    friend class CRemoteShownValue;
    friend class CRemoteWindows;
    friend struct RemoteCtrlMngPeer;
    friend struct RemoteLcdPeer;

    // May be called again at any time: it returns at once when a timer runs, and otherwise starts
    // one or queues itself on the object's thread.
    void StartObjectTimer();
    // The window the current route leads to, or -1.
    int CurrentWindow();
    // Sends the current window's entry messages, if the route leads to one.
    void EnterCurrentWindow();
    // Takes plug-in and editor mode from the hub. Without a hub, or outside a host, it only clears
    // m_bPluginMode.
    void ReadPlugInFlags();

    // Not owned. It may be null, so it is tested before each use in the manager.
    IRemoteHub* m_pPrmCtrl = nullptr;
    unsigned long m_nRemoteType = 0;
    QString m_strFolder;
    // At 1, InitSet sends its first output and the destructor switches off the editor-mode LED.
    int m_bMidiOn = 0;
    int m_bPluginMode = 0;
    // Must be 1 for Refresh to do anything and for surface keys, faders and encoders to be
    // handled. Inside a host it follows the editor mode.
    int m_bActive = 0;
    // Sent line by line at set-up, on a full refresh and for kRefreshInit.
    CStrArray m_aInitMsg;
    // InitSet multiplies this by kPartsPerBank to size m_vPartInfo, so the two have to change
    // together.
    int m_nBankGroupNum = 0;
    int m_nCurrentBank = 0;
    int m_nPrevBank = 0;
    int m_nSelectedCh = 0;
    int m_bSoloDisp = 0;
    // Empty until InitSet has run with at least one bank group; check the size before indexing.
    std::vector<PART_INFO> m_vPartInfo;
    unsigned char m_cMasterSoloLed = 0;
    unsigned char m_cMasterStatusLed = 0;
    // The delay in milliseconds that StartRefreshTimer uses for a negative ms. At 0 the refresh
    // comes on the next tick.
    int m_nDisplayTime = 0;
    int m_nDispMode = 0;
    int m_bDispFader = 0;
    int m_bShift = 0;
    int m_bBankChanged = 0;
    std::array<unsigned char, kKnobCount> m_cKnobKeyOn = {};
    // Bits gather here over several StartRefreshTimer calls, and OnTimer clears them all after the
    // refresh.
    unsigned long m_nRefreshFlags = 0;
    // 0 while no timer runs, which is also what startTimer returns on failure.
    int m_nTimerId = 0;
    // Ticks left before the refresh; -1 is idle. Setting 1 makes the next tick refresh.
    int m_nRefreshCount = -1;

    // The parts are declared after the shared fields, so those fields are initialised before any
    // part is constructed and destroyed after all of them. Keep new shared fields above this line.
    CRemoteLcd m_lcd{*this};
    CRemoteShownValue m_shown;
    CRemoteWindows m_windows;
    CRemotePages m_pages{*this};
    CRemoteKeys m_keys{*this};
    CRemoteFaders m_faders{*this};
    CRemoteEncoders m_encoders{*this};
    CRemoteParams m_params{*this};
    CRemoteDescription m_description{*this};
};
