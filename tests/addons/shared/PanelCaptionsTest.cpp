#include "addons/shared/painters/PanelCaptions.h"

#include <gtest/gtest.h>

namespace {

// A page-less form: two groups of radios straight on the window and a
// control beside them.
constexpr FormRow kRows[] = {
    {FormKind::Group, "group1", nullptr, {30, 42, 239, 13}},
    {FormKind::RadioButton, "radioA1", "group1", {0, 0, 23, 13}},
    {FormKind::RadioButton, "radioB1", "group1", {24, 0, 23, 13}},
    {FormKind::RadioButton, "radioC1", "group1", {48, 0, 23, 13}},
    {FormKind::Group, "group2", nullptr, {30, 72, 239, 13}},
    {FormKind::RadioButton, "radioA2", "group2", {0, 0, 23, 13}},
    {FormKind::TextSlider, "depth", nullptr, {279, 42, 25, 13}},
};

constexpr FormInitAdjustment kAdjustments[] = {
    {"radioB1", FormAdjustment::RadioValue, {}, 6},
    {"radioA1", FormAdjustment::LeaveGroup},
    {"radioC1", FormAdjustment::Geometry, {24, 0, 23, 13}}, // in its group's coordinates
    {"radioB1", FormAdjustment::Hide},
    {"group1", FormAdjustment::Geometry, {40, 50, 215, 13}},
    {"group2", FormAdjustment::HideUnbind},
    {"depth", FormAdjustment::Geometry, {280, 48, 25, 13}},
    {"notInTheForm", FormAdjustment::Geometry, {1, 1, 1, 1}},
};

} // namespace

TEST(PanelCaptions, ControlRectsFollowGroupsAndAdjustmentsInWindowCoordinates)
{
    const QHash<QString, QRect> rects = PanelCaptions::controlRects(kRows, kAdjustments);
    struct Case {
        const char* control;
        QRect rect; // empty: left out
    };
    const Case cases[] = {
        {"group1", {40, 50, 215, 13}},
        {"radioA1", {40, 50, 23, 13}}, // out of its button group, still shown
        {"radioB1", {}},               // hidden
        {"radioC1", {64, 50, 23, 13}}, // moved inside the moved group
        {"group2", {}},
        {"radioA2", {}}, // its group is hidden
        {"depth", {280, 48, 25, 13}},
        {"notInTheForm", {}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.control);
        EXPECT_EQ(rects.contains(name), !c.rect.isEmpty()) << c.control;
        if (!c.rect.isEmpty()) {
            EXPECT_EQ(rects.value(name), c.rect) << c.control;
        }
    }
    EXPECT_EQ(rects.size(), 4);
}
