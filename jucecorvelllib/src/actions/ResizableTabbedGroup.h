#pragma once

#include "jucecorvelllib/src/actions/ResizableTabbedGroupBase.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"

namespace Corvell::JuceCorvellLib
{

/** The action of "resizable_tabbed_group" without a parameter: a tabbed group whose base
    component follows the size of the page shown (each page holds one component), on a page
    change and when the page on screen is resized. */
class ResizableTabbedGroup : public TabbedGroup, public ResizableTabbedGroupBase
{
public:
    using TabbedGroup::TabbedGroup;

    /** Also listens to the base component, so that its deletion is heard. */
    void SetBaseComponent(DeclarativeUI::SmartComponent* component, std::int32_t width, std::int32_t height) override;
    void SetPage(std::int32_t index, bool byClick) override;
    void SetToggled(bool on) override;
    /** Throws when a page holds more than one component. */
    void onAllGUILoaded() override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
};

} // namespace Corvell::JuceCorvellLib
