#pragma once

#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The text of the highest level in dB: "-inf" for silence, "CLIP" at full scale. */
class VuMeterPeakDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    VuMeterPeakDisplay(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& paramIds);
    ~VuMeterPeakDisplay() override;

    static std::unique_ptr<VuMeterPeakDisplay> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);

    /** "-inf" for 0, "CLIP" for exactly 1, else the level in dB with one decimal, then
        " dB" when asked, then a line feed. */
    static std::string LevelText(float value, bool displayDb);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    std::vector<std::int32_t> mLevelParamIds;
    std::int32_t mResetModeParamId = -1;
    bool mAutoReset = false;
    std::int32_t mResetTimeMs = 1500;
    float mValue = 0.0f;
    bool mDisplayDb = true;

private:
    float ReadParam(std::int32_t paramId) const;
    void RecomputeFromLevels();
    void ShowValue();
};

} // namespace Corvell::JuceCorvellLib
