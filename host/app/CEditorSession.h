#pragma once

#include "host/app/app_global.h"
#include "platform/corefoundation/CFUUID.h"
#include "platform/zix/ZixResult.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class CHostKit;
class IMPInitialise;
class IMPServices;
class IPersistStream;
class IPropertyPage;

// One editor in the host: the component made from the bundle, its project
// state, its connection to the host's ports and its property page. The
// calls a host makes are made here in the host's order; with worker calls
// the page's Activate, Show and Move, the state's Load and the releases come
// from a worker thread while the GUI thread goes on running its events.
class HOSTAPP_EXPORT CEditorSession {
public:
    CEditorSession(CHostKit& kit, bool workerCalls);
    ~CEditorSession();
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    // Makes the component, connects it and loads the state, which the
    // editor may name to the user by stateName (its project file). A state
    // saved by an editor of another class is not loaded. False with the
    // reason in errorString(); the component is then connected all the same
    // when it could be made.
    bool open(const QByteArray* state, const CFUUIDBytes* stateClass = nullptr, const QString& stateName = QString());
    // The last open handed the editor a state that it did not load; the
    // editor's answer is in errorString().
    bool stateRefused() const { return m_stateRefused; }
    // The last open's state loaded only in part: the editor's settings in
    // it were damaged and are its defaults, its voices are the project's.
    bool stateLoadedInPart() const { return m_stateInPart; }
    // What a user is told of such a state from the project at path, and of
    // one loaded in part.
    static QString stateNotLoaded(const QString& path);
    static QString stateLoadedInPart(const QString& path);
    // Makes the page the editor offers and learns its size; false when it
    // offers none.
    bool makePage();
    // Activates the page inside the host's window registered under handle
    // and shows it, its saved windows reopened.
    bool showPage(int handle, const QSize& size);
    // The size the page asks for; empty until the page was made.
    QSize pageSize() const { return m_pageSize; }
    void movePage(const QSize& size);
    // Page away, disconnected, component released; the session can open again.
    bool close();

    bool save(QByteArray& state, bool clearDirty);
    bool isDirty() const;
    bool isConnected() const { return m_connected; }
    bool isOpen() const { return m_component != nullptr; }
    CFUUIDBytes classId() const { return m_classId; }
    IMPServices* services() const { return m_services; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& reason);
    // Runs call in the GUI thread, or on the worker thread while the GUI
    // thread runs its events until it has returned.
    void call(const std::function<void()>& work);
    // On the worker thread without waiting for it, in order with call().
    void post(const std::function<void()>& work);
    template <class Interface>
    Interface* query(const CFUUIDBytes& iid) const;
    bool load(const QByteArray& state, const QString& name);
    bool offersPage() const;

    CHostKit& m_kit;
    const bool m_workerCalls;
    std::unique_ptr<QThread> m_worker;
    QObject* m_workerContext = nullptr; // deleted as the worker thread ends

    IMPInitialise* m_component = nullptr;
    IPersistStream* m_persist = nullptr;
    IMPServices* m_services = nullptr;
    IPropertyPage* m_page = nullptr;
    CFUUIDBytes m_classId{};
    QSize m_pageSize;
    bool m_connected = false;
    bool m_stateRefused = false;
    bool m_stateInPart = false;
    QString m_error;
};
