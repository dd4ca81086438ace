#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The popup a message manager shows beside a hovered widget: a bubble pointing at the
    widget with one line of text, or a container of the GUI XML whose "<name>_param_name" and
    "<name>_param_value" labels it fills.
    @code
    popup.ShowFor(knob);               // the knob's side and offsets
    popup.SetContainer(nullptr);       // the bubble
    popup.SetContent(records);         // "-12.0 dB", sized to its text
    @endcode
    With the file "tooltipmode.txt" in the maker's data folder, a bubble also shows each
    parameter's identifier and normalised value. GUI thread only. */
class TooltipComponent : public OpenGLRenderedSmartComponent, public juce::Timer
{
public:
    explicit TooltipComponent(const std::string& name);
    ~TooltipComponent() override;

    /** "<maker data folder>/tooltipmode.txt"; empty when there is no data folder. */
    static std::string TooltipModeFilePath();
    bool IsTooltipMode() const noexcept { return mTooltipMode; }

    /** Takes `target`'s side and its tooltip offsets (at the popup's scale) and places itself. */
    void ShowFor(DeclarativeUI::SmartComponent& target);
    /** Shows `container` (none: the bubble) in place of the one shown before. */
    void SetContainer(DeclarativeUI::SmartComponent* container);
    /** Shows the first current record, else the first; nothing for none or for the text
        already shown. */
    void SetContent(const std::vector<DeclarativeUI::ParamInfoRecord>& records);
    /** Beside the target, in the popup's parent; the left side once the right is too narrow. */
    void UpdatePosition();

    /** The delay before the popup opens: it only runs out. None (0 or less): it may open at once. */
    void StartDelay(int ms)
    {
        if (ms > 0)
            startTimer(ms);
        else
            stopTimer();
    }
    void StopDelay() { stopTimer(); }
    bool IsDelayRunning() const noexcept { return isTimerRunning(); }
    void timerCallback() override { stopTimer(); }

    DeclarativeUI::SmartComponent* GetTarget() const noexcept { return mTarget.getComponent(); }
    DeclarativeUI::SmartComponent* GetContainer() const noexcept { return mContainer; }
    const std::string& GetShownText() const noexcept { return mText; }
    bool IsOnLeftSide() const noexcept { return mOnLeftSide; }
    void SetOnLeftSide(bool left) noexcept { mOnLeftSide = left; }
    /** A point of the target the popup is placed by (none: beside the target). */
    void SetTargetAnchor(juce::Point<int> anchor) noexcept { mTargetAnchor = anchor; }
    bool HasTargetAnchor() const noexcept;

    float mLeftOffset = 0.0f;
    float mRightOffset = 0.0f;
    float mVerticalOffset = 0.0f;
    std::uint32_t mTextColour = 0xFFFFFFFFu;
    std::uint32_t mBackgroundColour = 0xFF000000u;

protected:
    void PaintCachedContent(juce::Graphics& g) override;
    /** Over the components it describes. */
    bool IsShownAboveOthers() const override { return true; }

private:
    struct ContainerEntry
    {
        DeclarativeUI::SmartComponent* mContainer = nullptr;
        DeclarativeUI::SmartComponent* mNameLabel = nullptr;
        DeclarativeUI::SmartComponent* mValueLabel = nullptr;
    };

    /** The bubble: a pointer towards the target and a rounded box. */
    juce::Path BubblePath() const;

    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mTarget;
    juce::Point<int> mTargetAnchor { kNone, kNone };
    bool mOnLeftSide = false;
    bool mTooltipMode = false;
    std::unordered_map<std::string, ContainerEntry> mContainers;
    DeclarativeUI::SmartComponent* mContainer = nullptr;
    DeclarativeUI::SmartComponent* mNameLabel = nullptr;
    DeclarativeUI::SmartComponent* mValueLabel = nullptr;
    float mLineHeight = 0.0f;
    float mMargin = 0.0f;
    std::string mText;

    static constexpr int kNone = DeclarativeUI::SmartComponent::kPositionNotSet;
};

} // namespace Corvell::JuceCorvellLib
