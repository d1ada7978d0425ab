/*
 * Keeps a process-wide table from a factory's identifier to its creation function and its count of
 * live instances. Registering fills in the function, CFPlugInInstanceCreate looks it up and calls
 * it, and the add and remove calls adjust the count. The table is shared by all callers, so each
 * access takes the registry's mutex.
 */
#include "platform/corefoundation/CFPlugIn.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

namespace {

struct Factory {
    CFPlugInFactoryFunction function = nullptr;
    CFIndex instances = 0;
};

// Instances may be counted from any thread.
struct Registry {
    QMutex mutex;
    QHash<QByteArray, Factory> factories;
};

Registry& registry()
{
    // Built on first use; the language makes that first call safe from several threads.
    static Registry instance;
    return instance;
}

// The key is the identifier's 16 bytes, so two distinct CFUUIDRef objects with equal bytes find
// the same entry. The uuid must not be null; callers check first.
QByteArray keyOf(CFUUIDRef uuid)
{
    const CFUUIDBytes bytes = CFUUIDGetUUIDBytes(uuid);
    return QByteArray(reinterpret_cast<const char*>(&bytes), sizeof bytes);
}

} // namespace

Boolean CFPlugInRegisterFactoryFunction(CFUUIDRef factoryUUID, CFPlugInFactoryFunction function)
{
    if (!factoryUUID || !function)
        return false;
    QMutexLocker lock(&registry().mutex);
    // Registering again replaces the function and keeps the instance count.
    registry().factories[keyOf(factoryUUID)].function = function;
    return true;
}

Boolean CFPlugInUnregisterFactory(CFUUIDRef factoryUUID)
{
    if (!factoryUUID)
        return false;
    QMutexLocker lock(&registry().mutex);
    auto it = registry().factories.find(keyOf(factoryUUID));
    if (it == registry().factories.end() || !it->function)
        return false;
    // The entry stays, because instances made earlier are still counted in it. A second unregister
    // finds the null function and answers false.
    it->function = nullptr;
    return true;
}

void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID)
{
    if (!factoryUUID || !typeUUID)
        return nullptr;
    CFPlugInFactoryFunction function = nullptr;
    {
        QMutexLocker lock(&registry().mutex);
        // value() gives a default Factory for an unknown identifier, so a lookup adds no entry.
        function = registry().factories.value(keyOf(factoryUUID)).function;
    }
    // Called unlocked: the factory counts its new instance itself.
    return function ? function(allocator, typeUUID) : nullptr;
}

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryUUID)
{
    if (!factoryUUID)
        return;
    QMutexLocker lock(&registry().mutex);
    // An unknown identifier gets an entry starting at 0, so its count becomes 1 even with no
    // function registered.
    ++registry().factories[keyOf(factoryUUID)].instances;
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryUUID)
{
    if (!factoryUUID)
        return;
    QMutexLocker lock(&registry().mutex);
    --registry().factories[keyOf(factoryUUID)].instances;
}

CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryUUID)
{
    if (!factoryUUID)
        return 0;
    QMutexLocker lock(&registry().mutex);
    return registry().factories.value(keyOf(factoryUUID)).instances;
}
