#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

void TutoZone::UpdateDisplayArea(TutoZone& zone, float scale)
{
    const float left = static_cast<float>(zone.area.getX()) * scale;
    const float top = static_cast<float>(zone.area.getY()) * scale;
    const float right = left + static_cast<float>(zone.area.getWidth()) * scale;
    const float bottom = top + static_cast<float>(zone.area.getHeight()) * scale;
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    zone.displayArea = { x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y };
}

} // namespace Corvell::JuceCorvellLib
