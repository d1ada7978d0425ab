/*
 * Holds a surface's windows, window tree and window forms in three vectors and declares the
 * readers that take a description path. The line readers are static, so they need no object and
 * get their target struct from the caller. The friend classes can reach the vectors directly, so a
 * change to how these are stored touches them too.
 */
#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QString>

#include <vector>

class CRemoteCtrlMng;

// The windows, the window tree and the window forms of the surface
// description.
class CONSOLE_EXPORT CRemoteWindows : public RemoteSurface {
public:
    CRemoteWindows() = default;
    CRemoteWindows(const CRemoteWindows&) = delete;
    CRemoteWindows& operator=(const CRemoteWindows&) = delete;

    // The sections on the way down a tree and the entries built so far.
    struct TreeWalk;

    int ReadWindowList(const QString& path);
    int ReadWindowTreeList(const QString& path);
    int ReadNextTree(const QString& path, const QString& section, WindowTreeList* children, int& windowNo,
                     TreeWalk& walk);
    int ReadFormSection(const QString& path);
    int ReadPartMixerForm(const QString& path, WINDOW_INFO* window);
    int ReadMultiEditForm(const QString& path, WINDOW_INFO* window);
    static int ReadConstLine(const char* line, CONST_STR_INFO* info);
    static int ReadVariaLine(const char* line, VARIA_STR_INFO* info);
    static int ReadParamLine(const char* line, PARAM_STR_INFO* info);

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend class CRemoteEncoders;
    friend class CRemoteKeys;
    friend class CRemoteLcd;
    friend class CRemotePages;
    friend struct RemoteCtrlMngPeer;
    friend struct RemoteLcdPeer;

    // Growth may move the elements, so a pointer to one must not be kept while windows are still
    // being added.
    std::vector<WINDOW_INFO> m_vWindowInfo;
    std::vector<WIND_FORM_INFO> m_vWindFormInfo;
    std::vector<TOP_WINDOW_TREE> m_vTopWindowTree;
};
