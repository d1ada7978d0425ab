#include "core/memapi/TalvoMemAPITask.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/TMemApiLocker.h"
#include "utilities/SystemUtilities.h"

void TalvoMemAPITask::run()
{
    InterlockedExchangeAdd(&m_wakeCount, -InterlockedExchangeAdd(&m_wakeCount, 0));
    if (terminationRequested())
        return;
    const auto* api = dynamic_cast<TalvoIMemAPI*>(m_api);
    CPrmCtrl* hub = nullptr;
    {
        // A rebuild of the model sets the library hub under this lock.
        TMemApiLocker locker(m_api);
        CSynthMemory* memory = api ? api->memory() : nullptr;
        hub = memory ? memory->GetLibraryPrmCtrl() : nullptr;
    }
    while (!terminationRequested()) {
        int block = 0;
        int element = 0;
        int param = 0;
        // The flag is tested between addresses, so a long drain never holds up destruction.
        while (hub && !terminationRequested() && hub->GetEditorAddressChange(block, element, param))
            api->trigerMemAPITask(block, param, element);
        if (terminationRequested())
            break;
        sleepUntilAlerted();
    }
}
