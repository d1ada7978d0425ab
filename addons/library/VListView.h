#pragma once

#include "addons/library/IVoiceList.h"
#include "addons/library/QVoiceDrag.h"

#include <QTreeWidget>

class QTimer;

// A bank's voices as a details list. With an owner window the user renames
// voices in place (a click on a selected item or F2), drags ranges out and
// drops them in; without one (the import window's list) it only lists and
// drags.
class VListView : public QTreeWidget, public IVoiceList {
    Q_OBJECT
public:
    VListView(VoiceLibrary* owner, int bank, QWidget* parent = nullptr);
    // The import window's list: no owner, bank 0, no rename, no drops.
    explicit VListView(QWidget* parent = nullptr);
    ~VListView() override;

    void clearSelection() override;
    void getSelectedRange(int& first, int& last) override;
    VVoiceItem* begin() override;
    VVoiceItem* next() override;
    QObject* listObject() override { return this; }

    // p in the view's viewport coordinates; (0, 0) stops scrolling.
    void doDragAutoScroll(const QPoint& p);

signals:
    // After every mouse and key release.
    void signalPossibleSelectionChange();
    // Every click, with a null item on empty space.
    void clicked(QTreeWidgetItem* item);
    // The item under the point, possibly null; the point in global coordinates.
    void contextMenuRequested(QTreeWidgetItem* item, const QPoint& globalPos, int column);

public slots:
    void OnItemRenamed(QTreeWidgetItem* item, int column, const QString& text);
    void scrollTimerDone();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void setUp(bool withOwner);
    VVoiceItem* walkItem() const;
    // After a move: the run of count voices found from the target selected again.
    void selectMovedRun(QTreeWidgetItem* target, const TVoiceDragInfo& info);

    int m_walk = -1;
    // Whether the drag now over the view may drop: decided on entry, for the whole view.
    bool m_dropAccepted = false;
    bool m_scrollUp = false;
    bool m_scrollDown = false;
    QTimer* m_scrollTimer = nullptr;
};
