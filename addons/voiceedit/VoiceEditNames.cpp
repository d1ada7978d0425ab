// Editing the voice name in the three name editors.
#include "addons/voiceedit/VoiceEdit.h"

#include "addons/shared/voices/VoiceNameCheck.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/SystemUtilities.h"
#include "widgets/CNameEditor.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

const char* const kDefaultContext = "@default";

void showWarningBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text);
}

VoiceEdit::WarningFunction& warningFunction()
{
    static VoiceEdit::WarningFunction function = showWarningBox;
    return function;
}

} // namespace

VoiceEdit::WarningFunction VoiceEdit::setWarningFunction(WarningFunction function)
{
    WarningFunction previous = warningFunction();
    warningFunction() = function ? std::move(function) : WarningFunction(showWarningBox);
    return previous;
}

void VoiceEdit::OnNameEditorNormalTextChanged(const QString& text)
{
    OnNameEditorTextChangedImpl(nameEditor(0), text);
}

void VoiceEdit::OnNameEditorDrumTextChanged(const QString& text)
{
    OnNameEditorTextChangedImpl(nameEditor(1), text);
}

void VoiceEdit::OnNameEditorPluginTextChanged(const QString& text)
{
    OnNameEditorTextChangedImpl(nameEditor(2), text);
}

// The editor reports the replaced text once more; it holds no yen sign then.
void VoiceEdit::OnNameEditorTextChangedImpl(CNameEditor* editor, const QString& text)
{
    QString replaced = text;
    if (editor && replaceYenSigns(replaced))
        editor->setText(replaced);
}

void VoiceEdit::cNameEditor_textChanged()
{
    if (!NS_Utilities::mainThreadRunning() || m_nameAcceptBusy)
        return;
    // The warning box runs an event loop in which the window may be deleted.
    const QPointer<VoiceEdit> alive(this);
    ITalvoVoiceData* data = voiceData();
    const int type = m_voiceType;
    CNameEditor* editor = nameEditor(type);
    if (!data || !editor)
        return;
    m_nameAcceptBusy = true;
    // Characters without a Latin-1 form become "?".
    QString name = QString::fromLatin1(editor->text().toLatin1());
    if (checkVoiceNameAscii(name)) {
        m_acceptedNames[type] = name;
        data->setEditVoiceName(name, type);
    } else {
        // A copy: the function may be replaced while its box is open.
        const WarningFunction warn = warningFunction();
        warn(this,
             QCoreApplication::translate(kDefaultContext, "TALVO-VORN Editor"),
             QCoreApplication::translate(kDefaultContext, "Use the ASCII characters only"));
        if (alive)
            editor->setText(m_acceptedNames[type]);
    }
    if (alive)
        m_nameAcceptBusy = false;
}

void VoiceEdit::cNameEditor_abortChanged()
{
    ITalvoVoiceData* data = voiceData();
    if (!data)
        return;
    QString typeName;
    data->getEditVoiceType(m_voiceType, typeName);
    if (CNameEditor* editor = nameEditor(m_voiceType))
        editor->setText(data->getEditVoiceName());
}

void VoiceEdit::OnEditVoiceNameChanged(const QString& name, int type)
{
    if (CNameEditor* editor = nameEditor(type))
        editor->setText(name);
    UpdateCaption();
}
