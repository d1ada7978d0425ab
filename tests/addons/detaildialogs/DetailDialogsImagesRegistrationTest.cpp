// The registration of the add-on's pictures with the process-wide image
// registry: made at load, once however often asked, gone at clean-up.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "addons/detaildialogs/DetailDialogsImages.h"
#include "utilities/ImageRegistry.h"

#include <gtest/gtest.h>

namespace {

const QString kGroove = QStringLiteral("talvo_horzfader.png");
const QString kThumb = QStringLiteral("talvo_horzfaderthumb.png");

QSize servedSize(const QString& name)
{
    return ImageRegistry::instance().image(name).size();
}

// Each test leaves the pictures registered, as the library's load does.
class DetailDialogsImagesRegistrationTest : public testing::Test {
protected:
    void TearDown() override { qInitImages_vorn_zar21_editor_detail_dialogs_addon(); }
};

TEST_F(DetailDialogsImagesRegistrationTest, TheFaderPicturesAreServedFromLoadOn)
{
    ASSERT_NE(DetailDialogsImages::registered(), nullptr);
    EXPECT_EQ(servedSize(kGroove), QSize(55, 16));
    EXPECT_EQ(servedSize(kThumb), QSize(6, 14));
    // Names match whole and with their case.
    EXPECT_TRUE(servedSize(QStringLiteral("talvo_horzfader")).isEmpty());
    EXPECT_TRUE(servedSize(QStringLiteral("Talvo_horzfader.png")).isEmpty());
}

TEST_F(DetailDialogsImagesRegistrationTest, ASecondRegistrationLeavesOneCollection)
{
    DetailDialogsImages* first = DetailDialogsImages::registered();
    qInitImages_vorn_zar21_editor_detail_dialogs_addon();
    EXPECT_EQ(DetailDialogsImages::registered(), first);
    // One clean-up takes the pictures away: nothing was registered twice.
    qCleanupImages_vorn_zar21_editor_detail_dialogs_addon();
    EXPECT_EQ(DetailDialogsImages::registered(), nullptr);
    EXPECT_TRUE(ImageRegistry::instance().image(kGroove).isNull());
}

TEST_F(DetailDialogsImagesRegistrationTest, ACleanUpWithoutARegistrationDoesNothingAndALaterOneServesAgain)
{
    qCleanupImages_vorn_zar21_editor_detail_dialogs_addon();
    qCleanupImages_vorn_zar21_editor_detail_dialogs_addon();
    EXPECT_EQ(DetailDialogsImages::registered(), nullptr);
    qInitImages_vorn_zar21_editor_detail_dialogs_addon();
    ASSERT_NE(DetailDialogsImages::registered(), nullptr);
    EXPECT_EQ(servedSize(kThumb), QSize(6, 14));
}

TEST_F(DetailDialogsImagesRegistrationTest, TheAddOnRegistersThemWhenTheComponentConnects)
{
    qCleanupImages_vorn_zar21_editor_detail_dialogs_addon();
    auto* addOn = new DetailDialogsAddOn;
    EXPECT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    DetailDialogsImages* registered = DetailDialogsImages::registered();
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(addOn->GP_initialize(nullptr, nullptr), S_OK);
    EXPECT_EQ(DetailDialogsImages::registered(), registered);
    addOn->Release();
}

} // namespace
