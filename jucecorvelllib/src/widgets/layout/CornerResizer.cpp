/*
 * Keeps a resize grip in the bottom-right corner of its parent view and holds the limits that a
 * drag must respect. Once the children are loaded, the grip registers as a listener of its parent,
 * and a resize of that parent moves it back into the corner. The available-length queries measure
 * from the parent's screen position to the far edge of the desktop area. The height found this way
 * caps the limits in mConstraints, to which Apply fits proposed bounds.
 */
#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;
using namespace XMLUtilsInternal;

namespace
{
// A maximum below the minimum gives way to it, rather than clamping with crossed bounds.
int Limit(int value, int minimum, int maximum) noexcept
{
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

bool Inside(int value, int minimum, int maximum) noexcept
{
    // Uses the same raised maximum as Limit, so a value that Limit returned passes here. With
    // minimum 100 and maximum 80, just 100 is inside.
    return value >= minimum && value <= std::max(minimum, maximum);
}

// The union of the desktop's displays; none without a display.
std::optional<juce::Rectangle<int>> DesktopArea()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return std::nullopt;
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    if (displays.isEmpty())
        return std::nullopt;
    // Starts empty: getUnion with an empty rectangle gives back the other one, so the origin is
    // not drawn into the area.
    juce::Rectangle<int> area;
    for (const auto& display : displays)
        area = area.getUnion(display.userArea);
    return area;
}

std::optional<int> Usable(const AvailableLengthQuery& query, const juce::Component& parent)
{
    // Calling an empty std::function throws, so an unset query counts as an unknown length.
    const std::optional<int> available = query ? query(parent) : std::nullopt;
    if (available && *available > 0)
        return available;
    return std::nullopt;
}
} // namespace

void SizeConstraints::Apply(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous) const
{
    int width = Limit(bounds.getWidth(), minWidth, maxWidth);
    int height = Limit(bounds.getHeight(), minHeight, maxHeight);
    if (width > 0 && height > 0 && aspectRatio > 0.0)
    {
        const double previousRatio = previous.getHeight() > 0
                                         ? std::abs(static_cast<double>(previous.getWidth()) / previous.getHeight())
                                         : 0.0;
        const double newRatio = std::abs(static_cast<double>(width) / height);
        // A proposal narrower in shape than the previous bounds takes its width from the height;
        // otherwise the height follows the width. With ratio 2 and previous bounds of 200 x 100, a
        // proposal of 200 x 150 (1.33) becomes 300 x 150, and so does 300 x 100 (3.0).
        if (previousRatio > newRatio)
        {
            width = TruncateToInt32(height * aspectRatio);
            if (!Inside(width, minWidth, maxWidth))
            {
                width = Limit(width, minWidth, maxWidth);
                height = TruncateToInt32(width / aspectRatio + 0.5);
            }
        }
        else
        {
            height = TruncateToInt32(width / aspectRatio);
            if (!Inside(height, minHeight, maxHeight))
            {
                height = Limit(height, minHeight, maxHeight);
                width = TruncateToInt32(height * aspectRatio + 0.5);
            }
        }
    }
    bounds.setSize(width, height);
}

std::optional<int> DesktopAvailableHeight(const juce::Component& parent)
{
    const std::optional<juce::Rectangle<int>> area = DesktopArea();
    // A desktop bottom of 1080 and a parent top of 200 give 880. A parent below the desktop gives
    // a negative number, which Usable turns into none.
    return area ? std::optional<int>(area->getBottom() - parent.getScreenY()) : std::nullopt;
}

std::optional<int> DesktopAvailableWidth(const juce::Component& parent)
{
    const std::optional<juce::Rectangle<int>> area = DesktopArea();
    return area ? std::optional<int>(area->getRight() - parent.getScreenX()) : std::nullopt;
}

//==============================================================================
// CornerResizer

CornerResizer::CornerResizer(const std::string& name) : SmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    setMouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor);
}

SmartComponent* CornerResizer::GetSmartParent() const
{
    return dynamic_cast<SmartComponent*>(getParentComponent());
}

void CornerResizer::UpdateAfterChildrenLoading()
{
    if (SmartComponent* parent = GetSmartParent())
        parent->AddListener(this);
}

void CornerResizer::onSmartComponentResized(SmartComponent* component)
{
    // Notifications from a component that is not the current parent are ignored. A 16 x 16 grip in
    // a 400 x 300 parent lands at 384, 284.
    if (component != nullptr && component == GetSmartParent())
        setTopLeftPosition(component->getWidth() - getWidth(), component->getHeight() - getHeight());
}

std::optional<int> CornerResizer::UsableAvailableHeight(const juce::Component& parent) const
{
    return Usable(mAvailableHeight, parent);
}

std::optional<int> CornerResizer::UsableAvailableWidth(const juce::Component& parent) const
{
    return Usable(mAvailableWidth, parent);
}

void CornerResizer::SetHeightLimits(const juce::Component& parent, int minimum, int maximum)
{
    // With 600 available, limits of 700 and 900 both become 600, so the minimum cannot demand more
    // than the screen offers.
    const std::optional<int> available = UsableAvailableHeight(parent);
    mConstraints.minHeight = available ? std::min(*available, minimum) : minimum;
    mConstraints.maxHeight = available ? std::min(*available, maximum) : maximum;
}

} // namespace Corvell::JuceCorvellLib
