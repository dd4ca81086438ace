#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a histogram reads from its own element (no predefined style). */
struct HistogramSettings
{
    /** More bars than this are refused: every bar is a bound parameter. */
    static constexpr std::int32_t kMaxBars = 4096;

    std::int32_t mNbBars = 16;
    bool mSigned = false;
    /** Cyclic offset between a bar's height and its stored value; 0 for none. */
    float mShift = 0.0f;
    bool mFeedbackMode = false;
    std::string mTooltipText;

    /** Throws CException on a "shift" that is no float and on a "bars-count" above kMaxBars. */
    static HistogramSettings Read(const XmlNode& element, const std::string& title, const DeclarativeUI::SShared& shared);
};

/** A row of bars, one per bound parameter, drawn with the mouse: bar i is harmonic i + 1.
    @code
    <histogram title="Harmonics" bars-count="4" signed="0" tooltip-text="Gain">
      <multiple_params param="10"/> <multiple_params param="11"/> ... (one per bar)
    </histogram>
    @endcode
    Tools ("SwitchTool"): 0 draw, 1 line, 2 erase, 3 scale, 4 by modifiers (right button
    erases, Shift draws lines, Alt scales). "SwitchRestriction" locks bars: 1 even harmonics,
    2 odd ones, 3 all but powers of two, 4 all but three times a power of two. Preset shapes
    ("SineHarmonics", ...) and "Reset" write every bar, locked ones too. "Animate" grows the
    bars into place over at most eleven 50 ms ticks and emits "AnimationTriggered".
    A press opens one gesture on every bar it edits; the release closes them. GUI thread only. */
class Histogram : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr int kAnimationIntervalMs = 50;

    /** The creator of "histogram"; throws CException. */
    static std::unique_ptr<Histogram> Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared);
    /** Throws CException when the bar count differs from the number of parameters. */
    Histogram(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
              const std::vector<std::int32_t>& paramIds, const HistogramSettings& settings);
    ~Histogram() override;

    /** The bar under (x, y) and the value there (0 bottom, 1 top); bar -1 without bars. */
    std::pair<std::int32_t, float> GetBarAt(float x, float y) const;
    /** Sets bar `bar` from the mouse's value `x` (0..1): locks, steps and shift apply.
        Bars outside the row are ignored. */
    void SetBar(std::int32_t bar, float x);
    /** Locks the bars of `mode` (see the class note) and repaints. */
    void SetRestriction(std::int32_t mode);
    void Animate();
    /** The value bar `bar` shows (0..1); 0 outside the row. */
    float GetDisplayedValue(std::int32_t bar) const;
    std::int32_t GetNbBars() const noexcept { return mNbBars; }

    /** One animation tick, as the timer runs it. */
    void timerCallback() override;
    using juce::Timer::isTimerRunning;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    void HandleEdit(float x, float y, const juce::MouseEvent& event);
    void UpdateTooltip(float x);
    /** Writes the values to every bar, bypassing locks, steps and shift. */
    void WriteShape(const std::vector<float>& values);
    /** Writes bar `bar`'s parameter inside the press's gesture of that bar. */
    void WriteBar(std::int32_t bar, float value, bool notify);
    void CloseGestures();
    bool IsBarBound(std::int32_t bar) const;
    bool HasBars() const noexcept { return mNbBars > 0; }

    std::vector<std::int32_t> mParamIds;
    std::vector<float> mValues;
    std::vector<float> mScaleSnapshot;
    std::vector<bool> mRestricted;
    std::vector<bool> mGestureOpen;
    std::int32_t mNbBars;
    bool mSigned;
    float mShift;
    bool mPressed = false;
    bool mDragging = false;
    std::int32_t mPressBar = -1;
    std::int32_t mCurrentBar = -1;
    float mPressValue = 0.0f;
    float mCurrentValue = 0.0f;
    float mLastY = 0.0f;
    std::int32_t mToolMode = 0;
    std::int32_t mRestrictionMode = 0;
    float mNeutral;
    std::vector<float> mAnimTargets;
    std::int32_t mAnimStep = 0;
    bool mFeedbackMode;
    std::string mTooltipText;
    boost::signals2::signal<void()> mAnimationTriggered;
};

} // namespace Corvell::JuceCorvellLib
