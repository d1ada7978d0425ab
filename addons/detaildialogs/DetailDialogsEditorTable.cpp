/*
 * Maps each editor id to a form, a voice kind, a record title and a window name. The id selects a
 * row of kRows, while its voice kind comes from the range it falls in, so row order and range
 * limits have to agree. makeRecord and createWindow both check the id through editorType before
 * anything indexes the table. Windows are made through a function pointer in the row, which lets
 * one table serve forms of different types.
 */
#include "addons/detaildialogs/DetailDialogsEditorTable.h"

#include "addons/detaildialogs/Arpeggio.h"
#include "addons/detaildialogs/BoardForms.h"
#include "addons/detaildialogs/Chorus.h"
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "addons/detaildialogs/DrumKeyDetail.h"
#include "addons/detaildialogs/ELDetail.h"
#include "addons/detaildialogs/InsertionEFA.h"
#include "addons/detaildialogs/InsertionEFB.h"
#include "addons/detaildialogs/PluginElementDetail.h"
#include "addons/detaildialogs/Reverb.h"
#include "memapi/TGP_Information.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QKeySequence>
#include <QString>
#include <QUuid>

namespace DetailDialogsEditorTable {

namespace {

using EditorType = DetailDialogsPopulationHelper::EditorType;
using Creator = QWidget* (*)(IGenericEditorPluginInterface*, IClientServices*, EditorType, const QString&);

// Each instance has the same signature whatever the form, so its address fits the table's Creator
// column. The Latin-1 copy of the name must live until the constructor returns, since only a bare
// pointer to it is passed.
template <class Form>
QWidget* create(IGenericEditorPluginInterface* addOn, IClientServices* cs, EditorType type, const QString& name)
{
    const QByteArray objectName = name.toLatin1();
    return new DetailDialogsIEditorExtensions<Form>(addOn, cs, type, nullptr, objectName.constData(), name);
}

// The title's name, translated in "@default" after the kind's prefix, and
// the window's name; the element windows are numbered and untranslated.
struct Row {
    // QT_TRANSLATE_NOOP merely marks a text for the translation tools; the lookup happens in
    // translated(), which has to use the same "@default" context.
    const char* title;
    const char* windowName;
    Creator create;
};

constexpr char kElement[] = "Element %1 detail";
constexpr char kNative[] = QT_TRANSLATE_NOOP("@default", "Plugin Native Parameter");

// One literal serves as both title and window name, but only the title is ever translated.
#define VORN_EFFECT(name, Form)                                                                                        \
  Row                                                                                                                  \
  {                                                                                                                    \
    QT_TRANSLATE_NOOP("@default", name), name, &create<Form>                                                           \
  }
// All boards share one title and differ in their window names. The name must begin with the
// board's nine characters, because the window frame cuts them off to report a closing board:
// "XQR715-QH Native Parameter" yields "XQR715-QH".
#define VORN_BOARD(name, Form)                                                                                         \
  Row                                                                                                                  \
  {                                                                                                                    \
    kNative, name " Native Parameter", &create<Form>                                                                   \
  }

// Row n - 1 is editor n.
const Row kRows[kEditorCount] = {
    {kElement, kElement, &create<ELDetail>},
    {kElement, kElement, &create<ELDetail>},
    {kElement, kElement, &create<ELDetail>},
    {kElement, kElement, &create<ELDetail>},
    VORN_EFFECT("Insertion Effect 1", InsertionEFA),
    VORN_EFFECT("Insertion Effect 2", InsertionEFB),
    VORN_EFFECT("Reverb", Reverb),
    VORN_EFFECT("Arpeggio", Arpeggio),
    VORN_EFFECT("Chorus", Chorus),
    VORN_EFFECT("Insertion Effect 1", InsertionEFA),
    VORN_EFFECT("Insertion Effect 2", InsertionEFB),
    VORN_EFFECT("Reverb", Reverb),
    VORN_EFFECT("Arpeggio", Arpeggio),
    VORN_EFFECT("Chorus", Chorus),
    VORN_EFFECT("Plugin Element", PluginElementDetail),
    VORN_EFFECT("Insertion Effect 1", InsertionEFA),
    VORN_EFFECT("Insertion Effect 2", InsertionEFB),
    VORN_EFFECT("Reverb", Reverb),
    VORN_EFFECT("Arpeggio", Arpeggio),
    VORN_EFFECT("Chorus", Chorus),
    VORN_EFFECT("Drum Key", DrumKeyDetail),
    VORN_BOARD("XQR715-QH", XQR715QH),
    VORN_BOARD("XQR715-KM", XQR715KM),
    VORN_BOARD("XQR715-ZB", XQR715ZB),
    VORN_BOARD("XQR715-WQ", XQR715WQ),
    VORN_BOARD("XQR715-JL", XQR715JL),
    VORN_BOARD("XQR715-GX", XQR715GX),
    VORN_BOARD("XQR715-YN", XQR715YN),
};

#undef VORN_EFFECT
#undef VORN_BOARD

// The last id of each run of rows in kRows. Inserting or removing a row shifts these limits, and
// also the ids by which other windows open the editors after it.
constexpr int kLastElement = 4;
constexpr int kLastNormal = 9;
constexpr int kLastPlugin = 15;
constexpr int kLastDrum = 21;
constexpr uint16_t kMenuOrder = 100;
constexpr uint16_t kItemOrder = 1;

bool isElement(int editorId)
{
    return editorId >= 1 && editorId <= kLastElement;
}

// The trailing space belongs to the text that is looked up, so a translation is found only under
// the key that includes it. Native editors have no prefix and get null.
const char* prefix(EditorType type)
{
    switch (type) {
    case DetailDialogsPopulationHelper::NormalEditor:
        return QT_TRANSLATE_NOOP("@default", "Normal ");
    case DetailDialogsPopulationHelper::PluginEditor:
        return QT_TRANSLATE_NOOP("@default", "Plugin ");
    case DetailDialogsPopulationHelper::DrumEditor:
        return QT_TRANSLATE_NOOP("@default", "Drum ");
    default:
        return nullptr;
    }
}

QString translated(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

// Needs an id from 1 to 28, as it indexes the table unchecked. Id 3 gives "Element 3 detail"; id
// 12 joins the translations of "Plugin " and "Reverb"; id 22 has no prefix and gives the
// translated "Plugin Native Parameter".
QString title(int editorId)
{
    if (isElement(editorId))
        return QString::fromLatin1(kElement).arg(editorId);
    const char* kindPrefix = prefix(editorType(editorId));
    const QString name = translated(kRows[editorId - 1].title);
    return kindPrefix ? translated(kindPrefix) + name : name;
}

// Like title(), this needs a valid id. The names are not unique: 7, 12 and 18 are all "Reverb" and
// differ only in their voice kind.
QString windowName(int editorId)
{
    const QString name = QString::fromLatin1(kRows[editorId - 1].windowName);
    return isElement(editorId) ? name.arg(editorId) : name;
}

} // namespace

EditorType editorType(int editorId)
{
    if (editorId < 1 || editorId > kEditorCount)
        return DetailDialogsPopulationHelper::NoEditor;
    // The limits are tested in rising order, so each test needs only its upper end: 10 fails the
    // first, passes the second and is a plugin editor. The element windows 1 to 4 count as normal
    // editors, and 22 to 28 fall through to native.
    if (editorId <= kLastNormal)
        return DetailDialogsPopulationHelper::NormalEditor;
    if (editorId <= kLastPlugin)
        return DetailDialogsPopulationHelper::PluginEditor;
    if (editorId <= kLastDrum)
        return DetailDialogsPopulationHelper::DrumEditor;
    return DetailDialogsPopulationHelper::NativeEditor;
}

TGP_Information* makeRecord(const QUuid& module, int editorId)
{
    // This must come before title(), which would otherwise read outside kRows.
    if (editorType(editorId) == DetailDialogsPopulationHelper::NoEditor)
        return nullptr;
    // The record and the title, accelerator and path it points to are newly allocated on each
    // call, and nothing here keeps hold of them.
    auto* info = new TGP_Information;
    info->classId = module;
    info->flags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;
    info->title = new QString(title(editorId));
    info->accelerator = new QKeySequence;
    // An empty path rather than none: the window server makes no menu item of it.
    info->menuPath = new QString;
    info->menuOrder = kMenuOrder;
    // Element windows are ordered by their number, 1 to 4; all the others share order 1.
    info->itemOrder = isElement(editorId) ? uint16_t(editorId) : kItemOrder;
    return info;
}

QWidget* createWindow(int editorId, IGenericEditorPluginInterface* addOn, IClientServices* cs)
{
    const EditorType type = editorType(editorId);
    if (type == DetailDialogsPopulationHelper::NoEditor)
        return nullptr;
    // The type passed on is what tells windows of one form apart: ids 8 and 13 both create an
    // Arpeggio, the first as a normal editor, the second as a plugin editor.
    return kRows[editorId - 1].create(addOn, cs, type, windowName(editorId));
}

} // namespace DetailDialogsEditorTable
