/*
 * Returns a factory for TestMemAPI holding one reference, the caller's.
 */
#include "tests/component/TestMemAPI.h"

IUnknown* TestMemAPI::factory()
{
    return new TestMemAPIFactory<TestMemAPI>;
}
