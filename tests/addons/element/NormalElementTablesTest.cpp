// The normal element form checked as data: its rows, the parameters they
// bind in the shipped set, geometry, tab chain and pictures.
#include "addons/element/forms/NormalElementForm.h"

#include "addons/shared/images/ImageCatalogue.h"
#include "tests/support/VoiceEditFixture.h"

#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace NormalElementForms;

// Optional text in the tables is a null pointer. It becomes an empty string here, so names and
// addresses can be compared without a null check each time.
QString text(const char* s)
{
    return QString::fromLatin1(s ? s : "");
}

// Tells whether the form's init step hides this row's control and takes away its binding. Names
// are compared as text, because equal literals need not share one address.
bool emptiedByInit(const FormRow& row)
{
    for (const FormInitAdjustment& adjustment : kInitAdjustments)
        if (adjustment.action == FormAdjustment::HideUnbind && text(adjustment.control) == text(row.name))
            return true;
    return false;
}

const QRect kWindow(0, 0, kWindowWidth, kWindowHeight);

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

// Four of the sixteen rows drop out, either for having no address or because init empties them.
// Twelve controls on nine addresses means that some parameters are shown by more than one control.
TEST(NormalElementTables, SixteenRowsBindTwelveControlsOnNineAddresses)
{
    EXPECT_EQ(std::size(kRows), 16u);
    int bound = 0;
    QSet<QString> addresses;
    for (const FormRow& row : kRows) {
        if (!row.address || emptiedByInit(row))
            continue;
        ++bound;
        addresses.insert(text(row.address));
    }
    EXPECT_EQ(bound, 12);
    EXPECT_EQ(addresses.size(), 9);
}

TEST(NormalElementTables, EveryAddressResolvesButTheOneInitEmpties)
{
    for (const FormRow& row : kRows) {
        if (!row.address)
            continue;
        // Checked in both directions: a live row must resolve, and a row that init empties must
        // not. If its address began to resolve, this would fail and the adjustment would need
        // another look.
        const bool resolves = VoiceEditFixture::resolve(text(row.address)).has_value();
        EXPECT_EQ(resolves, !emptiedByInit(row)) << row.name << " on " << row.address;
    }
    // These addresses are held outside the rows, so the loop above does not reach them.
    for (const FormNotifier& notifier : {kWaveNumber, kEQType, kFilterType})
        EXPECT_TRUE(VoiceEditFixture::resolve(text(notifier.address))) << notifier.address;
    EXPECT_TRUE(VoiceEditFixture::resolve(text(kEQGraphAddress)));
}

TEST(NormalElementTables, ControlsAndGraphsLieInsideTheWindow)
{
    // Rectangles are measured from the window's top left corner, and contains also accepts one
    // that touches the edge.
    for (const FormRow& row : kRows) {
        EXPECT_TRUE(kWindow.contains(rectOf(row.rect))) << row.name;
        EXPECT_EQ(text(row.parent), text(kPanel.name)) << row.name;
    }
    for (const GraphRow& graph : kGraphs)
        EXPECT_TRUE(kWindow.contains(rectOf(graph.rect))) << graph.name;
}

TEST(NormalElementTables, TheTabChainNamesEveryControlOnce)
{
    QSet<QString> names;
    for (const FormRow& row : kRows)
        names.insert(text(row.name));
    QSet<QString> chained;
    // The check in the loop catches a chained name that no row has; the comparison after it
    // catches a row that the chain leaves out.
    for (const char* name : kTabChain) {
        EXPECT_TRUE(names.contains(text(name))) << name;
        chained.insert(text(name));
    }
    EXPECT_EQ(chained, names);
}

TEST(NormalElementTables, EveryPictureIsInTheCatalogueWithItsFrames)
{
    for (const FormRow& row : kRows) {
        if (!row.extras.image)
            continue;
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(text(row.extras.image));
        ASSERT_NE(entry, nullptr) << row.extras.image;
        // The frame count is written both in the row and in the catalogue, so a change to one has
        // to be made in the other.
        EXPECT_EQ(entry->frames, row.extras.frameCount) << row.extras.image;
    }
    for (int element = 1; element <= 4; ++element) {
        // The element number is filled into the pattern to give each element its own panel, which
        // must be exactly as large as the window.
        const ImageCatalogue::Entry* panel = ImageCatalogue::find(text(kPanelPattern).arg(element));
        ASSERT_NE(panel, nullptr) << element;
        EXPECT_EQ(panel->size, kWindow.size());
    }
}

} // namespace
