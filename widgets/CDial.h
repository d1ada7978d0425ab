#pragma once

#include "widgets/CCombinedImage.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QDial>
#include <QPoint>
#include <QString>

#include <optional>

// A knob bound to one parameter, its range laid over -135 to +135 degrees.
// Rotary dragging turns it by the angle the hand turns round its centre from
// the press, so the pointer keeps its place under the hand; while the
// process-wide vertical mode is on, vertical and horizontal dragging turn it.
// With the number tool tip on, hovering, dragging, the wheel and the keys
// show the parameter's own text of the value beside the knob. With a combined
// image it shows frame round((value - min) / (max - min) * (frames - 1));
// without one it paints a machined knob.
class WIDGETS_EXPORT CDial : public TBoundControl<QDial> {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setNSubImages)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool numberToolTip READ numberToolTip WRITE setNumberToolTip)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    explicit CDial(QWidget* parent = nullptr, const QString& name = QString());
    ~CDial() override;

    // Process-wide: false rotary dragging, true vertical/horizontal dragging.
    static void setVerticalMode(bool vertical);
    static bool verticalMode();

    void setCombinedImage(const QPixmap& image);
    int nSubImages() const;
    void setNSubImages(int count);
    // The frame of the combined image the value shows.
    int currentFrame() const;
    int tableId() const;
    void setTableId(int id);
    QColor focusColor() const;
    void setFocusColor(const QColor& color);
    bool numberToolTip() const;
    void setNumberToolTip(bool show);
    bool isTransparent() const;
    void setTransparent(bool transparent);
    // Kept for the forms that set it; the pictures come from the image registry.
    QString pathPrefix() const;
    void setPathPrefix(const QString& prefix);

protected:
    bool event(QEvent* event) override;
    void showValue(const NS_ControlBinding::TValue& value) override;
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double fraction() const;
    std::optional<double> angleAt(const QPoint& position) const;
    int valueAfterTurn(const QPoint& position);
    int valueAfterDrag(const QPoint& position) const;
    void dragTo(const QPoint& position);
    void stepBy(int steps);
    void showNumberToolTip();

    CCombinedImage m_image;
    int m_tableId = 0;
    QColor m_focusColor;
    bool m_numberToolTip = true;
    bool m_transparent = false;
    QString m_pathPrefix;
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_dragStartValue = 0;
    // Rotary dragging: degrees turned since the press, kept within the stops,
    // and the angle of the hand last seen (none near the centre).
    double m_turnedDegrees = 0.0;
    std::optional<double> m_lastAngle;
    // Wheel movement short of a whole notch, from high-resolution wheels.
    int m_wheelRemainder = 0;
};
