/*
 * Ties a discrete preset parameter to a group of affected parameters. Choosing an item writes its
 * stored set to the group; the last item stands for custom values and has no set of its own.
 * Changing an affected parameter by hand captures the whole group and moves the preset to that
 * last item. Both directions arrive through ParamChangedNotification, and mApplying keeps the
 * writes of one from triggering the other. Create reads the XML, then registers and validates;
 * without a manager the action stays inert.
 */
#include "wrapperlib/src/actions/CustomablePresetParam.h"

#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kName = "[CustomablePresetParam]";

/** clamp(truncation of count x value, 0, count - 1); 0 for no items. */
uint64_t IndexOf(uint64_t itemCount, float value)
{
    if (itemCount == 0)
        return 0;
    // With 4 items, 0.5 gives 2 and 0.9 gives 3.6, cut to 3. A value of 1.0 gives 4, which the
    // clamp brings back to 3, the last item.
    const double scaled = std::trunc(static_cast<double>(itemCount) * static_cast<double>(value));
    return static_cast<uint64_t>(std::clamp(scaled, 0.0, static_cast<double>(itemCount - 1)));
}

} // namespace

// Each tag gets its own pass over the children, so their order in the XML does not matter between
// tags. The "param" pass has to come before the "preset" pass, which checks each set against the
// number of affected ids.
std::unique_ptr<IParamAction> CustomablePresetParam::Create(const ActionCreatorContext& context)
{
    namespace UI = JuceCorvellLib::DeclarativeUI;
    auto& constants = context.Constants();
    const bool noRecall = JuceCorvellLib::GetBoolAttributeOrDefault("no-recall", context.mElement, nullptr, false,
                                                                    constants.mNumericConstants);
    const auto resolveName = [&](const JuceCorvellLib::XmlNode& child) {
        return context.Resolve(RequiredSubstitutedAttribute(child, "name", constants));
    };

    // A separate flag is needed because an unknown name also resolves to kNoParamId, so the id
    // alone cannot tell that the node is missing.
    bool hasPresetParam = false;
    uint32_t presetId = kNoParamId;
    UI::ExpandNodeChildren(
        context.mElement, constants, "preset_param",
        [&](JuceCorvellLib::XmlNode& child) {
            presetId = resolveName(child);
            hasPresetParam = true;
        },
        kExpandActionChildren);
    if (!hasPresetParam)
        CORVELL_THROW("[CustomablePresetParam] should declare one preset_param node");

    std::vector<uint32_t> affectedIds;
    UI::ExpandNodeChildren(
        context.mElement, constants, "param",
        [&](JuceCorvellLib::XmlNode& child) { affectedIds.push_back(resolveName(child)); }, kExpandActionChildren);

    uint32_t lockId = kNoParamId;
    UI::ExpandNodeChildren(
        context.mElement, constants, "lock_param",
        [&](JuceCorvellLib::XmlNode& child) { lockId = resolveName(child); }, kExpandActionChildren);

    std::vector<std::vector<float>> storedSets;
    UI::ExpandNodeChildren(
        context.mElement, constants, "preset",
        [&](JuceCorvellLib::XmlNode& child) {
            const auto* values = xml_tools::FindAttribute(&child, "values");
            const std::string text =
                values == nullptr ? std::string() : constants.ReplaceConstants(std::string_view(values->value(), values->value_size()));
            // Position is the link to the preset item: the first "preset" element serves index 0.
            // Its values follow the order of the "param" elements.
            storedSets.push_back(ReadValues(text, affectedIds.size()));
        },
        kExpandActionChildren);

    std::unique_ptr<CustomablePresetParam> action(new CustomablePresetParam(
        presetId, std::move(affectedIds), context.ParamManager(), context.Controller(), std::move(storedSets),
        noRecall, lockId));
    action->Register();
    action->Validate();
    return action;
}

// Empty pieces are skipped, so "0.2,1," yields two values: the last round starts at the text's
// end, finds an empty piece and moves start past the end, which stops the loop. A piece that is
// not a number still counts, as 0.
std::vector<float> CustomablePresetParam::ReadValues(const std::string& text, size_t expectedCount)
{
    std::vector<float> values;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, comma - start);
        if (!piece.empty())
            values.push_back(std::strtof(piece.c_str(), nullptr));
        start = comma + 1;
    }
    if (values.size() != expectedCount)
        CORVELL_THROW("[CustomablePresetParam] not enough or too many values given in preset node according to the "
                      "number of affected parameter given");
    return values;
}

CustomablePresetParam::CustomablePresetParam(uint32_t presetId, std::vector<uint32_t> affectedIds,
                                             IParamManager* manager, IActionsController* controller,
                                             std::vector<std::vector<float>> storedSets, bool noRecall,
                                             uint32_t lockId)
    : mPresetId(presetId),
      mAffectedIds(std::move(affectedIds)),
      mManager(manager),
      mController(controller),
      mCustomValues(mAffectedIds.size(), 0.0f),
      mStoredSets(std::move(storedSets)),
      mNoRecall(noRecall),
      mLockId(lockId)
{
}

CustomablePresetParam::~CustomablePresetParam()
{
    IParamListener::StopListening(mPresetId, this);
    if (mLockId != kNoParamId)
        IParamListener::StopListening(mLockId, this);
}

void CustomablePresetParam::Register()
{
    if (mManager == nullptr)
        return;
    for (const uint32_t id : mAffectedIds)
        mManager->AddParamListener(id, this);
    mManager->AddParamListener(mPresetId, this);
    if (mLockId != kNoParamId)
        mManager->AddParamListener(mLockId, this);
}

void CustomablePresetParam::Validate()
{
    if (mManager == nullptr)
        return;
    const ParamInterface& preset = mManager->GetParamInterface(mPresetId);
    if (!preset.IsDiscrete())
        CORVELL_THROW("[CustomablePresetParam] preset param must be discrete");
    mItemCount = static_cast<uint64_t>(std::max<int64_t>(preset.GetNbValues(), 0));
    // The last item needs no set, so 4 items require at least 3. Further sets are accepted but
    // never applied. The test for 0 comes first because the unsigned subtraction would wrap.
    if (mItemCount > 0 && mStoredSets.size() < mItemCount - 1)
        CORVELL_THROW("[CustomablePresetParam] not enough preset nodes were given");
}

void CustomablePresetParam::ParamChangedNotification(uint32_t id, const ParamValue& /*value*/, uint32_t changeSource)
{
    if (mManager == nullptr)
        return;
    RunActionGuarded(kName, [&] {
        // Handled ahead of the early returns below, so the lock stays current during preset loads,
        // state restores and undo as well.
        if (id == mLockId)
        {
            // Treats the lock as a two-item switch: 0.49 gives 0 and is open, 0.5 gives 1 and is
            // locked, and 1.0 gives 2, clamped to 1.
            const double doubled = std::trunc(2.0 * GetParamNormalizedValue(*mManager, mLockId));
            mLocked = std::clamp(doubled, 0.0, 1.0) == 1.0;
        }
        if (IsIgnoringChanges(changeSource))
        {
            // A load or restore discards the captured values, so those from before it cannot be
            // recalled afterwards.
            std::fill(mCustomValues.begin(), mCustomValues.end(), 0.0f);
            return;
        }
        // Reacting here would write over the values that the undo is putting back.
        if (mController != nullptr && mController->IsUndoApplying())
            return;
        if (id == mPresetId)
            ApplyPreset(changeSource);
        else if (std::find(mAffectedIds.begin(), mAffectedIds.end(), id) != mAffectedIds.end())
            OnAffectedParamChanged(changeSource);
    });
}

bool CustomablePresetParam::IsIgnoringChanges(uint32_t changeSource) const
{
    // The source describes this one change, the controller a phase during which any change is
    // ignored. Without a controller only the source counts.
    if (changeSource == ChangeSource::kStateRestore || changeSource == ChangeSource::kPresetLoad)
        return true;
    return mController != nullptr
           && (mController->IsPresetLoading() || mController->IsRestoringState() || mController->IsAnySlotBuildingGui());
}

uint64_t CustomablePresetParam::CurrentPresetIndex() const
{
    return IndexOf(mItemCount, GetParamNormalizedValue(*mManager, mPresetId));
}

void CustomablePresetParam::ApplyPreset(uint32_t changeSource)
{
    const uint64_t index = CurrentPresetIndex();
    // The writes below notify this action again; those echoes stop at the applying flag.
    mApplying = true;
    // Resets the flag on each early return and on an exception. Left set, it would make
    // OnAffectedParamChanged ignore every later edit.
    const ScopeExit applied([this] { mApplying = false; });

    if (mLocked)
        return;
    // Written as index + 1 so that an item count of 0 does not wrap around.
    if (index + 1 == mItemCount)
    {
        if (mNoRecall)
            return;
        for (size_t i = 0; i < mAffectedIds.size(); ++i)
            SetParamValueOrLog(*mManager, changeSource, mAffectedIds[i], ParamValue(mCustomValues[i]), kName);
        return;
    }
    if (index >= mStoredSets.size())
        return;
    const auto& values = mStoredSets[static_cast<size_t>(index)];
    for (size_t i = 0; i < mAffectedIds.size() && i < values.size(); ++i)
        SetParamValueOrLog(*mManager, changeSource, mAffectedIds[i], ParamValue(values[i]), kName);
}

void CustomablePresetParam::OnAffectedParamChanged(uint32_t changeSource)
{
    if (mApplying)
        return;
    // Captures the whole group, not just the parameter that changed: the custom set becomes the
    // chosen preset's values plus the edit.
    if (!mNoRecall)
        for (size_t i = 0; i < mAffectedIds.size(); ++i)
            mCustomValues[i] = GetParamNormalizedValue(*mManager, mAffectedIds[i]);
    if (mItemCount == 0 || CurrentPresetIndex() + 1 == mItemCount)
        return;
    // 1.0 selects the last item for any item count. The write comes back as a preset change, and
    // ApplyPreset then writes mCustomValues to the group, so the capture above must happen first;
    // otherwise older values would replace the edit just made.
    SetParamValueOrLog(*mManager, changeSource, mPresetId, ParamValue(1.0f), kName);
}

} // namespace Corvell::WrapperLib
