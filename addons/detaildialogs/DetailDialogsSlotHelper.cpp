#include "addons/detaildialogs/DetailDialogsSlotHelper.h"

#include "memapi/ModuleIdentifiers.h"

#include <QUuid>
#include <QWidget>

namespace {

// The dialogs add-on's editors the selection lists live under.
enum DialogsEditor {
    kPartVoice = 17,
    kWaveSelect = 38,
    kArpSelect = 10,
    // Elements 1 to 4 follow at 42 to 45.
    kElementWaveBefore = 41,
    // SF assign types 1 to 5 follow at 46 to 50.
    kSFAssignBefore = 45,
};

constexpr int kElementCount = 4;
constexpr int kSFAssignCount = 5;

} // namespace

DetailDialogsSlotHelper::DetailDialogsSlotHelper(IClientServices* cs) : m_cs(cs)
{
}

void DetailDialogsSlotHelper::slotArpTypeSelect()
{
    openDialog(kArpSelect);
}

void DetailDialogsSlotHelper::slotWaveTypeSelect(int nElement)
{
    // Only an element has a wave list; 0 would open an unrelated editor.
    if (nElement >= 1 && nElement <= kElementCount)
        openDialog(kElementWaveBefore + nElement);
}

void DetailDialogsSlotHelper::slotDrumWaveTypeSelect()
{
    openDialog(kWaveSelect);
}

void DetailDialogsSlotHelper::slotDrumVoiceSelect()
{
    openDialog(kPartVoice);
}

void DetailDialogsSlotHelper::slotArpSFAssignTypeSelect(int nSFAssign)
{
    // Outside 1 to 5 the sum would reach other dialogs' ids.
    if (nSFAssign >= 1 && nSFAssign <= kSFAssignCount)
        openDialog(kSFAssignBefore + nSFAssign);
}

void DetailDialogsSlotHelper::openDialog(int editorId)
{
    if (!m_cs)
        return;
    // The dialogs are modal and run inside this call; nothing comes back.
    QWidget* window = nullptr;
    m_cs->CS_openEditor(QUuid(DialogsModule::guid), editorId, &window, nullptr, true);
}
