#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

// An envelope generator of a normal element (pitch, filter, amplitude) or of a
// drum key (amplitude) as a polyline of time and level points: dragging a
// point sideways changes its segment's time, up and down its level.
class CEnvelopeEdit : public CGraphEdit {
    Q_OBJECT

public:
    enum EnvType {
        kPitch = 0,
        kAmplitude = 1,
        // The amplitude envelope with the area up to the sustain-time point filled.
        kAmplitudeFilled = 2,
        kFilter = 3,
        kDrumKeyAmplitude = 4,
    };

    explicit CEnvelopeEdit(QWidget* parent = nullptr, const QString& name = QString());
    CEnvelopeEdit(EnvType kind, QWidget* parent = nullptr, const QString& name = QString());

    EnvType envType() const;
    // Builds the points at the first attachment, for the kind given at construction.
    void applyConnection(int channel) override;

public slots:
    // Any kind outside the table leaves the graph empty.
    void setEnvType(const CEnvelopeEdit::EnvType kind);
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    int segmentWidth() const;
    int bottom() const;
    void fillSustainArea(QPainter& painter, const PointList& points);

    EnvType m_envType = kFilter;
};
