/*
 * Sets up a control surface, passes its MIDI messages to the keys, faders and encoders, and brings
 * its LEDs, faders and LCD up to date. InitSet comes first: it reads the description, resets the
 * state, sends the first output and starts the object timer. From then on StartRefreshTimer only
 * records flags and a countdown, which timerEvent runs down before OnTimer hands the gathered
 * flags to Refresh. SetReceiveMsg is the way in and ends in UpdateRemoteParam.
 */
#include "core/remote/CRemoteCtrlMng.h"

#include "core/remote/IRemoteHub.h"
#include "core/remote/MessageBox.h"
#include "memapi/TMemApiLocker.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QTimerEvent>

#include <algorithm>

const char* const _REMOTE_TYPE_NAME[2] = {"NONE", "Q7W"};

namespace {
constexpr PART_INFO kInitialPart = {0, 127, 400, 0};
constexpr int kMasterFaderStart = 508;
} // namespace

CRemoteCtrlMng::CRemoteCtrlMng() = default;

CRemoteCtrlMng::~CRemoteCtrlMng()
{
    // The members still exist while this body runs, so the LED message can go out through m_keys.
    if (m_bMidiOn == 1) {
        SendLedMsg(kEditorModeKey, 0);
        RCTRACE("~CRemoteCtrlMng : [MIDI]-OFF\n");
    }
}

void CRemoteCtrlMng::InitSet(IRemoteHub* ctrl, unsigned long type, const QString& folder)
{
    m_nRemoteType = type;
    m_pPrmCtrl = ctrl;
    m_params.m_pVoiceBanks = nullptr;
    m_strFolder = folder;
    m_bMidiOn = 1;
    m_bActive = 1;
    // Cleared before the description is read, so the stand-alone
    // initialisation messages are the ones read.
    m_bPluginMode = 0;

    // A failed read ends the set-up here: the part table is not filled and the timer is not
    // started.
    if (MakeList(folder) != 1) {
        MessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("RemoteCtrl-MakeList"));
        return;
    }
    if (m_pPrmCtrl && m_pPrmCtrl->GetPlugInMode()) {
        // Inside a host the surface waits for the editor-mode key.
        m_bPluginMode = 1;
        if (!m_pPrmCtrl->GetEditorMode()) {
            m_bActive = 0;
            m_bMidiOn = 0;
        }
    }
    m_bShift = 0;
    m_nCurrentBank = 0;
    m_nPrevBank = 0;
    m_nSelectedCh = 0;
    m_bBankChanged = 0;
    m_bSoloDisp = 0;
    // Sized by bank groups, so 2 groups give 2 * kPartsPerBank entries. With no groups the table
    // keeps what it had.
    if (m_nBankGroupNum > 0)
        m_vPartInfo.assign(static_cast<size_t>(m_nBankGroupNum) * kPartsPerBank, kInitialPart);

    m_cMasterSoloLed = kLedOn;
    m_faders.m_nMasterFaderValue = kMasterFaderStart;
    m_cMasterStatusLed = kLedOn;
    m_faders.m_bMasterFaderMoved = 0;
    TreeRouteRestore();
    m_bDispFader = 0;
    m_nDispMode = 0;
    ClearLcdOverField();
    m_cKnobKeyOn.fill(0);

    if (m_bMidiOn == 1) {
        SendInitMsg();
        ResetFaderValue();
        RenewalAllFader();
        RedrawLcdPage();
        EnterCurrentWindow();
    }
    StartObjectTimer();
}

void CRemoteCtrlMng::StartObjectTimer()
{
    // Timer id 0 means none is running, so a repeated InitSet or a late queued call does not start
    // a second one.
    if (m_nTimerId != 0)
        return;
    // The hub may be built on a thread without an event loop; the start then
    // waits for the thread the manager lives in by then (the GUI thread).
    if (QAbstractEventDispatcher::instance(thread())) {
        m_nTimerId = startTimer(kTimerPeriodMs);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { StartObjectTimer(); }, Qt::QueuedConnection);
}

void CRemoteCtrlMng::StartRefreshTimer(unsigned long flags, int ms)
{
    if (ms < 0)
        ms = m_nDisplayTime;
    m_nRefreshFlags |= flags;
    // At least one tick: a delay shorter than the period divides to 0 and is raised to 1. A new
    // call restarts the countdown but adds its flags to the waiting ones, so both sets run
    // together.
    m_nRefreshCount = std::max(ms / kTimerPeriodMs, 1);
}

void CRemoteCtrlMng::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId)
        return;
    // The GUI thread's tick: surface messages change the countdown, the
    // flags and the LCD state on the MIDI thread, under the memory
    // interface's lock.
    const TMemApiLocker locker(m_pPrmCtrl ? m_pPrmCtrl->GetMemAPI() : nullptr);
    if (m_nRefreshCount == -1)
        return;
    // From 3 the ticks give 2, 1 and 0, and the refresh runs at 0. The next tick gives -1, the
    // idle value tested above.
    --m_nRefreshCount;
    if (m_nRefreshCount == 0)
        OnTimer();
}

void CRemoteCtrlMng::OnTimer()
{
    if (m_nRefreshFlags == 0)
        return;
    Refresh(m_nRefreshFlags);
    // Flags added while that refresh ran go with it.
    m_nRefreshFlags = 0;
}

void CRemoteCtrlMng::Refresh(unsigned long flags)
{
    if (m_bActive != 1)
        return;
    // Matched as a whole value, not as a bit, and returns without looking at single flags.
    if (flags == kFullRefresh) {
        SendInitMsg();
        // The route is restored before EnterCurrentWindow, which looks up its window from that
        // route.
        TreeRouteRestore();
        ResetPartLedStatus();
        RedrawLcdPage();
        EnterCurrentWindow();
        ResetFaderValue();
        RenewalAllFader();
        ClearDispFaderFlg();
        ClearLcdOverField();
        m_bMidiOn = 1;
        return;
    }
    if (flags & kRefreshPlugInFlags)
        ReadPlugInFlags();
    if (flags & kRefreshDeactivate) {
        SendLedMsg(kEditorModeKey, 0);
        // The steps below still run in this pass, because m_bActive was tested on entry; the next
        // call returns at once.
        m_bActive = 0;
    }
    if (flags & kRefreshInit) {
        SendInitMsg();
        TreeRouteRestore();
    }
    if (flags & kRefreshPartLeds)
        ResetPartLedStatus();
    if (flags & kRefreshLcdPage)
        RedrawLcdPage();
    if (flags & kRefreshFaders) {
        ResetFaderValue();
        RenewalAllFader();
    }
    if (flags & kRefreshEditorLedOff)
        SendLedMsg(kEditorModeKey, 0);
    if (flags & kRefreshLcdValues) {
        // While m_bDispFader is 1 the whole page is redrawn, not just its values. The test has to
        // stay ahead of ClearDispFaderFlg.
        if (m_bDispFader == 1)
            RedrawLcdPage();
        else
            RefreshLcdValue();
    }
    ClearDispFaderFlg();
    ClearLcdOverField();
    m_bMidiOn = 1;
}

void CRemoteCtrlMng::ReadPlugInFlags()
{
    // Outside a host only the plug-in flag is cleared; m_bMidiOn and m_bActive keep their values.
    if (!m_pPrmCtrl || !m_pPrmCtrl->GetPlugInMode()) {
        m_bPluginMode = 0;
        return;
    }
    m_bPluginMode = 1;
    const int on = m_pPrmCtrl->GetEditorMode() ? 1 : 0;
    SendLedMsg(kEditorModeKey, on ? kLedOn : 0);
    m_bMidiOn = on;
    m_bActive = on;
}

int CRemoteCtrlMng::SendInitMsg()
{
    for (const QString& line : std::as_const(m_aInitMsg))
        SendMsg(line);
    return 1;
}

void CRemoteCtrlMng::ResetAllStatus()
{
    AllLedRestore();
    RenewalSelLed();
    RenewalStatusLed();
    ResetFaderValue();
    RenewalAllFader();
    RedrawLcdPage();
    EnterCurrentWindow();
    ClearDispFaderFlg();
    ClearLcdOverField();
    m_bMidiOn = 1;
}

void CRemoteCtrlMng::TreeRouteRestore()
{
    // Copies up to and including the end mark; entries behind it stay. Restoring {2, 1, kRouteEnd}
    // over {4, 4, 4, kRouteEnd} leaves {2, 1, kRouteEnd, kRouteEnd}.
    for (int i = 0; i < kRouteSize; ++i) {
        m_pages.m_cCurrentTreeRoute[i] = m_pages.m_cInitTreeRoute[i];
        if (m_pages.m_cInitTreeRoute[i] == kRouteEnd)
            break;
    }
}

IRemoteHub* CRemoteCtrlMng::GetPrmCtrl() const
{
    return m_pPrmCtrl;
}

int CRemoteCtrlMng::SetReceiveMsg(unsigned char status, unsigned char data1, unsigned char data2, bool fromSurface,
                                  unsigned char** changedAddr)
{
    // Cleared first, so the caller never gets an address left by an earlier message.
    m_params.m_pChangedAddr = nullptr;
    GMEModeManagement(status, data1, data2);
    // The low nibble is the fader number: 0xE3 masks to 0xE0 and moves fader 3.
    const bool fader = (status & 0xF0) == 0xE0;
    if (fromSurface) {
        if (m_bActive == 1) {
            if (status == 0x90)
                KeyCmdCtrl(data1, data2);
            else if (fader)
                FaderCmdCtrl(status & 0x0F, data1, data2);
            else if (status == 0xB0)
                EncoderCmdCtrl(data1, data2);
        }
    } else if (fader) {
        // Faders from elsewhere are applied even while the surface is inactive; keys and encoders
        // from elsewhere are not.
        FaderCmdCtrl(status & 0x0F, data1, data2);
    }
    const int result = UpdateRemoteParam();
    if (changedAddr)
        *changedAddr = m_params.m_pChangedAddr;
    return result;
}

void CRemoteCtrlMng::SetVoiceBanks(CVoiceBanks* banks)
{
    // InitSet resets this pointer to null, so the banks have to be set after it.
    m_params.m_pVoiceBanks = banks;
}

int CRemoteCtrlMng::CurrentWindow()
{
    return GetWindowNumber(m_pages.m_cCurrentTreeRoute);
}

void CRemoteCtrlMng::EnterCurrentWindow()
{
    const int window = CurrentWindow();
    if (window != -1)
        SendMsgBeforeChange(window);
}
