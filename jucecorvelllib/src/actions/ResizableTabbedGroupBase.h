#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
} // namespace DeclarativeUI

/** The part of the resizable tabbed groups that sizes a base component (a frame around the
    pages) to the shown page: the page component's size plus a margin, in the width (flag
    bit 0), the height (bit 1) or both. */
class ResizableTabbedGroupBase
{
public:
    virtual ~ResizableTabbedGroupBase() = default;

    /** A width or height of 0 or less takes the base component's current one as margin. */
    virtual void SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width, std::int32_t height);
    /** Reads "base-component", "base-w", "base-h" and "resize-flags". */
    void SetResizeAttributes(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** Sizes the base component for `component` (none: no page). */
    void FitToComponent(DeclarativeUI::SmartComponent* component);

    DeclarativeUI::SmartComponent* GetBaseComponent() const noexcept { return mBase.getComponent(); }

    std::int32_t mBaseWidth = 0;
    std::int32_t mBaseHeight = 0;
    std::int32_t mResizeFlags = 2;

private:
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mBase;
};

} // namespace Corvell::JuceCorvellLib
