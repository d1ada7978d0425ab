#include "addons/detaildialogs/DrumKeyDetail.h"

#include "addons/detaildialogs/forms/DrumKeyDetailForm.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/voices/DrumVoiceLabel.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CHotspotLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

using namespace DrumKeyDetailTables;

// The wave type that makes a key play a voice.
constexpr int kVoiceWaveType = 1;

constexpr FormWindowConnection kConnections[] = {
    {kWaveLabel, "hotspotClicked()", "slotWaveSelectClicked()"},
    {kVoiceLabel, "hotspotClicked()", "slotVoiceSelectClicked()"},
    {kWaveTypePopup, "selectionChanged(int)", "cPullDownMenu2250_slotWaveTypeChanged(int)"},
};

// Parameters whose change may show or hide rows of the pages.
struct Registration {
    const char* address;
    bool canFlush;
};
constexpr Registration kRegistrations[] = {
    {"FEkDrumKey/kDrmKeyInsEffSwitch", true},
    {"FEkDrumKey/kDrmKeyAlternateGroup", true},
    {"FEkDrumKey/kDrmKeyWaveType", true},
    {"FEkDrumKeyEQ/kDrmKeyEQType", false},
};

} // namespace

DrumKeyDetail::DrumKeyDetail(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : DetailForm(parent, name, modal, fl, "DrumKeyDetail"), m_builder(this, "DrumKeyDetail", kKindDefaults)
{
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    m_builder.addRows(kRows);
    cWaveLabel2252 = m_builder.get<CHotspotLabel>(kWaveLabel);
    cDrumVoiceSelect2253 = m_builder.get<CHotspotLabel>(kVoiceLabel);
    textLabel2288 = m_builder.get<QLabel>(kWaveCaption);
    textLabel2289 = m_builder.get<QLabel>(kVoiceCaption);
    cWaveLabel2252->setCursor(Qt::ArrowCursor);
    cDrumVoiceSelect2253->setCursor(Qt::ArrowCursor);
    languageChange();
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    m_builder.connectToWindow(kConnections);
    init();
}

void DrumKeyDetail::languageChange()
{
    setWindowTitle(tr("DrumKey Detail"));
    m_builder.setTexts(kRows);
}

void DrumKeyDetail::init()
{
    m_waveNumberNotifier = nullptr;
    m_waveTypeNotifier = nullptr;
    m_voiceNumberNotifier = nullptr;
    m_eqTypeNotifier = nullptr;
    cWaveLabel2252->setHotButtons(Qt::LeftButton | Qt::RightButton);
    cDrumVoiceSelect2253->setHotButtons(Qt::LeftButton | Qt::RightButton);
}

ITalvoVoiceData* DrumKeyDetail::voiceData() const
{
    IMemAPI* api = memapi();
    return api ? dynamic_cast<ITalvoVoiceData*>(api->MAPI_qself()) : nullptr;
}

// The member is set before the notifier is bound: its first report comes at
// once and its slot reads it. The key is asked for anew each time.
void DrumKeyDetail::makeNotifier(CSimpleNotifier*& member, IMemAPI& api, ITalvoVoiceData& data, const char* address,
                                 const char* slot)
{
    member = new CSimpleNotifier(this, nullptr);
    CSimpleNotifier::Create(
        api, this, QString::fromLatin1(address), data.getCurrDrumKeyChannel(), slot, member, nullptr);
}

void DrumKeyDetail::connectMemAPI()
{
    IMemAPI* api = memapi();
    ITalvoVoiceData* data = voiceData();
    if (!api || !data)
        return;
    api->MAPI_assignServer(this, data->getCurrDrumKeyChannel());
    for (const Registration& registration : kRegistrations)
        emit signalRegisterNotifier(QString::fromLatin1(registration.address), registration.canFlush);
    emit signalInitialise();
    makeNotifier(m_waveNumberNotifier, *api, *data, "FEkDrumKey/kDrmKeyWaveNumber", "1slotWaveChanged(int)");
    makeNotifier(m_waveTypeNotifier, *api, *data, "FEkDrumKey/kDrmKeyWaveType", "1slotWaveTypeChanged(int)");
    makeNotifier(m_voiceNumberNotifier, *api, *data, "FEkDrumKey/kDrmKeyVoiceNumber", "1slotVoiceChanged(int)");
    makeNotifier(m_eqTypeNotifier, *api, *data, "FEkDrumKeyEQ/kDrmKeyEQType", "1slotEQTypeChanged(int)");
    api->MAPI_signalSlot("2signalDrumKeyNoteChange(int)", this, "1slotNoteChanged(int)", true);
    api->MAPI_signalSlot("2enterCompareMode(bool)", this, "1OnEnterCompareMode(bool)", true);
    OnEnterCompareMode(data->compareMode());
}

// Re-assigning the window moves its controls and every notifier it owns,
// the frame's among them, to the key; those whose value differs report it.
void DrumKeyDetail::slotNoteChanged(int key)
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    api->MAPI_assignServer(this, key);
    emit signalUpdateTabs();
    ITalvoVoiceData* data = voiceData();
    OnEnterCompareMode(data && data->compareMode());
}

void DrumKeyDetail::slotWaveSelectClicked()
{
    emit signalDrumWaveTypeSelect();
}

void DrumKeyDetail::slotVoiceSelectClicked()
{
    emit signalDrumVoiceSelect();
}

void DrumKeyDetail::slotWaveChanged(int)
{
    waveChangedImpl(m_waveNumberNotifier, cWaveLabel2252);
}

// Written whatever the wave type, so the hidden label is current when shown.
void DrumKeyDetail::waveChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label)
{
    IMemAPI* api = memapi();
    if (!api || !notifier)
        return;
    label->setText(NS_TalvoUtils::currentValueText(*api, *notifier));
}

void DrumKeyDetail::slotVoiceChanged(int)
{
    if (!memapi() || !m_voiceNumberNotifier)
        return;
    if (ITalvoVoiceData* data = voiceData())
        cDrumVoiceSelect2253->setText(drumVoiceLabel(*data, m_voiceNumberNotifier->getValue()));
}

void DrumKeyDetail::slotWaveTypeChanged(int value)
{
    cPullDownMenu2250_slotWaveTypeChanged(value);
}

// Runs for the pull-down's choice and for the notifier alike; the second
// run for one change finds everything in place.
void DrumKeyDetail::cPullDownMenu2250_slotWaveTypeChanged(int)
{
    ITalvoVoiceData* data = voiceData();
    if (!m_waveTypeNotifier || !data)
        return;
    const bool voice = m_waveTypeNotifier->getValue() == kVoiceWaveType;
    const bool enabled = !data->compareMode();
    textLabel2288->setVisible(!voice);
    cWaveLabel2252->setVisible(!voice);
    textLabel2289->setVisible(voice);
    cDrumVoiceSelect2253->setVisible(voice);
    (voice ? cDrumVoiceSelect2253 : cWaveLabel2252)->setEnabled(enabled);
    slotWaveChanged(0);
}

// The hidden label too, so it is right when the wave type shows it.
void DrumKeyDetail::OnEnterCompareMode(bool bEntering)
{
    if (!memapi())
        return;
    for (CHotspotLabel* label : findChildren<CHotspotLabel*>())
        label->setEnabled(!bEntering);
}

void DrumKeyDetail::slotEQTypeChanged(int)
{
}

void DrumKeyDetail::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
