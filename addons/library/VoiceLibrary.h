#pragma once

#include "addons/library/PendingLibraryRefresh.h"

#include <QMutex>
#include <QWidget>

#include <atomic>
#include <cstdint>

class IMemAPI;
class IVoiceList;
class ITalvoVoiceData;
class QAction;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;
class QVBoxLayout;
class VoiceLibraryAddOn;
class VVoiceItem;

// The voice library window's form: every bank of the document as a tab page,
// in details or icon mode. It follows the document's signals and keeps its
// caption and two toolbar controls current; the host-editor subclass gives it
// the memory interface, the toolbar and the add-on, and acts on its signals.
class VoiceLibrary : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUpdateUIMessage = 3300;
    static constexpr int kUpdateLibraryMessage = 3301;

    explicit VoiceLibrary(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~VoiceLibrary() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The designed size, which the workspace's frame takes at the first show.
    QSize sizeHint() const override;

    virtual void init();
    virtual void destroy();
    virtual void EnableToolBarButton(const QString& objectName, bool enable);
    virtual void OnClose(QCloseEvent* event);
    virtual IMemAPI* memapi() const = 0;
    // The new page; null without the voice data.
    virtual QWidget* CreateVoiceList(int bank);
    virtual void emit_OpenVoiceEditor(int bank, int voice);
    virtual void voiceSelectedImpl(VVoiceItem* item, bool single);
    virtual VVoiceItem* getFirstSelVoiceItem() const;
    virtual void launchContextMenuImpl(VVoiceItem* item, const QPoint& pos);
    virtual void UpdateLibrary(int bank, int voice);
    virtual QToolBar* GetAppToolBar();
    // now false (or off the GUI thread): one deferred refresh at most.
    virtual void UpdateUI(bool now);
    virtual bool CanEditSelectedVoice() const;
    // Whether Paste may act on the item: false without one.
    bool CanPasteOn(const VVoiceItem* item) const;
    virtual bool IsVoiceEditorOpen() const;
    virtual VoiceLibraryAddOn* GetOwnerModule();

    // A page's drag has returned: a rebuild held back during it runs once
    // the page's own event handling is done.
    void dragEnded();

    // The pages and the current mode, for the add-on and tests.
    QTabWidget* tabWidget() const { return voiceBankTabWidget; }
    bool isDetailsMode() const { return detailsMode; }

signals:
    void OpenVoiceEditor(int bank, int voice);
    void MonitorVoice(int bank, int voice);
    void saveLibrary();
    void resetLibrary();
    void launchStoreDialog();
    void closeAllMDI();

public slots:
    virtual void connectMemAPI();
    virtual void openVoiceEditor(QTreeWidgetItem* item, int column);
    virtual void openVoiceEditor(QListWidgetItem* item);
    virtual void voiceSelected();
    virtual void voiceSelectedIcon();
    virtual void voiceSelected(QTreeWidgetItem* item);
    virtual void voiceSelected(QListWidgetItem* item);
    virtual void launchContextMenu(QListWidgetItem* item, const QPoint& pos);
    virtual void launchContextMenu(QTreeWidgetItem* item, const QPoint& pos, int column);
    virtual void OnEdit();
    virtual void OnViewModeDetails();
    virtual void OnViewModeList();
    virtual void OnCopy();
    virtual void OnPaste();
    virtual void OnInitVoice();
    virtual void OnLibraryChanged(int bank, int voice);
    virtual void OnTabPageChanged(int pActivePage);
    virtual void OnPopupEditMenu();
    virtual void OnPopupFileMenu();
    virtual void OnDirtyEditVoice(bool bDirty);
    virtual void OnVoiceLibraryModified();
    virtual void OnVoiceStored(int bank, int voice);
    virtual void OnLibrarySaved();
    virtual void OnLibraryNew();
    virtual void OnLibraryOpened();
    virtual void OnCloseApp();
    virtual void InitTabs();
    virtual void CreateVoiceLists();

protected slots:
    virtual void languageChange();

protected:
    void customEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Runs the context menu at the cursor and answers the chosen entry, null
    // when dismissed. Tests choose instead.
    virtual QAction* runContextMenu(QMenu* menu);

    // The document's voice data; null without memory interface or document.
    ITalvoVoiceData* voiceData() const;

    QTabWidget* voiceBankTabWidget = nullptr;
    QWidget* tab = nullptr;
    QWidget* tab_2 = nullptr;
    QVBoxLayout* VoiceLibraryLayout = nullptr;

    bool detailsMode = true;
    bool appClosing = false;
    bool closeHookConnected = false;
    VVoiceItem* contextItem = nullptr;
    std::atomic<int32_t> pendingUIUpdates{-1};
    std::atomic<int32_t> pendingLibraryUpdates{-1};
    QMutex libraryChangeLock;

private:
    // The bank pages that are bank views, in tab order.
    QList<IVoiceList*> voiceLists() const;
    IVoiceList* listOfBank(int bank) const;
    // Forgets the context item, and the copy target when it is one of these
    // pages, before the pages go.
    void forgetPages();
    void refreshBank(IVoiceList& list, int voice);
    void setCopyTargetOf(VVoiceItem* item);
    void postLibraryRefresh(int bank, int voice);
    void refreshNow();

    // The tab widget's page stack, where the bank pages are made.
    QWidget* pageStack() const;
    // Whether one of the pages is the source of a running drag.
    bool pageDragRunning() const;

    PendingLibraryRefresh pendingLibraryRequest;
    bool rebuildAfterDrag = false;
};
