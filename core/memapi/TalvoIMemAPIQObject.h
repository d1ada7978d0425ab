#pragma once

#include "core/console_global.h"
#include "core/memapi/CDocumentTransfers.h"
#include "core/memapi/CEditVoiceName.h"
#include "core/memapi/CImportFiles.h"
#include "core/memapi/CMonitorVoice.h"
#include "core/memapi/CVoiceClipboard.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/TDocuSaveLoad.h"

#include <QEvent>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CDocumentCommands;
class CSynthMemory;
class NativeParamsHelper;
class QTimer;
class QWidget;
class TalvoIMemAPI;

// Work handed to the document object's thread; the type numbers are fixed
// because other parts of the core post them.
class WindowOpenMessage : public QEvent {
public:
    enum { kOpenWindow = 1234, kRemoteFocus = 1235 };
    WindowOpenMessage(int type, int element, int channel, int index)
        : QEvent(static_cast<QEvent::Type>(type)), element(element), channel(channel), index(index)
    {
    }
    int element;
    int channel;
    int index;
};

class NotifyAllMessage : public QEvent {
public:
    enum { kType = 1236 };
    NotifyAllMessage() : QEvent(static_cast<QEvent::Type>(kType)) {}
};

class ReceiveCompleted : public QEvent {
public:
    enum { kType = 3284 };
    ReceiveCompleted() : QEvent(static_cast<QEvent::Type>(kType)) {}
};

class RecallCompleted : public QEvent {
public:
    enum { kType = 3285 };
    RecallCompleted(bool uploading, bool docDirty, bool editBufferDirty)
        : QEvent(static_cast<QEvent::Type>(kType)),
          uploading(uploading),
          docDirty(docDirty),
          editBufferDirty(editBufferDirty)
    {
    }
    bool uploading;
    bool docDirty;
    bool editBufferDirty;
};

// The device is owed the edit buffer: a loaded state replaced it, or a port
// came after it was replaced; the load or the connection may run on any thread.
class EditBufferOwed : public QEvent {
public:
    enum { kType = 3287 };
    EditBufferOwed() : QEvent(static_cast<QEvent::Type>(kType)) {}
};

class TalvoQObjTimerStartEvent : public QEvent {
public:
    enum { kType = 5003 };
    TalvoQObjTimerStartEvent(QTimer* timer, int milliseconds)
        : QEvent(static_cast<QEvent::Type>(kType)), timer(timer), milliseconds(milliseconds)
    {
    }
    QTimer* timer;
    int milliseconds;
};

class TalvoQObjTimerStopEvent : public QEvent {
public:
    enum { kType = 5005 };
    explicit TalvoQObjTimerStopEvent(QTimer* timer) : QEvent(static_cast<QEvent::Type>(kType)), timer(timer) {}
    QTimer* timer;
};

// The editor document: the QObject side of the device memory interface
// (MAPI_qself), signal partner of every window, the voice-data interface of
// the add-ons and the project's dirty state for the host. Lives in the GUI
// thread; other threads reach it through the custom events above. Its bulk
// transfers, file commands, clipboard and monitor voice are parts of their
// own; the operations callers name forward to them.
class CONSOLE_EXPORT TalvoIMemAPIQObject : public QObject, public NS_Utilities::TDocuSaveLoad, public ITalvoVoiceData {
    Q_OBJECT
public:
    // Command resumed by fileSave after a prompted save.
    enum TODO_ITEM { kNothing = 0, kNewDocument = 1, kOpenFile = 2 };

    explicit TalvoIMemAPIQObject(TalvoIMemAPI* api);
    ~TalvoIMemAPIQObject() override;

    CSynthMemory* memory() const;
    void* qt_cast(const char* className);

    // NS_Utilities::TDocuSaveLoad
    QString DSL_moduleName() const override;
    int32_t DSL_newSession() override;
    int32_t DSL_saveViaStream(QDataStream& stream, int kindIndex) override;
    int32_t DSL_loadViaStream(QDataStream& stream, int kindIndex) override;
    void DSL_eraseCurrentDocument(int kindIndex) override;
    void DSL_updateDocumentStatus(QString& fileName) override;
    const char* DSL_hostAppName() const override;

    // ITalvoVoiceData
    ImportFile loadImportFile(QString path) override;
    void closeImportFile(ImportFile importFile) override;
    bool copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank, short dstVoice,
                          bool notify) override;
    QString importBankName(ImportFile importFile, short bank) override;
    int importBankType(ImportFile importFile, short bank) override;
    QString importVoiceName(ImportFile importFile, short bank, short voice) override;
    QString bankName(short bank) override;
    int bankType(short bank) override;
    QString shortBankName(int msb, int lsb) override;
    bool isBankEditable(short bank) override;
    QString nthDisplayBank(short n, short& tableId, short& msb, short& lsb) override;
    QString voiceName(short bank, short voice) override;
    QString voiceNameCategory(short bank, short voice, QString& category) override;
    bool setVoiceName(short bank, short voice, const QString& name) override;
    bool initVoice(short bank, short voice) override;
    bool loadToEditBuffer(short bank, short voice, bool monitor) override;
    bool storeEditBuffer(short bank, short voice) override;
    void setCompareMode(bool on) override;
    bool compareMode() override;
    void setMonitorMode(bool on) override { m_monitor.setMonitorMode(on); }
    bool monitorMode() const override { return m_monitor.monitorMode(); }
    bool copyToClipboard(short bank, short first, short last, ImportFile importFile) override
    {
        return m_clipboard.copyToClipboard(bank, first, last, importFile);
    }
    bool pasteFromClipboard(short bank, short voice) override { return m_clipboard.pasteFromClipboard(bank, voice); }
    bool moveVoices(short bank, short first, short last, short destination) override;
    void monitorImportVoice(ImportFile importFile, short bank, short voice) override
    {
        m_transfers.monitorImportVoice(importFile, bank, voice);
    }
    bool monitorVoice(short bank, short voice) override { return m_transfers.monitorVoice(bank, voice); }
    void monitorEditBuffVoice(short bank, short) override { m_transfers.monitorEditBuffVoice(bank); }
    bool getEditBufferVoice(short& bank, short& voice, bool& notStored) override;
    void setCurrDrumKeyChannel(int channel) override;
    int getCurrDrumKeyChannel() const override;
    bool isEditBufferDirty() const override;
    void setEditBufferDirty(bool dirty) override;
    bool isVoiceLibraryDirty() const override;
    void setVoiceLibraryDirty(bool dirty) override;
    bool isDocDirty() const override;
    void setDocDirty(bool dirty) override;
    bool canPasteFromClipboard(short bank, short) override { return m_clipboard.canPasteFromClipboard(bank); }
    QString getEditVoiceName() override;
    void setEditVoiceName(const QString& name, int kind) override;
    void getEditVoiceType(int& kind, QString& kindName) override;
    void ObserveEditVoiceName() override;
    void setCurrentFileName(const QString& path) override;
    const QString& getCurrentFileName() const override;
    bool getVoiceData(short bank, short first, short last, QByteArray& data) override;
    bool setVoiceData(short bank, short voice, const QByteArray& data) override;
    void selectPluginBoard(int board, bool check) override;
    void initPluginBoardData() override;
    void setPluginBoardCheck(bool check) override;
    void NP_editorClosing(const QString& board) override;
    int NP_setCurrentNativeParamsEditor(const QString& board, QWidget* window) override;
    bool NP_anyPluginNativeParamsDialogsOpen() override;
    QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny, IClientServices* cs) override;
    bool setMonitorVoice(int bank, int voice, ImportFile importFile, bool force) override
    {
        return m_monitor.setMonitorVoice(bank, voice, importFile, force);
    }
    void getMonitorVoice(int& bank, int& voice, ImportFile& importFile) override
    {
        m_monitor.getMonitorVoice(bank, voice, importFile);
    }
    void flush(bool afterRecall) override;
    void suppressMIDI(bool on) override;
    QString voiceNameAndCategory(short msb, short lsb, short program, QString& category) override;

    // Refreshes every bound control; from another thread at most one request is queued.
    virtual void NotifyAll();
    // UI event 2 (saved editors reopened) runs a closing of unwanted editors
    // owed by a recall, and sends the device an edit it has not had yet.
    virtual void uiEvent(unsigned int code);
    // A loaded state replaced the edit: the device gets it once the windows
    // that show it are up, at once when they are. Any thread.
    void editBufferRestored();
    // The device's port was associated: an owed edit goes to it once the
    // windows are up. Any thread.
    void portConnected();
    // The device has not had the edit the windows show since the start or
    // the last loaded state.
    bool editBufferOwed() const { return m_monitor.editBufferOwed(); }
    // What the host calls the state it loads now (its project's file), or
    // nothing; the warnings of that load name it. Any thread.
    void setStateName(const QString& name);

    // Single-shot (re)start and stop, carried to the GUI thread when called elsewhere.
    void startTimer(QTimer* timer, int milliseconds);
    void stopTimer(QTimer* timer);
    // The workspace; null off the GUI thread.
    QWidget* mainWidget() const;
    QWidget* topLevelWidget() const;

    void CloseUnwantedEditorWindows();

signals:
    void bulkRcvErrorOccurred(int);
    void bulkProgressChanged(int);
    // The bank whose voices a receive of this object is storing.
    void bulkReceivingBank(const QString& bank);
    // A receive of this object ended before its end with these voices
    // stored, as "Normal User 1: 51 of 128 voices received; the rest
    // unchanged".
    void bulkReceiveKept(const QString& summary);
    // A send of this object stopped before its end after these voices went
    // out, as "Normal User 1: 45 of 128 voices sent; the rest unchanged on
    // the device"; told just before its bulkSendEnded.
    void bulkSendKept(const QString& summary);
    // A send of this object stopped because the port did not take one of
    // its messages, as "MIDI Port Write Error!"; told after its bulkSendKept
    // and before its bulkSendEnded.
    void bulkSendFailed(const QString& reason);
    // Once per send of this object: true after its 100, false when it stopped
    // before (stopBulkRequest, or another transfer replaced it).
    void bulkSendEnded(bool completed);
    void openGuiWindow(int, int, int);
    void remoteControlFocus(int, int, int);
    void voiceStored(int bank, int voice);
    void voiceLibraryModified();
    void newDoc();
    void voiceLibraryOpened();
    void enterCompareMode(bool bEntering);
    void onDirty(bool bDirty);
    void voiceLibrarySaved();
    void editVoiceNameChanged(const QString&, int);
    void currentFileNameChanged(const QString&);
    void editBufferLoaded(short bank, short voice);
    void signalDrumKeyNoteChange(int channel);
    void identityReplyChecked(int bankNum);

public slots:
    void requestPresetVoiceBulk() { m_transfers.requestPresetVoiceBulk(); }
    void requestMultiBulk() { m_transfers.requestMultiBulk(); }
    void requestUserVoiceBulk(int bank) { m_transfers.requestUserVoiceBulk(bank); }
    void sendMultiBulk() { m_transfers.sendMultiBulk(); }
    void sendUserVoiceBulk(int bank) { m_transfers.sendUserVoiceBulk(bank); }
    void bulkTimer() { m_transfers.bulkTimer(); }
    void stopBulkRequest() override { m_transfers.stopBulkRequest(); }
    void cancelBulkReceive() { m_transfers.cancelBulkReceive(); }
    void onRcvIdentityReply();
    void identityReplyTimeOut();
    void specialBulkRequestTimeOuted();
    void onRcvProgressChanged(int percent) { m_transfers.onRcvProgressChanged(percent); }
    void onSendProgressChanged(int percent, int) { m_transfers.onSendProgressChanged(percent); }
    void OnRcvErrorOccured(int code);
    void onRcvBankChanged(int category) { m_transfers.onRcvBankChanged(category); }
    void onBulkTransferCancelled(int transfer) { m_transfers.onBulkTransferCancelled(transfer); }
    void onRcvBulk();
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();
    // The file commands of the application dialogs; the flag is not used.
    void fileOpen(const QString& path, const bool);
    void fileSave(const QString& path);
    void fileNew();
    void internalOpenGuiWindow(int element, int channel, int index);
    void internalRemoteControlFocus(int element, int channel, int index);
    void dirty(bool bDirty);
    void voiceNameChangedNormal(int);
    void voiceNameChangedDrum(int);
    void voiceNameChangedPlugin(int);
    void updateRemote();
    void OnRecallComplete(bool bUploading, bool bDocDirty, bool bEditBufferDirty);
    void internalRemoteControlFocusSlot();

private:
    friend class CDocumentCommands;
    friend class CDocumentTransfers;
    friend class CMonitorVoice;
    friend class CVoiceClipboard;

    // After a recall that replaced the edit buffer.
    void closeEditorsAfterRecall();
    // The windows are up: the toolbar, opened with them, is open.
    bool toolbarOpen() const;
    QString stateName() const;
    // Tells the windows that the edit buffer was loaded, as a refresh.
    void announceEditBufferLoaded(short bank, short voice);

protected:
    void customEvent(QEvent* event) override;

private:
    // Posts to this object; the one road from other threads to the GUI thread.
    void post(QEvent* event);
    // Adds 1 to a pending counter; true when no event of that kind was queued yet.
    static bool claimPending(int32_t* pending);
    void openDialogsEditor(int editorId) const;
    void emitEditVoiceName(int kind);
    void applyEqLinks(int block, int element);
    // A stored name inside a bank, never null even when blank: a null name
    // tells the library's walk that the bank has ended.
    static QString listedName(const QString& name);

    // Offers to save a modified library; callers stop while it stays modified.
    void promptSaveChanges(TODO_ITEM item);
    // The calling thread's suppression count after the change.
    int threadSuppressMidiCount(int change);

    int m_focusElement = -1;
    int m_focusChannel = -1;
    int m_focusIndex = -1;
    TalvoIMemAPI* m_api;
    int m_drumKeyChannel = 0;
    bool m_editBufferDirty = false;
    bool m_voiceLibraryDirty = false;
    // The notifiers of the edit voice's name, children of this object.
    CEditVoiceName m_editVoiceName;
    int32_t m_focusPending = -1;
    int32_t m_notifyAllPending = -1;
    std::unique_ptr<NativeParamsHelper> m_nativeParams;
    mutable QMutex m_mutex;
    // Each thread nests its own refreshes: one thread's end never ends
    // another's. Guarded by m_mutex.
    QHash<Qt::HANDLE, int> m_suppressMidiCount;
    bool m_nameWritesBlocked = false;
    bool m_closeEditorsPending = false;
    QString m_stateName; // under m_mutex
    // The import files handed out and not yet closed; add-ons give them back as void*.
    CImportFiles m_importFiles;
    // The parts; the commands part needs this class complete, so it is held by pointer.
    CDocumentTransfers m_transfers{*this};
    CVoiceClipboard m_clipboard{*this};
    CMonitorVoice m_monitor{*this};
    std::unique_ptr<CDocumentCommands> m_commands;
};
