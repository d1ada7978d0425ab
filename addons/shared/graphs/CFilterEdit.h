#pragma once

#include "addons/shared/graphs/CGraphEdit.h"

#include <QString>

#include <array>

class QPainter;

// The stylised response of an element's (or a drum key's) filter: straight
// lines and sine bumps placed by fixed integer formulas, one shape per filter
// type, with the cutoff, resonance, gain and distance points to drag.
class CFilterEdit : public CGraphEdit {
    Q_OBJECT
    Q_PROPERTY(FilterType filterType READ filterType WRITE setFilterType)
public:
    // Fixed underlying type: a value from the device outside 0-22 stays representable.
    enum FilterType : int {
        Lpf24D = 0,
        Lpf24A = 1,
        Lpf18 = 2,
        Lpf18S = 3,
        Lpf12 = 4,
        Lpf6 = 5,
        Hpf24D = 6,
        Hpf12A = 7,
        Bpf12D = 8,
        Bpf12S = 9,
        Bpf6 = 10,
        Bpfw = 11,
        Bef12 = 12,
        Bef6 = 13,
        DualLPF = 14,
        DualHPF = 15,
        DualBPF = 16,
        DualBEF = 17,
        Lpf12_Hpf12 = 18,
        Lpf12_Bpf6 = 19,
        Hpf12_Bpf6 = 20,
        Thru = 21,
        DrumKey = 22
    };
    Q_ENUM(FilterType)

    // Nominal ranges only; the live ranges come from the memory interface.
    struct FilterPointSpec {
        int xMin;
        int xMax;
        int xAddressIndex;
        int yMin;
        int yMax;
        int yAddressIndex;
    };
    struct FilterListEntry {
        char name[12];
        int type;
        int peakWidth;
        int slopeWidth;
        int bandFlag;
        int middleLine;
        int pointCount;
        FilterPointSpec points[4];
    };
    static const FilterListEntry s_MasterFilterList[23];

    explicit CFilterEdit(QWidget* parent = nullptr, const QString& name = QString());

    FilterType filterType() const { return m_filterType; }

    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;
    // A half sine of width w rising h above yBase (a notch when h < 0),
    // cut at the floor and at the left frame edge.
    void DrawResonanceCurve(QPainter& painter, int x, int yBase, int w, int h) const;

public slots:
    void setFilterType(FilterType type);

private:
    using Update = void (CFilterEdit::*)(PointList&) const;
    using Draw = void (CFilterEdit::*)(QPainter&, const PointList&) const;
    struct Family {
        int firstType;
        int lastType;
        Update update;
        Draw draw;
    };
    static const Family s_families[];

    static const FilterListEntry* findRecord(int type);
    const Family* family() const;
    bool holdsOwnPoints(const PointList& points) const;
    void buildDrumKeyPoints();
    void buildPoints(const FilterListEntry& record);

    // Picture geometry: right and bottom pixel, middle and floor.
    int right() const;
    int bottom() const;
    int middle() const;
    int floorY() const;
    int gainG1(const GraphPoint& gain) const;
    int gainG2(const GraphPoint& gain) const;
    int gainG3(const GraphPoint& gain) const;
    int lifted(int level, const GraphPoint& resonance, int top) const;
    float slopeRun(const GraphPoint& gain) const;
    int slopeFloor(int level) const;
    int highPassCutoffX(const GraphPoint& cutoff) const;

    void UpdateLowPass(PointList& p) const;
    void UpdateHighPass(PointList& p) const;
    void UpdateBandPass(PointList& p) const;
    void UpdateBandExclude(PointList& p) const;
    void UpdateDualLPF(PointList& p) const;
    void UpdateDualHPF(PointList& p) const;
    void UpdateDualBPF(PointList& p) const;
    void UpdateDualBEF(PointList& p) const;
    void UpdateLpf12_Hpf12(PointList& p) const;
    void UpdateLpf12_Bpf6(PointList& p) const;
    void UpdateHpf12_Bpf6(PointList& p) const;
    void UpdateThru(PointList& p) const;
    void UpdateDrumKey(PointList& p) const;

    void DrawLowPass(QPainter& painter, const PointList& p) const;
    void DrawHighPass(QPainter& painter, const PointList& p) const;
    void DrawBandPass(QPainter& painter, const PointList& p) const;
    void DrawBandExclude(QPainter& painter, const PointList& p) const;
    void DrawDualLPF(QPainter& painter, const PointList& p) const;
    void DrawDualHPF(QPainter& painter, const PointList& p) const;
    void DrawDualBPF(QPainter& painter, const PointList& p) const;
    void DrawDualBEF(QPainter& painter, const PointList& p) const;
    void DrawLpf12_Hpf12(QPainter& painter, const PointList& p) const;
    void DrawLpf12_Bpf6(QPainter& painter, const PointList& p) const;
    void DrawHpf12_Bpf6(QPainter& painter, const PointList& p) const;
    void DrawThru(QPainter& painter, const PointList& p) const;
    void DrawDrumKey(QPainter& painter, const PointList& p) const;

    // Strokes shared by several shapes.
    void drawPeak(QPainter& painter, const PointList& p, int xc) const;
    int lowPassSlopeEnd(const PointList& p, int xc) const;
    int highPassSlopeEnd(const PointList& p, int xc) const;
    void drawLowPassStage(QPainter& painter, const PointList& p, int xc) const;
    void drawHighPassStage(QPainter& painter, const PointList& p) const;
    int bandWidth(const PointList& p) const;
    void drawBandBump(QPainter& painter, const PointList& p, int x) const;
    void drawBandPassSide(QPainter& painter, const PointList& p) const;

    FilterType m_filterType = Lpf24D;
    int m_peakWidth = 0;
    int m_slopeWidth = 0;
    std::array<QString, 6> m_addressTable;
};
