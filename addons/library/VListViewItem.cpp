/*
 * Ties a tree row to a voice: the tree base takes the view and the column texts, and the
 * VVoiceItem base keeps the same view as owner.
 */
#include "addons/library/VListViewItem.h"

#include "addons/library/VListView.h"

VListViewItem::VListViewItem(VListView* view, const QString& text0, const QString& text1, const QString& text2,
                             int bank, int voice)
    : QTreeWidgetItem(static_cast<QTreeWidget*>(view), QStringList{text0, text1, text2}), VVoiceItem(view, bank, voice)
{
    setFlags(flags() | Qt::ItemIsDragEnabled);
}

VListViewItem::VListViewItem(VListView* view, const QString& text0, const QString& text1, int bank, int voice)
    : QTreeWidgetItem(static_cast<QTreeWidget*>(view), QStringList{text0, text1}), VVoiceItem(view, bank, voice)
{
    setFlags(flags() | Qt::ItemIsDragEnabled);
}

void VListViewItem::SetText(int column, const QString& text)
{
    setText(column, text);
}

void VListViewItem::setRenameEnabled(bool enabled)
{
    // The flag alone starts no edit; the view's edit triggers decide when one begins.
    setFlags(enabled ? flags() | Qt::ItemIsEditable : flags() & ~Qt::ItemIsEditable);
}
