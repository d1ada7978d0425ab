#pragma once

#include "component/CUserInterfaceServer.h"
#include "component/EditorIPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "tests/component/ComponentFixture.h"

#include <QMainWindow>
#include <QMenuBar>

#include <memory>

// A connected component whose window server is bound to the workspace and
// menu bar of a shown main window, with the menus built as a page's
// activation builds them.
class WorkspaceServerFixture : public ComponentFixture {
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

    CUserInterfaceServer* server = nullptr;
    std::unique_ptr<QMainWindow> mainWindow;
    QMdiArea* workspace = nullptr;
};
