#pragma once

#include "memapi/TGP_Information.h"

#include <QString>

struct TAddOnDescriptor;

// One record with a menu path, its add-on and the editor index it was asked for.
struct TInfoPair {
    TGP_Information* record = nullptr;
    TAddOnDescriptor* descriptor = nullptr;
    int index = 0;
};

// The menu builder's order: menuOrder, then itemOrder, then the menu path
// compared by UTF-16 code units (no locale). A strict weak order: a null pair
// or a pair with itself never comes first.
struct SInfoPairSorter {
    bool operator()(const TInfoPair* a, const TInfoPair* b) const
    {
        if (!a || !b || a == b || !a->record || !b->record)
            return false;
        const TGP_Information& x = *a->record;
        const TGP_Information& y = *b->record;
        if (x.menuOrder != y.menuOrder)
            return x.menuOrder < y.menuOrder;
        if (x.itemOrder != y.itemOrder)
            return x.itemOrder < y.itemOrder;
        return QString::compare(path(x), path(y), Qt::CaseSensitive) < 0;
    }

private:
    static QString path(const TGP_Information& record) { return record.menuPath ? *record.menuPath : QString(); }
};
