// The voice library add-on as the component finds it: a library in the
// bundle's PlugIns folder that exports its factory.
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "platform/corefoundation/CFUUID.h"

#include <QLibrary>
#include <QUuid>

#include <gtest/gtest.h>

TEST(VoiceLibraryLibrary, TheBundledLibraryMakesTheAddOnWithItsElevenEditors)
{
    // Never unloaded: Qt 6 keeps the library while anything made by it may live.
    QLibrary library(
        QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_VoiceLibrary_addon.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto factory = reinterpret_cast<TalvoVornDizFactory>(library.resolve("talvo_vorn_diz_factory"));
    ASSERT_NE(factory, nullptr);
    IGenericEditorPluginInterface* addOn = factory();
    ASSERT_NE(addOn, nullptr);

    void* same = nullptr;
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &same), S_OK);
    EXPECT_EQ(same, addOn);
    EXPECT_EQ(addOn->Release(), 1u) << "made with count 1";
    const CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(addOn->QueryInterface(other, &same), E_NOINTERFACE);
    EXPECT_EQ(same, nullptr);

    EXPECT_EQ(addOn->GP_editorCount(nullptr), 11);
    TGP_Information* info = addOn->GP_inforamtion(1, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->classId, QUuid(VoiceLibraryModule::guid));
    EXPECT_TRUE(info->flags & TGP_Information::kDefaultEditor);
    EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);

    // Without a workspace nothing is made.
    ASSERT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    HRESULT code = 0x1234;
    EXPECT_EQ(addOn->GP_create(1, &code), nullptr);
    EXPECT_EQ(code, 0x1234);
    EXPECT_EQ(addOn->Release(), 0u);
}
