#pragma once

#include "widgets/CRangeControl.h"
#include "widgets/ITextWindow.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

// A value shown as text in a small dark window, changed by vertical
// dragging, the wheel, the arrow keys or, with click stepping, by a click
// left (down) or right (up) of the centre. It shows the parameter's own text
// with table id 0 and setUseTableId(true), else value / range divisor through
// the format label.
class WIDGETS_EXPORT CTextSlider : public TBoundControl<QWidget>, public CRangeControl, public ITextWindow {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(bool enableFocusRect READ enableFocusRect WRITE setEnableFocusRect)
    Q_PROPERTY(bool greyOnDisable READ greyOnDisable WRITE setGreyOnDisable)
    Q_PROPERTY(bool clickStepping READ clickStepping WRITE setClickStepping)
    Q_PROPERTY(int rangeDiv READ rangeDiv WRITE setRangeDiv)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool useTableId READ useTableId WRITE setUseTableId)
    Q_PROPERTY(QString formatLabel READ formatLabel WRITE setFormatLabel)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    explicit CTextSlider(QWidget* parent = nullptr, const QString& name = QString(), Qt::WindowFlags flags = {});
    ~CTextSlider() override;

    bool enableFocusRect() const;
    void setEnableFocusRect(bool enable);
    bool greyOnDisable() const;
    void setGreyOnDisable(bool grey);
    bool clickStepping() const;
    void setClickStepping(bool stepping);
    int rangeDiv() const;
    // Divisors below 1 count as 1.
    void setRangeDiv(int divisor);
    int tableId() const;
    void setTableId(int id);
    bool useTableId() const;
    void setUseTableId(bool use);
    QString formatLabel() const;
    // One printf conversion of a floating-point number (%f, %e or %g with
    // flags, width and precision); any other label shows the plain number.
    void setFormatLabel(const QString& format);
    QColor focusColor() const;
    void setFocusColor(const QColor& color);
    // What the control shows for its value.
    QString displayText() const;
    QString wholeText() const override;
    NS_ControlLook::TPlacedText placedText(const QString& text) const override;
    // Re-reads the value and repaints.
    void forceUpdate();

signals:
    void valueChanged(int value);

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    void valueChange() override;
    void rangeChange() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString formattedValue() const;
    void showWholeText();

    bool m_enableFocusRect = false;
    bool m_greyOnDisable = false;
    bool m_clickStepping = false;
    int m_rangeDiv = 1;
    int m_tableId = -1;
    bool m_useTableId = false;
    QString m_formatLabel;
    QColor m_focusColor;
    bool m_pressed = false;
    bool m_dragged = false;
    QPoint m_pressPosition;
    int m_pressValue = 0;
};
