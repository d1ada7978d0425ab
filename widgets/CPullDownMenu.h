#pragma once

#include "widgets/ITextWindow.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

class QMenu;

// A label that shows the text of its value and drops a menu of all value
// texts when clicked. The item list is ";"-terminated texts in value order
// from the minimum.
class WIDGETS_EXPORT CPullDownMenu : public TBoundControl<QLabel>, public ITextWindow {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(bool enableFocusRect READ enableFocusRect WRITE setEnableFocusRect)
    Q_PROPERTY(int selection READ currentSelection WRITE setSelection NOTIFY selectionChanged)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    explicit CPullDownMenu(QWidget* parent = nullptr, const QString& name = QString());
    ~CPullDownMenu() override;

    void setMenuItemList(const QString& items);
    QStringList menuItems() const;
    // Index in value order (value - minimum when bound).
    int currentSelection() const;
    bool enableFocusRect() const;
    void setEnableFocusRect(bool enable);
    QString wholeText() const override;
    NS_ControlLook::TPlacedText placedText(const QString& text) const override;
    // The menu open now, if any.
    QMenu* openMenu() const;

public slots:
    // Selects the item with this value-order index; a bound menu writes
    // minimum + index.
    void setSelection(int index);

signals:
    void selectionChanged(int index);

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelection(int index);
    void showItemText();
    void dropMenu();

    QStringList m_items;
    int m_selection = 0;
    int m_minimum = 0;
    bool m_enableFocusRect = false;
    QPointer<QMenu> m_menu;
};
