#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

class CRemoteCtrlMng;

// The surface's LCD fields and the messages sent to the surface. Each
// MakeLcdMsg writes into the row copy and builds its message into out,
// answering the message's length or -1.
class CONSOLE_EXPORT CRemoteLcd : public RemoteSurface {
public:
    explicit CRemoteLcd(CRemoteCtrlMng& mng);
    CRemoteLcd(const CRemoteLcd&) = delete;
    CRemoteLcd& operator=(const CRemoteLcd&) = delete;

    // Row form: the whole row, cleared first when asked.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, bool clear, QByteArrayView bytes);
    // Field form: the bytes from the field on.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView bytes);
    // Text form: the text fitted into a field of cells cells, spilling into
    // the following fields when too long.
    int MakeLcdMsg(QByteArray& out, int field, bool upper, QByteArrayView text, int cells);
    // Where a text of length characters starts in the row, 0 to 55.
    int GetLcdAddrOffset(int field, bool upper, int length) const;
    int GetLcdOverField(int field, bool upper) const;
    // Keeps the larger of the field's counter and count.
    void SetLcdOverField(int field, bool upper, int count);
    void ClearLcdOverField();
    void SendChMessage(unsigned char status, unsigned char data1, unsigned char data2);
    void SendLongMessage(QByteArrayView message);
    // One message written as text in the description: 1 when it holds a
    // message (dropped without a surface port), 0 when nothing is sent.
    int SendMsg(const QString& message);
    // A window's messages for being shown / left: 1 sent, 0 nothing.
    int SendMsgBeforeChange(int window);
    int SendMsgAfterChange(int window);

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend class CRemotePages;
    friend struct RemoteCtrlMngPeer;
    friend struct RemoteLcdPeer;

    CRemoteCtrlMng& m_mng;
    std::vector<LCD_ADDR_LIST> m_vLcdAddrList;
    std::array<std::array<unsigned char, kLcdRowLength>, kLcdRows> m_cLcdShadow;
};
