#pragma once

#include "core/console_global.h"
#include "core/memapi/CEditVoiceName.h"
#include "core/memapi/CImportFiles.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/TDocuSaveLoad.h"

#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CLibraryFile;
class CSynthMemory;
class NativeParamsHelper;
class QTimer;
class QUuid;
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
// thread; other threads reach it through the custom events above.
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
    void setMonitorMode(bool on) override;
    bool monitorMode() const override;
    bool copyToClipboard(short bank, short first, short last, ImportFile importFile) override;
    bool pasteFromClipboard(short bank, short voice) override;
    bool moveVoices(short bank, short first, short last, short destination) override;
    void monitorImportVoice(ImportFile importFile, short bank, short voice) override;
    bool monitorVoice(short bank, short voice) override;
    void monitorEditBuffVoice(short bank, short voice) override;
    bool getEditBufferVoice(short& bank, short& voice, bool& notStored) override;
    void setCurrDrumKeyChannel(int channel) override;
    int getCurrDrumKeyChannel() const override;
    bool isEditBufferDirty() const override;
    void setEditBufferDirty(bool dirty) override;
    bool isVoiceLibraryDirty() const override;
    void setVoiceLibraryDirty(bool dirty) override;
    bool isDocDirty() const override;
    void setDocDirty(bool dirty) override;
    bool canPasteFromClipboard(short bank, short voice) override;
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
    bool setMonitorVoice(int bank, int voice, ImportFile importFile, bool force) override;
    void getMonitorVoice(int& bank, int& voice, ImportFile& importFile) override;
    void flush(bool afterRecall) override;
    void suppressMIDI(bool on) override;
    QString voiceNameAndCategory(short msb, short lsb, short program, QString& category) override;

    // Refreshes every bound control; from another thread at most one request is queued.
    virtual void NotifyAll();
    // UI event 2 (saved editors reopened) runs a closing of unwanted editors owed by a recall.
    virtual void uiEvent(unsigned int code);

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
    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);
    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    void bulkTimer();
    void stopBulkRequest() override;
    void cancelBulkReceive();
    void onRcvIdentityReply();
    void identityReplyTimeOut();
    void specialBulkRequestTimeOuted();
    void onRcvProgressChanged(int percent);
    void onSendProgressChanged(int percent, int);
    void OnRcvErrorOccured(int code);
    void onBulkTransferCancelled(int transfer);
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
    // Prepares a send on the model, then paces it from a fresh interval: the
    // first message leaves one interval after the start. A refused send arms
    // nothing and answers false.
    bool startSend(const std::function<int(CSynthMemory&)>& prepare);
    // Keeps the number of a transfer this object started; a refused start
    // keeps the one it had.
    void holdTransfer(CSynthMemory& synth, int answer, bool sends);
    // After a recall that replaced the edit buffer.
    void closeEditorsAfterRecall();

protected:
    void customEvent(QEvent* event) override;

private:
    // Posts to this object; the one road from other threads to the GUI thread.
    void post(QEvent* event);
    // Adds 1 to a pending counter; true when no event of that kind was queued yet.
    static bool claimPending(int32_t* pending);
    void openDialogsEditor(int editorId) const;
    // Makes the edit buffer the monitored voice and, when that changes it (or
    // force), has the library's monitor dialog send it; the dialog is modal.
    void monitorEditBuffer(bool force);
    void emitEditVoiceName(int kind);
    void applyEqLinks(int block, int element);
    int readTransmitInterval() const;
    // Reports the end of the running send, once.
    void endSend(bool completed);
    // A stored name inside a bank, never null even when blank: a null name
    // tells the library's walk that the bank has ended.
    static QString listedName(const QString& name);
    // Run by event 3284 in the GUI thread.
    void onReceiveCompleted();

    // Document commands, import files and the clipboard.
    static constexpr const char* kErrorOpening = "Error opening file";
    // Offers to save a modified library; callers stop while it stays modified.
    void promptSaveChanges(TODO_ITEM item);
    void showMessage(const char* text, const QString& informativeText = QString()) const;
    // "Error opening file", with the file's name and why under it.
    void showOpenFailure(const QString& path, const QString& reason) const;
    // Shows the failure for a format code no opening takes, and answers
    // whether it did.
    bool refusedFormat(const QString& path, int code) const;
    void openDocument(const QString& path);
    void importDocument(const QString& path, int code);
    bool saveDocument(const QString& path);
    bool copyToClipboardImpl(short bank, short first, short last);
    bool copyImportToClipboard(CLibraryFile& file, short bank, short first, short last);
    // The longest clipboard data any bank could take.
    qsizetype clipboardLimit() const;

    int m_focusElement = -1;
    int m_focusChannel = -1;
    int m_focusIndex = -1;
    TalvoIMemAPI* m_api;
    QTimer* m_bulkTimer;
    bool m_monitorMode = false;
    int m_drumKeyChannel = 0;
    bool m_editBufferDirty = false;
    bool m_voiceLibraryDirty = false;
    // The notifiers of the edit voice's name, children of this object.
    CEditVoiceName m_editVoiceName;
    QString m_currentFileName;
    int m_monitorBank = -2;
    int m_monitorVoice = -1;
    ImportFile m_monitorImportFile = nullptr;
    int32_t m_focusPending = -1;
    int32_t m_notifyAllPending = -1;
    std::unique_ptr<NativeParamsHelper> m_nativeParams;
    mutable QMutex m_mutex;
    int m_suppressMidiCount = 0;
    int m_transmitInterval = 0;
    TODO_ITEM m_pendingCommand = kNothing;
    QString m_pendingOpenPath;
    bool m_nameWritesBlocked = false;
    bool m_closeEditorsPending = false;
    int m_lastSendProgress = 0;
    // The bulk transfer this object started and still owns (0: none); its
    // timer, its stop and a cancel act on that one only.
    int m_transfer = 0;
    bool m_transferSends = false;
    // A send of this object has started and not yet reported its end.
    bool m_sendRunning = false;
    // The import files handed out and not yet closed; add-ons give them back as void*.
    CImportFiles m_importFiles;
};
