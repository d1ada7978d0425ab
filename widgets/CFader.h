#pragma once

#include "widgets/CSlider.h"
#include "widgets/TBoundControl.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QPixmap>

// A slider bound to one parameter, drawn from a track and a thumb picture
// when the form gives them.
class WIDGETS_EXPORT CFader : public TBoundControl<CSlider> {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
#ifdef Q_MOC_RUN
    // TBoundControl::process(), a slot for the observers' connection by name.
public slots:
    void process(const quint8* rawData, int operation, quint32 extra);
#endif

public:
    explicit CFader(QWidget* parent = nullptr, const QString& name = QString());
    ~CFader() override;

    // The track picture.
    void setPixmap(const QPixmap& track);
    void setThumbImage(const QPixmap& thumb);
    int tableId() const;
    void setTableId(int id);
    QColor focusColor() const;
    void setFocusColor(const QColor& color);

protected:
    void showValue(const NS_ControlBinding::TValue& value) override;
    void valueChange() override;
    void paintEvent(QPaintEvent* event) override;
    void paintTrack(QPainter& painter) override;
    void paintThumb(QPainter& painter, const QRect& thumb) override;
    QSize thumbSize() const override;

private:
    QPixmap m_track;
    QPixmap m_thumb;
    int m_tableId = 0;
    QColor m_focusColor;
};
