// The voice edit form bound to the device's memory interface built on the
// shipped description: what the user sees and what leaves for the device.
// With VORN_DEMO_SHOTS naming a folder, the normal page is saved there.
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/voiceedit/VoiceEditForm.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "memapi/MemAPITask.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/WaitFor.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QCoreApplication>
#include <QDir>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct VoiceEditDemonstration : ::testing::Test {
    void SetUp() override
    {
        // Its dispatcher carries the task thread's notifications to the GUI thread.
        server = CAppServer::Instance();
        ImageRegistry::instance().addCollection(&images);
        IUnknown* factory = MemAPI_Factory();
        ASSERT_NE(factory, nullptr);
        IMemAPI* made = nullptr;
        // The factory is the component's road to the interface.
        ASSERT_EQ(factory->QueryInterface(IMemAPIUUIDBytes, reinterpret_cast<LPVOID*>(&made)), S_OK);
        factory->Release();
        api = dynamic_cast<TalvoIMemAPI*>(made);
        ASSERT_NE(api, nullptr);
        ASSERT_NE(api->memory(), nullptr);
        api->MAPI_associate(&proxy, &prefs, 0, nullptr);

        window = std::make_unique<QWidget>();
        window->setFont(QFont(QStringLiteral("Arial"), 8));
        form.build(window.get());
        form.layout(window.get());
        ASSERT_EQ(api->MAPI_assignServer(window.get(), 0), S_OK);
        const QList<CPopup*> popups = window->findChildren<CPopup*>();
        const QObjectList popupObjects(popups.cbegin(), popups.cend());
        NS_TalvoUtils::initMenus<CPopup>(api, &popupObjects, &CPopup::setLabels);
        form.widgetStack()->setCurrentIndex(0);
        window->show();
        QCoreApplication::processEvents();
        proxy.clear();
    }
    void TearDown() override
    {
        window.reset();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        ImageRegistry::instance().removeCollection(&images);
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    CAppServer* server = nullptr;

    VoiceEditImages images;
    VoiceEditForm form;
    RecordingProxy proxy;
    FakePrefs prefs;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(VoiceEditDemonstration, TheNormalPageShowsTheModel)
{
    auto* volume = form.get<CDial>("AmpVolumeNormal");
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->isHidden());
    EXPECT_EQ(volume->value(), api->MAPI_getIndParam(0x40, 0x01, 0, false, nullptr));
    auto* reverb = form.get<CPopup>("CPullDownMenuRevTypeNormal");
    ASSERT_NE(reverb, nullptr);
    EXPECT_FALSE(reverb->labels().isEmpty());
    EXPECT_EQ(reverb->currentText(), reverb->labels().value(reverb->currentSelection()));
    EXPECT_FALSE(reverb->currentText().isEmpty());

    const QByteArray shots = qgetenv("VORN_DEMO_SHOTS");
    if (!shots.isEmpty()) {
        const QDir out(QString::fromLocal8Bit(shots));
        EXPECT_TRUE(window->grab().save(out.filePath(QStringLiteral("document-voiceedit-normal.png"))));
    }
}

TEST_F(VoiceEditDemonstration, TurningTheVolumeSendsOneParameterChange)
{
    form.get<CDial>("AmpVolumeNormal")->setValue(90);
    EXPECT_EQ(proxy.messages(), (QList<QByteArray>{QByteArray::fromHex("F07D104B4000015AF7")}));
}

TEST_F(VoiceEditDemonstration, TheTempoKnobMovesTheTempoSlider)
{
    auto* knob = form.get<CDial>("cArpTempoNormal");
    auto* slider = form.get<CTextSlider>("cTextSliderArpTempoNormal");
    ASSERT_TRUE(knob && slider);
    const int target = knob->value() == knob->minimum() ? knob->minimum() + 10 : knob->minimum();
    knob->setValue(target);
    EXPECT_EQ(slider->value(), target);
}

TEST_F(VoiceEditDemonstration, AReverbTypeChangesItsParametersAndTheirControlsFollow)
{
    // Controls for the reverb's own parameters, bound as a detail window binds them.
    constexpr int kParams = 16;
    QWidget detail;
    QList<CDial*> dials;
    for (int p = 1; p <= kParams; ++p) {
        dials.append(new CDial(&detail));
        dials.last()->setProperty("namedAddress", QStringLiteral("00kNormalCommonReverb/kNrmRevParam%1").arg(p));
    }
    ASSERT_EQ(api->MAPI_assignServer(&detail, 0), S_OK);
    const auto modelValue = [&](CDial* dial) {
        return api->MAPI_getIndParam(dial->element, dial->param, dial->channel, false, nullptr);
    };

    // Types share their parameter sets; the first type whose set differs
    // from the current one shows the rule at work.
    auto* type = form.get<CPopup>("CPullDownMenuRevTypeNormal");
    const int current = type->currentSelection();
    CDial* changed = nullptr;
    for (int k = 0; k < type->labels().size() && !changed; ++k) {
        if (k == current)
            continue;
        QList<int> before;
        for (CDial* dial : dials)
            before.append(modelValue(dial));
        type->setSelection(k);
        for (int p = 0; p < kParams && !changed; ++p) {
            if (modelValue(dials[p]) != before[p])
                changed = dials[p];
        }
    }
    ASSERT_NE(changed, nullptr);
    // The control follows once the task thread has announced the change.
    // The bound only ends a broken run: the task thread's work is not timed.
    EXPECT_TRUE(waitFor([&] { return changed->value() == modelValue(changed); }, 20000));
}
