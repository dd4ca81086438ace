#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

class TabbedGroup;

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
    DeclarativeUI::SmartComponent* GetFittedComponent() const noexcept { return mFitted.getComponent(); }

    /** The page component on screen: the off component when visible, else the first
        component of the first page whose first component is visible; none otherwise. */
    static DeclarativeUI::SmartComponent* ShownPageComponent(const TabbedGroup& group);
    /** The first component of page `index`; none for an empty page or an index outside. */
    static DeclarativeUI::SmartComponent* PageComponent(const TabbedGroup& group, std::int32_t index);
    /** Throws when a page of `group` holds more than one component. */
    static void CheckOneComponentPerPage(const TabbedGroup& group, const std::string& className);

protected:
    /** Refits when `component` is the page on screen. */
    void RefitOnResize(const TabbedGroup& group, DeclarativeUI::SmartComponent* component);
    /** True (and the base forgotten) when `component` is the base component. */
    bool ForgetBaseComponent(const DeclarativeUI::SmartComponent* component);

    std::int32_t mBaseWidth = 0;
    std::int32_t mBaseHeight = 0;
    std::int32_t mResizeFlags = 2;

private:
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mBase;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mFitted;
};

} // namespace Corvell::JuceCorvellLib
