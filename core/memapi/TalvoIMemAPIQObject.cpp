/*
 * Connects the synth model with the Qt side of the editor: recalls, voice loads, compare switches
 * and library changes become signals, dirty marks and opened or closed windows. Work that arrives
 * on another thread is posted as an event, and customEvent carries it on in the GUI thread, often
 * by calling the same method again. m_mutex guards the edit buffer mark, the state name, the
 * remote focus and the MIDI hold counts. Whatever replaces the edit buffer resets the links before
 * it announces the new content. The model and its hub can be null, so methods check them first.
 */
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/CDocumentCommands.h"
#include "core/memapi/NativeParamsHelper.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CDizMem.h"
#include "core/voicememory/CLibraryFile.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TRefreshScope.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUuid>

namespace {

// The one code that uiEvent acts on.
constexpr unsigned int kUiEditorsReopened = 2;

const QUuid kDialogsModule = DialogsModule::guid;
// The application toolbar of the dialogs add-on.
constexpr int kApplicationToolbar = 11;

// Null goes in and comes out, and a model without a hub gives null as well, so callers need a
// single test.
CPrmCtrl* hubOf(CSynthMemory* synth)
{
    return synth ? synth->GetMainPrmCtrl() : nullptr;
}

// The table below stores the addresses of these copies, so they must live as long as it does.
const QUuid kNormalElementModule = NormalElementModule::guid;
const QUuid kDetailDialogsModule = DetailDialogsModule::guid;
const QUuid kDrumKeyModule = DrumKeyModule::guid;
const QUuid kLFOModule = LFOModule::guid;

// Transmit progress dialogs: 36 sends the stored voice, 34 the edit buffer.
constexpr int kMonitorVoiceDialog = 36;
constexpr int kMonitorEditVoiceDialog = 34;

// The first address byte of each EQ block, as applyEqLinks takes it.
constexpr int kNormalElementEQ = 0x44;
constexpr int kDrumKeyEQ = 0x4A;
// flush runs through the elements 0 to 3.
constexpr int kNormalElementCount = 4;

// The editors that belong to one voice kind, closed in this order.
struct EditorRange {
    const QUuid* module;
    // Both ends belong to the range: first 1 and last 4 cover the ids 1, 2, 3 and 4.
    int first;
    int last;
};
// A full pass asks about 4 + 28 + 1 + 4 = 37 editor ids.
const EditorRange kKindEditors[] = {
    {&kNormalElementModule, 1, 4},
    {&kDetailDialogsModule, 1, 28},
    {&kDrumKeyModule, 1, 1},
    {&kLFOModule, 1, 4},
};

} // namespace

// CDocumentCommands receives a reference to this object while it is still being built. Its
// constructor must not call back into anything that needs m_nativeParams, which is set last.
TalvoIMemAPIQObject::TalvoIMemAPIQObject(TalvoIMemAPI* api)
    : m_api(api), m_commands(std::make_unique<CDocumentCommands>(*this))
{
    // Connects only in remote-control mode, which this system never enters.
    if (memory())
        memory()->connectRemoteNotifier(this, SLOT(internalOpenGuiWindow(int, int, int)));
    m_nativeParams = std::make_unique<NativeParamsHelper>();
}

// Defaulted here, where the helper classes are complete types; a unique_ptr cannot delete an
// incomplete one.
TalvoIMemAPIQObject::~TalvoIMemAPIQObject() = default;

// Null when there is no api or the api has no model, which is why callers test the result before
// they use it.
CSynthMemory* TalvoIMemAPIQObject::memory() const
{
    return m_api ? m_api->memory() : nullptr;
}

// Finds an interface by its name. The two mix-in interfaces are compared by hand because
// inherits() knows only classes with Qt meta-information. The result is a void pointer to exactly
// the named base, so the caller must cast it to that type and no other.
void* TalvoIMemAPIQObject::qt_cast(const char* className)
{
    if (!className)
        return nullptr;
    if (qstrcmp(className, "NS_Utilities::TDocuSaveLoad") == 0)
        return dynamic_cast<NS_Utilities::TDocuSaveLoad*>(this);
    if (qstrcmp(className, "ITalvoVoiceData") == 0)
        return dynamic_cast<ITalvoVoiceData*>(this);
    // For any class name found this way the address is that of the QObject base, not of the class
    // asked for.
    return inherits(className) ? static_cast<QObject*>(this) : nullptr;
}

// The voice library is not a stream document of the mix-in: its file commands
// are fileNew, fileOpen and fileSave.
QString TalvoIMemAPIQObject::DSL_moduleName() const
{
    return QStringLiteral("Talvo Editor");
}

// The result is the project's mark as it stands after the discard; without an api nothing is
// discarded and the answer is 0.
int32_t TalvoIMemAPIQObject::DSL_newSession()
{
    if (!m_api)
        return 0;
    DSL_discardCurrentDocument(nullptr, 0);
    return m_dirty;
}

int32_t TalvoIMemAPIQObject::DSL_saveViaStream(QDataStream&, int)
{
    return 0;
}

int32_t TalvoIMemAPIQObject::DSL_loadViaStream(QDataStream&, int)
{
    return 0;
}

void TalvoIMemAPIQObject::DSL_eraseCurrentDocument(int)
{
}

void TalvoIMemAPIQObject::DSL_updateDocumentStatus(QString&)
{
}

const char* TalvoIMemAPIQObject::DSL_hostAppName() const
{
    return "Talvo Editor Application Name";
}

void TalvoIMemAPIQObject::fileNew()
{
    m_commands->fileNew();
}

void TalvoIMemAPIQObject::fileOpen(const QString& path, const bool)
{
    m_commands->fileOpen(path);
}

void TalvoIMemAPIQObject::fileSave(const QString& path)
{
    m_commands->fileSave(path);
}

void TalvoIMemAPIQObject::promptSaveChanges(TODO_ITEM item)
{
    m_commands->promptSaveChanges(item);
}

void TalvoIMemAPIQObject::setCurrentFileName(const QString& path)
{
    m_commands->setCurrentFileName(path);
}

const QString& TalvoIMemAPIQObject::getCurrentFileName() const
{
    return m_commands->currentFileName();
}

// Qt takes ownership of the event and deletes it after delivery, so it must come from new. The
// call may be made from any thread; customEvent receives the event in the thread this object lives
// in.
void TalvoIMemAPIQObject::post(QEvent* event)
{
    QCoreApplication::postEvent(this, event);
}

// Keeps at most one message of a kind under way. With the counter at -1, the first caller reads
// -1, leaves 0 and may post; the second reads 0, takes its own 1 back and is told not to. The
// handler of the message subtracts 1, which brings the counter back to -1 and opens it again.
bool TalvoIMemAPIQObject::claimPending(int32_t* pending)
{
    if (InterlockedExchangeAdd(pending, 1) >= 0) {
        InterlockedExchangeAdd(pending, -1);
        return false;
    }
    return true;
}

// On the GUI thread the observers are told at once. Elsewhere a single message is posted however
// many calls come in before it is handled, and customEvent then calls this method again.
void TalvoIMemAPIQObject::NotifyAll()
{
    if (NS_Utilities::mainThreadRunning()) {
        if (m_api)
            m_api->notifyAllObservers();
        return;
    }
    if (claimPending(&m_notifyAllPending))
        post(new NotifyAllMessage);
}

// Settles what had to wait for the editor windows: first the closing that closeEditorsAfterRecall
// put off, then the edit buffer still owed to the device.
void TalvoIMemAPIQObject::uiEvent(unsigned int code)
{
    if (code != kUiEditorsReopened)
        return;
    if (m_closeEditorsPending)
        CloseUnwantedEditorWindows();
    m_monitor.sendOwedEditBuffer();
}

void TalvoIMemAPIQObject::setStateName(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_stateName = name;
}

// The copy is made while the lock is held, so the caller's string stays valid when another thread
// sets a new name.
QString TalvoIMemAPIQObject::stateName() const
{
    QMutexLocker lock(&m_mutex);
    return m_stateName;
}

// Owed at once, so that the windows coming up send it once; the send is
// posted also from the GUI thread: the monitor dialog that sends the edit
// runs a loop of its own, which the load's caller must not find itself in.
void TalvoIMemAPIQObject::editBufferRestored()
{
    m_monitor.oweEditBuffer();
    post(new EditBufferOwed);
}

// A port connected after the edit was replaced, or before the windows came up.
void TalvoIMemAPIQObject::portConnected()
{
    if (m_monitor.editBufferOwed())
        post(new EditBufferOwed);
}

// A QTimer can be started only in its own thread, so other threads post the request and
// customEvent calls back here. Stopping before starting begins the interval anew: with 500 ms, a
// second call after 300 ms moves the timeout to 800 ms after the first.
void TalvoIMemAPIQObject::startTimer(QTimer* timer, int milliseconds)
{
    if (!timer)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        post(new TalvoQObjTimerStartEvent(timer, milliseconds));
        return;
    }
    timer->stop();
    timer->setSingleShot(true);
    timer->start(milliseconds);
}

// Stopping is bound to the timer's thread in the same way. An idle timer costs no event.
void TalvoIMemAPIQObject::stopTimer(QTimer* timer)
{
    if (!timer || !timer->isActive())
        return;
    if (NS_Utilities::mainThreadRunning())
        timer->stop();
    else
        post(new TalvoQObjTimerStopEvent(timer));
}

// Widgets belong to the GUI thread, so a call from elsewhere gets null, as it does without an api.
// Callers must be ready for that.
QWidget* TalvoIMemAPIQObject::mainWidget() const
{
    if (!m_api || !NS_Utilities::mainThreadRunning())
        return nullptr;
    return m_api->MAPI_workspace(nullptr);
}

QWidget* TalvoIMemAPIQObject::topLevelWidget() const
{
    QWidget* widget = mainWidget();
    return widget ? widget->window() : nullptr;
}

// An address of three times -1 names no window and marks the edit buffer dirty instead. A single
// -1, as in (-1, 0, 0), still goes out as an openGuiWindow signal.
void TalvoIMemAPIQObject::internalOpenGuiWindow(int element, int channel, int index)
{
    if (!NS_Utilities::mainThreadRunning()) {
        post(new WindowOpenMessage(WindowOpenMessage::kOpenWindow, element, channel, index));
        return;
    }
    if (element == -1 && channel == -1 && index == -1)
        dirty(true);
    else
        emit openGuiWindow(element, channel, index);
}

// Off the GUI thread the newest address replaces the one waiting. It is stored before the claim,
// so when a message is already under way its handler can pick up the newer numbers from the
// members.
void TalvoIMemAPIQObject::internalRemoteControlFocus(int element, int channel, int index)
{
    if (NS_Utilities::mainThreadRunning()) {
        emit remoteControlFocus(element, channel, index);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_focusElement = element;
        m_focusChannel = channel;
        m_focusIndex = index;
    }
    if (claimPending(&m_focusPending))
        post(new WindowOpenMessage(WindowOpenMessage::kRemoteFocus, element, channel, index));
}

// The three numbers are copied under one lock so that they stem from the same call. The signal
// goes out after the lock is released, because a slot may lead back to code that takes it. A -1 in
// any of the three places drops the request.
void TalvoIMemAPIQObject::internalRemoteControlFocusSlot()
{
    int element, channel, index;
    {
        QMutexLocker lock(&m_mutex);
        element = m_focusElement;
        channel = m_focusChannel;
        index = m_focusIndex;
    }
    InterlockedExchangeAdd(&m_focusPending, -1);
    if (element != -1 && channel != -1 && index != -1)
        emit remoteControlFocus(element, channel, index);
}

// The device's identity and special bulk answers are not used by this editor.
void TalvoIMemAPIQObject::onRcvIdentityReply()
{
}

void TalvoIMemAPIQObject::identityReplyTimeOut()
{
}

void TalvoIMemAPIQObject::specialBulkRequestTimeOuted()
{
}

void TalvoIMemAPIQObject::onRcvBulk()
{
}

void TalvoIMemAPIQObject::updateRemote()
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->RefreshRemoteCtrl(CRemoteCtrlMng::kFullRefresh);
}

// The receiving end of post(). The dynamic casts make sure that an event of another class with the
// same type number is ignored instead of being read as the wrong type.
void TalvoIMemAPIQObject::customEvent(QEvent* event)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    switch (int(event->type())) {
    case WindowOpenMessage::kOpenWindow:
        if (auto* open = dynamic_cast<WindowOpenMessage*>(event))
            internalOpenGuiWindow(open->element, open->channel, open->index);
        break;
    case WindowOpenMessage::kRemoteFocus:
        internalRemoteControlFocusSlot();
        break;
    case NotifyAllMessage::kType:
        // The claim is given back before the observers run, so a change that another thread makes
        // meanwhile can post a new message.
        InterlockedExchangeAdd(&m_notifyAllPending, -1);
        NotifyAll();
        break;
    case ReceiveCompleted::kType:
        m_transfers.onReceiveCompleted();
        break;
    case StreamVoicesRefused::kType:
        if (auto* refused = dynamic_cast<StreamVoicesRefused*>(event))
            m_commands->showRefusedStateVoices(stateName(), refused->voices);
        break;
    // With the toolbar closed the edit buffer stays owed, and uiEvent sends it once the editors
    // are back.
    case EditBufferOwed::kType:
        if (toolbarOpen())
            m_monitor.sendOwedEditBuffer();
        break;
    case RecallCompleted::kType:
        if (auto* recall = dynamic_cast<RecallCompleted*>(event))
            OnRecallComplete(recall->uploading, recall->docDirty, recall->editBufferDirty);
        break;
    case TalvoQObjTimerStartEvent::kType:
        if (auto* start = dynamic_cast<TalvoQObjTimerStartEvent*>(event); start && start->timer)
            startTimer(start->timer, start->milliseconds);
        break;
    case TalvoQObjTimerStopEvent::kType:
        if (auto* stop = dynamic_cast<TalvoQObjTimerStopEvent*>(event); stop && stop->timer)
            stop->timer->stop();
        break;
    default:
        break;
    }
}

// Sets the edit buffer's mark, not the project's. onDirty goes out on a real change only, and
// after the lock is released, since a slot may ask isEditBufferDirty, which takes the same mutex.
// Off the GUI thread the mark changes without a signal.
void TalvoIMemAPIQObject::dirty(bool bDirty)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_editBufferDirty == bDirty)
            return;
        m_editBufferDirty = bDirty;
    }
    if (NS_Utilities::mainThreadRunning())
        emit onDirty(bDirty);
}

void TalvoIMemAPIQObject::setEditBufferDirty(bool dirty)
{
    this->dirty(dirty);
}

bool TalvoIMemAPIQObject::isEditBufferDirty() const
{
    QMutexLocker lock(&m_mutex);
    return m_editBufferDirty;
}

// The project keeps the library: a change of the library marks the project
// too, while a library marked saved leaves the project's mark as it is.
void TalvoIMemAPIQObject::setVoiceLibraryDirty(bool dirty)
{
    m_voiceLibraryDirty = dirty;
    if (dirty)
        m_dirty = 1;
}

bool TalvoIMemAPIQObject::isVoiceLibraryDirty() const
{
    return m_voiceLibraryDirty;
}

void TalvoIMemAPIQObject::setDocDirty(bool dirty)
{
    setVoiceLibraryDirty(dirty);
}

// The document here is the voice library: the project's m_dirty can be set while this answers
// false.
bool TalvoIMemAPIQObject::isDocDirty() const
{
    return m_voiceLibraryDirty;
}

// MIDI suppression, the edit buffer's location, the parts' voice parameter
// copy and the end of a total recall.
// A negative count (more releases than holds) leaves the hub alone until
// enough holds arrive.
void TalvoIMemAPIQObject::suppressMIDI(bool on)
{
    CPrmCtrl* hub = hubOf(memory());
    if (!hub)
        return;
    // Two holds and a release on one thread count 1, 2, 1, so the hub stays suppressed until the
    // second release brings 0. A release that comes first gives -1 and does not reach the hub.
    const int count = threadSuppressMidiCount(on ? 1 : -1);
    if (count >= 0)
        hub->SuppressMIDI(count > 0);
}

// Adds to the calling thread's own count and returns the new one. A thread without an entry starts
// from 0, and an entry that returns to 0 is removed, so the table holds only threads with holds or
// releases outstanding.
int TalvoIMemAPIQObject::threadSuppressMidiCount(int change)
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker lock(&m_mutex);
    const int count = m_suppressMidiCount.value(thread) + change;
    if (count == 0)
        m_suppressMidiCount.remove(thread);
    else
        m_suppressMidiCount.insert(thread, count);
    return count;
}

// The return value and notStored are the same answer. Without a hub the result is false and the
// three outputs keep what the caller put in them, so callers preset them.
bool TalvoIMemAPIQObject::getEditBufferVoice(short& bank, short& voice, bool& notStored)
{
    CPrmCtrl* hub = hubOf(memory());
    if (!hub)
        return false;
    short kind = 0;
    notStored = hub->GetEditBufferInfo(kind, bank, voice) != 0;
    return notStored;
}

void TalvoIMemAPIQObject::OnRcvErrorOccured(int code)
{
    emit bulkRcvErrorOccurred(code);
}

void TalvoIMemAPIQObject::getVoiceParameterData()
{
    if (CSynthMemory* synth = memory())
        synth->getVoiceParameterData();
}

// Of the three calls for the parts' parameter copy, this is the one that notifies the observers.
void TalvoIMemAPIQObject::resetVoiceParameterData()
{
    CSynthMemory* synth = memory();
    if (!synth)
        return;
    synth->resetVoiceParameterData();
    NotifyAll();
}

void TalvoIMemAPIQObject::deleteVoiceParameterData()
{
    if (CSynthMemory* synth = memory())
        synth->deleteVoiceParameterData();
}

// Ends a total recall in stages: the project's mark, then the library, then the edit buffer. Each
// stage returns early when the recall did not touch what follows. Off the GUI thread the three
// flags travel in an event and the call is made again there.
void TalvoIMemAPIQObject::OnRecallComplete(bool bUploading, bool bDocDirty, bool bEditBufferDirty)
{
    if (!m_api)
        return;
    if (!NS_Utilities::mainThreadRunning()) {
        post(new RecallCompleted(bUploading, bDocDirty, bEditBufferDirty));
        return;
    }
    // An upload or a refused recall changes nothing here, so it never clears
    // a mark an earlier edit set.
    if (bDocDirty || bEditBufferDirty)
        m_dirty = 1;
    if (bUploading)
        return;
    if (bDocDirty) {
        setVoiceLibraryDirty(true);
        emit voiceLibraryModified();
    }
    // A recall that brought only library voices is finished here: windows, links and compare mode
    // belong to the edit buffer.
    if (!bEditBufferDirty)
        return;
    setEditBufferDirty(true);
    CSynthMemory* synth = memory();
    // The flag is cleared directly on the model. Going through setCompareMode(false) could put the
    // cached edit buffer back over the one just recalled.
    if (synth)
        synth->SetCompareFlag(0);
    closeEditorsAfterRecall();
    if (CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr)
        hub->ResetLink();
    // The links were reset just before, so the EQ ranges are worked out from the recalled types.
    flush(true);
    announceEditBufferLoaded(-2, -2);
    emit enterCompareMode(false);
    NotifyAll();
}

// The editors of another voice kind close now only when the toolbar is
// open; otherwise the reopening of the saved editors (UI event 2) is still
// to come and would bring them back, so the closing waits for it. Without
// client services nothing tells that the toolbar is open.
void TalvoIMemAPIQObject::closeEditorsAfterRecall()
{
    if (toolbarOpen())
        CloseUnwantedEditorWindows();
    else
        m_closeEditorsPending = true;
}

// The window pointer decides, not the result of the call. It stays null without an api or client
// services, which then counts as closed.
bool TalvoIMemAPIQObject::toolbarOpen() const
{
    IClientServices* cs = m_api ? m_api->MAPI_cs() : nullptr;
    QWidget* toolbar = nullptr;
    if (cs)
        cs->CS_isEditorOpened(kDialogsModule, kApplicationToolbar, &toolbar);
    return toolbar != nullptr;
}

// Plug-in boards: the hub's selected board and the native-parameter windows.
void TalvoIMemAPIQObject::selectPluginBoard(int board, bool check)
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->SelectPlugInBoard(board, check);
}

void TalvoIMemAPIQObject::initPluginBoardData()
{
    CSynthMemory* synth = memory();
    CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr;
    if (!hub)
        return;
    hub->InitPlugInBoardData();
    hub->SelectPlugInBoard(-1, true);
}

void TalvoIMemAPIQObject::setPluginBoardCheck(bool check)
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->SetPlugInBoardCheck(check ? 1 : 0);
}

// Registers null for the board through the same setEditor call that announces a new window, so the
// helper does not keep a pointer to a closed one.
void TalvoIMemAPIQObject::NP_editorClosing(const QString& board)
{
    if (m_nativeParams)
        m_nativeParams->setEditor(board, nullptr);
}

int TalvoIMemAPIQObject::NP_setCurrentNativeParamsEditor(const QString& board, QWidget* window)
{
    return m_nativeParams ? m_nativeParams->setEditor(board, window) : 0;
}

bool TalvoIMemAPIQObject::NP_anyPluginNativeParamsDialogsOpen()
{
    return m_nativeParams && m_nativeParams->anyOpen();
}

QWidget* TalvoIMemAPIQObject::NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny,
                                                                  IClientServices* cs)
{
    return m_nativeParams ? m_nativeParams->closeAllButOne(board, closeAny, cs) : nullptr;
}

// Voice files opened for import: the handles given to the add-ons, their
// voices and names.
ITalvoVoiceData::ImportFile TalvoIMemAPIQObject::loadImportFile(QString path)
{
    const int code = CLibraryFile::GetFormatCode(path);
    // The format is judged from the file alone, before the model is needed, and a refused one ends
    // the call with a null handle.
    if (m_commands->refusedFormat(path, code))
        return nullptr;
    if (!m_api || !memory())
        return nullptr;
    QString failure;
    ImportFile file = m_importFiles.open(*memory(), path, code, failure);
    // A file can open although some of its voices were refused. The handle is still returned then,
    // and the refused voices are passed on to be shown.
    const QStringList refused = file ? m_importFiles.find(file)->RefusedVoices() : QStringList();
    // The caller's wait cursor would otherwise stay over the message.
    if ((!file || !refused.isEmpty()) && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (!file)
        m_commands->showOpenFailure(path, failure);
    m_commands->showRefusedVoices(path, refused);
    return file;
}

void TalvoIMemAPIQObject::closeImportFile(ImportFile importFile)
{
    // An unknown handle is ignored, so neither the monitor nor the list of files is touched for
    // it.
    if (!m_importFiles.find(importFile))
        return;
    // The monitor lets go of the file while it still exists; after close() it would hold a handle
    // to nothing.
    m_monitor.forgetImportFile(importFile);
    m_importFiles.close(importFile);
}

// The handle may be another document's: a drop from its import window.
bool TalvoIMemAPIQObject::copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank,
                                           short dstVoice, bool notify)
{
    CLibraryFile* file = CImportFiles::findAnywhere(importFile);
    if (!memory() || !file || !CImportFiles::copyVoice(*memory(), *file, srcBank, srcVoice, dstBank, dstVoice))
        return false;
    // A caller that copies several voices can pass false and notify once at the end.
    if (notify && m_api)
        m_api->notifyAllObservers();
    return true;
}

// The model's bank of that index, the import file aside: import files have
// the model's banks.
QString TalvoIMemAPIQObject::importBankName(ImportFile, short bank)
{
    // A bank that cannot be edited gives a null name here and the type -1 in the next method.
    return isBankEditable(bank) ? bankName(bank) : QString();
}

int TalvoIMemAPIQObject::importBankType(ImportFile, short bank)
{
    return isBankEditable(bank) ? bankType(bank) : -1;
}

QString TalvoIMemAPIQObject::importVoiceName(ImportFile importFile, short bank, short voice)
{
    CLibraryFile* file = m_importFiles.find(importFile);
    // The voice must lie inside the bank's directory: with 128 entries, 127 is the last one
    // accepted. A null result means that there is no such voice, while listedName makes sure that
    // a voice without a name gives an empty string.
    if (!memory() || !file || voice < 0 || voice >= file->GetDirectorySize(bank))
        return QString();
    return listedName(file->GetDirectryName(bank, voice));
}

// Compare mode, the EQ link flush and the closing of editors of another voice kind.
void TalvoIMemAPIQObject::openDialogsEditor(int editorId) const
{
    QWidget* window = nullptr;
    // Neither the api nor its client services are checked here; setCompareMode tests both before
    // it calls.
    m_api->MAPI_cs()->CS_openEditor(kDialogsModule, editorId, &window, nullptr, true);
}

bool TalvoIMemAPIQObject::compareMode()
{
    return memory() && memory()->GetCompareFlag() != 0;
}

// Switches between the edit and the stored voice it came from. The buffers are swapped only when
// the mode really changes; the signal at the end is sent in either case, so that a control showing
// the mode can follow.
void TalvoIMemAPIQObject::setCompareMode(bool on)
{
    CSynthMemory* synth = memory();
    CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr;
    if (!m_api || !m_api->MAPI_cs() || !hub)
        return;
    if (on != (synth->GetCompareFlag() != 0)) {
        // While this is set, setEditVoiceName drops its writes, so a window reacting to the swap
        // cannot write its name into the buffer being exchanged.
        m_nameWritesBlocked = true;
        synth->SetCompareFlag(on ? 1 : 0);
        short bank = -1, voice = -1;
        bool notStored = false;
        getEditBufferVoice(bank, voice, notStored);
        // A bank past the last is no location: there is no stored voice to compare with.
        const bool located = bank >= 0 && voice >= 0 && bank < hub->GetLibCateNum();
        CDizMem& voices = hub->GetDizMem();
        if (on) {
            openDialogsEditor(kMonitorVoiceDialog);
            if (located) {
                // The edit has to be cached before the stored voice is copied over it, as the way
                // back depends on this copy.
                voices.cacheEditBuffer(nullptr, true);
                if (synth->CopyVoiceToEditBuffer(bank, voice))
                    hub->ResetLink();
            }
        } else {
            // The edit is put back before the dialog opens, because that dialog transmits the edit
            // buffer. The other order would send the stored voice again.
            if (located)
                voices.restoreEditBuffer(nullptr, true);
            openDialogsEditor(kMonitorEditVoiceDialog);
            hub->ResetLink();
        }
        m_nameWritesBlocked = false;
        NotifyAll();
        announceEditBufferLoaded(-2, -2);
    }
    emit enterCompareMode(on);
}

// Gives the EQ parameters that depend on an EQ type the ranges and defaults of the current type.
void TalvoIMemAPIQObject::applyEqLinks(int block, int element)
{
    CSynthMemory* synth = memory();
    CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr;
    if (!hub)
        return;
    // The third byte 0 selects the block's first parameter: the third normal element is asked for
    // as {0x44, 2, 0}. That parameter's value and the link number in its description are what
    // ResetLink works from.
    unsigned char address[3] = {static_cast<unsigned char>(block), static_cast<unsigned char>(element), 0};
    PRMINFO info;
    unsigned char* value = nullptr;
    unsigned char size = 0;
    // Each of the three tests is needed, as GetData also hands back a pointer, and a null one must
    // not reach ResetLink.
    if (!hub->GetPrmInfo(0, address, info) || !hub->GetData(0, address, value, size) || !value)
        return;
    hub->ResetLink(0, address, value, size, info.link);
}

// Brings the type-dependent EQ ranges in line with the buffer's new content, then tells the
// windows and the observers. The ranges come first so that a window reading them in its slot finds
// the new ones.
void TalvoIMemAPIQObject::flush(bool afterRecall)
{
    if (!memory())
        return;
    for (int element = 0; element < kNormalElementCount; ++element)
        applyEqLinks(kNormalElementEQ, element);
    // Only the drum key chosen at the moment is linked, not the whole drum kit.
    applyEqLinks(kDrumKeyEQ, getCurrDrumKeyChannel());
    // The pair is a marker, not a location: -2 follows a recall, -1 a voice load. loadToEditBuffer
    // sends the real bank and voice in a second announcement.
    const short marker = afterRecall ? -2 : -1;
    announceEditBufferLoaded(marker, marker);
    NotifyAll();
}

// The windows follow the load; what they write doing so is no edit.
void TalvoIMemAPIQObject::announceEditBufferLoaded(short bank, short voice)
{
    // The scope lasts until the method returns, so it covers the slots that run directly inside
    // the emit.
    const TRefreshScope refresh(m_api);
    emit editBufferLoaded(bank, voice);
}

// Closes the editors listed in kKindEditors when the edit buffer has changed its voice kind. All
// four ranges are closed whichever kinds are involved, as no range is tied to a kind here.
void TalvoIMemAPIQObject::CloseUnwantedEditorWindows()
{
    CSynthMemory* synth = memory();
    IClientServices* cs = m_api ? m_api->MAPI_cs() : nullptr;
    if (!synth || !cs || !synth->GetMainPrmCtrl())
        return;
    // Cleared after the checks above, so a call that cannot do the work leaves the closing owed.
    m_closeEditorsPending = false;
    // A voice loaded from the library changes the kind without any dump.
    const int kind = synth->EditBufferKind();
    const int last = synth->GetOpenWindowVoiceType();
    // The new kind is stored before the early return, so the next call compares with it. On a
    // first call the old kind is -1: there is nothing to close, but the kind is now known.
    synth->SetOpenWindowVoiceType(kind);
    if (last == -1 || last == kind)
        return;
    for (const EditorRange& range : kKindEditors) {
        for (int id = range.first; id <= range.last; ++id) {
            // Starts from null for each id; otherwise the window of an earlier id would look open
            // again and be closed twice.
            QWidget* window = nullptr;
            cs->CS_isEditorOpened(*range.module, id, &window);
            if (window)
                cs->CS_closeEditor(window);
        }
    }
}

// Banks, voice names, the edit buffer and the drum key.
QString TalvoIMemAPIQObject::bankName(short bank)
{
    QString name;
    if (bank >= 0 && memory())
        memory()->GetBankName(bank, name);
    return name;
}

int TalvoIMemAPIQObject::bankType(short bank)
{
    // -1 stands for a negative bank as well as a missing model.
    return bank >= 0 && memory() ? memory()->GetBankType(bank) : -1;
}

bool TalvoIMemAPIQObject::isBankEditable(short bank)
{
    return bank >= 0 && memory() && memory()->IsBankEditable(bank);
}

QString TalvoIMemAPIQObject::shortBankName(int msb, int lsb)
{
    QString name;
    if (!memory() || !memory()->GetShortBankName(msb, lsb, name))
        return QString();
    return name;
}

QString TalvoIMemAPIQObject::nthDisplayBank(short n, short& tableId, short& msb, short& lsb)
{
    // The outputs are zeroed first, so a row that does not exist leaves 0 in them and not the
    // caller's old values.
    tableId = msb = lsb = 0;
    QString name;
    int kind = 0, rowMsb = 0, rowLsb = 0, table = 0;
    if (!memory() || !memory()->GetDisplayBankInfo(n, name, kind, rowMsb, rowLsb, table))
        return QString();
    tableId = static_cast<short>(table);
    msb = static_cast<short>(rowMsb);
    lsb = static_cast<short>(rowLsb);
    // In a row of kind 1 the table number is a bank of the model, whose own name is used; other
    // rows bring their name with them.
    return kind == 1 ? bankName(tableId) : name;
}

QString TalvoIMemAPIQObject::voiceName(short bank, short voice)
{
    QString text;
    if (!memory() || !memory()->GetVoiceNameInBank(bank, voice, text))
        return QString();
    return text;
}

QString TalvoIMemAPIQObject::voiceNameCategory(short bank, short voice, QString& category)
{
    QString name;
    if (!memory() || !memory()->GetVoiceNameInBank(bank, voice, name, category)) {
        // The failed look-up may have written to the category, so it is emptied to match the null
        // name.
        category = QString();
        return QString();
    }
    return listedName(name);
}

// A null string tells callers that there is no such voice. A voice whose name is null is therefore
// turned into a string that is empty but not null.
QString TalvoIMemAPIQObject::listedName(const QString& name)
{
    return name.isNull() ? QString(0, QChar()) : name;
}

// Walks the display rows until the model reports no further one. The first row with the asked MSB
// and LSB decides, even if a later row has the same pair. Without a match the name is null and the
// category stays as the caller had it.
QString TalvoIMemAPIQObject::voiceNameAndCategory(short msb, short lsb, short program, QString& category)
{
    CSynthMemory* synth = memory();
    if (!synth)
        return QString();
    QString name;
    int kind = 0, rowMsb = 0, rowLsb = 0, table = 0;
    for (int row = 0; synth->GetDisplayBankInfo(row, name, kind, rowMsb, rowLsb, table); ++row) {
        if (rowMsb != msb || rowLsb != lsb)
            continue;
        if (kind == 1)
            return voiceNameCategory(static_cast<short>(table), program, category);
        // A row of another kind takes its names from a string table, which supplies no category.
        category = QString();
        CPrmCtrl* hub = synth->GetMainPrmCtrl();
        return hub ? hub->GetStrTblKeyData(table, program) : QString();
    }
    return QString();
}

bool TalvoIMemAPIQObject::setVoiceName(short bank, short voice, const QString& name)
{
    return memory() && memory()->SetVoiceName(bank, voice, name);
}

bool TalvoIMemAPIQObject::initVoice(short bank, short voice)
{
    return memory() && memory()->InitVoice(bank, voice);
}

bool TalvoIMemAPIQObject::moveVoices(short bank, short first, short last, short destination)
{
    if (!memory() || !memory()->MoveVoicesInBank(bank, first, last, destination))
        return false;
    NotifyAll();
    return true;
}

// Copies the edit buffer into the library, after which the buffer counts as unedited and the
// library, and with it the project, as changed. A refused copy changes no mark and sends no
// signal.
bool TalvoIMemAPIQObject::storeEditBuffer(short bank, short voice)
{
    if (!memory() || !memory()->CopyEditBufferToVoice(bank, voice))
        return false;
    NotifyAll();
    {
        QMutexLocker lock(&m_mutex);
        // Set directly and not through dirty(false), so no onDirty goes out here; voiceStored is
        // the signal for this step.
        m_editBufferDirty = false;
    }
    setVoiceLibraryDirty(true);
    emit voiceStored(bank, voice);
    return true;
}

// Replaces the edit buffer with a library voice. Once the copy has succeeded the order matters:
// optional monitoring, marks, compare flag, editors of another kind, links, and the announcements
// last, so that listeners find everything else settled.
bool TalvoIMemAPIQObject::loadToEditBuffer(short bank, short voice, bool monitor)
{
    if (!memory() || !m_api || !m_api->MAPI_cs())
        return false;
    // The monitor dialog is modal and may outlive this object.
    const QPointer<TalvoIMemAPIQObject> guard(this);
    if (!memory()->CopyVoiceToEditBuffer(bank, voice))
        return false;
    if (monitor) {
        m_monitor.monitorEditBuffer(true);
        // Nothing of this object may be touched between the dialog's return and this test, for it
        // may have been deleted while the dialog ran.
        if (!guard)
            return false;
    }
    // A voice fresh from the library is not an edit, so the buffer's own mark is cleared even
    // though the project's is set next.
    dirty(false);
    // The project keeps the edit buffer, which holds another voice now.
    m_dirty = 1;
    memory()->SetCompareFlag(0);
    CloseUnwantedEditorWindows();
    if (CPrmCtrl* hub = memory()->GetMainPrmCtrl())
        hub->ResetLink();
    // Listeners first get (-1, -1) from here and then the real bank and voice from the next line.
    flush(false);
    announceEditBufferLoaded(bank, voice);
    emit enterCompareMode(false);
    NotifyAll();
    return true;
}

bool TalvoIMemAPIQObject::getVoiceData(short bank, short first, short last, QByteArray& data)
{
    return memory() && memory()->GetDataForClipboard(bank, first, last, data);
}

bool TalvoIMemAPIQObject::setVoiceData(short bank, short voice, const QByteArray& data)
{
    return memory() && memory()->SetDataFromClipboard(bank, voice, data);
}

// flush later uses this number as the middle address byte when it links the drum key's EQ.
void TalvoIMemAPIQObject::setCurrDrumKeyChannel(int channel)
{
    m_drumKeyChannel = channel;
    emit signalDrumKeyNoteChange(channel);
}

int TalvoIMemAPIQObject::getCurrDrumKeyChannel() const
{
    return m_drumKeyChannel;
}

// The kind is read from the name of the bank the edit buffer came from. "Norm" is tested before
// "Drum", and a name with neither, an empty one included, counts as plug-in, so renaming a bank
// can change the answer. Without a model both outputs stay as they were.
void TalvoIMemAPIQObject::getEditVoiceType(int& kind, QString& kindName)
{
    short bank = 0, voice = 0;
    bool notStored = false;
    if (!memory())
        return;
    getEditBufferVoice(bank, voice, notStored);
    const QString name = bankName(bank);
    if (name.contains(QLatin1String("Norm"))) {
        kind = CEditVoiceName::kNormal;
        kindName = QStringLiteral("Normal");
    } else if (name.contains(QLatin1String("Drum"))) {
        kind = CEditVoiceName::kDrum;
        kindName = QStringLiteral("Drum");
    } else {
        kind = CEditVoiceName::kPlugin;
        kindName = QStringLiteral("Plugin");
    }
}

void TalvoIMemAPIQObject::ObserveEditVoiceName()
{
    // A model can only come from an api, so m_api is not null when it is dereferenced here. When
    // observe reports success, a closing still owed is dropped.
    if (memory() && m_editVoiceName.observe(*m_api, this))
        m_closeEditorsPending = false;
}

QString TalvoIMemAPIQObject::getEditVoiceName()
{
    // Until the name is observed there is nothing to read, and the caller gets a null string.
    if (!m_editVoiceName.observed())
        return QString();
    // Preset because getEditVoiceType leaves it alone when there is no model.
    int kind = CEditVoiceName::kNormal;
    QString kindName;
    getEditVoiceType(kind, kindName);
    return m_editVoiceName.read(kind);
}

// Writes made while setCompareMode swaps the buffers are dropped, not kept for later.
void TalvoIMemAPIQObject::setEditVoiceName(const QString& name, int kind)
{
    if (!m_nameWritesBlocked)
        m_editVoiceName.write(name, kind);
}

// The three slots below end here, each with its own kind. A change is passed on only if the name
// of that kind is complete, and the text sent is read at that moment.
void TalvoIMemAPIQObject::emitEditVoiceName(int kind)
{
    if (m_editVoiceName.complete(kind))
        emit editVoiceNameChanged(m_editVoiceName.read(kind), kind);
}

void TalvoIMemAPIQObject::voiceNameChangedNormal(int)
{
    emitEditVoiceName(CEditVoiceName::kNormal);
}

void TalvoIMemAPIQObject::voiceNameChangedDrum(int)
{
    emitEditVoiceName(CEditVoiceName::kDrum);
}

void TalvoIMemAPIQObject::voiceNameChangedPlugin(int)
{
    emitEditVoiceName(CEditVoiceName::kPlugin);
}
