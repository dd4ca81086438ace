#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a three-pole ladder-like filter: low-pass, a flat-gain variant or plain,
    by its "Type" parameter (tag "filterscreen_birch"). The resonance becomes a feedback
    amount through a knot table. Message thread (see IFilterScreen).
    @code
    <filterscreen_birch title="Birch" x="0" y="0" w="200" h="90">
      <multiple_params param="Cutoff" title="Cutoff"/> <multiple_params param="Reso" title="Resonance"/>
      <multiple_params param="Type" title="Type"/>
    </filterscreen_birch>
    @endcode */
class BirchFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<BirchFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);
    BirchFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                      const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    /** The feedback amount k of resonance R. */
    static float Feedback(float resonance) noexcept;

private:
    std::int32_t mTypeId = -1;
    int mType = 0;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
