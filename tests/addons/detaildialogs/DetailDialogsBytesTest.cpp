// The bytes the reverb windows send through the real hub, each window made by
// the add-on as the window server makes it (GP_create, GP_extension,
// EX_postInitialize) on the memory interface built on the shipped set: the
// return level one byte at xx 01 22 of the voice kind's block, the type two
// bytes at xx 01 00. A window's edit sends what one write of the parameter
// sends and nothing more: a new type is followed by the hub's own setting of
// the type's parameters, never by writes of the window's refreshed rows.
//
// The element, arpeggio and drum key windows send one edit of one byte: the
// element's level at 41 ee 20, the hold switch at 70 16 of each voice kind's
// common-extra block, and the current drum key's level at 47 kk 20, the key
// followed when another becomes current.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "memapi/IEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "widgets/CFader.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Action { ReturnFaderAt100, BypassChosen };

struct DetailDialogsBytesTest : ShippedSetFixture<> {
    void SetUp() override
    {
        ShippedSetFixture<>::SetUp();
        addOn = new DetailDialogsAddOn();
        ASSERT_EQ(addOn->GP_initialize(api, &cs), S_OK);
    }
    void TearDown() override
    {
        if (addOn)
            addOn->Release();
        ShippedSetFixture<>::TearDown();
    }

    // The editor's window, bound, with what the binding sent cleared.
    std::unique_ptr<QWidget> open(int editorId)
    {
        std::unique_ptr<QWidget> window(addOn->GP_create(editorId, nullptr));
        IEditorExtensions* extension = window ? addOn->GP_extension(window.get(), nullptr) : nullptr;
        EXPECT_NE(extension, nullptr);
        if (!extension)
            return nullptr;
        EXPECT_EQ(extension->EX_postInitialize(api), S_OK);
        settle();
        proxy.clear();
        return window;
    }

    // The RETURN page's Return fader moved to 100, as a drag ends there.
    static void setReturnTo100(QWidget& window)
    {
        CFader* fader = nullptr;
        for (CFader* candidate : window.findChildren<CFader*>())
            if (candidate->namedAddress().endsWith(QLatin1String("RevReturn")))
                fader = candidate;
        ASSERT_NE(fader, nullptr);
        ASSERT_NE(fader->value(), 100) << "the voice's return is 100 already";
        fader->setValue(100);
    }

    // "Bypass" picked in the Type popup's grid, as the user picks it.
    static void chooseBypass(QWidget& window)
    {
        auto* type = window.findChild<CPopup*>();
        ASSERT_NE(type, nullptr);
        ASSERT_NE(type->currentText(), QStringLiteral("Bypass")) << "the voice's reverb is off already";
        type->click();
        QWidget* grid = type->openGrid();
        ASSERT_NE(grid, nullptr);
        for (QPushButton* item : grid->findChildren<QPushButton*>()) {
            if (item->text() == QLatin1String("Bypass")) {
                item->click();
                return;
            }
        }
        FAIL() << "no grid item Bypass";
    }

    // Sets the window's value box to the value as a user's edit does, from
    // another value when it holds that one already, and gives what it sent.
    QList<QByteArray> edit(QWidget& window, const char* box, int value)
    {
        auto* slider = window.findChild<CTextSlider*>(QLatin1String(box));
        EXPECT_NE(slider, nullptr) << box;
        if (!slider)
            return {};
        if (slider->value() == value) {
            slider->setValue(value == 0 ? 1 : 0);
            settle();
        }
        proxy.clear();
        slider->setValue(value);
        settle();
        return proxy.messages();
    }

    DetailDialogsAddOn* addOn = nullptr;
};

TEST_F(DetailDialogsBytesTest, EachEditSendsItsVoiceKindsParameter)
{
    struct Case {
        int editorId;
        Action action;
        const char* address;
        int value;
        const char* bytes;
    };
    const Case cases[] = {
        {7, Action::ReturnFaderAt100, "00kNormalCommonReverb/kNrmRevReturn", 100, "F07D104B40012264F7"},
        {18, Action::ReturnFaderAt100, "00kDrumCommonReverb/kDrmRevReturn", 100, "F07D104B46012264F7"},
        {12, Action::ReturnFaderAt100, "00kPluginCommonReverb/kPlgRevReturn", 100, "F07D104B4C012264F7"},
        {7, Action::BypassChosen, "00kNormalCommonReverb/kNrmRevType", 0, "F07D104B4001000000F7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "editor " << c.editorId << ", " << c.bytes);
        // What one write of the value sends with no window open; the voice's
        // value is put back before the window opens.
        const int before = read(c.address);
        proxy.clear();
        write(c.address, c.value);
        const QList<QByteArray> oneWrite = proxy.messages();
        ASSERT_FALSE(oneWrite.isEmpty());
        EXPECT_EQ(oneWrite.first(), QByteArray::fromHex(c.bytes));
        if (c.action == Action::ReturnFaderAt100) {
            EXPECT_EQ(oneWrite.size(), 1) << "the return level sets no other parameter";
        }
        write(c.address, before);

        std::unique_ptr<QWidget> window = open(c.editorId);
        ASSERT_NE(window, nullptr);
        if (c.action == Action::ReturnFaderAt100)
            setReturnTo100(*window);
        else
            chooseBypass(*window);
        settle();
        EXPECT_EQ(proxy.messages(), oneWrite);
    }
}

TEST_F(DetailDialogsBytesTest, ElementAndArpeggioValueBoxesSendOneEdit)
{
    struct Case {
        int editorId;
        const char* box;
        int value;
        const char* bytes;
    };
    const Case cases[] = {
        {3, "cTextSlider466", 100, "F07D104B41022064F7"},
        {8, "cTextSlider2395", 1, "F07D104B40701601F7"},
        {13, "cTextSlider2395", 1, "F07D104B4C701601F7"},
        {19, "cTextSlider2395", 1, "F07D104B46701601F7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "editor " << c.editorId << ", " << c.bytes);
        std::unique_ptr<QWidget> window = open(c.editorId);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(edit(*window, c.box, c.value), QList<QByteArray>{QByteArray::fromHex(c.bytes)});
    }
}

TEST_F(DetailDialogsBytesTest, DrumKeyLevelFollowsTheCurrentKey)
{
    doc->setCurrDrumKeyChannel(12);
    std::unique_ptr<QWidget> window = open(21);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(edit(*window, "cTextSlider2266", 100), QList<QByteArray>{QByteArray::fromHex("F07D104B470C2064F7")});

    doc->setCurrDrumKeyChannel(13);
    settle();
    EXPECT_EQ(edit(*window, "cTextSlider2266", 100), QList<QByteArray>{QByteArray::fromHex("F07D104B470D2064F7")});
}

} // namespace
