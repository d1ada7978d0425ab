#pragma once

#include "core/console_global.h"
#include "core/memapi/TalvoIMemAPIQObject.h"

#include <QString>
#include <QStringList>

// The document's file commands: new, open (or import) and save of the voice
// library, the prompt that offers to save a modified library first, the
// command that prompt leaves pending and the document's file name. GUI
// thread only; message boxes sit over the document's top-level widget.
class CONSOLE_EXPORT CDocumentCommands {
public:
    using TODO_ITEM = TalvoIMemAPIQObject::TODO_ITEM;

    explicit CDocumentCommands(TalvoIMemAPIQObject& doc);
    CDocumentCommands(const CDocumentCommands&) = delete;
    CDocumentCommands& operator=(const CDocumentCommands&) = delete;

    void fileNew();
    void fileOpen(const QString& path);
    void fileSave(const QString& path);
    // Offers to save a modified library; answers whether the command goes on
    // now (nothing to save, or No). After Yes the save resumes it.
    bool promptSaveChanges(TODO_ITEM item);
    void setCurrentFileName(const QString& path);
    const QString& currentFileName() const;

    // "Error opening file", with the file's name and why under it.
    void showOpenFailure(const QString& path, const QString& reason) const;
    // Shows the failure for a format code no opening takes, and answers
    // whether it did.
    bool refusedFormat(const QString& path, int code) const;
    // Names the voices of the file just opened that hold values the device
    // does not take; nothing when there are none.
    void showRefusedVoices(const QString& path, const QStringList& voices) const;
    // The same for the library of a state the host loaded, named by the
    // host's name for it (its project's file) when it gave one.
    void showRefusedStateVoices(const QString& stateName, const QStringList& voices) const;

private:
    void showMessage(const char* text, const QString& informativeText = QString()) const;
    // text says what holds the voices.
    void showVoicesRefused(const QString& text, const QStringList& voices) const;
    // The text, with the file and why under it.
    void showFileFailure(const char* text, const QString& file, const QString& reason) const;
    bool settleEditBuffer();
    void newDocument();
    void openFile(const QString& path);
    void openDocument(const QString& path);
    void reloadViews();
    void editBufferReplaced();
    void importDocument(const QString& path, int code);
    // failure receives why the library could not be written.
    bool saveDocument(const QString& path, QString& failure);
    // Names the library after a command that changed what the project keeps.
    void nameLibrary(const QString& path);

    TalvoIMemAPIQObject& m_doc;
    QString m_currentFileName;
    TODO_ITEM m_pendingCommand = TalvoIMemAPIQObject::kNothing;
    QString m_pendingOpenPath;
};
