#pragma once

#include "platform/zix/IUnknown.h"

#include <QUuid>

class IMPInitialise;
struct V_GUID;

// What a client tells the host about its use of a port.
enum EMPRegisterMode : int32_t {
    kMPReleasePort = 0,  // the use of the port ends
    kMPRegisterPort = 1, // the client uses the port
    kMPMovePort = 3,     // the client's use moves to this port
};

// The host keeps which client uses which port. nameSuffix is a malloc'ed
// UTF-16 text or null; the host frees it. group tells apart the port pairs
// of one client. Non-negative means registered.
class IMPPortConnectionService : public IUnknown {
public:
    virtual HRESULT MPRegisterPort(int32_t mode, const QUuid* port, unsigned short* nameSuffix, const V_GUID* component,
                                   IMPInitialise* client, int32_t group) = 0;

protected:
    ~IMPPortConnectionService() = default;
};

// D2CB5842-C52D-421A-8547-F5CB3AEB2E6C
constexpr CFUUIDBytes IMPPortConnectionServiceUUIDBytes = {
    0xD2, 0xCB, 0x58, 0x42, 0xC5, 0x2D, 0x42, 0x1A, 0x85, 0x47, 0xF5, 0xCB, 0x3A, 0xEB, 0x2E, 0x6C};
