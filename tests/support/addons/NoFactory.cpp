// A shared library in the add-on folder that exports no add-on factory.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int vorn_test_not_an_addon()
{
    return 1;
}
