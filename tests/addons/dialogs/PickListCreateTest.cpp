// The pick lists as GP_create makes them: the kind, address and caption of
// each id, the arpeggio type's address by the edit voice's type, and the
// element or part an id stands for.
#include "addons/dialogs/DialogsAddOn.h"
#include "addons/dialogs/DialogsIEditorExtensions.h"
#include "addons/dialogs/ListSelectIEditorExtensions.h"
#include "addons/dialogs/VoiceList.h"
#include "addons/dialogs/WaveListIEditorExtensions.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "tests/addons/dialogs/PickListFixture.h"
#include "tests/support/FakeClientServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates pick lists by id through the add-on and checks that each one is bound to the right data.
// The fixture gives the add-on a fake memory interface whose object is a PickListVoiceData, and
// create() turns the returned window into the expected dialog type. Some tests read the address
// and caption directly; others initialize the dialog, run it and look at its list box while it is
// open. Parameter values are chosen so that the row or text shown reveals which element, drum key
// or part was read.
struct AddOnReleaser {
    void operator()(DialogsAddOn* addOn) const { addOn->Release(); }
};

// The add-on is declared last and so is destroyed first, while the services it was initialized
// with still exist.
struct PickListCreateTest : ::testing::Test {
    PickListCreateTest()
    {
        api->setQSelf(data);
        addOn->GP_initialize(api, &services);
    }
    ~PickListCreateTest() override { api->Release(); }

    template <class T>
    std::unique_ptr<T> create(int id)
    {
        HRESULT code = E_FAIL;
        QWidget* window = addOn->GP_create(id, &code);
        EXPECT_EQ(code, S_OK);
        auto* made = dynamic_cast<T*>(window);
        EXPECT_NE(made, nullptr) << id;
        // A window of the wrong type is deleted here, since the null pointer returned below could
        // not own it.
        if (!made)
            delete window;
        return std::unique_ptr<T>(made);
    }

    FakeMemAPI* api = new FakeMemAPI;
    PickListVoiceData* data = new PickListVoiceData;
    FakeClientServices services;
    std::unique_ptr<DialogsAddOn, AddOnReleaser> addOn{new DialogsAddOn};
};

TEST_F(PickListCreateTest, ArpeggioAndPhraseListsGoOverTheirAddressesUnderTheirCaptions)
{
    // For id 10 the edit voice's type picks the address: 0 normal, 1 drum, 2 plugin. Ids 39 to 41
    // each have an address of their own, and the type stays 0 for them.
    const struct {
        int id;
        int editVoiceType;
        const char* address;
        const char* caption;
    } cases[] = {
        {10, 0, "00kNormalCommonExtra/kNrmComARPType", "Arp Select Dialog"},
        {10, 1, "00kDrumCommonExtra/kDrmComARPType", "Arp Select Dialog"},
        {10, 2, "00kPluginCommonExtra/kPlgComARPType", "Arp Select Dialog"},
        {39, 0, "00kNormalAudition/kNrmAudPhraseNumber", "Audition Phrase List"},
        {40, 0, "00kDrumAudition/kDrmAudPhraseNumber", "Audition Phrase List"},
        {41, 0, "00kPluginAudition/kPlgAudPhraseNumber", "Audition Phrase List"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        data->editVoiceType = c.editVoiceType;
        const auto list = create<ListSelectIEditorExtensions>(c.id);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->memAddr(), QLatin1String(c.address));
        EXPECT_EQ(list->caption(), QLatin1String(c.caption));
        EXPECT_TRUE(list->queryRange());
    }
}

TEST_F(PickListCreateTest, WithoutVoiceDataTheArpeggioListHasNoAddress)
{
    // The object is replaced after GP_initialize, so the list must look for the voice data when it
    // is created, not earlier.
    api->setQSelf(new QObject);
    const auto list = create<ListSelectIEditorExtensions>(10);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->memAddr().isEmpty());
}

TEST_F(PickListCreateTest, EachWaveListIdStandsForItsElementOrTheDrumKey)
{
    constexpr short kBlock = 0x41;
    constexpr short kParam = 3;
    api->addName(QStringLiteral("kNormalElement/kNrmElmWaveNumber"), kBlock, kParam);
    api->addName(QStringLiteral("kDrumKey/kDrmKeyWaveNumber"), 0x47, kParam);
    data->drumKey = 9;
    api->addParam(0x47, kParam, 9, 0, 9, 9);
    // Element index n holds wave n + 1.
    for (short element = 0; element < 4; ++element)
        api->addParam(kBlock, kParam, element, 0, 9, element + 1);
    // Id 38 stands for the current drum key, number 9, which holds wave 9. Ids 42 to 45 stand for
    // elements 1 to 4: id 44 reads element index 2, which holds 3, so row 3 is current.
    const struct {
        int id;
        int wave;
    } cases[] = {{38, 9}, {42, 1}, {43, 2}, {44, 3}, {45, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto list = create<WaveListIEditorExtensions>(c.id);
        ASSERT_NE(list, nullptr);
        list->EX_postInitialize(api);
        // Ownership is given up because the dialog deletes itself after running; a unique_ptr
        // still holding it would delete it twice.
        runPickList(list.release(), [&c](WaveListIEditorExtensions& shown) {
            EXPECT_EQ(shown.form().get<VListBox>("WaveListBox")->currentRow(), c.wave);
        });
    }
}

TEST_F(PickListCreateTest, EachPartVoiceIdListsThatPartsVoiceNames)
{
    api->addName(QStringLiteral("kDrumKey/kDrmKeyVoiceNumber"), 0x47, 0x08);
    // The bank sits above the low 16 bits: 63 << 16 is 0x3F0000, which matches the msb 63 and lsb
    // 0 of the bank set up next.
    api->addParam(0x47, 0x08, 0, 0, 0xFFFFFF, 63 << 16);
    data->banks = {{QStringLiteral("PRE1"), 0, 63, 0}};
    // The part is the id minus 17, so these two ids test parts 0 and 15.
    for (const int id : {17, 32}) {
        SCOPED_TRACE(id);
        const short part = short(id - 17);
        // The second text is empty, and the expected list has no row for it.
        api->addParam(0, 63, part, 0, 127, 0, {QStringLiteral("Part %1").arg(part), QString()});
        auto list = create<DialogsIEditorExtensions<VoiceList>>(id);
        ASSERT_NE(list, nullptr);
        list->EX_postInitialize(api);
        runPickList(list.release(), [part](DialogsIEditorExtensions<VoiceList>& shown) {
            EXPECT_EQ(entryTexts(*shown.form().get<VListBox>("VoiceListBox")),
                      QStringList{QStringLiteral("Part %1").arg(part)});
        });
    }
}

} // namespace
