#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"

namespace Corvell::JuceCorvellLib
{

class BasicPresetManager;

/** The parameter wrapper of views built without a plug-in controller: preset values go to
    and come from the basic descriptors; every part has every parameter. */
class BasicPresetParamWrapper : public IPresetParamWrapper, public CSingleton<BasicPresetParamWrapper>
{
public:
    BasicPresetParamWrapper() noexcept : IPresetParamWrapper(nullptr) {}
    explicit BasicPresetParamWrapper(BasicPresetManager* manager) noexcept;

    void ApplyParameter(const PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate) override;
    void StoreParameter(PresetData& preset, std::uint32_t paramId, std::int32_t useAlternate) override;
    std::string GetParamDisplayName(std::uint32_t paramId) override;
    std::string GetParamName(std::uint32_t paramId) override;
    std::int32_t GetParamIntAttribute(std::uint32_t paramId) override;
    ParamIds GetParamIds(std::int32_t part, std::int32_t useAlternate) override;
    std::string GetInstrumentVersion(std::uint32_t instrumentKey) override;
};

} // namespace Corvell::JuceCorvellLib
