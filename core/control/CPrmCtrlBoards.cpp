#include "core/control/CPrmCtrlBoards.h"

#include "core/control/CPrmCtrl.h"

#include <algorithm>

CPrmCtrlBoards::CPrmCtrlBoards(CPrmCtrl& hub) : m_hub(hub)
{
}

// Entry 0 stands for no board; entry i for board i - 1 of the list.
int CPrmCtrlBoards::GetPlugInBoardInfo(int i, PLUGIN_BOARD_INFO& info) const
{
    if (i == 0) {
        info.Name = QStringLiteral("----------");
        return 1;
    }
    return m_hub.GetPlugInBoardBlk().GetPlugInBoardInfo(i - 1, &info);
}

int CPrmCtrlBoards::InitPlugInBoardData()
{
    CPlugInBoardBlk& boards = m_hub.GetPlugInBoardBlk();
    const int count = boards.GetPlugInBoardNum();
    for (int b = 0; b < count; ++b) {
        for (BLK& blk : boards.GetPlugInBoardData(b)->blocks) {
            if (!blk.defData)
                continue;
            std::copy_n(blk.defData, blk.memSize, blk.curData);
            std::copy_n(blk.defData, blk.memSize, blk.refData);
        }
    }
    return count;
}

// Ending a board check keeps the edits made during it in the board's own blocks.
void CPrmCtrlBoards::SelectPlugInBoard(int board, bool check)
{
    CPlugInBoardBlk& boards = m_hub.GetPlugInBoardBlk();
    if (board < -1 || board >= boards.GetPlugInBoardNum()) {
        qCWarning(controlLog) << "board" << board << "is not in the board list";
        return;
    }
    const int previous = m_plugInBoardCheck;
    m_plugInBoardCheck = check ? 1 : 0;
    QList<BLK>* boardBlocks = boards.GetPlugInBoardBlk(board);
    if (!check && previous && board != -1 && boardBlocks) {
        for (BLK& boardBlk : *boardBlocks) {
            BLK mainBlk;
            if (m_hub.GetEditorBlk().GetBlk(boardBlk, mainBlk) && mainBlk.curData && boardBlk.curData)
                std::copy_n(mainBlk.curData, std::min(mainBlk.memSize, boardBlk.memSize), boardBlk.curData);
        }
    }
    // The board's blocks stand in for main blocks in every look-up.
    if (board != boards.GetSelectedPlugInBoardNo())
        m_hub.GetLibraryPlaces().Clear();
    boards.SetSelectedPlugInBoardNo(board);
}
