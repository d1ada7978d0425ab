#pragma once

#include "addons/library/IVoiceList.h"

#include <QListWidget>

class QMimeData;
class VIconViewItem;

// A bank's voices as icons (names only), one selected at a time, renamed in
// place and dropped on item by item.
class VIconView : public QListWidget, public IVoiceList {
    Q_OBJECT
public:
    VIconView(VoiceLibrary* owner, int bank, QWidget* parent = nullptr);
    explicit VIconView(QWidget* parent = nullptr);
    ~VIconView() override;

    void clearSelection() override;
    void getSelectedRange(int& first, int& last) override;
    VVoiceItem* begin() override;
    VVoiceItem* next() override;
    QObject* listObject() override { return this; }

    // Whether a drop of this data may land on this view.
    bool acceptDrop(const QMimeData* source) const;

signals:
    void signalPossibleSelectionChange();
    void clicked(QListWidgetItem* item);
    void contextMenuRequested(QListWidgetItem* item, const QPoint& globalPos);

public slots:
    void OnItemRenamed(QListWidgetItem* item, const QString& text);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class VIconViewItem;
    void setUp();
    VVoiceItem* walkItem() const;
    // The drop onto one of this view's icons, handed over by the icon.
    void dropOn(VIconViewItem* target, QDropEvent* event);

    int m_walk = -1;
};
