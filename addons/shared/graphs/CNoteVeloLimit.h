#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

#include <QRect>

// The key range and velocity range of an element as two points, note across
// and velocity up. Crosshairs run through both points; the cells of the grid
// they cut that lie inside both ranges are filled, so reversed limits show as
// the outer cells. A dragged point's label reads note name, octave and velocity.
class CNoteVeloLimit : public CGraphEdit {
    Q_OBJECT

public:
    explicit CNoteVeloLimit(QWidget* parent = nullptr, const QString& name = QString());

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;
    void FillNoteVelocityContainingRects(QPainter& painter, PointList& points);
    // One cell of the 3 x 3 grid, numbered 1 to 9 row by row; the empty
    // rectangle for any other number.
    QRect GetSector(int sector, const PointList& points) const;

public slots:
    void paintEvent(QPaintEvent* event) override;

private:
    QString dragLabel() const;

    qint16 m_lowNoteIndex = 0;
    qint16 m_lowVelocity = 1;
    qint16 m_lowOctave = -2;
    qint16 m_highNoteIndex = 11;
    qint16 m_highVelocity = 127;
    qint16 m_highOctave = 8;
};
