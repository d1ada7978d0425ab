// A library that the cast test opens at run time: it makes the kinds of
// objects an add-on hands across, with type information of its own build.
#include "tests/memapi/CountingProxy.h"
#include "tests/support/FakeMemAPI.h"

extern "C" __attribute__((visibility("default"))) IUnknown* vorn_test_makeMemAPI()
{
    return new FakeMemAPI;
}

extern "C" __attribute__((visibility("default"))) QObject* vorn_test_makeProxy()
{
    return new CountingProxy;
}
