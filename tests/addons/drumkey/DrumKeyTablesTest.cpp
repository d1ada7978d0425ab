// The drum key form's tables checked as data: counts, addresses in the
// shipped set, geometry, side tables and pictures.
#include "addons/drumkey/DrumKeyImages.h"
#include "addons/drumkey/forms/DrumKeyForm.h"
#include "addons/shared/images/ImageCatalogue.h"
#include "tests/support/VoiceEditFixture.h"

#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace DrumKeyForms;

// Optional fields of the tables may be null; they read as an empty text, so callers can compare
// and collect names without a check.
QString text(const char* s)
{
    return QString::fromLatin1(s ? s : "");
}

// The frame is added by hand because the side tables may name it though it is not looked up among
// the rows.
QSet<QString> rowNames()
{
    QSet<QString> names{text(kFrame)};
    for (const FormRow& row : kRows)
        names << text(row.name);
    return names;
}

// Compares the characters, not the pointers, since equal literals need not share an address.
// Answers null for an unknown name.
const FormRow* rowNamed(const char* name)
{
    for (const FormRow& row : kRows) {
        if (text(row.name) == text(name))
            return &row;
    }
    return nullptr;
}

} // namespace

TEST(DrumKeyTables, ThirtyControlsOfWhichTwentyFourBindTwentyTwoAddresses)
{
    EXPECT_EQ(std::size(kRows), 30u);
    int bound = 0;
    QSet<QString> addresses;
    for (const FormRow& row : kRows) {
        if (!row.address)
            continue;
        // Counts controls while the set counts distinct addresses. 24 against 22 means that two
        // bindings repeat an address already in use, and six of the 30 rows have none.
        ++bound;
        addresses << text(row.address);
    }
    EXPECT_EQ(bound, 24);
    EXPECT_EQ(addresses.size(), 22);
}

// Every control follows the current key: an "FE" address that the name
// tables resolve, as do the notifiers' addresses.
TEST(DrumKeyTables, EveryAddressFollowsTheKeyAndResolves)
{
    QStringList all;
    for (const FormRow& row : kRows) {
        if (row.address)
            all << text(row.address);
    }
    for (const FormNotifier& notifier : kNotifiers)
        all << text(notifier.address);
    // Added by hand so that the EQ type is checked whether or not a table lists it.
    all << QStringLiteral("FEkDrumKeyEQ/kDrmKeyEQType");
    for (const QString& address : all) {
        EXPECT_TRUE(address.startsWith(QLatin1String("FE"))) << qPrintable(address);
        EXPECT_TRUE(VoiceEditFixture::resolve(address).has_value()) << qPrintable(address);
    }
}

TEST(DrumKeyTables, EveryRectangleLiesInsideItsParent)
{
    // Positions are relative to the parent. A row directly on the frame is held against the
    // window, one inside a group against a rectangle at 0, 0 of the group's size: in a group 100
    // wide, a control 30 wide may start at 70 at most, wherever the group itself lies.
    const QRect window(0, 0, kWindowWidth, kWindowHeight);
    for (const FormRow& row : kRows) {
        const QRect rect(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
        QRect parent = window;
        if (text(row.parent) != text(kFrame)) {
            const FormRow* group = rowNamed(row.parent);
            // A parent other than the frame must itself be a row, and its size is needed on the
            // next line.
            ASSERT_NE(group, nullptr) << row.name;
            parent = QRect(0, 0, group->rect.w, group->rect.h);
        }
        EXPECT_TRUE(parent.contains(rect)) << row.name;
    }
    for (const FormRect& graph : {kFilterGraphRect, kEnvelopeGraphRect, kEqGraphRect})
        EXPECT_TRUE(window.contains(QRect(graph.x, graph.y, graph.w, graph.h)));
    EXPECT_TRUE(window.contains(QRect(kKeyboardRect.x, kKeyboardRect.y, kKeyboardRect.w, kKeyboardRect.h)));
}

TEST(DrumKeyTables, SideTablesNameControlsOfTheForm)
{
    const QSet<QString> names = rowNames();
    // A set, so a name listed twice in the tab chain makes it smaller than the table and fails the
    // size check at the end.
    QSet<QString> chain;
    for (const char* name : kTabChain) {
        EXPECT_TRUE(names.contains(text(name))) << name;
        chain << text(name);
    }
    for (const char* name : kHotButtons)
        EXPECT_TRUE(names.contains(text(name))) << name;
    for (const FormWindowConnection& connection : kWindowConnections)
        EXPECT_TRUE(names.contains(text(connection.sender))) << connection.sender;
    for (const FormWindowConnection& connection : kDetailConnection)
        EXPECT_TRUE(names.contains(text(connection.sender))) << connection.sender;
    // Every control that takes focus is in the chain once.
    EXPECT_EQ(chain.size(), int(std::size(kTabChain)));
}

// The add-on carries every picture the form names, each with the frame
// count its row gives.
TEST(DrumKeyTables, EveryNamedPictureIsCarriedWithItsFrameCount)
{
    const QStringList carried = DrumKeyImages::names();
    // The background and the keyboard picture are named outside the rows, so they are put in
    // first.
    QSet<QString> used{text(kFrameForm.background), text(kKeyboardImage)};
    for (const FormRow& row : kRows) {
        if (!row.extras.image) {
            EXPECT_EQ(row.extras.frameCount, 0) << row.name;
            continue;
        }
        used << text(row.extras.image);
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(text(row.extras.image));
        ASSERT_NE(entry, nullptr) << row.extras.image;
        EXPECT_EQ(entry->frames, row.extras.frameCount) << row.name;
    }
    // Equality works both ways: it fails for a picture that is used but not carried, and for one
    // that is carried but that nothing names.
    EXPECT_EQ(used, QSet<QString>(carried.begin(), carried.end()));
    for (const QString& name : used)
        EXPECT_NE(ImageCatalogue::find(name), nullptr) << qPrintable(name);
}
