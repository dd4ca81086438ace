#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Corvell::WrapperLib
{

/** Keeps chosen parameters unchanged across preset loads while its lock parameter is on.

    While the user edits, the lock records the value of each lockable parameter; after a preset
    has been applied, the preset loader calls ApplyLocks, which writes the recorded values back
    when the lock is on.
    @code
    <preset_parameters_lock lock="LockFx"> <param name="Reverb"/> <param name="Delay"/> </preset_parameters_lock>
    @endcode
    Recording pauses during preset loads, so the values from before a load survive it.
*/
class PresetParametersLock : public IParamAction
{
public:
    static std::unique_ptr<PresetParametersLock> Create(const ActionCreatorContext& context);

    ~PresetParametersLock() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** Writes the recorded values back when the lock is on (above 0.5); true when at least
        one value was written. */
    bool ApplyLocks();

    uint32_t GetLockParam() const noexcept { return mLockParam; }
    const std::map<uint32_t, float>& GetFloatValues() const noexcept { return mFloatValues; }
    const std::map<uint32_t, std::vector<uint8_t>>& GetDataValues() const noexcept { return mDataValues; }

private:
    PresetParametersLock(uint32_t lockParam, std::map<uint32_t, float> floatValues,
                         std::map<uint32_t, std::vector<uint8_t>> dataValues, IParamManager* manager,
                         IActionsController* controller);

    void Register();
    bool IsIgnoringChanges(uint32_t changeSource) const;
    void RecordAll();
    void RecordData(std::vector<uint8_t>& block, const void* data, uint32_t size);
    void NotifyModified(uint32_t id);

    uint32_t mLockParam;
    std::map<uint32_t, float> mFloatValues;
    std::map<uint32_t, std::vector<uint8_t>> mDataValues;
    IParamManager* mManager;
    IActionsController* mController;
};

} // namespace Corvell::WrapperLib
