#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QString>

#include <memory>

class CRemoteCtrlMng;

// The surface description: finds the file that supports the surface and runs
// every section reader on it, filling the lists of the manager's parts.
class CONSOLE_EXPORT CRemoteDescription : public RemoteSurface {
public:
    explicit CRemoteDescription(CRemoteCtrlMng& mng);
    CRemoteDescription(const CRemoteDescription&) = delete;
    CRemoteDescription& operator=(const CRemoteDescription&) = delete;

    int MakeList(const QString& folder);
    int CheckTempFileSupport(const QString& path, const QString& typeName);
    int ReadInitMsg(const QString& path);
    int ReadKeyID(const QString& path);
    int ReadFaderID(const QString& path);
    int ReadEncoderID(const QString& path);
    int ReadBankGroupList(const QString& path);
    int ReadLcdAddrList(const QString& path);
    int ReadWindowFormatList(const QString& path);
    int ReadFaderMasterAddr(const QString& path);
    int ReadFaderAddrList(const QString& path);
    int ReadDisplayTime(const QString& path);
    int ReadKeyOnJumpList(const QString& path);
    int ReadKnobCombList(const QString& path);
    int ReadInvalidChar(const QString& path);
    int ReadInitDispWindowTree(const QString& path);
    int ReadDispStyleList(const QString& path);
    int ReadDispStyleSubList(const QString& path, DISP_STYLE_INFO* info);
    // The style section name, or null when it cannot be read.
    std::shared_ptr<const DISP_STYLE_INFO> ReadDispStyle(const QString& path, const char* name);
    int ReadBitMaskPatternList(const QString& path);

private:
    friend class CRemoteCtrlMng;
    friend struct RemoteCtrlMngPeer;

    CRemoteCtrlMng& m_mng;
    QString m_strTprFile;
};
