// Following the edit buffer: a load, and the texts and pictures that follow
// single parameters.
#include "addons/voiceedit/VoiceEdit.h"

#include "addons/shared/addon/MidiSuppression.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QPixmap>
#include <QStackedWidget>

namespace {

// Either argument equal to this value makes a load skip initPluginBoardData; the rest of the load
// still runs.
constexpr short kRecallMarker = -2;

} // namespace

// Brings the window in line with a newly loaded edit buffer: first the page for the voice type,
// then the plug-in board, the name, the category, the arpeggio and phrase labels, and last the
// page's menus. Without voice data nothing is touched, not even m_voiceType.
void VoiceEdit::OnEditBufferLoaded(short bank, short voice)
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    int type = 0;
    QString typeName;
    data->getEditVoiceType(type, typeName);
    // Lives until the function returns, so it spans every step below, including the category
    // writes and UpdateUI.
    const MidiSuppression suppression(*data);
    if (type != m_voiceType) {
        m_voiceType = type;
        m_form.widgetStack()->setCurrentIndex(type);
    }
    // Read before refreshCategory writes to the category, and put back near the end, so that
    // refreshing the window does not alter the buffer's dirty state.
    const bool dirty = data->isEditBufferDirty();
    if (bank != kRecallMarker && voice != kRecallMarker)
        data->initPluginBoardData();
    // The notifier's value is one higher than the board index: 1 selects board 0, while 0 or a
    // missing notifier gives -1.
    const CSimpleNotifier* board = notifier(kBoardType);
    data->selectPluginBoard((board ? board->getValue() : 0) - 1, false);
    if (CNameEditor* editor = nameEditor(type)) {
        const QString name = data->getEditVoiceName();
        editor->setText(name);
        // cNameEditor_textChanged puts this name back when the user enters one that fails the
        // ASCII check.
        m_acceptedNames[type] = name;
    }
    refreshCategory(type);
    refreshTypeAndPhrase(type);
    // With this cleared, PlugVoiceChanged returns early, so selection changes during a load cannot
    // rename the voice.
    m_plugVoiceFollow = false;
    initComboBoxesFromMemAPI(m_voiceType);
    data->setEditBufferDirty(dirty);
    UpdateUI();
}

// Writes the category away and back, so the page's category texts and
// picture are rebuilt even when the loaded value equals the shown one. The
// window server and the document hold the project's mark around a window's
// opening and a load.
void VoiceEdit::refreshCategory(int type)
{
    if (type < 0 || type >= kVoiceTypes)
        return;
    CSimpleNotifier* category = notifier(Notifier(kCategoryNormal + type));
    if (!category)
        return;
    // The intermediate value must differ from the current one: 5 is written as 0 then 5, and 0 as
    // 1 then 0.
    const int value = category->getValue();
    category->setValue(value == 0 ? 1 : 0);
    category->setValue(value);
}

// A loaded value equal to the one before is not notified, and the window
// starts with empty labels, so a load reads the page's two labels itself.
void VoiceEdit::refreshTypeAndPhrase(int type)
{
    // Both tables are indexed by voice type: 0 normal, 1 drum, 2 plug-in.
    static constexpr const char* kArpLabels[kVoiceTypes] = {"cHotspotLabelArpeggioBankTypeNormal",
                                                            "cHotspotLabelArpeggioBankTypeDrum",
                                                            "cHotspotLabelArpeggioBankTypePlugin"};
    static constexpr const char* kPhraseLabels[kVoiceTypes] = {
        "cHotspotLabelAuditionPhraseNormal", "cHotspotLabelAuditionPhraseDrum", "cHotspotLabelAuditionPhrasePlugin"};
    if (type < 0 || type >= kVoiceTypes)
        return;
    arpChangedImpl(notifier(Notifier(kArpTypeNormal + type)), m_form.get<CHotspotLabel>(kArpLabels[type]));
    phraseChanged(Notifier(kPhraseNormal + type), kPhraseLabels[type]);
}

void VoiceEdit::initComboBoxesFromMemAPI(int type)
{
    IMemAPI* api = memapi();
    QWidget* page = m_form.widgetStack()->widget(type);
    if (!api || !page)
        return;
    // The search is recursive, so controls nested inside the page's frames are found too. One list
    // serves both passes, each picking out its own widget class.
    const QObjectList descendants(page->findChildren<QObject*>());
    NS_TalvoUtils::initMenus<CPopup>(api, &descendants, &CPopup::setLabels);
    NS_TalvoUtils::initMenus<CPullDownMenu>(api, &descendants, &CPullDownMenu::setMenuItemList);
}

// Returns the text for the value passed in, which need not be the parameter's current one. The
// result is empty when there is no memapi, and the picture filled in by the same call is dropped.
QString VoiceEdit::displayText(const IMemAPI::TSingleAddress& address, int value) const
{
    QString text;
    QPixmap picture;
    if (IMemAPI* api = memapi())
        api->MAPI_getDisplayStringForValue(
            address.channel, 0, &text, &picture, value, 0, address.element, address.param);
    return text;
}

void VoiceEdit::voiceCategoryChangedNormal(int value)
{
    categoryChanged("CPullDownMenuNormalSubCat", "cVoiceCategoryPixmapNormal", value);
}

void VoiceEdit::voiceCategoryChangedDrum(int value)
{
    categoryChanged("CPullDownMenuDrumSubCat", "cVoiceCategoryPixmapDrum", value);
}

void VoiceEdit::voiceCategoryChangedPlugin(int value)
{
    categoryChanged("CPullDownMenuPluginSubCat", "cVoiceCategoryPixmapPlugin", value);
}

// The sub-category choices depend on the category, so their popup is refilled here; the category
// value itself serves as the picture's frame index.
void VoiceEdit::categoryChanged(const char* subCategory, const char* picture, int value)
{
    NS_TalvoUtils::populateList(memapi(), m_form.get<CPopup>(subCategory), &CPopup::setLabels);
    m_form.get<CPixmapSwitcher>(picture)->setCurrentImage(value);
}

void VoiceEdit::microTuningScaleChanged(int /*value*/)
{
    NS_TalvoUtils::populateList(memapi(), m_form.get<CPopup>("cPullDownMenuMicroTuningRootNormal"), &CPopup::setLabels);
}

// Takes the value from the notifier, not from a signal argument, so slots and the load can share
// it. If anything is missing, the label keeps its old text.
void VoiceEdit::arpChangedImpl(CSimpleNotifier* arpType, CHotspotLabel* label)
{
    if (memapi() && arpType && label)
        label->setText(displayText(*arpType, arpType->getValue()));
}

void VoiceEdit::phraseChangedImpl(CSimpleNotifier* phrase, CHotspotLabel* label)
{
    if (memapi() && phrase && label)
        label->setText(displayText(*phrase, phrase->getValue()));
}

void VoiceEdit::arpChangedNormal(int /*value*/)
{
    arpChangedImpl(notifier(kArpTypeNormal), m_form.get<CHotspotLabel>("cHotspotLabelArpeggioBankTypeNormal"));
}

void VoiceEdit::arpChangedDrum(int /*value*/)
{
    arpChangedImpl(notifier(kArpTypeDrum), m_form.get<CHotspotLabel>("cHotspotLabelArpeggioBankTypeDrum"));
}

void VoiceEdit::arpChangedPlugin(int /*value*/)
{
    arpChangedImpl(notifier(kArpTypePlugin), m_form.get<CHotspotLabel>("cHotspotLabelArpeggioBankTypePlugin"));
}

// The type's name depends on the bank, so a bank change re-reads it.
void VoiceEdit::OnARPBankChangedNormal(int bank)
{
    // Passing a bank where a type value is expected is harmless, because arpChangedNormal ignores
    // its argument and reads the type's notifier.
    arpChangedNormal(bank);
}

void VoiceEdit::OnARPBankChangedDrum(int bank)
{
    arpChangedDrum(bank);
}

void VoiceEdit::OnARPBankChangedPlugin(int bank)
{
    arpChangedPlugin(bank);
}

// Shared by the three phrase slots and refreshTypeAndPhrase; without a notifier the label is left
// as it was.
void VoiceEdit::phraseChanged(Notifier phrase, const char* label)
{
    if (CSimpleNotifier* which = notifier(phrase))
        phraseChangedImpl(which, m_form.get<CHotspotLabel>(label));
}

void VoiceEdit::phraseChangedNormal(int /*value*/)
{
    phraseChanged(kPhraseNormal, "cHotspotLabelAuditionPhraseNormal");
}

void VoiceEdit::phraseChangedDrum(int /*value*/)
{
    phraseChanged(kPhraseDrum, "cHotspotLabelAuditionPhraseDrum");
}

void VoiceEdit::phraseChangedPlugin(int /*value*/)
{
    phraseChanged(kPhrasePlugin, "cHotspotLabelAuditionPhrasePlugin");
}
