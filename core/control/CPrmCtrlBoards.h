#pragma once

#include "core/console_global.h"
#include "core/description/CPlugInBoardBlk.h"

class CPrmCtrl;

// The plug-in boards as the hub offers them: entry 0 for no board, the
// selected board and the board check.
class CONSOLE_EXPORT CPrmCtrlBoards {
public:
    explicit CPrmCtrlBoards(CPrmCtrl& hub);
    CPrmCtrlBoards(const CPrmCtrlBoards&) = delete;
    CPrmCtrlBoards& operator=(const CPrmCtrlBoards&) = delete;

    int GetPlugInBoardInfo(int i, PLUGIN_BOARD_INFO& info) const;
    int InitPlugInBoardData();
    void SelectPlugInBoard(int board, bool check);
    int GetPlugInBoardCheck() const { return m_plugInBoardCheck; }
    void SetPlugInBoardCheck(int on) { m_plugInBoardCheck = on; }

private:
    CPrmCtrl& m_hub;
    int m_plugInBoardCheck = 0;
};
