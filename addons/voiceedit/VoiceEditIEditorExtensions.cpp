/*
 * Turns the form's signals into requests to the client services to open editors of other modules.
 * Most requests go from a signal through a slot to openEditor() with a module guid and a fixed
 * editor id. The native-parameter window takes a longer path: launchNativeParams() closes, opens
 * and records it, and followNativeWindow() then watches it so that the button's lamp shows whether
 * it is visible. The memory interface arrives after construction, through EX_postInitialize(), and
 * until then memapi() answers null.
 */
#include "addons/voiceedit/VoiceEditIEditorExtensions.h"

#include "addons/voiceedit/VoiceEditAddOn.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"
#include "widgets/COnOffButton.h"
#include "widgets/CTextSlider.h"

#include <QEvent>
#include <QToolBar>
#include <QUuid>

namespace {

// Editors of the application dialogs add-on.
enum DialogsEditor {
    kArpeggioSelect = 10,
    // GetAppToolBar() looks this one up; no slot here opens it.
    kAppToolBar = 11,
    kStoreDialog = 37,
    kPhraseListNormal = 39,
    kPhraseListDrum = 40,
    kPhraseListPlugin = 41
};
// Editors of the LFO add-on: the controller-set windows of the three voice kinds.
enum LFOEditor { kCtrlSetNormal = 1, kCtrlSetDrum = 2, kCtrlSetPlugin = 3 };
// Editors of the detail dialogs add-on: the same five forms for each voice kind.
enum DetailEditor {
    // Each voice kind has a run of five ids in the same order: effect A, effect B, reverb,
    // arpeggio, chorus. The arpeggio is thus the first id plus 3: 5 + 3 = 8 for normal, 10 + 3 =
    // 13 for plug-in and 16 + 3 = 19 for drum. Id 15 stands alone between the runs.
    kInsEffANormal = 5,
    kInsEffBNormal = 6,
    kReverbNormal = 7,
    kArpeggioNormal = 8,
    kChorusNormal = 9,
    kInsEffAPlugin = 10,
    kInsEffBPlugin = 11,
    kReverbPlugin = 12,
    kArpeggioPlugin = 13,
    kChorusPlugin = 14,
    kPluginElement = 15,
    kInsEffADrum = 16,
    kInsEffBDrum = 17,
    kReverbDrum = 18,
    kArpeggioDrum = 19,
    kChorusDrum = 20
};
constexpr int kDrumKeyEditor = 1;

// The native-parameter window of each plug-in board, by the board's exact name.
struct NativeParamsEditor {
    const char* board;
    int editorId;
};
// These ids are opened in the same module as the DetailEditor ids, so the two sets must not
// overlap.
constexpr NativeParamsEditor kNativeParamsEditors[] = {
    {"XQR715-QH", 22},
    {"XQR715-KM", 23},
    {"XQR715-ZB", 24},
    {"XQR715-WQ", 25},
    {"XQR715-JL", 26},
    {"XQR715-GX", 27},
    {"XQR715-YN", 28},
};
// The board text of a plug-in voice without a board.
const QLatin1String kNoBoard("----------");
// The constructor and showNativeLamp() both fetch the button by this object name, so it has to
// match the name in the form.
const char* const kNativeParamButton = "cOnOffButtonNativeParamPlugin";

// Answers 0 for a board without a row, which no row uses as an id. The comparison is
// case-sensitive: "XQR715-ZB" gives 24, "xqr715-zb" gives 0.
int nativeParamsEditorOf(const QString& board)
{
    for (const NativeParamsEditor& row : kNativeParamsEditors) {
        if (board == QLatin1String(row.board))
            return row.editorId;
    }
    return 0;
}

// The form's requests without arguments and the slots that answer them. The
// controller-set buttons' detail signals stay out: the same clicks also raise
// clickDrumCtrlSet and clickPluginCtrlSet, and one click opens one window.
struct Opening {
    // Both pointer types take no arguments, so a signal that carries one cannot have a row and is
    // connected separately in connectOpeningSignals().
    void (VoiceEdit::*signal)();
    void (VoiceEditIEditorExtensions::*slot)();
};
const Opening kOpenings[] = {
    {&VoiceEdit::openArpeggioSelect, &VoiceEditIEditorExtensions::OnOpenArpDialog},
    {&VoiceEdit::openPhraseListNormal, &VoiceEditIEditorExtensions::OnOpenPhraseListNormal},
    {&VoiceEdit::openPhraseListDrum, &VoiceEditIEditorExtensions::OnOpenPhraseListDrum},
    {&VoiceEdit::openPhraseListPlugin, &VoiceEditIEditorExtensions::OnOpenPhraseListPlugin},
    {&VoiceEdit::launchStoreDialog, &VoiceEditIEditorExtensions::OnLaunchStoreDialog},
    {&VoiceEdit::openDrumKeyEditor, &VoiceEditIEditorExtensions::OnOpenDrumKeyEditor},
    {&VoiceEdit::normalDetailCtrlSetClick, &VoiceEditIEditorExtensions::OnCtrlSetNormalDetails},
    {&VoiceEdit::clickDrumCtrlSet, &VoiceEditIEditorExtensions::OnClickCtrlSetDrum},
    {&VoiceEdit::clickPluginCtrlSet, &VoiceEditIEditorExtensions::OnClickCtrlSetPlugin},
    {&VoiceEdit::normalDetailInsEffAClick, &VoiceEditIEditorExtensions::OnInsEffANormalDetails},
    {&VoiceEdit::normalDetailInsEffBClick, &VoiceEditIEditorExtensions::OnInsEffBNormalDetails},
    {&VoiceEdit::normalDetailReverbClick, &VoiceEditIEditorExtensions::OnReverbNormalDetails},
    {&VoiceEdit::normalDetailArpegClick, &VoiceEditIEditorExtensions::OnArpegNormalDetails},
    {&VoiceEdit::normalDetailChorusClick, &VoiceEditIEditorExtensions::OnChorusNormalDetails},
    {&VoiceEdit::pluginDetailInsEffAClick, &VoiceEditIEditorExtensions::OnInsEffAPluginDetails},
    {&VoiceEdit::pluginDetailInsEffBClick, &VoiceEditIEditorExtensions::OnInsEffBPluginDetails},
    {&VoiceEdit::pluginDetailReverbClick, &VoiceEditIEditorExtensions::OnReverbPluginDetails},
    {&VoiceEdit::pluginDetailArpegClick, &VoiceEditIEditorExtensions::OnArpegPluginDetails},
    {&VoiceEdit::pluginDetailChorusClick, &VoiceEditIEditorExtensions::OnChorusPluginDetails},
    {&VoiceEdit::pluginDetailClick, &VoiceEditIEditorExtensions::OnPluginElementDetails},
    {&VoiceEdit::drumDetailInsEffAClick, &VoiceEditIEditorExtensions::OnInsEffADrumDetails},
    {&VoiceEdit::drumDetailInsEffBClick, &VoiceEditIEditorExtensions::OnInsEffBDrumDetails},
    {&VoiceEdit::drumDetailReverbClick, &VoiceEditIEditorExtensions::OnReverbDrumDetails},
    {&VoiceEdit::drumDetailArpegClick, &VoiceEditIEditorExtensions::OnArpegDrumDetails},
    {&VoiceEdit::drumDetailChorusClick, &VoiceEditIEditorExtensions::OnChorusDrumDetails},
    {&VoiceEdit::normalDetailPortaClick, &VoiceEditIEditorExtensions::OnPortaNormalDetails},
};

} // namespace

// The button that connectOpeningSignals() looks up belongs to the base class's form, so the base
// must be constructed first. The add-on and services are held as plain pointers and are not
// deleted here.
VoiceEditIEditorExtensions::VoiceEditIEditorExtensions(VoiceEditAddOn* addOn, IClientServices* services,
                                                       QWidget* parent, const char* name, Qt::WindowFlags flags)
    : VoiceEdit(parent, name, flags), m_addOn(addOn), m_services(services)
{
    connectOpeningSignals();
}

// Must run once per window: connect() does not drop duplicates by default, so a second call would
// run each slot twice for one click.
void VoiceEditIEditorExtensions::connectOpeningSignals()
{
    for (const Opening& opening : kOpenings)
        connect(this, opening.signal, this, opening.slot);
    connect(this, &VoiceEdit::detailClick, this, &VoiceEditIEditorExtensions::OnElementDetails);
    connect(this, &VoiceEdit::pluginNativeParamClick, this, &VoiceEditIEditorExtensions::OnPluginNativeParam);
    connect(this, &VoiceEdit::pluginBoardChanged, this, &VoiceEditIEditorExtensions::OnPluginBoardChanged);
    // After the click has toggled the button and asked for the window.
    connect(form().get<COnOffButton>(kNativeParamButton),
            &QAbstractButton::clicked,
            this,
            &VoiceEditIEditorExtensions::showNativeLamp);
}

IMemAPI* VoiceEditIEditorExtensions::memapi() const
{
    return m_memApi;
}

// Asks only for a tool bar that is already open. The answer is null without services, when no
// window is handed back, or when the window is not a QToolBar.
QToolBar* VoiceEditIEditorExtensions::GetAppToolBar()
{
    if (!m_services)
        return nullptr;
    QWidget* window = nullptr;
    m_services->CS_isEditorOpened(DialogsModule::guid, kAppToolBar, &window);
    return qobject_cast<QToolBar*>(window);
}

void VoiceEditIEditorExtensions::MonitorProgress()
{
}

void VoiceEditIEditorExtensions::languageChange()
{
}

// Reports success without touching the argument, so this window adds nothing to the saved data.
HRESULT VoiceEditIEditorExtensions::ppd_save(QVariant*)
{
    return S_OK;
}

HRESULT VoiceEditIEditorExtensions::ppd_load(const QVariant*)
{
    return S_OK;
}

HRESULT VoiceEditIEditorExtensions::EX_postInitialize(IMemAPI* memApi)
{
    // A repeated call with the same interface must not assign and connect everything again. A null
    // interface is stored and accepted, after which the earlier one counts as new if it is handed
    // in again.
    if (memApi == m_memApi)
        return S_OK;
    // Stored before connectMemAPI() runs, so that memapi() already answers with the new interface
    // during that call.
    m_memApi = memApi;
    if (!m_memApi)
        return S_OK;
    // The window's "FE" addresses resolve to channel 0.
    m_memApi->MAPI_assignServer(this, 0);
    connectMemAPI();
    return S_OK;
}

HRESULT VoiceEditIEditorExtensions::EX_execute()
{
    return E_NOTIMPL;
}

// Writes the add-on pointer even when it is null, and then reports E_FAIL, so the caller should go
// by the result.
HRESULT VoiceEditIEditorExtensions::EX_module(IGenericEditorPluginInterface** out)
{
    if (!out)
        return E_FAIL;
    *out = m_addOn;
    return m_addOn ? S_OK : E_FAIL;
}

// Without services the request is dropped silently. The result and the returned window are ignored
// too, so the calling slots never learn whether an editor appeared.
void VoiceEditIEditorExtensions::openEditor(const QUuid& module, int editorId)
{
    if (!m_services)
        return;
    // Each request opens the editor or brings the open one forward; the
    // window server and the other add-on decide which.
    QWidget* window = nullptr;
    m_services->CS_openEditor(module, editorId, &window, nullptr, true);
}

void VoiceEditIEditorExtensions::OnOpenArpDialog()
{
    openEditor(DialogsModule::guid, kArpeggioSelect);
}

void VoiceEditIEditorExtensions::OnOpenDrumKeyEditor()
{
    openEditor(DrumKeyModule::guid, kDrumKeyEditor);
}

// The element number is itself the editor id: a signal carrying 2 asks the module for editor 2. No
// range is checked here.
void VoiceEditIEditorExtensions::OnElementDetails(int element)
{
    openEditor(NormalElementModule::guid, element);
}

void VoiceEditIEditorExtensions::OnOpenPhraseListNormal()
{
    openEditor(DialogsModule::guid, kPhraseListNormal);
}

void VoiceEditIEditorExtensions::OnOpenPhraseListDrum()
{
    openEditor(DialogsModule::guid, kPhraseListDrum);
}

void VoiceEditIEditorExtensions::OnOpenPhraseListPlugin()
{
    openEditor(DialogsModule::guid, kPhraseListPlugin);
}

void VoiceEditIEditorExtensions::OnCtrlSetNormalDetails()
{
    openEditor(LFOModule::guid, kCtrlSetNormal);
}

void VoiceEditIEditorExtensions::OnClickCtrlSetDrum()
{
    openEditor(LFOModule::guid, kCtrlSetDrum);
}

void VoiceEditIEditorExtensions::OnClickCtrlSetPlugin()
{
    openEditor(LFOModule::guid, kCtrlSetPlugin);
}

void VoiceEditIEditorExtensions::OnLaunchStoreDialog()
{
    openEditor(DialogsModule::guid, kStoreDialog);
}

// The window hides its portamento detail button; there is no such editor.
void VoiceEditIEditorExtensions::OnPortaNormalDetails()
{
}

void VoiceEditIEditorExtensions::OnArpegNormalDetails()
{
    openEditor(DetailDialogsModule::guid, kArpeggioNormal);
}

void VoiceEditIEditorExtensions::OnInsEffANormalDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffANormal);
}

void VoiceEditIEditorExtensions::OnInsEffBNormalDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffBNormal);
}

void VoiceEditIEditorExtensions::OnChorusNormalDetails()
{
    openEditor(DetailDialogsModule::guid, kChorusNormal);
}

void VoiceEditIEditorExtensions::OnReverbNormalDetails()
{
    openEditor(DetailDialogsModule::guid, kReverbNormal);
}

void VoiceEditIEditorExtensions::OnArpegPluginDetails()
{
    openEditor(DetailDialogsModule::guid, kArpeggioPlugin);
}

void VoiceEditIEditorExtensions::OnInsEffAPluginDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffAPlugin);
}

void VoiceEditIEditorExtensions::OnInsEffBPluginDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffBPlugin);
}

void VoiceEditIEditorExtensions::OnChorusPluginDetails()
{
    openEditor(DetailDialogsModule::guid, kChorusPlugin);
}

void VoiceEditIEditorExtensions::OnReverbPluginDetails()
{
    openEditor(DetailDialogsModule::guid, kReverbPlugin);
}

// One editor id serves this request whichever element is meant, unlike OnElementDetails(), which
// passes the number on.
void VoiceEditIEditorExtensions::OnPluginElementDetails()
{
    openEditor(DetailDialogsModule::guid, kPluginElement);
}

// A click is a direct request, so the window opens even if none was showing. The index is not
// used.
void VoiceEditIEditorExtensions::OnPluginNativeParam(QString board, int)
{
    launchNativeParams(board, true);
}

// A board change alone does not bring up a window; it only replaces one that was already showing.
void VoiceEditIEditorExtensions::OnPluginBoardChanged(QString board, int)
{
    launchNativeParams(board, false);
}

void VoiceEditIEditorExtensions::OnArpegDrumDetails()
{
    openEditor(DetailDialogsModule::guid, kArpeggioDrum);
}

void VoiceEditIEditorExtensions::OnInsEffADrumDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffADrum);
}

void VoiceEditIEditorExtensions::OnInsEffBDrumDetails()
{
    openEditor(DetailDialogsModule::guid, kInsEffBDrum);
}

void VoiceEditIEditorExtensions::OnChorusDrumDetails()
{
    openEditor(DetailDialogsModule::guid, kChorusDrum);
}

void VoiceEditIEditorExtensions::OnReverbDrumDetails()
{
    openEditor(DetailDialogsModule::guid, kReverbDrum);
}

// With the XQR715-KM window showing, a change to XQR715-ZB closes the old window and opens editor
// 24. With none showing, the same change stops after the closing call, while a click goes on
// because it is forced. The "no board" text closes what is open and stops there, even when forced.
void VoiceEditIEditorExtensions::launchNativeParams(const QString& board, bool forced)
{
    ITalvoVoiceData* data = m_services ? voiceData() : nullptr;
    if (!data)
        return;
    const bool noBoard = board == kNoBoard;
    // Has to be read before the closing call, which may close the very window it asks about; read
    // afterwards, a board change could lose its window.
    const bool wasShowing = data->NP_anyPluginNativeParamsDialogsOpen();
    // Closes another board's window (with no board, whichever is open).
    data->NP_closeAllButOneNativeParamsDialog(board, noBoard, m_services);
    // A board change follows with the new board's window only when one was showing.
    if (noBoard || (!wasShowing && !forced))
        return;
    const int editorId = nativeParamsEditorOf(board);
    // For a board without a row the other boards' windows have been closed by now, and nothing
    // takes their place.
    if (editorId == 0)
        return;
    // Closing a window may have run other code: ask for the document again.
    data = voiceData();
    if (!data)
        return;
    QWidget* window = nullptr;
    m_services->CS_openEditor(DetailDialogsModule::guid, editorId, &window, nullptr, true);
    // A refused opening clears the board's record.
    data->NP_setCurrentNativeParamsEditor(board, window);
    // Called with a null window too, so that after a refused opening the previous window is no
    // longer followed.
    followNativeWindow(window);
    if (!window)
        return;
    // The page shows the voice's values at once.
    for (CTextSlider* slider : window->findChildren<CTextSlider*>())
        slider->forceUpdate();
}

// Moves the event filter and the destroyed connection from the old window to the new one. An
// unchanged window returns early, as connecting again would make showNativeLamp() run twice on its
// destruction.
void VoiceEditIEditorExtensions::followNativeWindow(QWidget* window)
{
    if (m_nativeWindow == window)
        return;
    // The QPointer becomes null when its window is destroyed, so this branch touches only a window
    // that still exists.
    if (m_nativeWindow) {
        m_nativeWindow->removeEventFilter(this);
        disconnect(m_nativeWindow, &QObject::destroyed, this, &VoiceEditIEditorExtensions::showNativeLamp);
    }
    m_nativeWindow = window;
    if (window) {
        window->installEventFilter(this);
        // Qt clears QPointers before it emits destroyed, so showNativeLamp() then finds a null
        // pointer and turns the lamp off.
        connect(window, &QObject::destroyed, this, &VoiceEditIEditorExtensions::showNativeLamp);
    }
    // Comes after the member is updated, because the lamp is worked out from it.
    showNativeLamp();
}

// The lamp is set from the window's real state, which overrides the toggle made by the click
// itself. If the opening was refused, the button goes dark again.
void VoiceEditIEditorExtensions::showNativeLamp()
{
    form().get<COnOffButton>(kNativeParamButton)->setOn(m_nativeWindow && m_nativeWindow->isVisible());
}

bool VoiceEditIEditorExtensions::eventFilter(QObject* watched, QEvent* event)
{
    // Qt updates the visible state before it sends Show or Hide, so isVisible() already gives the
    // new answer here. The event is not consumed but goes on to the base class.
    if (watched == m_nativeWindow && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        showNativeLamp();
    return VoiceEdit::eventFilter(watched, event);
}
