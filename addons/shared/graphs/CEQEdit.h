#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

#include <QString>

class QPainter;

// The response of an element's (or a drum key's) two-band equaliser: a
// shelving pair with a low and a high point, a parametric bell, or a flat
// line for the types without parameters.
class CEQEdit : public CGraphEdit {
    Q_OBJECT
    Q_PROPERTY(EQType eqType READ eqType WRITE setEQType)
public:
    // Fixed underlying types: values outside the lists stay representable.
    enum EQVoiceEditType : int { NormalElementEQ = 0, DrumKeyEQ = 1 };
    Q_ENUM(EQVoiceEditType)
    enum EQType : int { LoHi = 0, Parametric = 1, Flat40 = 2, Flat30 = 3, Flat10 = 4, FlatMiddle = 5 };
    Q_ENUM(EQType)

    explicit CEQEdit(QWidget* parent = nullptr, const QString& name = QString());
    explicit CEQEdit(EQVoiceEditType kind, QWidget* parent = nullptr, const QString& name = QString());

    EQType eqType() const { return m_eqType; }
    void setNamedAddressesLoHi(const QString& loFreq, const QString& loGain, const QString& hiFreq,
                               const QString& hiGain);
    void setNamedAddressesParametric(const QString& freq, const QString& gain, const QString& resonance);

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;
    // A half-cosine step of width w from yBase to about yBase - a, drawn only
    // left of the frame's right edge.
    void DrawSineCurve(QPainter& painter, int x, int yBase, int w, int a) const;
    // A bell of width w rising h above yBase, filled with strokes from the base line.
    void DrawResonanceCurve(QPainter& painter, int x, int yBase, int w, int h) const;

public slots:
    void setEQType(EQType type);

private:
    int right() const;
    int floorY() const;
    int middle() const;
    int gainY(const GraphPoint& point) const;
    void drawShelving(QPainter& painter, const PointList& p) const;
    void drawBell(QPainter& painter, const PointList& p) const;
    void drawFlat(QPainter& painter, int y) const;

    EQType m_eqType = FlatMiddle;
    QString m_loFreqAddress;
    QString m_loGainAddress;
    QString m_hiFreqAddress;
    QString m_hiGainAddress;
    QString m_paramFreqAddress;
    QString m_paramGainAddress;
    QString m_paramResonanceAddress;
};
