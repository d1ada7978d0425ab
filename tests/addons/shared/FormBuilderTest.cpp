// The form builder on a window without pages: the frame it makes, and what a
// row sets for itself over the settings of its kind.
#include "addons/shared/formbuilder/FormBuilder.h"

#include "addons/shared/images/CatalogueCollection.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/COnOffButton.h"
#include "widgets/CTextSlider.h"
#include "widgets/StateDisplayWidget.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <span>

namespace {

constexpr FormRgb kBlack{0, 0, 0};
constexpr FormRgb kCyan{0, 255, 255};
// Differs from kCyan in red alone, which is enough to tell a focus colour set by the kind from one
// set by a row.
constexpr FormRgb kFocusCyan{155, 255, 255};

// The settings a row falls back on. The text slider has neither a maximum nor a focus colour here,
// so those come from the row or stay as the control has them. Labels and the state display have no
// entry at all and take everything from their rows.
constexpr FormKindDefaults kKinds[] = {
    {.kind = FormKind::Dial, .focusColor = kFocusCyan, .minValue = 0, .maxValue = 127, .pageStep = 10, .tableId = 0},
    {.kind = FormKind::OnOffButton, .focusColor = kFocusCyan},
    {.kind = FormKind::TextSlider, .textColor = kCyan, .backgroundColor = kBlack, .rangeDiv = 1, .tableId = 0},
    {.kind = FormKind::HotspotLabel, .textColor = kCyan, .backgroundColor = kBlack, .hotSpot = {0, 0, 82, 34}},
};

// clang-format off
constexpr FormRow kRows[] = {
    {FormKind::Dial, "plainDial", "panel", {10, 10, 26, 26}},
    {FormKind::Dial, "ownDial", "panel", {40, 10, 26, 26}, nullptr, kLookNone, {.maxValue = 63, .pageStep = 4}},
    {FormKind::TextSlider, "plainSlider", "panel", {10, 40, 38, 14}},
    {FormKind::TextSlider, "shortSlider", "panel", {50, 40, 38, 14}, nullptr, kLookNone, {.maxValue = 63, .focusColor = kFocusCyan}},
    {FormKind::TextSlider, "bareSlider", "panel", {90, 40, 24, 13}, nullptr, kLookNone, {.flags = kFlagNoBackground, .maxValue = 127}},
    {FormKind::HotspotLabel, "plainHotspot", "panel", {10, 60, 82, 34}},
    {FormKind::HotspotLabel, "wideHotspot", "panel", {100, 60, 114, 19}, nullptr, kLookNone, {.hotSpot = {0, 0, 114, 19}}},
    {FormKind::HotspotLabel, "bareHotspot", "panel", {100, 80, 82, 19}, nullptr, kLookNone, {.flags = kFlagNoBackground}},
    {FormKind::OnOffButton, "plainButton", "panel", {10, 100, 40, 11}},
    {FormKind::OnOffButton, "cyanButton", "panel", {60, 100, 40, 11}, nullptr, kLookNone, {.focusColor = kCyan}},
    {FormKind::StateDisplay, "state", "panel", {120, 0, 2, 2}},
    {FormKind::Label, "noteLabel", "panel", {32, 39, 28, 14}, nullptr, kLookNone, {.text = "C 0", .textColor = kFocusCyan, .backgroundColor = kBlack}},
    {FormKind::Label, "arialLabel", "panel", {32, 60, 28, 14}, nullptr, kLookArial},
    {FormKind::Label, "helveticaLabel", "panel", {32, 80, 28, 14}, nullptr, kLookHelvetica},
};
// clang-format on

constexpr FormFrame kRaised{"panel", {200, 150}, FormFrameShape::StyledPanelRaised, "talvo_TLV_OFF.png", kRows};
// The counterpart of kRaised without a frame shape and without rows; only the frame test uses it.
constexpr FormFrame kFlat{"panel", {200, 150}, FormFrameShape::None, "talvo_TLV_OFF.png", {}};

QColor colorOf(const FormRgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

class FormBuilderFrameTest : public testing::Test {
protected:
    // The collection has to be registered before a frame is built, since the frame looks up its
    // background picture by name. It is taken out again in TearDown, while pictures still exists,
    // because the registry is given only its address.
    void SetUp() override { ImageRegistry::instance().addCollection(&pictures); }
    void TearDown() override { ImageRegistry::instance().removeCollection(&pictures); }

    template <class T>
    T* built(const char* name) const
    {
        // The cast gives null both for a missing name and for a control of another class, so each
        // use also checks the class of the control. This is an expectation because a gtest
        // assertion cannot be used in a function that returns a value.
        T* control = qobject_cast<T*>(builder.find(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    CatalogueCollection pictures{QStringList{QStringLiteral("talvo_TLV_OFF.png")}};
    QWidget window;
    // Declared after the window it builds on, so it is destroyed before it.
    FormBuilder builder{&window, "FormBuilderFrameTest", kKinds};
};

TEST_F(FormBuilderFrameTest, FrameCoversTheWindowWithItsShapeAndPictureAtOnce)
{
    struct Case {
        const FormFrame* form;
        QFrame::Shape shape;
        QFrame::Shadow shadow;
    };
    for (const Case& c :
         {Case{&kRaised, QFrame::StyledPanel, QFrame::Raised}, Case{&kFlat, QFrame::NoFrame, QFrame::Plain}}) {
        // Each case gets its own window and builder, so the second frame does not meet a child
        // called panel from the first.
        QWidget owner;
        FormBuilder own(&owner, "FormBuilderFrameTest", kKinds);
        QFrame* frame = own.addFrame(*c.form);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), &owner);
        EXPECT_EQ(frame->objectName(), QStringLiteral("panel"));
        EXPECT_EQ(frame->frameShape(), c.shape);
        EXPECT_EQ(frame->frameShadow(), c.shadow);
        EXPECT_EQ(frame->geometry(), QRect(0, 0, 200, 150));
        // Minimum and maximum are both the form's size, which means that the frame cannot be
        // resized by a layout or by the window.
        EXPECT_EQ(frame->minimumSize(), QSize(200, 150));
        EXPECT_EQ(frame->maximumSize(), QSize(200, 150));
        EXPECT_TRUE(frame->autoFillBackground());
        // Set before the window is shown, so a window can replace it.
        const QPixmap picture = frame->palette().brush(QPalette::Window).texture();
        EXPECT_FALSE(picture.isNull());
        // Measured in device independent pixels, so the expected size holds on a screen with any
        // scale factor.
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(22, 33));
    }
}

TEST_F(FormBuilderFrameTest, RowsAreChildrenOfTheFrameInOrder)
{
    QFrame* frame = builder.addFrame(kRaised);
    // Has to match before the loop indexes the children. It also shows that the builder adds no
    // helper objects to the frame.
    ASSERT_EQ(frame->children().size(), std::size(kRows));
    // The order matters beyond the names: Qt stacks later siblings above earlier ones, so the
    // table also decides which control lies on top where two overlap.
    for (std::size_t index = 0; index < std::size(kRows); ++index)
        EXPECT_EQ(frame->children().at(index)->objectName(), QString::fromLatin1(kRows[index].name));
    // The state display kind has no entry in kKinds and is still built.
    EXPECT_NE(built<StateDisplayWidget>("state"), nullptr);
    EXPECT_EQ(built<StateDisplayWidget>("state")->geometry(), QRect(120, 0, 2, 2));
}

TEST_F(FormBuilderFrameTest, RowRangeAndPageStepReplaceTheKinds)
{
    builder.addFrame(kRaised);
    EXPECT_EQ(built<CDial>("plainDial")->maximum(), 127);
    EXPECT_EQ(built<CDial>("plainDial")->pageStep(), 10);
    // The row sets only a maximum and a page step; both win over the 127 and 10 of the dial kind.
    EXPECT_EQ(built<CDial>("ownDial")->maximum(), 63);
    EXPECT_EQ(built<CDial>("ownDial")->pageStep(), 4);
    EXPECT_EQ(built<CTextSlider>("shortSlider")->maxValue(), 63);
    EXPECT_EQ(built<CTextSlider>("bareSlider")->maxValue(), 127);
    // Without a maximum of row or kind the slider keeps its own range.
    EXPECT_EQ(built<CTextSlider>("plainSlider")->maxValue(), CTextSlider(nullptr, QString()).maxValue());
}

TEST_F(FormBuilderFrameTest, RowColoursAndHotSpotReplaceTheKinds)
{
    builder.addFrame(kRaised);
    EXPECT_EQ(built<CHotspotLabel>("plainHotspot")->hotSpot(), QRect(0, 0, 82, 34));
    EXPECT_EQ(built<CHotspotLabel>("wideHotspot")->hotSpot(), QRect(0, 0, 114, 19));
    EXPECT_EQ(built<COnOffButton>("plainButton")->focusColor(), colorOf(kFocusCyan));
    EXPECT_EQ(built<COnOffButton>("cyanButton")->focusColor(), colorOf(kCyan));
    // The text slider kind names no focus colour, so this one can only come from the row.
    EXPECT_EQ(built<CTextSlider>("shortSlider")->focusColor(), colorOf(kFocusCyan));

    const QPalette plain = built<CTextSlider>("plainSlider")->palette();
    EXPECT_EQ(plain.color(QPalette::Window), colorOf(kBlack));
    EXPECT_EQ(plain.color(QPalette::WindowText), colorOf(kCyan));
    // No background colour: the slider shows its frame's picture, still in
    // the kind's text colour.
    const QPalette bare = built<CTextSlider>("bareSlider")->palette();
    // The kind gives a black background, and the row's kFlagNoBackground takes it away. What
    // remains is the same textured brush as the frame's.
    EXPECT_EQ(bare.brush(QPalette::Window), built<QFrame>("panel")->palette().brush(QPalette::Window));
    EXPECT_EQ(bare.brush(QPalette::Window).style(), Qt::TexturePattern);
    EXPECT_EQ(bare.color(QPalette::WindowText), colorOf(kCyan));
}

TEST_F(FormBuilderFrameTest, PlainLabelShowsItsTextInItsColours)
{
    builder.addFrame(kRaised);
    // Texts are set in a pass of their own after the controls are built, from the same rows.
    builder.setTexts(kRows);
    QLabel* label = built<QLabel>("noteLabel");
    EXPECT_EQ(label->text(), QStringLiteral("C 0"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colorOf(kFocusCyan));
    EXPECT_EQ(label->palette().color(QPalette::Window), colorOf(kBlack));
    EXPECT_TRUE(label->autoFillBackground());
    // This row has no background colour and its kind has no defaults, so the label does not fill
    // its area.
    EXPECT_FALSE(built<QLabel>("arialLabel")->autoFillBackground());
}

// A hotspot label with a background colour draws it (black, not the page's
// grey); one without leaves the page showing through.
TEST_F(FormBuilderFrameTest, HotspotLabelDrawsItsBackgroundColour)
{
    builder.addFrame(kRaised);
    auto* filled = built<CHotspotLabel>("plainHotspot");
    EXPECT_TRUE(filled->autoFillBackground());
    // Drawn as a child of its page, which shows its picture wherever the label leaves it.
    const QImage drawn = built<QFrame>("panel")->grab(filled->geometry()).toImage();
    // The grab is cut to the label's rectangle, so 1, 1 counts from the label's own corner. Two
    // opposite corners are sampled one pixel in, which shows that the colour covers the whole
    // label and not just the space behind its text.
    EXPECT_EQ(drawn.pixelColor(1, 1), colorOf(kBlack));
    EXPECT_EQ(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), colorOf(kBlack));
    EXPECT_FALSE(built<CHotspotLabel>("bareHotspot")->autoFillBackground());
}

TEST_F(FormBuilderFrameTest, HelveticaIsDrawnInTheCaptionFamilyAsArialIs)
{
    builder.addFrame(kRaised);
    const QFont arial = built<QLabel>("arialLabel")->font();
    const QFont helvetica = built<QLabel>("helveticaLabel")->font();
    // Without this the comparison below would also pass if neither look had any effect and both
    // labels kept the window's font.
    EXPECT_NE(window.font().family(), arial.family());
    EXPECT_EQ(helvetica.family(), arial.family());
    EXPECT_EQ(helvetica.pointSize(), arial.pointSize());
}

} // namespace

// A kind either sets every dial's number tool tip or leaves it to the rows;
// a row's own switch wins over both.
TEST(FormBuilderDialTip, RowsSwitchTheTipWhereTheKindLeavesIt)
{
    // clang-format off
    constexpr FormRow rows[] = {
        {FormKind::Dial, "plain", nullptr, {0, 0, 26, 26}},
        {FormKind::Dial, "on", nullptr, {30, 0, 26, 26}, nullptr, kLookNone, {.flags = kFlagNumberTipOn}},
        {FormKind::Dial, "off", nullptr, {60, 0, 26, 26}, nullptr, kLookNone, {.flags = kFlagNumberTipOff}},
    };
    // clang-format on
    constexpr FormKindDefaults kindOff[] = {{.kind = FormKind::Dial}};
    // The dial kind has three states: numberToolTip switches the tip on, numberToolTipByRow leaves
    // it alone, and an entry with neither, as in kindOff, switches it off.
    constexpr FormKindDefaults kindOn[] = {{.kind = FormKind::Dial, .numberToolTip = true}};
    constexpr FormKindDefaults kindLeaves[] = {{.kind = FormKind::Dial, .numberToolTipByRow = true}};
    // The field plain is the expected tip of the dial whose row says nothing; the dials on and off
    // are expected to follow their rows under every kind.
    struct Case {
        const char* kind;
        std::span<const FormKindDefaults> defaults;
        bool plain;
    };
    // Read from an untouched dial, since under kindLeaves the plain dial has to keep exactly this.
    const bool controlDefault = CDial().numberToolTip();
    for (const Case& c :
         {Case{"off", kindOff, false}, Case{"on", kindOn, true}, Case{"leaves", kindLeaves, controlDefault}}) {
        QWidget window;
        FormBuilder builder(&window, "FormBuilderDialTip", c.defaults);
        // The rows name no parent, so the dials are placed directly on the window and no frame is
        // needed.
        builder.addRows(rows);
        EXPECT_EQ(builder.get<CDial>("plain")->numberToolTip(), c.plain) << c.kind;
        EXPECT_TRUE(builder.get<CDial>("on")->numberToolTip()) << c.kind;
        EXPECT_FALSE(builder.get<CDial>("off")->numberToolTip()) << c.kind;
    }
    // The control's own default has to be on for the case "leaves" to mean anything: if it were
    // off, leaving the tip alone would look the same as switching it off.
    EXPECT_TRUE(controlDefault);
}
