// The units of a total recall and the list the recall logic keeps of them.
#include "core/control/RecallFeatures.h"

#include "core/control/CBulk.h"
#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/control/RecallLogic.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeRecallHost.h"
#include "tests/support/ProgressRecorder.h"
#include "tests/support/ShippedSet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A set whose bulk-out list names three banks and nothing else.
const QList<QPair<QByteArray, QByteArray>> kThreeBanks = {
    {"[bulk_out_list]\r\nsize=7\r\n0=Multi,1,0\r\n1=Normal User 1,1,1\r\n2=Normal User 2,1,2\r\n3=Drum User,1,3\r\n"
     "4=Plug-in 1 User,1,4\r\n5=Plug-in 2 User,1,5\r\n6=All,5,1,2,3,4,5",
     "[bulk_out_list]\r\nsize=3\r\n0=Normal User 1,1,1\r\n1=Normal User 2,1,2\r\n2=Drum User,1,3"}};

// Each test gets a fresh facade over its own copy of the shipped set, with the bulk-out list cut
// to three banks, and a logic initialised from that facade. No device link is opened: the tests
// ask the logic for its units by name or by list order and call them directly. An assertion that
// fails in SetUp keeps the test body from running, so the bodies use the memory and the logic
// unchecked.
class RecallFeatures : public HubTest {
protected:
    void SetUp() override
    {
        const QString path = shippedWith(folder, kThreeBanks);
        ASSERT_FALSE(path.isEmpty());
        memory = std::make_unique<CSynthMemory>(nullptr, path);
        ASSERT_NE(memory->GetMainPrmCtrl(), nullptr);
        logic.initialise(memory.get());
    }

    // Members are destroyed in reverse order: the logic goes before the memory it was initialised
    // from, and the folder outlives both.
    QTemporaryDir folder;
    std::unique_ptr<CSynthMemory> memory;
    RecallLogic logic;
};

TEST_F(RecallFeatures, InitialiseListsMultiCurrentTheBanksThenHeaderFooterAndInclude)
{
    QStringList names;
    for (const auto& feature : logic.features())
        names << feature->name();
    // The set's list holds only the three bank rows, so "Multi" and "Current" at the front and the
    // three multiple_ units at the end do not come from it.
    EXPECT_EQ(names,
              QStringList({"Multi",
                           "Current",
                           "Normal User 1",
                           "Normal User 2",
                           "Drum User",
                           "multiple_header",
                           "multiple_footer",
                           "multiple_includefeature"}));
    // A second call keeps the list.
    logic.initialise(memory.get());
    // Still eight entries, not sixteen.
    EXPECT_EQ(logic.features().size(), size_t(names.size()));
    EXPECT_FALSE(logic.find_feature("Multi")->needMultipleBulkControl());
    EXPECT_FALSE(logic.find_feature("Current")->needMultipleBulkControl());
    EXPECT_TRUE(logic.find_feature("Drum User")->needMultipleBulkControl());
    EXPECT_EQ(logic.find_feature(nullptr), nullptr);
}

// Mask bit i names entry i of the recall name table; "Multi" is never there.
TEST_F(RecallFeatures, MaskBitsSelectFeaturesByName)
{
    // The bank index is the table position less one, as "Current" holds position 0: bit 8 is
    // position 3, "Drum User", bank 2. Bit 16 is position 4, a name this set's list lacks, so the
    // lookup gives null.
    const struct {
        unsigned bit;
        const char* name;
        int bankIndex; // -1: not a bank
    } cases[] = {{1, "Current", -1}, {2, "Normal User 1", 0}, {8, "Drum User", 2}, {16, nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bit);
        int i = 0;
        // Ends only for a value with exactly one bit set; a new case with 0 or a combined mask
        // would shift past the width of the integer.
        while ((1u << i) != c.bit)
            ++i;
        recall_feature* feature = logic.find_feature(RecallLogic::kRecallNames[i]);
        if (!c.name) {
            EXPECT_EQ(feature, nullptr);
            continue;
        }
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->name(), QString::fromLatin1(c.name));
        // The cast is what tells a bank from the other units: "Current" gives null here and so
        // counts as -1.
        auto* bank = dynamic_cast<recall_voice_bank*>(feature);
        EXPECT_EQ(bank ? bank->index() : -1, c.bankIndex);
    }
    for (const char* name : RecallLogic::kRecallNames)
        EXPECT_STRNE(name, "Multi");
}

TEST_F(RecallFeatures, DescriptionAlwaysListsTheSixNames)
{
    // Both plug-in banks are named although this set has neither, so the text does not follow the
    // loaded list.
    EXPECT_EQ(logic.description_string(),
              QStringLiteral("All;Current;Normal User 1;Normal User 2;Drum User;Plug-in 1 User;Plug-in 2 User"));
    EXPECT_EQ(logic.preferred_feature(), 1);
}

TEST_F(RecallFeatures, IncludeFeatureRunsHeaderFeaturesFooterAndFollowsSections)
{
    auto* include = dynamic_cast<recall_includefeature*>(logic.find_feature(RecallLogic::STR_INCLUDEFEATURE));
    ASSERT_NE(include, nullptr);
    recall_feature* first = logic.find_feature("Normal User 1");
    recall_feature* second = logic.find_feature("Drum User");
    include->Attach({first, second});
    // The units are compared by pointer, so the queue must hold the logic's own units, in the
    // order they were attached.
    const recall_queue expected = {logic.find_feature(RecallLogic::STR_MULTIPLE_HEADER),
                                   first,
                                   second,
                                   logic.find_feature(RecallLogic::STR_MULTIPLE_FOOTER)};
    EXPECT_EQ(include->runQueue(), expected);

    EXPECT_TRUE(include->IsThereIncludedFeature());
    EXPECT_EQ(include->GetIncludedName(), "Normal User 1");
    // The argument counts the attached units, not the queue entries, so the header is left out: 0
    // is "Normal User 1", already current, hence false.
    EXPECT_FALSE(include->CheckUpdateItem(0));
    EXPECT_TRUE(include->CheckUpdateItem(1));
    EXPECT_EQ(include->GetIncludedName(), "Drum User");
    EXPECT_TRUE(include->IsThereRemainingFeature());
    // With two units attached, 2 lies past the last one: it still counts as a change, but leaves
    // an empty name and nothing remaining.
    EXPECT_TRUE(include->CheckUpdateItem(2));
    EXPECT_EQ(include->GetIncludedName(), QString());
    EXPECT_FALSE(include->IsThereRemainingFeature());

    // Nothing attached: an empty run queue.
    include->Attach({});
    // Not even the header and footer are queued.
    EXPECT_TRUE(include->runQueue().empty());
    EXPECT_FALSE(include->IsThereRemainingFeature());
}

// A header run on download would leave a multiple bulk open that the footer
// then closes; on download it opens nothing.
TEST_F(RecallFeatures, HeaderAndFooterDoNothingOnDownload)
{
    CBulk& bulk = memory->GetLibraryPrmCtrl()->GetBulk();
    EXPECT_EQ(logic.find_feature(RecallLogic::STR_MULTIPLE_HEADER)->recall(memory.get(), false, nullptr), 1);
    // The header's recall answers 1 in both directions, so the footer's own answer is the
    // evidence: 0 here because no multiple bulk was open, 1 after the upload header below.
    EXPECT_EQ(memory->sendMultipleBulkFooter(nullptr), 0);
    EXPECT_EQ(logic.find_feature(RecallLogic::STR_MULTIPLE_FOOTER)->recall(memory.get(), false, nullptr), 1);
    EXPECT_EQ(bulk.GetState(), CBulk::kIdle);

    EXPECT_EQ(logic.find_feature(RecallLogic::STR_MULTIPLE_HEADER)->recall(memory.get(), true, nullptr), 1);
    EXPECT_EQ(memory->sendMultipleBulkFooter(nullptr), 1);
}

TEST_F(RecallFeatures, EveryRecallWithoutFacadeDoesNothingAndAnswersOne)
{
    for (const auto& feature : logic.features()) {
        EXPECT_EQ(feature->recall(nullptr, true, nullptr), 1);
        EXPECT_EQ(feature->recall(nullptr, false, nullptr), 1);
    }
}

// A mask that selects nothing moves nothing and says so.
TEST_F(RecallFeatures, AMaskSelectingNothingFailsAtOnce)
{
    FakeRecallHost host(memory.get());
    ProgressRecorder recorder;
    // Hides the fixture's logic on purpose of a clean start: this one gets no initialise call
    // before its recall.
    RecallLogic logic;
    EXPECT_EQ(logic.recall(16, &host, false, &recorder, 5), 1);
    // Nothing waits for an end here, so the error and the completion must be reported before
    // recall returns.
    ASSERT_EQ(recorder.errors().size(), 1u);
    EXPECT_EQ(recorder.errors().front().code, RecallLogic::kRecallFailed);
    EXPECT_TRUE(recorder.progress().empty());
    // The first flag is the direction, false for a download; the other two stay false as nothing
    // was replaced.
    EXPECT_EQ(host.receiver.completions(), (std::vector<std::tuple<bool, bool, bool>>{{false, false, false}}));
    EXPECT_EQ(host.slotSignalCalls().back(), false);
}

// The memory interface builds its recall with the banks of its model, in
// the GUI thread, and frees it with itself.
TEST_F(RecallFeatures, TheMemoryInterfaceOwnsARecallWithItsBanks)
{
    // The full shipped set, not the three-bank copy, so "Plug-in 2 User" and the All row can be
    // found.
    TalvoIMemAPI* api = TalvoIMemAPITestAccess::Create(kShippedFolder);
    ASSERT_NE(api, nullptr);
    RecallLogic* recall = api->recallLogic();
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->thread(), QCoreApplication::instance()->thread());
    EXPECT_NE(recall->find_feature("Plug-in 2 User"), nullptr);
    EXPECT_NE(recall->find_feature(RecallLogic::kAllName), nullptr);
    IRecallHost* host = api;
    EXPECT_EQ(host->memory(), api->memory());
    // An answer of 0 means this was the last reference; recall and host must not be used after it.
    EXPECT_EQ(api->Release(), 0u);
}

} // namespace
