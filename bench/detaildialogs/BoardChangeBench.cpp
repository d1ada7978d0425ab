// The plug-in board windows on the hub on the shipped set, with the first
// plug-in voice in the edit buffer, shown offscreen.
//
// BM_BoardChange: the voice edit window open on its plug-in page with the
// native-parameter window of its board showing; its board popup alternates
// between XQR715-ZB and XQR715-QH. Each sample runs from the popup's write of
// the new board until the old board's window is closed and the new board's
// window is showing, bound and painted. The user waits for this after every
// board change. Target: a median under 100 ms.
// Arg 0: the window server builds the new board's window each time, as on the
// first choice of a board. Arg 1: it shows the window it hid at the earlier
// choice again, as the component's server does for these single-instance
// windows that hide on close.
//
// BM_PluginElementFirstPaint: the plug-in element window (editor 15) from
// GP_create through its binding to its first paint, warm.
#include "addons/voiceedit/VoiceEdit.h"
#include "addons/voiceedit/VoiceEditAddOn.h"
#include "bench/detaildialogs/DetailDialogsBench.h"
#include "bench/support/PaintCounter.h"
#include "bench/support/SampleMedian.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/ModuleIdentifiers.h"
#include "tests/support/FakeClientServices.h"
#include "widgets/CPopup.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace detailbench;

constexpr int kChanges = 200;
constexpr int kPluginElementSamples = 25;
constexpr double kDeadlineMillis = 10000;
// The voice edit add-on's one editor.
constexpr int kVoiceEditEditor = 1;
const char* const kBoardPopup = "cPluginBoardName";
const char* const kNativeParamsButton = "cOnOffButtonNativeParamPlugin";
// The board the window opens on, then the one each timed change chooses in turn.
const std::array<QLatin1String, 2> kBoards = {QLatin1String("XQR715-QH"), QLatin1String("XQR715-ZB")};

// The window server as the voice edit window meets it here: it opens the
// detail dialogs add-on's windows bound to the hub and shown, and hides the
// ones it closes; the other services are the fake's. The windows' paints are
// counted from their making on.
class DetailWindowServer : public FakeClientServices {
public:
    // With reshowClosed a closed window is shown again at the next request
    // for its editor; without, it is set aside and the request builds anew.
    explicit DetailWindowServer(bool reshowClosed) : m_reshowClosed(reshowClosed) {}
    // Closed as the server closes them, so the document forgets the board windows.
    ~DetailWindowServer() override
    {
        for (auto& [editorId, window] : m_open)
            window->close();
    }

    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                          bool activate) override
    {
        if (module != QUuid(DetailDialogsModule::guid))
            return FakeClientServices::CS_openEditor(module, editorId, out, geometry, activate);
        if (!out)
            return E_FAIL;
        std::unique_ptr<QWidget>& window = m_open[editorId];
        if (!window) {
            window = openWindow(editorId);
            if (!window) {
                m_open.erase(editorId);
                *out = nullptr;
                return E_FAIL;
            }
            // The add-on's record asks for hiding on close, not deleting.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->installEventFilter(&m_paints);
            for (QWidget* child : window->findChildren<QWidget*>())
                child->installEventFilter(&m_paints);
        }
        window->show();
        *out = window.get();
        return S_OK;
    }

    HRESULT CS_closeEditor(QWidget* editor) override
    {
        for (auto found = m_open.begin(); found != m_open.end(); ++found) {
            if (found->second.get() != editor)
                continue;
            editor->close();
            if (!m_reshowClosed) {
                m_setAside.push_back(std::move(found->second));
                m_open.erase(found);
            }
            return S_OK;
        }
        return FakeClientServices::CS_closeEditor(editor);
    }

    // The one window showing, or null when none or several are.
    QWidget* onlyShowing() const
    {
        QWidget* showing = nullptr;
        for (const auto& [editorId, window] : m_open) {
            if (window->isVisible() && std::exchange(showing, window.get()))
                return nullptr;
        }
        return showing;
    }

    int paints() const { return m_paints.paints; }
    void forgetPaints() { m_paints.paints = 0; }
    // Deletes the windows set aside, outside the timed region: the
    // component's server hides these windows and deletes none of them.
    void deleteSetAside() { m_setAside.clear(); }

private:
    const bool m_reshowClosed;
    // Declared first, so that it outlives the windows it watches.
    PaintCounter m_paints;
    std::map<int, std::unique_ptr<QWidget>> m_open;
    std::vector<std::unique_ptr<QWidget>> m_setAside;
};

// The voice edit window as its add-on makes it for the window server, bound
// to the hub and shown.
class VoiceEditWindow {
public:
    ~VoiceEditWindow()
    {
        m_window.reset();
        if (m_addOn)
            m_addOn->Release();
    }

    // False unless it opened on the plug-in page with its board popup.
    bool open(IClientServices& server)
    {
        m_addOn = new VoiceEditAddOn();
        m_addOn->GP_initialize(hub().api(), &server);
        m_window.reset(m_addOn->GP_create(kVoiceEditEditor, nullptr));
        IEditorExtensions* extension = m_window ? m_addOn->GP_extension(m_window.get(), nullptr) : nullptr;
        if (!extension || extension->EX_postInitialize(hub().api()) != S_OK)
            return false;
        m_window->show();
        settle();
        m_board = m_window->findChild<CPopup*>(QLatin1String(kBoardPopup));
        m_nativeParams = m_window->findChild<QPushButton*>(QLatin1String(kNativeParamsButton));
        return m_board && m_nativeParams && qobject_cast<VoiceEdit*>(m_window.get())->voiceType() == kPluginKind;
    }

    // The board's index in the popup, -1 when it lists no such board.
    int boardIndex(QLatin1String board) const { return int(m_board->labels().indexOf(QString(board))); }
    // The user's choice of a board in the popup, which writes it.
    void chooseBoard(int index) { m_board->setSelection(index); }
    void clickNativeParams() { m_nativeParams->click(); }

private:
    VoiceEditAddOn* m_addOn = nullptr;
    std::unique_ptr<QWidget> m_window;
    CPopup* m_board = nullptr;
    QPushButton* m_nativeParams = nullptr;
};

bool showsOnly(const DetailWindowServer& server, QLatin1String board)
{
    const QWidget* showing = server.onlyShowing();
    return showing && showing->objectName().startsWith(board);
}

// Chooses the board and waits until its window alone shows and has painted;
// the milliseconds from the choice, negative when that never came.
double changeBoard(VoiceEditWindow& voiceEdit, DetailWindowServer& server, int index, QLatin1String board)
{
    server.forgetPaints();
    const auto start = std::chrono::steady_clock::now();
    voiceEdit.chooseBoard(index);
    while (!(server.paints() > 0 && showsOnly(server, board)) && millisSince(start) < kDeadlineMillis)
        QApplication::processEvents();
    const double millis = millisSince(start);
    return server.paints() > 0 && showsOnly(server, board) ? millis : -1;
}

void runBoardChanges(benchmark::State& state, VoiceEditWindow& voiceEdit, DetailWindowServer& server)
{
    const std::array<int, 2> indexes = {voiceEdit.boardIndex(kBoards[0]), voiceEdit.boardIndex(kBoards[1])};
    if (indexes[0] < 0 || indexes[1] < 0) {
        state.SkipWithError("the board popup does not list both boards");
        return;
    }
    // No board window shows yet, so choosing the first board opens none: the
    // native-parameter button opens it.
    voiceEdit.chooseBoard(indexes[0]);
    settle();
    voiceEdit.clickNativeParams();
    settle();
    if (!showsOnly(server, kBoards[0])) {
        state.SkipWithError("the native-parameter button did not open the board's window");
        return;
    }
    // An untimed round makes the second board's pictures (and, reshowing,
    // both windows).
    for (int next : {1, 0}) {
        if (changeBoard(voiceEdit, server, indexes[next], kBoards[next]) < 0) {
            state.SkipWithError("the new board's window did not replace the old one");
            return;
        }
        server.deleteSetAside();
        settle();
    }
    std::vector<double> samples;
    int next = 1;
    for (auto _ : state) {
        const double millis = changeBoard(voiceEdit, server, indexes[next], kBoards[next]);
        if (millis < 0) {
            state.SkipWithError("the new board's window did not replace the old one");
            return;
        }
        state.SetIterationTime(millis / 1e3);
        samples.push_back(millis);
        next = 1 - next;
        server.deleteSetAside();
        settle();
    }
    reportMillis(state, samples);
    reportPercentile99(state, samples);
}

void BM_BoardChange(benchmark::State& state)
{
    const bool reshow = state.range(0) == 1;
    state.SetLabel(reshow ? "hidden window shown again" : "window built");
    if (!loadFirstVoiceOfKind(kPluginKind)) {
        state.SkipWithError("no plug-in voice in the shipped set");
        return;
    }
    {
        DetailWindowServer server(reshow);
        VoiceEditWindow voiceEdit;
        if (voiceEdit.open(server))
            runBoardChanges(state, voiceEdit, server);
        else
            state.SkipWithError("the voice edit window did not open on its plug-in page");
    }
    loadFirstVoiceOfKind(kNormalKind);
}
BENCHMARK(BM_BoardChange)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kChanges)->Unit(benchmark::kMillisecond);

void BM_PluginElementFirstPaint(benchmark::State& state)
{
    if (!loadFirstVoiceOfKind(kPluginKind)) {
        state.SkipWithError("no plug-in voice in the shipped set");
        return;
    }
    const std::vector<double> samples = warmFirstPaints(state, kPluginElement);
    reportMillis(state, samples);
    reportPercentile99(state, samples);
    loadFirstVoiceOfKind(kNormalKind);
}
BENCHMARK(BM_PluginElementFirstPaint)
    ->UseManualTime()
    ->Iterations(kPluginElementSamples)
    ->Unit(benchmark::kMillisecond);

} // namespace
