// The lettering of the voice edit pages against the form's geometry after the
// window's adjustments: every caption on the panel and clear of every control,
// and every control the user can reach named by one.
#include "addons/shared/painters/PanelCaptions.h"
#include "addons/voiceedit/VoiceEditBackgrounds.h"
#include "addons/voiceedit/forms/VoiceEditCaptionsForm.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using namespace VoiceEditForms;

const QRect kPanel(0, 0, kWindowWidth, kWindowHeight);
// The keyboard keeps its own height whatever the window asks for.
const QRect kKeyboard(kKeyboardRect.x, kKeyboardRect.y, 520, 33);

// Ties one page's form table to its caption table. Both members are references into the tables, so
// a copy is cheap and nothing is owned here.
struct Page {
    int index;
    const FormPage& form;
    const PanelCaptionTable& captions;
};

QList<Page> pages()
{
    // The two tables are matched by position alone. With fewer caption tables than pages the loop
    // below would read past the end, and with more it would leave some out unnoticed.
    static_assert(std::size(kPages) == std::size(kCaptionTables));
    QList<Page> list;
    for (size_t i = 0; i < std::size(kPages); ++i)
        list.append({int(i), kPages[i], kCaptionTables[i]});
    return list;
}

// The rectangles by control name, after the window's adjustments. A control that the adjustments
// hide has no entry, so a lookup also answers whether the control is shown.
QHash<QString, QRect> shownRects(const Page& page)
{
    return PanelCaptions::controlRects(page.form.rows, kInitAdjustments);
}

TEST(VoiceEditCaptions, TablesFollowThePages)
{
    for (const Page& page : pages()) {
        // Equal lengths do not prove equal order, so the background and frame names are compared
        // to show that entry i means the same page in both tables.
        EXPECT_STREQ(page.form.background, page.captions.background);
        EXPECT_STREQ(page.form.frameName, page.captions.frameName);
        const QHash<QString, QRect> rects = shownRects(page);
        for (const PanelCaption& caption : page.captions.captions)
            EXPECT_TRUE(rects.contains(QString::fromLatin1(caption.control)))
                << caption.control << " is no shown control of " << page.form.pageName;
    }
}

TEST(VoiceEditCaptions, CaptionsLieOnThePanelClearOfEveryControl)
{
    for (const Page& page : pages()) {
        QHash<QString, QRect> rects = shownRects(page);
        const QList<PlacedCaption> placed = VoiceEditBackgrounds::captions(page.index);
        // The keyboard is not among the rows' rectangles, so it is added by hand to count as an
        // obstacle like the controls.
        rects.insert(QStringLiteral("keyboard"), kKeyboard);
        for (const PlacedCaption& caption : placed) {
            EXPECT_TRUE(kPanel.contains(caption.rect)) << caption.text.toStdString() << " leaves the panel";
            for (auto it = rects.cbegin(); it != rects.cend(); ++it)
                EXPECT_FALSE(caption.rect.intersects(it.value()))
                    << page.form.pageName << ": \"" << caption.text.toStdString() << "\" covers "
                    << it.key().toStdString();
            // Captions are told apart by their address in the list, not by their text, so two
            // captions with the same words in the same place still count as a clash.
            for (const PlacedCaption& other : placed)
                EXPECT_TRUE(&other == &caption || !caption.rect.intersects(other.rect))
                    << "\"" << caption.text.toStdString() << "\" covers \"" << other.text.toStdString() << "\"";
        }
    }
}

TEST(VoiceEditCaptions, EveryShownBoundControlIsCaptioned)
{
    // A control counts as named when it has a placed caption, when the page lists it as
    // self-explanatory, or when another control bound to the same address is named in one of these
    // ways.
    for (const Page& page : pages()) {
        const QHash<QString, QRect> rects = shownRects(page);
        QSet<QString> captioned;
        QSet<QString> captionedAddresses;
        for (const PlacedCaption& caption : VoiceEditBackgrounds::captions(page.index))
            captioned.insert(caption.control);
        for (const char* name : page.captions.selfExplanatory)
            captioned.insert(QString::fromLatin1(name));
        // This set has to be complete before the next loop runs, because the captioned row may
        // stand after the row that shares its address.
        for (const FormRow& row : page.form.rows)
            if (row.address && captioned.contains(QString::fromLatin1(row.name)))
                captionedAddresses.insert(QString::fromLatin1(row.address));
        for (const FormRow& row : page.form.rows) {
            const QString name = QString::fromLatin1(row.name);
            // Rows without an address and rows that the window hides need no caption.
            if (!row.address || !rects.contains(name))
                continue;
            EXPECT_TRUE(captioned.contains(name) || captionedAddresses.contains(QString::fromLatin1(row.address)))
                << row.name << " has no caption";
        }
    }
}

// The insertion-effect lights stand in two columns of four, effect A above
// effect B; each column carries its effect's letter at its middle, close
// against its left side.
TEST(VoiceEditCaptions, EachColumnOfInsertionLightsNamesItsEffect)
{
    const QHash<QString, QRect> rects = PanelCaptions::controlRects(kPages[0].rows, kInitAdjustments);
    const QList<PlacedCaption> placed = VoiceEditBackgrounds::captions(0);
    struct Column {
        const char* letter;
        const char* first;
        const char* last;
    } const columns[] = {{"A", "el1_efa_lightNormal", "el4_efa_lightNormal"},
                         {"B", "el1_efb_lightNormal", "el4_efb_lightNormal"}};
    for (const Column& column : columns) {
        // The first and the last light are the two ends of a column, so the rectangle around both
        // covers all four.
        const QRect lights = rects.value(QLatin1String(column.first)).united(rects.value(QLatin1String(column.last)));
        const auto caption = std::find_if(placed.cbegin(), placed.cend(), [&](const PlacedCaption& c) {
            return c.text == QLatin1String(column.letter);
        });
        // A missing letter has to end the test here, since the lines below read through the
        // iterator.
        ASSERT_NE(caption, placed.cend()) << column.letter;
        EXPECT_LT(caption->rect.right(), lights.left()) << column.letter;
        // QRect::right() is the last column inside the rectangle, so two rectangles that touch
        // already differ by 1. With three free pixels between them the difference is 4, hence the
        // 1 added to the gap.
        EXPECT_LE(lights.left() - caption->rect.right(), 1 + PanelPainter::kCaptionGap) << column.letter;
        // The centre of a QRect is rounded to whole pixels, so heights of different parity can
        // differ by one even when both are centred.
        EXPECT_LE(qAbs(caption->rect.center().y() - lights.center().y()), 1) << column.letter;
    }
}

TEST(VoiceEditCaptions, HiddenControlsGetNoCaption)
{
    const PanelCaption caption{"cPullDownMenuMicroTuningRootNormal", CaptionSide::Above, "ROOT"};
    // The table is made by hand around a single hidden control. As place() finds no rectangle for
    // it, the caption has to be dropped rather than put at some default spot.
    const PanelCaptionTable table{"", "frame0", {}, {&caption, 1}, {}};
    const QHash<QString, QRect> rects = PanelCaptions::controlRects(kPages[0].rows, kInitAdjustments);
    EXPECT_FALSE(rects.contains(QStringLiteral("cPullDownMenuMicroTuningRootNormal")));
    EXPECT_TRUE(PanelCaptions::place(table, rects).isEmpty());
    // Moved controls are captioned where the window puts them.
    EXPECT_EQ(rects.value(QStringLiteral("cNameEditorNormal")), QRect(103, 56, 103, 15));
    // Radio buttons are placed inside their group.
    EXPECT_EQ(rects.value(QStringLiteral("el2_efB_btnNormal")), QRect(118 + 35, 233, 35, 13));
}

} // namespace
