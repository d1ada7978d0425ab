#include "platform/qtzixserver/CForeignWindowWrapper.h"

#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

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

// Qt leaves the focus of the window a widget leaves on that widget; the
// wrapper's widgets must not stay the focus of a host window it left, or the
// window reads them after they are gone.
TEST(CForeignWindowWrapperTest, DetachedItLeavesNoFocusInTheHostWindow)
{
    QWidget host;
    CForeignWindowWrapper::registerHostWindow(42, &host);
    auto wrapper = std::make_unique<CForeignWindowWrapper>(42, nullptr, nullptr);
    auto* button = new QToolButton(wrapper.get());
    wrapper->setCentralWidget(button);
    host.show();
    wrapper->show();
    // An inactive window keeps the focus for its return.
    button->setFocus();
    ASSERT_EQ(host.focusWidget(), button);
    wrapper->hide();

    wrapper->mySetParent(0, nullptr, nullptr, false);
    EXPECT_EQ(host.focusWidget(), nullptr);
    CForeignWindowWrapper::unregisterHostWindow(42);
}
