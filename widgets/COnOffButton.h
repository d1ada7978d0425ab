#pragma once

#include "widgets/CCombinedImage.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QPushButton>

// A switch bound to one parameter: on while the value is not the minimum; a
// click writes the maximum when off and the minimum when on (inverted logic
// swaps the two). In command mode it reports every click and writes
// nothing. Picture frames: 0 off, 1 on, 2 held down.
class WIDGETS_EXPORT COnOffButton : public TBoundControl<QPushButton> {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setNSubImages)
    Q_PROPERTY(bool toggleButton READ isToggleButton WRITE setToggleButton)
    Q_PROPERTY(bool commandMode READ commandMode WRITE setCommandMode)
    Q_PROPERTY(bool invertedLogic READ invertedLogic WRITE setInvertedLogic)
    Q_PROPERTY(bool on READ isOn WRITE setOn)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    // The numbers stateChanged() carries.
    enum ToggleState { Off = 0, NoChange = 1, On = 2 };
    Q_ENUM(ToggleState)

    explicit COnOffButton(QWidget* parent = nullptr, const QString& name = QString());
    ~COnOffButton() override;

    void setCombinedImage(const QPixmap& image);
    int nSubImages() const;
    void setNSubImages(int count);
    // The frame of the combined image shown now.
    virtual int currentFrame() const;
    QColor focusColor() const;
    void setFocusColor(const QColor& color);
    bool isToggleButton() const;
    void setToggleButton(bool toggle);
    bool commandMode() const;
    void setCommandMode(bool command);
    bool invertedLogic() const;
    void setInvertedLogic(bool inverted);
    bool isOn() const;

public slots:
    // Shows the state and tells it (toggled, stateChanged) when it changes; never writes.
    void setOn(bool on);
    void toggle();

signals:
    void stateChanged(int state);

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    // What a click does; a popup opens its menu instead.
    virtual void clickAction();
    void nextCheckState() override;
    void checkStateSet() override;
    void paintEvent(QPaintEvent* event) override;
    // Draws the frame or the painted default, dimmed when disabled.
    void paintFace(QPainter& painter);
    void paintFocus(QPainter& painter);
    const CCombinedImage& combinedImage() const;

private:
    void showState(bool on, bool tellToggled);

    CCombinedImage m_image;
    QColor m_focusColor;
    bool m_commandMode = false;
    bool m_invertedLogic = false;
    bool m_on = false;
};
