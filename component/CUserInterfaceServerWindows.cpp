// Opening editor windows: records, creation, placement and activation.
#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/SubWindowTitle.h"
#include "component/TAddOnDescriptor.h"
#include "component/TAddOnList.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"
#include "memapi/TGP_Information.h"
#include "memapi/TRefreshScope.h"
#include "platform/qtzixserver/CAppServer.h"
#include "utilities/SystemUtilities.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace {

constexpr int kIndexMask = 0x3FFF;
constexpr float kFontScale = 1.25f;
const QString kEditorFont = QStringLiteral("Arial");
constexpr int kEditorFontSize = 8;

void scaleOwnFonts(QWidget* widget)
{
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            scaleOwnFonts(childWidget);
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget->font();
    if (font.pointSize() <= 0)
        return;
    font.setPointSize(int(float(font.pointSize()) * kFontScale + 0.5f));
    widget->setFont(font);
}

// What a frame adds to its widget's size: the title bar and the borders.
QSize frameExtent(const QMdiSubWindow* frame)
{
    return frame->size() - frame->contentsRect().size();
}

} // namespace

struct CUserInterfaceServer::TOpenRequest {
    bool activate;
    int index;
    TAddOnDescriptor* descriptor;
    QWidget** out;
    const QRect* geometry;
    unsigned modifierFlags;
};

HRESULT CUserInterfaceServer::CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                                            bool activate)
{
    if (!out || !m_component)
        return E_FAIL;
    *out = nullptr;
    m_component->createEditorByCLSID(0, activate, module, editorId, out, this, geometry);
    return *out ? S_OK : E_FAIL;
}

void CUserInterfaceServer::editor_helper(quint32 id, TAddOnDescriptor* desc, quint32 modifierFlags)
{
    editor_helper(true, id, desc, nullptr, nullptr, modifierFlags);
}

void CUserInterfaceServer::editor_helper(bool activate, unsigned index, TAddOnDescriptor* descriptor, QWidget** out,
                                         const QRect* geometry, unsigned modifierFlags)
{
    if (out)
        *out = nullptr;
    if (!descriptor || !descriptor->addOn || !memapi())
        return;
    const TOpenRequest request{activate, int(index), descriptor, out, geometry, modifierFlags};
    bool stop = false;
    if (index != 0) {
        openIndex(request, int(index), stop);
        return;
    }
    const int count = descriptor->addOn->GP_editorCount(nullptr);
    for (int i = 1; i <= count && !stop; ++i)
        openIndex(request, i, stop);
}

TGP_Information* CUserInterfaceServer::recordOf(IGenericEditorPluginInterface* addOn, int index,
                                                unsigned modifierFlags) const
{
    return (modifierFlags & kRawRecordModifier) ? addOn->GP_rawInformation(index, nullptr)
                                                : addOn->GP_inforamtion(index, nullptr);
}

void CUserInterfaceServer::openIndex(const TOpenRequest& request, int index, bool& stop)
{
    IGenericEditorPluginInterface* const source = request.descriptor->addOn;
    TGP_Information* record = recordOf(source, index, request.modifierFlags);
    if (!record)
        return;
    IGenericEditorPluginInterface* const target = record->pluginInterface ? record->pluginInterface : source;
    const uint32_t flags = record->flags;
    if (request.index == 0 && !(flags & TGP_Information::kDefaultEditor)) {
        target->GP_releaseInformation(record);
        return;
    }
    const int masked = index & kIndexMask;
    const int editorId = editorIdOf(*record, index);
    const int subId = record->subId ? record->subId : masked;
    const QString key = editorWindowKey(editorId, record->classId);
    const bool locked = !(flags & TGP_Information::kWithoutLock);
    const bool modal = flags & TGP_Information::kModalDialog;
    if (locked)
        lockMemory(true);
    if (flags & TGP_Information::kExclusive)
        closeExclusiveSiblings(target, request.index, request.modifierFlags);
    target->GP_releaseInformation(record);

    QWidget* window = qobject_cast<QWidget*>(m_editors.value(key));
    if (!modal && locked)
        CAppServer::PrepareForBusyAction();
    QWidget* created = nullptr;
    if (!(flags & TGP_Information::kSingleInstance) || !window) {
        created = m_workspace ? createWindow(target, editorId) : nullptr;
        window = created;
    }
    // A window binding, showing and coming to the front only refreshes; a
    // command has run in GP_create and edited as it had to.
    std::optional<TRefreshScope> refresh;
    if (window)
        refresh.emplace(memapi());
    if (created) {
        if ((flags & TGP_Information::kToolWindow) && !modal)
            created->setWindowFlags(created->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
        scaleEditorFonts(created);
        registerWindow(created, key, flags, editorId);
        IEditorExtensions* extension = target->GP_extension(created, nullptr);
        if (extension)
            extension->EX_postInitialize(memapi());
        if (modal && (!(flags & TGP_Information::kHandedToCaller) || !request.out)) {
            if (locked)
                lockMemory(false);
            // What the user does in the dialog's loop is the user's.
            refresh.reset();
            // The dialog's loop may run the component's teardown, which
            // destroys the dialog with the page or the server.
            const QPointer<QWidget> alive(created);
            if (extension)
                extension->EX_execute();
            if (alive)
                created->deleteLater();
            stop = true;
            return;
        }
        if (!modal && !created->parentWidget() && m_workspace) {
            QMdiSubWindow* const active = m_workspace->activeSubWindow();
            placeInWorkspace(created, request.geometry);
            // The workspace activates what it shows; a quiet opening keeps
            // the active window.
            if (!request.activate && active)
                m_workspace->setActiveSubWindow(active);
        }
    }
    if (locked)
        lockMemory(false);
    if (!window)
        return;
    if (request.out)
        *request.out = window;
    target->GP_selectSubId(window, subId);
    if (request.activate)
        activateWindow(window, key);
    // A window that was already open goes where the caller asks, after
    // activation so that the rectangle of its last close does not win: a
    // default editor opened with the menus would otherwise keep its first
    // place when the saved layout reopens it.
    QMdiSubWindow* const frame = frameOf(window);
    if (!created && request.geometry && frame)
        applyGeometry(frame, *request.geometry);
}

int CUserInterfaceServer::editorIdOf(const TGP_Information& record, int index)
{
    return record.editorId > 0 ? record.editorId : index & kIndexMask;
}

int CUserInterfaceServer::editorIndex(IGenericEditorPluginInterface* addOn, int editorId) const
{
    if (!addOn || editorId <= 0)
        return 0;
    for (int index = 1; index <= addOn->GP_editorCount(nullptr); ++index) {
        TGP_Information* record = addOn->GP_rawInformation(index, nullptr);
        if (!record)
            continue;
        const bool found = editorIdOf(*record, index) == editorId;
        addOn->GP_releaseInformation(record);
        if (found)
            return index;
    }
    return 0;
}

int CUserInterfaceServer::editorIndex(const QUuid& module, int editorId) const
{
    if (!m_component || module.isNull())
        return 0;
    for (const auto& descriptor : m_component->modules().entries())
        if (descriptor->addOn && descriptor->classId == module)
            if (const int index = editorIndex(descriptor->addOn, editorId))
                return index;
    return 0;
}

void CUserInterfaceServer::closeExclusiveSiblings(IGenericEditorPluginInterface* target, int index,
                                                  unsigned modifierFlags)
{
    for (int j = 1; j <= target->GP_editorCount(nullptr); ++j) {
        if (j == index)
            continue;
        TGP_Information* record = recordOf(target, j, modifierFlags);
        if (!record)
            continue;
        QWidget* open = nullptr;
        if (CS_isEditorOpened(record->classId, j, &open) == S_OK && open)
            CS_closeEditor(open);
        target->GP_releaseInformation(record);
    }
}

QWidget* CUserInterfaceServer::createWindow(IGenericEditorPluginInterface* target, int editorId)
{
    QWidget* window = target->GP_create(editorId, nullptr);
    // Nothing to show: the add-on may have run a command instead.
    if (!window)
        return nullptr;
    const QByteArray caption = window->windowTitle().toLocal8Bit();
    if (QWidget* accepted = NS_Utilities::checkForSystemLimit(window, caption.constData(), true))
        return accepted;
    // Refused: hidden windows make room for one more attempt.
    destroyHiddenWindows();
    window = target->GP_create(editorId, nullptr);
    if (window)
        window = NS_Utilities::checkForSystemLimit(window, caption.constData(), true);
    return window ? NS_Utilities::checkForSystemLimit(window, caption.constData(), false) : nullptr;
}

void CUserInterfaceServer::scaleEditorFonts(QWidget* window)
{
    if (!window)
        return;
    window->setFont(QFont(kEditorFont, kEditorFontSize));
    scaleOwnFonts(window);
}

void CUserInterfaceServer::registerWindow(QWidget* window, const QString& key, uint32_t flags, int editorId)
{
    if (!m_editors.contains(key)) {
        m_editors.insert(key, window);
        // The sub-window closes its widget first: a widget that kept the
        // attribute would be deleted there, not hidden.
        if (flags & TGP_Information::kHiddenOnClose)
            window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_editorIds.insert(window, editorId);
    connect(window, &QObject::destroyed, this, &CUserInterfaceServer::createdEditorsDestroyedHandler);
    window->installEventFilter(this);
}

void CUserInterfaceServer::placeInWorkspace(QWidget* window, const QRect* geometry)
{
    if (!window || !m_workspace)
        return;
    const Qt::WindowFlags hints = window->windowFlags() & Qt::WindowStaysOnTopHint;
    QMdiSubWindow* frame = m_workspace->addSubWindow(window);
    // The frame's own menu would close it with the key of the Windows menu's
    // Close; with both, Qt refuses the key as ambiguous while the window has
    // the focus.
    if (QMenu* menu = frame->systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    // The frame follows its widget: a window that hides on close keeps its frame.
    frame->setAttribute(Qt::WA_DeleteOnClose, window->testAttribute(Qt::WA_DeleteOnClose));
    Qt::WindowFlags frameFlags = frame->windowFlags() | hints;
    if (window->minimumSize() == window->maximumSize())
        frameFlags &= ~Qt::WindowMaximizeButtonHint;
    frame->setWindowFlags(frameFlags);
    frame->installEventFilter(this);
    frame->show();
    if (geometry)
        applyGeometry(frame, *geometry);
    NS_SubWindowTitle::widenToShowTitle(*frame);
    connect(frame, &QWidget::windowTitleChanged, frame, [frame] { NS_SubWindowTitle::widenToShowTitle(*frame); });
}

void CUserInterfaceServer::applyGeometry(QMdiSubWindow* frame, const QRect& geometry)
{
    // Unmaximized without showing: a hidden window stays hidden.
    frame->setWindowState(frame->windowState() & ~Qt::WindowMaximized);
    frame->move(geometry.topLeft());
    const QSize extra = frameExtent(frame);
    if (geometry.topLeft() == QPoint(0, 0) && frame->parentWidget()
        && geometry.size() + extra == frame->parentWidget()->size())
        frame->showMaximized();
    else
        frame->resize(geometry.size() + extra);
}

void CUserInterfaceServer::activateWindow(QWidget* window, const QString& key)
{
    QMdiSubWindow* frame = frameOf(window);
    const bool hidden = isHiddenWindow(window);
    // A window closed while minimised comes back in its normal state.
    if (hidden && frame && frame->isMinimized())
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    if (hidden && m_closedGeometry.contains(key)) {
        const QRect closed = m_closedGeometry.value(key);
        if (frame) {
            frame->resize(closed.size() + frameExtent(frame));
            frame->move(closed.topLeft());
        } else {
            window->resize(closed.size());
            window->move(closed.topLeft());
        }
    }
    window->show();
    if (frame) {
        frame->show();
        if (m_workspace)
            m_workspace->setActiveSubWindow(frame);
    }
    window->setFocus();
}

QMdiSubWindow* CUserInterfaceServer::frameOf(const QWidget* window) const
{
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

// A window that keeps a height of its own (a toolbar) fills only part of its
// frame; the frame's area is what the user sized and sees. A minimized frame
// shows no area: the window keeps the size it comes back with.
QSize CUserInterfaceServer::areaOf(const QWidget* window) const
{
    const QMdiSubWindow* frame = frameOf(window);
    return frame && !frame->isMinimized() ? frame->contentsRect().size() : window->size();
}

QPoint CUserInterfaceServer::placeOf(const QWidget* window) const
{
    const QWidget* parent = window->parentWidget();
    if (!parent)
        return window->pos();
    const QMdiSubWindow* frame = frameOf(window);
    const auto minimizedFrom = m_minimizedFrom.constFind(registeredKey(window));
    return frame && frame->isMinimized() && minimizedFrom != m_minimizedFrom.cend() ? *minimizedFrom : parent->pos();
}

bool CUserInterfaceServer::isHiddenWindow(const QWidget* window) const
{
    const QMdiSubWindow* frame = frameOf(window);
    return (frame && frame->isHidden()) || (window->isHidden() && !(frame && frame->isMinimized()));
}

QWidget* CUserInterfaceServer::open_any_editor(const QString& key, const QRect* geometry, unsigned modifierFlags)
{
    const QStringList parts = key.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !m_component)
        return nullptr;
    const QUuid module(parts.at(1));
    bool ok = false;
    int editorId = parts.at(0).toInt(&ok);
    if (!ok)
        editorId = 0;
    // The key names the editor by its id; the add-on opens it by the index
    // of the record that carries that id. An id no record carries opens
    // nothing, never another add-on's default editors.
    const int index = editorId > 0 ? editorIndex(module, editorId) : editorId;
    if (editorId > 0 && !index)
        return nullptr;
    QWidget* opened = nullptr;
    m_component->createEditorByCLSID(modifierFlags, true, module, index, &opened, this, geometry);
    const QPointer<QWidget> window(opened);
    // Others waiting for the lock run while the events are processed.
    lockMemory(false);
    processPendingEvents();
    lockMemory(true);
    return window.data();
}

HRESULT CUserInterfaceServer::CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    if (editorId <= 0)
        return E_FAIL;
    *out = qobject_cast<QWidget*>(m_editors.value(editorWindowKey(editorId, module)));
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_reparent(QWidget* editor, QWidget* parent, const QPoint& position, bool show)
{
    if (!editor)
        return E_FAIL;
    editor->setParent(parent);
    editor->move(position);
    if (show)
        editor->show();
    const int id = std::abs(m_editorIds.value(editor, 0));
    m_editorIds.insert(editor, parent ? -id : id);
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_activeWindow(QWidget** out)
{
    if (!out)
        return E_FAIL;
    QMdiSubWindow* frame = m_workspace ? m_workspace->activeSubWindow() : nullptr;
    *out = frame ? frame->widget() : nullptr;
    return S_OK;
}

QString CUserInterfaceServer::registeredKey(const QObject* window) const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        if (it.value() == window)
            return it.key();
    return {};
}
