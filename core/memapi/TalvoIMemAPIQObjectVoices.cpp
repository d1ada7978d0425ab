// Banks, voice names, the edit buffer and the drum key.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QPointer>
#include <QUuid>

namespace {

const QUuid kVoiceLibraryModule = VoiceLibraryModule::guid;
constexpr int kMonitorDialog = 3;

} // namespace

// A negative bank, or no memory, gives a null name. Callers such as getEditVoiceType rely on that
// instead of checking the bank themselves.
QString TalvoIMemAPIQObject::bankName(short bank)
{
    QString name;
    if (bank >= 0 && memory())
        memory()->GetBankName(bank, name);
    return name;
}

int TalvoIMemAPIQObject::bankType(short bank)
{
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

// Row n of the display list. The outputs are zeroed first, so a refused row leaves 0, 0, 0 and a
// null name.
QString TalvoIMemAPIQObject::nthDisplayBank(short n, short& tableId, short& msb, short& lsb)
{
    tableId = msb = lsb = 0;
    QString name;
    int kind = 0, rowMsb = 0, rowLsb = 0, table = 0;
    if (!memory() || !memory()->GetDisplayBankInfo(n, name, kind, rowMsb, rowLsb, table))
        return QString();
    tableId = static_cast<short>(table);
    msb = static_cast<short>(rowMsb);
    lsb = static_cast<short>(rowLsb);
    // A row of kind 1 stands for a voice bank, so its name is looked up by table index; other rows
    // carry their own name.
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
        category = QString();
        return QString();
    }
    return listedName(name);
}

// Turns a null name into an empty one that is not null, so a listed voice without a name stays
// distinct from the null string returned when there is no such voice.
QString TalvoIMemAPIQObject::listedName(const QString& name)
{
    return name.isNull() ? QString(0, QChar()) : name;
}

// Walks the display rows from 0 until GetDisplayBankInfo refuses one; the first row with both msb
// and lsb equal decides. With no match the result is null and category keeps the caller's value.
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
        // For kind 1 the table is a voice bank and program the voice in it. For other kinds the
        // table indexes the hub's string tables, which give a name but no category.
        if (kind == 1)
            return voiceNameCategory(static_cast<short>(table), program, category);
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

bool TalvoIMemAPIQObject::storeEditBuffer(short bank, short voice)
{
    if (!memory() || !memory()->CopyEditBufferToVoice(bank, voice))
        return false;
    NotifyAll();
    {
        // The lock covers only the flag and ends before voiceStored is emitted, so a directly
        // connected slot does not run with m_mutex held.
        QMutexLocker lock(&m_mutex);
        m_editBufferDirty = false;
    }
    // The unsaved change has moved from the edit buffer into the library.
    m_voiceLibraryDirty = true;
    emit voiceStored(bank, voice);
    return true;
}

// Copies a stored voice into the edit buffer and brings editors and views in line with it. A
// failed copy returns before any flag, window or signal is touched.
bool TalvoIMemAPIQObject::loadToEditBuffer(short bank, short voice, bool monitor)
{
    if (!memory() || !m_api || !m_api->MAPI_cs())
        return false;
    // The monitor dialog is modal and may outlive this object.
    const QPointer<TalvoIMemAPIQObject> guard(this);
    if (!memory()->CopyVoiceToEditBuffer(bank, voice))
        return false;
    if (monitor) {
        monitorEditBuffer(true);
        // False here means only that this object died while the dialog was open; the voice had
        // already been copied. No member may be used after this point.
        if (!guard)
            return false;
    }
    dirty(false);
    // The flag is cleared directly because setCompareMode(false) could restore the cached edit
    // buffer over the voice just loaded.
    memory()->SetCompareFlag(0);
    // Must follow the copy: it compares the edit buffer's kind with the one recorded at the
    // previous call.
    CloseUnwantedEditorWindows();
    if (CPrmCtrl* hub = memory()->GetMainPrmCtrl())
        hub->ResetLink();
    flush(false);
    // flush has already emitted -1, -1; this second signal names the actual location.
    emit editBufferLoaded(bank, voice);
    emit enterCompareMode(false);
    NotifyAll();
    return true;
}

void TalvoIMemAPIQObject::monitorEditBuffer(bool force)
{
    if (!setMonitorVoice(-1, 0, nullptr, force) || !m_api || !m_api->MAPI_cs())
        return;
    QWidget* window = nullptr;
    m_api->MAPI_cs()->CS_openEditor(kVoiceLibraryModule, kMonitorDialog, &window, nullptr, true);
}

bool TalvoIMemAPIQObject::getVoiceData(short bank, short first, short last, QByteArray& data)
{
    return memory() && memory()->GetDataForClipboard(bank, first, last, data);
}

bool TalvoIMemAPIQObject::setVoiceData(short bank, short voice, const QByteArray& data)
{
    return memory() && memory()->SetDataFromClipboard(bank, voice, data);
}

void TalvoIMemAPIQObject::setCurrDrumKeyChannel(int channel)
{
    // flush passes this value as the element of the drum key EQ address, where it is narrowed to
    // one byte.
    m_drumKeyChannel = channel;
    emit signalDrumKeyNoteChange(channel);
}

int TalvoIMemAPIQObject::getCurrDrumKeyChannel() const
{
    return m_drumKeyChannel;
}

// The kind is derived from the name of the bank the edit buffer's voice belongs to, matched
// case-sensitively. A name with neither "Norm" nor "Drum", even an empty one, counts as Plugin.
// Without memory both outputs stay untouched, so callers must initialise them.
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
    if (memory() && m_editVoiceName.observe(*m_api, this))
        m_closeEditorsPending = false;
}

QString TalvoIMemAPIQObject::getEditVoiceName()
{
    if (!m_editVoiceName.observed())
        return QString();
    int kind = CEditVoiceName::kNormal;
    QString kindName;
    getEditVoiceType(kind, kindName);
    return m_editVoiceName.read(kind);
}

void TalvoIMemAPIQObject::setEditVoiceName(const QString& name, int kind)
{
    // setCompareMode blocks writes while it swaps the edit buffer, so a name arriving during the
    // swap is dropped, not written into the wrong voice.
    if (!m_nameWritesBlocked)
        m_editVoiceName.write(name, kind);
}

// Shared end of the three slots below, which ignore their argument and differ only in the kind
// they pass. The name is read and sent only once complete accepts that kind.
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
