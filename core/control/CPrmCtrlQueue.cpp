#include "core/control/CPrmCtrl.h"

#include "memapi/IMemAPI.h"
#include "memapi/MemAPITask.h"

#include <QMutexLocker>

namespace {

unsigned int KeyOf(const IVoiceMemoryHub::EditorAddressChange& change)
{
    return static_cast<unsigned int>(change.block) << 20 | static_cast<unsigned int>(change.param) << 8
           | (static_cast<unsigned int>(change.element) & 0xFF);
}

} // namespace

void CPrmCtrl::EditorAddressChanged(const EditorAddressChange& change)
{
    bool wake = false;
    {
        QMutexLocker locker(&m_queueLock);
        bool& pending = m_pendingChanges[KeyOf(change)];
        if (!pending) {
            pending = true;
            ++m_pendingCount;
            wake = true;
        }
    }
    // Waking takes the memory-API lock, which is taken before the queue lock.
    if (wake)
        WakeMemoryTask();
}

// Round robin in ascending key order, from after the key taken last.
bool CPrmCtrl::GetEditorAddressChange(int& block, int& element, int& param)
{
    QMutexLocker locker(&m_queueLock);
    if (m_queuePosition == m_pendingChanges.end())
        m_queuePosition = m_pendingChanges.begin();
    while (m_pendingCount > 0) {
        if (m_queuePosition == m_pendingChanges.end())
            m_queuePosition = m_pendingChanges.begin();
        if (m_queuePosition == m_pendingChanges.end())
            return false;
        const unsigned int key = m_queuePosition.key();
        const bool taken = m_queuePosition.value();
        ++m_queuePosition;
        if (taken) {
            *std::prev(m_queuePosition) = false;
            --m_pendingCount;
            block = static_cast<int>(key >> 20);
            param = static_cast<int>((key >> 8) & 0xFFF);
            element = static_cast<int>(key & 0xFF);
            return true;
        }
    }
    return false;
}

void CPrmCtrl::WakeMemoryTask() const
{
    if (!m_memApi)
        return;
    if (const MemAPITask* task = m_memApi->MAPI_memApiTaskObject(nullptr))
        task->alert();
}
