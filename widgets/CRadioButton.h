#pragma once

#include "widgets/CCombinedImage.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QAbstractButton>

class QButtonGroup;

// One choice of a group bound to one parameter. The group is the first
// QButtonGroup child of the parent frame; the radio joins it when made, and
// its radio value defaults to its index in the group at that moment. It
// shows chosen exactly while the parameter holds its radio value, and
// choosing it writes that value. Picture frames: 0 off, 1 on, 2 held down.
class WIDGETS_EXPORT CRadioButton : public TBoundControl<QAbstractButton> {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setNSubImages)
    Q_PROPERTY(int radioValue READ radioValue WRITE setRadioValue)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    explicit CRadioButton(QWidget* parent = nullptr, const QString& name = QString());
    ~CRadioButton() override;

    int radioValue() const;
    void setRadioValue(int value);
    void setCombinedImage(const QPixmap& image);
    int nSubImages() const;
    void setNSubImages(int count);
    int currentFrame() const;
    // The group the radio joined, if its parent had one.
    QButtonGroup* buttonGroup() const;
    QSize sizeHint() const override;

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    // A click only chooses: the parameter, not a second click, unchooses a radio.
    void nextCheckState() override;

private:
    // Shows chosen or not, also when it leaves an exclusive group with none chosen.
    void showChosen(bool chosen);

    int m_radioValue = 0;
    CCombinedImage m_image;
    // Whether checkStateSet() ran during the present click.
    bool m_stateSet = false;
};
