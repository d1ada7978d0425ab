// What the stand-ins do with the memory interface, the window server and the
// document: the dialogs add-on's start, its toolbar, the transmit and store
// dialogs, and the native-parameter windows' closing.
#include "tests/addons/standins/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/addons/MockVoiceData.h"
#include "tests/support/addons/RecordingClientServices.h"
#include "utilities/EditorSettings.h"
#include "widgets/CDial.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

using testing::_;
using testing::DoAll;
using testing::Return;
using testing::ReturnRef;
using testing::SetArgReferee;

namespace {

// QObject has to be the first base for moc. NiceMock keeps calls without an expectation quiet, so
// each test names only the calls it is about.
class FakeDocument : public QObject, public testing::NiceMock<MockVoiceData> {
    Q_OBJECT
public:
    QStringList saved;

public slots:
    void fileSave(const QString& path) { saved.append(path); }

signals:
    void bulkProgressChanged(int percent);
};

// Counts the calls the stand-ins make of the memory interface.
class CountingMemAPI : public FakeMemAPI {
public:
    // Reset by the test for each start, so that exactly one call for each start can be asserted.
    int portsFromPreferences = 0;
    // Mutable because the overridden MAPI_assignServer() is const.
    mutable QList<QObject*> assigned;

    HRESULT MAPI_setPortsFromPreferences() override
    {
        ++portsFromPreferences;
        return S_OK;
    }
    // Notes the root and still does the real assignment, so controls are bound as usual.
    HRESULT MAPI_assignServer(QObject* root, int channel) const override
    {
        assigned.append(root);
        return FakeMemAPI::MAPI_assignServer(root, channel);
    }
};

// Add-ons are reference counted, so the pointer gives its reference back instead of deleting the
// object.
struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

struct ApiReleaser {
    void operator()(CountingMemAPI* api) const { api->Release(); }
};

class StandInBehaviourTest : public testing::Test {
protected:
    // The memory interface owns its document object.
    StandInBehaviourTest() { api->setQSelf(&document); }

    // Gives a null pointer when the library yields no add-on, which the tests assert against
    // first. The add-on is initialised with the fixture's interface and services, so it must be
    // released before they go; a local variable of the test is.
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
        // The extension is asked for only once the window exists, and *out is null when either is
        // missing. The caller owns the window and should declare it after the add-on, so that it
        // is destroyed first.
        std::unique_ptr<QWidget> window(addOn->GP_create(editorId, nullptr));
        *out = window ? addOn->GP_extension(window.get(), nullptr) : nullptr;
        if (*out)
            (*out)->EX_postInitialize(api.get());
        return window;
    }

    std::unique_ptr<CountingMemAPI, ApiReleaser> api{new CountingMemAPI};
    FakeDocument& document = *new FakeDocument;
    RecordingClientServices services;
};

TEST_F(StandInBehaviourTest, DialogsStartReadsTheDialModeThenSetsThePortsOnce)
{
    // Only the value 1 means vertical; another number such as 2, or no setting at all, means not
    // vertical.
    const struct {
        std::optional<int> setting;
        bool vertical;
    } cases[] = {{1, true}, {0, false}, {2, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or(-1));
        {
            // The block ends before the add-on is loaded, so this handle on the settings is gone
            // when the add-on reads them.
            auto settings = NS_Utilities::editorSettings();
            if (c.setting)
                settings->setValue(QLatin1String(NS_Utilities::EditorSettingsKeys::kVerticalDials), *c.setting);
            else
                settings->remove(QLatin1String(NS_Utilities::EditorSettingsKeys::kVerticalDials));
        }
        // Set to the opposite of the expected mode, so the check below passes only if the start
        // really wrote it.
        CDial::setVerticalMode(!c.vertical);
        api->portsFromPreferences = 0;
        AddOnPtr dialogs = load("vorn_standin_dialogs");
        ASSERT_TRUE(dialogs);
        EXPECT_EQ(CDial::verticalMode(), c.vertical);
        EXPECT_EQ(api->portsFromPreferences, 1);
    }
    // The mode is shared by all dials, so it is put back for the tests that follow.
    CDial::setVerticalMode(false);
}

TEST_F(StandInBehaviourTest, ToolbarOpensWhenTheMenusAreBuiltOnly)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    // Events 1 and 2 are answered with S_OK too, so only the recorded openings tell them apart
    // from event 0.
    for (unsigned int event : {1u, 2u})
        EXPECT_EQ(dialogs->GP_uiEvent(event), S_OK);
    EXPECT_TRUE(services.opened.isEmpty());
    EXPECT_EQ(dialogs->GP_uiEvent(0), S_OK);
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0], qMakePair(QUuid(DialogsModule::guid), 11));
}

TEST_F(StandInBehaviourTest, ToolbarButtonsStoreCompareAndEdit)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    IEditorExtensions* extensions = nullptr;
    // The services only record what they are asked to open, so the test creates editor 11 itself.
    std::unique_ptr<QWidget> toolBar = open(dialogs.get(), 11, &extensions);
    ASSERT_NE(extensions, nullptr);
    // Post-initialising assigns the server once, to the toolbar window itself.
    EXPECT_EQ(api->assigned, QList<QObject*>{toolBar.get()});

    toolBar->findChild<QToolButton*>(QStringLiteral("StoreButton"))->click();
    toolBar->findChild<QToolButton*>(QStringLiteral("EditButton"))->click();
    // The Store button asks for editor 37 of the same module, the Edit button for editor 1 of the
    // voice editor's module, in the order of the clicks.
    EXPECT_EQ(services.opened,
              (QList<QPair<QUuid, int>>{{QUuid(DialogsModule::guid), 37}, {QUuid(VoiceEditModule::guid), 1}}));

    // The first click must switch comparing on and the second off; without the sequence the
    // reverse order would pass as well.
    testing::InSequence order;
    EXPECT_CALL(document, setCompareMode(true));
    EXPECT_CALL(document, setCompareMode(false));
    auto* compare = toolBar->findChild<QToolButton*>(QStringLiteral("CompareButton"));
    compare->click();
    compare->click();
}

// The edit buffer's stored location, as the document answers it.
auto editBufferAt(short bank, short voice)
{
    // Fills the three reference arguments of getEditBufferVoice() and makes it return true.
    return DoAll(SetArgReferee<0>(bank), SetArgReferee<1>(voice), SetArgReferee<2>(false), Return(true));
}

TEST_F(StandInBehaviourTest, TransmitDialogsSendTheirVoiceAndFollowTheProgress)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    ON_CALL(document, getEditBufferVoice(_, _, _)).WillByDefault(editBufferAt(2, 5));

    // Editor 36 sends the stored voice; the progress reaches 100 after the dialog runs.
    EXPECT_CALL(document, monitorVoice(2, 5)).WillOnce([this] {
        // At 40 the dialog must stay open. The 100 waits in a timer, so it arrives only when the
        // dialog runs its event loop, and EX_execute() returns because of it.
        emit document.bulkProgressChanged(40);
        QTimer::singleShot(0, &document, [this] { emit document.bulkProgressChanged(100); });
    });
    IEditorExtensions* extensions = nullptr;
    std::unique_ptr<QWidget> dialog = open(dialogs.get(), 36, &extensions);
    ASSERT_NE(extensions, nullptr);
    EXPECT_EQ(extensions->EX_execute(), S_OK);

    // Editor 34 sends the edit buffer; a send finished inside the call is not waited for.
    EXPECT_CALL(document, monitorEditBuffVoice(2, 5)).WillOnce([this] { emit document.bulkProgressChanged(100); });
    // The new window is created before the assignment deletes the old one, and extensions already
    // points to the new one.
    dialog = open(dialogs.get(), 34, &extensions);
    EXPECT_EQ(extensions->EX_execute(), S_OK);
}

TEST_F(StandInBehaviourTest, TransmitDialogsSendNothingWithoutAStoredLocation)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    // The call still returns true here; the negative bank and voice alone say that there is no
    // stored location.
    ON_CALL(document, getEditBufferVoice(_, _, _)).WillByDefault(editBufferAt(-1, -1));
    // Needed in so many words, because a NiceMock would let such a call pass without complaint.
    EXPECT_CALL(document, monitorVoice(_, _)).Times(0);
    EXPECT_CALL(document, monitorEditBuffVoice(_, _)).Times(0);
    for (int editor : {34, 36}) {
        IEditorExtensions* extensions = nullptr;
        std::unique_ptr<QWidget> dialog = open(dialogs.get(), editor, &extensions);
        // No progress is ever emitted in this test, so EX_execute() must return without waiting
        // for any.
        EXPECT_EQ(extensions->EX_execute(), S_OK);
    }
}

TEST_F(StandInBehaviourTest, MonitorDialogSendsTheDocumentsMonitorVoice)
{
    AddOnPtr library = load("vorn_standin_voicelibrary");
    ASSERT_TRUE(library);
    // Only its address matters: it serves as a recognisable non-null pointer that has to come back
    // unchanged.
    int importFile = 0;
    // The third argument decides the way: with a pointer the first run sends bank 1, voice 7
    // through monitorImportVoice(); with null the second run sends bank 3, voice 4 through
    // monitorVoice().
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

TEST_F(StandInBehaviourTest, StoreDialogStoresTheEditBufferInAUserBank)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    // Two editable banks, so the dialog's list has two entries and index 1 stands for bank 4.
    ON_CALL(document, isBankEditable(_)).WillByDefault([](short bank) { return bank == 3 || bank == 4; });
    EXPECT_CALL(document, storeEditBuffer(4, 9)).WillOnce(Return(true));
    IEditorExtensions* extensions = nullptr;
    std::unique_ptr<QWidget> dialog = open(dialogs.get(), 37, &extensions);
    // Queued before EX_execute(), so it runs inside the dialog's own event loop and plays the user
    // there.
    QTimer::singleShot(0, dialog.get(), [&dialog] {
        auto* bank = dialog->findChild<QComboBox*>();
        ASSERT_EQ(bank->count(), 2);
        bank->setCurrentIndex(1);
        // The box counts voices from 1 and the document from 0, so 10 is stored as voice 9.
        dialog->findChild<QSpinBox*>()->setValue(10);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(extensions->EX_execute(), S_OK);
}

TEST_F(StandInBehaviourTest, SaveCommandSavesAMomentLaterUnderTheCurrentOrAGivenName)
{
    AddOnPtr dialogs = load("vorn_standin_dialogs");
    ASSERT_TRUE(dialogs);
    RecordingDialogs answers;
    // A file that already has a name is saved without asking; otherwise the file dialog decides,
    // and cancelling it saves nothing.
    const struct {
        const char* current;
        const char* chosen; // empty: the user cancels
        const char* saved;  // empty: nothing saved
        bool asked;
    } cases[] = {
        {"/tmp/current.vxr", "", "/tmp/current.vxr", false},
        {"", "/tmp/chosen.vxr", "/tmp/chosen.vxr", true},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString current = QLatin1String(c.current);
        // ReturnRef keeps a reference, so current must live until the queued save has run, which
        // the event loop below sees to within the same pass.
        ON_CALL(document, getCurrentFileName()).WillByDefault(ReturnRef(current));
        answers.chosenFile = QLatin1String(c.chosen);
        // Both records gather over the cases and are emptied so that each case is judged alone.
        answers.fileDialogs.clear();
        document.saved.clear();

        IEditorExtensions* extensions = nullptr;
        std::unique_ptr<QWidget> command = open(dialogs.get(), 15, &extensions);
        EXPECT_EQ(extensions->EX_execute(), S_OK);
        // EX_execute() only queues the save; nothing may reach the document before the event loop
        // runs.
        EXPECT_TRUE(document.saved.isEmpty());
        EXPECT_FALSE(command->isVisible());
        // The save was queued before this quit.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(document.saved, *c.saved ? QStringList{QLatin1String(c.saved)} : QStringList{});
        EXPECT_EQ(answers.fileDialogs.size(), c.asked ? 1 : 0);
    }
}

TEST_F(StandInBehaviourTest, NativeParameterWindowTellsTheDocumentItsBoardOnClose)
{
    AddOnPtr detail = load("vorn_standin_detail_dialogs");
    ASSERT_TRUE(detail);
    // Set before the window opens; the call is expected once, with this board name, when the
    // window closes.
    EXPECT_CALL(document, NP_editorClosing(QStringLiteral("XQR715-GX")));
    IEditorExtensions* extensions = nullptr;
    std::unique_ptr<QWidget> window = open(detail.get(), 27, &extensions);
    // Hidden on close, as the window server keeps it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    EXPECT_TRUE(window->close());
}

} // namespace

#include "DialogsStandInTest.moc"
