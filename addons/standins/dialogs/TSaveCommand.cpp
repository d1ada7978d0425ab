/*
 * Saves the voice document one event-loop turn after the command runs. run() checks that the
 * document is reachable and queues the work; save() then settles the file name and asks the
 * document object to write it.
 */
#include "addons/standins/dialogs/TSaveCommand.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/UserDialogs.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(saveLog, "vorn.standins.save", QtWarningMsg)

TSaveCommand::TSaveCommand(TStandInAddOn& addOn) : TStandInDialog(addOn)
{
}

int TSaveCommand::run()
{
    QObject* document = memApi() ? memApi()->MAPI_qself() : nullptr;
    ITalvoVoiceData* voiceData = addOn().voiceData();
    if (!document || !voiceData)
        return QDialog::Rejected;
    // The document that opened this command looks at its state when the open
    // returns; the save comes after. The document outlives the dialog.
    QTimer::singleShot(0, document, [document, voiceData] { save(*document, *voiceData); });
    // Accepted means that the save is queued, not that a file has been written.
    return QDialog::Accepted;
}

// Static, because it runs from the timer, when the dialog may already be gone.
void TSaveCommand::save(QObject& document, ITalvoVoiceData& voiceData)
{
    QString path = voiceData.getCurrentFileName();
    if (path.isEmpty()) {
        QString filter;
        path = NS_Utilities::UserDialogs::instance().saveFileName(
            QString(), tr("Voice library (*.vxr)"), tr("Save"), &filter);
    }
    // Still empty here means the user gave no name, so the save is dropped quietly.
    if (path.isEmpty())
        return;
    // fileSave is looked up by name at run time, so renaming it in the document still compiles and
    // shows up here as a logged warning.
    if (!QMetaObject::invokeMethod(&document, "fileSave", Qt::DirectConnection, Q_ARG(QString, path)))
        qCWarning(saveLog) << "the document object cannot save" << path;
}
