// What the drum key window does when a value, the keyboard or the document
// changes.
#include "addons/drumkey/DrumKey.h"

#include "addons/drumkey/forms/DrumKeyForm.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CEnvelopeEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/keyboard/KeyboardNote.h"
#include "addons/shared/voices/DrumVoiceLabel.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"

#include <QLabel>

namespace {

const char* const kWaveLabel = "cHotspotLabelDrumKeyWave";
const char* const kVoiceLabel = "cHotspotLabelDrumKeyVoiceType";
const char* const kNoteLabel = "DrumKeyNoteLabel";
const char* const kKeyAssign = "CPullDownMenuDrumKeyKeyAssign";
const char* const kOutputPopup = "CPullDownMenuDrumKeyOutput";
const char* const kRouting = "cPixmapSwitcherOutput";
// The effect send dials, which outputChanged shows or hides together.
const char* const kSends[] = {"DrumKeyReverb", "DrumKeyChorus"};

// The key plays a voice instead of a wave.
constexpr int kPlaysVoice = 1;
// Insertion effect switch: the key's signal bypasses both effects.
constexpr int kInsEffThru = 0;
// Frame numbers in the two-frame routing picture, so their values must match the order of the
// frames in the image.
enum RoutingPicture { kRoutingToOutput = 0, kRoutingToEffects = 1 };

} // namespace

void DrumKey::kbdOn(int note)
{
    IMemAPI* api = memapi();
    ITalvoVoiceData* data = voiceData();
    if (!api || !data)
        return;
    // The keyboard accepts only the drum keys; a call from elsewhere with
    // another note has no key to select.
    if (note < DrumKeyForms::kLowNote || note > DrumKeyForms::kHighNote)
        return;
    // The device plays the key before the window moves to it.
    KeyboardNote::Send(api, KeyboardNote::kOn, note);
    // Notes 24 to 96 become channels 0 to 72; note 60, for example, selects channel 36. The
    // document learns the new key before the window is assigned to it.
    const int channel = note - DrumKeyForms::kLowNote;
    data->setCurrDrumKeyChannel(channel);
    m_form->get<QLabel>(kNoteLabel)->setText(CKeyboard::NoteName(note));
    api->MAPI_assignServer(this, channel);
    data->flush(false);
    // Applied again for the new key: while the document compares, the graphs are enabled or
    // disabled by that key's wave type.
    OnEnterCompareMode(data->compareMode());
}

// A release only ends the note; the key that kbdOn selected stays current.
void DrumKey::kbdOff(int note)
{
    KeyboardNote::Send(memapi(), KeyboardNote::kOff, note);
}

// Assigns the window to the same key again, then refills the menus and rewrites the wave text.
// Without a document the assignment is skipped but the menus and text are still refreshed. The 0
// passed on has no meaning, because waveChanged ignores its argument.
void DrumKey::waveTypeChanged(int /*value*/)
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    if (ITalvoVoiceData* data = voiceData()) {
        api->MAPI_assignServer(this, data->getCurrDrumKeyChannel());
        data->flush(false);
    }
    initComboBoxesFromMemAPI();
    waveChanged(0);
}

// The text comes from the notifier's current value and not from the argument, so other slots can
// call this just to refresh the label.
void DrumKey::waveChanged(int /*value*/)
{
    IMemAPI* api = memapi();
    const CSimpleNotifier* notifier = m_notifiers[kWaveNumber];
    if (!api || !notifier)
        return;
    m_form->get<CHotspotLabel>(kWaveLabel)->setText(NS_TalvoUtils::currentValueText(*api, *notifier));
}

void DrumKey::voiceChanged(int /*value*/)
{
    const CSimpleNotifier* notifier = m_notifiers[kVoiceNumber];
    if (!memapi() || !notifier)
        return;
    auto* label = m_form->get<CHotspotLabel>(kVoiceLabel);
    ITalvoVoiceData* data = voiceData();
    // With no document to look the voice up in, the label is emptied so that it does not keep an
    // old name.
    if (!data) {
        label->setText(QString());
        return;
    }
    label->setText(drumVoiceLabel(*data, notifier->getValue()));
}

void DrumKey::eqTypeChanged(int /*value*/)
{
    if (!memapi() || !m_notifiers[kEqType])
        return;
    m_eqGraph->setEQType(static_cast<CEQEdit::EQType>(notifierValue(kEqType)));
}

void DrumKey::outputChanged(int /*value*/)
{
    // createNotifiers binds the insertion effect switch before it makes the output select
    // notifier, so a report arriving in between stops here.
    if (!memapi() || !m_notifiers[kInsEffSwitch] || !m_notifiers[kOutputSelect])
        return;
    // The output picture needs both the thru setting and an output above 0. Switch 0 with output 3
    // gives picture 0 and shows the sends; switch 0 with output 0 gives picture 1 and still shows
    // them; switch 1 gives picture 1 and hides them, whatever the output.
    const bool thru = notifierValue(kInsEffSwitch) == kInsEffThru;
    const bool toOutput = thru && notifierValue(kOutputSelect) > 0;
    m_form->get<CPixmapSwitcher>(kRouting)->setCurrentImage(toOutput ? kRoutingToOutput : kRoutingToEffects);
    NS_TalvoUtils::populateList(memapi(), m_form->get<CPopup>(kOutputPopup), &CPopup::setLabels);
    for (const char* name : kSends)
        m_form->get<CDial>(name)->setShownByRule(thru);
}

// The key assign popup is shown only for group 0, the value for no group. The lists are filled
// again when that is the case.
void DrumKey::alternateGroupChanged(int /*value*/)
{
    if (!memapi() || !m_notifiers[kAlternateGroup])
        return;
    const bool noGroup = notifierValue(kAlternateGroup) == 0;
    m_form->get<CPopup>(kKeyAssign)->setShownByRule(noGroup);
    if (noGroup)
        initComboBoxesFromMemAPI();
}

// Value 1 shows the voice label and any other value the wave label. The two share a place in the
// window's left column, so one is hidden before the other is shown.
void DrumKey::CPullDownMenuDrumKeyWaveType_valueChanged(int value)
{
    auto* wave = m_form->get<CHotspotLabel>(kWaveLabel);
    auto* voice = m_form->get<CHotspotLabel>(kVoiceLabel);
    const bool playsVoice = value == kPlaysVoice;
    CHotspotLabel* shown = playsVoice ? voice : wave;
    (playsVoice ? wave : voice)->hide();
    shown->show();
    shown->setEnabled(!isComparing());
}

// The form table connects the output popup to this slot by name, so it has to exist. The routing
// picture is updated by outputChanged, through the notifiers.
void DrumKey::CPullDownMenuDrumKeyKeyOutput_valueChanged(int /*value*/)
{
}

void DrumKey::OnEnterCompareMode(bool on)
{
    if (memapi()) {
        for (CHotspotLabel* label : findChildren<CHotspotLabel*>())
            label->setEnabled(!on);
    }
    // Leaving compare mode leaves the graphs as they are; they refuse edits
    // of their own while the document compares.
    if (!on)
        return;
    const bool playsWave = notifierValue(kWaveType) == 0;
    // The casts give the list one element type; three different widget classes would not deduce
    // one.
    for (QWidget* graph : {static_cast<QWidget*>(m_filterGraph),
                           static_cast<QWidget*>(m_envelopeGraph),
                           static_cast<QWidget*>(m_eqGraph)})
        graph->setEnabled(playsWave);
}

// Connected to the document by its signature in connectDocumentSignals; the window takes no action
// of its own.
void DrumKey::OnEditBufferLoaded(short /*bank*/, short /*voice*/)
{
}

// Only announces the request; what opens is decided by whoever is connected to the signal.
void DrumKey::cHotspotLabelDrumKeyWave_hotspotClicked()
{
    emit openWaveSelect();
}

void DrumKey::cHotspotLabelDrumKeyVoiceType_hotspotClicked()
{
    emit openVoiceSelect();
}

void DrumKey::slotDetailButtonClicked()
{
    emit detailClick();
}
