#pragma once

#include "addons/voiceedit/VoiceEdit.h"
#include "memapi/IEditorExtensions.h"

#include <QPointer>
#include <QString>

class IClientServices;
class IMemAPI;
class QToolBar;
class QUuid;
class VoiceEditAddOn;

// The voice edit window as the window server sees it: it binds the window to
// the memory interface it is handed, and turns the window's requests into
// openings of the other add-ons' editors.
class VoiceEditIEditorExtensions : public VoiceEdit, public IEditorExtensions {
    Q_OBJECT
public:
    VoiceEditIEditorExtensions(VoiceEditAddOn* addOn, IClientServices* services, QWidget* parent = nullptr,
                               const char* name = nullptr, Qt::WindowFlags flags = {});

    IMemAPI* memapi() const override;
    QToolBar* GetAppToolBar() override;
    void MonitorProgress() override;

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;

public slots:
    void OnOpenArpDialog();
    void OnOpenDrumKeyEditor();
    void OnElementDetails(int element);
    void OnOpenPhraseListNormal();
    void OnOpenPhraseListDrum();
    void OnOpenPhraseListPlugin();
    void OnCtrlSetNormalDetails();
    void OnClickCtrlSetDrum();
    void OnClickCtrlSetPlugin();
    void OnLaunchStoreDialog();
    void OnPortaNormalDetails();
    void OnArpegNormalDetails();
    void OnInsEffANormalDetails();
    void OnInsEffBNormalDetails();
    void OnChorusNormalDetails();
    void OnReverbNormalDetails();
    void OnArpegPluginDetails();
    void OnInsEffAPluginDetails();
    void OnInsEffBPluginDetails();
    void OnChorusPluginDetails();
    void OnReverbPluginDetails();
    void OnPluginElementDetails();
    void OnPluginNativeParam(QString board, int index);
    void OnPluginBoardChanged(QString board, int index);
    void OnArpegDrumDetails();
    void OnInsEffADrumDetails();
    void OnInsEffBDrumDetails();
    void OnChorusDrumDetails();
    void OnReverbDrumDetails();

protected slots:
    // Texts and named addresses are set once, by the form's constructor.
    void languageChange() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectOpeningSignals();
    void openEditor(const QUuid& module, int editorId);
    // Keeps the board's native-parameter window in step; forced opens it
    // even when none was showing.
    void launchNativeParams(const QString& board, bool forced);
    // The native-parameter button is lit while the window it opened shows,
    // however that window comes and goes.
    void followNativeWindow(QWidget* window);
    void showNativeLamp();

    VoiceEditAddOn* m_addOn;
    IClientServices* m_services;
    IMemAPI* m_memApi = nullptr;
    QPointer<QWidget> m_nativeWindow;
};
