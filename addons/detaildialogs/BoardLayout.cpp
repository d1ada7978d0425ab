/*
 * Computes where a board's parameters stand and writes them out as builder rows. The constructor
 * first collects three numbered widgets per parameter, then sorts them by page and number, and
 * finally emits the tab widget and each page ahead of the widgets on it. Names and addresses are
 * assembled at run time and kept in the layout, because the rows hold bare pointers to them.
 */
#include "addons/detaildialogs/BoardLayout.h"

#include "addons/detaildialogs/forms/DetailKindsForm.h"

#include <algorithm>

namespace {

constexpr int kColumnStep = 155;
constexpr int kRowStep = 32;
constexpr int kFirstCaptionX = 15;
constexpr int kFirstCaptionY = 30;
constexpr int kCaptionHeight = 16;
// Between a caption and the next one on its line, or the page's edge
// inside the tab widget's frame.
constexpr int kCaptionGap = 5;
constexpr int kPageEdge = 10;
constexpr FormRect kValueOffset{5, 16, 60, 16};
// The fader ends 75 + 55 = 130 right of the caption's left edge, within the column step of 155.
constexpr FormRect kFaderOffset{75, 16, 55, 16};

constexpr FormKindDefaults kKindDefaults[] = {DetailKindDefaults::kValueBox, DetailKindDefaults::kFader};

FormRect offsetFrom(const FormRect& caption, const FormRect& offset)
{
    return {caption.x + offset.x, caption.y + offset.y, offset.w, offset.h};
}

// Columns count from 1: the first starts at 15, the second at 170.
int captionX(int column)
{
    return kFirstCaptionX + kColumnStep * (column - 1);
}

// Only captions further right on the same page and line limit the room. With neighbours in columns
// 1 and 2, the first gets 170 - 5 - 15 = 150; with none to its right in a window 400 wide, it gets
// 400 - 10 - 15 = 375.
int captionRoom(const BoardTables::FormDescription& form, const BoardTables::BoardRow& row)
{
    int right = form.size.width() - kPageEdge;
    for (const BoardTables::BoardRow& other : form.rows)
        if (other.page == row.page && other.gridRow == row.gridRow && other.column > row.column)
            right = std::min(right, captionX(other.column) - kCaptionGap);
    return right - captionX(row.column);
}

} // namespace

BoardRowPlaces placesOf(const BoardTables::FormDescription& form, const BoardTables::BoardRow& row)
{
    const FormRect caption{
        captionX(row.column), kFirstCaptionY + kRowStep * (row.gridRow - 1), captionRoom(form, row), kCaptionHeight};
    return {caption, offsetFrom(caption, kValueOffset), offsetFrom(caption, kFaderOffset)};
}

BoardLayout::BoardLayout(const BoardTables::FormDescription& form) : m_form(form)
{
    std::vector<Numbered> widgets;
    for (const BoardTables::BoardRow& row : form.rows)
        addWidgets(row, widgets);
    // This sort is not stable, so numbers must differ within a page for the creation order to be
    // fixed.
    std::ranges::sort(widgets, [](const Numbered& a, const Numbered& b) {
        return a.page != b.page ? a.page < b.page : a.number < b.number;
    });

    const int width = form.size.width();
    const int height = form.size.height();
    // The three extra places are for the tab widget and up to two pages.
    m_rows.reserve(widgets.size() + 3);
    m_rows.push_back({FormKind::TabWidget, kTabWidget, nullptr, {0, 0, width, height}});
    // No widget is on page 0, so the first one always brings out its page's row. Sorting by page
    // has put each page's widgets together, so a page is emitted once, before the widgets that
    // name it as parent.
    int page = 0;
    for (const Numbered& widget : widgets) {
        if (widget.page != page) {
            page = widget.page;
            m_rows.push_back({FormKind::TabPage,
                              page == 1 ? kFirstPage : kSecondPage,
                              kTabWidget,
                              {},
                              nullptr,
                              kLookNone,
                              {.text = page == 1 ? form.firstPageTitle : form.secondPageTitle}});
        }
        m_rows.push_back(widget.row);
    }
}

std::span<const FormKindDefaults> BoardLayout::kindDefaults()
{
    return kKindDefaults;
}

void BoardLayout::addWidgets(const BoardTables::BoardRow& row, std::vector<Numbered>& widgets)
{
    const char* page = row.page == 1 ? kFirstPage : kSecondPage;
    const char* address = keep(QByteArray(m_form.addressPrefix) + row.parameter);
    const BoardRowPlaces places = placesOf(m_form, row);
    const auto name = [this](const char* prefix, int number) { return keep(prefix + QByteArray::number(number)); };
    widgets.push_back({row.page,
                       row.valueNumber,
                       {FormKind::TextSlider, name("cTextSlider", row.valueNumber), page, places.value, address}});
    // The fader takes the number after its value box: 10 gives cTextSlider10 and cFader11. Both
    // share one address string.
    widgets.push_back({row.page,
                       row.valueNumber + 1,
                       {FormKind::Fader, name("cFader", row.valueNumber + 1), page, places.fader, address}});
    widgets.push_back({row.page,
                       row.captionNumber,
                       {FormKind::Label,
                        name("textLabel", row.captionNumber),
                        page,
                        places.caption,
                        nullptr,
                        kLookNone,
                        {.text = row.caption}}});
}

// Growing a deque at its end leaves the stored arrays in place, and none is changed later, so the
// pointer stays good as long as the layout lives.
const char* BoardLayout::keep(const QByteArray& text)
{
    return m_texts.emplace_back(text).constData();
}
