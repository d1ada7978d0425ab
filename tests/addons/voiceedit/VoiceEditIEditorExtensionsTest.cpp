/*
 * Drives a voice edit window through its signals, buttons and plug-in calls and compares what
 * reaches a fake window server with the expected editor keys. The fixtures stack: the first makes
 * an add-on and its window, the next adds a memory interface, and the last adds native-parameter
 * windows. A signal emitted on the window ends up in the fake's lists of opens, closes and
 * look-ups, which tests clear between steps to see one step's effect. The add-on must be
 * initialised with the services before it creates a window, and a window goes before its add-on is
 * released.
 */
#include "addons/voiceedit/VoiceEditIEditorExtensions.h"

#include "addons/voiceedit/VoiceEditAddOn.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/ModuleIdentifiers.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "widgets/CTextSlider.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QToolBar>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using EditorKey = FakeClientServices::EditorKey;
using Keys = QList<EditorKey>;
using Windows = std::vector<QWidget*>;

// Converts the Windows GUID to a QUuid, so that expected keys have the form in which the fake
// compares its recorded requests.
EditorKey key(const V_GUID& module, int editorId)
{
    return {QUuid(module), editorId};
}

// Window server services whose application toolbar is a real toolbar.
class ToolBarServices : public FakeClientServices {
public:
    // The base runs first, so its recording and its result stay as in the plain fake. Afterwards
    // the out pointer is replaced for editor 11 of the dialogs module, and other editors keep what
    // the base gave.
    HRESULT CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out) override
    {
        const HRESULT result = FakeClientServices::CS_isEditorOpened(module, editorId, out);
        if (out && module == QUuid(DialogsModule::guid) && editorId == 11)
            *out = &toolBar;
        return result;
    }

    // A member rather than a heap object, so the services must outlive a window that was handed
    // its address.
    QToolBar toolBar;
};

// A voice edit window made by its add-on, with the fake window server.
struct ExtensionTest : ::testing::Test {
    void SetUp() override
    {
        addOn = new VoiceEditAddOn;
        // This comes before the window is created: a window from an add-on that was never
        // initialised finds no services and asks for nothing.
        addOn->GP_initialize(nullptr, &cs);
        window = create(*addOn);
    }
    void TearDown() override
    {
        // The window goes first because it was made by the add-on and is still tied to it. The
        // add-on is reference counted, so it is released rather than deleted.
        window.reset();
        addOn->Release();
    }

    static std::unique_ptr<VoiceEditIEditorExtensions> create(VoiceEditAddOn& from)
    {
        // The returned pointer owns the window. The cast goes from the plug-in interface to the
        // concrete class, so an object of another class would come out as a null pointer.
        return std::unique_ptr<VoiceEditIEditorExtensions>(
            dynamic_cast<VoiceEditIEditorExtensions*>(from.GP_create(1, nullptr)));
    }

    void click(const char* button)
    {
        // The search by object name covers nested children too. A missing button ends just this
        // helper, because a fatal assertion returns from the function it stands in; the test that
        // called it goes on.
        auto* found = window->findChild<QAbstractButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

    // Declared ahead of the window, so it is also destroyed after it.
    FakeClientServices cs;
    VoiceEditAddOn* addOn = nullptr;
    std::unique_ptr<VoiceEditIEditorExtensions> window;
};

// The same, bound to the memory interface built on the shipped set.
struct BoundExtensionTest : ExtensionTest {
    // Test mode redirects the standard paths to test locations for the whole suite, which keeps
    // the user's own settings and data out of the run.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        // Its dispatcher carries the task thread's notifications to the GUI thread.
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        // The interface gets its proxy, preferences and window services before the base fixture
        // makes the window. The window is not bound here: a test does that itself with
        // EX_postInitialize.
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
        ExtensionTest::SetUp();
    }
    void TearDown() override
    {
        // Teardown runs against the order of setup. The window goes while the interface still
        // exists, and the interface lets go of the fixture's proxy, preferences and services
        // before it is released.
        ExtensionTest::TearDown();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        // Delivers what is still queued for this thread while the application server exists, so
        // nothing posted by one test arrives during the next.
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // Counts the notifier objects below the window. The number stands for its live connections, so
    // a second binding would show as a higher count.
    int notifiers() const { return int(window->findChildren<CSimpleNotifier*>().size()); }

    CAppServer* server = nullptr;
    RecordingDialogs dialogs;
    RecordingProxy proxy;
    FakePrefs prefs;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
};

} // namespace

TEST_F(ExtensionTest, EachOpeningSignalAsksForItsEditor)
{
    const struct {
        const char* signal;
        // Takes a pointer to a signal as well as a lambda: calling the pointer on a window emits
        // the signal. The lambdas are there for detailClick, whose argument becomes the editor id,
        // so 4 asks for editor 4 of the normal element module.
        std::function<void(VoiceEdit&)> emitIt;
        EditorKey editor;
    } cases[] = {
        {"openArpeggioSelect", &VoiceEdit::openArpeggioSelect, key(DialogsModule::guid, 10)},
        {"openPhraseListNormal", &VoiceEdit::openPhraseListNormal, key(DialogsModule::guid, 39)},
        {"openPhraseListDrum", &VoiceEdit::openPhraseListDrum, key(DialogsModule::guid, 40)},
        {"openPhraseListPlugin", &VoiceEdit::openPhraseListPlugin, key(DialogsModule::guid, 41)},
        {"launchStoreDialog", &VoiceEdit::launchStoreDialog, key(DialogsModule::guid, 37)},
        {"detailClick(1)", [](VoiceEdit& w) { emit w.detailClick(1); }, key(NormalElementModule::guid, 1)},
        {"detailClick(4)", [](VoiceEdit& w) { emit w.detailClick(4); }, key(NormalElementModule::guid, 4)},
        {"openDrumKeyEditor", &VoiceEdit::openDrumKeyEditor, key(DrumKeyModule::guid, 1)},
        {"normalDetailCtrlSetClick", &VoiceEdit::normalDetailCtrlSetClick, key(LFOModule::guid, 1)},
        {"clickDrumCtrlSet", &VoiceEdit::clickDrumCtrlSet, key(LFOModule::guid, 2)},
        {"clickPluginCtrlSet", &VoiceEdit::clickPluginCtrlSet, key(LFOModule::guid, 3)},
        {"normalDetailInsEffAClick", &VoiceEdit::normalDetailInsEffAClick, key(DetailDialogsModule::guid, 5)},
        {"normalDetailInsEffBClick", &VoiceEdit::normalDetailInsEffBClick, key(DetailDialogsModule::guid, 6)},
        {"normalDetailReverbClick", &VoiceEdit::normalDetailReverbClick, key(DetailDialogsModule::guid, 7)},
        {"normalDetailArpegClick", &VoiceEdit::normalDetailArpegClick, key(DetailDialogsModule::guid, 8)},
        {"normalDetailChorusClick", &VoiceEdit::normalDetailChorusClick, key(DetailDialogsModule::guid, 9)},
        {"pluginDetailInsEffAClick", &VoiceEdit::pluginDetailInsEffAClick, key(DetailDialogsModule::guid, 10)},
        {"pluginDetailInsEffBClick", &VoiceEdit::pluginDetailInsEffBClick, key(DetailDialogsModule::guid, 11)},
        {"pluginDetailReverbClick", &VoiceEdit::pluginDetailReverbClick, key(DetailDialogsModule::guid, 12)},
        {"pluginDetailArpegClick", &VoiceEdit::pluginDetailArpegClick, key(DetailDialogsModule::guid, 13)},
        {"pluginDetailChorusClick", &VoiceEdit::pluginDetailChorusClick, key(DetailDialogsModule::guid, 14)},
        {"pluginDetailClick", &VoiceEdit::pluginDetailClick, key(DetailDialogsModule::guid, 15)},
        {"drumDetailInsEffAClick", &VoiceEdit::drumDetailInsEffAClick, key(DetailDialogsModule::guid, 16)},
        {"drumDetailInsEffBClick", &VoiceEdit::drumDetailInsEffBClick, key(DetailDialogsModule::guid, 17)},
        {"drumDetailReverbClick", &VoiceEdit::drumDetailReverbClick, key(DetailDialogsModule::guid, 18)},
        {"drumDetailArpegClick", &VoiceEdit::drumDetailArpegClick, key(DetailDialogsModule::guid, 19)},
        {"drumDetailChorusClick", &VoiceEdit::drumDetailChorusClick, key(DetailDialogsModule::guid, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        // Cleared for each case because the whole list is compared below: one signal must lead to
        // exactly one request, and leftovers would fail the next case.
        cs.opens.clear();
        c.emitIt(*window);
        // The fake records only requests that come with an out pointer.
        EXPECT_EQ(cs.opens, Keys{c.editor});
    }
}

TEST_F(ExtensionTest, WhatOpensNothingOpensNothing)
{
    emit window->normalDetailPortaClick();
    // Their buttons also raise the controller-set signals, which open the window.
    emit window->drumDetailCtrlSetClick();
    emit window->pluginDetailCtrlSetClick();
    EXPECT_TRUE(cs.opens.isEmpty());

    // Without window server services nothing is asked for.
    VoiceEditAddOn* lonely = new VoiceEditAddOn;
    // This add-on never got GP_initialize, so its window has no services to ask.
    auto alone = create(*lonely);
    emit alone->openArpeggioSelect();
    emit alone->detailClick(2);
    emit alone->pluginNativeParamClick(QStringLiteral("XQR715-YN"), 6);
    EXPECT_EQ(alone->GetAppToolBar(), nullptr);
    alone.reset();
    lonely->Release();
    // The fixture's own services are checked as well, since a window without services must not
    // reach those of another add-on. Look-ups stay empty too, because only the lonely window was
    // asked for a toolbar.
    EXPECT_TRUE(cs.opens.isEmpty());
    EXPECT_TRUE(cs.lookups.isEmpty());
}

TEST_F(ExtensionTest, AControllerSetButtonOpensItsWindowOnce)
{
    // One click raises two signals, drumDetailCtrlSetClick and clickDrumCtrlSet. Only the second
    // leads to an editor, so the list holds the single key with id 2; connecting both would make
    // it two.
    click("cOnOffButtonCtrlDrum");
    EXPECT_EQ(cs.opens, Keys{key(LFOModule::guid, 2)});
    cs.opens.clear();
    click("cOnOffButtonCtrlPlugin");
    EXPECT_EQ(cs.opens, Keys{key(LFOModule::guid, 3)});
    cs.opens.clear();
    // Every click asks again; the window server shows the one window.
    click("butt_normal_elt_3");
    click("butt_normal_elt_3");
    // The extra parentheses are needed: braces do not protect a comma from the preprocessor, which
    // would split the list into two macro arguments.
    EXPECT_EQ(cs.opens, (Keys{key(NormalElementModule::guid, 3), key(NormalElementModule::guid, 3)}));
}

TEST_F(ExtensionTest, TheToolBarIsTheOpenApplicationToolBarWhenItIsOne)
{
    EXPECT_EQ(window->GetAppToolBar(), nullptr) << "not open";
    cs.installEditor(DialogsModule::guid, 11);
    cs.markOpen(DialogsModule::guid, 11);
    // The editor is now open, but its widget is a plain one. The window has to check the type and
    // answer null rather than hand out a widget that is no toolbar.
    EXPECT_EQ(window->GetAppToolBar(), nullptr) << "open, but no toolbar";
    EXPECT_TRUE(cs.lookups.contains(key(DialogsModule::guid, 11)));

    ToolBarServices services;
    VoiceEditAddOn* other = new VoiceEditAddOn;
    other->GP_initialize(nullptr, &services);
    auto withToolBar = create(*other);
    EXPECT_EQ(withToolBar->GetAppToolBar(), &services.toolBar);
    // The window and its add-on go before the local services and the toolbar inside them leave
    // scope.
    withToolBar.reset();
    other->Release();
}

TEST_F(ExtensionTest, TheWindowIsNoDialogAndKeepsNoPrivateState)
{
    EXPECT_EQ(window->EX_execute(), E_NOTIMPL);
    // A null out pointer has to be answered with a failure code and not written through.
    EXPECT_EQ(window->EX_module(nullptr), E_FAIL);
    const QVariant kept(42);
    QVariant data = kept;
    // Saving and loading both report success and leave the variant alone: 42 goes in and 42 is
    // still there after each call.
    EXPECT_EQ(window->ppd_save(&data), S_OK);
    EXPECT_EQ(data, kept);
    EXPECT_EQ(window->ppd_load(&data), S_OK);
    EXPECT_EQ(data, kept);

    // A window without add-on has none to give.
    VoiceEditIEditorExtensions orphan(nullptr, nullptr);
    // Starts as a valid pointer so that the check for null below proves something: EX_module must
    // clear the out pointer even when it fails.
    IGenericEditorPluginInterface* owner = addOn;
    EXPECT_EQ(orphan.EX_module(&owner), E_FAIL);
    EXPECT_EQ(owner, nullptr);
}

TEST_F(ExtensionTest, ALanguageChangeResetsNothingAndBothBasesAnswerByName)
{
    window->setWindowTitle(QStringLiteral("Drum - Kit - Common"));
    auto* control = window->findChild<QWidget*>(QStringLiteral("AmpVolumeNormal"));
    ASSERT_NE(control, nullptr);
    // The title and this property are set to values that a renewed setup of the form would
    // overwrite. If they survive the language change, no control has lost or regained its binding.
    control->setProperty("namedAddress", QString());
    QMetaObject::invokeMethod(window.get(), "languageChange");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Drum - Kit - Common"));
    EXPECT_EQ(control->property("namedAddress").toString(), QString());

    EXPECT_STREQ(window->metaObject()->className(), "VoiceEditIEditorExtensions");
    // The class has two bases, whose parts can lie at different addresses. Each name must
    // therefore give the pointer that the matching static_cast gives, or a caller would use the
    // wrong part of the object.
    EXPECT_EQ(window->qt_metacast("IEditorExtensions"), static_cast<IEditorExtensions*>(window.get()));
    EXPECT_EQ(window->qt_metacast("VoiceEditIEditorExtensions"), window.get());
    EXPECT_EQ(window->qt_metacast("VoiceEdit"), static_cast<VoiceEdit*>(window.get()));
}

TEST_F(BoundExtensionTest, TheSameInterfaceAgainBindsNothingAgain)
{
    EXPECT_EQ(window->memapi(), nullptr);
    // A null interface is accepted with S_OK and leaves the window unbound, so a later call can
    // still bind it.
    EXPECT_EQ(window->EX_postInitialize(nullptr), S_OK);
    EXPECT_EQ(window->memapi(), nullptr);
    EXPECT_EQ(notifiers(), 0) << "nothing is connected without an interface";

    EXPECT_EQ(window->EX_postInitialize(api), S_OK);
    EXPECT_EQ(window->memapi(), api);
    const int bound = notifiers();
    EXPECT_GT(bound, 0);
    // The second call with the same interface must find it already bound. Connecting again would
    // raise the count above the first one and make each change arrive twice.
    EXPECT_EQ(window->EX_postInitialize(api), S_OK);
    EXPECT_EQ(notifiers(), bound);
}

namespace {

const QString kQH = QStringLiteral("XQR715-QH");

// A native-parameter window of the detail dialogs add-on.
EditorKey detail(int editorId)
{
    return key(DetailDialogsModule::guid, editorId);
}

} // namespace

// The board native-parameter windows follow the edited voice's board.
struct NativeParamsLaunchTest : BoundExtensionTest {
    void SetUp() override
    {
        BoundExtensionTest::SetUp();
        ASSERT_EQ(window->EX_postInitialize(api), S_OK);
        // Editor 24 is not among those installed, and the refused case below relies on that: the
        // request is recorded but yields no window. The list is cleared afterwards so that tests
        // start with no requests.
        for (int editorId : {22, 23, 28})
            windows.insert(editorId, cs.installEditor(DetailDialogsModule::guid, editorId));
        cs.opens.clear();
    }

    // The window of "XQR715-QH" is showing, as the detail dialogs add-on records it.
    void showQH()
    {
        // Two places must agree here: the window server counts editor 22 as open, and the document
        // records its widget as the window of this board.
        cs.markOpen(DetailDialogsModule::guid, 22);
        ASSERT_EQ(doc->NP_setCurrentNativeParamsEditor(kQH, windows.value(22)), 0);
    }

    // The windows closed, as a list that compares empty safely.
    Windows closed() const { return Windows(cs.closes.cbegin(), cs.closes.cend()); }

    QHash<int, QWidget*> windows;
};

TEST_F(NativeParamsLaunchTest, ABoardChangeFollowsOnlyAShowingWindowAndTheButtonAlwaysOpens)
{
    enum Launch { kBoardChange, kButton };
    // In the first case the window of QH is showing and the board changes to KM: window 22 closes,
    // editor 23 is asked for and becomes the record. With nothing showing, the same change does
    // nothing, while the button opens a window either way. Board names must match exactly,
    // including case.
    const struct {
        const char* name;
        bool showing;
        Launch launch;
        QString board;
        bool closesQH;
        int opens; // 0: nothing
        bool recordedAfter;
    } cases[] = {
        {"another board", true, kBoardChange, QStringLiteral("XQR715-KM"), true, 23, true},
        {"no board", true, kBoardChange, QStringLiteral("----------"), true, 0, false},
        {"nothing showing", false, kBoardChange, QStringLiteral("XQR715-KM"), false, 0, false},
        {"the same board", true, kBoardChange, kQH, false, 22, true},
        {"button, nothing showing", false, kButton, QStringLiteral("XQR715-YN"), false, 28, true},
        {"button, unknown board", true, kButton, QStringLiteral("XQR715-QHX"), true, 0, false},
        {"button, board in lower case", true, kButton, QStringLiteral("xqr715-qh"), true, 0, false},
        // The detail dialogs add-on refuses: the board's record stays clear.
        {"button, refused", true, kButton, QStringLiteral("XQR715-ZB"), true, 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.showing)
            showQH();
        // Cleared after the window was set to showing, so the lists hold just what the signal
        // below causes.
        cs.opens.clear();
        cs.closes.clear();
        if (c.launch == kButton)
            emit window->pluginNativeParamClick(c.board, 0);
        else
            emit window->pluginBoardChanged(c.board, 0);
        EXPECT_EQ(closed(), c.closesQH ? Windows{windows.value(22)} : Windows{});
        EXPECT_EQ(cs.opens, c.opens ? Keys{detail(c.opens)} : Keys{});
        EXPECT_EQ(doc->NP_anyPluginNativeParamsDialogsOpen(), c.recordedAfter);
        if (c.recordedAfter && c.opens) {
            // The opened window is the board's record: a look-up for the board closes nothing.
            EXPECT_EQ(doc->NP_closeAllButOneNativeParamsDialog(c.board, false, &cs), windows.value(c.opens));
        }
        // Clears the record for the next case.
        doc->NP_closeAllButOneNativeParamsDialog(QString(), true, &cs);
        EXPECT_FALSE(doc->NP_anyPluginNativeParamsDialogsOpen());
    }
}

TEST_F(NativeParamsLaunchTest, TheOpenedWindowShowsTheVoicesValuesAtOnce)
{
    QWidget* km = windows.value(23);
    auto* slider = new CTextSlider(km);
    slider->setNamedAddress(QStringLiteral("01kPluginCommon/kPlgComReverbSend"));
    ASSERT_EQ(api->MAPI_assignServer(km, 0), S_OK);
    const int shown = slider->value();
    // Picks a value that surely differs from the one shown. With a range of 0 to 127, a slider at
    // 40 gets 0 and a slider at 0 gets 127.
    const int changed = shown == slider->minValue() ? slider->maxValue() : slider->minValue();
    // Changed behind the slider's back: it does not notice.
    api->MAPI_suspendNotifications(true);
    ASSERT_EQ(api->MAPI_setIndParam(slider->element, slider->param, slider->channel, changed, 0, IMemAPI::kUserEdit),
              S_OK);
    api->MAPI_suspendNotifications(false);
    // Confirms that the slider is out of date at this point. Without that, the last check would
    // pass even if opening the window refreshed nothing.
    ASSERT_EQ(slider->value(), shown);

    showQH();
    emit window->pluginBoardChanged(QStringLiteral("XQR715-KM"), 1);
    ASSERT_EQ(cs.opens, Keys{detail(23)});
    EXPECT_EQ(slider->value(), changed);
}

TEST_F(NativeParamsLaunchTest, WithoutServicesOrInterfaceNothingClosesOrOpens)
{
    showQH();
    VoiceEditAddOn* uninitialised = new VoiceEditAddOn;
    auto withoutServices = create(*uninitialised);
    ASSERT_EQ(withoutServices->EX_postInitialize(api), S_OK);
    // This window has services from the fixture's add-on but was never given an interface, which
    // makes it the counterpart of the one above.
    auto withoutInterface = create(*addOn);
    for (VoiceEditIEditorExtensions* other : {withoutServices.get(), withoutInterface.get()}) {
        // On a fully set up window the first signal would ask for editor 28 and the second would
        // close what is showing. The checks below expect neither, and the record of QH must
        // survive.
        emit other->pluginNativeParamClick(QStringLiteral("XQR715-YN"), 6);
        emit other->pluginBoardChanged(QStringLiteral("----------"), -1);
    }
    withoutServices.reset();
    uninitialised->Release();
    EXPECT_EQ(closed(), Windows{});
    EXPECT_TRUE(cs.opens.isEmpty());
    EXPECT_TRUE(doc->NP_anyPluginNativeParamsDialogsOpen());
}
