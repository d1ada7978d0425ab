// The normal element add-on as the component finds it: a library in the
// bundle's PlugIns folder that exports its factory.
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"

#include <QLibrary>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(NormalElementLibrary, TheBundledLibraryMakesANewAddOnPerCallThatCreatesElementWindows)
{
    // Never unloaded: Qt 6 keeps the library while anything made by it may live.
    QLibrary library(
        QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_normal_element_addon.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
    ASSERT_NE(factory, nullptr);
    IGenericEditorPluginInterface* addOn = factory();
    IGenericEditorPluginInterface* second = factory();
    ASSERT_NE(addOn, nullptr);
    EXPECT_NE(second, addOn);
    EXPECT_EQ(second->Release(), 0u) << "made with count 1";

    TGP_Information* info = addOn->GP_inforamtion(4, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->classId, QUuid(NormalElementModule::guid));
    EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);

    ASSERT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    std::unique_ptr<QWidget> window(addOn->GP_create(4, nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Normal Element 4"));
    IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
    ASSERT_NE(extensions, nullptr);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn);
    window.reset();
    EXPECT_EQ(addOn->Release(), 0u);
}
