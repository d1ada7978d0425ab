// The dialogs add-on as the component finds it: the one library in the
// bundle's PlugIns folder that answers for the dialogs module.
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/addons/BundledAddOns.h"

#include <gtest/gtest.h>

TEST(DialogsLibrary, OnlyTheDialogsAddOnAnswersForItsModule)
{
    EXPECT_EQ(bundledLibrariesAnsweringFor(DialogsModule::guid),
              QStringList{QStringLiteral("libvorn_zar21_editor_dialogs_addon.so")});
}
