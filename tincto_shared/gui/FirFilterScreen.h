#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a four-pole low-pass with a "Drive" parameter (tag "filterscreen_fir").
    The drive redraws the curve when it changes; the display formula does not shape it.
    Message thread (see IFilterScreen). */
class FirFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<FirFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    FirFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    /** The feedback amount k of resonance R. */
    static float Feedback(float resonance) noexcept;

private:
    std::int32_t mDriveId = -1;
    float mDrive = 0.0f;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
