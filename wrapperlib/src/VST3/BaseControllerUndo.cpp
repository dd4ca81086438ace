// What goes into the undo history: parameter edits with the value they replace, named steps
// of a few instruments, and a preset load as one step.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/DescriptorLists.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Undo/ParameterUndoableChange.h"
#include "wrapperlib/src/Undo/PresetUndoableChange.h"

#include <array>
#include <chrono>
#include <string_view>

namespace Corvell::WrapperLib
{

namespace
{

// Behaviour bit 5 keeps a parameter out of the history whatever else it says.
constexpr uint32_t kNeverInHistory = 1u << 5;
constexpr int32_t kTenVoiceInstrumentKey = 26;
constexpr int32_t kSequencerInstrumentKey = 22;

struct GenerateLabel
{
    std::string_view mName;
    const char* mLabel;
};
constexpr std::array<GenerateLabel, 6> kGenerateLabels = { {
    { "ArpSeq_GeneratePitch", "Pitch Random Generation" },
    { "ArpSeq_GenerateOnOff", "OnOff Random Generation" },
    { "ArpSeq_GenerateOctave", "Octave Random Generation" },
    { "ArpSeq_GenerateVelocity", "Velocity Random Generation" },
    { "ArpSeq_GenerateGateLength", "Gate Length Random Generation" },
    { "ArpSeq_GenerateSlide", "Slide Random Generation" },
} };
constexpr std::array<std::string_view, 6> kStepPrefixes = { "ArpSeq_Pitch", "ArpSeq_Octave", "ArpSeq_Velocity",
                                                            "ArpSeq_TrigProba", "ArpSeq_GateLength", "ArpSeq_Slide" };

bool IsFloatAbove(const ParamValue& value, float threshold)
{
    return value.IsFloat() && value.GetFloat() > threshold;
}

std::string DataOf(const ParamValue& value)
{
    uint32_t size = 0;
    const auto* bytes = static_cast<const char*>(value.GetData(size));
    return bytes != nullptr ? std::string(bytes, size) : std::string();
}

/** Sets a flag for the scope and gives its previous value back on every way out. */
class RecordingPause
{
public:
    explicit RecordingPause(UndoSystem& history) : mHistory(history), mSaved(history.IsEnabled())
    {
        mHistory.SetEnabled(false);
    }
    ~RecordingPause()
    {
        if (!mKept)
            mHistory.SetEnabled(mSaved);
    }
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

    bool GetSaved() const noexcept { return mSaved; }
    /** The pause outlives the scope (the capture is open until its end). */
    void Keep() noexcept { mKept = true; }

private:
    UndoSystem& mHistory;
    bool mSaved;
    bool mKept = false;
};

} // namespace

int64_t BaseController::UndoNow() const
{
    if (mUndoClock)
        return mUndoClock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool BaseController::ShouldRecordUndo(uint32_t changeSource, uint32_t id) const
{
    if (!mUndoEnabled)
        return false;
    if (mUndoSystem.IsApplying() || !mUndoSystem.IsEnabled())
        return false;
    if (IsRestoringState())
        return false;
    const ParameterDescriptor& descriptor = GetParamDescriptor(id);
    if (descriptor.HasFlag(kNeverInHistory))
        return false;
    if (!descriptor.HasFlag(ParamFlags::kSavedInPreset) && !descriptor.HasFlag(ParamFlags::kIsAudioSamplePath))
        return false;
    if (changeSource == ChangeSource::kEngineOutput)
        return !descriptor.HasFlag(ParamFlags::kHistoryIgnoreFromProcessor);
    if (changeSource >= 11)
        return !descriptor.HasFlag(ParamFlags::kHistoryIgnoreFromUI);
    return changeSource == ChangeSource::kHostSetNormalized || changeSource == 10;
}

void BaseController::RecordParameterChange(uint32_t changeSource, uint32_t id, const ParamValue& newValue, bool force)
{
    if (IsTerminating() || !mUndoEnabled || changeSource == ChangeSource::kInfoChange)
        return;
    const ParameterDescriptor& descriptor = GetParamDescriptor(id);
    if (descriptor.mName.empty())
        return;

    // A host edit of a parameter that a macro drives comes back as an edit of that macro:
    // the macro's echo is not a step of its own.
    const ParamMappingMgr* mappings = GetParamMappingMgr();
    const bool mappable = mappings != nullptr && (descriptor.mMappingRoles & ParamFlags::kMappingRoleMappable) != 0;
    if (changeSource == ChangeSource::kHost && mappable)
    {
        if (const auto source = mappings->GetNthMappingSource(id, 0))
            mUndoSkipIds.insert(*source);
    }
    else if (mUndoSkipIds.erase(id) != 0)
    {
        // Not a step, but the value is the macro's from now on.
        if (descriptor.HasFlag(ParamFlags::kSavedInPreset))
            ExchangeRunningPresetValue(descriptor, newValue, newValue);
        return;
    }

    NameUndoTransaction(changeSource, id, newValue, descriptor);

    ParamValue oldValue;
    try
    {
        oldValue = GetParamInterface(id).GetValue();
    }
    catch (const std::exception&)
    {
        return; // logged by the lookup; an unknown parameter records nothing
    }

    // The running preset state remembers what the preset holds, which may differ from the
    // object when the object was already written.
    if (descriptor.HasFlag(ParamFlags::kSavedInPreset))
        oldValue = ExchangeRunningPresetValue(descriptor, newValue, oldValue);

    if ((force || ShouldRecordUndo(changeSource, id)) && !(oldValue == newValue))
        mUndoSystem.AddChange(std::make_unique<ParameterUndoableChange>(*this, this, id, oldValue, newValue));
}

ParamValue BaseController::ExchangeRunningPresetValue(const ParameterDescriptor& descriptor, const ParamValue& value,
                                                      const ParamValue& fallback)
{
    auto& preset = mRunningPresetState.mPreset;
    if (value.IsFloat())
    {
        const auto [entry, added] = preset.mParameters.try_emplace(descriptor.mName, value.GetFloat());
        if (added)
            return fallback;
        const ParamValue previous(entry->second);
        entry->second = value.GetFloat();
        return previous;
    }
    std::string bytes = DataOf(value);
    const auto [entry, added] = preset.mStringParameters.try_emplace(descriptor.mName, bytes);
    if (added)
        return fallback;
    const ParamValue previous(entry->second.data(), entry->second.size());
    entry->second = std::move(bytes);
    return previous;
}

void BaseController::KeepRunningPresetValue(uint32_t id, const ParamValue& value)
{
    const ParameterDescriptor& descriptor = GetParamDescriptor(id);
    if (!descriptor.mName.empty() && descriptor.HasFlag(ParamFlags::kSavedInPreset))
        ExchangeRunningPresetValue(descriptor, value, value);
}

void BaseController::RefreshRunningPresetState()
{
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
    mRunningPresetState = presetManager != nullptr ? presetManager->GetCurrentPresetState()
                                                   : JuceCorvellLib::IPresetManager::SPresetState();
    // A locked parameter, or a value the load refused, holds something else than the file.
    const InstrumentParamDesc* descriptors = FindInstrumentParamDesc(mSlots[0].mInstrumentKey);
    if (descriptors == nullptr)
        return;
    const SlotLookup lookup = GetSlotLookup(0);
    const FlaggedDescriptorIndices saved = DescriptorsWithAnyFlag(*descriptors, ParamFlags::kSavedInPreset);
    const auto keep = [&](uint32_t id) {
        if (const BaseParameter* parameter = FindParamInSlot(id, lookup))
            KeepRunningPresetValue(id, parameter->GetValue());
    };
    for (const uint32_t index : saved.mInternal)
        keep(MakeInternalParamId(0, index));
    for (const uint32_t index : saved.mVst)
        keep(MakeVstParamId(0, index));
}

void BaseController::NameUndoTransaction(uint32_t changeSource, uint32_t id, const ParamValue& newValue,
                                         const ParameterDescriptor& descriptor)
{
    const uint32_t slot = GetSlotFromParamId(id);
    if (!mUndoEnabled || id == kNoParamId || slot >= kNbSlots)
        return;
    const int32_t key = GetSlotKeyInCallerSet(slot);
    const std::string& name = descriptor.mName;

    if (key == kTenVoiceInstrumentKey)
    {
        for (int voice = 1; voice <= 10; ++voice)
        {
            const std::string prefix = "Voice" + std::to_string(voice);
            if (name == prefix + "_Quorvane_Voice_Analyse" && newValue.IsFloat() && newValue.GetFloat() == 1.0f)
            {
                mUndoSystem.BeginTransaction("Track " + std::to_string(voice) + " Convert To Synthesis", false);
                mConversionMark = true;
                return;
            }
            if (mConversionMark && name == prefix + "_WavetableVoicePath")
            {
                mUndoSystem.EndTransaction(true);
                mConversionMark = false;
                return;
            }
        }
        return;
    }

    if (key != kSequencerInstrumentKey || name.compare(0, 7, "ArpSeq_") != 0)
        return;
    if (name == "ArpSeq_Randomize" && IsFloatAbove(newValue, 0.5f))
    {
        mUndoSystem.SetNextTransactionName("Sequencer Regen");
        return;
    }
    if (name == "ArpSeq_Apply" && IsFloatAbove(newValue, 0.5f))
    {
        mUndoSystem.SetNextTransactionName("Sequencer Apply Random Values");
        return;
    }
    for (const GenerateLabel& generate : kGenerateLabels)
        if (name == generate.mName)
        {
            mUndoSystem.SetNextTransactionName(generate.mLabel);
            return;
        }
    for (std::string_view prefix : kStepPrefixes)
    {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (changeSource == ChangeSource::kEngineOutput && !mUndoSystem.HasPendingTransactionName()
            && mUndoSystem.WouldStartNewTransaction())
        {
            // The engine's regeneration keeps joining one step while it runs.
            if (mUndoSystem.GetTransactionName(mUndoSystem.GetCurrentState()) == "Sequencer Auto-Regen")
                mUndoSystem.TouchMergeWindow();
            else
                mUndoSystem.SetNextTransactionName("Sequencer Auto-Regen");
        }
        return;
    }
}

void BaseController::BeginPresetUndo(int32_t partIndex)
{
    if (mPresetUndo.mOpen || mUndoSystem.IsApplying() || IsRestoringState() || !IsInitialized() || !mUndoEnabled)
        return;
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
    if (presetManager == nullptr)
        return;

    // The load writes many parameters; none of them is a step of its own. Should the capture
    // fail, recording comes back as it was instead of staying off for good.
    RecordingPause pause(mUndoSystem);
    PresetUndoCapture capture;
    capture.mSavedRecording = pause.GetSaved();
    capture.mPartIndex = partIndex;
    capture.mBefore = presetManager->GetPresetParamWrapper().CaptureSlotState(0);
    const JuceCorvellLib::IPresetManager::SPresetState current = presetManager->GetCurrentPresetState();
    capture.mBefore.mPreset.mId = current.mPreset.mId;
    capture.mBefore.mPreset.mChildren = current.mPreset.mChildren;
    capture.mBefore.mPreset.mSlotChildren = current.mPreset.mSlotChildren;
    capture.mModifiedBefore = presetManager->IsCurrentPresetModified();
    capture.mOpen = true;
    mPresetUndo = std::move(capture);
    pause.Keep();
}

void BaseController::EndPresetUndo()
{
    // However the load is recorded (as a step, as the history's own undo or redo, or not at
    // all), the next edit replaces the value the load left.
    RefreshRunningPresetState();
    if (!mUndoEnabled)
        return;
    if (IsRestoringState() || !IsInitialized())
    {
        // A restored host state starts a fresh history; a capture opened before it would
        // otherwise keep recording off.
        if (mPresetUndo.mOpen)
            mUndoSystem.SetEnabled(mPresetUndo.mSavedRecording);
        mPresetUndo = PresetUndoCapture();
        mUndoSystem.Clear();
        return;
    }
    if (!mPresetUndo.mOpen || mUndoSystem.IsApplying())
        return;
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();

    // Closed on every way out, recording given back first.
    PresetUndoCapture capture = std::move(mPresetUndo);
    mPresetUndo = PresetUndoCapture();
    mUndoSystem.SetEnabled(capture.mSavedRecording);
    if (presetManager == nullptr)
        return;
    mUndoSystem.AddChange(std::make_unique<PresetUndoableChange>(*presetManager, capture.mModifiedBefore, capture.mBefore,
                                                                 presetManager->GetCurrentPresetState(),
                                                                 capture.mPartIndex, "", false));
}

void BaseController::DiscardPresetUndo()
{
    if (!mPresetUndo.mOpen)
        return;
    mUndoSystem.SetEnabled(mPresetUndo.mSavedRecording);
    mPresetUndo = PresetUndoCapture();
}

void BaseController::RenamePresetInUndoHistory(const JuceCorvellLib::IPresetManager::PresetRename& rename)
{
    // A load under way becomes a step with the state it captured first.
    if (mPresetUndo.mOpen)
        rename(mPresetUndo.mBefore.mPreset);
    mUndoSystem.RenamePresetStates(rename);
}

} // namespace Corvell::WrapperLib
