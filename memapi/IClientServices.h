#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/ZixResult.h"

class CompIMPInitialise;
class IUnknown;
class QDataStream;
class QMenu;
class QPoint;
class QRect;
class QString;
class QUuid;
class QWidget;

// The window server's services, through which add-ons and the editor core
// open, find and close editor windows. Nothing is deleted through it: the
// component owns the server.
class MEMAPI_EXPORT IClientServices {
public:
    virtual HRESULT CS_mainWidget(QWidget** out) = 0;
    virtual HRESULT CS_modulePath(IUnknown* addOn, QString& path) = 0;
    virtual HRESULT CS_iUnk(const QUuid& module, IUnknown** out) = 0;
    virtual HRESULT CS_isEditorOpened(const QUuid& module, int editorId, QWidget** out) = 0;
    virtual HRESULT CS_reparent(QWidget* editor, QWidget* parent, const QPoint& position, bool show) = 0;
    // Opens nothing without an out pointer.
    virtual HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* geometry,
                                  bool activate) = 0;
    // Null closes every window.
    virtual HRESULT CS_closeEditor(QWidget* editor) = 0;
    virtual HRESULT CS_reopenDefaultEditors(bool reload) = 0;
    virtual HRESULT CS_menuObject(const QString& menuText, QMenu** out) = 0;
    virtual HRESULT CS_menuObjectFromID(int menuId, QMenu** out) = 0;
    virtual HRESULT CS_activeWindow(QWidget** out) = 0;
    virtual HRESULT CS_updatePortInformation() = 0;
    virtual HRESULT CS_closeParent() = 0;
    virtual HRESULT CS_showHelp(const QString& topic) = 0;
    virtual HRESULT CS_saveViaStream(QDataStream& stream) = 0;
    virtual HRESULT CS_loadViaStream(QDataStream& stream) = 0;
    virtual CompIMPInitialise* CS_compInitialize() = 0;

protected:
    ~IClientServices() = default;
};
