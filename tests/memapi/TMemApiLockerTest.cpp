/*
 * Checks the scoped lock on the memory interface from outside, by trying the same lock on a second
 * thread. The inner scopes matter, since leaving one is what releases the lock.
 */
#include "memapi/TMemApiLocker.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <thread>

namespace {

// Uses a fresh thread because the lock is recursive and would admit its holder. A try that
// succeeds is undone on that same thread, so the helper leaves the lock as it found it.
HRESULT tryLockFromOtherThread(const IMemAPI* api)
{
    HRESULT result = E_FAIL;
    std::thread([&] {
        result = api->MAPI_tryLock();
        if (result == S_OK)
            api->MAPI_lock(false);
    }).join();
    return result;
}

} // namespace

using TMemApiLockerTest = MemApiTest;

TEST_F(TMemApiLockerTest, HoldsTheInterfaceLockForItsScopeOnly)
{
    {
        TMemApiLocker locker(api);
        EXPECT_EQ(tryLockFromOtherThread(api), E_FAIL);
        {
            TMemApiLocker nested(api); // recursive for the holder
            EXPECT_EQ(tryLockFromOtherThread(api), E_FAIL);
        }
        // The nested locker gave back its own hold and not the outer one.
        EXPECT_EQ(tryLockFromOtherThread(api), E_FAIL);
    }
    EXPECT_EQ(tryLockFromOtherThread(api), S_OK);
}

TEST_F(TMemApiLockerTest, NullInterfaceLocksNothing)
{
    {
        TMemApiLocker locker(nullptr);
        EXPECT_EQ(tryLockFromOtherThread(api), S_OK);
    }
    EXPECT_EQ(tryLockFromOtherThread(api), S_OK);
}

// The check that a lock taken later comes after the interface's: only a
// live locker of this thread for this interface counts.
TEST_F(TMemApiLockerTest, KnowsWhetherThisThreadHoldsTheLock)
{
    EXPECT_FALSE(TMemApiLocker::heldInThisThread(api));
    {
        TMemApiLocker locker(api);
        // A locker for null neither counts as holding anything nor hides the real one beside it.
        TMemApiLocker none(nullptr);
        EXPECT_TRUE(TMemApiLocker::heldInThisThread(api));
        EXPECT_FALSE(TMemApiLocker::heldInThisThread(nullptr));
        // Starts as true, so the false must come from the other thread's query.
        bool elsewhere = true;
        std::thread([&] { elsewhere = TMemApiLocker::heldInThisThread(api); }).join();
        EXPECT_FALSE(elsewhere);
    }
    EXPECT_FALSE(TMemApiLocker::heldInThisThread(api));
}
