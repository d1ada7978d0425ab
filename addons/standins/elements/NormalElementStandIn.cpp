// The normal element add-on: one window per element, carrying its graphs.
#include "addons/standins/TStandInAddOn.h"
#include "addons/standins/elements/TNormalElementWindow.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

// A creator has no parameter for the element, so each element gets its own instance with the
// number built in.
template <int element>
QWidget* createElementWindow(TStandInAddOn& addOn, const TStandInEditor&)
{
    return new TNormalElementWindow(addOn, element);
}

TStandInEditors editors()
{
    // Ordered by element, starting at index 0: element 3 takes creators[2], whose window in turn
    // uses server channel 2. Keep the order and the loop bounds in step.
    constexpr TStandInCreator creators[] = {
        createElementWindow<1>, createElementWindow<2>, createElementWindow<3>, createElementWindow<4>};
    TStandInEditors table;
    for (int element = 1; element <= 4; ++element)
        table[element] = {
            QStringLiteral("Normal Element %1").arg(element), TGP_Information::kSingleInstance, creators[element - 1]};
    return table;
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(NormalElementModule::guid, editors()))
