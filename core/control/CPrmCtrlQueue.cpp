#include "core/control/CPrmCtrl.h"

#include "memapi/IMemAPI.h"
#include "memapi/MemAPITask.h"

void CPrmCtrl::EditorAddressChanged(const EditorAddressChange& change)
{
    // Waking takes the memory-API lock, which is taken before the queue's.
    if (m_changeQueue.Add(change))
        WakeMemoryTask();
}

bool CPrmCtrl::GetEditorAddressChange(int& block, int& element, int& param)
{
    return m_changeQueue.Take(block, element, param);
}

void CPrmCtrl::WakeMemoryTask() const
{
    if (!m_memApi)
        return;
    if (const MemAPITask* task = m_memApi->MAPI_memApiTaskObject(nullptr))
        task->alert();
}
