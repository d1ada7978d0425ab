// The normal element add-on: one window per element.
#include "addons/standins/TStandInAddOn.h"
#include "memapi/ModuleIdentifiers.h"

namespace {

TStandInEditors editors()
{
    TStandInEditors table;
    for (int element = 1; element <= 4; ++element)
        table[element] = {QStringLiteral("Normal Element %1").arg(element)};
    return table;
}

} // namespace

VORN_STANDIN_FACTORY(new TStandInAddOn(NormalElementModule::guid, editors()))
