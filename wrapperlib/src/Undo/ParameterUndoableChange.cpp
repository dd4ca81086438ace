/*
 * Replays one parameter's edit by writing its new or old value inside a begin/end edit pair and
 * then marking the current preset as modified. Both directions share one write routine, and a
 * refused write throws, which the undo history catches and counts as a failed attempt. The display
 * label is built at construction and again after a merge, because it quotes both values. A
 * std::exception while building it costs only the readable text.
 */
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IBaseController.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/VstParam.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Corvell::WrapperLib
{

namespace
{
// The new value may hold another type than the old one, on which the label's form is chosen; it is
// then shown as zero.
float FloatOrZero(const ParamValue& value) noexcept
{
    return value.IsFloat() ? value.GetFloat() : 0.0f;
}

/** "%f" without its last three digits: three decimals. */
std::string ThreeDecimals(float value)
{
    char text[64] = {};
    const int length = std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    // 0.5 prints as "0.500000" and is cut to "0.500". A negative length from snprintf gives an
    // empty string, which the size test below leaves empty.
    std::string result(text, static_cast<size_t>(std::max(0, length)));
    result.resize(result.size() >= 3 ? result.size() - 3 : 0);
    return result;
}

/** Ends the edit gesture on every exit, so a failing write leaves no gesture open. */
class ScopedParamEdit
{
public:
    ScopedParamEdit(IParamManager& manager, uint32_t id) : mManager(manager), mId(id)
    {
        mManager.BeginEdit(ChangeSource::kShell, mId);
    }
    ~ScopedParamEdit()
    {
        // Nothing may escape here: this destructor also runs while Apply's exception unwinds, and
        // a second one would end the program.
        try
        {
            mManager.EndEdit(ChangeSource::kShell, mId);
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("internal", "EndEdit failed for param ", mId, ": ", e.what());
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("internal", "EndEdit failed for param ", mId);
        }
    }
    ScopedParamEdit(const ScopedParamEdit&) = delete;
    ScopedParamEdit& operator=(const ScopedParamEdit&) = delete;

private:
    IParamManager& mManager;
    uint32_t mId;
};
} // namespace

ParameterUndoableChange::ParameterUndoableChange(IParamManager& paramManager, IBaseController* controller, uint32_t id,
                                                 const ParamValue& oldValue, const ParamValue& newValue)
    : mParamId(id), mOldValue(oldValue), mNewValue(newValue), mParamManager(paramManager), mController(controller)
{
    Describe();
}

ParameterUndoableChange::~ParameterUndoableChange() = default;

bool ParameterUndoableChange::Redo()
{
    return Apply(mNewValue);
}

bool ParameterUndoableChange::Undo()
{
    return Apply(mOldValue);
}

bool ParameterUndoableChange::Apply(const ParamValue& value)
{
    {
        ScopedParamEdit edit(mParamManager, mParamId);
        // The call gets a copy, so the stored value remains for the next undo or redo.
        if (!mParamManager.SetParamValueFromAnyThread(ChangeSource::kShell, mParamId, ParamValue(value)))
            CORVELL_THROW("Param " + std::to_string(mParamId) + " refused the undo value");
    }
    if (mController != nullptr)
        if (JuceCorvellLib::IPresetManager* presetManager = mController->GetPresetManager())
            presetManager->MarkCurrentPresetModified();
    return true;
}

bool ParameterUndoableChange::TryMerge(const UndoableChange& later)
{
    const auto* other = dynamic_cast<const ParameterUndoableChange*>(&later);
    if (other == nullptr || other->mParamId != mParamId)
        return false;
    // Changes 0.2 to 0.5 and 0.5 to 0.8 become 0.2 to 0.8; the label is rebuilt since it still
    // names 0.5.
    mNewValue = other->mNewValue;
    Describe();
    return true;
}

bool ParameterUndoableChange::IsEmpty() const
{
    // True once merging has led back to the start: 0.2 to 0.5 followed by 0.5 to 0.2 leaves 0.2 on
    // both sides.
    return mNewValue == mOldValue;
}

std::string ParameterUndoableChange::DescribeValue(float value) const
{
    const ParameterDescriptor& descriptor = mParamManager.GetParamDescriptor(mParamId);
    if (descriptor.mDiscrete && descriptor.GetNbItems() >= 1)
    {
        const int index = JuceCorvellLib::DeclarativeUI::DiscreteStepOf(value, descriptor.GetNbItems());
        return descriptor.GetItemList().mItems[static_cast<size_t>(index)];
    }
    // A discrete parameter without items is shown by its number, like an internal one.
    if (descriptor.mDiscrete || IsInternalParamId(mParamId))
        return ThreeDecimals(value);

    // The pointer form of the cast gives null for a parameter of another class, so that case falls
    // back to the plain number instead of throwing.
    auto* vstParam = dynamic_cast<VstParam*>(&mParamManager.GetParamInterface(mParamId));
    if (vstParam == nullptr)
        return ThreeDecimals(value);
    Steinberg::Vst::String128 wide {};
    vstParam->toString(value, wide);
    std::string text;
    // Stops at the terminator or after kMaxTextLength units, and keeps the low byte of each UTF-16
    // unit.
    for (int i = 0; i < VstParam::kMaxTextLength && wide[i] != 0; ++i)
        text += static_cast<char>(wide[i] & 0xFF);
    if (!vstParam->GetUnit().empty())
        text += " " + vstParam->GetUnit();
    return text;
}

void ParameterUndoableChange::Describe()
{
    // The label is only for display: a parameter that cannot be described keeps its id.
    try
    {
        const std::string& name = mParamManager.GetParamInterface(mParamId).GetName();
        if (mOldValue.IsFloat())
            mLabel = name + " : " + DescribeValue(mOldValue.GetFloat()) + " > " + DescribeValue(FloatOrZero(mNewValue));
        else
            mLabel = name + " modified";
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_WARNING("internal", "Param ", mParamId, " has no description for undo: ", e.what());
        mLabel = "Param " + std::to_string(mParamId);
    }
}

} // namespace Corvell::WrapperLib
