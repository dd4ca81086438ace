#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** One icon of a row of copy icons (XML tag "copyicon"): a copy selector picks a source and
    a target among them by their "index". The icon keeps its colours, its tooltips for copying
    and pasting, and its state; slot "UpdateStatus" (int state, int source index).
    @code
    <copyicon index="2" default-color="grey" active-circle-color="#FF3080FF" tooltip-copy="Copy"/>
    @endcode
    It draws with OpenGL: a disc in its circle colour and a glyph of two sheets in its icon
    colour. A confirmation flash (StartFlash) blends both from their colours of the state
    towards the active colours and back, three times, on the icon's own timer. The GUI thread publishes
    the two colours under a small lock; the render hook reads only that copy.
*/
class CopyIcon : public DeclarativeUI::SmartComponent, private juce::Timer
{
public:
    enum State : std::int32_t
    {
        Idle = 0,
        PastePossible = 1
    };

    explicit CopyIcon(const std::string& name);
    ~CopyIcon() override;

    /** Reads the copy icon's attributes (colours transparent black when absent, "index" 1);
        a malformed value throws with the title in front. */
    static std::unique_ptr<CopyIcon> Create(const XmlNode* element, const std::string& title, DeclarativeUI::SShared& shared);

    /** Idle shows the copy tooltip; a possible paste shows the paste tooltip, or
        "Cancel Copy/Paste" on the icon that is the copy source. */
    void SetState(std::int32_t state, std::int32_t sourceIndex);
    std::int32_t GetState() const noexcept { return mState; }

    /** Milliseconds between two ticks of the flash. */
    static constexpr int kFlashIntervalMs = 20;
    /** Ticks of one blend towards the active colours and back. */
    static constexpr int kFlashCycleTicks = 25;
    static constexpr int kFlashCycles = 3;
    /** The share of the active colours at `tick` of a flash: 0 at the start of each cycle,
        1 in its middle. */
    static float FlashBlend(int tick) noexcept;

    /** Starts the confirmation flash again from its first tick. */
    void StartFlash();
    bool IsFlashing() const noexcept { return mFlashing; }
    int GetFlashTick() const noexcept { return mFlashTick; }
    /** One tick of the flash (the timer's callback); the last tick stops it. */
    void AdvanceFlash();

    /** What one frame draws. */
    struct RenderValues
    {
        juce::Colour circle;
        juce::Colour glyph;
        int width = 0;
        int height = 0;
    };
    /** The circle and glyph colours of the current state, hover and flash. */
    RenderValues ComputeRenderValues() const;
    /** The copy the render hook draws. Any thread. */
    RenderValues GetRenderValues() const;
    /** Publishes the colours again after the public colour settings were changed. */
    void Publish();

    /** The component's rows and the copy icon's attributes, each under its XML name. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    /** A row of the table changed a setting: publish and repaint. */
    void OnAttributeFieldChanged() override;

    void RenderOpenGL() override;
    void resized() override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    std::int32_t mIndex = 1;
    bool mHover = false;
    bool mShowOnCopy = false;
    bool mScStyle = false;
    juce::Colour mDefaultColour;
    juce::Colour mSelectedColour;
    juce::Colour mActiveColour;
    juce::Colour mDefaultCircleColour;
    juce::Colour mActiveCircleColour;
    /** The active circle colour darkened (red, green and blue divided by 1.3). */
    juce::Colour mActiveCircleDarkColour;
    std::string mTooltipCopy;
    std::string mTooltipPaste;

private:
    static void ReadAttributes(CopyIcon& icon, const XmlNode* element, DeclarativeUI::SShared& shared);
    void timerCallback() override { AdvanceFlash(); }

    std::int32_t mState = Idle;
    std::int32_t mSourceIndex = 0;
    bool mFlashing = false;
    int mFlashTick = 0;
    mutable std::mutex mRenderLock;
    RenderValues mRenderValues;
};

} // namespace Corvell::JuceCorvellLib
