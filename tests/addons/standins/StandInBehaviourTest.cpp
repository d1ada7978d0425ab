// What the stand-ins do with the memory interface, the window server and the
// document: the voice library's windows and commands, its monitor dialog and
// the native-parameter windows' closing.
#include "tests/addons/standins/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/addons/MockVoiceData.h"

#include <QToolButton>

#include <memory>

using testing::_;
using testing::DoAll;
using testing::SetArgReferee;

namespace {

class FakeDocument : public QObject, public testing::NiceMock<MockVoiceData> {
    Q_OBJECT
signals:
    void bulkProgressChanged(int percent);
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

TEST_F(StandInBehaviourTest, TheLibraryWindowEnablesTheToolbarsEditCommandWhileShown)
{
    AddOnPtr library = load("vorn_standin_voicelibrary");
    ASSERT_TRUE(library);
    QWidget* toolbar = services.installEditor(DialogsModule::guid, 11);
    auto* edit = new QToolButton(toolbar);
    edit->setObjectName(QStringLiteral("EditButton"));
    edit->setEnabled(false);
    services.markOpen(DialogsModule::guid, 11);

    IEditorExtensions* extensions = nullptr;
    std::unique_ptr<QWidget> window = open(library.get(), 1, &extensions);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(edit->isEnabled());
    window->show();
    EXPECT_TRUE(edit->isEnabled());
    window->hide();
    EXPECT_FALSE(edit->isEnabled());
    window->show();
    window.reset();
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(StandInBehaviourTest, TheEditCommandOpensTheVoiceEditWindowAndMakesNone)
{
    AddOnPtr library = load("vorn_standin_voicelibrary");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->GP_create(8, nullptr), nullptr);
    EXPECT_EQ(services.opens, QList<FakeClientServices::EditorKey>({{VoiceEditModule::guid, 1}}));
}

TEST_F(StandInBehaviourTest, MonitorDialogSendsTheDocumentsMonitorVoice)
{
    AddOnPtr library = load("vorn_standin_voicelibrary");
    ASSERT_TRUE(library);
    int importFile = 0;
    EXPECT_CALL(document, getMonitorVoice(_, _, _))
        .WillOnce(DoAll(SetArgReferee<0>(1), SetArgReferee<1>(7), SetArgReferee<2>(&importFile)))
        .WillOnce(DoAll(SetArgReferee<0>(3), SetArgReferee<1>(4), SetArgReferee<2>(nullptr)));
    EXPECT_CALL(document, monitorImportVoice(&importFile, 1, 7)).WillOnce([this] {
        emit document.bulkProgressChanged(100);
    });
    EXPECT_CALL(document, monitorVoice(3, 4)).WillOnce([this] { emit document.bulkProgressChanged(100); });
    for (int run = 0; run < 2; ++run) {
        IEditorExtensions* extensions = nullptr;
        std::unique_ptr<QWidget> dialog = open(library.get(), 3, &extensions);
        EXPECT_EQ(extensions->EX_execute(), S_OK);
    }
}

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
