// The normal element add-on as the component finds it: a library in the
// bundle's PlugIns folder that exports its factory.
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/support/addons/AddOnLibrary.h"

#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(NormalElementLibrary, TheBundledLibraryMakesANewAddOnPerCallThatCreatesElementWindows)
{
    // The path is joined from string literals at compile time, so the build has to define
    // VORN_TEST_BUNDLE_DIR as a literal.
    const TalvoVornDizFactory factory = loadFactory(
        QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_normal_element_addon.so"));
    ASSERT_NE(factory, nullptr);
    IGenericEditorPluginInterface* addOn = addOnMadePerCall(factory);
    ASSERT_NE(addOn, nullptr);

    TGP_Information* info = addOn->GP_inforamtion(4, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->classId, QUuid(NormalElementModule::guid));
    // The record is given back to the add-on that made it, not deleted here.
    EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);

    // Initialising without client services must succeed, and windows can still be created
    // afterwards.
    ASSERT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    std::unique_ptr<QWidget> window(addOn->GP_create(4, nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Normal Element 4"));
    IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
    ASSERT_NE(extensions, nullptr);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn);
    // The window goes before the add-on that made it. The final Release then has to return 0,
    // which shows that neither the window nor the pointer handed out by EX_module left a reference
    // behind.
    window.reset();
    EXPECT_EQ(addOn->Release(), 0u);
}
