/*
 * Keeps track of the open window of each board and closes windows that belong to other boards.
 * Board names map to fixed entries, and the entries hold guarded pointers that turn null when a
 * window is destroyed elsewhere.
 */
#include "core/memapi/NativeParamsHelper.h"

#include "memapi/IClientServices.h"

namespace {

// Entry n is the board whose window is editor 22 + n of the detail dialogs;
// entry 7 exists but no board leads to it.
const char* const kBoardNames[] = {
    "XQR715-QH", "XQR715-KM", "XQR715-ZB", "XQR715-WQ", "XQR715-JL", "XQR715-GX", "XQR715-YN"};

} // namespace

int NativeParamsHelper::entryOf(const QString& board)
{
    // Bounded by the seven names, not by kEntryCount, so entry 7 is never answered.
    for (int i = 0; i < int(std::size(kBoardNames)); ++i) {
        if (board == QLatin1String(kBoardNames[i]))
            return i;
    }
    return -1;
}

int NativeParamsHelper::setEditor(const QString& board, QWidget* window)
{
    const int entry = entryOf(board);
    if (entry >= 0)
        m_windows[entry] = window;
    return entry;
}

bool NativeParamsHelper::anyOpen() const
{
    for (const QPointer<QWidget>& window : m_windows) {
        if (window)
            return true;
    }
    return false;
}

// Closes at most one window per call. With own entry 2, an open window at 5 is closed and entry 2
// returned; an open window at 0 is closed first and the loop ends before entry 2 is met, so the
// answer is null.
QWidget* NativeParamsHelper::closeAllButOne(const QString& board, bool closeAny, IClientServices* cs)
{
    QWidget* kept = nullptr;
    // For an unknown board this is -1, which matches no entry, so any open window counts as
    // another board's.
    const int own = entryOf(board);
    for (int i = 0; i < kEntryCount; ++i) {
        QPointer<QWidget>& window = m_windows[i];
        if (!window)
            continue;
        if (i == own && !closeAny) {
            kept = window;
            continue;
        }
        if (!cs)
            break;
        cs->CS_closeEditor(window);
        // Empties the entry at once, even if the widget itself is destroyed later.
        window.clear();
        break;
    }
    return kept;
}
