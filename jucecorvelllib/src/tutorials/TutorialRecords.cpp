#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Tutorial files may hold any 32-bit coordinate: scaled edges stay where an int, and the
// difference of two of them, can hold them.
constexpr float kEdgeLimit = 1.0e9f;

int ToEdge(float value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kEdgeLimit, kEdgeLimit));
}
} // namespace

void TutoZone::UpdateDisplayArea(TutoZone& zone, float scale)
{
    const float left = static_cast<float>(zone.area.getX()) * scale;
    const float top = static_cast<float>(zone.area.getY()) * scale;
    const float right = left + static_cast<float>(zone.area.getWidth()) * scale;
    const float bottom = top + static_cast<float>(zone.area.getHeight()) * scale;
    const int x = ToEdge(std::floor(left));
    const int y = ToEdge(std::floor(top));
    zone.displayArea = { x, y, ToEdge(std::ceil(right)) - x, ToEdge(std::ceil(bottom)) - y };
}

} // namespace Corvell::JuceCorvellLib
