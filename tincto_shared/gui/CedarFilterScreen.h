#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a four-pole ladder-like filter with seven types (low-pass flavours,
    band-pass, high-pass, notch-like and peaking shapes) chosen by its "Type" parameter (tag
    "filterscreen_cedar"). Message thread (see IFilterScreen). */
class CedarFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<CedarFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);
    CedarFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                      const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    /** The feedback amount k of resonance R (R is scaled onto the table first). */
    static float Feedback(float resonance) noexcept;

private:
    std::int32_t mTypeId = -1;
    int mType = 0;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
