// What the stand-ins do with the memory interface, the window server and the
// document: the native-parameter windows' closing.
#include "tests/addons/standins/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/addons/MockVoiceData.h"

#include <memory>

namespace {

class FakeDocument : public QObject, public testing::NiceMock<MockVoiceData> {
    Q_OBJECT
};

struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

struct ApiReleaser {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};

class StandInBehaviourTest : public testing::Test {
protected:
    // The memory interface owns its document object.
    StandInBehaviourTest() { api->setQSelf(&document); }

    AddOnPtr load(const char* library)
    {
        AddOnPtr addOn(loadAddOn(standInPath(library)));
        if (addOn)
            addOn->GP_initialize(api.get(), &services);
        return addOn;
    }

    // A window of the add-on, post-initialised as the window server does.
    std::unique_ptr<QWidget> open(IGenericEditorPluginInterface* addOn, int editorId, IEditorExtensions** out)
    {
        std::unique_ptr<QWidget> window(addOn->GP_create(editorId, nullptr));
        *out = window ? addOn->GP_extension(window.get(), nullptr) : nullptr;
        if (*out)
            (*out)->EX_postInitialize(api.get());
        return window;
    }

    std::unique_ptr<FakeMemAPI, ApiReleaser> api{new FakeMemAPI};
    FakeDocument& document = *new FakeDocument;
    FakeClientServices services;
};

TEST_F(StandInBehaviourTest, NativeParameterWindowTellsTheDocumentItsBoardOnClose)
{
    AddOnPtr detail = load("vorn_standin_detail_dialogs");
    ASSERT_TRUE(detail);
    EXPECT_CALL(document, NP_editorClosing(QStringLiteral("XQR715-GX")));
    IEditorExtensions* extensions = nullptr;
    std::unique_ptr<QWidget> window = open(detail.get(), 27, &extensions);
    // Hidden on close, as the window server keeps it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    EXPECT_TRUE(window->close());
}

} // namespace

#include "StandInBehaviourTest.moc"
