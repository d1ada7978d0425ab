// The window layout: which editor windows were open, where and with what
// private state, written to a stream (the project, or the buffer a hidden
// page keeps) and reopened from it.
#include "component/CUserInterfaceServer.h"

#include "component/CompIMPInitialise.h"
#include "component/EditorIPrefsQuery.h"
#include "component/TAddOnDescriptor.h"
#include "component/TAddOnList.h"
#include "component/TInputOutput.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/IGenericEditorPluginInterface.h"
#include "memapi/IMemAPI.h"
#include "memapi/TGP_Information.h"
#include "platform/qtzixserver/CAppServer.h"
#include "platform/qtzixserver/TMarshallEvent.h"
#include "utilities/SystemUtilities.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kEntryValues = 4;
// A saved rectangle with no height comes back this high.
constexpr int kFlatWindowHeight = 100;
constexpr unsigned kUiEventReopened = 2;

void writeEndMarker(QDataStream& stream)
{
    for (int i = 0; i < kEntryValues; ++i)
        stream << QVariant();
}

// The window's extensions: the window itself, or the first child of a
// scroll view's viewport.
IEditorExtensions* extensionsOf(QWidget* window)
{
    if (auto* extensions = dynamic_cast<IEditorExtensions*>(window))
        return extensions;
    auto* scrollView = qobject_cast<QAbstractScrollArea*>(window);
    if (!scrollView || scrollView->viewport()->children().isEmpty())
        return nullptr;
    return dynamic_cast<IEditorExtensions*>(scrollView->viewport()->children().constFirst());
}

// The types an entry's values may have, by position, as a stream of Qt 3's
// encoding numbers them: the key a text, the rectangle a rectangle, the
// private data a plain value, the state an integer; any may be null.
// Containers and images are refused before they are read, so a damaged
// project cannot make the reader allocate what their counts claim.
bool acceptedType(int position, quint32 type)
{
    enum : quint32 {
        kInvalid = 0,
        kString = 3,
        kRect = 8,
        kSize = 9,
        kPoint = 14,
        kInt = 16,
        kUInt = 17,
        kBool = 18,
        kDouble = 19,
        kDate = 26,
        kTime = 27,
        kDateTime = 28,
        kByteArray = 29,
        kLongLong = 33,
        kULongLong = 34
    };
    switch (position) {
    case 0:
        return type == kInvalid || type == kString;
    case 1:
        return type == kInvalid || type == kRect;
    case 2:
        for (quint32 plain : {kInvalid,
                              kString,
                              kRect,
                              kSize,
                              kPoint,
                              kInt,
                              kUInt,
                              kBool,
                              kDouble,
                              kDate,
                              kTime,
                              kDateTime,
                              kByteArray,
                              kLongLong,
                              kULongLong})
            if (type == plain)
                return true;
        return false;
    default:
        return type == kInvalid || type == kInt || type == kUInt;
    }
}

// False at the end of the stream, on damage or on a type the position does not take.
bool readValue(QDataStream& stream, int position, QVariant& value)
{
    QIODevice* device = stream.device();
    const QByteArray type = device ? device->peek(4) : QByteArray();
    if (stream.version() >= QDataStream::Qt_4_0 || type.size() < 4
        || !acceptedType(position, qFromBigEndian<quint32>(type.constData())))
        return false;
    stream >> value;
    return stream.status() == QDataStream::Ok;
}

} // namespace

HRESULT CUserInterfaceServer::CS_saveViaStream(QDataStream& stream)
{
    return UI_saveLoadUIstate(false, stream);
}

HRESULT CUserInterfaceServer::CS_loadViaStream(QDataStream& stream)
{
    return UI_saveLoadUIstate(true, stream);
}

HRESULT CUserInterfaceServer::CS_reopenDefaultEditors(bool reload)
{
    if (reload)
        UI_loadUIState();
    else
        UI_triggerSavedUILoading(true);
    return S_OK;
}

HRESULT CUserInterfaceServer::UI_saveLoadUIstate(bool load, QDataStream& stream)
{
    if (load)
        readLayout(stream);
    else
        writeLayout(stream);
    return S_OK;
}

void CUserInterfaceServer::writeLayout(QDataStream& stream)
{
    if (m_reopening) {
        for (const QVariant& value : std::as_const(m_reopeningLayout))
            stream << value;
    } else {
        writeOpenWindows(stream);
    }
    writeEndMarker(stream);
}

// Bottom window first. Modal dialogs are not written: they would run at load.
void CUserInterfaceServer::writeOpenWindows(QDataStream& stream)
{
    lockMemory(true);
    const QList<QMdiSubWindow*> frames =
        m_workspace ? m_workspace->subWindowList(QMdiArea::StackingOrder) : QList<QMdiSubWindow*>();
    for (QMdiSubWindow* frame : frames) {
        QWidget* window = frame->widget();
        IEditorExtensions* extensions = window ? extensionsOf(window) : nullptr;
        IGenericEditorPluginInterface* addOn = nullptr;
        if (!extensions || isHiddenWindow(window) || extensions->EX_module(&addOn) != S_OK || !addOn)
            continue;
        // The window is known by its editor id; the add-on's records by index.
        const int editorId = std::abs(m_editorIds.value(window, 0));
        TGP_Information* record = addOn->GP_inforamtion(editorIndex(addOn, editorId), nullptr);
        if (!record)
            continue;
        if (!(record->flags & TGP_Information::kModalDialog))
            saveWindowEntry(window, editorId, addOn, stream);
        addOn->GP_releaseInformation(record);
    }
    lockMemory(false);
}

void CUserInterfaceServer::saveWindowEntry(QWidget* window, int editorId, IGenericEditorPluginInterface* addOn,
                                           QDataStream& stream)
{
    if (!window || !editorId || !addOn)
        return;
    TGP_Information* record = addOn->GP_rawInformation(editorIndex(addOn, editorId), nullptr);
    if (!record)
        return;
    const QString key = editorWindowKey(editorId, record->classId);
    addOn->GP_releaseInformation(record);
    const QWidget* frame = window->parentWidget();
    QVariant privateData;
    if (auto* persist = dynamic_cast<IPersistPrivateData*>(window))
        persist->ppd_save(&privateData);
    const Qt::WindowStates state = frame ? frame->windowState() : window->windowState();
    stream << QVariant(key) << QVariant(QRect(placeOf(window), areaOf(window))) << privateData
           << QVariant(uint(state.toInt()));
}

// A stream that ends early, is damaged or holds a value of a type its place
// does not take ends the layout there; the whole entries before it are kept.
void CUserInterfaceServer::readLayout(QDataStream& stream)
{
    if (m_reopening)
        return;
    QList<QVariant> layout;
    for (bool whole = true; whole;) {
        QVariant entry[kEntryValues];
        for (int i = 0; i < kEntryValues && whole; ++i)
            whole = readValue(stream, i, entry[i]);
        whole = whole && !entry[0].isNull();
        if (whole)
            for (const QVariant& value : entry)
                layout.append(value);
    }
    // Loading a layout re-selects the device ports too.
    TInputOutput* bridge = m_component ? m_component->inputOutput(0) : nullptr;
    if (bridge && prefs()) {
        const QUuid ports[2] = {prefs()->getGUID(false), prefs()->getGUID(true)};
        bridge->selectPorts(ports, 0);
    }
    lockMemory(true);
    m_savedLayout = layout;
    lockMemory(false);
}

HRESULT CUserInterfaceServer::UI_saveUIState()
{
    m_layoutBuffer.reset();
    if (!QCoreApplication::instance() || !memapi())
        return S_OK;
    lockMemory(true);
    if (m_workspace) {
        m_layoutBuffer = std::make_unique<QBuffer>();
        m_layoutBuffer->open(QIODevice::WriteOnly);
        QDataStream stream(m_layoutBuffer.get());
        stream.setVersion(QDataStream::Qt_3_3);
        UI_saveLoadUIstate(false, stream);
        m_layoutBuffer->close();
    }
    lockMemory(false);
    return S_OK;
}

HRESULT CUserInterfaceServer::UI_loadUIState()
{
    if (NS_Utilities::mainThreadRunning()) {
        if (m_layoutBuffer && !m_layoutBuffer->data().isEmpty()) {
            m_layoutBuffer->open(QIODevice::ReadOnly);
            QDataStream stream(m_layoutBuffer.get());
            stream.setVersion(QDataStream::Qt_3_3);
            UI_saveLoadUIstate(true, stream);
            m_layoutBuffer->close();
        }
        UI_triggerSavedUILoading(false);
    }
    m_layoutBuffer.reset();
    return S_OK;
}

// Requests from other threads are posted, only the first until a reopening
// has run; the GUI thread reopens at once.
bool CUserInterfaceServer::UI_triggerSavedUILoading(bool force)
{
    const bool pending = (m_component && m_component->savedWindowsPending()) || force;
    const bool waiting = !m_savedLayout.isEmpty();
    if (waiting || pending) {
        const int32_t before = m_reopenRequests.fetch_add(1);
        const bool guiThread = NS_Utilities::mainThreadRunning();
        if (guiThread)
            UI_reopenSavedEditorWindows();
        else if (before == 0)
            TMarshallEvent::post(this, &CUserInterfaceServer::reopenSavedWindowsCallback);
    }
    return waiting;
}

void CUserInterfaceServer::reopenSavedWindowsCallback(QObject* server)
{
    if (auto* self = qobject_cast<CUserInterfaceServer*>(server))
        self->UI_reopenSavedEditorWindows();
}

bool CUserInterfaceServer::UI_reopenSavedEditorWindows()
{
    if (!NS_Utilities::mainThreadRunning())
        return false;
    m_reopening = true;
    // An opened window may destroy the server.
    const QPointer<CUserInterfaceServer> self(this);
    bool reopened = false;
    bool locked = false;
    if (m_workspace) {
        CAppServer::PrepareForBusyAction();
        if (m_component)
            m_component->clearSavedWindowsPending();
        const bool nothingSaved = m_savedLayout.isEmpty();
        m_reopeningLayout = m_savedLayout;
        lockMemory(true);
        locked = true;
        while (self && !m_savedLayout.isEmpty()) {
            QVariant entry[kEntryValues];
            for (QVariant& value : entry)
                value = m_savedLayout.isEmpty() ? QVariant() : m_savedLayout.takeFirst();
            if (reopenEntry(entry) && self)
                reopened = true;
        }
        if (nothingSaved && self)
            open_any_editor(QStringLiteral("0;%1").arg(QUuid().toString()), nullptr, 0);
        if (self)
            destroyHiddenWindows();
    }
    if (!self)
        return reopened;
    m_reopening = false;
    m_reopeningLayout.clear();
    if (locked)
        lockMemory(false);
    m_reopenRequests.fetch_sub(m_reopenRequests.load());
    if (m_component)
        m_component->doNotifyAboutUIEvent(kUiEventReopened);
    return reopened;
}

// False when the entry was skipped or the server went while it opened.
bool CUserInterfaceServer::reopenEntry(const QVariant values[4])
{
    const QString key = values[0].toString();
    if (isModalDialog(key))
        return false;
    const QRect rectangle = savedRectangle(values[1]);
    const QPointer<CUserInterfaceServer> self(this);
    lockMemory(false);
    processPendingEvents();
    if (!self)
        return false;
    lockMemory(true);
    // A window saved with no height (one whose widget had none) still goes
    // back to its place; only a missing or negative rectangle leaves the
    // placing to the workspace.
    const bool placed = !rectangle.isNull() && rectangle.width() >= 0 && rectangle.height() >= 0;
    const QPointer<QWidget> window = open_any_editor(key, placed ? &rectangle : nullptr, kRawRecordModifier);
    if (!self)
        return false;
    if (auto* persist = dynamic_cast<IPersistPrivateData*>(window.data())) {
        persist->ppd_load(&values[2]);
        lockMemory(false);
        processPendingEvents();
        if (self)
            lockMemory(true);
    }
    return self;
}

// A saved layout is outside input: an entry naming a modal dialog would run
// it at load.
bool CUserInterfaceServer::isModalDialog(const QString& key) const
{
    const QStringList parts = key.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !m_component)
        return false;
    const QUuid module(parts.at(1));
    const int editorId = parts.at(0).toInt();
    for (const auto& descriptor : m_component->modules().entries()) {
        if (!descriptor->addOn || module.isNull() || descriptor->classId != module || editorId <= 0)
            continue;
        TGP_Information* record =
            descriptor->addOn->GP_rawInformation(editorIndex(descriptor->addOn, editorId), nullptr);
        if (!record)
            continue;
        const bool modal = record->flags & TGP_Information::kModalDialog;
        descriptor->addOn->GP_releaseInformation(record);
        if (modal)
            return true;
    }
    return false;
}

// A flat rectangle gets a usable height; one lying wholly outside the
// workspace is moved inside it, keeping its size.
QRect CUserInterfaceServer::savedRectangle(const QVariant& value) const
{
    QRect rectangle = value.toRect();
    if (rectangle.top() == rectangle.bottom())
        rectangle.setHeight(kFlatWindowHeight);
    if (!m_workspace || !rectangle.isValid())
        return rectangle;
    const QRect area(QPoint(0, 0), m_workspace->viewport()->size());
    if (!area.isEmpty() && !area.intersects(rectangle))
        rectangle.moveTo(std::clamp(rectangle.x(), 0, std::max(0, area.width() - rectangle.width())),
                         std::clamp(rectangle.y(), 0, std::max(0, area.height() - rectangle.height())));
    return rectangle;
}
