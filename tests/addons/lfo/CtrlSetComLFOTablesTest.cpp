// The common controller-set and LFO form checked as data: its rows by kind,
// the parameters they bind in the shipped set, the geometry before and after
// the window's adjustments, the radio values and the tab chain.
#include "addons/lfo/forms/CtrlSetComLFOForm.h"

#include "addons/shared/images/ImageCatalogue.h"
#include "tests/support/VoiceEditFixture.h"

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace CtrlSetComLFOForms;

// A row without a parent or an address holds a null pointer, which becomes an empty string here,
// so the checks below can use isEmpty for both.
QString text(const char* s)
{
    return QString::fromLatin1(s ? s : "");
}

QRect rectOf(const FormRect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

// Containment counts the edges as inside, so a control flush with the right or bottom border still
// passes.
const QRect kWindow(0, 0, kWindowWidth, kWindowHeight);

// A control as the window holds it once its adjustments are made.
struct Placed {
    FormKind kind;
    QString parent;
    // Relative to the parent where there is one, otherwise to the window.
    QRect rect;
    QString address;
    int radioValue = kFormKindDefault;
    bool hidden = false;
    // Starts true for radio buttons and false for other kinds. Leaving the group clears this flag
    // but not the parent, so the radio's position is still measured from its frame.
    bool inGroup = false;
};

// The adjustments read the way the builder applies them, over the rows.
QHash<QString, Placed> afterInit()
{
    QHash<QString, Placed> placed;
    // Entries are keyed by control name, so a repeated name would overwrite the earlier row.
    // NamesAreUniqueAndParentsComeFirst guards against that.
    for (const FormRow& row : kRows)
        placed.insert(text(row.name),
                      {row.kind,
                       text(row.parent),
                       rectOf(row.rect),
                       text(row.address),
                       row.extras.radioValue,
                       false,
                       row.kind == FormKind::RadioButton});
    // Adjustments run in table order and add up on the same entry, and a later one of the same
    // kind replaces the earlier result. An RB radio, for example, ends up hidden, without an
    // address and out of its group.
    for (const FormInitAdjustment& adjustment : kInitAdjustments) {
        auto found = placed.find(text(adjustment.control));
        if (found == placed.end()) {
            // An unknown name fails the test without stopping the loop, so one run reports each
            // wrong name.
            ADD_FAILURE() << "an adjustment names no control: " << adjustment.control;
            continue;
        }
        switch (adjustment.action) {
        case FormAdjustment::Geometry:
            found->rect = rectOf(adjustment.rect);
            break;
        // Hiding here also drops the address, while plain Hide below keeps it. The address test
        // then requires that a hidden control has none left.
        case FormAdjustment::HideUnbind:
            found->address.clear();
            found->hidden = true;
            break;
        case FormAdjustment::Hide:
            found->hidden = true;
            break;
        case FormAdjustment::RadioValue:
            found->radioValue = adjustment.value;
            break;
        case FormAdjustment::LeaveGroup:
            found->inGroup = false;
            break;
        }
    }
    return placed;
}

// Where a control lies in the window: a radio lies in its group.
QRect inWindow(const QHash<QString, Placed>& placed, const Placed& control)
{
    // A radio's rectangle is moved by its group's top left corner. The FC1 radio of set 2, at x 24
    // in a group at (30, 72), lies at (54, 72) in the window.
    if (control.parent.isEmpty())
        return control.rect;
    return control.rect.translated(placed.value(control.parent).rect.topLeft());
}

TEST(CtrlSetComLFOTables, RowsByKind)
{
    struct Case {
        FormKind kind;
        std::size_t count;
    };
    const Case cases[] = {
        {FormKind::Dial, 9},
        {FormKind::TextSlider, 24},
        {FormKind::Popup, 17},
        {FormKind::RadioButton, 60},
        {FormKind::OnOffButton, 37},
        {FormKind::Group, 6},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(countOf(c.kind), c.count) << static_cast<int>(c.kind);
        total += c.count;
    }
    // The counts add up as 9 + 24 + 17 + 60 + 37 + 6 = 153. Comparing the sum with the table's
    // size as well catches a row of a kind that is not listed above.
    EXPECT_EQ(total, 153u);
    EXPECT_EQ(std::size(kRows), total);
}

TEST(CtrlSetComLFOTables, NamesAreUniqueAndParentsComeFirst)
{
    // Filled in row order, so finding a parent here proves that its row came earlier. A row's own
    // name goes in after its checks.
    QSet<QString> made;
    for (const FormRow& row : kRows) {
        EXPECT_FALSE(made.contains(text(row.name))) << row.name;
        // Only the radios sit in a group, and in the group of their set.
        if (row.kind == FormKind::RadioButton) {
            EXPECT_TRUE(made.contains(text(row.parent))) << row.name;
            // Sets are numbered 1 to 6, so the last character is the whole set number: CSetFC1_3
            // belongs in buttonGroupCSet3.
            EXPECT_EQ(text(row.parent).right(1), text(row.name).right(1)) << row.name;
        } else {
            EXPECT_EQ(row.parent, nullptr) << row.name;
        }
        made.insert(text(row.name));
    }
}

TEST(CtrlSetComLFOTables, EveryRowLiesInsideItsParent)
{
    QHash<QString, QRect> rects;
    for (const FormRow& row : kRows) {
        // A child's rectangle is relative to its parent, so the parent is taken at the origin with
        // its size alone. A parent not yet seen yields an empty rectangle, which contains nothing
        // and fails the check.
        const QRect parent = row.parent ? QRect(QPoint(0, 0), rects.value(text(row.parent)).size()) : kWindow;
        EXPECT_TRUE(parent.contains(rectOf(row.rect))) << row.name;
        rects.insert(text(row.name), rectOf(row.rect));
    }
}

TEST(CtrlSetComLFOTables, AfterInitEveryShownControlLiesInsideTheWindow)
{
    const QHash<QString, Placed> placed = afterInit();
    for (auto it = placed.begin(); it != placed.end(); ++it) {
        // Hidden controls may lie anywhere, as they are not seen.
        if (it->hidden)
            continue;
        EXPECT_TRUE(kWindow.contains(inWindow(placed, *it))) << it.key().toStdString();
        if (!it->parent.isEmpty()) {
            // Being inside the window is not enough for a radio: its frame would clip whatever
            // sticks out of it.
            EXPECT_TRUE(QRect(QPoint(0, 0), placed.value(it->parent).rect.size()).contains(it->rect))
                << it.key().toStdString();
        }
    }
    // The graph is not one of the rows, so its rectangle is checked on its own.
    EXPECT_TRUE(kWindow.contains(rectOf(kGraphRect)));
}

TEST(CtrlSetComLFOTables, HundredTenAddressesOfWhichInitEmptiesTwentyThree)
{
    int addressed = 0;
    for (const FormRow& row : kRows)
        addressed += row.address ? 1 : 0;
    EXPECT_EQ(addressed, 110);

    const QHash<QString, Placed> placed = afterInit();
    int hidden = 0;
    int bound = 0;
    QSet<QString> addresses;
    for (const Placed& control : placed) {
        hidden += control.hidden ? 1 : 0;
        if (control.hidden) {
            EXPECT_TRUE(control.address.isEmpty());
        }
        if (!control.address.isEmpty()) {
            ++bound;
            addresses.insert(control.address);
        }
    }
    EXPECT_EQ(hidden, 23);
    EXPECT_EQ(bound, 87);
    // Fewer addresses than bound controls, because controls share parameters: the nine shown
    // radios of a set, for instance, have one source address between them. 110 addressed rows less
    // 23 emptied ones leave the 87 bound.
    EXPECT_EQ(addresses.size(), 30);
}

// Only controls init empties may name a parameter this model lacks.
TEST(CtrlSetComLFOTables, EveryBoundAddressResolvesInTheShippedSet)
{
    const QHash<QString, Placed> placed = afterInit();
    QSet<QString> unresolved;
    for (const FormRow& row : kRows) {
        if (!row.address)
            continue;
        const std::optional<VoiceEditFixture::Parameter> parameter = VoiceEditFixture::describe(text(row.address));
        // Both parts are needed: the lookup has to yield a parameter, and that parameter has to be
        // marked as described.
        const bool resolves = parameter && parameter->described;
        const bool emptied = placed.value(text(row.name)).address.isEmpty();
        EXPECT_TRUE(resolves || emptied) << row.name << " on " << row.address;
        // The part after the first slash is kept, and the set folds the four elements' controls on
        // one parameter into a single name.
        if (!resolves)
            unresolved.insert(text(row.address).section(QLatin1Char('/'), 1));
    }
    // The comparison is exact, so a listed parameter that starts to resolve fails here just as a
    // new unresolved one does.
    EXPECT_EQ(unresolved,
              QSet<QString>({"kNrmComLFORandomSpeedDepth",
                             "kNrmElmLFOPhaseOffset",
                             "kNrmElmLFODepth1",
                             "kNrmElmLFODepth2",
                             "kNrmElmLFODepth3"}));
}

TEST(CtrlSetComLFOTables, SourceRadiosAfterInit)
{
    struct Case {
        const char* stem;
        int value;
        int x; // in the group; -1: hidden and out of the group
    };
    // RB shares the value 6 with FC1, which causes no clash because RB is out of the group. The
    // nine shown radios are 23 wide and step by 24, closing the gap RB would leave: MW is at 144
    // and AS1 follows at 168. The last ends at 192 + 23 = 215, the group's width.
    const Case cases[] = {
        {"FS", 5, 0},
        {"FC1", 6, 24},
        {"FC2", 4, 48},
        {"BC", 7, 72},
        {"AT", 3, 96},
        {"PB", 0, 120},
        {"MW", 1, 144},
        {"RB", 6, -1},
        {"AS1", 8, 168},
        {"AS2", 9, 192},
    };
    const QHash<QString, Placed> placed = afterInit();
    for (int set = 1; set <= 6; ++set) {
        const QString source = QStringLiteral("FEkNormalCommonController/kNrmComCtrlSrc%1").arg(set);
        const Placed group = placed.value(QStringLiteral("buttonGroupCSet%1").arg(set));
        // Groups are 30 pixels apart from y 42 on, so set 3 lies at 42 + 60 = 102.
        EXPECT_EQ(group.rect, QRect(30, 42 + 30 * (set - 1), 215, 13)) << set;
        for (const Case& c : cases) {
            const QString name = QStringLiteral("CSet%1_%2").arg(QString::fromLatin1(c.stem)).arg(set);
            // Fatal, because value() on a missing name returns a default entry and the checks
            // below would then report misleading differences.
            ASSERT_TRUE(placed.contains(name)) << name.toStdString();
            const Placed radio = placed.value(name);
            EXPECT_EQ(radio.parent, QStringLiteral("buttonGroupCSet%1").arg(set));
            EXPECT_EQ(radio.radioValue, c.value) << name.toStdString();
            EXPECT_EQ(radio.hidden, c.x < 0) << name.toStdString();
            EXPECT_EQ(radio.inGroup, c.x >= 0) << name.toStdString();
            EXPECT_EQ(radio.address, c.x < 0 ? QString() : source) << name.toStdString();
            if (c.x >= 0) {
                EXPECT_EQ(radio.rect, QRect(c.x, 0, 23, 13)) << name.toStdString();
            }
        }
    }
}

TEST(CtrlSetComLFOTables, LFODestinationRowsMeetTheBackground)
{
    struct Case {
        const char* name;
        int y;
    };
    // Just the vertical position is compared. The dials are taller than the other controls and
    // start higher to line up with them: cDial1_4 at 321 goes with cPullDownMenu1_7_2 at 328.
    const Case cases[] = {
        {"CCtrlDepth_7", 297},
        {"cDial1_3", 289},
        {"CLFOEl4", 296},
        {"cDial1_4", 321},
        {"cPullDownMenu1_7_2", 328},
        {"CLFOEl1_3", 358},
        {"CCtrlDepth_7_2_2", 359},
    };
    const QHash<QString, Placed> placed = afterInit();
    for (const Case& c : cases)
        EXPECT_EQ(placed.value(text(c.name)).rect.y(), c.y) << c.name;
}

// The chain as the window's designer ordered it, written out independently
// of the rows.
QStringList expectedTabChain()
{
    // Written out because the names follow no single pattern: the dial of set 3 is cDial1_2_2
    // while its slider is CCtrlDepth_3. The destination table below is irregular in the same way.
    const char* const setControls[6][3] = {
        {"CCtrlDepth", "cDial1", "cPullDownMenu1"},
        {"CCtrlDepth_2", "cDial1_2", "cPullDownMenu1_2"},
        {"CCtrlDepth_3", "cDial1_2_2", "cPullDownMenu1_3"},
        {"CCtrlDepth_4", "cDial1_2_2_2", "cPullDownMenu1_4"},
        {"CCtrlDepth_5", "cDial1_2_2_2_2", "cPullDownMenu1_5"},
        {"CCtrlDepth_6", "cDial1_2_2_2_2_2", "cPullDownMenu1_6"},
    };
    const char* const destinationControls[3][3] = {
        {"CCtrlDepth_7", "cDial1_3", "cPullDownMenu1_7"},
        {"CCtrlDepth_7_2", "cDial1_4", "cPullDownMenu1_7_2"},
        {"CCtrlDepth_7_2_2", "cDial1_5", "cPullDownMenu1_7_3"},
    };
    // The first set or destination has no suffix, so element 2 gives CSetEl2 for set 1 and
    // CSetEl2_2 for set 2. Destinations use the first three entries.
    const QString suffix[] = {QString(), "_2", "_3", "_4", "_5", "_6"};
    QStringList chain;
    // A set adds ten radios, three controls and four switches, 17 names, so the six sets make 102.
    // The eight common controls, four phase offsets and three destinations of 11 names bring the
    // chain to 147.
    for (int set = 1; set <= 6; ++set) {
        for (const char* stem : {"FS", "FC1", "FC2", "BC", "AT", "PB", "MW", "RB", "AS1", "AS2"})
            chain << QStringLiteral("CSet%1_%2").arg(QString::fromLatin1(stem)).arg(set);
        for (const char* name : setControls[set - 1])
            chain << text(name);
        for (int element = 1; element <= 4; ++element)
            chain << QStringLiteral("CSetEl%1").arg(element) + suffix[set - 1];
    }
    chain << "cPullDownMenu1_7_4"
          << "CCtrlDepth_7_4"
          << "cPullDownMenu1_7_4_2_2"
          << "cPullDownMenu1_7_4_2_3"
          << "cPullDownMenu1_7_4_2_4"
          << "CCtrlDepth_7_4_2"
          << "CCtrlDepth_LFORandomSpeedDepth"
          << "cOnOffButton1";
    for (int element = 1; element <= 4; ++element)
        chain << QStringLiteral("cPullDownMenu_LFOPhaseOffset_%1").arg(element);
    for (int destination = 1; destination <= 3; ++destination) {
        for (const char* name : destinationControls[destination - 1])
            chain << text(name);
        for (int element = 1; element <= 4; ++element)
            chain << QStringLiteral("CLFOEl%1").arg(element) + suffix[destination - 1];
        // Here the destination comes before the element in the name, the reverse of the CLFOEl
        // switches just above.
        for (int element = 1; element <= 4; ++element)
            chain << QStringLiteral("CCtrlDepth_LFODepth%1_%2").arg(destination).arg(element);
    }
    return chain;
}

TEST(CtrlSetComLFOTables, TheTabChainVisitsEveryControlButTheGroups)
{
    QStringList chain;
    for (const char* name : kTabChain)
        chain << text(name);
    EXPECT_EQ(chain.size(), 147);
    EXPECT_EQ(chain, expectedTabChain());
    QSet<QString> rows;
    for (const FormRow& row : kRows)
        if (row.kind != FormKind::Group)
            rows.insert(text(row.name));
    // The list comparison settles the order and this one the coverage. With 147 entries for 153 -
    // 6 rows, equal sets also mean that no control is visited twice.
    EXPECT_EQ(QSet<QString>(chain.begin(), chain.end()), rows);
}

// A strip's frames are as high as the control that shows one of them.
TEST(CtrlSetComLFOTables, EveryPictureIsInTheCatalogueWithItsFrames)
{
    for (const FormRow& row : kRows) {
        if (!row.extras.image)
            continue;
        const ImageCatalogue::Entry* entry = ImageCatalogue::find(text(row.extras.image));
        // Fatal, since the entry is dereferenced on the next lines.
        ASSERT_NE(entry, nullptr) << row.extras.image;
        EXPECT_EQ(entry->frames, row.extras.frameCount) << row.extras.image;
        EXPECT_EQ(entry->frameHeight(), row.rect.h) << row.name;
    }
    // Background pictures have no frame count or height to compare, so being in the catalogue is
    // enough.
    for (const FormPalette& palette : kPalettes)
        EXPECT_NE(ImageCatalogue::find(text(palette.backgroundPicture)), nullptr) << palette.name;
}

} // namespace
