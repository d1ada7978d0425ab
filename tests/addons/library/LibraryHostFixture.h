#pragma once

#include "addons/library/IVoiceList.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

// A bank list that answers a set range, standing in for a view wherever only
// the list's bank, import file and selection matter.
class RangeList : public QObject, public IVoiceList {
public:
    RangeList(int bankNumber, int first, int last, ITalvoVoiceData::ImportFile file = nullptr)
        : IVoiceList(nullptr, bankNumber), m_first(first), m_last(last)
    {
        setImportFile(file);
    }

    void clearSelection() override {}
    void getSelectedRange(int& first, int& last) override
    {
        first = m_first;
        last = m_last;
    }
    VVoiceItem* begin() override { return nullptr; }
    VVoiceItem* next() override { return nullptr; }
    QObject* listObject() override { return this; }

private:
    int m_first;
    int m_last;
};

// The window server with the library window the test made as the add-on's
// editor 1, and a hook on openings (a modal dialog runs inside them).
class LibraryServices : public FakeClientServices {
public:
    HRESULT CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out) override
    {
        if (out && module == QUuid(VoiceLibraryAddOn::guid) && editorId == VoiceLibraryEditorTable::kLibraryWindow) {
            lookups.append({module, editorId});
            *out = libraryWindow.data();
            return S_OK;
        }
        return FakeClientServices::CS_isEditorOpened(module, editorId, out);
    }
    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                          bool activate) override
    {
        const HRESULT result = FakeClientServices::CS_openEditor(module, editorId, out, geometry, activate);
        if (onOpen)
            onOpen(module, editorId);
        return result;
    }

    QPointer<QWidget> libraryWindow;
    std::function<void(const QUuid&, int)> onOpen;
};

// The document with its connections countable.
class HostDocument : public FakeVoiceData {
public:
    using QObject::receivers;
};

// The host as the add-on meets it: a workspace in a main window, the fake
// document behind a fake memory interface, and the window server's Edit,
// Setup, File and Windows menus holding the items by id.
class LibraryHostFixture : public testing::Test {
protected:
    struct AddOnReleaser {
        void operator()(VoiceLibraryAddOn* addOn) const { addOn->Release(); }
    };
    struct ApiReleaser {
        void operator()(FakeMemAPI* api) const { api->Release(); }
    };

    LibraryHostFixture()
    {
        using namespace VoiceLibraryEditorTable;
        mainWindow.setCentralWidget(workspace);
        api->MAPI_setWorkspace(workspace);
        api->setQSelf(&document);
        addMenu(
            kEditMenuId,
            {kCopyItemId, kPasteItemId, kInitializeItemId, kEditItemId, kStoreItemId, kImportItemId, kCompareItemId});
        addMenu(kSetupMenuId, {kMonitorItemId});
        addMenu(kFileMenuId, {kSaveLibraryItemId, kSaveLibraryAsItemId});
        addMenu(kWindowsMenuId, {kCloseItemId, kCloseAllItemId, 0, kLibraryItemId, kCommonItemId});
    }
    ~LibraryHostFixture() override { api->MAPI_setWorkspace(nullptr); }

    // Item id 0 stands for a separator.
    void addMenu(int menuId, std::initializer_list<int> itemIds)
    {
        auto* menu = new QMenu(&mainWindow);
        for (const int itemId : itemIds) {
            if (itemId == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* item = menu->addAction(QString::number(itemId));
            item->setData(itemId);
        }
        services.installMenu(menuId, menu);
    }

    QMenu* menu(int menuId)
    {
        QMenu* found = nullptr;
        services.CS_menuObjectFromID(menuId, &found);
        return found;
    }

    QAction* item(int menuId, int itemId) { return NS_TalvoUtils::menuItem(menu(menuId), itemId); }

    bool enabled(int itemId) { return item(VoiceLibraryEditorTable::kEditMenuId, itemId)->isEnabled(); }

    void initialize() { addOn->GP_initialize(api.get(), &services); }

    static constexpr int kFileMenuId = 1040;
    static constexpr int kSaveLibraryItemId = 1115;
    static constexpr int kSaveLibraryAsItemId = 1116;
    static constexpr int kCloseItemId = 82;
    static constexpr int kCloseAllItemId = 81;

    // Windows go first, the services last: a window's destructor still asks them.
    LibraryServices services;
    std::unique_ptr<FakeMemAPI, ApiReleaser> api{new FakeMemAPI};
    HostDocument& document = *new HostDocument; // the interface owns it
    std::unique_ptr<VoiceLibraryAddOn, AddOnReleaser> addOn{new VoiceLibraryAddOn};
    QMainWindow mainWindow;
    QMdiArea* workspace = new QMdiArea;
};
