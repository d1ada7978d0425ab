// The stand-in element and drum key windows: the graphs they carry, where
// they lie, and how the windows bind them and feed them their types.
#include "tests/addons/standins/AddOnLibrary.h"

#include "memapi/IEditorExtensions.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/WaitFor.h"
#include "tests/support/addons/MockVoiceData.h"

#include <QRect>
#include <QWidget>

#include <memory>

using testing::Return;

namespace {

// One expected child widget of a window. The geometry is in window coordinates, because
// expectGraphs also requires the window itself to be the widget's parent.
struct Graph {
    const char* name;
    const char* className;
    QRect geometry;
};

// Three rows share the class CEnvelopeEdit, so only the object name tells which envelope a row
// means.
const Graph kElementGraphs[] = {
    {"note_vel_limit", "CNoteVeloLimit", {39, 177, 112, 51}},
    {"filter_edit", "CFilterEdit", {171, 152, 142, 74}},
    {"eq_edit", "CEQEdit", {332, 152, 142, 74}},
    {"pitch_env_edit", "CEnvelopeEdit", {11, 272, 142, 74}},
    {"filter_env_edit", "CEnvelopeEdit", {171, 272, 142, 74}},
    {"amp_env_edit", "CEnvelopeEdit", {332, 272, 142, 74}},
};

const Graph kDrumKeyGraphs[] = {
    {"drumkey_filter_graph", "CFilterEdit", {164, 200, 142, 74}},
    {"drumkey_amplitudeEG_edit", "CEnvelopeEdit", {324, 200, 142, 74}},
    {"drumkey_eq_edit", "CEQEdit", {484, 200, 142, 74}},
};

// Element and param numbers of the fake's type parameters.
constexpr short kElementFilter = 3;
constexpr short kElementEQ = 4;
constexpr short kDrumKeyEQ = 5;
// The same param number serves all three elements above, so a change is told apart by its element
// number and channel alone.
constexpr short kTypeParam = 0;

// QObject has to stay the first base class, as moc requires. NiceMock keeps calls without an
// expectation silent, and the signals let a test play the document's part by emitting them.
class VoiceDocument : public QObject, public testing::NiceMock<MockVoiceData> {
    Q_OBJECT
signals:
    void enterCompareMode(bool on);
    void signalDrumKeyNoteChange(int channel);
};

// Remembers the channel each window was assigned to.
class ChannelMemAPI : public FakeMemAPI {
public:
    // Filled in call order, so first() is the binding made on opening and last() is the most
    // recent one. It is mutable because the overridden method is const.
    mutable QList<QPair<QObject*, int>> assigned;

    HRESULT MAPI_assignServer(QObject* root, int channel) const override
    {
        // Roots that are not widgets are passed on without being recorded, which keeps them out of
        // first() and last().
        if (root->isWidgetType())
            assigned.append({root, channel});
        return FakeMemAPI::MAPI_assignServer(root, channel);
    }
};

// The add-on is reference counted, so the smart pointer gives back its reference instead of
// deleting the object.
struct AddOnReleaser {
    void operator()(IGenericEditorPluginInterface* addOn) const { addOn->Release(); }
};
using AddOnPtr = std::unique_ptr<IGenericEditorPluginInterface, AddOnReleaser>;

struct ApiReleaser {
    void operator()(FakeMemAPI* api) const { api->Release(); }
};

class ElementStandInsTest : public testing::Test {
protected:
    // The memory interface owns its document object.
    ElementStandInsTest()
    {
        // The names must be known before a window binds itself: each one maps a textual address to
        // the element and param numbers that changeFromOutside uses later.
        api->setQSelf(&document);
        api->addName(QStringLiteral("kNormalElementFilter/kNrmElmFilterType"), kElementFilter, kTypeParam);
        api->addName(QStringLiteral("kNormalElementEQ/kNrmElmEQType"), kElementEQ, kTypeParam);
        api->addName(QStringLiteral("kDrumKeyEQ/kDrmKeyEQType"), kDrumKeyEQ, kTypeParam);
    }

    // A window of the add-on, post-initialised as the window server does.
    std::unique_ptr<QWidget> open(const char* library, int editorId)
    {
        // The fixture holds one add-on at a time, so opening another releases the one before.
        // Initialising comes before creating, and post-initialising comes last because it needs
        // the finished window's extensions. A missing library, window or extension gives null,
        // which the tests catch with ASSERT_TRUE.
        addOn.reset(loadAddOn(standInPath(library)));
        if (!addOn)
            return nullptr;
        addOn->GP_initialize(api.get(), nullptr);
        std::unique_ptr<QWidget> window(addOn->GP_create(editorId, nullptr));
        IEditorExtensions* extensions = window ? addOn->GP_extension(window.get(), nullptr) : nullptr;
        if (!extensions)
            return nullptr;
        EXPECT_EQ(extensions->EX_postInitialize(api.get()), S_OK);
        return window;
    }

    // Checks the half-open range from begin up to but not including end. A missing graph leaves
    // this helper only, so the calling test goes on with its next statement.
    static void expectGraphs(const QWidget& window, const Graph* begin, const Graph* end)
    {
        for (const Graph* graph = begin; graph != end; ++graph) {
            SCOPED_TRACE(graph->name);
            auto* widget = window.findChild<QWidget*>(QLatin1String(graph->name));
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(widget->inherits(graph->className));
            // findChild searches the whole tree below the window, so this line is what requires a
            // direct child.
            EXPECT_EQ(widget->parent(), &window);
            EXPECT_EQ(widget->geometry(), graph->geometry);
        }
    }

    // The graph must exist in the window. A property that is not set reads as 0, which is why the
    // tests compare with values other than 0.
    static int property(const QWidget& window, const char* graph, const char* name)
    {
        return window.findChild<QWidget*>(QLatin1String(graph))->property(name).toInt();
    }

    // Sets the value through the memory interface and not through the window, so the window can
    // only learn of it by being notified.
    void changeFromOutside(short element, short channel, int value)
    {
        api->MAPI_setIndParam(element, kTypeParam, channel, value, 0, IMemAPI::kUserEdit);
    }

    ~ElementStandInsTest() override
    {
        // The order matters: the add-on goes before the interface it was initialised with, and
        // events already posted are delivered while the server still exists. The windows are
        // locals of the test bodies and are gone by this point.
        addOn.reset();
        api.reset();
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // Delivers the fake's changes in the GUI thread, as in the editor.
    CAppServer* server = CAppServer::Instance();
    // A plain reference, which must not be used once the destructor has released api.
    VoiceDocument& document = *new VoiceDocument;
    std::unique_ptr<ChannelMemAPI, ApiReleaser> api{new ChannelMemAPI};
    AddOnPtr addOn;
};

TEST_F(ElementStandInsTest, ElementWindowBindsItsSixGraphsToTheElementAndFollowsItsTypes)
{
    // Editor ids count from 1 and channels from 0, so channel 2 is opened as editor 3. A channel
    // other than 0 also shows that the window does not simply bind to the first element.
    constexpr short kChannel = 2;
    // The last argument is the starting value: the 8 here and the 1 below are what the graphs must
    // show after opening.
    api->addParam(kElementFilter, kTypeParam, kChannel, 0, 22, 8);
    api->addParam(kElementEQ, kTypeParam, kChannel, 0, 5, 1);
    std::unique_ptr<QWidget> window = open("vorn_standin_normal_element", kChannel + 1);
    ASSERT_TRUE(window);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), QSize(487, 359));
    EXPECT_EQ(window->maximumSize(), QSize(487, 359));
    expectGraphs(*window, std::begin(kElementGraphs), std::end(kElementGraphs));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("eq_edit"))->property("namedAddress").toString(),
              QStringLiteral("FEkNormalElementEQ/kNrmElmEQType"));
    ASSERT_FALSE(api->assigned.isEmpty());
    EXPECT_EQ(api->assigned.first(), qMakePair(static_cast<QObject*>(window.get()), int(kChannel)));

    // The notifiers report the element's types as they are bound, then every change.
    EXPECT_EQ(property(*window, "filter_edit", "filterType"), 8);
    // The starting types are read without waiting, since they must be there when open returns. The
    // later changes arrive through the event loop and need waitFor.
    EXPECT_EQ(property(*window, "eq_edit", "eqType"), 1);
    changeFromOutside(kElementFilter, kChannel, 17);
    changeFromOutside(kElementEQ, kChannel, 3);
    EXPECT_TRUE(waitFor([&] { return property(*window, "filter_edit", "filterType") == 17; }));
    EXPECT_TRUE(waitFor([&] { return property(*window, "eq_edit", "eqType") == 3; }));
    // Another element's types are not this window's.
    api->addParam(kElementFilter, kTypeParam, 0, 0, 22, 0);
    // The foreign change to 5 is sent before the window's own change to 18, so a window that
    // wrongly followed channel 0 would get the 5 first.
    changeFromOutside(kElementFilter, 0, 5);
    changeFromOutside(kElementFilter, kChannel, 18);
    // Waiting for any value other than 17, and not for 18, lets a wrong 5 end the wait too; the
    // comparison below then fails on it.
    EXPECT_TRUE(waitFor([&] { return property(*window, "filter_edit", "filterType") != 17; }));
    EXPECT_EQ(property(*window, "filter_edit", "filterType"), 18);
}

TEST_F(ElementStandInsTest, DrumKeyWindowBindsItsGraphsToTheCurrentKeyAndFollowsTheKey)
{
    // Set before the window is opened, because binding asks the document for the current key. The
    // editor id 1 says nothing about the channel here.
    ON_CALL(document, getCurrDrumKeyChannel()).WillByDefault(Return(5));
    // Both keys get a parameter with different types, 1 for channel 5 and 4 for channel 7, so the
    // value shown tells which key the notifier follows.
    for (short channel : {5, 7})
        api->addParam(kDrumKeyEQ, kTypeParam, channel, 0, 5, channel == 5 ? 1 : 4);
    std::unique_ptr<QWidget> window = open("vorn_standin_voicedrumkey", 1);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->minimumSize(), QSize(638, 372));
    EXPECT_EQ(window->maximumSize(), QSize(638, 372));
    expectGraphs(*window, std::begin(kDrumKeyGraphs), std::end(kDrumKeyGraphs));
    // This test adds no filter parameter, so the 22 does not come from a value set here.
    EXPECT_EQ(property(*window, "drumkey_filter_graph", "filterType"), 22);
    ASSERT_FALSE(api->assigned.isEmpty());
    EXPECT_EQ(api->assigned.first(), qMakePair(static_cast<QObject*>(window.get()), 5));
    EXPECT_EQ(property(*window, "drumkey_eq_edit", "eqType"), 1);

    // Another key made current: the graphs and the EQ-type notifier move to it.
    emit document.signalDrumKeyNoteChange(7);
    // The assignment is checked straight after the signal, so the slot has to run within the emit.
    // Only the EQ type may arrive later.
    EXPECT_EQ(api->assigned.last(), qMakePair(static_cast<QObject*>(window.get()), 7));
    EXPECT_TRUE(waitFor([&] { return property(*window, "drumkey_eq_edit", "eqType") == 4; }));
}

TEST_F(ElementStandInsTest, BindingAgainKeepsOneNotifierPerType)
{
    api->addParam(kElementFilter, kTypeParam, 0, 0, 22, 0);
    api->addParam(kElementEQ, kTypeParam, 0, 0, 5, 0);
    std::unique_ptr<QWidget> window = open("vorn_standin_normal_element", 1);
    ASSERT_TRUE(window);
    // Counts all direct children, graphs as well as notifiers. Only the comparison with the second
    // count matters, and a notifier added by binding twice would raise it.
    const int notifiers = window->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size();
    IEditorExtensions* extensions = addOn->GP_extension(window.get(), nullptr);
    // The second call, as open has already made the first. It must replace or reuse what the first
    // one set up.
    EXPECT_EQ(extensions->EX_postInitialize(api.get()), S_OK);
    EXPECT_EQ(window->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), notifiers);
    // An unchanged count could also mean that the notifiers stopped working, so one change from 0
    // to 6 must still get through.
    changeFromOutside(kElementFilter, 0, 6);
    EXPECT_TRUE(waitFor([&] { return property(*window, "filter_edit", "filterType") == 6; }));
}

} // namespace

#include "ElementStandInsTest.moc"
