#include "component/Framework.h"

#include "platform/qtzixserver/CAppServer.h"

#include <atomic>

namespace {
std::atomic<CAppServer*> s_framework{nullptr};
}

void InitializeFramework()
{
    s_framework.store(CAppServer::Instance());
}

void TerminateFramework()
{
    // Every Instance() is counted, so one release per object that started it.
    if (CAppServer* framework = s_framework.load())
        framework->release();
}
