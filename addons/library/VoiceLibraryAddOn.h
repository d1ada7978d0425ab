#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"
#include "utilities/V_GUID.h"

#include <QPointer>

class IVoiceList;
class QMenu;
class QObject;
class VoiceLibraryIEditorExtensions;

// The add-on object of the voice library: it describes its eleven editors,
// makes the library window, the import window and the monitor dialog, runs
// the eight menu commands, and keeps what
// the library's windows share: the memory interface, the window server and
// the list Copy copies from. Never aggregated.
class VoiceLibraryAddOn : public TAddOnObject {
public:
    static constexpr V_GUID guid = VoiceLibraryModule::guid;

    VoiceLibraryAddOn() = default;

    HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) override;
    HRESULT GP_uiEvent(unsigned int event) override;
    int GP_editorCount(HRESULT* err) override;
    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override;
    QWidget* GP_create(int editorId, HRESULT* err) override;
    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override;

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }
    IMemAPI* memoryAPI() const { return m_memoryAPI; }

    // The list Copy copies from. A list that is deleted reads as none.
    void SetCopyTarget(IVoiceList* list);
    IVoiceList* GetCopyTarget() const;
    void OnCopy();
    void OnStore();
    void OnCompare();

    void GetMonitorVoice(int& bank, int& voice, ITalvoVoiceData::ImportFile& importFile);
    void SetMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile importFile, bool force);

protected:
    ~VoiceLibraryAddOn() override = default;

private:
    // The document's voice data; null without memory interface or document.
    ITalvoVoiceData* document() const;
    // The host's Edit menu; null without window server or menu.
    QMenu* editMenu() const;
    // The open library window; null when it is not open.
    VoiceLibraryIEditorExtensions* libraryWindow() const;
    void setFirstEditStates();
    // Editors 4 to 11: the menu commands that open no window.
    void runCommand(int editorId);
    void toggleMonitor(VoiceLibraryIEditorExtensions* library);
    void editSelectedVoice(VoiceLibraryIEditorExtensions* library);
    void openCommon();

    IClientServices* m_services = nullptr;
    IMemAPI* m_memoryAPI = nullptr;
    // The list and the widget it is, which tells when the list has gone.
    IVoiceList* m_copyTarget = nullptr;
    QPointer<QObject> m_copyTargetObject;
};
