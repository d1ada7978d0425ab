/*
 * Ties a list entry to a voice: the QListWidgetItem base places it in the view, and the VVoiceItem
 * base keeps the same view as its owner. Drop questions and drops go back to that view.
 */
#include "addons/library/VIconViewItem.h"

#include "addons/library/VIconView.h"

#include <QDropEvent>

VIconViewItem::VIconViewItem(VIconView* view, const QString& text, int bank, int voice)
    : QListWidgetItem(text, view), VVoiceItem(view, bank, voice)
{
    setFlags(flags() | Qt::ItemIsDragEnabled);
}

void VIconViewItem::SetText(int column, const QString& text)
{
    // An icon shows the name only.
    if (column == 0)
        setText(text);
}

void VIconViewItem::setRenameEnabled(bool enabled)
{
    setFlags(enabled ? flags() | Qt::ItemIsEditable : flags() & ~Qt::ItemIsEditable);
}

void VIconViewItem::setDropEnabled(bool enabled)
{
    setFlags(enabled ? flags() | Qt::ItemIsDropEnabled : flags() & ~Qt::ItemIsDropEnabled);
}

bool VIconViewItem::acceptDrop(const QMimeData* source) const
{
    // GetOwner gives only the IVoiceList side, so a cast is needed to reach the view; without a
    // view the answer is no.
    const auto* view = dynamic_cast<const VIconView*>(GetOwner());
    return view && view->acceptDrop(source);
}

void VIconViewItem::dropped(QDropEvent* event)
{
    if (auto* view = dynamic_cast<VIconView*>(GetOwner()))
        view->dropOn(this, event);
}
