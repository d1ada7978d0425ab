#pragma once

#include "addons/library/VVoiceItem.h"

#include <QTreeWidgetItem>

class VListView;

// A row of a details list: texts in columns 0, 1 (and 2), draggable.
class VListViewItem : public QTreeWidgetItem, public VVoiceItem {
public:
    VListViewItem(VListView* view, const QString& text0, const QString& text1, const QString& text2, int bank,
                  int voice);
    VListViewItem(VListView* view, const QString& text0, const QString& text1, int bank, int voice);

    void SetText(int column, const QString& text) override;
    // Column 0 only: the voice name.
    void setRenameEnabled(bool enabled);
};
