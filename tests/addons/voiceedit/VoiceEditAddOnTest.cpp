/*
 * Tests the voice edit add-on by making it directly instead of loading it from a library. An
 * add-on is initialised with client services, describes its one editor in a record, creates the
 * window and then answers for that window's extensions. Records go back to the add-on that gave
 * them, and the add-on itself is released by reference count. The background pictures live in a
 * registry shared by the whole process, so the last test removes and restores them.
 */
#include "addons/voiceedit/VoiceEditAddOn.h"

#include "addons/voiceedit/VoiceEditIEditorExtensions.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "tests/support/FakeClientServices.h"
#include "utilities/ImageRegistry.h"

#include <QKeySequence>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ReleaseAddOn {
    void operator()(VoiceEditAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<VoiceEditAddOn, ReleaseAddOn>;

// Keeps a plain pointer to the add-on, so the record must be declared after the add-on and thus be
// released before it.
struct ReleaseInformation {
    VoiceEditAddOn* addOn;
    void operator()(TGP_Information* info) const { addOn->GP_releaseInformation(info); }
};

const QString kBackground = QStringLiteral("talvo_TLV-GV_NomalTop.png");

} // namespace

TEST(VoiceEditAddOn, AnswersTheRecordOfItsOneEditorOnly)
{
    AddOnPtr addOn(new VoiceEditAddOn);
    HRESULT code = S_OK;
    EXPECT_EQ(addOn->GP_editorCount(&code), 1);
    EXPECT_EQ(code, S_OK);
    // The only valid index is 1, so both neighbours and a negative number are tried. The code is
    // reset each time so that the refusal is seen to write it.
    for (int index : {0, 2, -1}) {
        code = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(index, &code), nullptr) << index;
        EXPECT_EQ(code, E_FAIL) << index;
        // Without a code pointer nothing is written, for a refusal too.
        EXPECT_EQ(addOn->GP_inforamtion(index, nullptr), nullptr) << index;
    }
    std::unique_ptr<TGP_Information, ReleaseInformation> info(addOn->GP_inforamtion(1, nullptr), {addOn.get()});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(VoiceEditAddOn, TheRecordNamesTheWindowAsEditorOneWithoutMenuItem)
{
    AddOnPtr addOn(new VoiceEditAddOn);
    HRESULT code = E_FAIL;
    std::unique_ptr<TGP_Information, ReleaseInformation> info(addOn->GP_inforamtion(1, &code), {addOn.get()});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(info->classId, QUuid(QStringLiteral("{b40856e5-71f8-40a5-8b70-9191dd69d0dc}")));
    EXPECT_EQ(info->pluginInterface, nullptr);
    EXPECT_EQ(info->subId, 0);
    ASSERT_NE(info->title, nullptr);
    EXPECT_EQ(*info->title, QStringLiteral("Edit"));
    EXPECT_EQ(info->accelerator, nullptr);
    EXPECT_EQ(info->menuPath, nullptr);
    // The order values are filled in even though the record has no menu path and so places no
    // item.
    EXPECT_EQ(info->menuOrder, 2100);
    EXPECT_EQ(info->itemOrder, 2100);
    // Written as numbers, together 0x80800000, so the test holds the stored value itself and would
    // notice a changed constant.
    EXPECT_EQ(info->flags, 0x80000000u | 0x00800000u);
    EXPECT_EQ(info->windowControlTagLength(), 0u);
    EXPECT_EQ(info->windowControlArg, 0);
    EXPECT_EQ(info->editorId, 0);
    EXPECT_EQ(info->menuId, -1);
    EXPECT_EQ(info->itemId, -1);
}

TEST(VoiceEditAddOn, EveryIndexCreatesAVoiceEditWindowThatClosesDestructively)
{
    // Declared before the add-on so that it outlives the add-on that was given its address.
    FakeClientServices services;
    AddOnPtr addOn(new VoiceEditAddOn);
    ASSERT_EQ(addOn->GP_initialize(nullptr, &services), S_OK);
    HRESULT code = E_FAIL;
    // There is a record for index 1 only, yet 7 also makes the window: creating does not look at
    // the index.
    std::unique_ptr<QWidget> window(addOn->GP_create(7, &code));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window->objectName(), QStringLiteral("VoiceEdit"));

    code = E_FAIL;
    IEditorExtensions* extensions = addOn->GP_extension(window.get(), &code);
    EXPECT_EQ(code, S_OK);
    // The extensions are a base part of the window object itself, and its address may differ from
    // the widget's. The cast finds that part, so the pointers can be compared.
    ASSERT_EQ(extensions, static_cast<IEditorExtensions*>(dynamic_cast<VoiceEditIEditorExtensions*>(window.get())));
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extensions->EX_module(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());

    // Any other widget is no voice edit window; the code stays 0.
    QWidget other;
    // The cast gives both entries the same type, which the list needs. A null widget is treated
    // like a foreign one: no extensions, but the code goes from E_FAIL to S_OK.
    for (QWidget* widget : {&other, static_cast<QWidget*>(nullptr)}) {
        code = E_FAIL;
        EXPECT_EQ(addOn->GP_extension(widget, &code), nullptr);
        EXPECT_EQ(code, S_OK);
    }
}

TEST(VoiceEditAddOn, ThePicturesAreRegisteredFromLoadAndOnceHoweverOftenInitialised)
{
    ImageRegistry& registry = ImageRegistry::instance();
    // Has to come before the first add-on is made, or it could not show that loading alone
    // registers the pictures.
    EXPECT_FALSE(registry.image(kBackground).isNull()) << "registered at load";
    AddOnPtr addOn(new VoiceEditAddOn);
    // Two calls on top of the registration at load; a second entry would survive the single
    // removal below.
    addOn->GP_initialize(nullptr, nullptr);
    addOn->GP_initialize(nullptr, nullptr);
    // One removal takes away the only registration.
    registry.removeCollection(&VoiceEditAddOn::images());
    EXPECT_TRUE(registry.image(kBackground).isNull());
    // Initialising registers the pictures again after a removal, which also leaves the shared
    // registry filled for later tests.
    addOn->GP_initialize(nullptr, nullptr);
    EXPECT_FALSE(registry.image(kBackground).isNull());
}
