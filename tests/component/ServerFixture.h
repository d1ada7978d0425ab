#pragma once

#include "component/CUserInterfaceServer.h"
#include "component/EditorIPrefsQuery.h"
#include "component/TAddOnList.h"
#include "memapi/PreferenceIds.h"
#include "tests/component/ComponentFixture.h"
#include "tests/support/addons/TestAddOnHook.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <memory>

// A connected component from a copy of the bundle with the test add-on, its
// window server bound to the workspace and menu bar of a main window, with
// the menus built as a page's activation builds them.
class ServerFixture : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        ASSERT_EQ(connect(), S_OK);
        // The presets count as received once, so the bundle's dialogs add-on
        // opens no preset receive dialog after the windows reopen.
        component->prefs()->setProperty(NS_Preferences::kPresetLoaded, 1);
        server = component->server();
        mainWindow = std::make_unique<QMainWindow>();
        workspace = component->workspace(mainWindow.get());
        mainWindow->setCentralWidget(workspace);
        mainWindow->resize(900, 700);
        mainWindow->show();
        bind();
        for (const auto& entry : component->modules().entries())
            if (entry->classId == QUuid(TestAddOnModule::guid))
                descriptor = entry.get();
        ASSERT_NE(descriptor, nullptr) << "the test add-on is not in the bundle copy";
    }

    void TearDown() override
    {
        server->UI_assignContext(nullptr, nullptr);
        component->workspace(nullptr);
        mainWindow.reset();
        ComponentFixture::TearDown();
    }

    // What a page's activation does.
    void bind()
    {
        server->UI_assignContext(mainWindow->menuBar(), workspace);
        component->createUIElements(server);
    }

    QWidget* open(int index, const QRect* geometry = nullptr, bool activate = true, HRESULT* result = nullptr)
    {
        QWidget* window = nullptr;
        const HRESULT answer = server->CS_openEditor(TestAddOnModule::guid, index, &window, geometry, activate);
        if (result)
            *result = answer;
        return window;
    }

    static QMdiSubWindow* frameOf(const QWidget* window)
    {
        return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    }

    // Runs the deferred deletions a close has posted.
    static void runDeferredDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static TestAddOnReceived received()
    {
        const QString path = QDir(QStringLiteral(VORN_TEST_BUNDLE_COPY))
                                 .filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName));
        const auto hook = reinterpret_cast<TestAddOnHook>(QLibrary(path).resolve(kTestAddOnHookSymbol));
        return hook ? hook() : TestAddOnReceived{};
    }

    CUserInterfaceServer* server = nullptr;
    std::unique_ptr<QMainWindow> mainWindow;
    QMdiArea* workspace = nullptr;
    TAddOnDescriptor* descriptor = nullptr;
};
