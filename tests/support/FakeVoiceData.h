#pragma once

#include "memapi/ITalvoVoiceData.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The editor document as the dialogs see it: a QObject with the document's
// signals and slots of the same signatures, so connections by name through
// the memory interface reach it, and the voice-data interface answering as
// a document without a model. Every call of the interface and of the slots
// is recorded as "name(arguments)". Hand it to FakeMemAPI::setQSelf.
class FakeVoiceData : public QObject, public ITalvoVoiceData {
    Q_OBJECT
public:
    // Const operations record too.
    mutable QStringList calls;

    // The state the answers come from.
    QString currentFileName;
    bool docDirty = false;
    bool compare = false;
    bool monitor = false;
    // When false, setCompareMode changes nothing, as the document without
    // its window server.
    bool acceptsCompareSwitch = true;
    bool storeAnswer = true;
    short editBank = -1;
    short editVoice = -1;
    bool editNotStored = true;
    bool editBufferVoiceAnswer = false;
    bool editBufferDirty = false;
    bool libraryDirty = false;
    // What canPasteFromClipboard answers for an editable bank.
    bool clipboardFits = false;

    // A test set of banks: the names, types, editability, voice names and
    // categories the bank operations answer from. A name past a bank's end
    // (or of a bank past the last) is empty.
    struct Bank {
        QString name;
        int type = 0;
        bool editable = true;
        QStringList names;
        QStringList categories;
    };
    QList<Bank> banks;
    // n banks of `voices` voices "B<bank>V<voice>", types by bank, all editable.
    void makeBanks(int count, int voices);

    // The monitored voice: none at first.
    int monitorBank = -2;
    int monitorVoiceIndex = -1;
    ImportFile monitorFile = nullptr;
    // monitorVoice refuses, as for a voice the library lacks.
    bool monitorRefused = false;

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

signals:
    void bulkRcvErrorOccurred(int);
    void bulkProgressChanged(int);
    void bulkReceivingBank(const QString& bank);
    void bulkReceiveKept(const QString& summary);
    void bulkSendKept(const QString& summary);
    void bulkSendFailed(const QString& reason);
    void enterCompareMode(bool bEntering);
    void onDirty(bool bDirty);
    void currentFileNameChanged(const QString&);
    void voiceStored(int bank, int voice);
    void voiceLibraryModified();
    void newDoc();
    void voiceLibraryOpened();
    void voiceLibrarySaved();
    void editBufferLoaded(short bank, short voice);
    // Once per bulk send: true when it reached 100, false when it stopped before.
    void bulkSendEnded(bool completed);

public slots:
    // A slot of the document as well.
    void stopBulkRequest() override;
    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);
    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    void cancelBulkReceive();
    void fileOpen(const QString& path, const bool import);
    void fileSave(const QString& path);
    void fileNew();

private:
    const Bank* bankAt(short bank) const;
    // Records "name(a,b,...)".
    template <typename... Args>
    void record(const char* name, const Args&... args) const;
};
