/*
 * Each call allocates a new factory and hands it over.
 */
#include "tests/component/HostServicesMemAPI.h"

IUnknown* HostServicesMemAPI::factory()
{
    return new TestMemAPIFactory<HostServicesMemAPI>;
}
