/*
 * Joins an editor view to a plug-in parameter held by the parameter manager. Reads look the
 * parameter up afresh through FindParam and fall back to the descriptor, while edits and gestures
 * go out through the manager under the controller's own change source. Incoming changes are first
 * offered to the MIDI learn and mapping logic, which updates mLearn and repaints the component;
 * the rest go to the base class and from there to the view. Rebind moves the same object to
 * another parameter, so the gesture, the learn state and both stored copies of the id have to move
 * together.
 */
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Corvell::WrapperLib
{

using JuceCorvellLib::DeclarativeUI::IViewControlled;
using JuceCorvellLib::DeclarativeUI::SmartComponent;

// The id is handed to both bases, signed to IParameterController and unsigned to
// GuiParamController; Rebind has to keep the two equal.
JucedGuiParamController::JucedGuiParamController(IParamManager& paramManager, uint32_t paramId,
                                                 SmartComponent* component, IViewControlled* view,
                                                 const ParameterDescriptor& descriptor,
                                                 JuceCorvellLib::IMidiAssignmentManager* midi)
    : IParameterController(static_cast<std::int32_t>(paramId), view),
      GuiParamController(paramManager, paramId, nullptr),
      mComponent(component),
      mDescriptor(&descriptor),
      mMidi(midi)
{
    // Listening comes first because RefreshLearnState reads the mapping parameters through the ids
    // recorded here; in the other order both mapping flags would start as false whatever the
    // parameters hold.
    ListenToLearnParams();
    RefreshLearnState();
}

JucedGuiParamController::~JucedGuiParamController()
{
    // A view destroyed in the middle of a drag would otherwise leave the manager with a begun edit
    // that nobody ends.
    CloseOpenGesture();
}

void JucedGuiParamController::CloseOpenGesture()
{
    if (mGestureDepth == 0)
        return;
    // Dropping the depth to 1 makes the single EndGesture below count as the outermost one. From a
    // depth of 3, for instance, it goes to 1, then to 0, and EndParamEdit is sent once.
    mGestureDepth = 1;
    EndGesture();
}

// Looks the parameter up on each call instead of keeping a pointer, since the parameter can
// disappear while the controller lives. Callers must be ready for null, both for an unbound
// controller and for an id the manager rejects.
const ParamInterface* JucedGuiParamController::FindParam() const
{
    if (GuiParamController::GetParamId() == kNoParamId)
        return nullptr;
    try
    {
        return &GetParamManager().GetParamInterface(GuiParamController::GetParamId());
    }
    catch (const std::out_of_range&)
    {
        // A parameter of an instrument that left the slot: the view shows the default.
        return nullptr;
    }
}

// Runs from the constructor and again from each Rebind, so it has to be repeatable: ids already
// listened to are kept and only the missing ones are added. A controller first bound to a
// parameter that is not assignable thus gains the learn listeners once it is rebound to one that
// is.
void JucedGuiParamController::ListenToLearnParams()
{
    if (mMidi == nullptr)
        return;
    // Skips an id of -1, a slot already filled, and the controller's own parameter, whose changes
    // must go on being treated as value changes.
    const auto listen = [this](std::int32_t id, uint32_t& listened, const char* what) {
        // Internal ids have their top bit set: only -1 means none.
        if (id == -1 || listened != kNoParamId || static_cast<uint32_t>(id) == GuiParamController::GetParamId())
            return;
        try
        {
            // The id is recorded only after the registration has succeeded. If the manager throws,
            // the slot stays at kNoParamId, changes are not matched against it, and a later Rebind
            // tries again.
            GetParamManager().AddParamListener(static_cast<uint32_t>(id), this);
            listened = static_cast<uint32_t>(id);
        }
        catch (const std::out_of_range&)
        {
            CLog::Log("gui", kLogWarning, what, " parameter ", id, " not found");
        }
    };
    // The mapping modes concern every bound parameter; learn only the MIDI-assignable ones.
    listen(mMidi->GetMapAssignModeParamId(), mMapAssignModeParamId, "Map assign mode");
    listen(mMidi->GetMapAssignTargetParamId(), mMapAssignTargetParamId, "Map assign target");
    // The learn target matters to map-assignable parameters too, because RefreshLearnState marks
    // either kind as the selected one.
    if (IsMidiAssignable() || IsSecondaryAssignable())
        listen(mMidi->GetMidiLearnTargetParamId(), mLearnTargetParamId, "MIDI learn target");
    if (!IsMidiAssignable())
        return;
    listen(mMidi->GetMidiAssignParamId(), mLearnParamId, "MIDI learn");
    // Stays at -1 when the getter throws, which the listen helper below takes as nothing to listen
    // to.
    std::int32_t assignmentId = -1;
    try
    {
        assignmentId = mMidi->GetMidiAssignmentChangedParamId();
    }
    catch (const std::out_of_range&)
    {
        // A controller without the reserved parameter: no assignment records reach the view.
    }
    listen(assignmentId, mAssignmentParamId, "MIDI assignment");
}

// Turns a target parameter's value into an id, dropping any fraction: 42.0 gives 42, while -1.0,
// NaN and a block give -1. The upper bound is 2 to the power 31, the first float past the int32
// range, where the cast would be undefined.
std::int32_t JucedGuiParamController::TargetOf(const ParamValue& value) noexcept
{
    if (!value.IsFloat())
        return -1;
    const float target = value.GetFloat();
    // The target parameters hold a plain id as a float; anything else selects nothing.
    if (!std::isfinite(target) || target < 0.0f || target >= 2147483648.0f)
        return -1;
    return static_cast<std::int32_t>(target);
}

// The pointer refers to the value inside the manager's parameter, so use it at once and do not
// store it.
const ParamValue* JucedGuiParamController::ListenedValue(uint32_t id) const
{
    if (id == kNoParamId)
        return nullptr;
    try
    {
        return &GetParamManager().GetParamInterface(id).GetValue();
    }
    catch (const std::out_of_range&)
    {
        return nullptr;
    }
}

void JucedGuiParamController::ReadAssignmentRecord(const ParamValue& value)
{
    uint32_t size = 0;
    // A value that is not a block leaves the pointer null and the size 0, so it ends in the same
    // warning as a block that does not decode.
    const void* bytes = value.IsData() ? value.GetData(size) : nullptr;
    const auto record = JuceCorvellLib::MidiAssignmentChangedData::FromBytes(bytes, size);
    if (!record)
    {
        CLog::Log("gui", kLogWarning, "ParamIdMidiAssignmentChanged data value size is wrong for param :",
                  GuiParamController::GetParamId());
        return;
    }
    // A record id of -1 addresses all parameters. Other ids are compared unsigned, so an internal
    // id, negative when held as int32, still matches its own parameter.
    if (!IsMidiAssignable()
        || (record->mParamId != -1 && static_cast<uint32_t>(record->mParamId) != GuiParamController::GetParamId()))
        return;
    // The controller number and channel are written both here and to the shown record below,
    // because PublishLearnState copies just the four learn and mapping flags.
    mLearn.mCc = record->mCc;
    mLearn.mChannel = record->mChannel;
    if (JuceCorvellLib::DeclarativeUI::MidiAssignable* shown = GetMidiAssignable())
    {
        shown->mCc = record->mCc;
        shown->mChannel = record->mChannel;
    }
    PublishLearnState();
}

void JucedGuiParamController::PublishLearnState()
{
    if (JuceCorvellLib::DeclarativeUI::MidiAssignable* shown = GetMidiAssignable())
    {
        shown->mLearnActive = mLearn.mLearnActive;
        shown->mLearnTarget = mLearn.mLearnTarget;
        shown->mMappingModeA = mLearn.mMappingModeA;
        shown->mMappingTarget = mLearn.mMappingTarget;
    }
    if (mComponent != nullptr)
        mComponent->repaint();
}

// Builds the new state on a copy and publishes it only if something differs, so a refresh without
// effect costs no repaint. The assigned controller and channel come through unchanged from mLearn.
void JucedGuiParamController::RefreshLearnState(const ParamValue* learnSwitch)
{
    MidiLearnState state = mLearn;
    // Cleared first because the branches below set these flags only for assignable parameters.
    // Without this, a controller rebound from an assignable parameter to a plain one would keep
    // showing them as on.
    state.mLearnActive = false;
    state.mLearnTarget = false;
    // Signed on purpose: an internal id, with its top bit set, becomes negative, and so does the
    // id of an unbound controller. The tests for 0 or more then keep an unbound controller, at -1,
    // from matching a target that is also -1 for none.
    const auto own = static_cast<std::int32_t>(GuiParamController::GetParamId());
    // Listeners of the switch are called in no set order: the manager may not have seen the
    // new value yet, so the switch's own value decides.
    if (mMidi != nullptr && IsMidiAssignable())
        state.mLearnActive = learnSwitch != nullptr
                                 ? learnSwitch->IsFloat() && std::isfinite(learnSwitch->GetFloat()) && learnSwitch->GetFloat() >= 0.5f
                                 : mMidi->IsMidiLearnActive();
    if (mMidi != nullptr && (IsMidiAssignable() || IsSecondaryAssignable()))
    {
        std::int32_t selected = -1;
        try
        {
            selected = mMidi->GetSelectedParamForMidiLearn();
        }
        catch (const std::out_of_range&)
        {
            // An instrument without the learn target parameter: nothing is selected.
        }
        state.mLearnTarget = selected >= 0 && selected == own;
    }
    const ParamValue* mode = ListenedValue(mMapAssignModeParamId);
    // Anything above 0 turns the mapping mode on, unlike the learn switch, which needs at least
    // 0.5: a value of 0.2 counts as on here and as off there.
    state.mMappingModeA = mode != nullptr && mode->IsFloat() && mode->GetFloat() > 0.0f;
    const ParamValue* target = ListenedValue(mMapAssignTargetParamId);
    state.mMappingTarget = target != nullptr && own >= 0 && TargetOf(*target) == own;
    if (state == mLearn)
        return;
    mLearn = state;
    PublishLearnState();
}

// The result tells ParamChangedNotification whether the change is used up. It is true for a learn
// or mapping parameter even when the state stays the same, so such a change is not passed on as a
// change of the bound parameter.
bool JucedGuiParamController::TakeLearnParamChange(uint32_t id, const ParamValue& value)
{
    // The own parameter is let through first, so a controller bound to one of the learn or mapping
    // parameters still shows its value.
    if (id == GuiParamController::GetParamId())
        return false;
    const auto own = static_cast<std::int32_t>(GuiParamController::GetParamId());
    MidiLearnState state = mLearn;
    if (id == mLearnParamId)
    {
        // The new value is passed along instead of being read back, as the manager may still hold
        // the old one.
        RefreshLearnState(&value);
        return true;
    }
    if (id == mAssignmentParamId)
    {
        ReadAssignmentRecord(value);
        return true;
    }
    if (id == mLearnTargetParamId)
        state.mLearnTarget = (IsMidiAssignable() || IsSecondaryAssignable()) && own >= 0 && TargetOf(value) == own;
    else if (id == mMapAssignModeParamId)
        state.mMappingModeA = value.IsFloat() && value.GetFloat() > 0.0f;
    else if (id == mMapAssignTargetParamId)
        state.mMappingTarget = own >= 0 && TargetOf(value) == own;
    else
        return false;
    if (!(state == mLearn))
    {
        mLearn = state;
        PublishLearnState();
    }
    return true;
}

//==============================================================================
float JucedGuiParamController::GetValue() const
{
    // A block value cannot be read as a float, so it yields the default, as an unknown parameter
    // does.
    if (const ParamInterface* param = FindParam(); param != nullptr && param->GetValue().IsFloat())
        return param->GetValue().GetFloat();
    return GetDefaultValue();
}

std::int32_t JucedGuiParamController::GetNbDiscreteValues() const
{
    return static_cast<std::int32_t>(mDescriptor->GetNbItems());
}

std::int32_t JucedGuiParamController::GetDiscreteIndex() const
{
    // An internal parameter's plain value may lie far outside 0..1.
    return JuceCorvellLib::DeclarativeUI::DiscreteStepOf(GetValue(), GetNbDiscreteValues());
}

float JucedGuiParamController::GetDefaultValue() const
{
    if (const ParamInterface* param = FindParam())
        return param->GetDefaultValue();
    // A descriptor whose default is a block has no float to offer and gives 0.
    return mDescriptor->mDefaultValue.IsFloat() ? mDescriptor->mDefaultValue.GetFloat() : 0.0f;
}

const std::string& JucedGuiParamController::GetName() const
{
    return mDescriptor->mName;
}

const std::string& JucedGuiParamController::GetTitle() const
{
    // The live parameter's name wins over the descriptor's display name, which in turn wins over
    // the plain name, so the title is empty only if the chosen source is.
    if (const ParamInterface* param = FindParam())
        return param->GetName();
    return mDescriptor->mDisplayName.empty() ? mDescriptor->mName : mDescriptor->mDisplayName;
}

const std::string& JucedGuiParamController::GetMidiPrefixName() const
{
    return mDescriptor->mMidiPrefixName;
}

std::string JucedGuiParamController::GetValueText() const
{
    // The text is made from GetValue, so a parameter the manager does not know shows its default
    // formatted in the usual way.
    return FormatParamValueText(*mDescriptor, ParamValue(GetValue()), true);
}

const std::string& JucedGuiParamController::GetUnit() const
{
    return mDescriptor->mUnit;
}

const std::string& JucedGuiParamController::GetDescription() const
{
    return mDescriptor->mTextDesc;
}

const std::vector<std::string>& JucedGuiParamController::GetItemList() const
{
    return mDescriptor->GetItemList().mItems;
}

bool JucedGuiParamController::IsMidiAssignable() const
{
    return mDescriptor->HasFlag(ParamFlags::kMidiAssignable);
}

bool JucedGuiParamController::IsHostVisible() const
{
    const uint32_t id = GuiParamController::GetParamId();
    // An unbound controller counts as hidden, and so does a parameter with an internal id.
    return id != kNoParamId && !IsInternalParamId(id);
}

bool JucedGuiParamController::IsSecondaryAssignable() const
{
    return (mDescriptor->mMappingRoles & ParamFlags::kMappingRoleMapAssignable) != 0;
}

bool JucedGuiParamController::IsMappable() const
{
    return (mDescriptor->mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
}

bool JucedGuiParamController::IsThirdAssignable() const
{
    return mDescriptor->HasFlag(ParamFlags::kParamTransferTarget);
}

bool JucedGuiParamController::IsDataParameter() const
{
    if (const ParamInterface* param = FindParam())
        return param->GetValue().IsData();
    return mDescriptor->mDefaultValue.IsData();
}

FeedbackStream* JucedGuiParamController::GetFeedbackStream() const
{
    // The stream can be resolved only by a BaseController. With another kind of parameter manager
    // the cast gives null and the view gets no stream.
    const auto* controller = dynamic_cast<const BaseController*>(&GetParamManager());
    const ParamInterface* param = FindParam();
    if (controller == nullptr || param == nullptr)
        return nullptr;
    return controller->ResolveFeedbackStream(param->GetValue());
}

std::string JucedGuiParamController::GetValueData() const
{
    const ParamInterface* param = FindParam();
    const ParamValue& value = param != nullptr ? param->GetValue() : mDescriptor->mDefaultValue;
    if (!value.IsData())
        return {};
    uint32_t size = 0;
    const auto* bytes = static_cast<const char*>(value.GetData(size));
    if (bytes == nullptr)
        return {};
    // Text values are zero-filled to their declared length.
    const auto* end = std::find(bytes, bytes + size, '\0');
    return std::string(bytes, end);
}

std::int32_t JucedGuiParamController::GetParamId() const noexcept
{
    return static_cast<std::int32_t>(GuiParamController::GetParamId());
}

const MappingTools::PotardMappingHolder& JucedGuiParamController::GetMapping() const
{
    return mDescriptor->mMapping;
}

std::int32_t JucedGuiParamController::GetMaxTextLength() const
{
    // The edit path refuses a block longer than the default one, so that is the room writers have.
    const ParamValue& block = mDescriptor->mDefaultValue;
    if (!block.IsData())
        return 0;
    // Capped before the cast, as a size above the int32 range would otherwise not survive the
    // conversion.
    return static_cast<std::int32_t>(std::min<uint64_t>(block.GetSize(), std::numeric_limits<std::int32_t>::max()));
}

void JucedGuiParamController::SetValue(float value, bool notify)
{
    const uint32_t id = GuiParamController::GetParamId();
    // NaN and infinity are dropped here because std::clamp would let NaN through to the manager.
    if (FindParam() == nullptr || !std::isfinite(value))
        return;
    CLog::Log("gui", kLogInfo, "Gui change to ", value, " - update value for parameter ", GetName(), " id:", id);
    // Host parameters are normalised; internal ones hold plain values (ids, counts).
    const float sent = IsInternalParamId(id) ? value : std::clamp(value, 0.0f, 1.0f);
    GetParamManager().SetParamValue(GetOwnChangeSource(), id, ParamValue(sent));
    // The manager does not echo the controller's own edits back, so a caller that wants the view
    // redrawn from the stored value asks for it with notify.
    if (notify && mView != nullptr)
        mView->UpdateViewFromModel(static_cast<std::int32_t>(id));
}

std::vector<std::uint8_t> JucedGuiParamController::GetValueBytes() const
{
    const ParamInterface* param = FindParam();
    const ParamValue& value = param != nullptr ? param->GetValue() : mDescriptor->mDefaultValue;
    if (!value.IsData())
        return {};
    uint32_t size = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(value.GetData(size));
    if (bytes == nullptr)
        return {};
    // Returns the block in full, including zero bytes and any padding, unlike GetValueData.
    return {bytes, bytes + size};
}

void JucedGuiParamController::SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify)
{
    const uint32_t id = GuiParamController::GetParamId();
    if (FindParam() == nullptr)
        return;
    // The outcome of the edit is not checked here; with notify set, the view re-reads the model
    // afterwards and so shows what is really stored.
    GetParamManager().SetParamValue(GetOwnChangeSource(), id, ParamValue(bytes, size));
    if (notify && mView != nullptr)
        mView->UpdateViewFromModel(static_cast<std::int32_t>(id));
}

// Opens an edit or deepens the one already open. Two begins and two ends take the depth through 1,
// 2, 1, 0, and the manager sees one BeginParamEdit and one EndParamEdit.
void JucedGuiParamController::BeginGesture()
{
    // An action inside a drag (a double-click to the default) nests its gesture in the
    // drag's: the host sees the outer one only.
    if (mGestureDepth > 0)
    {
        ++mGestureDepth;
        return;
    }
    // With no parameter the depth stays 0, so the matching EndGesture does nothing and the manager
    // gets no unpaired end.
    if (FindParam() == nullptr)
        return;
    mGestureDepth = 1;
    // Kept apart from the current id so that EndGesture closes the edit under the same id it was
    // opened with.
    mGestureParamId = GuiParamController::GetParamId();
    GetParamManager().BeginParamEdit(GetOwnChangeSource(), mGestureParamId);
}

void JucedGuiParamController::EndGesture()
{
    // The test for 0 comes before the decrement, so a surplus EndGesture is ignored instead of
    // driving the depth below 0 and upsetting the next gesture.
    if (mGestureDepth == 0 || --mGestureDepth > 0)
        return;
    // Closed on the parameter it was opened on, even if that one has gone since.
    GetParamManager().EndParamEdit(GetOwnChangeSource(), mGestureParamId);
    mGestureParamId = kNoParamId;
}

// Returns true once the request has been handed to the manager, and false when there is no id to
// select.
bool JucedGuiParamController::SelectForMidiAssignment(bool unselect, bool allowLearnSwitch)
{
    // A macro view's knob learns its macro, not the parameter it shows.
    uint32_t id = GuiParamController::GetParamId();
    // When this controller is itself the view's macro controller, or the view has none, its own id
    // is used.
    if (mView != nullptr)
        if (const auto* macro = mView->GetMacroController(); macro != nullptr && macro != this)
            id = static_cast<uint32_t>(macro->GetParamId());
    if (id == kNoParamId)
        return false;
    GetParamManager().SetLastSelectedParameterId(id, unselect, allowLearnSwitch);
    return true;
}

bool JucedGuiParamController::IsAudioSamplePath() const
{
    return mDescriptor->HasFlag(ParamFlags::kIsAudioSamplePath);
}

bool JucedGuiParamController::IsStoredInPresets() const
{
    // A parameter without the not-set-modified flag counts as stored straight away; the saved-in
    // flags are consulted only for the others.
    return !mDescriptor->HasFlag(ParamFlags::kNotSetModified)
        || mDescriptor->HasFlag(ParamFlags::kSavedInState | ParamFlags::kSavedInPreset);
}

bool JucedGuiParamController::IsVariableSize() const
{
    return mDescriptor->HasFlag(ParamFlags::kVariableSize);
}

bool JucedGuiParamController::CanReset() const
{
    return mDescriptor->mResetable;
}

bool JucedGuiParamController::IsLoadingPreset() const
{
    return GetParamManager().IsLoadingInBulk();
}

bool JucedGuiParamController::IsBeingEdited() const
{
    // An own gesture answers at once. The controller is asked only for edits opened elsewhere, and
    // without a BaseController or a known parameter the answer is false.
    if (mGestureDepth > 0)
        return true;
    const auto* controller = dynamic_cast<const BaseController*>(&GetParamManager());
    if (controller == nullptr || FindParam() == nullptr)
        return false;
    // Goes through GetGestureParamId because the edit has to be looked up under the id the
    // controller uses for gestures, not directly under the bound one.
    return controller->IsParamEditInProgress(controller->GetGestureParamId(GuiParamController::GetParamId()));
}

void JucedGuiParamController::NotifyMouseDown(bool rightButton, bool allowLearnSwitch)
{
    // Every press comes here; only a press in learn or map-assign mode picks anything.
    if (mLearn.mLearnActive || mLearn.mMappingModeA)
        SelectForMidiAssignment(rightButton, allowLearnSwitch);
}

//==============================================================================
void JucedGuiParamController::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // Learn and mapping changes must be taken out first: they arrive through the same listener but
    // carry another parameter's id and value, not the bound one's.
    if (TakeLearnParamChange(id, value))
        return;
    GuiParamController::ParamChangedNotification(id, value, changeSource);
}

void JucedGuiParamController::OnParamValueChanged(const ParamValue&, uint32_t)
{
    // The view is told which parameter changed, not its value, and reads the value back through
    // this controller.
    if (mView != nullptr)
        mView->UpdateViewFromModel(static_cast<std::int32_t>(GuiParamController::GetParamId()));
}

void JucedGuiParamController::OnParamInfoChanged(const ParamValue& value, uint32_t)
{
    if (mView == nullptr)
        return;
    const auto id = static_cast<std::int32_t>(GuiParamController::GetParamId());
    // OnValueNotification takes a float, so a block value falls back to a plain refresh from the
    // model.
    if (value.IsFloat())
        mView->OnValueNotification(id, value.GetFloat());
    else
        mView->UpdateViewFromModel(id);
}

void JucedGuiParamController::Rebind(uint32_t paramId, IViewControlled* view, const ParameterDescriptor& descriptor)
{
    // A gesture left open on the former parameter would never be closed.
    CloseOpenGesture();
    // The base class and IParameterController each hold the id, and GetParamId reads the base's
    // copy. Updating just one would leave code that uses the other on the former parameter.
    RebindParam(paramId);
    IParameterController::mParamId = static_cast<std::int32_t>(paramId);
    mView = view;
    mDescriptor = &descriptor;
    // The shown controller belonged to the former parameter.
    mLearn.mCc = -1;
    // Reset by hand because RefreshLearnState carries the controller and channel over from mLearn;
    // they stay at -1 until an assignment record for the new parameter arrives.
    mLearn.mChannel = -1;
    // Runs after the new id and descriptor are in place, since both decide which parameters are
    // listened to, and before the refresh, which reads them.
    ListenToLearnParams();
    RefreshLearnState();
}

} // namespace Corvell::WrapperLib
