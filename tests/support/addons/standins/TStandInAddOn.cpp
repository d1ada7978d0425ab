/*
 * Answers the add-on interface from a fixed table of editors. Discovery reads the count and then a
 * record per index, GP_create turns an editor id into a titled window, and GP_extension gives the
 * caller that window's extension side. Records go by table index but windows by editor id, and the
 * two differ where a row sets its own id. The interfaces from GP_initialize are kept for
 * subclasses and windows to read.
 */
#include "tests/support/addons/standins/TStandInAddOn.h"

#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "tests/support/addons/standins/TStandInExtensions.h"
#include "tests/support/addons/standins/TStandInWindow.h"

#include <QObject>
#include <QWidget>

#include <cstring>
#include <utility>

namespace {

QWidget* plainWindow(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new TStandInWindow(addOn);
}

} // namespace

TStandInAddOn::TStandInAddOn(const QUuid& module, TStandInEditors editors)
    : m_module(module), m_editors(std::move(editors))
{
}

HRESULT TStandInAddOn::GP_initialize(IMemAPI* memApi, IClientServices* cs)
{
    m_memApi = memApi;
    m_services = cs;
    // Comes after both pointers are stored, since overrides read them through memApi() and
    // services().
    initialized();
    return S_OK;
}

HRESULT TStandInAddOn::GP_uiEvent(unsigned int event)
{
    uiEvent(event);
    return S_OK;
}

int TStandInAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    // The map is sorted, so its last key is the highest index. Rows 1 to 14, 16 and 17 give 17,
    // not 16, and a loop from 1 to the count reaches them all.
    return m_editors.empty() ? 0 : m_editors.rbegin()->first;
}

TGP_Information* TStandInAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    const auto row = m_editors.find(editorIndex);
    if (row == m_editors.end()) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    const TStandInEditor& editor = row->second;
    // The caller owns the record and gives it back through GP_releaseInformation.
    auto* info = new TGP_Information;
    info->classId = m_module;
    info->subId = editor.subId;
    info->title = new QString(editor.title);
    if (!editor.accelerator.isEmpty())
        info->accelerator = new QKeySequence(editor.accelerator);
    if (!editor.menuPath.isEmpty())
        info->menuPath = new QString(editor.menuPath);
    info->menuOrder = editor.menuOrder;
    info->itemOrder = editor.itemOrder;
    info->flags = editor.flags;
    // The tag keeps its terminating NUL.
    strncpy(info->windowControlTag, editor.controlTag.constData(), TGP_Information::kTagSize - 1);
    info->windowControlArg = editor.controlArg;
    info->editorId = editor.editorId;
    info->menuId = editor.menuId;
    info->itemId = editor.itemId;
    setResult(err, S_OK);
    return info;
}

const TStandInEditor* TStandInAddOn::editorById(int editorId) const
{
    // A row whose editorId is 0 answers to its index, so row 3 is found as 3, while row 14 with id
    // 20 is found only as 20. If two rows matched, the lower index would win.
    for (const auto& [index, editor] : m_editors)
        if ((editor.editorId > 0 ? editor.editorId : index) == editorId)
            return &editor;
    return nullptr;
}

QWidget* TStandInAddOn::GP_create(int editorId, HRESULT* err)
{
    const TStandInEditor* editor = editorById(editorId);
    QWidget* window = editor ? (editor->create ? editor->create : plainWindow)(*this, *editor) : nullptr;
    if (window) {
        window->setWindowTitle(editor->title);
        // Workspace windows close destructively; the server deletes a modal dialog after running it.
        if (!(editor->flags & TGP_Information::kModalDialog))
            window->setAttribute(Qt::WA_DeleteOnClose);
        if (!editor->objectName.isEmpty())
            window->setObjectName(editor->objectName);
    }
    // An unknown id and a creator that made no window both end here as null with E_FAIL.
    setResult(err, window ? S_OK : E_FAIL);
    return window;
}

IEditorExtensions* TStandInAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    // Casts sideways from the widget base to the extension base; a null window or a widget of
    // another kind gives null.
    auto* extensions = dynamic_cast<TStandInExtensions*>(window);
    if (!extensions || &extensions->addOn() != this) {
        setResult(err, E_FAIL);
        return nullptr;
    }
    setResult(err, S_OK);
    return extensions;
}
