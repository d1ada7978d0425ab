/*
 * Tells the document which board's window is closing, by the start of the object name, then leaves
 * the close itself to the base window.
 */
#include "addons/standins/detaildialogs/TNativeParamsWindow.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/ITalvoVoiceData.h"

#include <QCloseEvent>

TNativeParamsWindow::TNativeParamsWindow(TStandInAddOn& addOn) : TStandInWindow(addOn)
{
}

void TNativeParamsWindow::closeEvent(QCloseEvent* event)
{
    if (ITalvoVoiceData* document = addOn().voiceData())
        document->NP_editorClosing(objectName().left(kBoardNameLength));
    TStandInWindow::closeEvent(event);
}
