#pragma once

#include "core/console_global.h"
#include "core/description/IEditorBlkHub.h"

#include <QMap>
#include <QMutex>

// The addresses changed inside the core that the windows have yet to hear
// of, through the memory task: each address waits once however often it
// changed, and they are taken round robin in ascending order. Any thread.
class CONSOLE_EXPORT CEditorChangeQueue {
public:
    CEditorChangeQueue();
    CEditorChangeQueue(const CEditorChangeQueue&) = delete;
    CEditorChangeQueue& operator=(const CEditorChangeQueue&) = delete;

    // True when the address was not waiting yet.
    bool Add(const IEditorBlkHub::EditorAddressChange& change);
    // The next waiting address, from after the one taken last; false when
    // none waits.
    bool Take(int& block, int& element, int& param);

private:
    QMap<unsigned int, bool> m_pending;
    int m_count = 0;
    QMap<unsigned int, bool>::iterator m_position;
    QMutex m_lock;
};
