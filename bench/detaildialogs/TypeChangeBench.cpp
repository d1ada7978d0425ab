// Insertion effect 1's window of a normal voice (editor 5, whose Type popup
// lists every insertion type), bound to the hub on the shipped set and shown
// offscreen, alternating between two types whose used rows differ.
//
// BM_TypeChange times one choice: from the popup's write of the new type
// until the population helper's update has run (the rows' labels hidden and
// shown for the new type) and the window has painted after it. Target: a
// median under 16 ms, one frame at 60 Hz.
//
// BM_UpdateParts times the steps of that update on each page, run by a helper
// of its own on the same window after each change: naming the rows
// (updateParamsMap), filling the lists (populateCombos) and refreshing the
// paired controls (updateWidgets); share_lists_names is the part of the
// update the first two take.
#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"
#include "addons/detaildialogs/DetailForm.h"
#include "bench/detaildialogs/DetailDialogsBench.h"
#include "bench/support/SampleMedian.h"
#include "widgets/CPopup.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace detailbench;

constexpr int kChoices = 200;
constexpr int kRows = 16;
// The object name of row 1's parameter-name label; the others follow it.
constexpr int kFirstNameLabel = 2545;
constexpr double kDeadlineMillis = 10000;

// Which rows' name labels the helper shows, one bit per row.
using RowPattern = unsigned;

// The window with its Type popup and its rows' name labels.
class InsertionWindow {
public:
    // The window as GP_create makes it, unbound.
    bool create()
    {
        m_window = createWindow(kInsertionEffect1Normal);
        m_type = m_window ? m_window->findChild<CPopup*>() : nullptr;
        if (!m_type)
            return false;
        for (int row = 0; row < kRows; ++row) {
            m_names[row] = m_window->findChild<QLabel*>(QStringLiteral("textLabel%1").arg(kFirstNameLabel + row));
            if (!m_names[row])
                return false;
        }
        return true;
    }

    // Bound and shown, as the window server leaves it.
    bool bindAndShow()
    {
        if (!bindWindow(*m_window))
            return false;
        m_window->show();
        settle();
        return true;
    }

    // The pages of the window's tab widgets.
    std::vector<QWidget*> pages() const
    {
        std::vector<QWidget*> found;
        for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly))
            for (int i = 0; i < tabs->count(); ++i)
                found.push_back(tabs->widget(i));
        return found;
    }

    QWidget& window() const { return *m_window; }
    CPopup& type() const { return *m_type; }

    RowPattern pattern() const
    {
        RowPattern shown = 0;
        for (int row = 0; row < kRows; ++row)
            shown |= m_names[row]->isHidden() ? 0u : 1u << row;
        return shown;
    }

    // Chooses the type by its index in the popup, untimed, and gives the rows it uses.
    RowPattern choose(int index)
    {
        m_type->setSelection(index);
        settle();
        return pattern();
    }

    // Two types whose used rows differ, both using some, with each one's rows.
    std::optional<std::array<std::pair<int, RowPattern>, 2>> twoTypes()
    {
        std::optional<std::pair<int, RowPattern>> first;
        for (int index = 1; index < m_type->labels().size(); ++index) {
            const RowPattern rows = choose(index);
            if (rows == 0)
                continue;
            if (!first)
                first = {index, rows};
            else if (rows != first->second)
                return std::array<std::pair<int, RowPattern>, 2>{*first, std::pair{index, rows}};
        }
        return std::nullopt;
    }

private:
    std::unique_ptr<QWidget> m_window;
    CPopup* m_type = nullptr;
    std::array<QLabel*, kRows> m_names{};
};

// Marks the first paint of any widget of the window made once its rows
// show the pattern of the new type.
class RepaintWatch : public QObject {
public:
    RepaintWatch(QWidget& window, const InsertionWindow& rows) : m_rows(rows)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    void expect(RowPattern rows)
    {
        m_expected = rows;
        m_painted = false;
    }
    bool painted() const { return m_painted; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && m_rows.pattern() == m_expected)
            m_painted = true;
        return false;
    }

private:
    const InsertionWindow& m_rows;
    RowPattern m_expected = 0;
    bool m_painted = false;
};

void BM_TypeChange(benchmark::State& state)
{
    InsertionWindow insertion;
    if (!insertion.create() || !insertion.bindAndShow()) {
        state.SkipWithError("the add-on made no insertion effect window");
        return;
    }
    const auto types = insertion.twoTypes();
    if (!types) {
        state.SkipWithError("no two insertion types use different rows");
        return;
    }
    insertion.choose((*types)[1].first);
    RepaintWatch watch(insertion.window(), insertion);
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        const auto [index, rows] = (*types)[next];
        next = 1 - next;
        watch.expect(rows);
        const auto start = std::chrono::steady_clock::now();
        insertion.type().setSelection(index);
        while (!watch.painted() && millisSince(start) < kDeadlineMillis)
            QApplication::processEvents();
        const double millis = millisSince(start);
        if (!watch.painted()) {
            state.SkipWithError("the window did not repaint with the new type's rows");
            return;
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
        settle();
    }
    reportMillis(state, samples);
    reportPercentile99(state, samples);
    state.counters["type_a"] = (*types)[0].first;
    state.counters["type_b"] = (*types)[1].first;
}
BENCHMARK(BM_TypeChange)->UseManualTime()->Iterations(kChoices)->Unit(benchmark::kMillisecond);

void BM_UpdateParts(benchmark::State& state)
{
    InsertionWindow insertion;
    auto* form = insertion.create() ? dynamic_cast<DetailForm*>(&insertion.window()) : nullptr;
    if (!form) {
        state.SkipWithError("the add-on made no insertion effect window");
        return;
    }
    // The maps are made while the rows still show their placeholder, before
    // the window's own helper names them.
    DetailDialogsPopulationHelper helper(form);
    helper.setMemAPI(hub().api());
    helper.setAddressLookupTable(&form->addressLookupTable());
    helper.setEditorType(DetailDialogsPopulationHelper::NormalEditor);
    const std::vector<QWidget*> pages = insertion.pages();
    for (QWidget* page : pages) {
        helper.generateParamsMap(page);
        helper.generateWidgetMap(page);
    }
    const auto types = insertion.bindAndShow() ? insertion.twoTypes() : std::nullopt;
    if (!types) {
        state.SkipWithError("no two insertion types use different rows");
        return;
    }

    std::vector<double> names, lists, widgets, shares;
    int next = 0;
    for (auto _ : state) {
        insertion.choose((*types)[next].first);
        next = 1 - next;
        double naming = 0, filling = 0, refreshing = 0;
        for (QWidget* page : pages) {
            auto start = std::chrono::steady_clock::now();
            helper.updateParamsMap(page);
            naming += millisSince(start);
            start = std::chrono::steady_clock::now();
            helper.populateCombos(page);
            filling += millisSince(start);
            start = std::chrono::steady_clock::now();
            helper.updateWidgets(page);
            refreshing += millisSince(start);
        }
        const double total = naming + filling + refreshing;
        state.SetIterationTime(total / 1e3);
        names.push_back(naming);
        lists.push_back(filling);
        widgets.push_back(refreshing);
        shares.push_back(total > 0 ? (naming + filling) / total : 0);
    }
    state.counters["names_ms"] = median(names);
    state.counters["lists_ms"] = median(lists);
    state.counters["widgets_ms"] = median(widgets);
    state.counters["share_lists_names"] = median(shares);
}
BENCHMARK(BM_UpdateParts)->UseManualTime()->Iterations(kChoices)->Unit(benchmark::kMillisecond);

} // namespace
