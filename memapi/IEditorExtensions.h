#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/ZixResult.h"

class IGenericEditorPluginInterface;
class IMemAPI;
class QVariant;

// A window's private state, kept in the window layout.
class MEMAPI_EXPORT IPersistPrivateData {
public:
    // Leaves data null when the window has no state.
    virtual HRESULT ppd_save(QVariant* data) = 0;
    virtual HRESULT ppd_load(const QVariant* data) = 0;

protected:
    ~IPersistPrivateData() = default;
};

class MEMAPI_EXPORT IEditorExtensionsBase : public IPersistPrivateData {
protected:
    ~IEditorExtensionsBase() = default;
};

// What every editor window offers beside its QWidget base. Qt owns the
// windows; nothing is deleted through this interface.
class MEMAPI_EXPORT IEditorExtensions : public IEditorExtensionsBase {
public:
    // Called once after creation, before the window is shown.
    virtual HRESULT EX_postInitialize(IMemAPI* memApi) = 0;
    virtual HRESULT EX_execute() = 0;
    // The add-on that created the window, not counted.
    virtual HRESULT EX_module(IGenericEditorPluginInterface** out) = 0;

protected:
    ~IEditorExtensions() = default;
};
