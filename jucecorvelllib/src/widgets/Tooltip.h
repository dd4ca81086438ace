#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace Corvell::JuceCorvellLib
{

/** Where a tooltip of `size` goes for `target`, in `container`'s coordinates: beside the
    target (right, or left with its "tooltip-on-left"), moved by its tooltip offsets, or at
    the target's popup position when it sets one; kept inside the container. */
juce::Rectangle<int> PlaceTooltip(const DeclarativeUI::SmartComponent& target, const juce::Component& container,
                                  juce::Point<int> size);

/** A text bubble shown beside a component after that component's tooltip delay.
    @code
    tooltip.ShowFor(knob, "Cutoff: 440 Hz"); // shown after knob.mTooltipDelayMs
    tooltip.Hide();
    @endcode
    It places itself in the target's "tooltip-container" when it names one, else in its home
    (SetHome), else in the target's top-level component. GUI thread only. */
class Tooltip : public DeclarativeUI::SmartComponent, private juce::Timer
{
public:
    static constexpr float kFontHeight = 14.0f;

    explicit Tooltip(const std::string& name = "Tooltip");
    ~Tooltip() override;

    /** Shows `text` for `target` after its delay (at once when the delay is 0 or less). */
    void ShowFor(DeclarativeUI::SmartComponent& target, const std::string& text);
    /** Shows the pending text now. */
    void ShowNow();
    /** Cancels a pending show and hides the bubble. */
    void Hide();
    /** Changes the text; a shown bubble is placed again for it. */
    void ReplaceText(const std::string& text);

    /** The container used when the target names none; not owned. */
    void SetHome(juce::Component* home) noexcept { mHome = home; }
    juce::Component* GetHome() const noexcept { return mHome.getComponent(); }

    const std::string& GetTooltipText() const noexcept { return mText; }
    DeclarativeUI::SmartComponent* GetTarget() const noexcept { return mTarget.getComponent(); }
    bool IsPending() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::string mText;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mTarget;
    juce::Component::SafePointer<juce::Component> mHome;
};

} // namespace Corvell::JuceCorvellLib
