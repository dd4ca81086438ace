#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The response of a two-pole filter of two types chosen by its "Type" parameter (tag
    "filterscreen_alder"); the resonance reaches the formula as a Q. Message thread (see
    IFilterScreen). */
class AlderFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<AlderFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);
    AlderFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                      const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    int GetType() const noexcept { return mType; }

private:
    std::int32_t mTypeId = -1;
    int mType = 1;
    MappingTools::PotardMappingHolder mQMapping {0.1f, 15.0f, 4, 5.0f};
};

} // namespace Corvell::JuceCorvellLib
