#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

Oscilloscope::Oscilloscope(const std::string& name) : SmartComponent(name) {}

void Oscilloscope::ReadZoom(const XmlNode* element)
{
    const XmlAttribute* attribute = element != nullptr ? XMLUtilsInternal::OwnAttribute(element, "zoom") : nullptr;
    if (attribute == nullptr)
        return;
    const std::string text(XMLUtilsInternal::ValueOf(attribute));
    char* end = nullptr;
    const float zoom = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(zoom))
    {
        CLog::Log("gui", kLogError, getName().toStdString(), ": zoom \"", text, "\" is no number; 1 is used");
        return;
    }
    mZoom = zoom;
}

std::vector<juce::Point<float>> Oscilloscope::TracePoints(const std::vector<float>& display, int height, float zoom)
{
    std::vector<juce::Point<float>> points;
    if (display.empty())
        return points;
    const float middle = static_cast<float>(height / 2);
    // A huge value or zoom could leave any range the drawing takes; far outside is outside.
    const float limit = 4.0f * static_cast<float>(std::max(height, 1));
    points.reserve(display.size());
    points.emplace_back(0.0f, middle);
    for (size_t column = 0; column + 1 < display.size(); ++column)
    {
        const float offset = std::trunc(middle * display[column] * zoom);
        const float y = std::isfinite(offset) ? middle - std::clamp(offset, -limit, limit) : middle;
        points.emplace_back(static_cast<float>(column), y);
    }
    return points;
}

void Oscilloscope::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    mDisplay.assign(static_cast<size_t>(std::max(getWidth(), 0)), 0.0f);
}

} // namespace Corvell::JuceCorvellLib
