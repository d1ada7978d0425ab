// The window template over a small form that notes what it sees: binding,
// connection, the add-on it names and the User LFO window it opens.
#include "addons/lfo/CommonLFOIEditorExtensions.h"

#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes every binding of a window to it, and what connectMemAPI saw.
class CountingMemAPI : public FakeMemAPI {
public:
    // The base declares this const, which is why the list is mutable. The call is noted first and
    // then passed on, so the fake still does its own binding.
    HRESULT MAPI_assignServer(QObject* root, int channel) const override
    {
        assigned.append({root, channel});
        return FakeMemAPI::MAPI_assignServer(root, channel);
    }
    mutable QList<QPair<QObject*, int>> assigned;
};

// The tests give up their interfaces through Release(), not through delete.
struct ReleaseMemAPI {
    void operator()(CountingMemAPI* api) const { api->Release(); }
};
using MemAPIPtr = std::unique_ptr<CountingMemAPI, ReleaseMemAPI>;

// A form as the template needs one.
class TestForm : public QWidget {
public:
    // A virtual call in this constructor runs TestForm's own memapi(), as the derived window is
    // not built yet. The form therefore sees null and must not rely on an interface before
    // connectMemAPI.
    TestForm(QWidget* parent, const char* name, Qt::WindowFlags fl) : QWidget(parent, fl)
    {
        setObjectName(QString::fromLatin1(name));
        memapiWhileBuilt = memapi();
    }
    virtual IMemAPI* memapi() const { return nullptr; }
    virtual void connectMemAPI()
    {
        // The cast gives null for a null interface, and bindingsWhenConnected then stays -1.
        // Otherwise it keeps how many bindings had been made by now, which proves the order of
        // binding and connecting.
        ++connections;
        connectedTo = memapi();
        if (auto* counting = dynamic_cast<const CountingMemAPI*>(connectedTo))
            bindingsWhenConnected = counting->assigned.size();
    }

    // Something that is not null, so the test sees the form's answer replaced.
    IMemAPI* memapiWhileBuilt = reinterpret_cast<IMemAPI*>(1);
    int connections = 0;
    IMemAPI* connectedTo = nullptr;
    qsizetype bindingsWhenConnected = -1;
};

using Window = CommonLFOIEditorExtensions<TestForm>;

// Notes how the window asks for another window.
class OpeningServices : public FakeClientServices {
public:
    // Only whether the pointers are given is noted, since the test asks for their presence and not
    // their content. The base call records the module and editor id in opens.
    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                          bool activate) override
    {
        withOut = out != nullptr;
        withGeometry = geometry != nullptr;
        activated = activate;
        return FakeClientServices::CS_openEditor(module, editorId, out, geometry, activate);
    }
    // Each starting value is the opposite of what the test expects, so a call that never comes
    // cannot pass.
    bool withOut = false;
    bool withGeometry = true;
    bool activated = false;
};

class CommonLFOIEditorExtensionsTest : public testing::Test {
protected:
    MemAPIPtr first{new CountingMemAPI};
    MemAPIPtr second{new CountingMemAPI};
    OpeningServices services;
    // Declared last and so destroyed first, while the services and both interfaces still exist.
    Window window{nullptr, nullptr, "form", {}, QStringLiteral("unused"), &services};
};

TEST_F(CommonLFOIEditorExtensionsTest, TheFormIsBuiltWithoutAnInterface)
{
    EXPECT_EQ(window.memapiWhileBuilt, nullptr);
    EXPECT_EQ(window.memapi(), nullptr);
    EXPECT_EQ(window.objectName(), QStringLiteral("form"));
    // The form keeps its own caption.
    EXPECT_TRUE(window.windowTitle().isEmpty());
}

TEST_F(CommonLFOIEditorExtensionsTest, BindsTheWholeWindowAtChannelZeroBeforeTheFormConnects)
{
    EXPECT_EQ(window.EX_postInitialize(first.get()), S_OK);
    EXPECT_EQ(window.memapi(), first.get());
    ASSERT_EQ(first->assigned.size(), 1);
    // The root handed over is the window itself, not one of its children.
    EXPECT_EQ(first->assigned[0].first, &window);
    EXPECT_EQ(first->assigned[0].second, 0);
    EXPECT_EQ(window.connections, 1);
    EXPECT_EQ(window.connectedTo, first.get());
    // One binding was already noted when the form connected; 0 would mean that it connected too
    // early.
    EXPECT_EQ(window.bindingsWhenConnected, 1);
}

TEST_F(CommonLFOIEditorExtensionsTest, TheSameInterfaceAgainChangesNothingAndAnotherBindsOnceMore)
{
    // Only a different interface leads to a new binding and connection; the same one again still
    // answers S_OK.
    window.EX_postInitialize(first.get());
    EXPECT_EQ(window.EX_postInitialize(first.get()), S_OK);
    EXPECT_EQ(first->assigned.size(), 1);
    EXPECT_EQ(window.connections, 1);

    EXPECT_EQ(window.EX_postInitialize(second.get()), S_OK);
    EXPECT_EQ(window.memapi(), second.get());
    EXPECT_EQ(first->assigned.size(), 1);
    EXPECT_EQ(second->assigned.size(), 1);
    EXPECT_EQ(window.connections, 2);
    EXPECT_EQ(window.connectedTo, second.get());
}

TEST_F(CommonLFOIEditorExtensionsTest, ANullInterfaceBindsAndCallsNothing)
{
    EXPECT_EQ(window.EX_postInitialize(nullptr), S_OK);
    EXPECT_EQ(window.memapi(), nullptr);
    EXPECT_EQ(window.connections, 0);

    // Null is ignored in both states: before a binding the window stays without an interface, and
    // after one it keeps the interface it has.
    window.EX_postInitialize(first.get());
    EXPECT_EQ(window.EX_postInitialize(nullptr), S_OK);
    EXPECT_EQ(window.memapi(), first.get());
    EXPECT_EQ(first->assigned.size(), 1);
    EXPECT_EQ(window.connections, 1);
}

TEST_F(CommonLFOIEditorExtensionsTest, NamesItsAddOnAndKeepsNoPrivateState)
{
    // Without a place to write the answer the call fails and must not touch the pointer.
    EXPECT_EQ(window.EX_module(nullptr), E_FAIL);
    auto* marker = reinterpret_cast<IGenericEditorPluginInterface*>(1);
    // Starts as a value that is not null, so the test can tell that null was really written. The
    // marker is only compared, never followed.
    IGenericEditorPluginInterface* module = marker;
    // Made here without an add-on: null is written and reported.
    EXPECT_EQ(window.EX_module(&module), E_FAIL);
    EXPECT_EQ(module, nullptr);

    EXPECT_EQ(window.EX_execute(), E_NOTIMPL);
    // Saving must leave the caller's value as it was, and loading accepts null because there is
    // nothing to read.
    QVariant data(7);
    EXPECT_EQ(window.ppd_save(&data), S_OK);
    EXPECT_EQ(data, QVariant(7));
    EXPECT_EQ(window.ppd_load(&data), S_OK);
    EXPECT_EQ(window.ppd_load(nullptr), S_OK);
}

TEST_F(CommonLFOIEditorExtensionsTest, OpensTheUserLFOWindowActivated)
{
    window.openUserLFOEditor();
    // Must stop the test when nothing was opened, since the lines below read the first entry.
    ASSERT_EQ(services.opens.size(), 1);
    EXPECT_EQ(services.opens[0], FakeClientServices::EditorKey(QUuid(LFOModule::guid), 4));
    // Compared with the written-out id as well, so a change to the constant itself is noticed.
    EXPECT_EQ(services.opens[0].first, QUuid(QStringLiteral("{6E9FAE4D-0CEE-41E7-9DAE-EB76550B2AA6}")));
    EXPECT_TRUE(services.withOut);
    EXPECT_FALSE(services.withGeometry);
    EXPECT_TRUE(services.activated);
}

} // namespace
