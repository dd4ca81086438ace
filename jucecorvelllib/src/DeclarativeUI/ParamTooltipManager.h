#pragma once

#include "jucecorvelllib/src/widgets/text/MessageManager.h"
#include "jucecorvelllib/src/widgets/text/TooltipManager.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IViewControlled;
class SmartComponent;

/** The tooltip manager of parameter-bound widgets, placed on the view's message manager: it
    keeps each registered widget's binding and, while the mouse is over the widget, shows the
    binding's tooltip text ("title: value") on the message manager's description line, in
    its popup when the binding's popup flag is on, and as its parameter message. A binding
    whose tooltip is switched off shows nothing.
    @code
    ParamTooltipManager tips(&messages);
    tips.Register(knob, knob); // the knob is its own binding
    @endcode
    GUI thread only. */
class ParamTooltipManager : public TooltipManager<IViewControlled>
{
public:
    /** Without an owner (tools, tests) the manager records its widgets and shows nothing. */
    explicit ParamTooltipManager(MessageManager* owner = nullptr);
    ~ParamTooltipManager() override;

    virtual bool IsRegistered(const SmartComponent& component) const;
    /** Records the pair and listens to the component; `view` lives as long as it does. */
    virtual void Register(SmartComponent& component, IViewControlled& view);

    /** The tooltip text of the binding for `component`: its records' "title: value" (title
        alone when the value text is empty or the component shows only names), joined by ", ". */
    static std::string TooltipText(const IViewControlled& view, const SmartComponent* component);
    /** The description line's text of the binding in description `mode` (see MessageManager):
        0 the names; 1 "name: description"; 2 "name: value" followed by " [descriptions]", or
        the descriptions alone when `descriptionsAlone` (the controlled manager merges them
        with the value itself). A component that shows only names shows them in every mode. */
    static std::string DescriptionText(const IViewControlled& view, const SmartComponent* component, std::int32_t mode,
                                       bool descriptionsAlone);

    MessageManager* GetOwner() const noexcept { return mOwner.getComponent(); }

    /** The binding's texts for the current widget; none: the messages are hidden. */
    void ShowTooltip(IViewControlled* view) override;
    /** Also clears the manager's parameter message. */
    void EndTooltip(int delayMs) override;
    /** The shared refresh, but a tip kept past its widget's exit is left to its drag. */
    void timerCallback() override;

    void onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseMove(SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentDeleted(SmartComponent* component) override;

private:
    void ShowParameterFor(SmartComponent& component);

    /** The message manager lives in the component tree, which may go first. */
    juce::Component::SafePointer<MessageManager> mOwner;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
