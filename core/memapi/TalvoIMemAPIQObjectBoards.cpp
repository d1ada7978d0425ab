// Plug-in boards: the hub's selected board and the native-parameter windows.
#include "core/memapi/TalvoIMemAPIQObject.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/NativeParamsHelper.h"

// Board calls go to one of two receivers: selection, setup and the check flag to the main
// CPrmCtrl, looked up through memory() on each call, and the native-parameter windows to
// m_nativeParams. Either may be absent; then a call does nothing, or returns 0, false or null.
void TalvoIMemAPIQObject::selectPluginBoard(int board, bool check)
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->SelectPlugInBoard(board, check);
}

void TalvoIMemAPIQObject::initPluginBoardData()
{
    CSynthMemory* synth = memory();
    CPrmCtrl* hub = synth ? synth->GetMainPrmCtrl() : nullptr;
    if (!hub)
        return;
    hub->InitPlugInBoardData();
    // Selecting comes after the setup above, so that the selection of -1 applies to board data
    // already initialised.
    hub->SelectPlugInBoard(-1, true);
}

void TalvoIMemAPIQObject::setPluginBoardCheck(bool check)
{
    if (CSynthMemory* synth = memory(); synth && synth->GetMainPrmCtrl())
        synth->GetMainPrmCtrl()->SetPlugInBoardCheck(check ? 1 : 0);
}

// Closing uses the same setEditor call that NP_setCurrentNativeParamsEditor makes, with null in
// place of the window; the result is dropped.
void TalvoIMemAPIQObject::NP_editorClosing(const QString& board)
{
    if (m_nativeParams)
        m_nativeParams->setEditor(board, nullptr);
}

int TalvoIMemAPIQObject::NP_setCurrentNativeParamsEditor(const QString& board, QWidget* window)
{
    return m_nativeParams ? m_nativeParams->setEditor(board, window) : 0;
}

bool TalvoIMemAPIQObject::NP_anyPluginNativeParamsDialogsOpen()
{
    return m_nativeParams && m_nativeParams->anyOpen();
}

QWidget* TalvoIMemAPIQObject::NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAny,
                                                                  IClientServices* cs)
{
    return m_nativeParams ? m_nativeParams->closeAllButOne(board, closeAny, cs) : nullptr;
}
