/*
 * Passes part-assign and command queries to the block list, reports where the edit buffer came
 * from, and switches plug-in boards, carrying edits over when a check ends.
 */
#include "core/control/CPrmCtrl.h"

#include <algorithm>

bool CPrmCtrl::IsDisableCmd(unsigned int key) const
{
    return m_editorBlk.IsDisableCmd(key);
}

void CPrmCtrl::SendPartAssign()
{
    m_editorBlk.SendPartAssignPrmChng();
}

const CEditorBlk::ComInfo& CPrmCtrl::GetComInfo() const
{
    return m_editorBlk.GetComInfo();
}

int CPrmCtrl::GetEditBufferInfo(short& type, short& category, short& voice)
{
    // A kind whose low 16 bits are 0xFFFF becomes -1 in the short, which the test for an unknown
    // type below relies on.
    type = static_cast<short>(m_bulk.GetEditBuffKind() & 0xFFFF);
    category = m_bulk.GetEditBuffCategory();
    voice = m_bulk.GetEditBuffVoice();
    if (category != -1)
        return 0;
    if (type == -1) {
        type = category = voice = 0;
        return -1;
    }
    short found = 0;
    const int count = m_dizMem.GetCategoryCount();
    while (found < count && m_dizMem.GetCategory(found)->templateNo != type)
        ++found;
    category = found;
    voice = 0;
    return 1;
}

// Ending a board check keeps the edits made during it in the board's own blocks.
void CPrmCtrl::SelectPlugInBoard(int board, bool check)
{
    if (board < -1 || board >= m_plugInBoardBlk.GetPlugInBoardNum()) {
        qCWarning(controlLog) << "board" << board << "is not in the board list";
        return;
    }
    // Read before the flag is overwritten: the copy below runs only when a check was on and is now
    // ending.
    const int previous = m_plugInBoardCheck;
    m_plugInBoardCheck = check ? 1 : 0;
    QList<BLK>* boardBlocks = m_plugInBoardBlk.GetPlugInBoardBlk(board);
    if (!check && previous && board != -1 && boardBlocks) {
        for (BLK& boardBlk : *boardBlocks) {
            BLK mainBlk;
            // The smaller of the two sizes keeps the copy inside both blocks when their lengths
            // differ.
            if (m_editorBlk.GetBlk(boardBlk, mainBlk) && mainBlk.curData && boardBlk.curData)
                std::copy_n(mainBlk.curData, std::min(mainBlk.memSize, boardBlk.memSize), boardBlk.curData);
        }
    }
    // The board's blocks stand in for main blocks in every look-up.
    if (board != m_plugInBoardBlk.GetSelectedPlugInBoardNo())
        m_libraryPlaces.Clear();
    m_plugInBoardBlk.SetSelectedPlugInBoardNo(board);
}
