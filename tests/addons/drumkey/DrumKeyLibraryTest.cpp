// The drum key add-on as the component finds it: the one library in the
// bundle's PlugIns folder that answers for the drum key module.
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/addons/BundledAddOns.h"

#include <gtest/gtest.h>

TEST(DrumKeyLibrary, OnlyTheDrumKeyAddOnAnswersForItsModule)
{
    EXPECT_EQ(bundledLibrariesAnsweringFor(DrumKeyModule::guid),
              QStringList{QStringLiteral("libvorn_zar21_editor_voicedrumkey_addon.so")});
}
