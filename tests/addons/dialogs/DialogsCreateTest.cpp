// The windows and commands GP_create makes for each id, against the fake
// document behind the memory interface.
#include "addons/dialogs/AboutDialog.h"
#include "addons/dialogs/DialogsAddOn.h"

#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/PresetReceiveDialog.h"
#include "addons/dialogs/ReceiveDialog.h"
#include "addons/dialogs/ReceivingDialog.h"
#include "addons/dialogs/SetupDialog.h"
#include "addons/dialogs/StoreDialog.h"
#include "addons/dialogs/ToolbarIEditorExtensions.h"
#include "addons/dialogs/TransmitDialog.h"
#include "addons/dialogs/TransmitProgressIEditorExtensions.h"
#include "addons/dialogs/TransmittingDialog.h"
#include "addons/dialogs/VoiceListCategory.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/WaitFor.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks what GP_create makes for an id when the add-on runs on a complete setting. The fixture
// puts a workspace into a main window, gives the memory interface that workspace and a fake
// document, and then starts the add-on on the interface and the fake services. The tests own the
// windows they get back and inspect their class, parent and controls. The command for a new file
// makes no window, so it is followed through the calls the document records.
struct AddOnReleaser {
    void operator()(DialogsAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<DialogsAddOn, AddOnReleaser>;

// The interface is reference counted, so the fixture gives up its reference through Release and
// does not delete the object.
struct ApiReleaser {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};

// The add-on started on a memory interface whose workspace sits in a main
// window, with the fake document behind it.
class DialogsCreateTest : public testing::Test {
protected:
    // The workspace and the document are in place before GP_initialize, so the add-on never sees a
    // half-filled interface.
    DialogsCreateTest()
    {
        mainWindow.setCentralWidget(workspace);
        api->MAPI_setWorkspace(workspace);
        api->setQSelf(&document);
        addOn->GP_initialize(api.get(), &services);
    }
    // The body runs before the members go, so the interface lets go of the workspace while the
    // main window that owns it still exists.
    ~DialogsCreateTest() override { api->MAPI_setWorkspace(nullptr); }

    QToolButton* button(QWidget* toolbar, const char* name)
    {
        return toolbar->findChild<QToolButton*>(QLatin1String(name));
    }

    // Members are destroyed from the last to the first: the add-on is released while the services
    // and the memory interface still live, and the main window goes last, taking the workspace
    // with it.
    QMainWindow mainWindow;
    QMdiArea* workspace = new QMdiArea;
    std::unique_ptr<FakeMemAPI, ApiReleaser> api{new FakeMemAPI};
    // Only a reference, because the memory interface owns the document once setQSelf has been
    // called; deleting it here would free it twice.
    FakeVoiceData& document = *new FakeVoiceData;
    FakeClientServices services;
    AddOnPtr addOn{new DialogsAddOn};
};

} // namespace

TEST_F(DialogsCreateTest, EachWindowIdMakesItsEditorUnderTheMainWindow)
{
    const struct {
        int id;
        std::function<bool(QWidget*)> isExpected;
    } cases[] = {
        {7,
         [](QWidget* w) {
             // The second cast keeps id 7 apart from 34 and 36: a progress window that also passes
             // as the plain wrapper would otherwise satisfy this row.
             return dynamic_cast<DialogsIEditorExtensions<TransmittingDialog>*>(w)
                    && !dynamic_cast<TransmitProgressIEditorExtensions*>(w);
         }},
        {34, [](QWidget* w) { return dynamic_cast<TransmitProgressIEditorExtensions*>(w) != nullptr; }},
        {36, [](QWidget* w) { return dynamic_cast<TransmitProgressIEditorExtensions*>(w) != nullptr; }},
        {37, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<StoreDialog>*>(w) != nullptr; }},
        {11, [](QWidget* w) { return dynamic_cast<ToolbarIEditorExtensions*>(w) != nullptr; }},
        {2,
         [](QWidget* w) {
             // The class alone is not enough for this window; it must also carry its own object
             // name.
             return dynamic_cast<DialogsIEditorExtensions<AboutDialog>*>(w)
                    && w->objectName() == QStringLiteral("About box");
         }},
        {5, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<SetupDialog>*>(w) != nullptr; }},
        {8, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<VoiceListCategory>*>(w) != nullptr; }},
        {3, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<ReceiveDialog>*>(w) != nullptr; }},
        {4, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<ReceivingDialog>*>(w) != nullptr; }},
        {6, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<TransmitDialog>*>(w) != nullptr; }},
        {9, [](QWidget* w) { return dynamic_cast<DialogsIEditorExtensions<PresetReceiveDialog>*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HRESULT code = E_FAIL;
        // The test deletes the window at the end of the row. A deleted child leaves its parent's
        // list, so the main window does not delete it again.
        std::unique_ptr<QWidget> window(addOn->GP_create(c.id, &code));
        EXPECT_EQ(code, S_OK);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(c.isExpected(window.get()));
        // window() climbs to the top level, so the direct parent may be the main window or any
        // widget inside it. A window without a parent compares as null and fails.
        EXPECT_EQ(window->parentWidget() ? window->parentWidget()->window() : nullptr, &mainWindow);
        IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extensions, nullptr);
        IGenericEditorPluginInterface* module = nullptr;
        EXPECT_EQ(extensions->EX_module(&module), S_OK);
        // Asking the window for its module must lead back to the add-on that made it.
        EXPECT_EQ(module, addOn.get());
    }
}

TEST_F(DialogsCreateTest, ASecondToolbarIsRefusedWhileTheFirstLives)
{
    std::unique_ptr<QWidget> first(addOn->GP_create(11, nullptr));
    ASSERT_NE(first, nullptr);
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_create(11, &code), nullptr);
    // The refusal is no error: the caller gets a null window with S_OK, as for an id that makes
    // nothing.
    EXPECT_EQ(code, S_OK);
    // Deleting the first toolbar is all it takes to lift the refusal, so the add-on must notice
    // when the widget goes.
    first.reset();
    std::unique_ptr<QWidget> again(addOn->GP_create(11, nullptr));
    EXPECT_NE(again, nullptr);
}

TEST_F(DialogsCreateTest, ANewToolbarShowsTheDocumentsModesAndFollowsItsName)
{
    for (const bool compare : {false, true}) {
        SCOPED_TRACE(compare);
        document.compare = compare;
        // The two modes are kept opposite, so a toolbar that mixed them up would fail in both
        // rounds. With compare on, the compare button is checked, the monitor button is not and
        // the store button is disabled.
        document.monitor = !compare;
        std::unique_ptr<QWidget> toolbar(addOn->GP_create(11, nullptr));
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(button(toolbar.get(), "CompareButton")->isChecked(), compare);
        EXPECT_EQ(button(toolbar.get(), "MonitorButton")->isChecked(), !compare);
        EXPECT_EQ(button(toolbar.get(), "StoreButton")->isEnabled(), !compare);
    }
    // The toolbars of the loop are gone by now; while one of them lived, this call would be
    // refused.
    std::unique_ptr<QWidget> toolbar(addOn->GP_create(11, nullptr));
    ASSERT_NE(toolbar, nullptr);
    // As the window server binds it.
    addOn->GP_extension(toolbar.get(), nullptr)->EX_postInitialize(api.get());
    // The field is set before the signal is sent, so a toolbar that reads the document and one
    // that takes the signal's argument see the same name.
    document.currentFileName = QStringLiteral("/tmp/Bank.vxr");
    emit document.currentFileNameChanged(document.currentFileName);
    auto* label = toolbar->findChild<QLabel*>(QStringLiteral("DocumentNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), document.currentFileName);
    emit document.enterCompareMode(true);
    EXPECT_TRUE(button(toolbar.get(), "CompareButton")->isChecked());
}

TEST_F(DialogsCreateTest, NewMakesNoWindowAndReachesTheDocumentOnceAMomentLater)
{
    const QString fileNew = QStringLiteral("fileNew()");
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_create(12, &code), nullptr);
    EXPECT_EQ(code, S_OK);
    // One round of events must not reach the document yet: the command waits a moment first, and
    // waitFor below runs the loop until the call is recorded.
    QCoreApplication::processEvents();
    EXPECT_FALSE(document.calls.contains(fileNew));
    EXPECT_TRUE(waitFor([&] { return document.calls.contains(fileNew); }));
    EXPECT_EQ(document.calls.count(fileNew), 1);
    // The command went with its run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QObject* child : mainWindow.children())
        EXPECT_FALSE(child->inherits("FileIEditorExtensions"));
}
