#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

class XmlNode;

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ATopLevelComponent;

/** The overlay a running tutorial darkens the editor with, except for the step's zones and
    focused components. This form holds what the tutorial action writes into it and repaints
    on UpdateFocus; the drawing and hit testing sit on these members. */
class TutoFocusComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr std::string_view kTag = "tuto_focus_component";

    explicit TutoFocusComponent(const std::string& name)
        : SmartComponent(name), ISmartComponentListener(name)
    {
    }

    /** The creator of "tuto_focus_component": this form reads no attribute of its own. */
    static std::unique_ptr<TutoFocusComponent> Create(const XmlNode&, const std::string& title, DeclarativeUI::SShared&)
    {
        return std::make_unique<TutoFocusComponent>(title);
    }

    /** The zones and focused components changed: the overlay is placed again. */
    virtual void UpdateFocus() { repaint(); }

    std::vector<TutoZone> zones;
    std::unordered_map<std::string, std::vector<TutoTooltip>> tooltips;
    std::vector<DeclarativeUI::SmartComponent*> focusedComponents;
    std::vector<ATopLevelComponent*> topLevelComponents;
    int lastScrollY = 0;
    /** The editor's main viewport: zones without a parent lie in its content. */
    juce::Component* viewport = nullptr;
};

} // namespace Corvell::JuceCorvellLib
