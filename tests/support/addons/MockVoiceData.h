/*
 * Lets window tests script the document's voice data: gMock records the calls and answers them
 * from the actions and expectations a test sets. A call without an action does nothing and returns
 * its type's default, such as false, 0, a null QString or a null pointer. The operations share no
 * state, so setCompareMode(true) leaves compareMode() answering false until a test gives it an
 * action. Arguments taken by non-const reference keep the caller's value unless an action writes
 * them.
 */
#pragma once

#include "memapi/ITalvoVoiceData.h"

#include <gmock/gmock.h>

// The document's voice-data interface with every operation mocked, for
// windows that reach the document through MAPI_qself.
class MockVoiceData : public ITalvoVoiceData {
public:
    // The returned handle is what the other import operations take, so a test can return a known
    // one here and expect the same one in closeImportFile.
    MOCK_METHOD(ImportFile, loadImportFile, (QString path), (override));
    MOCK_METHOD(void, closeImportFile, (ImportFile importFile), (override));
    MOCK_METHOD(bool, copyToMainVoices,
                (ImportFile importFile, short srcBank, short srcVoice, short dstBank, short dstVoice, bool notify),
                (override));
    MOCK_METHOD(QString, importBankName, (ImportFile importFile, short bank), (override));
    MOCK_METHOD(int, importBankType, (ImportFile importFile, short bank), (override));
    MOCK_METHOD(QString, importVoiceName, (ImportFile importFile, short bank, short voice), (override));
    MOCK_METHOD(QString, bankName, (short bank), (override));
    MOCK_METHOD(int, bankType, (short bank), (override));
    MOCK_METHOD(QString, shortBankName, (int msb, int lsb), (override));
    // Answers false by default, so a test of editing in a bank has to set true first.
    MOCK_METHOD(bool, isBankEditable, (short bank), (override));
    // The bank's numbers come back through arguments 1 to 3, counted from 0; an action has to set
    // them as well as return the name, for example with SetArgReferee<1>.
    MOCK_METHOD(QString, nthDisplayBank, (short n, short& tableId, short& msb, short& lsb), (override));
    MOCK_METHOD(QString, voiceName, (short bank, short voice), (override));
    // The category is argument 2 here but argument 3 in voiceNameAndCategory, which matters to an
    // action that fills it by index.
    MOCK_METHOD(QString, voiceNameCategory, (short bank, short voice, QString& category), (override));
    MOCK_METHOD(bool, setVoiceName, (short bank, short voice, const QString& name), (override));
    MOCK_METHOD(bool, initVoice, (short bank, short voice), (override));
    MOCK_METHOD(bool, loadToEditBuffer, (short bank, short voice, bool monitor), (override));
    MOCK_METHOD(bool, storeEditBuffer, (short bank, short voice), (override));
    MOCK_METHOD(void, setCompareMode, (bool on), (override));
    MOCK_METHOD(bool, compareMode, (), (override));
    MOCK_METHOD(void, setMonitorMode, (bool on), (override));
    // The const here and its absence on compareMode must both match the interface, or override
    // stops the build.
    MOCK_METHOD(bool, monitorMode, (), (const, override));
    MOCK_METHOD(bool, copyToClipboard, (short bank, short first, short last, ImportFile importFile), (override));
    MOCK_METHOD(bool, pasteFromClipboard, (short bank, short voice), (override));
    MOCK_METHOD(bool, moveVoices, (short bank, short first, short last, short destination), (override));
    MOCK_METHOD(void, monitorImportVoice, (ImportFile importFile, short bank, short voice), (override));
    MOCK_METHOD(bool, monitorVoice, (short bank, short voice), (override));
    MOCK_METHOD(void, monitorEditBuffVoice, (short bank, short voice), (override));
    // With no action it returns false and leaves all three references unwritten.
    MOCK_METHOD(bool, getEditBufferVoice, (short& bank, short& voice, bool& notStored), (override));
    MOCK_METHOD(void, setCurrDrumKeyChannel, (int channel), (override));
    MOCK_METHOD(int, getCurrDrumKeyChannel, (), (const, override));
    MOCK_METHOD(bool, isEditBufferDirty, (), (const, override));
    MOCK_METHOD(void, setEditBufferDirty, (bool dirty), (override));
    MOCK_METHOD(bool, isVoiceLibraryDirty, (), (const, override));
    MOCK_METHOD(void, setVoiceLibraryDirty, (bool dirty), (override));
    MOCK_METHOD(bool, isDocDirty, (), (const, override));
    MOCK_METHOD(void, setDocDirty, (bool dirty), (override));
    MOCK_METHOD(bool, canPasteFromClipboard, (short bank, short voice), (override));
    MOCK_METHOD(QString, getEditVoiceName, (), (override));
    MOCK_METHOD(void, setEditVoiceName, (const QString& name, int kind), (override));
    MOCK_METHOD(void, getEditVoiceType, (int& kind, QString& kindName), (override));
    MOCK_METHOD(void, ObserveEditVoiceName, (), (override));
    MOCK_METHOD(void, setCurrentFileName, (const QString& path), (override));
    // Returns a reference, for which gMock has no built-in default. A test must supply one, for
    // example with ReturnRef on a string that outlives the calls, before any code under test asks
    // for the name.
    MOCK_METHOD(const QString&, getCurrentFileName, (), (const, override));
    // An action must fill data as well as return true; true alone leaves the caller's bytes as
    // they were.
    MOCK_METHOD(bool, getVoiceData, (short bank, short first, short last, QByteArray& data), (override));
    MOCK_METHOD(bool, setVoiceData, (short bank, short voice, const QByteArray& data), (override));
    MOCK_METHOD(void, selectPluginBoard, (int board, bool check), (override));
    MOCK_METHOD(void, initPluginBoardData, (), (override));
    MOCK_METHOD(void, setPluginBoardCheck, (bool check), (override));
    MOCK_METHOD(void, NP_editorClosing, (const QString& board), (override));
    MOCK_METHOD(int, NP_setCurrentNativeParamsEditor, (const QString& board, QWidget* window), (override));
    MOCK_METHOD(bool, NP_anyPluginNativeParamsDialogsOpen, (), (override));
    MOCK_METHOD(QWidget*, NP_closeAllButOneNativeParamsDialog,
                (const QString& board, bool closeAny, IClientServices* cs), (override));
    MOCK_METHOD(bool, setMonitorVoice, (int bank, int voice, ImportFile importFile, bool force), (override));
    // Returns nothing, so its three references are the only result, and a test that relies on them
    // needs an action.
    MOCK_METHOD(void, getMonitorVoice, (int& bank, int& voice, ImportFile& importFile), (override));
    MOCK_METHOD(void, flush, (bool afterRecall), (override));
    MOCK_METHOD(void, suppressMIDI, (bool on), (override));
    MOCK_METHOD(void, stopBulkRequest, (), (override));
    MOCK_METHOD(QString, voiceNameAndCategory, (short msb, short lsb, short program, QString& category), (override));
};
