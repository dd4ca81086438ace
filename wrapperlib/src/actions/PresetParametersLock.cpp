/*
 * Records the values of a chosen set of parameters and puts them back over whatever a preset load
 * has just applied. Create turns the XML element into two maps, one for float values and one for
 * data blocks, and then registers the object as a listener. ParamChangedNotification keeps both
 * maps up to date but skips changes that come from a load. ApplyLocks later compares the maps with
 * the manager's present values and writes only the ones that differ, so it has to run after the
 * preset has been applied.
 */
#include "wrapperlib/src/actions/PresetParametersLock.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <cstring>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kName = "[PresetParametersLock]";

/** Whether the current data starts with the recorded block. */
bool SameData(const std::vector<uint8_t>& recorded, const void* data, uint32_t size)
{
    // The size test comes first so that memcmp cannot read past the current data. Bytes beyond the
    // recorded length are ignored: a 4-byte block matches an 8-byte value whose first 4 bytes are
    // equal.
    return size >= recorded.size() && (recorded.empty() || std::memcmp(recorded.data(), data, recorded.size()) == 0);
}

} // namespace

std::unique_ptr<PresetParametersLock> PresetParametersLock::Create(const ActionCreatorContext& context)
{
    const uint32_t lockParam = context.ResolveRequiredAttribute("lock");
    if (lockParam == kNoParamId)
        CORVELL_THROW("[PresetParametersLock] Lock parameter not found");

    IParamManager* manager = context.ParamManager();
    std::map<uint32_t, float> floatValues;
    std::map<uint32_t, std::vector<uint8_t>> dataValues;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "param",
        [&](JuceCorvellLib::XmlNode& child) {
            const std::string name = RequiredSubstitutedAttribute(child, "name", context.Constants());
            const uint32_t id = context.Resolve(name);
            if (id == kNoParamId)
                CORVELL_THROW("[PresetParametersLock] Lockable parameter not found: " + name);
            // A parameter listed twice keeps its first entry, so an id is in at most one of the
            // two maps.
            if (floatValues.count(id) != 0 || dataValues.count(id) != 0)
                return;
            if (manager == nullptr)
            {
                // Without a manager the type of the parameter is unknown; the -1 only fills the
                // entry, since recording and ApplyLocks both stop early in that case.
                floatValues.emplace(id, -1.0f);
                return;
            }
            // The type of the default value decides which map the parameter goes into, and its
            // size fixes the length of the block for good.
            const ParamValue& defaultValue = manager->GetParamDescriptor(id).mDefaultValue;
            if (defaultValue.IsFloat())
                floatValues.emplace(id, GetParamNormalizedValue(*manager, id));
            else
                dataValues.emplace(id, std::vector<uint8_t>(static_cast<size_t>(defaultValue.GetSize()), 0));
        },
        kExpandActionChildren);

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<PresetParametersLock> lock(new PresetParametersLock(
        lockParam, std::move(floatValues), std::move(dataValues), manager, context.Controller()));
    lock->Register();
    return lock;
}

PresetParametersLock::PresetParametersLock(uint32_t lockParam, std::map<uint32_t, float> floatValues,
                                           std::map<uint32_t, std::vector<uint8_t>> dataValues,
                                           IParamManager* manager, IActionsController* controller)
    : mLockParam(lockParam),
      mFloatValues(std::move(floatValues)),
      mDataValues(std::move(dataValues)),
      mManager(manager),
      mController(controller)
{
}

PresetParametersLock::~PresetParametersLock() = default;

// The lock parameter is listened to as well, because switching it takes a new snapshot of all
// values.
void PresetParametersLock::Register()
{
    if (mManager == nullptr)
        return;
    for (const auto& entry : mFloatValues)
        mManager->AddParamListener(entry.first, this);
    for (const auto& entry : mDataValues)
        mManager->AddParamListener(entry.first, this);
    mManager->AddParamListener(mLockParam, this);
}

bool PresetParametersLock::IsIgnoringChanges(uint32_t changeSource) const
{
    if (mManager == nullptr || mController == nullptr)
        return true;
    // ApplyLocks writes under kPresetLoad too, so its own writes are not recorded again.
    if (changeSource == ChangeSource::kPresetLoad || changeSource == ChangeSource::kStateRestore)
        return true;
    // The change source alone does not tell whether a load is still running, so the controller is
    // asked as well.
    return mController->IsPresetLoading() || mController->IsAnySlotBusy();
}

void PresetParametersLock::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    if (IsIgnoringChanges(changeSource))
        return;
    RunActionGuarded(kName, [&] {
        // Switching the lock either way records everything.
        if (id == mLockParam)
        {
            RecordAll();
            return;
        }
        if (const auto found = mFloatValues.find(id); found != mFloatValues.end())
        {
            if (value.IsFloat())
                found->second = value.GetFloat();
            return;
        }
        if (const auto found = mDataValues.find(id); found != mDataValues.end())
        {
            uint32_t size = 0;
            const void* data = value.GetData(size);
            if (value.IsData())
                RecordData(found->second, data, size);
        }
    });
}

// Reads from the manager instead of waiting for notifications, which also picks up values that
// changed while recording was paused.
void PresetParametersLock::RecordAll()
{
    for (auto& [id, recorded] : mFloatValues)
        recorded = GetParamNormalizedValue(*mManager, id);
    for (auto& [id, block] : mDataValues)
    {
        const void* data = nullptr;
        uint32_t size = 0;
        if (GetParamData(*mManager, id, data, size))
            RecordData(block, data, size);
    }
}

void PresetParametersLock::RecordData(std::vector<uint8_t>& block, const void* data, uint32_t size)
{
    // The block keeps the size of the default data; shorter data is not taken.
    if (data != nullptr && size >= block.size() && !block.empty())
        std::memcpy(block.data(), data, block.size());
}

bool PresetParametersLock::ApplyLocks()
{
    if (mManager == nullptr)
        return false;
    bool wrote = false;
    RunActionGuarded(kName, [&] {
        // Exactly 0.5 counts as off, and the negated comparison makes NaN count as off too.
        if (!(GetParamNormalizedValue(*mManager, mLockParam) > 0.5f))
            return;
        for (const auto& [id, recorded] : mFloatValues)
        {
            // A value the preset left alone is neither written nor reported as modified.
            if (GetParamNormalizedValue(*mManager, id) == recorded)
                continue;
            if (!SetParamValueOrLog(*mManager, ChangeSource::kPresetLoad, id, ParamValue(recorded), kName))
                continue;
            wrote = true;
            NotifyModified(id);
        }
        for (const auto& [id, block] : mDataValues)
        {
            const void* data = nullptr;
            uint32_t size = 0;
            // Data that cannot be read counts as different and is written.
            if (GetParamData(*mManager, id, data, size) && SameData(block, data, size))
                continue;
            if (!SetParamValueOrLog(*mManager, ChangeSource::kPresetLoad, id, ParamValue(block.data(), block.size()),
                                    kName))
                continue;
            wrote = true;
            NotifyModified(id);
        }
    });
    return wrote;
}

// Without a controller the values are still restored; only this report is dropped.
void PresetParametersLock::NotifyModified(uint32_t id)
{
    if (mController == nullptr)
        return;
    mController->NotifyPresetParamModified(id, GetSlotFromParamId(id),
                                           mManager->GetParamDescriptor(id).mProcessorInstance);
}

} // namespace Corvell::WrapperLib
