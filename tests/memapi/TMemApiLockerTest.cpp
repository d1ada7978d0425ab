#include "memapi/TMemApiLocker.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <thread>

namespace {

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
