#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Makes a discrete parameter a selector of value sets for a group of parameters.

    Each item but the last names a stored set; the last item is "custom". Choosing a stored
    item writes its values; editing an affected parameter by hand selects the custom item and
    remembers the values, which choosing the custom item again restores.
    @code
    <customablepresetparam no-recall="0">
        <preset_param name="Voicing"/> <param name="Bright"/> <param name="Warm"/>
        <lock_param name="VoicingLock"/>
        <preset values="0.1,0.2"/> <preset values="0.3,0.4"/>
    </customablepresetparam>
    @endcode
*/
class CustomablePresetParam : public IParamAction
{
public:
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~CustomablePresetParam() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** The comma-separated numbers of a "preset" element's "values" (empty pieces skipped,
        non-numbers 0); throws unless there are exactly `expectedCount`. */
    static std::vector<float> ReadValues(const std::string& text, size_t expectedCount);

    const std::vector<float>& GetCustomValues() const noexcept { return mCustomValues; }

private:
    CustomablePresetParam(uint32_t presetId, std::vector<uint32_t> affectedIds, IParamManager* manager,
                          IActionsController* controller, std::vector<std::vector<float>> storedSets, bool noRecall,
                          uint32_t lockId);

    void Register();
    void Validate();
    uint64_t CurrentPresetIndex() const;
    void ApplyPreset(uint32_t changeSource);
    void OnAffectedParamChanged(uint32_t changeSource);
    bool IsIgnoringChanges(uint32_t changeSource) const;

    uint32_t mPresetId;
    std::vector<uint32_t> mAffectedIds;
    uint64_t mItemCount = 0;
    IParamManager* mManager;
    IActionsController* mController;
    std::vector<float> mCustomValues;
    std::vector<std::vector<float>> mStoredSets;
    bool mNoRecall;
    uint32_t mLockId;
    bool mLocked = false;
    bool mApplying = false;
};

} // namespace Corvell::WrapperLib
