// Placeholder bodies that answer the no-model values, so the core links
// until the document object is implemented; replaced whole by it.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/memapi/TalvoIMemAPI.h"
#include <QTimer>
#include <QWidget>
#include <type_traits>
class NativeParamsHelper {};

CSynthMemory* TalvoIMemAPIQObject::memory() const
{
    return {};
}
void* TalvoIMemAPIQObject::qt_cast(const char* className)
{
    return {};
}
QString TalvoIMemAPIQObject::DSL_moduleName() const
{
    return {};
}
int32_t TalvoIMemAPIQObject::DSL_newSession()
{
    return {};
}
int32_t TalvoIMemAPIQObject::DSL_saveViaStream(QDataStream& stream, int kindIndex)
{
    return {};
}
int32_t TalvoIMemAPIQObject::DSL_loadViaStream(QDataStream& stream, int kindIndex)
{
    return {};
}
void TalvoIMemAPIQObject::DSL_eraseCurrentDocument(int kindIndex)
{
}
void TalvoIMemAPIQObject::DSL_updateDocumentStatus(QString& fileName)
{
}
const char* TalvoIMemAPIQObject::DSL_hostAppName() const
{
    return {};
}
ITalvoVoiceData::ImportFile TalvoIMemAPIQObject::loadImportFile(QString path)
{
    return {};
}
void TalvoIMemAPIQObject::closeImportFile(ImportFile importFile)
{
}
bool TalvoIMemAPIQObject::copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank,
                                           short dstVoice, bool notify)
{
    return {};
}
QString TalvoIMemAPIQObject::importBankName(ImportFile importFile, short bank)
{
    return {};
}
int TalvoIMemAPIQObject::importBankType(ImportFile importFile, short bank)
{
    return {};
}
QString TalvoIMemAPIQObject::importVoiceName(ImportFile importFile, short bank, short voice)
{
    return {};
}
QString TalvoIMemAPIQObject::bankName(short bank)
{
    return {};
}
int TalvoIMemAPIQObject::bankType(short bank)
{
    return {};
}
QString TalvoIMemAPIQObject::shortBankName(int msb, int lsb)
{
    return {};
}
bool TalvoIMemAPIQObject::isBankEditable(short bank)
{
    return {};
}
QString TalvoIMemAPIQObject::nthDisplayBank(short n, short& tableId, short& msb, short& lsb)
{
    return {};
}
QString TalvoIMemAPIQObject::voiceName(short bank, short voice)
{
    return {};
}
QString TalvoIMemAPIQObject::voiceNameCategory(short bank, short voice, QString& category)
{
    return {};
}
bool TalvoIMemAPIQObject::setVoiceName(short bank, short voice, const QString& name)
{
    return {};
}
bool TalvoIMemAPIQObject::initVoice(short bank, short voice)
{
    return {};
}
bool TalvoIMemAPIQObject::loadToEditBuffer(short bank, short voice, bool monitor)
{
    return {};
}
bool TalvoIMemAPIQObject::storeEditBuffer(short bank, short voice)
{
    return {};
}
void TalvoIMemAPIQObject::setCompareMode(bool on)
{
}
bool TalvoIMemAPIQObject::compareMode()
{
    return {};
}
void TalvoIMemAPIQObject::setMonitorMode(bool on)
{
}
bool TalvoIMemAPIQObject::monitorMode() const
{
    return {};
}
bool TalvoIMemAPIQObject::copyToClipboard(short bank, short first, short last, ImportFile importFile)
{
    return {};
}
bool TalvoIMemAPIQObject::pasteFromClipboard(short bank, short voice)
{
    return {};
}
bool TalvoIMemAPIQObject::moveVoices(short bank, short first, short last, short destination)
{
    return {};
}
void TalvoIMemAPIQObject::monitorImportVoice(ImportFile importFile, short bank, short voice)
{
}
void TalvoIMemAPIQObject::monitorVoice(short bank, short voice)
{
}
void TalvoIMemAPIQObject::monitorEditBuffVoice(short bank, short voice)
{
}
bool TalvoIMemAPIQObject::getEditBufferVoice(short& bank, short& voice, bool& notStored)
{
    return {};
}
void TalvoIMemAPIQObject::setCurrDrumKeyChannel(int channel)
{
}
int TalvoIMemAPIQObject::getCurrDrumKeyChannel() const
{
    return {};
}
bool TalvoIMemAPIQObject::isEditBufferDirty() const
{
    return m_editBufferDirty;
}
void TalvoIMemAPIQObject::setEditBufferDirty(bool dirty)
{
}
bool TalvoIMemAPIQObject::isVoiceLibraryDirty() const
{
    return {};
}
void TalvoIMemAPIQObject::setVoiceLibraryDirty(bool dirty)
{
}
bool TalvoIMemAPIQObject::isDocDirty() const
{
    return {};
}
void TalvoIMemAPIQObject::setDocDirty(bool dirty)
{
}
bool TalvoIMemAPIQObject::canPasteFromClipboard(short bank, short voice)
{
    return {};
}
QString TalvoIMemAPIQObject::getEditVoiceName()
{
    return {};
}
void TalvoIMemAPIQObject::setEditVoiceName(const QString& name, int kind)
{
}
void TalvoIMemAPIQObject::getEditVoiceType(int& kind, QString& kindName)
{
}
void TalvoIMemAPIQObject::ObserveEditVoiceName()
{
}
void TalvoIMemAPIQObject::setCurrentFileName(const QString& path)
{
}
const QString& TalvoIMemAPIQObject::getCurrentFileName() const
{
    static std::remove_cvref_t<const QString&> v;
    return v;
}
bool TalvoIMemAPIQObject::getVoiceData(short bank, short first, short last, QByteArray& data)
{
    return {};
}
bool TalvoIMemAPIQObject::setVoiceData(short bank, short voice, const QByteArray& data)
{
    return {};
}
void TalvoIMemAPIQObject::selectPluginBoard(int board, bool check)
{
}
void TalvoIMemAPIQObject::initPluginBoardData()
{
}
void TalvoIMemAPIQObject::setPluginBoardCheck(bool check)
{
}
void TalvoIMemAPIQObject::NP_editorClosing(const QString& board)
{
}
int TalvoIMemAPIQObject::NP_setCurrentNativeParamsEditor(const QString& board, QWidget* window)
{
    return {};
}
bool TalvoIMemAPIQObject::NP_anyPluginNativeParamsDialogsOpen()
{
    return {};
}
QWidget* TalvoIMemAPIQObject::NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny,
                                                                  IClientServices* cs)
{
    return {};
}
bool TalvoIMemAPIQObject::setMonitorVoice(int bank, int voice, ImportFile importFile, bool force)
{
    return {};
}
void TalvoIMemAPIQObject::getMonitorVoice(int& bank, int& voice, ImportFile& importFile)
{
}
void TalvoIMemAPIQObject::flush(bool afterRecall)
{
}
void TalvoIMemAPIQObject::suppressMIDI(bool on)
{
}
QString TalvoIMemAPIQObject::voiceNameAndCategory(short msb, short lsb, short program, QString& category)
{
    return {};
}
void TalvoIMemAPIQObject::NotifyAll()
{
}
void TalvoIMemAPIQObject::uiEvent(unsigned int code)
{
}
void TalvoIMemAPIQObject::startTimer(QTimer* timer, int milliseconds)
{
}
void TalvoIMemAPIQObject::stopTimer(QTimer* timer)
{
}
QWidget* TalvoIMemAPIQObject::mainWidget() const
{
    return {};
}
QWidget* TalvoIMemAPIQObject::topLevelWidget() const
{
    return {};
}
void TalvoIMemAPIQObject::CloseUnwantedEditorWindows()
{
}
void TalvoIMemAPIQObject::bulkTimer()
{
}
void TalvoIMemAPIQObject::stopBulkRequest()
{
}
void TalvoIMemAPIQObject::internalOpenGuiWindow(int element, int channel, int index)
{
}
void TalvoIMemAPIQObject::internalRemoteControlFocus(int element, int channel, int index)
{
}
void TalvoIMemAPIQObject::dirty(bool bDirty)
{
    m_editBufferDirty = bDirty;
}
void TalvoIMemAPIQObject::voiceNameChangedNormal(int)
{
}
void TalvoIMemAPIQObject::voiceNameChangedDrum(int)
{
}
void TalvoIMemAPIQObject::voiceNameChangedPlugin(int)
{
}
void TalvoIMemAPIQObject::updateRemote()
{
}
void TalvoIMemAPIQObject::internalRemoteControlFocusSlot()
{
}
void TalvoIMemAPIQObject::customEvent(QEvent* event)
{
}
TalvoIMemAPIQObject::TalvoIMemAPIQObject(TalvoIMemAPI* api) : m_api(api), m_bulkTimer(new QTimer(this))
{
}
TalvoIMemAPIQObject::~TalvoIMemAPIQObject() = default;
