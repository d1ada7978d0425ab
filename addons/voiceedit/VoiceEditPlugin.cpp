// The plug-in page's board, bank and voice selection and the board's
// native-parameter button.
#include "addons/voiceedit/VoiceEdit.h"

#include "addons/shared/addon/NS_TalvoUtils.h"
#include "memapi/ITalvoVoiceData.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPopup.h"

#include <QRegularExpression>

namespace {

const char* const kBoardPopup = "cPluginBoardName";
const char* const kMsbPopup = "cPlugMSB";
const char* const kLsbPopup = "cPlugLSB";
const char* const kVoicePopup = "cPlugVoice";
// The boards whose native parameters have an editor: the series, a hyphen
// and exactly two characters.
const QRegularExpression kNativeBoard(QRegularExpression::anchoredPattern(QStringLiteral("XQR715-..")));
const QString kVoiceNumberSeparator = QStringLiteral(": ");

} // namespace

void VoiceEdit::refillLists(std::initializer_list<const char*> popups)
{
    for (const char* name : popups)
        NS_TalvoUtils::populateList(memapi(), m_form.get<CPopup>(name), &CPopup::setLabels);
}

void VoiceEdit::PlugBoardChanged(int board)
{
    if (!memapi())
        return;
    refillLists({kMsbPopup, kLsbPopup, kVoicePopup});
    const QString name = displayText(*m_form.get<CPopup>(kBoardPopup), board);
    m_boardSelectionStale = true;
    emit pluginBoardChanged(name, board - 1);
    if (ITalvoVoiceData* data = voiceData())
        data->selectPluginBoard(board - 1, false);
}

void VoiceEdit::PlugMSBChanged(int /*msb*/)
{
    if (!memapi())
        return;
    refillLists({kLsbPopup, kVoicePopup});
}

void VoiceEdit::PlugLSBChanged(int /*lsb*/)
{
    if (!memapi())
        return;
    refillLists({kVoicePopup});
}

// Only a pick in a popup is a user's choice of a plug-in voice: a load or a
// reset of the edit buffer changes the selections as well. A pick comes after
// its selection change has refilled the lists below it.
void VoiceEdit::connectPlugChoices()
{
    connect(m_form.get<CPopup>(kVoicePopup), &CPopup::activated, this, &VoiceEdit::PlugVoiceChanged);
    for (const char* name : {kBoardPopup, kMsbPopup, kLsbPopup})
        connect(m_form.get<CPopup>(name), &CPopup::activated, this, &VoiceEdit::syncPlugVoice);
}

void VoiceEdit::syncPlugVoice()
{
    IMemAPI* api = memapi();
    if (!api)
        return;
    const CPopup* voice = m_form.get<CPopup>(kVoicePopup);
    const int value = api->MAPI_getIndParam(voice->element, voice->param, voice->channel, false, nullptr);
    if (m_plugVoiceFollow)
        PlugVoiceChanged(value);
}

// A newly chosen plug-in voice names the edit buffer's voice after it, less
// the voice number in front of its name.
void VoiceEdit::PlugVoiceChanged(int voice)
{
    ITalvoVoiceData* data = voiceData();
    if (!data || !m_plugVoiceFollow || data->compareMode())
        return;
    QString name = displayText(*m_form.get<CPopup>(kVoicePopup), voice);
    const qsizetype separator = name.indexOf(kVoiceNumberSeparator);
    if (separator >= 0)
        name.remove(0, separator + kVoiceNumberSeparator.size());
    m_form.get<CNameEditor>("cNameEditorPlugin")->setText(name);
    cNameEditor_textChanged();
}

void VoiceEdit::butt_native_param_clicked()
{
    if (!memapi())
        return;
    // The popup is read again only after a board change.
    if (m_boardSelectionStale) {
        m_boardSelection = m_form.get<CPopup>(kBoardPopup)->currentSelection();
        m_boardSelectionStale = false;
    }
    if (m_boardSelection == -1)
        return;
    const QString name = displayText(*m_form.get<CPopup>(kBoardPopup), m_boardSelection);
    if (kNativeBoard.match(name).hasMatch())
        emit pluginNativeParamClick(name, m_boardSelection - 1);
}
