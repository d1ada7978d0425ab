#include "platform/qtzixserver/CForeignWindowWrapper.h"

#include <QPointer>

#include <gtest/gtest.h>

TEST(CForeignWindowWrapperTest, RegisteredHostWindowHoldsTheWrapperUntilDetached)
{
    QWidget host;
    CForeignWindowWrapper::registerHostWindow(41, &host);
    const QPoint position(10, 20);
    const QSize size(996, 716);
    QPointer<CForeignWindowWrapper> wrapper = new CForeignWindowWrapper(41, &position, &size);
    EXPECT_EQ(wrapper->parentWidget(), &host);
    EXPECT_FALSE(wrapper->isWindow());
    EXPECT_EQ(wrapper->nativeParent(), 41);
    EXPECT_EQ(wrapper->geometry(), QRect(position, size));

    wrapper->mySetParent(0, nullptr, nullptr, false);
    EXPECT_EQ(wrapper->parentWidget(), nullptr);
    EXPECT_EQ(wrapper->nativeParent(), 0);
    EXPECT_EQ(wrapper->size(), size);
    CForeignWindowWrapper::unregisterHostWindow(41);
    delete wrapper;
}

TEST(CForeignWindowWrapperTest, WithoutHostWindowItStaysATopLevelWindow)
{
    CForeignWindowWrapper wrapper(0, nullptr, nullptr);
    EXPECT_TRUE(wrapper.isWindow());
    EXPECT_EQ(wrapper.nativeParent(), 0);
    EXPECT_TRUE(wrapper.isHidden());
}
