/*
 * Shows three graphs on a fixed panel and keeps them on the server channel of the current drum
 * key. connected() creates the EQ type notifier and listens for key changes; after that a new key
 * moves the window to its channel, and a new EQ type is passed to the EQ graph.
 */
#include "addons/standins/elements/TDrumKeyWindow.h"

#include "addons/shared/CEQEdit.h"
#include "addons/shared/CEnvelopeEdit.h"
#include "addons/shared/CFilterEdit.h"
#include "addons/standins/TStandInAddOn.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"

namespace {

// The drum key window's panel and the places of its graphs.
constexpr QSize kSize(638, 372);
// The graphs stand in one row, 160 apart. This one ends at 484 + 142 = 626, inside the panel's
// width of 638.
constexpr QRect kEQ(484, 200, 142, 74);
constexpr QRect kEnvelope(324, 200, 142, 74);
constexpr QRect kFilter(164, 200, 142, 74);

} // namespace

TDrumKeyWindow::TDrumKeyWindow(TStandInAddOn& addOn) : TGraphWindow(addOn, kSize)
{
    m_eqGraph = new CEQEdit(CEQEdit::DrumKeyEQ, this, QStringLiteral("drumkey_eq_edit"));
    m_eqGraph->setGeometry(kEQ);
    m_eqGraph->setNamedAddress(QStringLiteral("FEkDrumKeyEQ/kDrmKeyEQType"));
    (new CEnvelopeEdit(CEnvelopeEdit::kDrumKeyAmplitude, this, QStringLiteral("drumkey_amplitudeEG_edit")))
        ->setGeometry(kEnvelope);
    auto* filter = new CFilterEdit(this, QStringLiteral("drumkey_filter_graph"));
    filter->setGeometry(kFilter);
    // Set once here, because this window has no notifier for the filter type.
    filter->setFilterType(CFilterEdit::DrumKey);
}

int TDrumKeyWindow::serverChannel() const
{
    const ITalvoVoiceData* document = addOn().voiceData();
    return document ? document->getCurrDrumKeyChannel() : 0;
}

void TDrumKeyWindow::connected(IMemAPI& api)
{
    TGraphWindow::connected(api);
    // renewNotifier() asks serverChannel(), so the notifier starts on the key that is current now.
    renewNotifier(api, m_eqTypeNotifier, "FEkDrumKeyEQ/kDrmKeyEQType", SLOT(eqTypeChanged(int)));
    const char* signal = SIGNAL(signalDrumKeyNoteChange(int));
    const char* slot = SLOT(OnDrumKeyNoteChange(int));
    // Disconnecting first keeps a repeated connected() from running the slot twice for one key
    // change.
    api.MAPI_signalSlot(signal, this, slot, false);
    api.MAPI_signalSlot(signal, this, slot, true);
}

void TDrumKeyWindow::eqTypeChanged(int type)
{
    m_eqGraph->setEQType(CEQEdit::EQType(type));
}

void TDrumKeyWindow::OnDrumKeyNoteChange(int channel)
{
    // The graphs and the notifier follow the key: all are the window's children.
    if (IMemAPI* api = memApi())
        api->MAPI_assignServer(this, channel);
}
