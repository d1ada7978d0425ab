#include "addons/voiceedit/VoiceEdit.h"

VoiceEdit::VoiceEdit(QWidget* parent, const char* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    m_form.build(this);
    init();
}

VoiceEdit::~VoiceEdit()
{
    destroy();
}

VoiceEdit::WarningFunction VoiceEdit::setWarningFunction(WarningFunction function)
{
    return function;
}

QString VoiceEdit::acceptedName(int type) const
{
    return type >= 0 && type < kVoiceTypes ? m_acceptedNames[type] : QString();
}

void VoiceEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void VoiceEdit::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}

ITalvoVoiceData* VoiceEdit::voiceData() const
{
    return nullptr;
}

void VoiceEdit::arpChangedImpl(CSimpleNotifier* /*notifier*/, CHotspotLabel* /*label*/)
{
}

void VoiceEdit::phraseChangedImpl(CSimpleNotifier* /*notifier*/, CHotspotLabel* /*label*/)
{
}

void VoiceEdit::init()
{
}

void VoiceEdit::destroy()
{
}

void VoiceEdit::OnClose()
{
}

void VoiceEdit::MonitorProgress()
{
}

void VoiceEdit::connectMemAPI()
{
}

void VoiceEdit::UpdateUI()
{
}

QToolBar* VoiceEdit::GetAppToolBar()
{
    return nullptr;
}

void VoiceEdit::syncPlugVoice()
{
}

void VoiceEdit::OnNameEditorTextChangedImpl(CNameEditor* /*editor*/, const QString& /*text*/)
{
}

void VoiceEdit::slotEmpty(int /*value*/)
{
}

void VoiceEdit::OnEnterCompareMode(bool /*on*/)
{
}

void VoiceEdit::OnEditBufferLoaded(short /*bank*/, short /*voice*/)
{
}

void VoiceEdit::voiceCategoryChangedNormal(int /*value*/)
{
}

void VoiceEdit::voiceCategoryChangedDrum(int /*value*/)
{
}

void VoiceEdit::voiceCategoryChangedPlugin(int /*value*/)
{
}

void VoiceEdit::microTuningScaleChanged(int /*value*/)
{
}

void VoiceEdit::OnEditVoiceNameChanged(const QString& /*name*/, int /*type*/)
{
}

void VoiceEdit::arpChangedNormal(int /*value*/)
{
}

void VoiceEdit::arpChangedDrum(int /*value*/)
{
}

void VoiceEdit::arpChangedPlugin(int /*value*/)
{
}

void VoiceEdit::phraseChangedNormal(int /*value*/)
{
}

void VoiceEdit::phraseChangedDrum(int /*value*/)
{
}

void VoiceEdit::phraseChangedPlugin(int /*value*/)
{
}

void VoiceEdit::cNameEditor_abortChanged()
{
}

void VoiceEdit::cNameEditor_textChanged()
{
}

void VoiceEdit::routingSelectNormal_valueChanged(int /*value*/)
{
}

void VoiceEdit::routingSelectDrum_valueChanged(int /*value*/)
{
}

void VoiceEdit::routingSelectPlugin_valueChanged(int /*value*/)
{
}

void VoiceEdit::cHotspotLabelArpeggioBankType_hotspotClicked()
{
}

void VoiceEdit::cHotspotLabelAuditionPhraseNormal_hotspotClicked()
{
}

void VoiceEdit::cHotspotLabelAuditionPhraseDrum_hotspotClicked()
{
}

void VoiceEdit::cHotspotLabelAuditionPhrasePlugin_hotspotClicked()
{
}

void VoiceEdit::butt_normal_elt_1_clicked()
{
}

void VoiceEdit::butt_normal_elt_2_clicked()
{
}

void VoiceEdit::butt_normal_elt_3_clicked()
{
}

void VoiceEdit::butt_normal_elt_4_clicked()
{
}

void VoiceEdit::butt_plugin_details_clicked()
{
}

void VoiceEdit::butt_native_param_clicked()
{
}

void VoiceEdit::PlugBoardChanged(int /*board*/)
{
}

void VoiceEdit::PlugVoiceChanged(int /*voice*/)
{
}

void VoiceEdit::PlugMSBChanged(int /*msb*/)
{
}

void VoiceEdit::PlugLSBChanged(int /*lsb*/)
{
}

void VoiceEdit::cOnOffButtonKeyDrum_clicked()
{
}

void VoiceEdit::kbdOn(int /*note*/)
{
}

void VoiceEdit::kbdOff(int /*note*/)
{
}

void VoiceEdit::cOnOffButtonCtrlDrum_clicked()
{
}

void VoiceEdit::cOnOffButtonCtrlPlugin_clicked()
{
}

void VoiceEdit::OnDirty(bool /*dirty*/)
{
}

void VoiceEdit::OnVoiceStored(int /*bank*/, int /*voice*/)
{
}

void VoiceEdit::OnNameEditorNormalTextChanged(const QString& /*text*/)
{
}

void VoiceEdit::OnNameEditorDrumTextChanged(const QString& /*text*/)
{
}

void VoiceEdit::OnNameEditorPluginTextChanged(const QString& /*text*/)
{
}

void VoiceEdit::OnARPBankChangedNormal(int /*bank*/)
{
}

void VoiceEdit::OnARPBankChangedDrum(int /*bank*/)
{
}

void VoiceEdit::OnARPBankChangedPlugin(int /*bank*/)
{
}

void VoiceEdit::languageChange()
{
}

void VoiceEdit::UpdateCaption()
{
}
