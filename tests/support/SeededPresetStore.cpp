// Linked into the test programs that start the editor in their own process:
// before the first test, the preset voice store is put where the editor reads
// it, so no test meets the preset receive dialog unasked.
#include "tests/support/PresetStoreSeed.h"

#include <gtest/gtest.h>

namespace {

class SeededPresetStore : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(
            seedPresetStore(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")), QCoreApplication::applicationName()))
            << "the preset store " << kPresetStoreSeed.toStdString() << " could not be copied";
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new SeededPresetStore);

} // namespace
