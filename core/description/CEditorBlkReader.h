#pragma once

#include "core/description/CEditorBlk.h"
#include "core/description/CStrArray.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

class CIniFileJob;

// Reads the main device description into an editor block list: the general
// sections, the blocks with their parameter rows and, once the blocks stand,
// the link tables. The board reader reads its blocks through it in the same
// layout. Reading fills the list; the reader keeps only the style lists its
// parameters share.
class CEditorBlkReader {
public:
    CEditorBlkReader(CEditorBlk& list, CIniFileJob& job);
    CEditorBlkReader(const CEditorBlkReader&) = delete;
    CEditorBlkReader& operator=(const CEditorBlkReader&) = delete;

    // Every section but the link tables; 1 on success, 0 at the first failure.
    int ReadAll();
    // Reads one block section into blk; a failure frees the block's areas.
    int ReadBlock(const char* section, BLK& blk, CStrArray* names, bool oneMinMax);
    // Reads the link tables of the list's description and checks them
    // against the blocks read.
    int ReadLinkTables();

private:
    // [common_info], [voice_mode] and [voice_name_info].
    int ReadGeneral();
    int ReadCommonInfo();
    int ReadVoiceMode();
    int ReadVoiceNameInfo();
    int ReadPartMode();
    int ReadLists();
    int ReadSoloMute();
    // The steps of ReadBlock; a failing step leaves freeing to ReadBlock.
    static int AllocateAreas(BLK& blk);
    int ReadBlockHead(BLK& blk, int& adrLen);
    int ReadRanges(BLK& blk, int adrLen);
    int ReadBlockSizes(BLK& blk, int& paramMax, int& rows);
    // Reads the rows of one parameter starting at row; answers the number of
    // rows it used, 0 on failure.
    int ReadParamRow(BLK& blk, int row, int adrLen, CStrArray* names, bool oneMinMax);
    int ReadParamNames(BLKPRM& prm, int repeats, CStrArray* names);
    static void FillInitialValues(BLK& blk, const BLKPRM& prm, const BLKADRINFO& range, int k, unsigned char value,
                                  int repeats);
    // Every item a link source can apply has its target's size, so a link
    // never changes how many bytes a value takes.
    bool CheckLinkItems();
    bool CheckLinkSource(const BLKPRM& source);
    // count repeats of style: parameters share one list per style and count
    // until one is changed, as most never are.
    const QList<short>& StyleList(short style, int count);
    // A parameter name and its list of count repeats: parameters share them
    // as they share style lists, since most names repeat in every part.
    struct SharedName {
        QString name;
        CStrArray repeats;
    };
    const SharedName& ParamName(QByteArrayView text, int count);

    CEditorBlk& m_list;
    CIniFileJob& m_job;
    QHash<quint64, QList<short>> m_styleLists;
    // Keyed by the names' text in the parse, which the job keeps.
    QHash<QByteArrayView, SharedName> m_names;
};
