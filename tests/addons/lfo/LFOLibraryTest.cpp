// The LFO add-on as the component finds it: a library in the bundle's
// PlugIns folder that exports its factory.
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/support/addons/AddOnLibrary.h"

#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the add-on must report and build for one window id; the size is that of the finished
// window, not of its information record.
struct Editor {
    int id;
    const char* title;
    QSize size;
};

const Editor kEditors[] = {
    {1, "Common LFO", {585, 419}},
    {2, "Drum Control Set", {431, 223}},
    {3, "Plugin Control Set", {565, 249}},
    {4, "User LFO", {376, 465}},
};

TEST(LFOLibrary, TheBundledLibraryMakesAnAddOnWithItsFourWindows)
{
    const TalvoVornDizFactory factory =
        loadFactory(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/PlugIns/libvorn_zar21_editor_voicelfo_addon.so"));
    ASSERT_NE(factory, nullptr);
    IGenericEditorPluginInterface* addOn = addOnMadePerCall(factory);
    ASSERT_NE(addOn, nullptr);

    EXPECT_EQ(addOn->GP_editorCount(nullptr), 4);
    ASSERT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    for (const Editor& editor : kEditors) {
        // Adds the window's id to every failure message of this round.
        SCOPED_TRACE(editor.id);
        TGP_Information* info = addOn->GP_inforamtion(editor.id, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->classId, QUuid(LFOModule::guid));
        EXPECT_EQ(*info->title, QLatin1String(editor.title));
        EXPECT_EQ(info->flags, TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose);
        // The record goes back to the add-on that handed it out, after its last use here.
        EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);

        // The window is deleted at the end of each round, so all four are gone before the add-on
        // is released.
        std::unique_ptr<QWidget> window(addOn->GP_create(editor.id, nullptr));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), editor.size);
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* owner = nullptr;
        EXPECT_EQ(extensions->EX_module(&owner), S_OK);
        // The extension found for a window must lead back to the very object that created the
        // window.
        EXPECT_EQ(owner, addOn);
    }
    // Release returns the references that remain; zero shows that the calls above left none
    // behind.
    EXPECT_EQ(addOn->Release(), 0u);
}

} // namespace
