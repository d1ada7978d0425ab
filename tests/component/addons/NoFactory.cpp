// A library without the add-on entry point.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int no_factory_here()
{
    return 1;
}
