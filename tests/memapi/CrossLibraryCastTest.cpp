/*
 * Opens a separately built module and checks that objects made there work with code built here.
 * The casts run first, because the later steps use the pointers they yield; then each side's
 * interface is given the other side's proxy.
 */
#include "memapi/StdIMemAPI.h"
#include "memapi/TObserverProxy.h"
#include "tests/memapi/CountingProxy.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QLibrary>

using CrossLibraryCastTest = MemApiTest;

TEST_F(CrossLibraryCastTest, InterfacesFromALibraryOpenedAtRunTimeAnswerDynamicCasts)
{
    QLibrary module(QStringLiteral(VORN_TEST_CROSSCAST_MODULE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    using MakeMemAPI = IUnknown* (*)();
    using MakeProxy = QObject* (*)();
    auto makeMemAPI = reinterpret_cast<MakeMemAPI>(module.resolve("vorn_test_makeMemAPI"));
    auto makeProxy = reinterpret_cast<MakeProxy>(module.resolve("vorn_test_makeProxy"));
    ASSERT_TRUE(makeMemAPI && makeProxy);

    IUnknown* unknown = makeMemAPI();
    auto* foreignApi = dynamic_cast<IMemAPI*>(unknown);
    ASSERT_NE(foreignApi, nullptr);
    EXPECT_NE(dynamic_cast<StdIMemAPI*>(foreignApi), nullptr);

    QObject* object = makeProxy();
    auto* proxy = dynamic_cast<TMemProxy*>(object);
    ASSERT_NE(proxy, nullptr);
    // Going back from the second base must lead to the very object the module returned.
    EXPECT_EQ(dynamic_cast<QObject*>(static_cast<TMemProxyBasic*>(proxy)), object);

    // Our interface serves their proxy, and theirs serves ours.
    proxy->setMemAPIaddress(1, 2, 3);
    // Set by hand, since connectMemAPI registers only with an interface and a complete address.
    proxy->m_memApi = api;
    proxy->connectMemAPI();
    EXPECT_NE(api->MAPI_findObserver(MAPI_observerKey(1, 2, 3), nullptr), nullptr);
    CountingProxy local;
    foreignApi->MAPI_registerObserver(&local, 7);
    // Activating the observer runs our proxy from inside their interface.
    foreignApi->MAPI_findObserver(7, nullptr)->activate(nullptr);
    EXPECT_EQ(local.guiCalls, 1);

    // The destructor is the module's own code. QLibrary does not unload the module when it goes
    // out of scope, so that code stays callable.
    delete object;
    unknown->Release();
}
