#pragma once

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The clip light: lit once the "Peak" parameter reaches the top, cleared by a click or,
    with a reset time, by the timer one reset period after a lower value arrived. */
class VuMeterClip : public Button, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    VuMeterClip(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~VuMeterClip() override;

    static std::unique_ptr<VuMeterClip> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    /** Turns auto-reset on with `ms` (> 0) or off. */
    void SetResetTime(std::int32_t ms);

    std::int32_t mPeakParamId = -1;
    std::int32_t mResetModeParamId = -1;
    std::int32_t mResetTimeMs = 0;
    bool mClipped = false;
    bool mAutoReset = false;
    float mGlowMarginVertical = 0.0f;
    float mGlowMarginHorizontal = 0.0f;

private:
    void Reset();
};

} // namespace Corvell::JuceCorvellLib
