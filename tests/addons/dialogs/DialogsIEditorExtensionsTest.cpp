// The dialog wrapper as the window server drives it, over the store dialog.
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/DialogsAddOn.h"
#include "addons/dialogs/StoreDialog.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using Wrapper = DialogsIEditorExtensions<StoreDialog>;

// Exercises the dialog wrapper over a single form, the store dialog, through the calls that bind
// it, ask for its module, save and load its data and run it. The fixture supplies two memory
// interfaces and an add-on that is never initialised; all three are reference counted, so TearDown
// releases them. Most wrappers are locals of their test and are gone before those references are
// dropped. The one that is executed lives on the heap, since it is deleted by its own run.
struct DialogsIEditorExtensionsTest : ::testing::Test {
    void TearDown() override
    {
        for (FakeMemAPI* api : {first, second})
            api->Release();
        addOn->Release();
    }

    FakeMemAPI* first = new FakeMemAPI;
    FakeMemAPI* second = new FakeMemAPI;
    DialogsAddOn* addOn = new DialogsAddOn;
    FakeClientServices cs;
};

TEST_F(DialogsIEditorExtensionsTest, KeepsTheLatestInterfaceAndNoPrivateData)
{
    Wrapper dialog(addOn, &cs, nullptr, nullptr, QStringLiteral("Store"));
    EXPECT_EQ(dialog.memapi(), nullptr);
    // The same interface twice and then another: binding again must do no harm, and a later
    // interface must replace the earlier one.
    for (FakeMemAPI* api : {first, first, second}) {
        EXPECT_EQ(dialog.EX_postInitialize(api), S_OK);
        EXPECT_EQ(dialog.memapi(), api);
    }
    // The form reaches the interface through its own memapi().
    EXPECT_EQ(static_cast<StoreDialog&>(dialog).memapi(), second);

    QVariant data(42);
    // Saving succeeds without writing, so the 42 put in beforehand must still be there.
    EXPECT_EQ(dialog.ppd_save(&data), S_OK);
    EXPECT_EQ(data, QVariant(42));
    EXPECT_EQ(dialog.ppd_load(&data), S_OK);
}

TEST_F(DialogsIEditorExtensionsTest, HandsBackItsAddOnOrRefuses)
{
    Wrapper dialog(addOn, &cs, nullptr, nullptr, QString());
    // With no place to put the answer the call refuses, even though the wrapper has an add-on.
    EXPECT_EQ(dialog.EX_module(nullptr), E_FAIL);
    IGenericEditorPluginInterface* module = nullptr;
    EXPECT_EQ(dialog.EX_module(&module), S_OK);
    EXPECT_EQ(module, addOn);

    Wrapper orphan(nullptr, &cs, nullptr, nullptr, QString());
    EXPECT_EQ(orphan.EX_module(&module), E_FAIL);
    // The variable still held the add-on from the call above, so null shows that a refusal also
    // clears it.
    EXPECT_EQ(module, nullptr);
}

TEST_F(DialogsIEditorExtensionsTest, IsAModalDialogWithTitleBarAndCloseButtonOnly)
{
    QWidget parent;
    Wrapper dialog(addOn, &cs, &parent, nullptr, QString());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.parentWidget(), &parent);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("StoreDialog"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The window type is a value spread over several bits, some of them shared between types, so
    // it is masked out and compared as a whole, while the hints below are tested one by one.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (Qt::WindowType hint :
         {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    for (Qt::WindowType hint :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
    // Closing alone must not delete the dialog; after a run its deletion comes as a deferred
    // delete, as the execute test below shows.
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(DialogsIEditorExtensionsTest, SetupOpensTheSetupDialogOnlyWithClientServices)
{
    Wrapper dialog(addOn, &cs, nullptr, nullptr, QString());
    dialog.setupDialog();
    EXPECT_EQ(cs.opens, (QList<FakeClientServices::EditorKey>{{QUuid(DialogsModule::guid), 5}}));

    Wrapper alone(addOn, nullptr, nullptr, nullptr, QString());
    alone.setupDialog();
    // Still the one opening from the first wrapper: without client services the call does nothing.
    EXPECT_EQ(cs.opens.size(), 1);
}

// Without a document the store dialog shows nothing and ends itself; the
// wrapper answers 0 all the same.
TEST_F(DialogsIEditorExtensionsTest, ExecuteRunsTheFormAndAnswersZero)
{
    // On the heap because the run ends with the dialog's deletion, which a local would suffer a
    // second time at the end of its scope. The QPointer shows when it is gone.
    QPointer<Wrapper> dialog = new Wrapper(addOn, &cs, nullptr, nullptr, QString());
    ASSERT_EQ(dialog->EX_postInitialize(first), S_OK);
    EXPECT_EQ(dialog->EX_execute(), S_OK);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
