#pragma once

#include "addons/detaildialogs/forms/BoardParametersForm.h"
#include "addons/shared/formbuilder/FormTable.h"

#include <QByteArray>

#include <deque>
#include <span>
#include <vector>

// Where a parameter's caption, value box and fader stand on its page: the
// caption at its grid place, the value box 5 right of and 16 below it, the
// fader 70 right of the value box. The caption reaches as far right as its
// line leaves room, up to the next caption or the page's edge, so that its
// text stays whole in the larger fonts the window may be given.
struct BoardRowPlaces {
    FormRect caption;
    FormRect value;
    FormRect fader;
};
BoardRowPlaces placesOf(const BoardTables::FormDescription& form, const BoardTables::BoardRow& row);

// A board form's table turned into the form builder's rows: the tab widget
// filling the window, each page, and each page's widgets in creation order
// (the order of their numbers), each value box and fader on its row's
// address.
class BoardLayout {
public:
    static constexpr const char* kTabWidget = "tabWidget2";
    static constexpr const char* kFirstPage = "tab0";
    static constexpr const char* kSecondPage = "tab0_2";

    explicit BoardLayout(const BoardTables::FormDescription& form);
    BoardLayout(const BoardLayout&) = delete;
    BoardLayout& operator=(const BoardLayout&) = delete;

    // They point into this object.
    std::span<const FormRow> rows() const { return m_rows; }

    // The value box and fader settings every board form shares; captions
    // get only their place and text.
    static std::span<const FormKindDefaults> kindDefaults();

private:
    struct Numbered {
        int page;
        int number;
        FormRow row;
    };

    void addWidgets(const BoardTables::BoardRow& row, std::vector<Numbered>& widgets);
    const char* keep(const QByteArray& text);

    const BoardTables::FormDescription& m_form;
    // Stable storage for the names and addresses the rows point to.
    std::deque<QByteArray> m_texts;
    std::vector<FormRow> m_rows;
};
