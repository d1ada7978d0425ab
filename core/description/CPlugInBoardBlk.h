#pragma once

#include "core/console_global.h"
#include "core/description/CAsgnStyle.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct PLUG_VOICE_LSB {
    int LSB = 0;
    QList<QString> names; // 128 names, by program number
};

struct PLUG_VOICE_MSB {
    int MSB = 0;
    QList<PLUG_VOICE_LSB> lsbs;
};

// The public part of a board record, handed to callers.
struct PLUGIN_BOARD_INFO {
    QString Name;
    unsigned char MSB = 0;
    unsigned char LSB = 0;
    unsigned char ProductNo = 0;
    QString file;
    QString VoiceFile;
};

// One plug-in board as its description file gives it. It owns the byte
// areas of its native blocks, so it is never copied.
struct CONSOLE_EXPORT PLUGIN_BOARD_DATA : PLUGIN_BOARD_INFO {
    PLUGIN_BOARD_DATA() = default;
    PLUGIN_BOARD_DATA(const PLUGIN_BOARD_DATA&) = delete;
    PLUGIN_BOARD_DATA& operator=(const PLUGIN_BOARD_DATA&) = delete;
    ~PLUGIN_BOARD_DATA();

    QList<BLK> blocks;
    QList<DSOBJ> dispStyles;
    QList<AS_INFO> asgnInfo;
    QList<AS_DATA> asgnData;
    QList<PLUG_VOICE_MSB> voices;
};

// The plug-in boards the editor knows (one description file each in the
// description folder's "PlugIn" folder), their voice lists and the selected
// board, whose native blocks stand in for main blocks of the same name.
class CONSOLE_EXPORT CPlugInBoardBlk {
public:
    CPlugInBoardBlk();
    virtual ~CPlugInBoardBlk();

    int MakeList(const QString& descriptionFolder, CEditorBlk* blocks);
    int ReadPlugBoardData(const QString& path, PLUGIN_BOARD_DATA* board);
    int ReadPlugInBlk(const QString& path, PLUGIN_BOARD_DATA* board);
    int ReadDispStyle(const QString& path, PLUGIN_BOARD_DATA* board);
    int ReadAssignStyle(const QString& path, PLUGIN_BOARD_DATA* board);
    int ReadVoiceList(const QString& path, PLUGIN_BOARD_DATA* board);
    int LoadVoiceSection(const QString& path, PLUG_VOICE_MSB& node, const QString& section, int from, int to);

    int GetPlugInBoardNum() const;
    int GetPlugInBoardInfo(int position, PLUGIN_BOARD_INFO* info) const;
    PLUGIN_BOARD_DATA* GetPlugInBoardData(int position) const;
    QList<BLK>* GetPlugInBoardBlk(int position) const;
    int GetSelectedPlugInBoardNo() const;
    void SetSelectedPlugInBoardNo(int position);
    int boardIdentifier2RTIdx(int identifier) const;
    void CheckPlugInBoardBlk(BLK& blk) const;
    // The selected board's native block of that name, or null.
    BLK* SelectedNativeBlk(const QByteArray& name) const;
    int GetPlugInBoardDispStyle(int j, DSOBJ& out) const;
    // The selected board's own lists, or null when no board is selected.
    QList<BLK>* GetPlugInBoardBlkList() const;
    QList<DSOBJ>* GetPlugInBoardDispStyleList() const;
    QList<AS_INFO>* GetPlugInBoardAssignStyleList() const;
    QList<AS_DATA>* GetPlugInBoardAssignDataList() const;
    int GetTotalBlkSize() const;
    int cacheEditBuffer(QByteArray* buffer) const;
    int restoreEditBuffer(const QByteArray* buffer);
    void DeleteList();

    // Voice lists, by board position.
    int GetMSBCount(int board) const;
    int GetMSB(int board, int n) const;
    int GetLSBCount(int board, int msb) const;
    int GetLSB(int board, int msb, int n) const;
    int GetMSBIndex(int board, int msb) const;
    int GetLSBIndex(int board, int msb, int lsb) const;
    QString GetVoiceName(int board, int msb, int lsb, int program) const;

private:
    const PLUG_VOICE_MSB* FindMSB(int board, int msb) const;
    // Reads one board file; on failure m_failure says why.
    int ReadBoard(const QString& path, PLUGIN_BOARD_DATA* board);
    // Keeps the reason a board is dropped and answers 0.
    int Refuse(const QString& reason);

    QString m_folder;
    int m_selected = -1;
    CEditorBlk* m_blocks = nullptr;
    std::vector<std::unique_ptr<PLUGIN_BOARD_DATA>> m_boards;
    // Voice sections being read, so a loop of range rows is refused.
    QStringList m_sectionChain;
    QString m_failure;
};
