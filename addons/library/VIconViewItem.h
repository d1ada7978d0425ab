#pragma once

#include "addons/library/VVoiceItem.h"

#include <QListWidgetItem>

class QDropEvent;
class QMimeData;
class VIconView;

// An icon of the icon view: the voice name as text, no picture, draggable.
class VIconViewItem : public QListWidgetItem, public VVoiceItem {
public:
    VIconViewItem(VIconView* view, const QString& text, int bank, int voice);

    // Column 0 only; other columns change nothing.
    void SetText(int column, const QString& text) override;
    void setRenameEnabled(bool enabled);
    void setDropEnabled(bool enabled);

    bool acceptDrop(const QMimeData* source) const;
    // Hands the drop to the owning icon view.
    void dropped(QDropEvent* event);
};
