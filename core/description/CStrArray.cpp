/*
 * Backs a text list where a write outside the existing entries, negative included, appends.
 */
#include "core/description/CStrArray.h"

CStrArray::~CStrArray() = default;

QString CStrArray::at(int i) const
{
    return QList<QString>::at(i);
}

void CStrArray::SetAt(int i, const QString& s)
{
    if (i >= 0 && i < size())
        (*this)[i] = s;
    else
        append(s);
}
