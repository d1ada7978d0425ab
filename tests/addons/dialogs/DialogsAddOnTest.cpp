// The dialogs add-on object as the component sees it: its interface query,
// the windows and commands it makes, the UI events and its pictures.
#include "addons/dialogs/DialogsAddOn.h"

#include "addons/dialogs/DialogsAddOnHelper.h"
#include "addons/dialogs/DialogsImages.h"
#include "addons/shared/images/ImageCatalogue.h"
#include "memapi/ModuleIdentifiers.h"
#include "platform/corefoundation/CFBundle.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/VerticalDialsSetting.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Drives the dialogs add-on through its module interface and reads what it asked of fakes that
// stand in for the window server, the memory interface, the message boxes and the launcher. A
// typical test makes the add-on, starts it with GP_initialize, calls GP_create or GP_uiEvent and
// then compares the recorded calls. The add-on is reference counted, so the smart pointer releases
// it instead of deleting it, and tests about its end release it by hand. Some requests are carried
// out by a timer, so those tests run the event loop before they look. The last tests check the
// add-on's pictures.
struct AddOnReleaser {
    void operator()(DialogsAddOn* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<DialogsAddOn, AddOnReleaser>;

using EditorKey = FakeClientServices::EditorKey;
// The module half of the expected editor keys; the number beside it in a key is the editor id.
const QUuid kDialogs = DialogsModule::guid;

// A bundle folder with the editor's identifier, found before the installed one.
class EditorBundle {
public:
    // Writes and closes the Info.plist before it registers the folder, so the identifier is on
    // disk by then. The mkpath call also makes Contents, without which the plist could not be
    // opened.
    EditorBundle()
    {
        QDir().mkpath(path() + QStringLiteral("/Contents/Resources"));
        QFile plist(path() + QStringLiteral("/Contents/Info.plist"));
        plist.open(QIODevice::WriteOnly);
        plist.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                                   "\t<key>CFBundleIdentifier</key>\n\t<string>%1</string>\n</dict>\n</plist>\n")
                        .arg(QStringLiteral(VORN_BUNDLE_IDENTIFIER))
                        .toUtf8());
        plist.close();
        m_registered = CFBundleRegisterFolder(path());
    }
    // The body runs before the members are destroyed, so the temporary folder still exists and
    // path() gives the same text that was registered.
    ~EditorBundle() { CFBundleUnregisterFolder(path()); }
    EditorBundle(const EditorBundle&) = delete;
    EditorBundle& operator=(const EditorBundle&) = delete;

    bool registered() const { return m_registered; }
    // The canonical form resolves links in the temporary folder's path, so the result can be
    // compared as text with a path the add-on reports. Qt answers an empty string for a folder
    // that does not exist, so this holds only while m_root lives.
    QString path() const { return QDir(m_root.path()).canonicalPath() + QStringLiteral("/Editor.bundle"); }

private:
    // Removes the folder with the bundle inside it when the object goes.
    QTemporaryDir m_root;
    bool m_registered = false;
};

} // namespace

TEST(DialogsAddOn, QueryCountsForItsOwnInterfacesOnly)
{
    auto* addOn = new DialogsAddOn;
    void* out = nullptr;
    EXPECT_EQ(addOn->QueryInterface(IGenericEditorPluginInterfaceUUIDBytes, &out), S_OK);
    EXPECT_EQ(out, static_cast<IGenericEditorPluginInterface*>(addOn));
    EXPECT_EQ(addOn->QueryInterface(IUnknownUUIDBytes, &out), S_OK);
    constexpr CFUUIDBytes other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(addOn->QueryInterface(other, &out), E_NOINTERFACE);
    // The pointer still held the add-on from the query before, so null here shows that a refusal
    // clears it.
    EXPECT_EQ(out, nullptr);
    // Construction gave one reference and the two answered queries one each, which makes three;
    // the refused query added none. The releases therefore count 2, 1 and 0, and the last one ends
    // the object.
    EXPECT_EQ(addOn->Release(), 2u);
    EXPECT_EQ(addOn->Release(), 1u);
    EXPECT_EQ(addOn->Release(), 0u);
}

// Counts the ports being set from the preferences.
class CountingMemAPI : public FakeMemAPI {
public:
    HRESULT MAPI_setPortsFromPreferences() override
    {
        ++portsFromPreferences;
        return S_OK;
    }
    int portsFromPreferences = 0;
};

TEST(DialogsAddOn, StartReadsTheDialModeThenSetsThePortsOnceWithBothInterfaces)
{
    for (const VerticalDialsCase& c : kVerticalDialsCases) {
        // A case without a stored setting shows as -1 in the trace.
        SCOPED_TRACE(c.setting.value_or(-1));
        setVerticalDialsSetting(c.setting);
        // Starts from the opposite of the expected mode, so the check below passes only if
        // GP_initialize has set it.
        CDial::setVerticalMode(!c.vertical);
        FakeClientServices cs;
        auto* memApi = new CountingMemAPI;
        AddOnPtr addOn(new DialogsAddOn);
        EXPECT_EQ(addOn->GP_initialize(memApi, &cs), S_OK);
        EXPECT_EQ(CDial::verticalMode(), c.vertical);
        EXPECT_EQ(cs.portUpdates, 1);
        EXPECT_EQ(memApi->portsFromPreferences, 1);
        memApi->Release();
    }
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    // Client services alone are not enough: without a memory interface no port update is asked
    // for.
    addOn->GP_initialize(nullptr, &cs);
    EXPECT_EQ(cs.portUpdates, 0);
    // The mode is shared by all dials and outlives the add-on, so it is put back for the tests
    // that follow.
    CDial::setVerticalMode(false);
}

TEST(DialogsAddOn, IdsThatMakeNothingAnswerNullWithResultZero)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    addOn->GP_initialize(nullptr, &cs);
    for (int id : {35, 46, 50, 0, 51, -1}) {
        // Starts as a failure, so S_OK afterwards shows that the call wrote the result itself,
        // even for an id it makes nothing for.
        HRESULT code = E_FAIL;
        EXPECT_EQ(addOn->GP_create(id, &code), nullptr) << id;
        EXPECT_EQ(code, S_OK) << id;
    }
    EXPECT_TRUE(cs.opens.isEmpty());
    HRESULT code = E_FAIL;
    EXPECT_EQ(addOn->GP_extension(nullptr, &code), nullptr);
    EXPECT_EQ(code, S_OK);
    QWidget plain;
    // A widget that is no editor of the add-on has no extensions, and the result pointer may be
    // null.
    EXPECT_EQ(addOn->GP_extension(&plain, nullptr), nullptr);
}

TEST(DialogsAddOn, CloseAsksTheWindowServerToCloseTheMainWindow)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    // Before GP_initialize the add-on has no client services, so the command has nobody to ask and
    // is dropped. The same call after it reaches the window server once.
    EXPECT_EQ(addOn->GP_create(16, nullptr), nullptr);
    EXPECT_EQ(cs.closeParentCalls, 0);
    addOn->GP_initialize(nullptr, &cs);
    EXPECT_EQ(addOn->GP_create(16, nullptr), nullptr);
    EXPECT_EQ(cs.closeParentCalls, 1);
}

TEST(DialogsAddOn, TheManualIsOpenedBesideTheResourcesFolderOrItsAbsenceReported)
{
    EditorBundle bundle;
    ASSERT_TRUE(bundle.registered());
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    AddOnPtr addOn(new DialogsAddOn);
    const QString manual = bundle.path() + QStringLiteral("/Contents/Manual.pdf");

    // The bundle has no manual yet, so the launcher stays untouched and one warning names the full
    // path that was tried.
    EXPECT_EQ(addOn->GP_create(1, nullptr), nullptr);
    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("TALVO-VORN Ensemble Editor"));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(manual));

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    EXPECT_EQ(addOn->GP_create(1, nullptr), nullptr);
    EXPECT_EQ(launcher.opened, QStringList(manual));
    // Still the one box from the first call: a manual that was found raises no warning.
    EXPECT_EQ(dialogs.boxes.size(), 1);
}

TEST(DialogsAddOn, TheBundleCarriesTheRenderedManual)
{
    QFile manual(QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/Manual.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    EXPECT_EQ(manual.read(5), QByteArray("%PDF-"));
    // The signature alone would also pass for a stub such as the nine bytes the test above writes;
    // the size rules that out.
    EXPECT_GT(manual.size(), 4096);
}

TEST(DialogsAddOn, PageShownOpensTheToolbarAndOtherEventsDoNothing)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    // An event before GP_initialize is accepted, though there are no client services to open the
    // toolbar through.
    EXPECT_EQ(addOn->GP_uiEvent(0), S_OK);
    EXPECT_TRUE(cs.opens.isEmpty());
    addOn->GP_initialize(nullptr, &cs);
    EXPECT_EQ(addOn->GP_uiEvent(0), S_OK);
    EXPECT_EQ(cs.opens, QList<EditorKey>({{kDialogs, 11}}));
    // Removing the page without a memory interface looks nothing up.
    EXPECT_EQ(addOn->GP_uiEvent(1), S_OK);
    // A number that stands for no known event is answered S_OK as well.
    EXPECT_EQ(addOn->GP_uiEvent(7), S_OK);
    // Gives posted work its chance to run, so the checks below also cover anything the events had
    // put off.
    QCoreApplication::processEvents();
    EXPECT_TRUE(cs.lookups.isEmpty());
    EXPECT_EQ(cs.opens.size(), 1);
}

// Counts the events it sees as another object's filter.
class CountingFilter : public QWidget {
public:
    // Answers false so that the event still reaches its target; the filter only counts.
    bool eventFilter(QObject*, QEvent*) override
    {
        ++seen;
        return false;
    }
    int seen = 0;
};

TEST(DialogsAddOn, PageRemovedTakesTheToolbarOffTheMainWindowsFilters)
{
    FakeClientServices cs;
    // The fake services take ownership and hand back a plain widget pointer, so the cast only
    // restores the type that was passed in.
    auto* toolbar = static_cast<CountingFilter*>(cs.installEditor(kDialogs, 11, std::make_unique<CountingFilter>()));
    cs.markOpen(kDialogs, 11);
    auto* memApi = new FakeMemAPI;
    QMainWindow mainWindow;
    auto* workspace = new QMdiArea;
    mainWindow.setCentralWidget(workspace);
    memApi->MAPI_setWorkspace(workspace);
    AddOnPtr addOn(new DialogsAddOn);
    addOn->GP_initialize(memApi, &cs);
    mainWindow.installEventFilter(toolbar);
    QEvent ping(QEvent::User);
    QCoreApplication::sendEvent(&mainWindow, &ping);
    // Proves that the filter is in place; without this the unchanged count at the end would mean
    // nothing.
    ASSERT_EQ(toolbar->seen, 1);

    // The add-on has to look up the open toolbar, id 11, and reach the main window through the
    // workspace to take the filter off. The second ping then leaves the count at 1.
    EXPECT_EQ(addOn->GP_uiEvent(1), S_OK);
    EXPECT_EQ(cs.lookups, QList<EditorKey>({{kDialogs, 11}}));
    QCoreApplication::sendEvent(&mainWindow, &ping);
    EXPECT_EQ(toolbar->seen, 1);
    // Takes the workspace out of the interface while the main window that owns it is still alive.
    memApi->MAPI_setWorkspace(nullptr);
    memApi->Release();
}

TEST(DialogsAddOn, WindowsReopenedAsksForThePresetReceiveDialogLater)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    addOn->GP_initialize(nullptr, &cs);
    EXPECT_EQ(addOn->GP_uiEvent(2), S_OK);
    QCoreApplication::processEvents();
    // One round of events must not be enough, since the request waits for a timer; waitFor then
    // runs the loop until it arrives.
    EXPECT_TRUE(cs.opens.isEmpty());
    EXPECT_TRUE(waitFor([&] { return !cs.opens.isEmpty(); }));
    EXPECT_EQ(cs.opens, QList<EditorKey>({{kDialogs, 9}}));
}

// The host hides the page first when it takes the windows down: a dialog
// then would hold the removal in its own loop.
TEST(DialogsAddOn, ThePresetReceiveDialogOpensOnlyOverAShownPage)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        FakeClientServices cs;
        auto* memApi = new FakeMemAPI;
        QMainWindow mainWindow;
        auto* workspace = new QMdiArea;
        mainWindow.setCentralWidget(workspace);
        mainWindow.setVisible(shown);
        memApi->MAPI_setWorkspace(workspace);
        {
            // The inner scope releases the add-on after the wait but before the workspace is taken
            // from the interface.
            AddOnPtr addOn(new DialogsAddOn);
            addOn->GP_initialize(memApi, &cs);
            addOn->GP_uiEvent(2);
            // Long enough for the timer to fire: the shown case must open its dialog within this
            // time, which is what gives the empty list of the hidden case its meaning.
            QTest::qWait(400);
        }
        EXPECT_EQ(cs.opens, shown ? QList<EditorKey>({{kDialogs, 9}}) : QList<EditorKey>{});
        memApi->MAPI_setWorkspace(nullptr);
        memApi->Release();
    }
}

TEST(DialogsAddOn, TheUserInterfaceRemovedBeforeThePresetReceiveTimerOpensNothing)
{
    FakeClientServices cs;
    AddOnPtr addOn(new DialogsAddOn);
    addOn->GP_initialize(nullptr, &cs);
    addOn->GP_uiEvent(2);
    // Removing the page must withdraw the request that event 2 left waiting, so the wait past the
    // timer finds nothing opened.
    EXPECT_EQ(addOn->GP_uiEvent(1), S_OK);
    QTest::qWait(400);
    EXPECT_TRUE(cs.opens.isEmpty());
}

TEST(DialogsAddOn, AReleaseBeforeThePresetReceiveTimerLeavesTheLateTimerNothingToOpen)
{
    FakeClientServices cs;
    auto* addOn = new DialogsAddOn;
    addOn->GP_initialize(nullptr, &cs);
    addOn->GP_uiEvent(2);
    // A second request while the first still waits, so the release has to deal with both.
    addOn->GP_uiEvent(2);
    // Zero shows that the waiting requests hold no reference of their own; one that did would keep
    // the add-on alive here.
    EXPECT_EQ(addOn->Release(), 0u);
    // Past both timers: a helper that still held the add-on would call into
    // freed memory here.
    QTest::qWait(600);
    EXPECT_TRUE(cs.opens.isEmpty());
}

TEST(DialogsAddOnHelper, AHelperWithoutAnAddOnOpensNothingAndGoes)
{
    QPointer<DialogsAddOnHelper> helper = new DialogsAddOnHelper(nullptr);
    helper->performAction();
    // Delivers the deletions put off with deleteLater without running a whole event loop; the
    // QPointer turns null once the helper is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(helper.isNull());
}

TEST(DialogsAddOnHelper, APresetReceiveWaitsForTheModalWindowBeforeIt)
{
    FakeClientServices cs;
    auto* addOn = new DialogsAddOn;
    addOn->GP_initialize(nullptr, &cs);
    QDialog sending;
    // Shown instead of executed, the dialog still counts as the active modal window, and the test
    // keeps control to hide it later.
    sending.setWindowModality(Qt::ApplicationModal);
    sending.show();
    QPointer<DialogsAddOnHelper> helper = new DialogsAddOnHelper(addOn);
    helper->performAction();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cs.opens.isEmpty());
    // Deferred deletions have just been delivered, so a helper that is still there has not given
    // up but waits for its turn.
    ASSERT_FALSE(helper.isNull());

    sending.hide();
    EXPECT_TRUE(waitFor([&] { return !cs.opens.isEmpty(); }));
    EXPECT_EQ(cs.opens, QList<EditorKey>({{kDialogs, 9}}));
    // The helper goes by itself after its one request.
    EXPECT_TRUE(waitFor([&] { return helper.isNull(); }));
    // The helper left no reference behind, so the test's own is the last.
    EXPECT_EQ(addOn->Release(), 0u);
}

// Services whose opening of an editor runs the component's teardown, as a
// modal dialog's loop may: the add-on is released while the helper that
// asked for the dialog still runs.
class TearingDownServices : public FakeClientServices {
public:
    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                          bool activate) override
    {
        const HRESULT result = FakeClientServices::CS_openEditor(module, editorId, out, geometry, activate);
        // The exchange clears the member before the release, so another opening, even one made
        // during the release, cannot release the add-on twice. The base class has recorded the
        // opening by then.
        if (DialogsAddOn* released = std::exchange(addOn, nullptr))
            released->Release();
        return result;
    }
    DialogsAddOn* addOn = nullptr;
};

TEST(DialogsAddOnHelper, AHelperDeletedWithItsAddOnWhileItsDialogRunsIsDeletedOnce)
{
    TearingDownServices cs;
    cs.addOn = new DialogsAddOn;
    cs.addOn->GP_initialize(nullptr, &cs);
    cs.addOn->GP_uiEvent(2);
    EXPECT_TRUE(waitFor([&] { return !cs.opens.isEmpty(); }));
    // Delivers a deletion the helper may have asked for after the release; one that came on top of
    // its deletion with the add-on would hit freed memory here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cs.addOn, nullptr);
    EXPECT_EQ(cs.opens, QList<EditorKey>({{kDialogs, 9}}));
}

TEST(DialogsImages, ServesExactlyItsNineteenPicturesWithTheirSizes)
{
    const QStringList names = DialogsImages::names();
    EXPECT_EQ(names.size(), 19);
    const struct {
        const char* name;
        QSize size;
    } sizes[] = {
        {"talvo_knob1states.png", {26, 754}},
        {"talvo_OFF_TLV.png", {31, 50}},
        {"talvo_Zix.png", {64, 39}},
        {"talvo_Zix2.png", {64, 39}},
        {"talvo_ToolbarSave.png", {15, 16}},
        {"talvo_ToolbarOpen.png", {16, 16}},
        {"talvo_ToolbarLibrary.png", {16, 16}},
        {"talvo_BLRecall.png", {64, 37}},
        {"talvo_T-V_DIZ_apri__win16-256_icon.png", {16, 16}},
        {"talvo_T-V_DIZ_apri__win32-256_icon.png", {32, 32}},
    };
    for (const auto& entry : sizes) {
        const QString name = QLatin1String(entry.name);
        EXPECT_TRUE(names.contains(name)) << entry.name;
        const QImage image = DialogsAddOn::images().image(name);
        EXPECT_EQ(image.size(), entry.size) << entry.name;
    }
    for (const QString& name : names) {
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        const QImage sharp = ImageCatalogue::paint(name, 2.0);
        // Painting at scale 2 must double both sides exactly: the knob strip of 26 by 754 becomes
        // 52 by 1508.
        EXPECT_EQ(sharp.size(), entry->size * 2) << name.toStdString();
    }
    // A name that is not among the add-on's own answers a null image, not a substitute.
    EXPECT_TRUE(DialogsAddOn::images().image(QStringLiteral("talvo_TLV_DrumKey.png")).isNull());
}

// Whether any pixel of the picture lets the ground through.
bool hasTransparency(const QImage& image)
{
    // Stops at the first pixel whose alpha is below 255. A picture without pixels never enters the
    // loops and counts as opaque.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) < 255)
                return true;
    return false;
}

TEST(DialogsImages, PicturesWithoutAlphaAreOpaqueAndThePictogramsAreNot)
{
    const QStringList opaque = {QStringLiteral("talvo_knob1states.png"),
                                QStringLiteral("talvo_OFF_TLV.png"),
                                QStringLiteral("talvo_ToolbarMixerIcon.png"),
                                QStringLiteral("talvo_T-V_DIZ_apri__win16-256_icon.png"),
                                QStringLiteral("talvo_T-V_DIZ_apri__win32-256_icon.png")};
    for (const QString& name : DialogsImages::names()) {
        // The knob strip is the catalogue's, shared with the element windows.
        if (name == opaque.first())
            continue;
        // Both scales are painted and looked at separately, so a picture that is opaque at one
        // size but gains see-through edges at the other is caught. The comparison works both ways:
        // a listed name must be opaque and any other must not be.
        for (const qreal scale : {1.0, 2.0})
            EXPECT_EQ(hasTransparency(ImageCatalogue::paint(name, scale)), !opaque.contains(name))
                << name.toStdString() << " at " << scale;
    }
}
