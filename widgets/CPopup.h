#pragma once

#include "widgets/COnOffButton.h"
#include "widgets/ITextWindow.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <vector>

// A button that shows the text of its value and opens a grid of all value
// texts. The labels are ";"-terminated texts in value order from the
// minimum. Sorting changes only the order shown in the grid: selections are
// always indexes in value order (value - minimum). The grid opens below the
// button, or above it where the screen ends, always whole on the screen; each
// of its columns is as wide as its widest label.
class WIDGETS_EXPORT CPopup : public COnOffButton, public ITextWindow {
    Q_OBJECT
    Q_PROPERTY(bool enableFocusRect READ enableFocusRect WRITE setEnableFocusRect)
    Q_PROPERTY(bool greyOnDisable READ greyOnDisable WRITE setGreyOnDisable)
    Q_PROPERTY(bool sorted READ isSorted WRITE setSorted)
    Q_PROPERTY(bool grouping READ grouping WRITE setGrouping)
    Q_PROPERTY(int columnsCount READ columnsCount WRITE setColumnsCount)
    Q_PROPERTY(QSize labelSize READ labelSize WRITE setLabelSize)
    Q_PROPERTY(bool labelSizeToContents READ labelSizeToContents WRITE setLabelSizeToContents)
    Q_PROPERTY(QColor buttonTextColor READ buttonTextColor WRITE setButtonTextColor)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(int selection READ currentSelection WRITE setSelection NOTIFY selectionChanged)

public:
    explicit CPopup(QWidget* parent = nullptr, const QString& name = QString());
    ~CPopup() override;

    void setLabels(const QString& labels);
    QStringList labels() const;
    bool isSorted() const;
    void setSorted(bool sorted);
    // The labels in the order the grid shows them.
    QStringList shownLabels() const;
    // Index in value order (value - minimum when bound).
    int currentSelection() const;
    // The label of the current selection, or the button's text until labels arrive.
    QString currentText() const;
    QString wholeText() const override;
    NS_ControlLook::TPlacedText placedText(const QString& text) const override;
    int columnsCount() const;
    // 1 to 7 columns; other counts are clamped.
    void setColumnsCount(int columns);
    QSize labelSize() const;
    void setLabelSize(const QSize& size);
    bool labelSizeToContents() const;
    void setLabelSizeToContents(bool toContents);
    QColor buttonTextColor() const;
    void setButtonTextColor(const QColor& color);
    // With grouping the grid is filled column by column, so neighbouring
    // values stay together in a column.
    bool grouping() const;
    void setGrouping(bool grouping);
    bool enableFocusRect() const;
    void setEnableFocusRect(bool enable);
    bool greyOnDisable() const;
    void setGreyOnDisable(bool grey);
    int tableId() const;
    void setTableId(int id);
    // Many-frame pictures show one frame per selection; strips of up to three
    // frames are button states.
    int currentFrame() const override;
    // The grid open now, if any (it is a popup window).
    QWidget* openGrid() const;

public slots:
    // Selects the label with this value-order index; a bound popup writes
    // minimum + index.
    void setSelection(int index);

signals:
    void selectionChanged(int index);
    // Every pick in the grid, the entry already shown included, after the
    // selection is set; never from setSelection or a refresh.
    void activated(int index);

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    void clickAction() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelection(int index);
    void showWholeText();
    void sortShownOrder();
    QWidget* buildGrid();
    void placeGrid(QWidget* grid) const;
    static int gridItemWidth(const QPushButton& item);
    int gridItemHeight() const;

    QStringList m_labels;
    std::vector<int> m_shownOrder;
    bool m_sorted = false;
    int m_selection = 0;
    int m_minimum = 0;
    int m_columns = 1;
    QSize m_labelSize;
    bool m_labelSizeToContents = false;
    QColor m_buttonTextColor;
    bool m_grouping = false;
    bool m_enableFocusRect = false;
    bool m_greyOnDisable = false;
    int m_tableId = -1;
    QPointer<QWidget> m_grid;
};
