/*
 * Opens an editor in column 0 alone and sends the typed text out as a signal, without writing to
 * the model.
 */
#include "addons/library/VoiceRenameDelegate.h"

#include <QLineEdit>

QWidget* VoiceRenameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    return index.column() == 0 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
}

void VoiceRenameDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const
{
    // Text from an editor that is no line edit is dropped.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        emit nameEdited(index, line->text());
}
