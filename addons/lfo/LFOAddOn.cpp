/*
 * Describes and creates the add-on's four editor windows by id. GP_initialize stores the client
 * services first, because GP_create passes that pointer into each window it makes. GP_create keeps
 * a QPointer to the newest window of each id, which window() later reads without owning it.
 * GP_extension goes the other way, from a window the host holds to its extension interface.
 */
#include "addons/lfo/LFOAddOn.h"

#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "addons/lfo/Drum_CtrlSet.h"
#include "addons/lfo/LFOImages.h"
#include "addons/lfo/Plugin_CtrlSet.h"
#include "addons/lfo/lfo_global.h"
#include "addons/lfo/userLFO.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TGP_Information.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QString>

namespace {

// The unset value of a window position.
constexpr std::int32_t kUnsetPosition = static_cast<std::int32_t>(0x80000000u);

// Editor titles, by id - 1, translated in the default context.
const char* const kTitles[LFOAddOn::kEditorCount] = {
    QT_TRANSLATE_NOOP("@default", "Common LFO"),
    QT_TRANSLATE_NOOP("@default", "Drum Control Set"),
    QT_TRANSLATE_NOOP("@default", "Plugin Control Set"),
    QT_TRANSLATE_NOOP("@default", "User LFO"),
};

// The templates drop the caption (each form sets its own), but it is still made.
QString windowCaption(int editorId)
{
    constexpr int kUserLFO = 4;
    return editorId == kUserLFO ? QCoreApplication::translate("@default", "User LFO ")
                                : QCoreApplication::translate("@default", "Common LFO ");
}

// Ids 1 to 4 and nothing else: 0 and negative ids wrap to large unsigned values.
bool isEditor(int editorId)
{
    // Id 4 gives 3 <= 3 and passes; id 5 gives 4 and fails.
    return static_cast<unsigned>(editorId) - 1u <= static_cast<unsigned>(LFOAddOn::kEditorCount - 1);
}

template <class Form>
QWidget* makeWindow(LFOAddOn* addOn, int editorId, IClientServices* cs)
{
    // Created without a parent, so nothing in Qt's object tree deletes it.
    auto* window = new CommonLFOIEditorExtensions<Form>(addOn, nullptr, nullptr, {}, windowCaption(editorId), cs);
    // Qt deletes the window once a close is accepted, and that clears its QPointer in m_windows.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

LFOAddOn::LFOAddOn(IUnknown* outer, V_GUID factoryId, bool registerWithFactory)
    : TAddOnObject(outer, factoryId, registerWithFactory)
{
    COMPRINTF("LFOAddOn::LFOAddOn() Constructor called - useCount: 1");
    Init_LFOAddOn();
}

LFOAddOn::~LFOAddOn() = default;

HRESULT LFOAddOn::Init_LFOAddOn()
{
    m_positions.fill({kUnsetPosition, kUnsetPosition});
    return S_OK;
}

// The destructor is protected, so code outside the class hierarchy ends the object through this
// static member.
void LFOAddOn::Destroy_LFOAddOn(LFOAddOn* addOn)
{
    delete addOn;
}

HRESULT LFOAddOn::GP_initialize(IMemAPI*, IClientServices* cs)
{
    // Registered at load already; this one changes nothing then.
    qInitImages_vorn_zar21_editor_voicelfo_addon();
    // The pointer is kept as given and not released in the destructor. Windows created before this
    // call receive null services.
    m_cs = cs;
    return S_OK;
}

int LFOAddOn::GP_editorCount(HRESULT* err)
{
    setResult(err, S_OK);
    return kEditorCount;
}

// The index is an editor id counted from 1, not from 0. A valid id yields a new object with two
// heap strings, and no pointer to it is kept here.
TGP_Information* LFOAddOn::GP_inforamtion(int editorIndex, HRESULT* err)
{
    setResult(err, S_OK);
    if (!isEditor(editorIndex)) {
        // Overrides the S_OK set above, so a rejected id gives both E_FAIL and null.
        setResult(err, E_FAIL);
        return nullptr;
    }
    auto* info = new TGP_Information;
    info->flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;
    info->classId = guid;
    info->title = new QString(QCoreApplication::translate("@default", kTitles[editorIndex - 1]));
    // A null path: the editors are opened by other windows, never from a menu.
    info->menuPath = new QString;
    info->menuOrder = 0;
    info->itemOrder = 0;
    return info;
}

// An unknown id returns null with the result still S_OK, so the pointer is what tells the caller.
QWidget* LFOAddOn::GP_create(int editorId, HRESULT* err)
{
    setResult(err, S_OK);
    QWidget* window = nullptr;
    switch (editorId) {
    case 1:
        window = makeWindow<CtrlSet_ComLFO>(this, editorId, m_cs);
        break;
    case 2:
        window = makeWindow<Drum_CtrlSet>(this, editorId, m_cs);
        break;
    case 3:
        window = makeWindow<Plugin_CtrlSet>(this, editorId, m_cs);
        break;
    case 4:
        window = makeWindow<userLFO>(this, editorId, m_cs);
        break;
    default:
        return nullptr;
    }
    // A second window for the same id takes over the slot; the earlier one lives on but window()
    // no longer finds it.
    m_windows[editorId - 1] = window;
    return window;
}

IEditorExtensions* LFOAddOn::GP_extension(QWidget* window, HRESULT* err)
{
    setResult(err, S_OK);
    // A window may come wrapped in a scroll area, and the interface is on the widget inside. A
    // null window or an empty scroll area ends as null.
    if (auto* scrollArea = qobject_cast<QScrollArea*>(window))
        window = scrollArea->widget();
    return dynamic_cast<IEditorExtensions*>(window);
}

QWidget* LFOAddOn::window(int editorId) const
{
    return isEditor(editorId) ? m_windows[editorId - 1].data() : nullptr;
}
