/*
 * Keeps the bank and import file of a voice list and carries out renames for it. A rename goes to
 * the document reached through the owner's memory interface, is read back, and is reported to the
 * owner if the stored name changed.
 */
#include "addons/library/IVoiceList.h"

#include "addons/library/VoiceLibrary.h"
#include "addons/shared/voices/VoiceNameCheck.h"
#include "memapi/IMemAPI.h"
#include "utilities/UserDialogs.h"

#include <QCoreApplication>

// The bank is cut to a short, as in setBank: 65537 becomes 1.
IVoiceList::IVoiceList(VoiceLibrary* owner, int bank) : owner(owner), bank(static_cast<short>(bank))
{
}

void IVoiceList::setBank(int value)
{
    bank = static_cast<short>(value);
}

void IVoiceList::setImportFile(ITalvoVoiceData::ImportFile file)
{
    importFile = file;
}

IMemAPI* IVoiceList::ownerMemAPI() const
{
    return owner ? owner->memapi() : nullptr;
}

ITalvoVoiceData* IVoiceList::document() const
{
    IMemAPI* memApi = ownerMemAPI();
    return memApi ? dynamic_cast<ITalvoVoiceData*>(memApi->MAPI_qself()) : nullptr;
}

void IVoiceList::RenameItem(int itemBank, int itemVoice, QString text)
{
    QString name = text;
    // The removal strips text itself, so name holds the untouched copy: three spaces become
    // "Untitled", while "Pad 1" keeps its space.
    if (text.remove(QLatin1Char(' ')).isEmpty())
        name = QCoreApplication::translate("QObject", "Untitled");
    if (!owner)
        return;
    // Without a document nothing is stored, yet the owner is still told below.
    if (ITalvoVoiceData* data = document()) {
        const auto b = static_cast<short>(itemBank);
        const auto v = static_cast<short>(itemVoice);
        QString category;
        const QString before = data->voiceNameCategory(b, v, category);
        if (!checkVoiceNameAscii(name)) {
            NS_Utilities::UserDialogs::instance().message(
                QMessageBox::Warning,
                owner,
                QCoreApplication::translate("@default", "TALVO-VORN Editor"),
                QCoreApplication::translate("@default", "Use the ASCII characters only"),
                QMessageBox::Ok,
                QMessageBox::Ok);
            // A refused name gives way to the stored one, so the write below puts back what was
            // there.
            name = data->voiceNameCategory(b, v, category);
        }
        data->setVoiceName(b, v, name);
        // A name confirmed as it stood changes nothing the library keeps, and
        // the item, never written by its editor, still shows it.
        if (data->voiceNameCategory(b, v, category) == before)
            return;
    }
    // Shows what the document now holds.
    owner->OnLibraryChanged(itemBank, itemVoice);
}
