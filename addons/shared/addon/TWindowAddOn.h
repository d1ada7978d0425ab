#pragma once

#include "addons/shared/addon/TAddOnObject.h"
#include "addons/shared/images/ImagesAtLoad.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"
#include "utilities/ImageRegistry.h"
#include "utilities/V_GUID.h"

#include <QString>
#include <QWidget>

#include <cstdint>

// The head of an add-on whose editors are all windows of one class with the
// same record: it keeps the window server for the windows, serves the
// library's pictures from load to unload, and finds the interface only of a
// window of its own class. Never aggregated. The add-on says only what its
// record holds and how it makes a window.
template <class Window, class Images>
class TWindowAddOn : public TAddOnObject {
public:
    // What the record of every editor says besides a new record's values.
    struct Editors {
        V_GUID classId;
        int count;
        // Untranslated.
        const char* title;
        uint32_t flags;
    };

    HRESULT GP_initialize(IMemAPI*, IClientServices* cs) override
    {
        // Each window gets the memory interface in EX_postInitialize; a second
        // registration of the pictures changes nothing.
        ImageRegistry::instance().addCollection(&images());
        m_services = cs;
        return S_OK;
    }

    int GP_editorCount(HRESULT* err) override
    {
        setResult(err, S_OK);
        return m_editors.count;
    }

    TGP_Information* GP_inforamtion(int editorIndex, HRESULT* err) override
    {
        if (!isEditor(editorIndex)) {
            setResult(err, E_FAIL);
            return nullptr;
        }
        auto* info = new TGP_Information;
        info->classId = m_editors.classId;
        info->title = new QString(QString::fromLatin1(m_editors.title));
        info->flags = m_editors.flags;
        setResult(err, S_OK);
        return info;
    }

    QWidget* GP_create(int editorId, HRESULT* err) override
    {
        Window* window = makeWindow(editorId);
        setResult(err, window ? S_OK : E_FAIL);
        // The window server takes it off again for a window hidden on close.
        if (window)
            window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }

    IEditorExtensions* GP_extension(QWidget* window, HRESULT* err) override
    {
        setResult(err, S_OK);
        auto* extensions = dynamic_cast<Window*>(window);
        return extensions ? static_cast<IEditorExtensions*>(extensions) : nullptr;
    }

    // Null until GP_initialize.
    IClientServices* services() const { return m_services; }

    // The library's pictures, registered with the process-wide image source
    // from load to unload.
    static Images& images() { return s_imagesAtLoad.collection(); }

protected:
    explicit TWindowAddOn(const Editors& editors) : m_editors(editors) {}
    ~TWindowAddOn() override = default;

    // An id from 1 to the editor count.
    bool isEditor(int editorId) const { return editorId > 0 && editorId <= m_editors.count; }
    // A new window for the id, or null for an id that has none.
    virtual Window* makeWindow(int editorId) = 0;

private:
    // A static of the library that compiles the add-on.
    static inline ImagesAtLoad<Images> s_imagesAtLoad;

    const Editors m_editors;
    IClientServices* m_services = nullptr;
};
