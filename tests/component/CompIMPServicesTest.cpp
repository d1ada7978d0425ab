/*
 * Exercises the IMPServices side of a component: error texts, feature set, recalls and image URLs.
 * The fixture queries the interface from a component whose memory interface comes from
 * HostServicesMemAPI, and gives its reference back before the base teardown. Tests that skip
 * connect() see what the component answers alone. Those that call it reach the memory interface
 * through recorder(), set the answer it is to give, and then check what came back and which
 * arguments arrived there.
 */
#include "component/CompIMPServices.h"

#include "platform/zix/IMPServices.h"
#include "tests/component/ComponentFixture.h"
#include "tests/component/HostServicesMemAPI.h"

namespace {

class CompIMPServicesTest : public ComponentFixture {
protected:
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return &HostServicesMemAPI::factory; }

    void SetUp() override
    {
        ComponentFixture::SetUp();
        ASSERT_EQ(component->QueryInterface(IMPServicesUUIDBytes, reinterpret_cast<LPVOID*>(&services)), S_OK);
    }
    void TearDown() override
    {
        services->Release();
        ComponentFixture::TearDown();
    }
    // Its result is dereferenced without a check, so call it after connect() has succeeded, as the
    // tests below do.
    HostServicesMemAPI* recorder() const { return dynamic_cast<HostServicesMemAPI*>(component->memApi()); }

    struct FeatureSet {
        // The start values make an output that was not written show up: 99 is none of the expected
        // numbers 0, 1 and 7, and fourth starts true where the unconnected component must answer
        // false.
        HRESULT result = E_FAIL;
        uint32_t first = 99;
        QString names;
        uint32_t third = 99;
        bool fourth = true;
        uint32_t fifth = 99;
    };
    FeatureSet featureSet()
    {
        FeatureSet set;
        unsigned short* names = nullptr;
        set.result = services->MPRecallFeatureSet(&set.first, &names, &set.third, &set.fourth, &set.fifth);
        set.names = taken(names);
        return set;
    }

    // Holds the reference taken by QueryInterface in SetUp; TearDown releases it while the
    // component still exists.
    IMPServices* services = nullptr;
};

// The codes a recall reports to the host read as what failed and what to
// do; any other code keeps its signed decimal number.
TEST_F(CompIMPServicesTest, RecallCodesReadAsSentencesAndOtherCodesAsTheirNumbers)
{
    // The cast case shows the number is signed: 0x80000003 is 2147483651 unsigned, and less
    // 4294967296 that gives -2147483645. The last three rows have no sentence and come back as
    // digits.
    const struct {
        int32_t code;
        const char* start;
    } cases[] = {
        {ERROR_TIMEOUT, "The device did not answer in time."},
        {ERROR_CANCELLED, "Another transfer with the device started and ended the recall."},
        {E_ABORT, "The recall was cancelled."},
        {E_FAIL, "The recall did not complete:"},
        {E_UNEXPECTED, "The editor is not connected to the host yet."},
        {1234, "1234"},
        {int32_t(0x80000003u), "-2147483645"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        unsigned short* text = nullptr;
        EXPECT_EQ(services->MPTranslateErrorCode(c.code, &text), S_OK);
        const QString translated = taken(text);
        // Comparing the start lets a sentence run on, as the E_FAIL one may after its colon.
        EXPECT_TRUE(translated.startsWith(QLatin1String(c.start))) << translated.toStdString();
    }
    EXPECT_EQ(services->MPTranslateErrorCode(1460, nullptr), E_UNEXPECTED);
}

TEST_F(CompIMPServicesTest, BeforeConnectionTheComponentAnswersTheFeatureSetAndRefusesRecalls)
{
    const FeatureSet set = featureSet();
    EXPECT_EQ(set.result, S_OK);
    EXPECT_EQ(set.names, QStringLiteral("All;Current"));
    EXPECT_EQ(set.first, 1u);
    EXPECT_EQ(set.third, 0u);
    EXPECT_FALSE(set.fourth);
    EXPECT_EQ(set.fifth, 0u);
    // Only the pointers given are written.
    uint32_t third = 99;
    EXPECT_EQ(services->MPRecallFeatureSet(nullptr, nullptr, &third, nullptr, nullptr), S_OK);
    EXPECT_EQ(third, 0u);

    // E_UNEXPECTED is the code that MPTranslateErrorCode turns into the sentence about the missing
    // host connection.
    EXPECT_EQ(services->MPRecall(true, nullptr, 3), E_UNEXPECTED);
    EXPECT_EQ(services->MPTerminateRecall(), E_UNEXPECTED);
}

TEST_F(CompIMPServicesTest, AFailingMemoryInterfaceLeavesTheOwnFeatureSetWithItsOnlineState)
{
    ASSERT_EQ(connect(), S_OK);
    // Online bit 0 set: the recall must not run alongside the device.
    recorder()->MAPI_setOnline(1);
    EXPECT_FALSE(featureSet().fourth);
    // The value 2 is binary 10, so bit 0 is clear and fourth turns true, while the names are still
    // the component's own.
    recorder()->MAPI_setOnline(2);
    const FeatureSet set = featureSet();
    EXPECT_EQ(set.result, S_OK);
    EXPECT_EQ(set.names, QStringLiteral("All;Current"));
    EXPECT_TRUE(set.fourth);

    // S_FALSE is not a failure code, so the set of the memory interface, with 7 and "Voice",
    // replaces the component's own and S_FALSE itself is passed on.
    recorder()->featureSetAnswer = S_FALSE;
    const FeatureSet own = featureSet();
    EXPECT_EQ(own.result, S_FALSE);
    EXPECT_EQ(own.first, 7u);
    EXPECT_EQ(own.names, QStringLiteral("Voice"));
}

TEST_F(CompIMPServicesTest, RecallsArePassedToTheMemoryInterface)
{
    ASSERT_EQ(connect(), S_OK);
    // A made-up address is enough because the test compares the pointer and calls nothing through
    // it.
    auto* handler = reinterpret_cast<IMPClientProgressHandler*>(0x1234);
    // An unusual answer shows that the result of MPRecall comes from the memory interface and is
    // not a fixed S_OK.
    recorder()->recallAnswer = E_ABORT;
    EXPECT_EQ(services->MPRecall(true, handler, 6), E_ABORT);
    EXPECT_EQ(recorder()->recalls, 1);
    EXPECT_TRUE(recorder()->lastRecall.upload);
    EXPECT_EQ(recorder()->lastRecall.mask, 6u);
    EXPECT_EQ(recorder()->lastRecall.handler, handler);
    // Cancelled even when no recall runs.
    EXPECT_EQ(services->MPTerminateRecall(), E_ABORT);
    EXPECT_EQ(recorder()->cancels, 1);
}

TEST_F(CompIMPServicesTest, ImageUrlsNameTheImagesInTheModuleFolder)
{
    unsigned short* on = nullptr;
    // The first parameter takes the off image and the second the on image; either may be null when
    // the other is wanted.
    EXPECT_EQ(services->MPImageURL(nullptr, &on), S_OK);
    const QString folder = dynamic_cast<CompIMPServices*>(services)->moduleLocation();
    ASSERT_FALSE(folder.isEmpty());
    // The expected URL is built with the same fileUrl(), so this checks folder and file name; the
    // escaping has its own test below.
    EXPECT_EQ(taken(on), CompIMPServices::fileUrl(folder, QStringLiteral("image_on.png")));
    unsigned short* off = nullptr;
    EXPECT_EQ(services->MPImageURL(&off, nullptr), S_OK);
    const QString offUrl = taken(off);
    EXPECT_TRUE(offUrl.startsWith(QStringLiteral("file:///"))) << qPrintable(offUrl);
    EXPECT_TRUE(offUrl.endsWith(QStringLiteral("/Contents/image_off.png"))) << qPrintable(offUrl);
}

TEST(CompIMPServicesUrlTest, FolderNamesArePercentEncoded)
{
    // In the second case the space becomes %20, # becomes %23 and % becomes %25, while the slashes
    // stay. A bare # would begin a URL fragment and cut the path short, and a bare % would read as
    // the start of an escape.
    const struct {
        const char* folder;
        const char* url;
    } cases[] = {
        {"/opt/VORN.bundle/Contents", "file:///opt/VORN.bundle/Contents/image_on.png"},
        {"/home/a b/x#1/50%/Contents", "file:///home/a%20b/x%231/50%25/Contents/image_on.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompIMPServices::fileUrl(QLatin1String(c.folder), QStringLiteral("image_on.png")),
                  QLatin1String(c.url));
}

} // namespace
