#pragma once

#include "memapi/memapi_global.h"

#include <QByteArray>
#include <QString>

class IClientServices;
class QWidget;

// The voice-data interface of the editor document: banks, voice names, the
// edit buffer, compare and monitor modes and the board native-parameter
// windows. Add-ons reach it by a dynamic_cast of MAPI_qself() and never
// delete it, so it declares no destructor. The order of the operations is
// the order of the virtual table add-ons were built against: append only.
class MEMAPI_EXPORT ITalvoVoiceData {
public:
    // Opaque handle of an opened import file: made by loadImportFile, freed by closeImportFile.
    using ImportFile = void*;

    virtual ImportFile loadImportFile(QString path) = 0;
    virtual void closeImportFile(ImportFile importFile) = 0;
    virtual bool copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank, short dstVoice,
                                  bool notify) = 0;
    virtual QString importBankName(ImportFile importFile, short bank) = 0;
    virtual int importBankType(ImportFile importFile, short bank) = 0;
    virtual QString importVoiceName(ImportFile importFile, short bank, short voice) = 0;
    virtual QString bankName(short bank) = 0;
    virtual int bankType(short bank) = 0;
    virtual QString shortBankName(int msb, int lsb) = 0;
    virtual bool isBankEditable(short bank) = 0;
    virtual QString nthDisplayBank(short n, short& tableId, short& msb, short& lsb) = 0;
    virtual QString voiceName(short bank, short voice) = 0;
    virtual QString voiceNameCategory(short bank, short voice, QString& category) = 0;
    virtual bool setVoiceName(short bank, short voice, const QString& name) = 0;
    virtual bool initVoice(short bank, short voice) = 0;
    virtual bool loadToEditBuffer(short bank, short voice, bool monitor) = 0;
    virtual bool storeEditBuffer(short bank, short voice) = 0;
    virtual void setCompareMode(bool on) = 0;
    virtual bool compareMode() = 0;
    virtual void setMonitorMode(bool on) = 0;
    virtual bool monitorMode() const = 0;
    virtual bool copyToClipboard(short bank, short first, short last, ImportFile importFile) = 0;
    virtual bool pasteFromClipboard(short bank, short voice) = 0;
    virtual bool moveVoices(short bank, short first, short last, short destination) = 0;
    virtual void monitorImportVoice(ImportFile importFile, short bank, short voice) = 0;
    // Answers whether a send started: a voice the library lacks sends nothing.
    virtual bool monitorVoice(short bank, short voice) = 0;
    virtual void monitorEditBuffVoice(short bank, short voice) = 0;
    virtual bool getEditBufferVoice(short& bank, short& voice, bool& notStored) = 0;
    virtual void setCurrDrumKeyChannel(int channel) = 0;
    virtual int getCurrDrumKeyChannel() const = 0;
    virtual bool isEditBufferDirty() const = 0;
    virtual void setEditBufferDirty(bool dirty) = 0;
    virtual bool isVoiceLibraryDirty() const = 0;
    virtual void setVoiceLibraryDirty(bool dirty) = 0;
    virtual bool isDocDirty() const = 0;
    virtual void setDocDirty(bool dirty) = 0;
    virtual bool canPasteFromClipboard(short bank, short voice) = 0;
    virtual QString getEditVoiceName() = 0;
    // kind: 0 normal, 1 drum, 2 plug-in.
    virtual void setEditVoiceName(const QString& name, int kind) = 0;
    virtual void getEditVoiceType(int& kind, QString& kindName) = 0;
    virtual void ObserveEditVoiceName() = 0;
    virtual void setCurrentFileName(const QString& path) = 0;
    virtual const QString& getCurrentFileName() const = 0;
    // data: the clipboard voice layout (0x75, bank, first, last, the images).
    virtual bool getVoiceData(short bank, short first, short last, QByteArray& data) = 0;
    virtual bool setVoiceData(short bank, short voice, const QByteArray& data) = 0;
    virtual void selectPluginBoard(int board, bool check) = 0;
    virtual void initPluginBoardData() = 0;
    virtual void setPluginBoardCheck(bool check) = 0;
    virtual void NP_editorClosing(const QString& board) = 0;
    virtual int NP_setCurrentNativeParamsEditor(const QString& board, QWidget* window) = 0;
    virtual bool NP_anyPluginNativeParamsDialogsOpen() = 0;
    virtual QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny, IClientServices* cs) = 0;
    virtual bool setMonitorVoice(int bank, int voice, ImportFile importFile, bool force) = 0;
    virtual void getMonitorVoice(int& bank, int& voice, ImportFile& importFile) = 0;
    virtual void flush(bool afterRecall) = 0;
    virtual void suppressMIDI(bool on) = 0;
    virtual void stopBulkRequest() = 0;
    virtual QString voiceNameAndCategory(short msb, short lsb, short program, QString& category) = 0;
};
