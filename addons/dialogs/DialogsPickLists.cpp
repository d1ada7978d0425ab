/*
 * Creates the list window that belongs to an editor id. The two id ranges are tested first,
 * because there the distance from the first id also selects the channel or element; the remaining
 * ids are single cases. The memory interface is needed only for the arpeggio list, whose address
 * depends on the type of the edit voice, while the wave and phrase lists have fixed addresses.
 */
#include "addons/dialogs/DialogsPickLists.h"

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/ListSelectIEditorExtensions.h"
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/WaveListIEditorExtensions.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

#include <iterator>

namespace DialogsPickLists {

namespace {

constexpr int kArpSelect = 10;
constexpr int kFirstPartVoice = 17;
constexpr int kLastPartVoice = 32;
constexpr int kDrumKeyWave = 38;
constexpr int kNormalPhrase = 39;
constexpr int kDrumPhrase = 40;
constexpr int kPluginPhrase = 41;
constexpr int kFirstElementWave = 42;
constexpr int kLastElementWave = 45;

// By the edit voice's type: normal, drum, plug-in.
constexpr const char* kArpeggioTypeAddresses[] = {
    "00kNormalCommonExtra/kNrmComARPType",
    "00kDrumCommonExtra/kDrmComARPType",
    "00kPluginCommonExtra/kPlgComARPType",
};

// The three phrase lists differ in their address alone; all of them ask the memory interface for
// the range.
QWidget* phraseList(const char* address, IGenericEditorPluginInterface* module, IClientServices* services,
                    QWidget* parent)
{
    return new ListSelectIEditorExtensions(
        module, services, QString::fromLatin1(address), true, parent, nullptr, QStringLiteral("Audition Phrase List"));
}

} // namespace

QString arpeggioTypeAddress(IMemAPI* memApi)
{
    // A null interface and an object that is not a voice document both end as null here, and so in
    // an empty address.
    auto* data = dynamic_cast<ITalvoVoiceData*>(memApi ? memApi->MAPI_qself() : nullptr);
    if (!data)
        return {};
    // Starting at -1 means a document that leaves the value alone also yields an empty address.
    int kind = -1;
    QString kindName;
    data->getEditVoiceType(kind, kindName);
    // The type is the index into the table, so only 0, 1 and 2 pass.
    if (kind < 0 || kind >= int(std::size(kArpeggioTypeAddresses)))
        return {};
    return QString::fromLatin1(kArpeggioTypeAddresses[kind]);
}

QWidget* create(int editorId, IGenericEditorPluginInterface* module, IClientServices* services, IMemAPI* memApi,
                QWidget* parent)
{
    if (editorId >= kFirstPartVoice && editorId <= kLastPartVoice) {
        auto* list =
            new DialogsIEditorExtensions<VoiceList>(module, services, parent, nullptr, QStringLiteral("Voice"));
        // Channels count from 0: editor 17 shows channel 0 and editor 32 channel 15.
        list->setChannel(editorId - kFirstPartVoice);
        return list;
    }
    if (editorId >= kFirstElementWave && editorId <= kLastElementWave) {
        auto* list = new WaveListIEditorExtensions(module,
                                                   services,
                                                   QStringLiteral("FEkNormalElement/kNrmElmWaveNumber"),
                                                   parent,
                                                   nullptr,
                                                   QStringLiteral("Wave List (Normal ELement)"));
        // Elements count from 1, unlike the channels above: editor 42 is element 1 and editor 45
        // element 4.
        list->setNormalElement(editorId - kFirstElementWave + 1);
        return list;
    }
    switch (editorId) {
    case kArpSelect:
        // The address is worked out once, now. The window keeps it as a constant and does not
        // follow a later change of the voice type.
        return new ListSelectIEditorExtensions(
            module, services, arpeggioTypeAddress(memApi), true, parent, nullptr, QStringLiteral("Arp Select Dialog"));
    case kDrumKeyWave:
        return new WaveListIEditorExtensions(module,
                                             services,
                                             QStringLiteral("FEkDrumKey/kDrmKeyWaveNumber"),
                                             parent,
                                             nullptr,
                                             QStringLiteral("Wave List (DrumKey)"));
    case kNormalPhrase:
        return phraseList("00kNormalAudition/kNrmAudPhraseNumber", module, services, parent);
    case kDrumPhrase:
        return phraseList("00kDrumAudition/kDrmAudPhraseNumber", module, services, parent);
    case kPluginPhrase:
        return phraseList("00kPluginAudition/kPlgAudPhraseNumber", module, services, parent);
    default:
        return nullptr;
    }
}

} // namespace DialogsPickLists
