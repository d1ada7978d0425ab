// The registration of the add-on's pictures with the process-wide image
// registry: made at load, once however often asked, gone at clean-up.
#include "addons/lfo/LFOAddOn.h"
#include "addons/lfo/LFOImages.h"
#include "utilities/ImageRegistry.h"

#include <gtest/gtest.h>

namespace {

const QString kUserLFO = QStringLiteral("talvo_TLV_UserLFO.png");

bool served(const QString& name)
{
    return !ImageRegistry::instance().image(name).isNull();
}

// Each test leaves the pictures registered, as the library's load does.
class LFOImagesRegistrationTest : public testing::Test {
protected:
    void TearDown() override { qInitImages_vorn_zar21_editor_voicelfo_addon(); }
};

TEST_F(LFOImagesRegistrationTest, ThePicturesAreServedFromLoadOn)
{
    ASSERT_NE(LFOImages::registered(), nullptr);
    EXPECT_TRUE(served(kUserLFO));
    EXPECT_TRUE(served(QStringLiteral("talvo_TLV_EL1.png")));
    // Names match whole and with their case.
    EXPECT_FALSE(served(QStringLiteral("talvo_TLV_EL1.PNG")));
}

TEST_F(LFOImagesRegistrationTest, ASecondRegistrationLeavesOneCollection)
{
    LFOImages* first = LFOImages::registered();
    qInitImages_vorn_zar21_editor_voicelfo_addon();
    EXPECT_EQ(LFOImages::registered(), first);
    // One clean-up takes the pictures away: nothing was registered twice.
    qCleanupImages_vorn_zar21_editor_voicelfo_addon();
    EXPECT_EQ(LFOImages::registered(), nullptr);
    EXPECT_FALSE(served(kUserLFO));
}

TEST_F(LFOImagesRegistrationTest, ACleanUpWithoutARegistrationDoesNothing)
{
    qCleanupImages_vorn_zar21_editor_voicelfo_addon();
    qCleanupImages_vorn_zar21_editor_voicelfo_addon();
    EXPECT_EQ(LFOImages::registered(), nullptr);
    EXPECT_FALSE(served(kUserLFO));
}

TEST_F(LFOImagesRegistrationTest, ARegistrationAfterACleanUpServesANewCollection)
{
    qCleanupImages_vorn_zar21_editor_voicelfo_addon();
    qInitImages_vorn_zar21_editor_voicelfo_addon();
    ASSERT_NE(LFOImages::registered(), nullptr);
    EXPECT_TRUE(served(kUserLFO));
}

TEST_F(LFOImagesRegistrationTest, TheAddOnRegistersThemWhenTheComponentConnects)
{
    qCleanupImages_vorn_zar21_editor_voicelfo_addon();
    auto* addOn = new LFOAddOn(nullptr, LFOAddOn::guid, false);
    EXPECT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    LFOImages* registered = LFOImages::registered();
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    EXPECT_EQ(LFOImages::registered(), registered);
    EXPECT_TRUE(served(kUserLFO));
    // Terminating leaves them until the library goes.
    addOn->GP_terminate();
    EXPECT_EQ(LFOImages::registered(), registered);
    addOn->Release();
}

} // namespace
