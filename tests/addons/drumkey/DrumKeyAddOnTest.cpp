// The drum key add-on object as the component sees it: its record, its
// interface query and count, its pictures and the windows it makes.
#include "addons/drumkey/DrumKeyAddOn.h"

#include "addons/drumkey/DrumKeyIEditorExtensions.h"
#include "addons/drumkey/DrumKeyImages.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/TGP_Information.h"
#include "tests/support/FakeClientServices.h"
#include "utilities/ImageRegistry.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The add-on is reference counted and starts at 1, so the smart pointer must give up that
// reference through Release instead of deleting the object.
struct AddOnReleaser {
    void operator()(DrumKeyAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<DrumKeyAddOn, AddOnReleaser>;

const QString kBackground = QStringLiteral("talvo_TLV_DrumKey.png");

} // namespace

TEST(DrumKeyAddOn, AnswersOneRecordForEditorOneOnly)
{
    AddOnPtr addOn(new DrumKeyAddOn);
    HRESULT code = S_OK;
    EXPECT_EQ(addOn->GP_editorCount(&code), 1);
    for (int id : {0, 2, -1}) {
        // Reset for each id, since an E_FAIL left from the round before would hide a call that
        // sets no code.
        code = S_OK;
        EXPECT_EQ(addOn->GP_inforamtion(id, &code), nullptr) << id;
        EXPECT_EQ(code, E_FAIL) << id;
    }
    // Without a code pointer nothing is written, and the record still comes.
    TGP_Information* info = addOn->GP_inforamtion(1, nullptr);
    // A fatal check, because the lines below read through the pointer; the same goes for the
    // title.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->classId, QUuid(DrumKeyModule::guid));
    ASSERT_NE(info->title, nullptr);
    EXPECT_EQ(*info->title, QStringLiteral("Drum Key Editor"));
    EXPECT_EQ(info->menuOrder, 2100);
    EXPECT_EQ(info->itemOrder, 2100);
    EXPECT_EQ(info->flags, 0x80000000u | 0x00800000u);
    EXPECT_EQ(info->menuPath, nullptr);
    EXPECT_EQ(info->accelerator, nullptr);
    EXPECT_EQ(info->menuId, -1);
    EXPECT_EQ(info->itemId, -1);
    EXPECT_EQ(info->editorId, 0);
    // The record goes back to the add-on that made it; handing back null is answered with E_FAIL.
    EXPECT_EQ(addOn->GP_releaseInformation(info), S_OK);
    EXPECT_EQ(addOn->GP_releaseInformation(nullptr), E_FAIL);
}

TEST(DrumKeyAddOn, QueryCountsForItsOwnInterfacesOnly)
{
    // A raw pointer, since the test itself drives the count: 1 when made, 2 after the first query,
    // 3 after AddRef, 4 after the second query. The refused query adds nothing and clears out, so
    // four calls to Release count down from 3 to 0. After the last one addOn must not be touched.
    auto* addOn = new DrumKeyAddOn;
    void* out = nullptr;
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    // Compared as the interface pointer, because with several bases its address may differ from
    // that of the object.
    EXPECT_EQ(out, static_cast<IGenericEditorPluginInterface*>(addOn));
    EXPECT_EQ(addOn->AddRef(), 3u);
    EXPECT_EQ(addOn->QueryInterface(IUnknownUUIDBytes, &out), S_OK);
    constexpr CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(addOn->Release(), 3u);
    EXPECT_EQ(addOn->Release(), 2u);
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(addOn->Release(), 0u);
}

TEST(DrumKeyAddOn, AnyIdMakesADrumKeyWindowThatRefusesOthers)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DrumKeyAddOn);
    addOn->GP_initialize(nullptr, &cs);
    // Records exist for id 1 alone, but a window is made for 7 as well.
    for (int id : {1, 7}) {
        // Starts as a failure so that the S_OK below must have been written by GP_create.
        HRESULT code = E_FAIL;
        // The test owns the window. It is destroyed at the end of each round, before the add-on
        // that made it.
        std::unique_ptr<QWidget> window(addOn->GP_create(id, &code));
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(code, S_OK);
        EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(window->objectName(), QStringLiteral("DrumKey"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Drum Key Editor"));
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* module = nullptr;
        EXPECT_EQ(extensions->EX_module(&module), S_OK);
        EXPECT_EQ(module, addOn.get());
        EXPECT_EQ(extensions->EX_module(nullptr), E_FAIL);
        EXPECT_EQ(extensions->EX_execute(), E_NOTIMPL);
    }
    QWidget foreign;
    EXPECT_EQ(addOn->GP_extension(&foreign, nullptr), nullptr);
}

TEST(DrumKeyAddOn, ThePicturesAreRegisteredFromLoadAndOnceHoweverOftenInitialised)
{
    ImageRegistry& registry = ImageRegistry::instance();
    // The registry is shared by the whole process, so this holds only while nothing has removed
    // the collection earlier.
    EXPECT_FALSE(registry.image(kBackground).isNull()) << "registered at load";
    AddOnPtr addOn(new DrumKeyAddOn);
    addOn->GP_initialize(nullptr, nullptr);
    addOn->GP_initialize(nullptr, nullptr);
    // One removal takes away the only registration; a second does nothing.
    registry.removeCollection(&DrumKeyAddOn::images());
    registry.removeCollection(&DrumKeyAddOn::images());
    EXPECT_TRUE(registry.image(kBackground).isNull());
    // Initialising after a removal registers the pictures again, which also leaves the registry
    // filled for tests that run later.
    addOn->GP_initialize(nullptr, nullptr);
    EXPECT_FALSE(registry.image(kBackground).isNull());
    EXPECT_EQ(registry.image(kBackground).size(), QSize(638, 372));
    EXPECT_TRUE(registry.image(QStringLiteral("talvo_no_such_picture.png")).isNull());
    EXPECT_TRUE(registry.image(QString()).isNull());
}

// startWidget opens without activating, and answers failure without the
// window server or the add-on.
TEST(DrumKeyAddOn, StartWidgetNeedsTheWindowServer)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DrumKeyAddOn);
    // The three objects differ in what they lack: lonely has no client services, orphan no add-on,
    // and served has both. Only the last may reach cs, so one entry is expected there at the end.
    DrumKeyIEditorExtensions lonely(addOn.get(), nullptr);
    QWidget* out = nullptr;
    EXPECT_EQ(lonely.startWidget(QUuid(DialogsModule::guid), 38, &out), E_FAIL);
    DrumKeyIEditorExtensions orphan(nullptr, &cs);
    EXPECT_EQ(orphan.startWidget(QUuid(DialogsModule::guid), 38, &out), E_FAIL);
    DrumKeyIEditorExtensions served(addOn.get(), &cs);
    served.startWidget(QUuid(DialogsModule::guid), 38, &out);
    EXPECT_EQ(cs.opens, (QList<FakeClientServices::EditorKey>{{QUuid(DialogsModule::guid), 38}}));
}
