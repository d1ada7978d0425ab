#include "addons/lfo/CUserLFO.h"

CUserLFO::CUserLFO(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    m_middleLine = true;
    InitGraph();
}

CUserLFO::~CUserLFO() = default;

void CUserLFO::InitGraph()
{
}

void CUserLFO::UpdatePoints(PointList&)
{
}

void CUserLFO::DrawLines(QPainter&, PointList&)
{
}

void CUserLFO::connectNotifiers()
{
}

void CUserLFO::setPointYValue(int, int)
{
}

void CUserLFO::initPoints()
{
}

void CUserLFO::setFromTemplate(int)
{
}

void CUserLFO::slopeChanged(int mode)
{
    slope = mode;
    update();
}

void CUserLFO::stepsChanged(int)
{
}
