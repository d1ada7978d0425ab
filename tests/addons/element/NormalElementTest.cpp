// One element's window bound to the memory interface built on the shipped
// set: its panel, its controls' messages, the wave name, the graphs' types,
// compare mode and a second binding.
#include "addons/element/NormalElementIEditorExtensions.h"

#include "addons/element/NormalElementAddOn.h"
#include "addons/shared/graphs/CEQEdit.h"
#include "addons/shared/graphs/CFilterEdit.h"
#include "addons/shared/graphs/CGraphEdit.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/WaitFor.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CPopup.h"

#include <QCoreApplication>
#include <QFrame>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The element window as its add-on makes it, counting the compare-mode calls
// that reach it.
class CountingElement : public NormalElementIEditorExtensions {
public:
    // Gives the base class the add-on and leaves its other arguments null or empty. The element
    // number is not set here, so the fixture sets it before binding.
    explicit CountingElement(NormalElementAddOn* addOn)
        : NormalElementIEditorExtensions(addOn, nullptr, nullptr, {}, nullptr)
    {
    }
    // Counts first and then calls the base, so the window still reacts to compare mode as usual.
    void OnEnterCompareMode(bool entering) override
    {
        ++compareCalls;
        NormalElementIEditorExtensions::OnEnterCompareMode(entering);
    }
    int compareCalls = 0;
};

struct NormalElementTest : ::testing::Test {
    // Test mode points Qt's standard locations at separate test folders, so a run does not touch
    // the user's own files.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        // Connects the fakes before the window is bound, so whatever the interface sends goes to
        // the recording proxy.
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
        addOn = new NormalElementAddOn;
        window = std::make_unique<CountingElement>(addOn);
        // The element is chosen before EX_postInitialize, so the window is bound as element 3 from
        // the start.
        window->setElementIndex(3);
        ASSERT_EQ(window->EX_postInitialize(api), S_OK);
        // Drops what was sent during the setup, so a test sees only the messages it causes itself.
        proxy.clear();
    }
    void TearDown() override
    {
        // The order matters. The window goes first, as it is bound to the interface and refers to
        // the add-on. The interface is then detached from the fakes before its reference is given
        // up, and queued events are delivered while the server is still held.
        window.reset();
        addOn->Release();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    // Gives null if no control has the name or if it is of another type, so a wrong type in the
    // form shows up as a failed lookup.
    template <class T>
    T* control(const char* name) const
    {
        return qobject_cast<T*>(window->find(QLatin1String(name)));
    }
    template <class T>
    T* graph(const char* name) const
    {
        // The graphs are direct children of the window, not of its main frame, so the search need
        // not go deeper.
        return window->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    // Only the window's own notifiers: the graphs have notifiers as children too, and a recursive
    // search would count those as well.
    QList<CSimpleNotifier*> notifiers() const
    {
        return window->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Writes an element 3 parameter as a control bound to it would.
    void write(const char* address, int value)
    {
        // The index counts from 0 here, so element 3 is 2. The leading 1 in the signature is the
        // mark that Qt's SLOT macro puts before a slot.
        CSimpleNotifier* writer = CSimpleNotifier::Create(
            *api, window.get(), QLatin1String(address), 2, "1halfDamperSwChanged(int)", nullptr, nullptr);
        writer->setValue(value);
        // Deleted at once, because it would otherwise stay a child of the window and appear in
        // notifiers().
        delete writer;
    }

    CAppServer* server = nullptr;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
    NormalElementAddOn* addOn = nullptr;
    std::unique_ptr<CountingElement> window;
};

TEST_F(NormalElementTest, ShowsTheElementsCaptionAndPanel)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Normal Element 3"));
    EXPECT_EQ(window->elementIndex(), 3);
    const QImage panel = ImageRegistry::instance().image(QStringLiteral("talvo_normelt_bg_elt3.png"));
    ASSERT_FALSE(panel.isNull());
    // A pixmap may store its pixels in another format than the loaded picture, so it is converted
    // back before the two are compared.
    EXPECT_EQ(window->background().toImage().convertToFormat(panel.format()), panel);
    EXPECT_EQ(window->mainFrame()->size(), QSize(487, 359));
    // Any other number leaves the window as it is.
    for (quint16 element : {0, 5}) {
        window->setElementIndex(element);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Normal Element 3"));
        EXPECT_EQ(window->elementIndex(), 3);
    }
}

TEST_F(NormalElementTest, TheControlsWriteTheElementsParameters)
{
    auto* dial = control<CDial>("pitchDial");
    ASSERT_NE(dial, nullptr);
    dial->setValue(90);
    // One message is expected for one change. The value 90 is 5A in hexadecimal, the byte just
    // before the closing F7.
    EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex("F07D104B4402455AF7")});
}

TEST_F(NormalElementTest, AClickOnTheWaveNameAsksForTheElementsWaveList)
{
    QSignalSpy opened(window.get(), &NormalElement::openWaveSelect);
    QTest::mouseClick(control<CHotspotLabel>("waveSelectorHotspot"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(opened.size(), 1);
    // The signal carries the element number as set on the window, 3, and not the index from 0 that
    // the notifiers take.
    EXPECT_EQ(opened.at(0).at(0).toInt(), 3);
}

TEST_F(NormalElementTest, ANewVoiceShowsItsWaveNameAndTheTypeLists)
{
    EXPECT_EQ(control<CHotspotLabel>("waveSelectorHotspot")->text(), QStringLiteral("0001:Grand Soft 1"));
    const QStringList filters = control<CPopup>("filterTypePulldown")->labels();
    // An ASSERT, since first() and last() below must not be called on an empty list.
    ASSERT_EQ(filters.size(), 22);
    EXPECT_EQ(filters.first(), QStringLiteral("LPF24D"));
    EXPECT_EQ(filters.last(), QStringLiteral("Thru"));
    EXPECT_EQ(control<CPopup>("eqTypePulldown")->labels(),
              (QStringList{QStringLiteral("2 Band"),
                           QStringLiteral("P.EQ"),
                           QStringLiteral("Boost6"),
                           QStringLiteral("Boost12"),
                           QStringLiteral("Boost18"),
                           QStringLiteral("Thru")}));
}

TEST_F(NormalElementTest, TheGraphsFollowTheirTypes)
{
    auto* filter = graph<CFilterEdit>("filter_edit");
    ASSERT_NE(filter, nullptr);
    write("FEkNormalElementFilter/kNrmElmFilterType", CFilterEdit::Hpf24D);
    // Polls instead of checking once, so the test does not depend on the change having reached the
    // graph by the time write returns.
    EXPECT_TRUE(waitFor([&] { return filter->filterType() == CFilterEdit::Hpf24D; }));

    auto* eq = graph<CEQEdit>("eq_edit");
    ASSERT_NE(eq, nullptr);
    const auto before = eq->findChildren<CSimpleNotifier*>();
    ASSERT_FALSE(before.isEmpty());
    // Reporting the type that the graph already has must not rebuild it. The lists hold pointers,
    // so the comparison asks for the same notifier objects and not just the same number.
    window->eqTypeChanged(eq->eqType());
    EXPECT_EQ(eq->findChildren<CSimpleNotifier*>(), before);
}

TEST_F(NormalElementTest, CompareModeDisablesTheWaveNameAndFreesTheGraphs)
{
    auto* label = control<CHotspotLabel>("waveSelectorHotspot");
    auto* envelope = graph<CGraphEdit>("amp_env_edit");
    ASSERT_NE(envelope, nullptr);
    // Disabled by hand first, so that being enabled afterwards can only come from entering compare
    // mode.
    envelope->setEnabled(false);
    emit doc->enterCompareMode(true);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(envelope->isEnabled());
    // Disabled again before leaving: the label comes back, but leaving must not enable a graph
    // that is disabled.
    envelope->setEnabled(false);
    emit doc->enterCompareMode(false);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_FALSE(envelope->isEnabled());
}

TEST_F(NormalElementTest, ThePresetUserWavePopupIsHiddenAndUnbound)
{
    auto* popup = control<CPopup>("waveSelectPresetUserPulldown");
    ASSERT_NE(popup, nullptr);
    // isHidden is true only for a widget that was hidden itself. A check for not visible would
    // prove nothing, as this window is never shown.
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(popup->namedAddress().isEmpty());
}

TEST_F(NormalElementTest, BindingAgainMakesANewSetOfNotifiersAndNoSecondConnection)
{
    const QList<CSimpleNotifier*> first = notifiers();
    ASSERT_EQ(first.size(), 3);
    // The same interface again binds nothing anew.
    window->EX_postInitialize(api);
    EXPECT_EQ(notifiers(), first);
    // Binding to null lets go of the interface, so the next call binds afresh. The count of 3
    // after it shows that the old notifiers are gone; had they stayed, there would be 6.
    window->EX_postInitialize(nullptr);
    window->EX_postInitialize(api);
    EXPECT_EQ(notifiers().size(), 3);
    window->compareCalls = 0;
    emit doc->enterCompareMode(false);
    // A connection left over from the first binding would make this 2.
    EXPECT_EQ(window->compareCalls, 1);
}

TEST(NormalElementUnbound, TheGraphsLieOverThePanelInTheirOrder)
{
    NormalElement window;
    // Qt paints siblings in the order of this list, later ones on top. A graph placed before the
    // main frame would be covered by the panel.
    const QObjectList children = window.children();
    const auto frameAt = children.indexOf(window.mainFrame());
    ASSERT_GE(frameAt, 0);
    const char* const order[] = {
        "note_vel_limit", "pitch_env_edit", "filter_env_edit", "amp_env_edit", "filter_edit", "eq_edit"};
    // Starts at the frame's position, so the first graph is checked against the panel and each
    // later one against the graph before it.
    auto previous = frameAt;
    for (const char* name : order) {
        auto* graph = window.findChild<CGraphEdit*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(graph, nullptr) << name;
        const auto at = children.indexOf(graph);
        EXPECT_GT(at, previous) << name;
        previous = at;
    }
    auto* eq = window.findChild<CEQEdit*>(QStringLiteral("eq_edit"));
    EXPECT_EQ(eq->namedAddress(), QStringLiteral("FEkNormalElementEQ/kNrmElmEQType"));
    EXPECT_EQ(eq->geometry(), QRect(332, 152, 142, 74));
    EXPECT_EQ(window.findChild<CFilterEdit*>(QStringLiteral("filter_edit"))->geometry(), QRect(171, 152, 142, 74));
}

TEST(NormalElementUnbound, WithoutAMemoryInterfaceTheOperationsDoNothing)
{
    NormalElement window;
    window.setElementIndex(2);
    window.connectMemAPI();
    window.initComboBoxesFromMemAPI();
    // With an interface bound this call disables the wave label. Here it must return early, so the
    // label is still enabled below and its text stays empty.
    window.OnEnterCompareMode(true);
    window.waveNamesChanged();
    EXPECT_TRUE(window.findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    auto* label = qobject_cast<CHotspotLabel*>(window.find(QStringLiteral("waveSelectorHotspot")));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(qobject_cast<CPopup*>(window.find(QStringLiteral("filterTypePulldown")))->labels().isEmpty());
}

} // namespace
