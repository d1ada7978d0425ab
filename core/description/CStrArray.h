#pragma once

#include "core/console_global.h"

#include <QList>
#include <QString>

// A text list of the memory model (per-repeat parameter names and others).
class CONSOLE_EXPORT CStrArray : public QList<QString> {
public:
    virtual ~CStrArray();
    virtual QString at(int i) const;
    // Replaces element i when it exists, otherwise appends s at the end.
    virtual void SetAt(int i, const QString& s);
};
