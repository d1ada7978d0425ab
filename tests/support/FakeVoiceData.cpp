/*
 * Answers the voice-data interface from public fields that a test sets beforehand, and logs the
 * calls as text. Each operation records itself first and only then reads or changes a field, so
 * refused calls appear in the log too. Bank questions go through bankAt, which yields null outside
 * the list that makeBanks fills. Operations with no field behind them give an empty, zero, null or
 * false result. The fields and the log have no lock, so use from several threads needs outside
 * ordering.
 */
#include "tests/support/FakeVoiceData.h"

#include <QStringList>
#include <type_traits>

namespace {

// Strings enter the log without quotes, so a comma inside a name looks the same as the separator
// between arguments.
QString text(const QString& value)
{
    return value;
}
// bool is arithmetic as well, but a plain function wins over a template on an equal match, so
// flags are logged as words.
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
// Import handles are logged only as null or not, because an address would differ from run to run
// and could not be compared with an expected string.
QString text(const void* value)
{
    return value ? QStringLiteral("file") : QStringLiteral("null");
}
// Without the constraint, a pointer of another type would match this template exactly and be
// preferred to the const void* overload.
template <typename T>
QString text(const T& value) requires std::is_arithmetic_v<T>
{
    return QString::number(value);
}

} // namespace

// Joins the converted arguments with commas and no spaces: bank 2 and voice 5 give
// "voiceName(2,5)", and an empty pack gives "compareMode()". Tests compare against exactly this
// form.
template <typename... Args>
void FakeVoiceData::record(const char* name, const Args&... args) const
{
    const QStringList parts{text(args)...};
    calls.append(QLatin1String(name) + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// No file is opened and each path yields the null handle, so a test that needs a non-null handle
// has to supply its own.
ITalvoVoiceData::ImportFile FakeVoiceData::loadImportFile(QString path)
{
    record("loadImportFile", path);
    return nullptr;
}
void FakeVoiceData::closeImportFile(ImportFile importFile)
{
    record("closeImportFile", importFile);
}
bool FakeVoiceData::copyToMainVoices(ImportFile importFile, short srcBank, short srcVoice, short dstBank,
                                     short dstVoice, bool notify)
{
    record("copyToMainVoices", importFile, srcBank, srcVoice, dstBank, dstVoice, notify);
    // As the document with a live file behind every handle.
    return importFile != nullptr;
}
QString FakeVoiceData::importBankName(ImportFile importFile, short bank)
{
    record("importBankName", importFile, bank);
    return {};
}
// The handle has no part in the answer. -1 covers both a bank that is not editable and an index
// outside the list.
int FakeVoiceData::importBankType(ImportFile importFile, short bank)
{
    record("importBankType", importFile, bank);
    // As the document: its own bank's type when that bank is editable.
    const Bank* b = bankAt(bank);
    return b && b->editable ? b->type : -1;
}
QString FakeVoiceData::importVoiceName(ImportFile importFile, short bank, short voice)
{
    record("importVoiceName", importFile, bank, voice);
    return {};
}
// Replaces the whole set. makeBanks(2, 3) gives "Bank 1" of type 0 and "Bank 2" of type 1, the
// second with the voices B1V0, B1V1 and B1V2: bank titles count from 1, voice names from 0.
void FakeVoiceData::makeBanks(int count, int voices)
{
    banks.clear();
    for (int b = 0; b < count; ++b) {
        Bank bank{QStringLiteral("Bank %1").arg(b + 1), b, true, {}, {}};
        for (int v = 0; v < voices; ++v) {
            bank.names.append(QStringLiteral("B%1V%2").arg(b).arg(v));
            bank.categories.append(QStringLiteral("Pad"));
        }
        banks.append(bank);
    }
}
// The pointer leads into the banks list itself, so it must not be kept across a change to that
// list.
const FakeVoiceData::Bank* FakeVoiceData::bankAt(short bank) const
{
    return bank >= 0 && bank < banks.size() ? &banks[bank] : nullptr;
}
QString FakeVoiceData::bankName(short bank)
{
    record("bankName", bank);
    const Bank* b = bankAt(bank);
    return b ? b->name : QString();
}
int FakeVoiceData::bankType(short bank)
{
    record("bankType", bank);
    const Bank* b = bankAt(bank);
    return b ? b->type : -1;
}
QString FakeVoiceData::shortBankName(int msb, int lsb)
{
    record("shortBankName", msb, lsb);
    return {};
}
bool FakeVoiceData::isBankEditable(short bank)
{
    record("isBankEditable", bank);
    const Bank* b = bankAt(bank);
    return b && b->editable;
}
QString FakeVoiceData::nthDisplayBank(short n, short& tableId, short& msb, short& lsb)
{
    record("nthDisplayBank", n);
    // The outputs are set whatever n is, so a caller never goes on with values left from an
    // earlier call.
    tableId = msb = lsb = -1;
    return {};
}
QString FakeVoiceData::voiceName(short bank, short voice)
{
    record("voiceName", bank, voice);
    return {};
}
QString FakeVoiceData::voiceNameCategory(short bank, short voice, QString& category)
{
    record("voiceNameCategory", bank, voice);
    // Cleared before the range check, so a failed lookup cannot leave the caller with an old
    // category.
    category.clear();
    const Bank* b = bankAt(bank);
    if (!b || voice < 0 || voice >= b->names.size())
        return {};
    // value() gives an empty string when a test's category list is shorter than its name list; the
    // name index was checked above.
    category = b->categories.value(voice);
    return b->names[voice];
}
// Only the range decides: a bank marked not editable accepts the name too, and no dirty flag or
// signal follows.
bool FakeVoiceData::setVoiceName(short bank, short voice, const QString& name)
{
    record("setVoiceName", bank, voice, name);
    if (!bankAt(bank) || voice < 0 || voice >= banks[bank].names.size())
        return false;
    banks[bank].names[voice] = name;
    return true;
}
bool FakeVoiceData::initVoice(short bank, short voice)
{
    record("initVoice", bank, voice);
    return false;
}
bool FakeVoiceData::loadToEditBuffer(short bank, short voice, bool monitor)
{
    record("loadToEditBuffer", bank, voice, monitor);
    return false;
}
// Stores nothing and emits nothing; the test chooses the outcome through storeAnswer.
bool FakeVoiceData::storeEditBuffer(short bank, short voice)
{
    record("storeEditBuffer", bank, voice);
    return storeAnswer;
}
void FakeVoiceData::setCompareMode(bool on)
{
    record("setCompareMode", on);
    if (!acceptsCompareSwitch || on == compare)
        return;
    // The field changes before the signal goes out, so a directly connected slot that asks
    // compareMode() gets the new value. A call with the current value returned above without a
    // signal.
    compare = on;
    emit enterCompareMode(on);
}
bool FakeVoiceData::compareMode()
{
    record("compareMode");
    return compare;
}
void FakeVoiceData::setMonitorMode(bool on)
{
    record("setMonitorMode", on);
    monitor = on;
}
bool FakeVoiceData::monitorMode() const
{
    record("monitorMode");
    return monitor;
}
bool FakeVoiceData::copyToClipboard(short bank, short first, short last, ImportFile importFile)
{
    record("copyToClipboard", bank, first, last, importFile);
    return false;
}
// Follows the same condition as canPasteFromClipboard. The voice number is not checked and the
// bank's names stay as they are.
bool FakeVoiceData::pasteFromClipboard(short bank, short voice)
{
    record("pasteFromClipboard", bank, voice);
    const Bank* b = bankAt(bank);
    return clipboardFits && b && b->editable;
}
// Moves the names first to last as one run. With A B C D E, moving 1 to 2 to destination 4 gives A
// D B C E, the run standing before E; moving 3 to 4 to destination 1 gives A D E B C. A
// destination inside the run succeeds with no change, and one equal to the name count puts the run
// at the end.
bool FakeVoiceData::moveVoices(short bank, short first, short last, short destination)
{
    record("moveVoices", bank, first, last, destination);
    if (!bankAt(bank) || first < 0 || last < first || last >= banks[bank].names.size())
        return false;
    // The run stands before the voice that held the destination's place.
    if (destination >= first && destination <= last)
        return true;
    QStringList& names = banks[bank].names;
    const QStringList run = names.mid(first, last - first + 1);
    names.remove(first, run.size());
    // Removing the run shifts later names down by its length, so a destination behind it shifts
    // too: 4 becomes 2 for a run of two. One before the run stays valid.
    const int at = destination > last ? destination - run.size() : destination;
    for (int i = 0; i < run.size(); ++i)
        names.insert(at + i, run[i]);
    return true;
}
void FakeVoiceData::monitorImportVoice(ImportFile importFile, short bank, short voice)
{
    record("monitorImportVoice", importFile, bank, voice);
}
// Does not touch the selection that getMonitorVoice reports; setMonitorVoice is the operation that
// changes it.
bool FakeVoiceData::monitorVoice(short bank, short voice)
{
    record("monitorVoice", bank, voice);
    return !monitorRefused;
}
void FakeVoiceData::monitorEditBuffVoice(short bank, short voice)
{
    record("monitorEditBuffVoice", bank, voice);
}
// The three outputs are filled even when the answer is false.
bool FakeVoiceData::getEditBufferVoice(short& bank, short& voice, bool& notStored)
{
    record("getEditBufferVoice");
    bank = editBank;
    voice = editVoice;
    notStored = editNotStored;
    return editBufferVoiceAnswer;
}
void FakeVoiceData::setCurrDrumKeyChannel(int channel)
{
    record("setCurrDrumKeyChannel", channel);
}
int FakeVoiceData::getCurrDrumKeyChannel() const
{
    record("getCurrDrumKeyChannel");
    return 0;
}
bool FakeVoiceData::isEditBufferDirty() const
{
    record("isEditBufferDirty");
    return editBufferDirty;
}
void FakeVoiceData::setEditBufferDirty(bool dirty)
{
    record("setEditBufferDirty", dirty);
    // Only a real change emits onDirty, which also keeps a slot that sets the same value again
    // from looping. setDocDirty and setVoiceLibraryDirty store their flag without a signal.
    if (dirty == editBufferDirty)
        return;
    editBufferDirty = dirty;
    emit onDirty(dirty);
}
bool FakeVoiceData::isVoiceLibraryDirty() const
{
    record("isVoiceLibraryDirty");
    return libraryDirty;
}
void FakeVoiceData::setVoiceLibraryDirty(bool dirty)
{
    record("setVoiceLibraryDirty", dirty);
    libraryDirty = dirty;
}
bool FakeVoiceData::isDocDirty() const
{
    record("isDocDirty");
    return docDirty;
}
void FakeVoiceData::setDocDirty(bool dirty)
{
    record("setDocDirty", dirty);
    docDirty = dirty;
}
bool FakeVoiceData::canPasteFromClipboard(short bank, short voice)
{
    record("canPasteFromClipboard", bank, voice);
    const Bank* b = bankAt(bank);
    return clipboardFits && b && b->editable;
}
QString FakeVoiceData::getEditVoiceName()
{
    record("getEditVoiceName");
    return {};
}
void FakeVoiceData::setEditVoiceName(const QString& name, int kind)
{
    record("setEditVoiceName", name, kind);
}
void FakeVoiceData::getEditVoiceType(int& kind, QString& kindName)
{
    record("getEditVoiceType");
    kind = 0;
    kindName.clear();
}
void FakeVoiceData::ObserveEditVoiceName()
{
    record("ObserveEditVoiceName");
}
void FakeVoiceData::setCurrentFileName(const QString& path)
{
    record("setCurrentFileName", path);
    currentFileName = path;
}
// The reference is to the field itself, so a caller that holds on to it sees later changes; copy
// it to keep the old path.
const QString& FakeVoiceData::getCurrentFileName() const
{
    record("getCurrentFileName");
    return currentFileName;
}
bool FakeVoiceData::getVoiceData(short bank, short first, short last, QByteArray& data)
{
    record("getVoiceData", bank, first, last);
    data.clear();
    return false;
}
bool FakeVoiceData::setVoiceData(short bank, short voice, const QByteArray& data)
{
    // The length stands for the bytes: 880 bytes for bank 0, voice 3 are logged as
    // "setVoiceData(0,3,880)".
    record("setVoiceData", bank, voice, static_cast<int>(data.size()));
    return false;
}
void FakeVoiceData::selectPluginBoard(int board, bool check)
{
    record("selectPluginBoard", board, check);
}
void FakeVoiceData::initPluginBoardData()
{
    record("initPluginBoardData");
}
void FakeVoiceData::setPluginBoardCheck(bool check)
{
    record("setPluginBoardCheck", check);
}
void FakeVoiceData::NP_editorClosing(const QString& board)
{
    record("NP_editorClosing", board);
}
int FakeVoiceData::NP_setCurrentNativeParamsEditor(const QString& board, QWidget*)
{
    record("NP_setCurrentNativeParamsEditor", board);
    return 0;
}
bool FakeVoiceData::NP_anyPluginNativeParamsDialogsOpen()
{
    record("NP_anyPluginNativeParamsDialogsOpen");
    return false;
}
QWidget* FakeVoiceData::NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny, IClientServices*)
{
    record("NP_closeAllButOneNativeParamsDialog", board, closeAny);
    return nullptr;
}
// Reports whether a voice is newly selected. From the initial state, bank 0 and voice 5 give true,
// the same call again gives false, and with force it gives true again. Selecting bank -2, the
// "none" value, is stored but gives false.
bool FakeVoiceData::setMonitorVoice(int bank, int voice, ImportFile importFile, bool force)
{
    record("setMonitorVoice", bank, voice, importFile, force);
    if (!force && bank == monitorBank && voice == monitorVoiceIndex && importFile == monitorFile)
        return false;
    monitorBank = bank;
    monitorVoiceIndex = voice;
    monitorFile = importFile;
    return bank != -2;
}
void FakeVoiceData::getMonitorVoice(int& bank, int& voice, ImportFile& importFile)
{
    record("getMonitorVoice");
    bank = monitorBank;
    voice = monitorVoiceIndex;
    importFile = monitorFile;
}
void FakeVoiceData::flush(bool afterRecall)
{
    record("flush", afterRecall);
}
void FakeVoiceData::suppressMIDI(bool on)
{
    record("suppressMIDI", on);
}
void FakeVoiceData::stopBulkRequest()
{
    record("stopBulkRequest");
}
QString FakeVoiceData::voiceNameAndCategory(short msb, short lsb, short program, QString& category)
{
    record("voiceNameAndCategory", msb, lsb, program);
    category.clear();
    return {};
}

// This slot and those after it only record. No progress, end or file signal follows, so a test
// that needs one must emit it itself.
void FakeVoiceData::requestPresetVoiceBulk()
{
    record("requestPresetVoiceBulk");
}
void FakeVoiceData::requestMultiBulk()
{
    record("requestMultiBulk");
}
void FakeVoiceData::requestUserVoiceBulk(int bank)
{
    record("requestUserVoiceBulk", bank);
}
void FakeVoiceData::sendMultiBulk()
{
    record("sendMultiBulk");
}
void FakeVoiceData::sendUserVoiceBulk(int bank)
{
    record("sendUserVoiceBulk", bank);
}
void FakeVoiceData::cancelBulkReceive()
{
    record("cancelBulkReceive");
}
void FakeVoiceData::fileOpen(const QString& path, const bool import)
{
    record("fileOpen", path, import);
}
void FakeVoiceData::fileSave(const QString& path)
{
    record("fileSave", path);
}
void FakeVoiceData::fileNew()
{
    record("fileNew");
}
