#pragma once

#include "addons/library/VoiceLibrary.h"
#include "memapi/IEditorExtensions.h"

#include <QList>
#include <QPointer>
#include <QString>

class IClientServices;
class IMemAPI;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class VoiceLibraryAddOn;

// The voice library window as the window server knows it: editor 1 of the
// add-on. It gives the form its memory interface, toolbar and add-on, keeps
// the host's Edit, Setup, File and Windows menus in step with the document,
// opens chosen voices in the voice edit window and refuses the user's close.
class VoiceLibraryIEditorExtensions : public VoiceLibrary, public IEditorExtensions {
    Q_OBJECT
public:
    // caption and editorId are not used: the form sets its own caption.
    VoiceLibraryIEditorExtensions(VoiceLibraryAddOn* owner, QMdiArea* workspace, IClientServices* services,
                                  QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {},
                                  const QString& caption = QString(), int editorId = 0);
    ~VoiceLibraryIEditorExtensions() override;

    IMemAPI* memapi() const override;
    QToolBar* GetAppToolBar() override;
    bool IsVoiceEditorOpen() const override;
    VoiceLibraryAddOn* GetOwnerModule() override;

    HRESULT ppd_save(QVariant* data) override;
    HRESULT ppd_load(const QVariant* data) override;
    HRESULT EX_postInitialize(IMemAPI* memApi) override;
    HRESULT EX_execute() override;
    HRESULT EX_module(IGenericEditorPluginInterface** out) override;

    // Has the host menus keep this window's items current each time one opens.
    void connectFromMenu();

public slots:
    void OnOpenVoiceEditor(int bank, int voice);
    void OnMonitorVoice(int bank, int voice);
    void OnWindowChanged(QWidget* window);
    void OnPopupSetupMenu();
    void OnPopupWindowsMenu();
    void OnPopupEditMenu() override;
    void OnPopupFileMenu() override;
    void OnSaveLibrary();
    void OnResetLibrary();
    void OnLaunchStoreDialog();
    void OnCloseAllMDI();
    void OnWindowsMenuActivated(int index);

protected:
    // The user never closes the library window: "Close", "Close All" and the
    // window server's close are all refused. It goes when the workspace is
    // taken down.
    void closeEvent(QCloseEvent* event) override;
    // Its frame offers no close box, which would do nothing.
    void showEvent(QShowEvent* event) override;

private:
    QMenu* hostMenu(int menuId) const;
    QMdiArea* workspace() const;
    // Asks to store a modified edit buffer; false when the voice must not be
    // loaded (cancelled, nothing stored, or the window or document went).
    bool settleEditBuffer(const QPointer<QObject>& document);
    void openDialogsEditor(int editorId);
    void removeWindowEntries();
    void addWindowEntry(QMenu* menu, QMdiSubWindow* frame, int index, bool active);
    void leaveMenusBehind();
    // Windows ▸ Close is disabled while this window is the active one.
    void showCloseRefused(const QMdiSubWindow* active);
    void keepInitializeKeyHere();

    IMemAPI* memApi = nullptr;
    VoiceLibraryAddOn* ownerModule;
    IClientServices* clientServices;
    // What the Windows rebuild added, so the next one removes only these.
    QList<QPointer<QAction>> windowEntries;
};
