// A library whose entry point makes no add-on.
#include "memapi/IGenericEditorPluginInterface.h"

extern "C" Q_DECL_EXPORT IGenericEditorPluginInterface* talvo_vorn_diz_factory()
{
    return nullptr;
}
