// The detail dialogs add-on: the element, effect and arpeggio forms of the
// three voice kinds and the native-parameter windows of the plug-in boards.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/detaildialogs/TNativeParamsWindow.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

constexpr uint32_t kFlags = TGP_Information::kSingleInstance | TGP_Information::kHiddenOnClose;

// Fills five consecutive editor numbers from first on, in the order of forms: with first 16, the
// drum forms take 16 to 20 and their Reverb is 18. Reordering the array renumbers the forms for
// whoever opens them by number.
void addVoiceForms(TStandInEditors& table, int first, const QString& kind)
{
    const char* const forms[] = {"Insertion Effect 1", "Insertion Effect 2", "Reverb", "Arpeggio", "Chorus"};
    for (int i = 0; i < 5; ++i)
        table[first + i] = {QStringLiteral("%1 (%2)").arg(QLatin1String(forms[i]), kind), kFlags};
}

TStandInEditors editors()
{
    TStandInEditors table;
    for (int element = 1; element <= 4; ++element)
        table[element] = {QStringLiteral("Element %1 Detail").arg(element), kFlags};
    // The three blocks take 5 to 9, 10 to 14 and 16 to 20, which leaves 15 and 21 for the single
    // forms below. A sixth form would run the first block into the second.
    addVoiceForms(table, 5, QStringLiteral("Normal"));
    addVoiceForms(table, 10, QStringLiteral("Plugin"));
    addVoiceForms(table, 16, QStringLiteral("Drum"));
    table[15] = {QStringLiteral("Plugin Element Detail"), kFlags};
    table[21] = {QStringLiteral("Drum Key Detail"), kFlags};
    const char* const boards[] = {
        "XQR715-QH", "XQR715-KM", "XQR715-ZB", "XQR715-WQ", "XQR715-JL", "XQR715-GX", "XQR715-YN"};
    for (int i = 0; i < 7; ++i) {
        TStandInEditor& editor = table[22 + i];
        editor.title = QLatin1String(boards[i]);
        editor.flags = kFlags;
        editor.create = createWindow<TNativeParamsWindow>;
        // TNativeParamsWindow reports the first nine characters of its object name when it closes,
        // so the name has to begin with the board name.
        editor.objectName = QLatin1String(boards[i]);
    }
    return table;
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(DetailDialogsModule::guid, editors()))
