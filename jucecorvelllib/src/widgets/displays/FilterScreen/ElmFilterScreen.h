#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The response of a state-variable filter that morphs from low-pass through notch to
    high-pass, with a band-pass position at the bottom of its "Mode" range (tag
    "filterscreen_elm"). Message thread (see IFilterScreen). */
class ElmFilterScreen : public IFilterScreen
{
public:
    /** Mode values below this show the band-pass. */
    static constexpr float kBandPassEnd = 0.175f;

    static std::unique_ptr<ElmFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    ElmFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    bool IsBandPass() const noexcept { return mBandPass; }
    float GetMorph() const noexcept { return mMorph; }

private:
    std::int32_t mModeId = -1;
    bool mBandPass = false;
    float mMorph = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
