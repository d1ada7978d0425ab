// The named palettes of a form: a kind's or a row's, laid over the colours
// the kind and the row set, with a picture as the background of every group.
#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/images/CatalogueCollection.h"
#include "utilities/ImageRegistry.h"

#include "tests/support/LogCapture.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Cyan and black are used only as the colours a kind sets directly, the others only in palettes. A
// colour read back therefore tells which of the two layers it came from.
constexpr FormRgb kCyan{0, 255, 255};
constexpr FormRgb kBlack{0, 0, 0};
constexpr FormRgb kWhite{255, 255, 255};
constexpr FormRgb kGrey{128, 128, 128};
constexpr FormRgb kDarkBlue{20, 20, 60};
constexpr FormRgb kLavender{158, 164, 191};

// The same name is registered with the image registry and used in the "radio" palette, so both
// sides refer to one picture.
constexpr const char kPicture[] = "talvo_TLV_OFF.png";

// Foreground differs per group; the background is a picture over dark blue.
constexpr FormPaletteColor kRadioColors[] = {
    {FormColorRole::Foreground, kWhite, kGroupActive | kGroupInactive},
    {FormColorRole::Foreground, kGrey, kGroupDisabled},
    {FormColorRole::Background, kDarkBlue},
};
// An entry without a group mask counts for the active, inactive and disabled groups alike.
constexpr FormPaletteColor kGroupColors[] = {
    {FormColorRole::Foreground, kWhite},
    {FormColorRole::Background, kLavender},
};
// Each role in its own colour, so a role mapped to another shows.
constexpr FormPaletteColor kEveryRole[] = {
    {FormColorRole::Foreground, {1, 0, 0}},
    {FormColorRole::Background, {2, 0, 0}},
    {FormColorRole::Button, {3, 0, 0}},
    {FormColorRole::Light, {4, 0, 0}},
    {FormColorRole::Midlight, {5, 0, 0}},
    {FormColorRole::Dark, {6, 0, 0}},
    {FormColorRole::Mid, {7, 0, 0}},
    {FormColorRole::Text, {8, 0, 0}},
    {FormColorRole::BrightText, {9, 0, 0}},
    {FormColorRole::ButtonText, {10, 0, 0}},
    {FormColorRole::Base, {11, 0, 0}},
    {FormColorRole::Shadow, {12, 0, 0}},
    {FormColorRole::Highlight, {13, 0, 0}},
    {FormColorRole::HighlightedText, {14, 0, 0}},
    {FormColorRole::Link, {15, 0, 0}},
    {FormColorRole::LinkVisited, {16, 0, 0}},
};

// Kinds and rows refer to these palettes by name. Only "radio" has a picture; the others leave it
// unset and give a plain background.
constexpr FormPalette kPalettes[] = {
    {"radio", kRadioColors, kPicture},
    {"group", kGroupColors},
    {"every", kEveryRole},
};

// The radio and label kinds have colours of their own as well as a palette, which shows which one
// wins. The on/off button names a palette that is not in the table above, for the test of unknown
// names.
constexpr FormKindDefaults kKinds[] = {
    {.kind = FormKind::Group, .palette = "group"},
    {.kind = FormKind::RadioButton, .textColor = kCyan, .backgroundColor = kBlack, .palette = "radio"},
    {.kind = FormKind::Label, .textColor = kCyan, .backgroundColor = kBlack, .palette = "group"},
    {.kind = FormKind::OnOffButton, .textColor = kCyan, .backgroundColor = kBlack, .palette = "nowhere"},
};

// clang-format off
constexpr FormRow kRows[] = {
    {FormKind::Group, "box", nullptr, {0, 0, 100, 20}},
    {FormKind::RadioButton, "kindRadio", "box", {0, 0, 23, 13}},
    {FormKind::RadioButton, "rowRadio", "box", {30, 0, 23, 13}, nullptr, kLookNone, {.palette = "group"}},
    {FormKind::RadioButton, "parentRadio", "box", {60, 0, 23, 13}, nullptr, kLookNone, {.flags = kFlagParentColors}},
    {FormKind::Label, "caption", nullptr, {0, 30, 60, 14}},
    {FormKind::Label, "everyLabel", nullptr, {0, 50, 60, 14}, nullptr, kLookNone, {.palette = "every"}},
    {FormKind::OnOffButton, "lostKind", nullptr, {0, 70, 40, 11}},
    {FormKind::OnOffButton, "lostRow", nullptr, {50, 70, 40, 11}, nullptr, kLookNone, {.palette = "missing"}},
};
// clang-format on

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The result is fully opaque, and comparing two QColor values is exact, so a difference of 1 in
// one channel fails a check.
QColor colorOf(const FormRgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The whole form is built before each test, and the tests read the finished controls. setTexts is
// never called, so colours have to be in place once addRows returns.
class FormPaletteTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Rows look for palettes by name and a palette for its picture by name. Both therefore
        // have to be known before addRows, as no later step here would apply them.
        ImageRegistry::instance().addCollection(&pictures);
        builder.setPalettes(kPalettes);
        builder.addRows(kRows);
    }
    // The registry holds the address of a member of this fixture. TearDown runs before the members
    // are destroyed, so the collection is removed while it still exists.
    void TearDown() override { ImageRegistry::instance().removeCollection(&pictures); }

    QWidget* built(const char* name) const
    {
        // A missing control is recorded under its name and null is still returned. The ASSERT
        // macros cannot be used here, because they need a function that returns nothing.
        QWidget* control = builder.find(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    CatalogueCollection pictures{QStringList{QString::fromLatin1(kPicture)}};
    // The capture starts with the fixture, before SetUp builds the rows, so warnings raised during
    // the build are in it.
    LogCapture log{"vorn.form"};
    QWidget window;
    FormBuilder builder{&window, "FormPaletteTest", kKinds};
};

TEST_F(FormPaletteTest, KindPaletteGivesEachGroupItsColoursAndThePictureOverTheBackground)
{
    QWidget* radio = built("kindRadio");
    // The picture comes from the registry by the same name the palette uses. If it were null, the
    // comparison below would say nothing, so the test stops first.
    const QImage picture = ImageRegistry::instance().pixmap(QString::fromLatin1(kPicture)).toImage();
    ASSERT_FALSE(picture.isNull());
    for (QPalette::ColorGroup group : kGroups) {
        const QBrush background = radio->palette().brush(group, QPalette::Window);
        // A textured brush keeps a colour beside its texture. That is why the dark blue can still
        // be read although the picture covers it.
        EXPECT_EQ(background.style(), Qt::TexturePattern) << group;
        EXPECT_EQ(background.texture().toImage(), picture) << group;
        EXPECT_EQ(background.color(), colorOf(kDarkBlue)) << group;
    }
    // White was given for the active and inactive groups through a combined mask and grey for the
    // disabled one, so each group is checked separately.
    EXPECT_EQ(radio->palette().color(QPalette::Active, QPalette::WindowText), colorOf(kWhite));
    EXPECT_EQ(radio->palette().color(QPalette::Inactive, QPalette::WindowText), colorOf(kWhite));
    EXPECT_EQ(radio->palette().color(QPalette::Disabled, QPalette::WindowText), colorOf(kGrey));
    EXPECT_TRUE(radio->autoFillBackground());
}

TEST_F(FormPaletteTest, RowPaletteReplacesTheKinds)
{
    // The row's palette takes the place of the kind's as a whole, and the two are not mixed. The
    // disabled foreground shows it: it is white from "group", not the grey that "radio" sets.
    QWidget* radio = built("rowRadio");
    for (QPalette::ColorGroup group : kGroups) {
        const QBrush background = radio->palette().brush(group, QPalette::Window);
        EXPECT_EQ(background.style(), Qt::SolidPattern) << group;
        EXPECT_EQ(background.color(), colorOf(kLavender)) << group;
        EXPECT_EQ(radio->palette().color(group, QPalette::WindowText), colorOf(kWhite)) << group;
    }
    // Without a picture the radio paints no background of its own.
    EXPECT_FALSE(radio->autoFillBackground());
}

// Neither the kind's colours nor its palette: the radio shows its group's
// palette, and keeps following it.
TEST_F(FormPaletteTest, RowWithoutColoursShowsItsParentsPalette)
{
    QWidget* box = built("box");
    QWidget* radio = built("parentRadio");
    for (QPalette::ColorGroup group : kGroups) {
        EXPECT_EQ(radio->palette().color(group, QPalette::Window), colorOf(kLavender)) << group;
        EXPECT_EQ(radio->palette().color(group, QPalette::WindowText), colorOf(kWhite)) << group;
        // The "group" palette names none of these roles. Cyan or black here would mean that the
        // kind's own colours had reached the radio after all.
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::ButtonText})
            EXPECT_EQ(radio->palette().brush(group, role), box->palette().brush(group, role))
                << "role " << role << " group " << group;
    }
    EXPECT_FALSE(radio->autoFillBackground());

    // Qt passes a parent's palette change on only for roles the child has not set itself. Red
    // arriving at the radio shows that nothing was fixed on it, where a mere copy of the box's
    // colours would have stayed lavender.
    QPalette changed = box->palette();
    changed.setColor(QPalette::Window, QColor(Qt::red));
    box->setPalette(changed);
    EXPECT_EQ(radio->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST_F(FormPaletteTest, PaletteIsLaidOverTheKindsColours)
{
    // The label kind sets cyan on black, and its palette "group" then puts white on lavender over
    // it.
    const QPalette palette = built("caption")->palette();
    EXPECT_EQ(palette.color(QPalette::WindowText), colorOf(kWhite));
    EXPECT_EQ(palette.color(QPalette::Window), colorOf(kLavender));
    // Roles the palette does not name keep the kind's colours.
    EXPECT_EQ(palette.color(QPalette::Text), colorOf(kCyan));
    // A kind's text colour also goes to Text and its background colour to Base, which is where the
    // cyan and black remain visible.
    EXPECT_EQ(palette.color(QPalette::Base), colorOf(kBlack));
}

TEST_F(FormPaletteTest, EveryRoleReachesItsQtRole)
{
    // The order has to follow kEveryRole, since the two tables are paired by index. Index 10, for
    // example, is Base and expects a red value of 11.
    constexpr QPalette::ColorRole kRoles[] = {
        QPalette::WindowText,
        QPalette::Window,
        QPalette::Button,
        QPalette::Light,
        QPalette::Midlight,
        QPalette::Dark,
        QPalette::Mid,
        QPalette::Text,
        QPalette::BrightText,
        QPalette::ButtonText,
        QPalette::Base,
        QPalette::Shadow,
        QPalette::Highlight,
        QPalette::HighlightedText,
        QPalette::Link,
        QPalette::LinkVisited,
    };
    // This catches a role added to one table only. It compares lengths, so a wrong order shows up
    // in the colour checks below and not here.
    static_assert(std::size(kRoles) == std::size(kEveryRole));
    const QPalette palette = built("everyLabel")->palette();
    for (std::size_t index = 0; index < std::size(kRoles); ++index)
        for (QPalette::ColorGroup group : kGroups)
            EXPECT_EQ(palette.color(group, kRoles[index]), colorOf(kEveryRole[index].color))
                << "role " << kRoles[index] << " group " << group;
}

TEST_F(FormPaletteTest, UnknownNameIsLoggedAndLeavesThePalette)
{
    // One button gets the unknown name from its kind, the other from its row. Both have to keep
    // the cyan on black that the kind sets directly.
    for (const char* name : {"lostKind", "lostRow"}) {
        const QPalette palette = built(name)->palette();
        EXPECT_EQ(palette.color(QPalette::WindowText), colorOf(kCyan)) << name;
        EXPECT_EQ(palette.color(QPalette::Window), colorOf(kBlack)) << name;
    }
    // Both buttons are of the kind that names "nowhere", yet it may be logged only once. The
    // second button's row names "missing", which replaces the kind's name instead of being tried
    // after it.
    const QStringList warnings = log.warnings();
    EXPECT_EQ(warnings.filter(QStringLiteral("nowhere")).size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("missing")).size(), 1) << warnings.join(u'\n').toStdString();
}

} // namespace
