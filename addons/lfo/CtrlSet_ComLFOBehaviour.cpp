// The common window's life once bound: the element switches, the document's
// signals, compare mode, the caption and a newly loaded edit buffer.
#include "addons/lfo/CCommonLFO.h"
#include "addons/lfo/CtrlSetComLFOSwitches.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "addons/lfo/LFOWindowLinks.h"
#include "addons/shared/addon/MidiSuppression.h"
#include "addons/shared/voices/EditVoiceCaption.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/COnOffButton.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>

#include <algorithm>
#include <span>

using namespace CtrlSetComLFOSwitches;

namespace {

const char* const kDefaultContext = "@default";
const char* const kUserLFOButton = "cOnOffButton1";
const char* const kSpeedSlider = "CCtrlDepth_7_4";
const char* const kTempoSpeedSlider = "CCtrlDepth_7_4_2";
const char* const kTempoSyncAddress = "FEkNormalCommonLFO/kNrmComLFOTempoSync";

struct DocumentLink {
    const char* signal;
    const char* slot;
};

// These are string-based connections: a slot's text must match its declaration in the class, since
// the compiler does not check one against the other.
const DocumentLink kDocumentLinks[] = {
    {SIGNAL(enterCompareMode(bool)), SLOT(OnEnterCompareMode(bool))},
    {SIGNAL(editVoiceNameChanged(const QString&, int)), SLOT(OnEditVoiceNameChanged(const QString&, int))},
    {SIGNAL(onDirty(bool)), SLOT(OnDirty(bool))},
    {SIGNAL(voiceStored(int, int)), SLOT(OnVoiceStored(int, int))},
    {SIGNAL(editBufferLoaded(short, short)), SLOT(OnEditBufferLoaded(short, short))},
};

// Null when no control has that name or when it is not a COnOffButton; callers skip such a switch.
COnOffButton* switchNamed(const CtrlSet_ComLFO& window, const char* name)
{
    return qobject_cast<COnOffButton*>(window.find(QString::fromLatin1(name)));
}

// showBits() dereferences all four notifiers unchecked, so the update slots ask this first.
bool allBound(const std::array<CSimpleNotifier*, kElements>& notifiers)
{
    return std::ranges::none_of(notifiers, [](const CSimpleNotifier* notifier) { return notifier == nullptr; });
}

// Each element's bits shown on its switches; setOn never writes.
void showBits(const CtrlSet_ComLFO& window, const std::array<CSimpleNotifier*, kElements>& notifiers,
              std::span<const SwitchRow> rows)
{
    for (int element = 0; element < kElements; ++element) {
        const int value = notifiers[element]->getValue();
        // Row 0 is the lowest bit: an LFO value of 5 (binary 101) on element 1 turns CLFOEl1 and
        // CLFOEl1_3 on and CLFOEl1_2 off.
        for (int bit = 0; bit < static_cast<int>(rows.size()); ++bit)
            if (COnOffButton* button = switchNamed(window, rows[bit][element]))
                button->setOn((value >> bit) & 1);
    }
}

// The element's value with the switches' bits in place of its own.
int withSwitchBits(const CtrlSet_ComLFO& window, int value, int element, std::span<const SwitchRow> rows)
{
    // Bits above the last row pass through unchanged, as does the bit of a missing switch. With
    // the three LFO switches off, on, off, a value of 0x45 loses bits 0 and 2, gains bit 1 and
    // keeps bit 6, giving 0x42.
    for (int bit = 0; bit < static_cast<int>(rows.size()); ++bit) {
        const COnOffButton* button = switchNamed(window, rows[bit][element]);
        if (!button)
            continue;
        if (button->isOn())
            value |= 1 << bit;
        else
            value &= ~(1 << bit);
    }
    return value;
}

// Only an element whose switches no longer match its value is written.
void writeBits(const CtrlSet_ComLFO& window, const std::array<CSimpleNotifier*, kElements>& notifiers,
               std::span<const SwitchRow> rows)
{
    // The press slots do not learn which switch changed, so all four elements are compared. The
    // old value is read from the notifier because the switches cover only some of its bits.
    for (int element = 0; element < kElements; ++element) {
        CSimpleNotifier* notifier = notifiers[element];
        if (!notifier)
            continue;
        const int old = notifier->getValue();
        const int value = withSwitchBits(window, old, element, rows);
        if (value != old)
            notifier->setValue(value);
    }
}

void connectPresses(CtrlSet_ComLFO& window, std::span<const SwitchRow> rows, void (CtrlSet_ComLFO::*slot)(int))
{
    // The switches outlive a binding, unlike the notifiers, so binding again comes through here
    // with the connections already made. Qt::UniqueConnection keeps a press from running the slot
    // twice.
    for (const auto& row : rows)
        for (const char* name : row)
            if (COnOffButton* button = switchNamed(window, name))
                QObject::connect(button, &COnOffButton::stateChanged, &window, slot, Qt::UniqueConnection);
}

template <class T>
void refresh(const CtrlSet_ComLFO& window, const char* name)
{
    if (auto* control = qobject_cast<T*>(window.find(QString::fromLatin1(name))))
        control->process(nullptr, kRefresh, 0);
}

} // namespace

// Binds the window to its interface, and may run again for another one; with a null interface an
// earlier binding stays as it is. The switches take their values before their presses are
// connected, and tempoSyncNotifier is made before applyDocumentState(), whose call to
// OnEditBufferLoaded() would otherwise return without doing anything.
void CtrlSet_ComLFO::connectMemAPI()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    dropNotifiers();
    commonLFO->connectMemAPI();
    makeElementNotifiers(*api);
    updateCommonLFOButtons(0);
    updateCtrlSetButtons(0);
    connectSwitches();
    tempoSyncNotifier = new CSimpleNotifier(this, nullptr);
    CSimpleNotifier::Create(
        *api, this, QString::fromLatin1(kTempoSyncAddress), 0, SLOT(slotEmpty(int)), tempoSyncNotifier, nullptr);
    initComboBoxesFromMemAPI();
    connectDocument(*api);
    applyDocumentState(*api);
    buttonsReady = 1;
    UpdateCaption();
}

// Each element's parameter lives on the channel of its element.
void CtrlSet_ComLFO::makeElementNotifiers(IMemAPI& api)
{
    for (int i = 0; i < kElements; ++i) {
        // The notifier is stored before Create() binds it, and the array is all null when the loop
        // starts. Should the slot run during the loop, allBound() makes it return until the fourth
        // element's notifier is in place.
        ctrlBoxSwNotifiers[i] = new CSimpleNotifier(this, nullptr);
        CSimpleNotifier::Create(api,
                                this,
                                QString::fromLatin1(kCtrlBoxSwAddress),
                                i,
                                SLOT(updateCtrlSetButtons(int)),
                                ctrlBoxSwNotifiers[i],
                                nullptr);
    }
    for (int i = 0; i < kElements; ++i) {
        lfoBoxSwNotifiers[i] = new CSimpleNotifier(this, nullptr);
        CSimpleNotifier::Create(api,
                                this,
                                QString::fromLatin1(kLFOBoxSwAddress),
                                i,
                                SLOT(updateCommonLFOButtons(int)),
                                lfoBoxSwNotifiers[i],
                                nullptr);
    }
}

void CtrlSet_ComLFO::connectSwitches()
{
    connectPresses(*this, kCtrlSetSwitches, &CtrlSet_ComLFO::buttonPressedCtrlSet);
    connectPresses(*this, kLFOSwitches, &CtrlSet_ComLFO::buttonPressedLFO);
}

void CtrlSet_ComLFO::connectDocument(IMemAPI& api)
{
    for (const DocumentLink& link : kDocumentLinks)
        LFOWindowLinks::linkOnce(api, this, link.signal, link.slot);
}

void CtrlSet_ComLFO::applyDocumentState(IMemAPI& api)
{
    ITalvoVoiceData* data = LFOWindowLinks::voiceDataOf(&api);
    if (!data)
        return;
    data->ObserveEditVoiceName();
    // The slot ignores its arguments, so -1 stands for no particular voice; the call gives the
    // voice already loaded the same tempo-sync round as a newly loaded one.
    OnEditBufferLoaded(-1, -1);
    OnEnterCompareMode(data->compareMode());
}

// Deleting a notifier takes it off the interface it was bound to.
void CtrlSet_ComLFO::dropNotifiers()
{
    // Each pointer is nulled because allBound(), writeBits() and OnEditBufferLoaded() take a
    // non-null one as usable. On the first binding they are all null and the deletes do nothing.
    for (Notifiers* notifiers : {&ctrlBoxSwNotifiers, &lfoBoxSwNotifiers})
        for (CSimpleNotifier*& notifier : *notifiers) {
            delete notifier;
            notifier = nullptr;
        }
    delete tempoSyncNotifier;
    tempoSyncNotifier = nullptr;
}

// The flag is not needed, as UpdateCaption() reads the document itself; the same holds for the
// arguments of the next two slots.
void CtrlSet_ComLFO::OnDirty(bool)
{
    UpdateCaption();
}

void CtrlSet_ComLFO::OnVoiceStored(int, int)
{
    UpdateCaption();
}

void CtrlSet_ComLFO::OnEditVoiceNameChanged(const QString&, int)
{
    UpdateCaption();
}

void CtrlSet_ComLFO::OnEnterCompareMode(bool bEntering)
{
    // Greying has to come first: the User LFO button is itself a COnOffButton, so enabling it
    // earlier could be undone here.
    if (memapi())
        LFOWindowLinks::greyOnOffButtons(*this, bEntering);
    // The user LFO window may still be opened, and the graph refuses drags
    // of its own while comparing.
    if (QWidget* userLFO = find(QString::fromLatin1(kUserLFOButton)))
        userLFO->setEnabled(true);
    commonLFO->setEnabled(true);
    commonLFO->update();
}

// While buttonsReady is 0 the switches' own stateChanged writes nothing back.
void CtrlSet_ComLFO::updateCtrlSetButtons(int)
{
    if (!allBound(ctrlBoxSwNotifiers))
        return;
    // This also breaks a loop: if a press writes a value and the notifier calls back here, setOn()
    // may emit stateChanged again, but the press slot then finds the flag at 0 and stops.
    buttonsReady = 0;
    showBits(*this, ctrlBoxSwNotifiers, kCtrlSetSwitches);
    buttonsReady = 1;
}

void CtrlSet_ComLFO::updateCommonLFOButtons(int)
{
    if (!allBound(lfoBoxSwNotifiers))
        return;
    // The flag is shared with the controller-set switches, so presses of both groups are ignored
    // while either is being shown.
    buttonsReady = 0;
    showBits(*this, lfoBoxSwNotifiers, kLFOSwitches);
    buttonsReady = 1;
}

void CtrlSet_ComLFO::buttonPressedCtrlSet(int)
{
    // The state passed in is unused; writeBits() reads the switches themselves.
    if (buttonsReady)
        writeBits(*this, ctrlBoxSwNotifiers, kCtrlSetSwitches);
}

void CtrlSet_ComLFO::buttonPressedLFO(int)
{
    if (buttonsReady)
        writeBits(*this, lfoBoxSwNotifiers, kLFOSwitches);
}

void CtrlSet_ComLFO::initComboBoxesFromMemAPI()
{
    LFOWindowLinks::initPopupLists(*this, memapi());
}

void CtrlSet_ComLFO::cOnOffButtonUserLFO_clicked()
{
    openUserLFOEditor();
}

// Writing tempo sync away and back makes every observer of it, this window's
// speed sliders among them, take the loaded voice's setting, without MIDI
// and without making the edit buffer dirty.
void CtrlSet_ComLFO::OnEditBufferLoaded(short, short)
{
    ITalvoVoiceData* data = LFOWindowLinks::voiceDataOf(memapi());
    if (!data || !tempoSyncNotifier)
        return;
    // The suppression lasts until the function returns, so it covers both writes. The dirty flag
    // is read before the first write and put back after the second, since either could change it.
    const MidiSuppression suppression(*data);
    const bool dirty = data->isEditBufferDirty();
    const int tempoSync = tempoSyncNotifier->getValue();
    // The first write must differ from the present value: 0 goes to 1 and back to 0, while any
    // other value goes to 0 and back.
    tempoSyncNotifier->setValue(tempoSync == 0 ? 1 : 0);
    tempoSyncNotifier->setValue(tempoSync);
    data->setEditBufferDirty(dirty);
}

// The speed sliders show their values differently with tempo sync on.
void CtrlSet_ComLFO::slotEmpty(int)
{
    // Bound to the tempo-sync notifier in connectMemAPI(). The new value is not passed on; each
    // slider is only told to refresh, and one that is missing or of another class is skipped.
    refresh<CTextSlider>(*this, kTempoSpeedSlider);
    refresh<CTextSlider>(*this, kSpeedSlider);
    if (auto* tempoSpeed = qobject_cast<CTextSlider*>(find(QString::fromLatin1(kTempoSpeedSlider))))
        tempoSpeed->forceUpdate();
}

void CtrlSet_ComLFO::UpdateCaption()
{
    // Without voice data the title stays as it was, at first the one languageChange() set.
    ITalvoVoiceData* data = LFOWindowLinks::voiceDataOf(memapi());
    if (!data)
        return;
    // The text is looked up in the "@default" translation context, whereas tr() in
    // languageChange() uses the class's own, so a translation must be filed under the right one.
    setWindowTitle(editVoiceCaption(*data, QCoreApplication::translate(kDefaultContext, "CtrlSet/ComLFO")));
}
