// A form whose rows sit straight on the window over its own background: the
// focus looks and switches its rows set, and the adjustments the window makes
// to its radios afterwards.
#include "addons/shared/formbuilder/FormBuilder.h"
#include "addons/shared/images/CatalogueCollection.h"
#include "utilities/ImageRegistry.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CRadioButton.h"

#include "tests/support/LogCapture.h"

#include <QButtonGroup>
#include <QFrame>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The same name goes to the collection, to the builder and into the expected pixmap, so changing
// it here keeps the three in step.
constexpr const char kPicture[] = "talvo_TLV_OFF.png";

// clang-format off
constexpr FormRow kRows[] = {
    {FormKind::Group, "box", nullptr, {0, 0, 120, 13}},
    {FormKind::RadioButton, "radioA", "box", {0, 0, 23, 13}},
    {FormKind::RadioButton, "radioB", "box", {24, 0, 23, 13}},
    {FormKind::RadioButton, "radioC", "box", {48, 0, 23, 13}, nullptr, kLookClickFocus},
    {FormKind::OnOffButton, "plainButton", nullptr, {0, 20, 35, 13}},
    {FormKind::OnOffButton, "invertedButton", nullptr, {40, 20, 35, 13}, nullptr, kLookNone, {.flags = kFlagInvertedLogic}},
    {FormKind::OnOffButton, "clickButton", nullptr, {80, 20, 35, 13}, nullptr, kLookClickFocus},
    {FormKind::Popup, "invertedPopup", nullptr, {0, 40, 60, 13}, nullptr, kLookStrongFocus, {.flags = kFlagInvertedLogic}},
};

// Three entries take effect: the values of radioA and radioC and the leaving of radioB. The other
// four are each refused with a warning: plainButton is no radio, box is neither in a button group
// nor hidden by HideUnbind, and nowhere names no row. radioC stands last so that its value proves
// the refusals before it did not end the run.
constexpr FormInitAdjustment kAdjustments[] = {
    {"radioA", FormAdjustment::RadioValue, {}, 6},
    {"radioB", FormAdjustment::LeaveGroup},
    {"plainButton", FormAdjustment::RadioValue, {}, 3},
    {"box", FormAdjustment::LeaveGroup},
    {"box", FormAdjustment::HideUnbind},
    {"nowhere", FormAdjustment::RadioValue, {}, 1},
    {"radioC", FormAdjustment::RadioValue, {}, 9},
};
// clang-format on

class FormWindowRowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The collection is registered first, so the picture's name can be resolved whenever the
        // builder asks for it.
        ImageRegistry::instance().addCollection(&pictures);
        builder.setWindowBackground(kPicture);
        builder.addRows(kRows);
    }
    // The registry is a singleton that outlives the fixture and was given a pointer to a member,
    // so the collection must leave it before the fixture is destroyed.
    void TearDown() override { ImageRegistry::instance().removeCollection(&pictures); }

    template <class T>
    T* built(const char* name) const
    {
        // A missing row and a row of another class both give null here. The check is an EXPECT
        // because an ASSERT cannot stand in a function that returns a value; the null is still
        // returned after the row's name is reported.
        T* control = qobject_cast<T*>(builder.find(QString::fromLatin1(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    CatalogueCollection pictures{QStringList{QString::fromLatin1(kPicture)}};
    QWidget window;
    // Declared after the window it points to, so it is destroyed before it.
    FormBuilder builder{&window, "FormWindowRowsTest", {}};
};

TEST_F(FormWindowRowsTest, RowsAreTheWindowsOwnChildrenOverItsPicture)
{
    QStringList children;
    for (const QObject* child : window.children())
        children << child->objectName();
    // Children are listed in the order they were created, so this is the order of the rows without
    // a parent. The radios are absent because they belong to the box.
    EXPECT_EQ(children,
              (QStringList{QStringLiteral("box"),
                           QStringLiteral("plainButton"),
                           QStringLiteral("invertedButton"),
                           QStringLiteral("clickButton"),
                           QStringLiteral("invertedPopup")}));
    EXPECT_EQ(built<CRadioButton>("radioA")->parentWidget(), built<QFrame>("box"));

    EXPECT_TRUE(window.autoFillBackground());
    const QBrush background = window.palette().brush(QPalette::Window);
    EXPECT_EQ(background.style(), Qt::TexturePattern);
    // QPixmap has no equality operator, so the pixels are compared as images.
    EXPECT_EQ(background.texture().toImage(),
              ImageRegistry::instance().pixmap(QString::fromLatin1(kPicture)).toImage());
}

TEST_F(FormWindowRowsTest, FocusLookReplacesTheClasssPolicy)
{
    struct Case {
        const char* name;
        Qt::FocusPolicy policy;
    };
    // A radio takes strong focus by itself; the look makes it click-only.
    for (const Case& c : {Case{"radioA", Qt::StrongFocus},
                          Case{"radioC", Qt::ClickFocus},
                          Case{"clickButton", Qt::ClickFocus},
                          Case{"invertedPopup", Qt::StrongFocus}})
        EXPECT_EQ(built<QWidget>(c.name)->focusPolicy(), c.policy) << c.name;
}

TEST_F(FormWindowRowsTest, InvertedLogicFlagReachesButtonsAndPopups)
{
    // The button without the flag shows that inverted logic is not simply the default.
    EXPECT_FALSE(built<COnOffButton>("plainButton")->invertedLogic());
    EXPECT_TRUE(built<COnOffButton>("invertedButton")->invertedLogic());
    EXPECT_TRUE(built<CPopup>("invertedPopup")->invertedLogic());
}

TEST_F(FormWindowRowsTest, RadioValueAndLeavingTheGroupSkipWhatTheyCannotAdjust)
{
    // The capture has to exist before the adjustments run, or their warnings would be missed.
    LogCapture log("vorn.form");
    // Fetched before the adjustments, as radioB can no longer lead to the group once it has left
    // it.
    QButtonGroup* group = built<CRadioButton>("radioA")->buttonGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(built<CRadioButton>("radioB")->buttonGroup(), group);

    builder.applyAdjustments(kAdjustments);

    EXPECT_EQ(built<CRadioButton>("radioA")->radioValue(), 6);
    // The faults before it stop nothing.
    EXPECT_EQ(built<CRadioButton>("radioC")->radioValue(), 9);
    auto* left = built<CRadioButton>("radioB");
    EXPECT_EQ(left->buttonGroup(), nullptr);
    // Leaving the group changes which buttons exclude each other, not where the radio sits.
    EXPECT_EQ(left->parentWidget(), built<QFrame>("box"));
    EXPECT_EQ(group->buttons(),
              (QList<QAbstractButton*>{built<CRadioButton>("radioA"), built<CRadioButton>("radioC")}));
    // The window is not shown here, so isVisible() would be false in either case; isHidden() tells
    // whether the box itself was hidden.
    EXPECT_FALSE(built<QFrame>("box")->isHidden());

    const QStringList warnings = log.warnings();
    // One for plainButton, two for box and one for nowhere; the filters below split the total by
    // the name each message contains.
    EXPECT_EQ(warnings.size(), 4) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("plainButton")).size(), 1);
    EXPECT_EQ(warnings.filter(QStringLiteral("box")).size(), 2);
    EXPECT_EQ(warnings.filter(QStringLiteral("nowhere")).size(), 1);
}

TEST_F(FormWindowRowsTest, LeftRadioNoLongerUnchoosesTheGroups)
{
    builder.applyAdjustments(kAdjustments);
    auto* left = built<CRadioButton>("radioB");
    auto* grouped = built<CRadioButton>("radioA");
    // The grouped radio is checked first, because it is the second check that would clear the
    // first if the two still shared an exclusive group.
    grouped->setChecked(true);
    left->setChecked(true);
    EXPECT_TRUE(grouped->isChecked());
    EXPECT_TRUE(left->isChecked());
}

} // namespace
