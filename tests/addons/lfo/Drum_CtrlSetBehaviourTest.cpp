// The drum controller-set window bound to the memory interface built on the
// shipped set: the parameters it binds, its popups' lists, the bytes its
// sources send, knob and slider in step, and a second binding.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/CSimpleNotifier.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/WaitFor.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window as the add-on makes it, counting the compare calls that reach it.
class CountingWindow : public CommonLFOIEditorExtensions<Drum_CtrlSet> {
public:
    explicit CountingWindow(IClientServices* cs)
        : CommonLFOIEditorExtensions<Drum_CtrlSet>(nullptr, nullptr, nullptr, {}, QString(), cs)
    {
    }
    void OnEnterCompareMode(bool on) override
    {
        ++compareCalls;
        Drum_CtrlSet::OnEnterCompareMode(on);
    }

    int compareCalls = 0;
};

struct DrumCtrlSetBehaviourTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPI::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        doc = api->qself();
        ASSERT_NE(doc, nullptr);
        window = std::make_unique<CountingWindow>(&cs);
    }
    void TearDown() override
    {
        window.reset();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    void bind()
    {
        ASSERT_EQ(window->EX_postInitialize(api), S_OK);
        settle();
        proxy.clear();
        window->compareCalls = 0;
    }
    // Lets every change the memory task reports reach the window.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    template <class T>
    T* control(const char* name) const
    {
        T* found = qobject_cast<T*>(window->find(QLatin1String(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Writes a parameter as another window bound to it would.
    void write(const char* address, int value)
    {
        CSimpleNotifier* writer =
            CSimpleNotifier::Create(*api, &owner, QLatin1String(address), 0, nullptr, nullptr, nullptr);
        writer->setValue(value);
        delete writer;
        settle();
    }

    // The enabled state of every control, by name.
    QSet<QString> disabledControls() const
    {
        QSet<QString> disabled;
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (!child->isEnabled())
                disabled.insert(child->objectName());
        return disabled;
    }

    static QSet<QString> popupNames()
    {
        return {QStringLiteral("cPullDownMenu1"),
                QStringLiteral("cPullDownMenu1_2"),
                QStringLiteral("cPullDownMenu1_3"),
                QStringLiteral("cPullDownMenu1_4"),
                QStringLiteral("cPullDownMenu1_5"),
                QStringLiteral("cPullDownMenu1_6")};
    }

    CAppServer* server = nullptr;
    // Keeps the test's own notifiers while they are bound.
    QObject owner;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    TalvoIMemAPIQObject* doc = nullptr;
    std::unique_ptr<CountingWindow> window;
};

TEST_F(DrumCtrlSetBehaviourTest, EveryAddressedControlIsBoundToItsParameter)
{
    bind();
    int bound = 0;
    QSet<QString> names;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<TMemProxy*>(child);
        if (!control || control->namedAddress().isEmpty())
            continue;
        EXPECT_TRUE(control->memAPIReady()) << child->objectName().toStdString();
        ++bound;
        names.insert(control->namedAddress());
    }
    // Six RB radios are left unbound of the 78 addressed.
    EXPECT_EQ(bound, 72);
    EXPECT_EQ(names.size(), 18);
}

TEST_F(DrumCtrlSetBehaviourTest, EachPopupListsEveryValueOfItsParameter)
{
    bind();
    const QList<CPopup*> popups = window->findChildren<CPopup*>();
    ASSERT_EQ(popups.size(), 6);
    for (const CPopup* popup : popups) {
        const int min = api->MAPI_getIndParamMin(popup->element, popup->param, popup->channel, nullptr);
        const int max = api->MAPI_getIndParamMax(popup->element, popup->param, popup->channel, nullptr);
        ASSERT_LT(min, max) << popup->objectName().toStdString();
        const QStringList labels = popup->labels();
        EXPECT_EQ(labels.size(), max - min + 1) << popup->objectName().toStdString();
        for (const QString& label : labels)
            EXPECT_FALSE(label.isEmpty()) << popup->objectName().toStdString();
    }
}

TEST_F(DrumCtrlSetBehaviourTest, SourcesSendTheirControllerNumbers)
{
    struct Case {
        const char* radio;
        const char* source;
        const char* bytes;
    };
    const Case cases[] = {
        {"CSetAS2_4", "FEkDrumCommonController/kDrmComCtrlSrc4", "F07D104B46050F09F7"},
        {"CSetFC1_1", "FEkDrumCommonController/kDrmComCtrlSrc1", "F07D104B46050006F7"},
        {"CSetFC2_6", "FEkDrumCommonController/kDrmComCtrlSrc6", "F07D104B46051904F7"},
    };
    bind();
    for (const Case& c : cases) {
        write(c.source, 0);
        proxy.clear();
        control<CRadioButton>(c.radio)->click();
        settle();
        EXPECT_EQ(proxy.messages(), QList<QByteArray>{QByteArray::fromHex(c.bytes)}) << c.radio;
        EXPECT_TRUE(control<CRadioButton>(c.radio)->isChecked()) << c.radio;
    }
}

TEST_F(DrumCtrlSetBehaviourTest, KnobAndSliderOfASetFollowEachOther)
{
    bind();
    auto* dial = control<CDial>("cDial1_2_2_2");
    auto* slider = control<CTextSlider>("CCtrlDepth_4");
    ASSERT_TRUE(dial && slider);
    dial->setValue(dial->value() == 90 ? 80 : 90);
    EXPECT_TRUE(waitFor([&] { return slider->value() == dial->value(); }));
    slider->setValue(100);
    EXPECT_TRUE(waitFor([&] { return dial->value() == 100; }));
}

TEST_F(DrumCtrlSetBehaviourTest, BindingTwiceLeavesOneCompareCallPerSignal)
{
    bind();
    window->connectMemAPI();
    settle();
    window->compareCalls = 0;
    emit doc->enterCompareMode(true);
    EXPECT_EQ(window->compareCalls, 1);
    EXPECT_EQ(disabledControls(), popupNames());
}

} // namespace
