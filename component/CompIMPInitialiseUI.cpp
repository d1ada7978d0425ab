// The component's part in the user interface: opening editors by module and
// building the menus from every add-on's records.
#include "component/CompIMPInitialise.h"

#include "component/CUserInterfaceServer.h"
#include "component/SInfoPairSorter.h"
#include "component/TAddOnList.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"

#include <QPointer>

#include <algorithm>
#include <vector>

// The descriptor's classId, which createUIElements fills in, selects the add-on. With a module and
// editorId 3, index 3 goes to the add-ons of that class; a null module sends index 0 to all of
// them in turn. Without a match nothing is opened.
void CompIMPInitialise::createEditorByCLSID(unsigned modifierFlags, bool activate, const QUuid& module, int editorId,
                                            QWidget** out, CUserInterfaceServer* server, const QRect* geometry)
{
    const QPointer<CUserInterfaceServer> guard(server);
    const unsigned index = module.isNull() ? 0 : unsigned(editorId);
    // The server may go while an editor runs; with it the list may go too.
    for (size_t i = 0; guard && m_modules && i < m_modules->entries().size(); ++i) {
        TAddOnDescriptor* descriptor = m_modules->entries()[i].get();
        if (!descriptor || (!module.isNull() && descriptor->classId != module))
            continue;
        server->editor_helper(activate, index, descriptor, out, geometry, modifierFlags);
    }
}

void CompIMPInitialise::createUIElements(CUserInterfaceServer* server)
{
    const auto locker = lockComponent();
    // After the teardown has begun there is nothing left to build from.
    if (!server || !m_modules)
        return;
    initializeAddOnModules(server);
    std::vector<TInfoPair> pairs;
    for (const auto& descriptor : m_modules->entries()) {
        IGenericEditorPluginInterface* addOn = descriptor->addOn;
        const int count = addOn->GP_editorCount(nullptr);
        // Record numbers start at 1: a count of 3 asks for 1, 2 and 3.
        for (int i = 1; i <= count; ++i) {
            TGP_Information* record = addOn->GP_rawInformation(i, nullptr);
            if (!record)
                continue;
            const size_t tagLength = record->windowControlTagLength();
            if (tagLength && memApi())
                memApi()->MAPI_registerWindowControl(QByteArray(record->windowControlTag, qsizetype(tagLength)),
                                                     record->classId,
                                                     record->windowControlArg);
            // A record with a menu path stays unreleased until its menu item is inserted below;
            // one without is released in this pass.
            if (record->menuPath) {
                pairs.push_back({record, descriptor.get(), i});
                continue;
            }
            descriptor->classId = record->classId;
            addOn->GP_releaseInformation(record);
        }
    }
    // The pointers stay valid because pairs no longer grows from here on.
    std::vector<TInfoPair*> sorted;
    for (TInfoPair& pair : pairs)
        sorted.push_back(&pair);
    // Stable, so items the sorter ranks equal keep the order of the add-ons and their records.
    std::stable_sort(sorted.begin(), sorted.end(), SInfoPairSorter());
    for (TInfoPair* pair : sorted) {
        server->insertMenuItem(*pair->record, pair->descriptor, pair->index);
        // Read before the record is released. If an add-on has several menu records, the last one
        // in sorted order sets its classId.
        pair->descriptor->classId = pair->record->classId;
        pair->descriptor->addOn->GP_releaseInformation(pair->record);
    }
    server->UI_setupDefaultMenus();
    // Sent last, when the menu items are inserted.
    doNotifyAboutUIEvent(0);
}
