#include "core/remote/CRemoteCtrlMng.h"

#include "tests/core/remote/LargeDescriptions.h"
#include "tests/core/remote/MemoryCeiling.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The reader keeps one copy of each section and a parse of the file: a few
// times the file's size. A copy per naming entry would take gigabytes.
constexpr std::size_t kCeiling = 64 * 1024 * 1024;
// Many times what a reading of the file takes, even under the sanitizers; a
// scan of the window list per tree leaf takes longer still.
constexpr int kCpuSeconds = 4;
constexpr qsizetype kMaxDescriptionSize = 1024 * 1024;

class CRemoteCtrlMngLargeDescriptionTest : public ::testing::TestWithParam<LargeShape> {};

std::string ShapeName(const ::testing::TestParamInfo<LargeShape>& info)
{
    static const char* const kNames[] = {"SharedStyle", "SharedForm", "WideTree"};
    return kNames[int(info.param)];
}

// Whether every entry naming the shared section got all of it: the last
// style entry its pairs, the last window its form's lines, the wide tree's
// every leaf the last window.
bool EveryEntryShares(LargeShape shape, RemoteCtrlMngPeer& peer)
{
    switch (shape) {
    case LargeShape::SharedStyle:
        return peer.dispStyle().back() && peer.dispStyle().back()->vStyle.size() > 1000;
    case LargeShape::SharedForm:
        return peer.windowInfo().back().pMultiEditForm && peer.windowInfo().back().pMultiEditForm->vParam.size() > 1000;
    case LargeShape::WideTree: {
        const WindowTreeList* leaves = peer.topWindowTree().back().pTree.get();
        const int last = int(peer.windowInfo().size()) - 1;
        return leaves && leaves->size() > 1000
               && std::all_of(leaves->begin(), leaves->end(), [last](const windowTreeStruct& leaf) {
                      return leaf.nWindowNo == last;
                  });
    }
    }
    return false;
}

} // namespace

// A description near the size limit reads whole, in memory that grows with
// the file, whichever section its entries share.
TEST_P(CRemoteCtrlMngLargeDescriptionTest, ReadsWithinAFewTimesItsSize)
{
    const QByteArray text = largeDescription(GetParam(), surfaceFixture("Q7W.tpr"));
    ASSERT_GT(text.size(), kMaxDescriptionSize * 85 / 100);
    ASSERT_LE(text.size(), kMaxDescriptionSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Q7W.tpr"));
    ASSERT_TRUE(writeAll(path, text));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("parts.ini")), surfaceFixture("parts.ini")));

    const MemoryCeiling::Outcome outcome = MemoryCeiling::Run(kCeiling, kCpuSeconds, [&] {
        RecordingDialogs dialogs;
        CRemoteCtrlMng manager;
        RemoteCtrlMngPeer peer{manager};
        peer.remoteType() = 1;
        return manager.MakeList(dir.path()) == 1 && dialogs.boxes.isEmpty() && EveryEntryShares(GetParam(), peer);
    });
    EXPECT_EQ(outcome, MemoryCeiling::kWithin);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CRemoteCtrlMngLargeDescriptionTest,
                         ::testing::Values(LargeShape::SharedStyle, LargeShape::SharedForm, LargeShape::WideTree),
                         ShapeName);
