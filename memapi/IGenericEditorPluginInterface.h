#pragma once

#include "memapi/memapi_global.h"
#include "platform/zix/IUnknown.h"

class IClientServices;
class IEditorExtensions;
class IMemAPI;
class QWidget;
struct TGP_Information;

// 6E5CB24E-A0BB-400D-9B75-042334A0C76A
constexpr CFUUIDBytes IGenericEditorPluginInterfaceUUIDBytes = {
    0x6E, 0x5C, 0xB2, 0x4E, 0xA0, 0xBB, 0x40, 0x0D, 0x9B, 0x75, 0x04, 0x23, 0x34, 0xA0, 0xC7, 0x6A};

// The COM-style head of an add-on object.
class MEMAPI_EXPORT IGenericEditorPluginInterfaceBase : public IUnknown {
protected:
    ~IGenericEditorPluginInterfaceBase() = default;
};

// The add-on object an add-on library's talvo_vorn_diz_factory hands out, with
// count 1: it describes and creates the add-on's editor windows.
class MEMAPI_EXPORT IGenericEditorPluginInterface : public IGenericEditorPluginInterfaceBase {
public:
    virtual HRESULT GP_initialize(IMemAPI* memApi, IClientServices* cs) = 0;
    virtual HRESULT GP_terminate() = 0;
    virtual HRESULT GP_uiEvent(unsigned int event) = 0;
    virtual int GP_editorCount(HRESULT* err) = 0;
    // Null, with a failure code, for an index the add-on does not have.
    virtual TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) = 0;
    virtual TGP_Information* GP_rawInformation(int editorIndex, HRESULT* err)
    {
        return GP_inforamtion(editorIndex, err);
    }
    virtual HRESULT GP_releaseInformation(TGP_Information* info) = 0;
    virtual QWidget* GP_create(int editorId, HRESULT* err) = 0;
    virtual IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) = 0;
    virtual HRESULT GP_selectSubId(QWidget*, int) { return E_NOTIMPL; }
    virtual ~IGenericEditorPluginInterface() = default;
};

// The entry point every add-on library exports under this name.
using TalvoVornDizFactory = IGenericEditorPluginInterface* (*)();
