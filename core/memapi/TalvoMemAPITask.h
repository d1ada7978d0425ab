#pragma once

#include "core/console_global.h"
#include "memapi/MemAPITask.h"

// The memory task thread: drains the hub's changed addresses and announces
// each to its observers, then sleeps until the hub queues more.
class CONSOLE_EXPORT TalvoMemAPITask : public MemAPITask {
    Q_OBJECT
public:
    using MemAPITask::MemAPITask;

    void run() override;
};
