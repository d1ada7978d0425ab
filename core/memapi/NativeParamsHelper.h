#pragma once

#include "core/console_global.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class IClientServices;

// The open native-parameter windows of the plug-in boards, one entry per
// board. The window server owns the windows; a window destroyed behind our
// back reads as an empty entry.
class CONSOLE_EXPORT NativeParamsHelper {
public:
    static constexpr int kEntryCount = 8;

    // The board's entry, -1 for a text that names no board (exact match).
    static int entryOf(const QString& board);

    // Records window (null clears); answers the entry or -1, recording nothing.
    int setEditor(const QString& board, QWidget* window);
    bool anyOpen() const;
    // Closes the first recorded window of another board (with closeAny, the
    // first one at all) and answers the board's own window when it was met
    // before that. A null cs closes nothing.
    QWidget* closeAllButOne(const QString& board, bool closeAny, IClientServices* cs);

private:
    std::array<QPointer<QWidget>, kEntryCount> m_windows;
};
