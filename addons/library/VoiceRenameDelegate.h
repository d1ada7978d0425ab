#pragma once

#include <QStyledItemDelegate>

// In-place renaming of a voice: only column 0 opens an editor, and what the
// user typed goes out as nameEdited instead of into the item, so the item
// shows what the document stored, and a refresh's text is never taken for
// a rename.
class VoiceRenameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void nameEdited(const QModelIndex& index, const QString& text) const;
};
