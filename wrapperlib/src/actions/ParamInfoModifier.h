#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** The presentation setters of the controller's parameter manager that ParamInfoModifier uses.
    The controller implements it next to IParamManager; the action finds it on the manager it
    is given and does nothing when the manager lacks it. An empty name restores the
    descriptor's display name. */
class IParamInfoEditor
{
public:
    virtual ~IParamInfoEditor() = default;

    virtual void SetParamDisplayName(uint32_t id, const std::string& name) = 0;
    virtual void SetParamMapping(uint32_t id, const MappingTools::PotardMappingHolder& mapping) = 0;
    virtual void SetParamUnit(uint32_t id, const std::string& unit) = 0;
    virtual void SetParamDefaultValue(uint32_t id, float defaultValue) = 0;
};

/** Rewrites the presentation of one destination parameter (name, mapping, unit, default)
    whenever a discrete source parameter changes step; step k selects the k-th "child".
    @code
    <param_info_modifier src="FilterType" dest="FilterFreq">
        <child name="Cutoff" mapping="log" mapping-min="20" mapping-max="20000" unit="Hz"/>
        <child name="Q" reset_on_change="" defaultvalnorm="0.5"/>
    </param_info_modifier>
    @endcode
*/
class ParamInfoModifier : public IParamAction
{
public:
    /** One step of the source. */
    struct SParamInfo
    {
        std::string mName;
        bool mResetOnChange = false;
        std::optional<float> mDefaultValue; ///< normalized
        std::optional<MappingTools::PotardMappingHolder> mMapping;
        std::optional<std::string> mUnit;
    };

    /** Reads the element; throws CException on an invalid declaration or an unknown "dest". */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~ParamInfoModifier() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    const std::vector<SParamInfo>& GetEntries() const noexcept { return mEntries; }

    /** The entry index that `value` selects on a source of `itemCount` steps, kept inside
        the entries; -1 when there is none to select. */
    static int32_t SelectEntry(float value, int itemCount, size_t entryCount) noexcept;

private:
    ParamInfoModifier(std::vector<SParamInfo> entries, IParamManager* manager, uint32_t sourceId, uint32_t destId);

    void Apply(const SParamInfo& entry);

    std::vector<SParamInfo> mEntries;
    IParamManager* mManager;
    std::vector<uint32_t> mParamIds; ///< [0] the source, [1] the destination
};

} // namespace Corvell::WrapperLib
