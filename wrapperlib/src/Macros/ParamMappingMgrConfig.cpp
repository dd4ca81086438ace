// The mapping manager's configuration: the mapping files read into the family definitions,
// default macros and per-instrument data, and the default targets resolved against a slot.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/resources/Resources.h"
#include "wrapperlib/src/Macros/MappedParamResolver.h"
#include "wrapperlib/src/Macros/MappingConfigReader.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace Corvell::WrapperLib
{

static_assert(ParamMappingMgr::kNbInstrumentKeys == kMappingInstrumentCount,
              "the manager's per-instrument tables are the reader's tables");

namespace
{

/** The parameters of one slot as the conditions of default mappings read them. */
class SlotConditionParams : public IMappingConditionParams
{
public:
    SlotConditionParams(IParamManager* params, int32_t instrumentKey, int32_t slot)
        : mParams(params), mInstrumentKey(instrumentKey), mSlot(slot)
    {
    }

    std::optional<MappingConditionParamState> FindConditionParam(const std::string& name) const override
    {
        if (mParams == nullptr || mSlot < 0 || mSlot > 2)
            return std::nullopt;
        const auto [id, found] = FindGlobalParamIdByName(mInstrumentKey, static_cast<uint32_t>(mSlot), name);
        if (!found)
            return std::nullopt;
        try
        {
            const ParamValue& value = mParams->GetParamInterface(id).GetValue();
            MappingConditionParamState state;
            state.valueNameCount = mParams->GetParamDescriptor(id).GetNbItems();
            if (value.IsFloat())
            {
                state.value = value.GetFloat();
            }
            else
            {
                // A sample list is held as text: one with a first entry has a sample.
                uint32_t size = 0;
                const auto* bytes = static_cast<const char*>(value.GetData(size));
                state.sampleActive = bytes != nullptr && size > 0 && bytes[0] != '\0';
            }
            return state;
        }
        catch (const std::out_of_range&)
        {
            return std::nullopt;
        }
    }

private:
    IParamManager* mParams;
    int32_t mInstrumentKey;
    int32_t mSlot;
};

} // namespace

bool ParamMappingMgr::LoadConfig()
{
    MappingConfigSetup setup;
    setup.resourcesFolder = Resources::GetInstance()->GetResourcesFolder();
    setup.productInstrumentKey = mSlots[0].instrumentKey != 0 ? mSlots[0].instrumentKey : kProductInstrumentKey;
    setup.macroCount = mStagingSlots[0].macroIds.size();
    setup.controllerNames = &mControllerNames;
    return LoadConfig(setup);
}

bool ParamMappingMgr::LoadConfig(const MappingConfigSetup& setup)
{
    // Without a file the definitions given so far stay (the reader logs the missing file); a
    // file is read into fresh tables that replace the current ones only when the whole load
    // succeeded.
    std::error_code error;
    const bool present = std::filesystem::exists(GetMappingConfigPath(setup.resourcesFolder), error);
    std::vector<MappingFamilyDef> familyDefs;
    auto defaultMacros = std::make_unique<DefaultMacroTable>();
    auto instrumentData = std::make_unique<InstrumentDataTable>();
    if (!LoadMappingConfig(setup, familyDefs, *defaultMacros, *instrumentData))
        return false;
    if (!present)
        return true;
    mFamilyDefs = std::move(familyDefs);
    mDefaultMacros = std::move(*defaultMacros);
    mInstrumentData = std::move(*instrumentData);
    return true;
}

ResolvedMappedParam ParamMappingMgr::ResolveMappedParam(const MappedParamDef& def, int32_t instrumentKey,
                                                        int32_t slot) const
{
    const SlotConditionParams params(Params(), instrumentKey, slot);
    return ResolveMappedParamDef(def, params, slot);
}

} // namespace Corvell::WrapperLib
