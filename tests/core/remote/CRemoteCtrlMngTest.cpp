#include "core/remote/CRemoteCtrlMng.h"

#include <gtest/gtest.h>

// The document object connects the window request by its normalised name.
TEST(CRemoteCtrlMngTest, InactiveManagerOffersItsSignalAndTouchesNothing)
{
    CRemoteCtrlMng manager;
    EXPECT_GE(manager.metaObject()->indexOfSignal("openGuiWindow(int,int,int)"), 0);
    unsigned char address[3] = {0x37, 0x01, 0x02};
    _RCPARAM_INFO info;
    info.address = address;
    info.value = 64;
    EXPECT_EQ(manager.ChangeParam(&info), 0);
    EXPECT_EQ(info.value, 64);
    EXPECT_EQ(info.valid, 0);
    unsigned char* changed = address;
    EXPECT_EQ(manager.SetReceiveMsg(0xB0, 7, 100, true, &changed), 0);
    EXPECT_EQ(changed, nullptr);
}
