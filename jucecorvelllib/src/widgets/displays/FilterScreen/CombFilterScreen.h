#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The response of a comb filter, feed-forward or feedback, by its "Freq", "Gain" and
    "FeedFwd" parameters (tag "filterscreen_comb"). Drags edit "Freq_Cont" across and
    "Gain_Cont" up and down; with "with-q" the gain is read as 0.99 times its position.
    @code
    <filterscreen_comb x="0" y="0" w="200" h="90" with-q="1">
      <multiple_params param="CombFreq" title="Freq"/>
      <multiple_params param="CombGain" title="Gain"/>
      <multiple_params param="CombMode" title="FeedFwd"/>
    </filterscreen_comb>
    @endcode
    Message thread (see IFilterScreen). */
class CombFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<CombFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    CombFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                     const DeclarativeUI::ParametersAttributes& parameters, bool withQ = false);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    /** Also reads the screen's own roles: a comb at 0 Hz or a phaser without stages is not
        what the model holds. */
    void UpdateAfterChildrenLoading() override;
    std::int32_t GetHorizontalDragParamId() const override { return mFreqContParamId; }
    std::int32_t GetVerticalDragParamId() const override { return mGainContParamId; }

    float GetFreq() const noexcept { return mFreq; }
    float GetGain() const noexcept { return mGain; }
    bool IsFeedForward() const noexcept { return mFeedForward; }
    bool GetWithQ() const noexcept { return mWithQ; }

private:
    std::int32_t mFreqParamId = -1;
    MappingTools::PotardMappingHolder mFreqMapping;
    float mFreq = 0.0f;
    std::int32_t mFreqContParamId = -1;
    std::int32_t mGainParamId = -1;
    MappingTools::PotardMappingHolder mGainMapping;
    float mGain = 0.0f;
    std::int32_t mGainContParamId = -1;
    bool mWithQ = false;
    std::int32_t mFeedFwdParamId = -1;
    bool mFeedForward = false;
};

} // namespace Corvell::JuceCorvellLib
