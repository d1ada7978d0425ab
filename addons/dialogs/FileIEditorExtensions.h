#pragma once

#include "memapi/IEditorExtensions.h"

#include <QObject>
#include <QString>

#include <functional>

class ITalvoVoiceData;
class QWidget;

// One document command as an editor without a window: made by the add-on,
// run once by a timer, then gone. It picks the file where the command needs
// one and hands the work to the document by a signal connected for that one
// emit.
class FileIEditorExtensions : public QObject, public IEditorExtensions {
    Q_OBJECT
public:
    enum SaveType { kOpen = 0, kImport = 1, kSave = 2, kSaveAs = 3, kNew = 4 };

    FileIEditorExtensions(SaveType kind, IGenericEditorPluginInterface* addOn, QWidget* parent);

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;
    virtual IMemAPI* memapi() const;

    void ExecOpen();
    void ExecImport();
    void ExecSave();
    void ExecSaveAs();
    // Confirms an overwrite when asked to, then starts the save.
    void DoSave(QString& path, bool askOverwrite);
    // Null when the user gave no usable name.
    QString getSaveFileName();

public slots:
    HRESULT EX_execute() override;

signals:
    void fileNew();
    void fileOpen(const QString& path, const bool import);
    void fileSave(const QString& path);

private:
    ITalvoVoiceData* voiceData() const;
    void open(const QString& filter, bool import);
    // Connects the signal to the document's slot of the same signature for
    // the one emit; the connection is direct.
    void emitToDocument(const char* member, const std::function<void()>& emitSignal);

    SaveType m_kind;
    IGenericEditorPluginInterface* m_addOn;
    IMemAPI* m_memApi = nullptr;
};
