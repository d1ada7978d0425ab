/*
 * Expands a board's parameter table into the flat list of form rows for its window: the tab
 * widget, then each page in use followed by its widgets. The constructor has addWidgets make three
 * widgets per parameter, sorts them by page and number, and copies them out behind their page. The
 * rows hold plain pointers to names and addresses whose text is kept in m_texts.
 */
#include "addons/detaildialogs/forms/BoardLayout.h"

#include "addons/detaildialogs/forms/DetailKindDefaults.h"

#include <algorithm>

namespace {

constexpr int kColumnStep = 155;
constexpr int kRowStep = 32;
constexpr int kFirstCaptionX = 15;
constexpr int kFirstCaptionY = 30;
constexpr int kCaptionHeight = 16;
constexpr FormRect kValueOffset{5, 16, 60, 16};
constexpr FormRect kFaderOffset{75, 16, 55, 16};

constexpr FormKindDefaults kKindDefaults[] = {DetailKindDefaults::kValueBox, DetailKindDefaults::kFader};

FormRect offsetFrom(const FormRect& caption, const FormRect& offset)
{
    return {caption.x + offset.x, caption.y + offset.y, offset.w, offset.h};
}

} // namespace

// Turns the 1-based column and grid row into pixels: column 2, row 4 puts the caption at 170, 126,
// the value box at 175, 142 and the fader at 245, 142.
BoardRowPlaces placesOf(const BoardTables::BoardRow& row)
{
    const FormRect caption{kFirstCaptionX + kColumnStep * (row.column - 1),
                           kFirstCaptionY + kRowStep * (row.gridRow - 1),
                           row.captionWidth,
                           kCaptionHeight};
    return {caption, offsetFrom(caption, kValueOffset), offsetFrom(caption, kFaderOffset)};
}

BoardLayout::BoardLayout(const BoardTables::FormDescription& form) : m_form(form)
{
    std::vector<Numbered> widgets;
    for (const BoardTables::BoardRow& row : form.rows)
        addWidgets(row, widgets);
    // Gives creation order within a page. Grouping by page first lets the loop below add each tab
    // page once, when the page number changes.
    std::ranges::sort(widgets, [](const Numbered& a, const Numbered& b) {
        return a.page != b.page ? a.page < b.page : a.number < b.number;
    });

    const int width = form.size.width();
    const int height = form.size.height();
    m_rows.reserve(widgets.size() + 3);
    m_rows.push_back({FormKind::TabWidget, kTabWidget, nullptr, {0, 0, width, height}});
    // The tables count pages from 1, so the first widget already differs from this and its tab
    // page is added ahead of it.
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
    const BoardRowPlaces places = placesOf(row);
    const auto name = [this](const char* prefix, int number) { return keep(prefix + QByteArray::number(number)); };
    widgets.push_back({row.page,
                       row.valueNumber,
                       {FormKind::TextSlider, name("cTextSlider", row.valueNumber), page, places.value, address}});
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

// The rows store the bare pointer, so the text has to stay in m_texts; the temporary passed in is
// gone after the call.
const char* BoardLayout::keep(const QByteArray& text)
{
    return m_texts.emplace_back(text).constData();
}
