// A library whose add-on factory answers null: no add-on.
#include "memapi/IGenericEditorPluginInterface.h"

extern "C" Q_DECL_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return nullptr;
}
