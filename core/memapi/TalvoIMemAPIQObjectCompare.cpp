// Compare mode, the EQ link flush and the closing of editors of another voice kind.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/voicememory/CDizMem.h"
#include "memapi/IClientServices.h"
#include "memapi/ModuleIdentifiers.h"

#include <QUuid>

namespace {

const QUuid kDialogsModule = DialogsModule::guid;
const QUuid kNormalElementModule = NormalElementModule::guid;
const QUuid kDetailDialogsModule = DetailDialogsModule::guid;
const QUuid kDrumKeyModule = DrumKeyModule::guid;
const QUuid kLFOModule = LFOModule::guid;

// Transmit progress dialogs: 36 sends the stored voice, 34 the edit buffer.
constexpr int kMonitorVoiceDialog = 36;
constexpr int kMonitorEditVoiceDialog = 34;

constexpr int kNormalElementEQ = 0x44;
constexpr int kDrumKeyEQ = 0x4A;
constexpr int kNormalElementCount = 4;

// The editors that belong to one voice kind, closed in this order.
struct EditorRange {
    const QUuid* module;
    int first;
    int last;
};
const EditorRange kKindEditors[] = {
    {&kNormalElementModule, 1, 4},
    {&kDetailDialogsModule, 1, 28},
    {&kDrumKeyModule, 1, 1},
    {&kLFOModule, 1, 4},
};

} // namespace

void TalvoIMemAPIQObject::openDialogsEditor(int editorId) const
{
    QWidget* window = nullptr;
    m_api->MAPI_cs()->CS_openEditor(kDialogsModule, editorId, &window, nullptr, true);
}

bool TalvoIMemAPIQObject::compareMode()
{
    return memory() && memory()->GetCompareFlag() != 0;
}

void TalvoIMemAPIQObject::setCompareMode(bool on)
{
    CSynthMemory* synth = memory();
    CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr;
    if (!m_api || !m_api->MAPI_cs() || !hub)
        return;
    if (on != (synth->GetCompareFlag() != 0)) {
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
                voices.cacheEditBuffer(nullptr, true);
                if (synth->CopyVoiceToEditBuffer(bank, voice))
                    hub->ResetLink();
            }
        } else {
            if (located)
                voices.restoreEditBuffer(nullptr, true);
            openDialogsEditor(kMonitorEditVoiceDialog);
            hub->ResetLink();
        }
        m_nameWritesBlocked = false;
        NotifyAll();
        emit editBufferLoaded(-2, -2);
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
    unsigned char address[3] = {static_cast<unsigned char>(block), static_cast<unsigned char>(element), 0};
    PRMINFO info;
    unsigned char* value = nullptr;
    unsigned char size = 0;
    if (!hub->GetPrmInfo(0, address, info) || !hub->GetData(0, address, value, size) || !value)
        return;
    hub->ResetLink(0, address, value, size, info.link);
}

void TalvoIMemAPIQObject::flush(bool afterRecall)
{
    if (!memory())
        return;
    for (int element = 0; element < kNormalElementCount; ++element)
        applyEqLinks(kNormalElementEQ, element);
    applyEqLinks(kDrumKeyEQ, getCurrDrumKeyChannel());
    const short marker = afterRecall ? -2 : -1;
    emit editBufferLoaded(marker, marker);
    NotifyAll();
}

void TalvoIMemAPIQObject::CloseUnwantedEditorWindows()
{
    CSynthMemory* synth = memory();
    IClientServices* cs = m_api ? m_api->MAPI_cs() : nullptr;
    if (!synth || !cs || !synth->GetMainPrmCtrl())
        return;
    m_closeEditorsPending = false;
    // A voice loaded from the library changes the kind without any dump.
    const int kind = synth->EditBufferKind();
    const int last = synth->GetOpenWindowVoiceType();
    synth->SetOpenWindowVoiceType(kind);
    if (last == -1 || last == kind)
        return;
    for (const EditorRange& range : kKindEditors) {
        for (int id = range.first; id <= range.last; ++id) {
            QWidget* window = nullptr;
            cs->CS_isEditorOpened(*range.module, id, &window);
            if (window)
                cs->CS_closeEditor(window);
        }
    }
}
