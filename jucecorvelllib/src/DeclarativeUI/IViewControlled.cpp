/*
 * Ties a view to a list of parameter entries, each with an id, a selected flag, a controller made
 * by the generator and a MIDI learn record. Init fills the list, and slots registered on the
 * component then select, rebind or edit entries. Reads and by-id edits go through
 * GetParameterController, which follows mCurrentIndex unless that is -1; group edits follow the
 * selected flags instead. Methods that end in UpdateViewFromModel settle flags, ids and
 * mCurrentIndex first, because a view may read them back through the same lookups.
 */
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"

#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cstdio>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
// Six decimals in fixed notation, so 0.5 gives "0.500000"; the decimal sign follows the C locale.
// The longest finite float needs 47 characters in this form, which fits the buffer.
std::string PrintValue(float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return text;
}
} // namespace

// An empty list is accepted here although Init throws on one: a subclass can pass no ids, work
// them out in its own constructor and call Init afterwards. A non-empty list needs a generator.
IViewControlled::IViewControlled(IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds,
                                 SmartComponent* component)
    : mGenerator(generator), mComponent(component)
{
    if (mComponent != nullptr)
        mComponent->SetBindingHook(this);
    if (!paramIds.empty())
        Init(paramIds);
}

IViewControlled::IViewControlled(IParameterControllerGenerator* generator, std::int32_t paramId,
                                 SmartComponent* component)
    : IViewControlled(generator, std::vector<std::int32_t> { paramId }, component)
{
}

IViewControlled::~IViewControlled()
{
    // Clears the hook only while it still points here, so a binding that has since taken over the
    // component keeps its own.
    if (mComponent != nullptr && mComponent->GetBindingHook() == this)
        mComponent->SetBindingHook(nullptr);
}

std::string IViewControlled::ComponentName() const
{
    return mComponent != nullptr ? mComponent->getName().toStdString() : std::string();
}

// Puts one of the binding's own signals on the component under the requested name. False means
// that the name is not one of these or that the binding has no component, and nothing is
// registered.
bool IViewControlled::CreateSignal(SmartComponent& component, const std::string& name)
{
    if (mComponent == nullptr)
        return false;
    if (name == "ParameterValueChanged")
        component.RegisterOwnedSignal<void(double)>(name, mParameterValueChanged);
    else if (name == "ParameterValueChangedWithParamId")
        component.RegisterOwnedSignal<void(int, float)>(name, mParameterValueChangedWithParamId);
    else if (name == "DiscreteParameterValueChanged")
        component.RegisterOwnedSignal<void(int)>(name, mDiscreteParameterValueChanged);
    else
        return false;
    return true;
}

// Registers only the slot asked for by name and answers false for an unknown name, as CreateSignal
// does. The handlers change selection, ids or values through the methods below.
bool IViewControlled::CreateSlot(SmartComponent& component, const std::string& name)
{
    if (mComponent == nullptr)
        return false;
    // Each callable holds the binding only; the component ends its connections before the
    // binding inside it goes. A slot run from a toolkit event logs what fails (an unbound
    // parameter, a controller the builder cannot make) instead of throwing into the event.
    const std::string me = component.getName().toStdString();
    if (name == "SwitchParam")
        component.RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int index) { SelectParamIdx(index); }));
    else if (name == "ResetParam")
        component.RegisterSlot<void(const std::string&)>(name, GuardSlot<const std::string&>(name, me, [this](const std::string&) {
            // One value serves all selected parameters: the default of the current entry, or of
            // the first when mCurrentIndex is -1. ResetAllParamsToDefault gives each parameter its
            // own default instead.
            SetSelectedParamsValueInGestures(GetParamDefaultValue(-1));
        }));
    else if (name == "SetParamValue")
        component.RegisterSlot<void(double)>(name, GuardSlot<double>(name, me, [this](double value) {
            SetSelectedParamsValueInGestures(static_cast<float>(value));
        }));
    else if (name == "Parameter_NotifyAll")
        component.RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] {
            // Entries without a controller are flagged too; the group edits and reads test
            // mController as well, so they pass over them. mCurrentIndex stays as it is, so
            // single-parameter lookups do not change.
            for (BoundParameter& parameter : mParameters)
                parameter.mSelected = true;
        }));
    else if (name == "Parameter_NotifyFirst")
        component.RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] {
            for (BoundParameter& parameter : mParameters)
                parameter.mSelected = false;
            if (!mParameters.empty())
                mParameters.front().mSelected = true;
        }));
    else if (name == "Parameter_NotifyIdx")
        component.RegisterSlot<void(int, int)>(name, GuardSlot<int, int>(name, me, [this](int index, int state) {
            SetParamSelected(index, state);
        }));
    else if (name == "SetParamIdForIndex")
        component.RegisterSlot<void(int, int)>(name, GuardSlot<int, int>(name, me, [this](int index, int paramId) {
            // The order matters: the entry gets its new id and controller, then the cached flag is
            // recomputed, then OnParamIdChanged lets a subclass update its copy of the id, and
            // only then is the view refreshed from the new parameter.
            SetParamIdForIndex(index, paramId);
            UpdateHasController();
            OnParamIdChanged(index, paramId);
            UpdateViewFromModel(paramId);
        }));
    else if (name == "SelectControllerForAssignment")
        component.RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { SelectAllForAssignment(false); }));
    else if (name == "UnselectControllerForAssignment")
        component.RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { SelectAllForAssignment(true); }));
    else
        return false;
    return true;
}

// Reaches every entry that has a controller, selected or not.
void IViewControlled::SelectAllForAssignment(bool unselect)
{
    for (BoundParameter& parameter : mParameters)
        if (parameter.mController)
            parameter.mController->SelectForMidiAssignment(unselect, true);
}

void IViewControlled::SetSelectedParamsValueInGestures(float value)
{
    // One gesture per parameter, one after the other: the host side keeps one gesture open
    // at a time.
    for (BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
        {
            ParamGesture gesture(*parameter.mController);
            parameter.mController->SetValue(value, true);
        }
}

// Caches whether at least one entry has a controller. SetParamIdForIndex can create or drop a
// controller without touching this flag, so its caller has to run this afterwards.
void IViewControlled::UpdateHasController() noexcept
{
    mHasController = std::any_of(mParameters.begin(), mParameters.end(),
                                 [](const BoundParameter& parameter) { return parameter.mController != nullptr; });
}

//==============================================================================
// Binding

void IViewControlled::Init(const std::vector<std::int32_t>& paramIds)
{
    // Init appends to mParameters and does not clear it, so a caller that replaces a binding must
    // empty the list first, as ReplaceParamIds does.
    if (mGenerator == nullptr)
        CORVELL_THROW("Init failed, ParameterController Generator is null for component " + ComponentName());
    if (paramIds.empty())
        CORVELL_THROW("Init failed, no param id defined for component" + ComponentName());
    bool first = true;
    for (const std::int32_t id : paramIds)
    {
        BoundParameter& parameter = mParameters.emplace_back();
        // An id of -1 keeps its place as an entry without a controller, so positions still match
        // the caller's list. Only the first real id starts selected: {-1, 4, 9} gives three
        // entries with the one for 4 selected.
        if (id == -1)
            continue;
        parameter.mParamId = id;
        parameter.mSelected = std::exchange(first, false);
        parameter.mController = mGenerator->CreateParameterController(id, mComponent, this);
    }
    UpdateHasController();
}

// Swaps the whole list while trying to stay on the parameter that came first before. The new list
// must not be empty, since Init throws on one.
void IViewControlled::ReplaceParamIds(const std::vector<std::int32_t>& paramIds)
{
    const bool hadEntries = !mParameters.empty();
    const std::int32_t firstId = hadEntries ? mParameters.front().mParamId : -1;
    // Rebinding to -1 makes each old controller stop listening before clear() drops the entries.
    for (BoundParameter& parameter : mParameters)
        if (parameter.mController && mGenerator != nullptr)
            mGenerator->RebindParameterController(*parameter.mController, -1, this);
    mParameters.clear();
    Init(paramIds);
    std::int32_t index = 0;
    // Looks for the old first id in the new list: going from {5, 6} to {7, 5} selects index 1. If
    // the id is gone, or there were no entries before, index 0 is selected.
    if (hadEntries)
    {
        const auto found = std::find_if(mParameters.begin(), mParameters.end(),
                                        [&](const BoundParameter& parameter) { return parameter.mParamId == firstId; });
        if (found != mParameters.end())
            index = static_cast<std::int32_t>(found - mParameters.begin());
    }
    SelectParamIdx(index);
}

//==============================================================================
// Lookups

std::int32_t IViewControlled::GetParamIdFromIdx(std::int32_t index) const
{
    // The result -1 is also the id of an unbound entry, so only the log tells a bad index from an
    // empty place.
    if (index >= 0 && static_cast<std::size_t>(index) < mParameters.size())
        return mParameters[static_cast<std::size_t>(index)].mParamId;
    CLog::Log("gui", kLogError, "Cannot find index ", index, " on the parameter controller list (size:",
              mParameters.size(), ")");
    return -1;
}

// Same lookup for unsigned indices, where no test for negative values is needed.
std::int32_t IViewControlled::GetParamIdFromIdx(std::size_t index) const
{
    if (index < mParameters.size())
        return mParameters[index].mParamId;
    CLog::Log("gui", kLogError, "Cannot find index ", index, " on the parameter controller list (size:",
              mParameters.size(), ")");
    return -1;
}

// The first match wins when an id is bound twice. Asking for -1 finds the first unbound entry, if
// there is one.
std::int32_t IViewControlled::GetParamIdxFromId(std::int32_t paramId) const
{
    for (std::size_t k = 0; k < mParameters.size(); ++k)
        if (mParameters[k].mParamId == paramId)
            return static_cast<std::int32_t>(k);
    CLog::Log("gui", kLogError, "Cannot find param id ", paramId, " on the parameter controller list (size:",
              mParameters.size(), ")");
    return -1;
}

// The single lookup behind the by-id queries and edits. While mCurrentIndex is not -1 the id
// passed in is ignored and replaced by that of the current entry, so a view that switches between
// parameters can keep asking with a fixed id. An id of -1 means the first entry. It throws when no
// entry matches or the entry has no controller, so callers never get null.
IParameterController& IViewControlled::GetParameterController(std::int32_t paramId) const
{
    if (mCurrentIndex != -1)
        paramId = GetParamIdFromIdx(mCurrentIndex);
    const BoundParameter* entry = nullptr;
    if (paramId == -1)
    {
        if (!mParameters.empty())
            entry = &mParameters.front();
    }
    else
    {
        const auto found = std::find_if(mParameters.begin(), mParameters.end(),
                                        [&](const BoundParameter& parameter) { return parameter.mParamId == paramId; });
        if (found != mParameters.end())
            entry = &*found;
    }
    if (entry == nullptr || !entry->mController)
        CORVELL_THROW("An IViewControlled does not have its IParameterController param_id " + std::to_string(paramId));
    return *entry->mController;
}

// Goes strictly by position and ignores mCurrentIndex, which makes it the way to reach one
// particular entry while another is current. An unbound entry throws just like an index out of
// range.
IParameterController& IViewControlled::GetParameterControllerAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParameters.size())
        CORVELL_THROW("IViewControlled: out of range ParameterController index " + std::to_string(index));
    const BoundParameter& parameter = mParameters[static_cast<std::size_t>(index)];
    if (!parameter.mController)
        CORVELL_THROW("IViewControlled: does not have a IParameterController at index " + std::to_string(index));
    return *parameter.mController;
}

// An unknown id falls back to the first entry's record, and mCurrentIndex plays no part. The
// reference lives only as long as its entry, so it must not be kept across ReplaceParamIds.
MidiAssignable& IViewControlled::GetMidiAssignable(std::int32_t paramId)
{
    if (mParameters.empty())
        CORVELL_THROW("Calling GetMidiAssignable on IViewControlled \"" + ComponentName() + "\" with no parameters.");
    for (BoundParameter& parameter : mParameters)
        if (parameter.mParamId == paramId)
            return parameter.mMidiAssignable;
    return mParameters.front().mMidiAssignable;
}

// For views that need a list of items: a count of 0 means a continuous parameter, and the
// exception names both the parameter and the component so that the faulty declaration can be
// found.
void IViewControlled::CheckParamIsDiscrete(std::int32_t paramId) const
{
    const IParameterController& controller = GetParameterController(paramId);
    if (controller.GetNbDiscreteValues() != 0)
        return;
    const std::string owner = mComponent != nullptr ? ComponentName() : std::string("None");
    CORVELL_THROW("IViewControlled - The parameter " + controller.GetName() + "(attached to " + owner
                  + ") should be discrete but isn't, maybe you forgot to assign an item list for this parameter.");
}

void IViewControlled::CheckDiscreteValueCount(std::int32_t paramId, std::int32_t count) const
{
    // Run first so that a continuous parameter is reported as lacking an item list and not as a
    // mismatch with a count of 0. As a result a `count` of 0 can never pass.
    CheckParamIsDiscrete(paramId);
    const IParameterController& controller = GetParameterController(paramId);
    if (controller.GetNbDiscreteValues() == count)
        return;
    const std::string owner = mComponent != nullptr ? ComponentName() : std::string("None");
    CORVELL_THROW("IViewControlled - The parameter " + controller.GetName() + "(attached to " + owner + ") have "
                  + std::to_string(controller.GetNbDiscreteValues())
                  + " discrete values but this not match to the component nb values (" + std::to_string(count) + ")");
}

//==============================================================================
// Selection and rebinding

void IViewControlled::SelectParamIdx(std::int32_t index)
{
    // Makes one entry both the only selected one and the current one. Once this has run
    // mCurrentIndex is no longer -1, so GetParameterController answers for the current entry
    // whatever id it is given.
    const auto count = static_cast<std::int32_t>(mParameters.size());
    for (BoundParameter& parameter : mParameters)
        parameter.mSelected = false;
    if (index >= 0 && index < count)
        mParameters[static_cast<std::size_t>(index)].mSelected = true;
    // The current index is clamped although the selection is not: with three entries, index 5
    // leaves none selected and makes entry 2 current. The inner max keeps the upper bound at 0 for
    // an empty list, as std::clamp needs bounds in order.
    mCurrentIndex = std::clamp(index, 0, std::max(count - 1, 0));
    UpdateViewFromModel(GetParamIdFromIdx(mCurrentIndex));
}

// A `value` above 0 selects the entry, anything else deselects it, and an index out of range
// changes no flag. While mCurrentIndex is -1 nothing more happens.
void IViewControlled::SetParamSelected(std::int32_t index, std::int32_t value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mParameters.size())
        mParameters[static_cast<std::size_t>(index)].mSelected = value > 0;
    if (mCurrentIndex == -1)
        return;
    // The current entry becomes the first selected one, which need not be the one just changed:
    // with entry 1 selected, also selecting entry 2 leaves 1 current, while selecting entry 0
    // moves to 0. If none is selected the current entry stays.
    for (const BoundParameter& parameter : mParameters)
        if (parameter.mSelected)
        {
            mCurrentIndex = GetParamIdxFromId(parameter.mParamId);
            UpdateViewFromModel(parameter.mParamId);
            return;
        }
}

// Rebinds one entry in place. An id of -1 destroys its controller; otherwise an existing
// controller is pointed at the new parameter, and a new one is created only if the entry had none.
// The selected flag is kept and the view is not refreshed here.
void IViewControlled::SetParamIdForIndex(std::int32_t index, std::int32_t paramId)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParameters.size())
        return;
    BoundParameter& parameter = mParameters[static_cast<std::size_t>(index)];
    parameter.mParamId = paramId;
    if (paramId == -1)
    {
        parameter.mController.reset();
        return;
    }
    if (parameter.mController)
    {
        if (mGenerator != nullptr)
            mGenerator->RebindParameterController(*parameter.mController, paramId, this);
    }
    else if (mGenerator != nullptr)
        parameter.mController = mGenerator->CreateParameterController(paramId, mComponent, this);
    parameter.mMidiAssignable.UpdateAssignment(parameter.mController.get());
}

// Works in two passes so that OnParamIdChanged has reported every bound id before the first view
// refresh.
void IViewControlled::UpdateViewFromModelAll()
{
    std::vector<std::int32_t> ids;
    for (std::size_t k = 0; k < mParameters.size(); ++k)
    {
        const std::int32_t id = mParameters[k].mParamId;
        if (id != -1)
            OnParamIdChanged(static_cast<std::int32_t>(k), id);
        ids.push_back(id);
    }
    // Refreshes run in ascending signed order, so internal ids, negative as 32-bit signed numbers,
    // come before plug-in ids. Duplicates are kept: entries {7, -1, 3, 7} refresh 3, 7 and 7
    // again.
    std::sort(ids.begin(), ids.end());
    for (const std::int32_t id : ids)
        if (id != -1)
            UpdateViewFromModel(id);
}

//==============================================================================
// Queries

void IViewControlled::OnValueNotification(std::int32_t, float) {}

// Like the other single-parameter queries below, it relies on GetParameterController: the current
// entry takes precedence over `paramId`, and a missing controller throws.
std::int32_t IViewControlled::GetParamIntegerInfo(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetIntegerInfo();
}

std::string IViewControlled::GetParamName(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetName();
}

std::string IViewControlled::GetParamTitle(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetTitle();
}

std::string IViewControlled::GetParamValueText(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetValueText();
}

std::string IViewControlled::GetParamDescription(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetDescription();
}

std::vector<std::string> IViewControlled::GetParamItemList(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetItemList();
}

// The raw normalised number, whereas GetParamValueText gives the formatted value with its unit.
std::string IViewControlled::GetParamValueString(std::int32_t paramId) const
{
    return PrintValue(GetParameterController(paramId).GetValue());
}

float IViewControlled::GetParamDefaultValue(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetDefaultValue();
}

bool IViewControlled::IsParamStepped(std::int32_t paramId) const
{
    return GetParameterController(paramId).IsStepped();
}

std::int32_t IViewControlled::GetNbDiscreteValues(std::int32_t paramId) const
{
    return GetParameterController(paramId).GetNbDiscreteValues();
}

// Skips entries that are unselected or have no controller, so positions in the result are not
// entry indices. The value texts and values below use the same filter and order, so the three
// lists match item by item.
std::vector<std::string> IViewControlled::GetSelectedParamNames() const
{
    std::vector<std::string> names;
    for (const BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            names.push_back(parameter.mController->GetName());
    return names;
}

std::vector<std::string> IViewControlled::GetSelectedParamValueTexts() const
{
    std::vector<std::string> texts;
    for (const BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            texts.push_back(parameter.mController->GetValueText());
    return texts;
}

std::vector<float> IViewControlled::GetSelectedParamValues() const
{
    std::vector<float> values;
    for (const BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            values.push_back(parameter.mController->GetValue());
    return values;
}

// A name set on the view wins, and the parameter is then not looked up at all, so this cannot
// throw for an unbound view that has a tooltip name.
std::string IViewControlled::GetTooltipName(std::int32_t paramId) const
{
    return mTooltipName.empty() ? GetParamTitle(paramId) : mTooltipName;
}

// -1 leaves the choice to GetParameterController: the current entry, or the first when none is
// current.
std::int32_t IViewControlled::GetTooltipParamId() const
{
    return -1;
}

// Replaces the contents of `list` with one record for the current parameter. The list is cleared
// before the lookup, so it is left empty if that throws. The id comes from the controller, so it
// is the real one even though the lookups here pass -1.
void IViewControlled::GetParamInfo(std::vector<ParamInfoRecord>& list) const
{
    list.clear();
    const IParameterController& current = GetParameterController(-1);
    ParamInfoRecord record;
    record.mParamId = current.GetParamId();
    record.mTitle = GetTooltipName(-1);
    record.mText = GetParamValueText(GetTooltipParamId());
    record.mColour = mTooltipColour;
    record.mValue = PrintValue(current.GetValue());
    record.mName = GetParamName(-1);
    list.push_back(std::move(record));
}

// The description variant: the text is the parameter's description, and colour, value and name
// keep the record's defaults. The id is stored as GetTooltipParamId gives it, without going
// through the controller.
void IViewControlled::GetParamDescriptionInfo(std::vector<ParamInfoRecord>& list) const
{
    list.clear();
    ParamInfoRecord record;
    record.mParamId = GetTooltipParamId();
    record.mTitle = GetTooltipName(-1);
    record.mText = GetParamDescription(GetTooltipParamId());
    list.push_back(std::move(record));
}

// Nothing to do here; IViewControlledWithParamList uses this hook to keep its list of ids in step.
void IViewControlled::OnParamIdChanged(std::int32_t, std::int32_t) {}

//==============================================================================
// Edits

void IViewControlled::SetSelectedParamsData(const std::uint8_t* bytes, std::size_t size, bool notify)
{
    // All selected parameters receive the same block of bytes.
    for (BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            parameter.mController->SetValueData(bytes, size, notify);
}

// Opens no gesture, so it suits the steps of a drag whose caller has already begun one.
// SetSelectedParamsValueInGestures is the form for a single complete edit.
void IViewControlled::SetSelectedParamsValue(float value, bool notify)
{
    for (BoundParameter& parameter : mParameters)
        if (parameter.mSelected && parameter.mController)
            parameter.mController->SetValue(value, notify);
}

void IViewControlled::SetParamData(std::int32_t paramId, const std::uint8_t* bytes, std::size_t size, bool notify)
{
    GetParameterController(paramId).SetValueData(bytes, size, notify);
}

// Ignores the selected flags, but `paramId` is still overridden by the current entry when there is
// one. It throws if no controller is found.
void IViewControlled::SetParamValueById(std::int32_t paramId, float value, bool notify)
{
    GetParameterController(paramId).SetValue(value, notify);
}

// Builds a block of exactly the parameter's declared length, so a short text also overwrites the
// tail of a longer earlier value with zeros.
void IViewControlled::SetParamText(std::int32_t paramId, const std::string& text, bool notify)
{
    IParameterController& controller = GetParameterController(paramId);
    const std::size_t length = static_cast<std::size_t>(std::max(controller.GetMaxTextLength(), 0));
    std::vector<std::uint8_t> buffer(length, 0);
    // With a length of 8, "abc" becomes three bytes and five zeros, and a text of ten bytes is cut
    // to its first eight with no NUL at the end. A length of 0 or less sends an empty block.
    std::copy_n(text.begin(), std::min(text.size(), length), buffer.begin());
    controller.SetValueData(buffer.data(), buffer.size(), notify);
}

void IViewControlled::SetParamDiscreteIndex(std::int32_t paramId, std::int32_t index, bool notify)
{
    // The item count and the edit below go through the same lookup, so both concern the same
    // parameter.
    const float value = ComputeStepRatio(index, GetNbDiscreteValues(paramId));
    // An index past the items, or a parameter without items, must not leave [0, 1].
    SetParamValueById(paramId, std::clamp(value, 0.0f, 1.0f), notify);
}

void IViewControlled::ResetAllParamsToDefault(bool notify)
{
    // A reset is one user action whoever asks for it; only the binding can give each
    // parameter a gesture of its own in turn.
    for (BoundParameter& parameter : mParameters)
        if (parameter.mController)
        {
            ParamGesture gesture(*parameter.mController);
            // Each parameter takes its own default, and the selected flags are ignored.
            parameter.mController->SetValue(parameter.mController->GetDefaultValue(), notify);
        }
}

//==============================================================================

void MidiAssignable::Init(IViewControlled& view, MidiConfigManager* manager, juce::Component* component)
{
    // Prepares the records of bound entries only. The test for a null component sits inside the
    // loop, so a view without any controller accepts null, and a throw comes before any record has
    // been changed.
    for (IViewControlled::BoundParameter& parameter : view.GetBoundParameters())
    {
        if (!parameter.mController)
            continue;
        if (component == nullptr)
            CORVELL_THROW("Cannot have a parent null");
        // Manager and component are stored before UpdateAssignment, so the record is complete when
        // it meets its controller.
        parameter.mMidiAssignable.manager = manager;
        parameter.mMidiAssignable.component = component;
        parameter.mMidiAssignable.UpdateAssignment(parameter.mController.get());
    }
}

//==============================================================================
// Declared parameter names

IViewControlledWithParamList::IViewControlledWithParamList(IParameterControllerGenerator* generator,
                                                           SmartComponent* component, const ParamListDeclaration& declaration)
    : IViewControlled(generator, std::vector<std::int32_t> {}, component)
{
    // The base was given an empty list because the ids must first be put in declaration order.
    // Init then creates one entry per declared name, so an index into the declared names is also
    // an index into the entries.
    BuildParamIndices(component, declaration.mDeclaredNames.size(), declaration.mDeclaredNames, declaration.mIds, declaration.mTitles);
    if (!mParamIds.empty())
        Init(mParamIds);
}

void IViewControlledWithParamList::BuildParamIndices(SmartComponent* component, std::size_t count,
                                                     const std::vector<std::string>& declaredNames,
                                                     const std::vector<std::int32_t>& ids,
                                                     const std::vector<std::string>& titles)
{
    const std::string owner = component != nullptr ? component->getName().toStdString()
                                                    : std::string("IViewControlledWithParamList");
    if (count != declaredNames.size())
        CORVELL_THROW(owner + " : param count and param name incompatible");
    // Each declared name starts unbound, and the titles, which may come in any order, fill in
    // their places. Declared {A, B, C} with titles {C, A} and ids {12, 5} gives {5, -1, 12}.
    mParamIds.assign(count, -1);
    for (std::size_t k = 0; k < titles.size(); ++k)
    {
        // A title that was not declared throws, and of two equal titles the later one sets the id.
        // Ids beyond the last title are ignored.
        const auto found = std::find(declaredNames.begin(), declaredNames.end(), titles[k]);
        if (found == declaredNames.end())
            CORVELL_THROW(owner + " : unsupported parameter " + titles[k]);
        // A title without an id (fewer ids than titles) binds nothing.
        mParamIds[static_cast<std::size_t>(found - declaredNames.begin())] = k < ids.size() ? ids[k] : -1;
    }
}

// Tests the id recorded for a declared position, where -1 means that no title bound it. An index
// outside the declared names counts as missing as well.
void IViewControlledWithParamList::CheckRequiredParam(const std::string& name, std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParamIds.size()
        || mParamIds[static_cast<std::size_t>(index)] == -1)
        CORVELL_THROW(name + ": Missing required parameter " + std::to_string(index) + ".");
}

void IViewControlledWithParamList::CheckRequiredParam(std::int32_t index) const
{
    CheckRequiredParam(ComponentName(), index);
}

// Copies a rebound id into mParamIds, so that CheckRequiredParam judges the present binding and
// not the one from construction. Indices beyond the declared names are ignored.
void IViewControlledWithParamList::OnParamIdChanged(std::int32_t index, std::int32_t paramId)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mParamIds.size())
        mParamIds[static_cast<std::size_t>(index)] = paramId;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
