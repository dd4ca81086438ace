#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The base of the drawn and image meters: a level that rises at once and falls over
    "release-time", and a peak held for "peak-hold-time" that then falls over
    "peak-release-time". Both advance on a 40 ms timer. GUI thread only. */
class IVuMeter : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    enum Mapping : std::int32_t
    {
        kPpm = 0,
        kParam = 1,
    };
    static constexpr int kTickMs = 40;

    IVuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~IVuMeter() override;

    /** Reads the node's attributes; views extend it and call the base first. */
    virtual void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);
    /** Whether the change of a level (or the peak) from `oldValue` to `newValue` shows. */
    virtual bool NeedsRepaint(float oldValue, float newValue, bool isPeak) const;
    virtual void UpdateLevelFrame() {}
    virtual void UpdatePeakFrame() {}

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;

    /** The display position of a normalised value under the meter's mapping. */
    float ToDisplay(float value) const;
    /** The bound parameter's normalised value of a plain value (the value itself without one). */
    float PlainToNormalised(float plain) const;

    std::int32_t mMapping = kPpm;
    bool mVertical = true;
    bool mInvert = false;
    std::int32_t mReleaseTicks = 0;
    std::int32_t mPeakHoldTicks = 0;
    std::int32_t mPeakReleaseTicks = 0;
    std::int32_t mPeakCursorSize = 0;
    float mTargetLevel = 0.0f;
    float mLevel = 0.0f;
    float mPeakLevel = 0.0f;
    std::int32_t mPeakHoldCountdown = 0;
    bool mShowPeak = false;
    float mPeakCursorFraction = 0.1f;
    juce::Colour mPeakColour;
    bool mHasPeakColour = false;

protected:
    void RepaintIfShowing();
};

/** A drawn or image meter bound to its "param" that then reads its own attributes. */
template <typename Meter>
std::unique_ptr<Meter> CreateBoundVuMeter(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto meter = std::make_unique<Meter>(title, parameters);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *meter, false);
    DeclarativeUI::ApplyParametersAttributes(*meter, *meter, shared.mParamTooltipManager, parameters);
    meter->ReadAttributes(element, shared);
    return meter;
}

} // namespace Corvell::JuceCorvellLib
