/*
 * Fills a list widget with the display texts of a value range and translates between rows and
 * values. Each entry carries its value as item data, written by add and read back by rowOf and
 * currentValue.
 */
#include "addons/dialogs/ValueListEntries.h"

#include "addons/dialogs/ParsedAddress.h"
#include "memapi/IMemAPI.h"

#include <QListWidget>

namespace ValueListEntries {

namespace {
constexpr int kValueRole = Qt::UserRole;
constexpr int kValueTextKind = 0;
} // namespace

void fill(QListWidget& list, const IMemAPI& api, const ParsedAddress& address, short channel, int minimum, int maximum)
{
    for (int value = minimum; value <= maximum; ++value) {
        QString text;
        api.MAPI_getDisplayStringForValue(
            channel, kValueTextKind, &text, nullptr, value, 0, address.block(), address.param());
        // If a list starts empty and only 0, 1 and 3 have texts, value 3 lands in row 2.
        if (!text.isEmpty())
            add(list, text, value);
    }
}

void add(QListWidget& list, const QString& text, int value)
{
    // Constructing the item with the list as parent appends it and makes the list its owner.
    auto* item = new QListWidgetItem(text, &list);
    item->setData(kValueRole, value);
}

int rowOf(const QListWidget& list, int value)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->data(kValueRole).toInt() == value)
            return row;
    }
    return -1;
}

std::optional<int> currentValue(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    if (!item)
        return std::nullopt;
    return item->data(kValueRole).toInt();
}

} // namespace ValueListEntries
