#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One period of a basic oscillator shape, picked by the parameter of role "WaveForm" (its
    value × 4: sine, triangle, rising saw, falling saw, square) and shifted by the one of role
    "Phase", over a horizontal axis (and a vertical one when centred), with a glowing outline
    and a translucent fill.
    @code
    <waveformdisplay title="Wave" w="120" h="60" wave-color="FFFF8000" axis-color="FF404040" centered="1">
      <multiple_params param="LfoWave" title="WaveForm"/> <multiple_params param="LfoPhase" title="Phase"/>
    </waveformdisplay>
    @endcode
    Its attributes are read from the node only. GUI thread only. */
class WaveformDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::uint32_t kDefaultAxisColour = 0xFF000000;
    static constexpr std::uint32_t kDefaultWaveColour = 0xFF7F0000;

    /** The creator of "waveformdisplay"; throws CException. */
    static std::unique_ptr<WaveformDisplay> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    /** Throws CException when the lists differ in length. */
    WaveformDisplay(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& paramNames);
    ~WaveformDisplay() override;

    void SetColours(std::uint32_t wave, std::uint32_t axis) noexcept;
    void SetCentered(bool centered) noexcept { mCentered = centered; }

    /** 0 sine, 1 triangle, 2 rising saw, 3 falling saw, 4 square. */
    std::int32_t GetWaveIndex() const noexcept { return mWaveIndex; }
    float GetPhase() const noexcept { return mPhase; }
    /** The shape's value (-1 to 1) at t periods; 0 for an index without a shape. */
    static float SampleAt(std::int32_t waveIndex, double t, bool centered);

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;

private:
    void Refresh(std::int32_t paramId);

    std::map<std::int32_t, std::string> mParamNames;
    float mPhase = 0.0f;
    std::int32_t mWaveIndex = 0;
    juce::Colour mAxisColour {kDefaultAxisColour};
    juce::Colour mWaveColour {kDefaultWaveColour};
    bool mCentered = true;
    int mLoadHeight = 0;
};

} // namespace Corvell::JuceCorvellLib
