// The detail dialogs add-on as the component finds it: a library in the
// bundle's PlugIns folder that exports its factory and serves its pictures
// from the moment it is loaded.
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/support/addons/AddOnLibrary.h"
#include "utilities/ImageRegistry.h"

#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the one size each window id must be fixed at. The listed cases come before the default's
// ranges, so 24 and 26 give 647 by 339 although they are also at least 21. By the default, ids 1
// to 4, 15, 21 to 23, 25, 27 and 28 give 487 by 339, and ids such as 5, 14 or 20 give 367 by 349.
QSize windowSize(int editorId)
{
    switch (editorId) {
    case 8:
    case 13:
    case 19:
        return {327, 335};
    case 24:
    case 26:
        return {647, 339};
    default:
        return editorId <= 4 || editorId == 15 || editorId >= 21 ? QSize(487, 339) : QSize(367, 349);
    }
}

TEST(DetailDialogsLibrary, TheBundledLibraryMakesAnAddOnWithItsTwentyEightWindows)
{
    const TalvoVornDizFactory factory = loadFactory(
        QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_detail_dialogs_addon.so"));
    ASSERT_NE(factory, nullptr);
    // The pictures are there before the component first asks for the add-on.
    EXPECT_EQ(ImageRegistry::instance().image(QStringLiteral("talvo_horzfader.png")).size(), QSize(55, 16));

    IGenericEditorPluginInterface* addOn = addOnMadePerCall(factory);
    ASSERT_NE(addOn, nullptr);

    // The count is asked for before GP_initialize, so it must not depend on initialisation.
    EXPECT_EQ(addOn->GP_editorCount(nullptr), 28);
    ASSERT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    for (int id = 1; id <= 28; ++id) {
        SCOPED_TRACE(id);
        TGP_Information* info = addOn->GP_inforamtion(id, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->classId, QUuid(DetailDialogsModule::guid));
        EXPECT_EQ(info->flags, TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose);
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);

        // The test owns the window and destroys it at the end of each pass, so no window is left
        // when the add-on is released.
        std::unique_ptr<QWidget> window(addOn->GP_create(id, nullptr));
        ASSERT_NE(window, nullptr);
        // Equal minimum and maximum sizes are what keep a window from being resized.
        EXPECT_EQ(window->minimumSize(), windowSize(id));
        EXPECT_EQ(window->maximumSize(), windowSize(id));
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* owner = nullptr;
        EXPECT_EQ(extensions->EX_module(&owner), S_OK);
        EXPECT_EQ(owner, addOn);
    }
    // A count of zero shows that the 28 passes left no reference behind, neither from the windows
    // nor from the owner pointer that EX_module hands out.
    EXPECT_EQ(addOn->Release(), 0u);
}

} // namespace
