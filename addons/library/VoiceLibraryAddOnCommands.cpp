#include "addons/library/IVoiceList.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "addons/shared/NS_TalvoUtils.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"

#include <QAction>
#include <QMenu>

ITalvoVoiceData* VoiceLibraryAddOn::document() const
{
    return m_memoryAPI ? dynamic_cast<ITalvoVoiceData*>(m_memoryAPI->MAPI_qself()) : nullptr;
}

QMenu* VoiceLibraryAddOn::editMenu() const
{
    QMenu* menu = nullptr;
    if (m_services)
        m_services->CS_menuObjectFromID(VoiceLibraryEditorTable::kEditMenuId, &menu);
    return menu;
}

void VoiceLibraryAddOn::SetCopyTarget(IVoiceList* list)
{
    m_copyTarget = list;
    m_copyTargetObject = list ? list->listObject() : nullptr;
    QMenu* menu = editMenu();
    if (!menu || !document())
        return;
    if (QAction* copy = NS_TalvoUtils::menuItem(menu, VoiceLibraryEditorTable::kCopyItemId))
        copy->setEnabled(GetCopyTarget() != nullptr);
}

IVoiceList* VoiceLibraryAddOn::GetCopyTarget() const
{
    // The list may have gone since it was set: a mode switch or a refresh
    // rebuilds the pages.
    return m_copyTargetObject ? m_copyTarget : nullptr;
}

void VoiceLibraryAddOn::OnCopy()
{
    IVoiceList* source = GetCopyTarget();
    ITalvoVoiceData* data = document();
    if (!source || !data)
        return;
    int first = 0;
    int last = 0;
    source->getSelectedRange(first, last);
    if (first == -1 || last == -1)
        return;
    data->copyToClipboard(source->bank, static_cast<short>(first), static_cast<short>(last), source->importFile);
}

void VoiceLibraryAddOn::OnStore()
{
    if (!m_services)
        return;
    // A modal dialog: the call returns once it has closed.
    QWidget* window = nullptr;
    m_services->CS_openEditor(DialogsModule::guid, VoiceLibraryEditorTable::kStoreDialogEditor, &window, nullptr, true);
}

void VoiceLibraryAddOn::OnCompare()
{
    if (ITalvoVoiceData* data = document())
        data->setCompareMode(!data->compareMode());
}

void VoiceLibraryAddOn::GetMonitorVoice(int& bank, int& voice, ITalvoVoiceData::ImportFile& importFile)
{
    if (ITalvoVoiceData* data = document())
        data->getMonitorVoice(bank, voice, importFile);
}

void VoiceLibraryAddOn::SetMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile importFile, bool force)
{
    ITalvoVoiceData* data = document();
    if (!data || !data->setMonitorVoice(bank, voice, importFile, force))
        return;
    // The monitor dialog is modal: the window server runs it and deletes it.
    QWidget* window = nullptr;
    m_services->CS_openEditor(guid, VoiceLibraryEditorTable::kMonitorDialog, &window, nullptr, true);
}
