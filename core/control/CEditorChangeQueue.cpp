/*
 * Packs block, parameter and element into one key and keeps a pending flag for each key ever
 * added. Add raises the flag and the count, Take lowers both and unpacks the key. Keys are not
 * erased, so the saved position stays valid between calls.
 */
#include "core/control/CEditorChangeQueue.h"

#include <QMutexLocker>

#include <iterator>

namespace {

// Block 2, param 5 and element 1 give 0x200501, so keys sort by block, then param, then element. A
// param has to fit 12 bits or it would run into the block.
unsigned int KeyOf(const IEditorBlkHub::EditorAddressChange& change)
{
    return static_cast<unsigned int>(change.block) << 20 | static_cast<unsigned int>(change.param) << 8
           | (static_cast<unsigned int>(change.element) & 0xFF);
}

} // namespace

// end() gives the map its own data, so the position stays valid while keys
// are added.
CEditorChangeQueue::CEditorChangeQueue() : m_position(m_pending.end())
{
}

bool CEditorChangeQueue::Add(const IEditorBlkHub::EditorAddressChange& change)
{
    QMutexLocker locker(&m_lock);
    bool& pending = m_pending[KeyOf(change)];
    if (pending)
        return false;
    pending = true;
    ++m_count;
    return true;
}

bool CEditorChangeQueue::Take(int& block, int& element, int& param)
{
    QMutexLocker locker(&m_lock);
    while (m_count > 0) {
        if (m_position == m_pending.end())
            m_position = m_pending.begin();
        if (m_position == m_pending.end())
            return false;
        const unsigned int key = m_position.key();
        const bool taken = m_position.value();
        ++m_position;
        if (taken) {
            *std::prev(m_position) = false;
            --m_count;
            block = static_cast<int>(key >> 20);
            param = static_cast<int>((key >> 8) & 0xFFF);
            element = static_cast<int>(key & 0xFF);
            return true;
        }
    }
    return false;
}
