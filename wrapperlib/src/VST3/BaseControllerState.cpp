// The plug-in state: the stream getState writes and setState reads, its two-stage restore,
// and the default preset of a bank.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/stlutils/ScopeExit.h"
#include "wrapperlib/src/Samples/FilePathIndexer.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/Preset/PresetTextReader.h"
#include "jucecorvelllib/src/Preset/PresetTextWriter.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "platform/vst3/Vst2Persistence.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/DescriptorLists.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include "pluginterfaces/base/ibstream.h"

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>
#include <cstring>
#include <optional>

namespace Corvell::WrapperLib
{

using namespace Steinberg;
using JuceCorvellLib::PresetData;

namespace
{

// Carries the plug-in state between the host's stream and the live controller. Saving collects the
// values of slot 0 and the current preset's identity in one record, adds the reserved string
// entries and writes it as an archive. Restoring has two stages: setState parses and checks the
// stream, stores the record in mHostState under mStateMutex and posts a message; ApplyHostState
// copies that record and applies slot properties, then the preset, then the MIDI configuration.
// setStateFromPresetData is the step that host states and default presets share. The default
// preset methods find and read a bank's file, and LoadMonoStereoDefault gives way once a host
// state has arrived.
constexpr const char* kReservedModified = "__STATE__RESERVED__MODIFIED";
constexpr const char* kReservedLiked = "__STATE__RESERVED__LIKED";
constexpr const char* kReservedPlaylist = "__STATE__RESERVED__PL";
constexpr const char* kReservedPlaylistUuid = "__STATE__RESERVED__PL__UUID";
constexpr const char* kReservedStageView = "__STATE__RESERVED__STAGE_VIEW";
constexpr const char* kReservedMidiConfig = "__STATE__RESERVED__MIDICONFIG";
// The one host arrangement that hands a separate component state: the AU wrapper in FL.
constexpr int kHostTypeFL = 15;

void ApplyHostMidiConfiguration(BaseController& controller, const std::optional<std::string>& storedConfig);

/** The current position and the end of a stream; the stream is left at the position. */
bool GetRest(IBStream& stream, int64& position, int64& end)
{
    // The length is learned by seeking to the end, so a stream that cannot tell its position or
    // seek there gives false.
    if (stream.tell(&position) != kResultOk)
        return false;
    if (stream.seek(0, IBStream::kIBSeekEnd, &end) != kResultOk)
        return false;
    stream.seek(position, IBStream::kIBSeekSet, nullptr);
    return end >= position;
}

/** The rest of the stream as bytes; false when it is larger than a state may be. */
bool ReadRest(IBStream& stream, std::string& bytes)
{
    int64 position = 0;
    int64 end = 0;
    if (!GetRest(stream, position, end))
        return false;
    const int64 size = end - position;
    // The limit is checked before the buffer is allocated, so an oversized stream costs no memory.
    if (size > kMaxStateStreamSize)
    {
        CLog::LogError("preset", "State stream too large: ", size, " bytes");
        return false;
    }
    bytes.assign(static_cast<size_t>(size), '\0');
    int32 read = 0;
    if (size > 0 && stream.read(bytes.data(), static_cast<int32>(size), &read) != kResultOk)
        read = 0;
    // A short read is logged but still returns true, with `bytes` cut to what arrived; the parser
    // then decides whether that is enough. Only an unmeasurable or oversized stream gives false.
    if (read < size)
    {
        CLog::LogError("preset", "error while reading in IBstream");
        bytes.resize(static_cast<size_t>(std::max<int32>(read, 0)));
    }
    return true;
}

/** Parses a whole archive into a fresh record; throws on any error, `record` untouched. */
void ParseArchive(const std::string& bytes, PresetData& record)
{
    PresetData parsed;
    // The form getState writes is read directly; everything else by the archive library.
    if (!JuceCorvellLib::PresetTextReader::Read(bytes, parsed))
    {
        std::istringstream input(bytes);
        PresetData::FromTextArchive(parsed, input);
    }
    record = std::move(parsed);
}

} // namespace

//==============================================================================
bool WriteStateArchive(IBStream& stream, PresetData record)
{
    std::string text;
    if (!JuceCorvellLib::PresetTextWriter::Write(record, text))
    {
        std::ostringstream output;
        PresetData::ToTextArchive(output, record);
        // The assignment replaces whatever the first writer may have left in `text` before it gave
        // up.
        text = output.str();
    }
    // This is the limit ReadRest applies, so a state too large to be read back is not written
    // either.
    if (text.size() > static_cast<size_t>(kMaxStateStreamSize))
    {
        CLog::LogError("preset", "error while writing in IBstream");
        return false;
    }
    int32 written = 0;
    // The stream interface takes a non-const buffer, hence the cast. A partial write counts as a
    // failure even when the stream reports success.
    if (stream.write(const_cast<char*>(text.data()), static_cast<int32>(text.size()), &written) != kResultOk
        || written != static_cast<int32>(text.size()))
    {
        CLog::LogError("preset", "error while writing in IBstream");
        return false;
    }
    return true;
}

// Reads from the current position to the end, not from the start of the stream. It throws when the
// bytes cannot be had or do not parse, and `record` is unchanged in both cases. The stream is left
// where reading stopped, so a caller that tries again must seek back first.
PresetData& ReadStateArchive(PresetData& record, IBStream& stream)
{
    std::string bytes;
    if (!ReadRest(stream, bytes))
        throw std::length_error("state stream cannot be read");
    ParseArchive(bytes, record);
    return record;
}

bool StreamStartsWithStateSignature(IBStream& stream)
{
    int64 position = 0;
    int64 end = 0;
    if (!GetRest(stream, position, end))
        return false;
    bool equal = false;
    // The comparison is strict: a stream that holds the signature and nothing after it does not
    // count as a state.
    if (end - position > static_cast<int64>(kStateSignature.size()))
    {
        char head[kStateSignature.size()] {};
        int32 read = 0;
        if (stream.read(head, static_cast<int32>(sizeof(head)), &read) == kResultOk && read == static_cast<int32>(sizeof(head)))
            equal = std::string_view(head, sizeof(head)) == kStateSignature;
    }
    // The position is put back whatever the answer, so the caller can read the archive from the
    // same place.
    stream.seek(position, IBStream::kIBSeekSet, nullptr);
    return equal;
}

void SeekToStateSignature(IBStream& stream)
{
    int64 position = 0;
    int64 end = 0;
    if (!GetRest(stream, position, end))
        return;
    std::string bytes;
    // The result is not needed: a rest that is too large leaves `bytes` empty, and the search
    // below then finds nothing.
    ReadRest(stream, bytes);

    std::vector<size_t> offsets;
    // The offsets are ascending and count from the position where reading began, not from the
    // start of the stream.
    for (size_t at = bytes.find(kStateSignature); at != std::string::npos; at = bytes.find(kStateSignature, at + 1))
        offsets.push_back(at);

    // One signature is taken as it is, and of several the second one is taken. With none the
    // offset stays 0, so the stream returns to where it was and the next parse fails there.
    size_t chosen = 0;
    if (offsets.size() == 1)
        chosen = offsets[0];
    else if (offsets.empty())
        CLog::LogError("preset", "No VST3 State found in IBstream");
    else
        chosen = offsets[1];
    // The offset is added to the starting position: with position 100 and signatures at offsets 12
    // and 300, the stream goes to 400.
    stream.seek(position + static_cast<int64>(chosen), IBStream::kIBSeekSet, nullptr);
}

//==============================================================================
tresult BaseController::readState(IBStream* stream, PresetData& record)
{
    CORVELL_LOG_TRACE("state");
    if (stream == nullptr)
    {
        CORVELL_LOG_NOTICE("state", "Empty component state");
        return kInvalidArgument;
    }
    try
    {
        // Each attempt below reads from this position again, so it is remembered before anything
        // is consumed.
        int64 position = 0;
        stream->tell(&position);
        char first = 0;
        int32 read = 0;
        // Reading one byte is the test for an empty stream. The kInvalidArgument it gives is what
        // setState later turns into success.
        if (stream->read(&first, 1, &read) != kResultOk || read != 1)
        {
            CORVELL_LOG_NOTICE("state", "Size null");
            return kInvalidArgument;
        }
        stream->seek(position, IBStream::kIBSeekSet, nullptr);

        PresetData parsed;
        // A state in the VST 2 wrapping carries the archive as its chunk, so only the chunk's
        // bytes are parsed. An empty chunk gives kResultFalse, unlike an empty stream.
        if (auto vst2 = Vst::tryVst2StateLoad(*stream))
        {
            if (vst2->chunk.empty())
                return kResultFalse;
            ParseArchive(std::string(vst2->chunk.begin(), vst2->chunk.end()), parsed);
        }
        else
        {
            // The probe for the VST 2 form may have moved the stream, so the plain archive is read
            // from the start again.
            stream->seek(position, IBStream::kIBSeekSet, nullptr);
            try
            {
                ReadStateArchive(parsed, *stream);
            }
            catch (const std::exception&)
            {
                stream->seek(position, IBStream::kIBSeekSet, nullptr);
                // An archive that begins here but does not parse whole is refused: applying
                // the part that parsed would silently lose the rest of the user's settings.
                if (StreamStartsWithStateSignature(*stream))
                    throw;
                // Reached only when the stream does not begin with the signature: the archive may
                // sit behind other data. If this second attempt throws as well, the outer handler
                // turns it into kResultFalse.
                SeekToStateSignature(*stream);
                ReadStateArchive(parsed, *stream);
            }
        }
        // The record remembers that it came from a host state, and from beside which one.
        parsed.mId.mFromSavedState = true;
        // Compared by address. When the target is mHostState itself, it still holds the earlier
        // state here, because it is overwritten only at the end. For any other target the earlier
        // source is read under the mutex.
        if (&record == &mHostState)
        {
            parsed.mId.mStateOrigin = record.mId.mSource;
        }
        else
        {
            std::lock_guard<std::mutex> lock(mStateMutex);
            parsed.mId.mStateOrigin = mHostState.mId.mSource;
        }
        // Conversion marks that came with the archive are cleared, so the record starts out as not
        // converted.
        parsed.mId.mConvertedToMulti = false;
        parsed.mId.mConvertedPartsToMulti = false;
        parsed.Normalise();
        // The caller's record is replaced as the last step; every failure before this line leaves
        // it as it was.
        record = std::move(parsed);
        return kResultOk;
    }
    catch (const std::exception& e)
    {
        // Exceptions end here as a logged kResultFalse, so callers have only a result code to
        // handle.
        LogAssertFailure(std::string("false: ") + e.what(), __LINE__, CORVELL_LOG_FILE_NAME, "state");
    }
    catch (...)
    {
        LogAssertFailure("false", __LINE__, CORVELL_LOG_FILE_NAME, "state");
    }
    return kResultFalse;
}

tresult PLUGIN_API BaseController::setState(IBStream* stream)
{
    return GuardHostCall("setState", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        CORVELL_LOG_TRACE("state");
        if (stream == nullptr)
        {
            // Inside the guard's lambda: the function is named by hand.
            CLog::Log("state", kLogNotice, CORVELL_LOG_FILE_NAME, ":", __LINE__, " [setState] Empty state");
            return kResultOk;
        }
        // The counter numbers the debug dumps, so that successive calls use different names while
        // the two dumps of one call share a number.
        ++mSetStateCount;
        const std::string dumpNumber = std::to_string(mSetStateCount);
        DumpStateStream(stream, "debug_setStateControllerIBStream" + dumpNumber + ".bin");

        PresetData record;
        const tresult result = readState(stream, record);
        // Logged before the result is tested; after a failed read the names are those of a default
        // record.
        CLog::Log("state", kLogInfo, "[setState] Bank:", record.mId.mPackName, " Preset:", record.mId.mName);
        if (result != kResultOk)
        {
            CLog::Log("state", kLogWarning, "setState error ", result);
            // A stream without bytes is reported to the host as success and the current state
            // stays. A state that does not parse goes back as kResultFalse.
            return result == kInvalidArgument ? kResultOk : result;
        }
        DumpStateArchive(record, "debug_setStateController" + dumpNumber + ".bin");
        // A missing or empty entry passes this check; ApplyHostMidiConfiguration then works
        // without a stored configuration.
        if (const auto midi = record.mStringParameters.find(kReservedMidiConfig);
            midi != record.mStringParameters.end() && !midi->second.empty())
        {
            // Checked before anything is applied: a state whose MIDI configuration does not
            // parse is refused whole, and the current configuration stays.
            JuceCorvellLib::MidiAssignmentConfig parsed;
            if (!JuceCorvellLib::MidiConfigManager::ParseConfigString(midi->second, parsed))
            {
                CLog::Log("state", kLogWarning, "setState: the MIDI configuration of the state does not parse");
                return kResultFalse;
            }
        }

        {
            std::lock_guard<std::mutex> lock(mStateMutex);
            // From here on LoadMonoStereoDefault no longer puts a default preset over the host's
            // state.
            mStateWasSet.store(true, std::memory_order_release);
            // readState sets mFromSavedState on every record it reads, so the flag tells here
            // whether a component state is waiting.
            if (mComponentState.mId.mFromSavedState)
            {
                // On equal names the component state wins: 0.4 there and 0.7 in the stream gives
                // 0.4. Only the entries of mParameters are merged; the rest of the component state
                // is dropped.
                for (const auto& [name, value] : mComponentState.mParameters)
                    record.mParameters[name] = value;
                // Resetting the record makes the merge happen once, so the next setState does not
                // receive the same values again.
                mComponentState = PresetData();
            }
            mHostState = std::move(record);
        }

        // Posted once mHostState is complete and the lock is released, since ApplyHostState takes
        // the same mutex and copies what it finds there. A kResultOk from setState therefore means
        // parsed and stored, not yet applied.
        PostControllerMessage(BaseControllerMessageListener::kApplyHostState, 2, ParamValue(0.0f));
        OnAfterSetState();
        return kResultOk;
    });
}

tresult PLUGIN_API BaseController::setComponentState(IBStream* stream)
{
    // Only one host arrangement hands a separate component state; everyone else gets the
    // whole state through setState.
    return GuardHostCall("setComponentState", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        // For every other arrangement the call succeeds without touching the stream.
        if (!IsRunningInAUWrapper() || ContentLoading::QueryHostType() != kHostTypeFL)
            return kResultOk;
        PresetData record;
        const tresult result = readState(stream, record);
        if (result == kResultOk)
        {
            std::lock_guard<std::mutex> lock(mStateMutex);
            // The record waits here until the next setState merges it. A second call before that
            // replaces it, and a failed read leaves the earlier one.
            mComponentState = std::move(record);
        }
        return result;
    });
}

tresult PLUGIN_API BaseController::getState(IBStream* stream)
{
    return GuardHostCall("getState", tresult(kResultFalse), [&]() -> tresult {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        CORVELL_LOG_TRACE("state");
        if (stream == nullptr)
            return kInvalidArgument;
        if (!IsInitialized())
            return kResultFalse;
        PresetData record = BuildSlotStateRecord();
        if (JuceCorvellLib::IPresetManager* presetManager = GetPresetManager())
        {
            // The state names the preset the user sees, with its parts.
            JuceCorvellLib::PresetData current = presetManager->GetCurrentPresetState().mPreset;
            // The key is saved first because the next line replaces the whole identity; it goes
            // back when the preset names no instrument.
            const uint32_t instrumentKey = record.mId.mInstrumentKey;
            record.mId = std::move(current.mId);
            if (record.mId.mInstrumentKey == 0)
                record.mId.mInstrumentKey = instrumentKey;
            // The identity taken from the preset manager may lack a name, so the placeholder is
            // applied again. If either text is missing, both are replaced.
            if (record.mId.mName.empty() || record.mId.mPackName.empty())
            {
                record.mId.mName = "STATE";
                record.mId.mPackName = "STATE";
            }
            record.mChildren = std::move(current.mChildren);
            record.mSlotChildren = std::move(current.mSlotChildren);
        }
        // This must come after the identity is taken over, because the favourite flag it reads
        // belongs to record.mId.
        AddReservedStateKeys(record);
        CLog::Log("state", kLogInfo, "[getState] Bank:", record.mId.mPackName, " Preset:", record.mId.mName);
        DumpStateArchive(record, "debug_getStateController.bin");
        return WriteStateArchive(*stream, std::move(record)) ? kResultOk : kResultFalse;
    });
}

//==============================================================================
PresetData BaseController::BuildSlotStateRecord()
{
    PresetData record;
    const int32_t instrumentKey = mSlots[0].mInstrumentKey;
    record.mId.mInstrumentKey = static_cast<uint32_t>(instrumentKey);
    // Only slot 0 is recorded. An instrument key without descriptors gives a record with an
    // identity and no values.
    if (InstrumentParamDesc* descriptors = FindInstrumentParamDesc(instrumentKey))
    {
        const SlotLookup lookup = GetSlotLookup(0);
        auto add = [&](uint32_t id, const ParameterDescriptor& descriptor) {
            const BaseParameter* parameter = FindParamInSlot(id, lookup);
            if (parameter == nullptr)
                return;
            const ParamValue& value = parameter->GetValue();
            if (value.IsFloat())
            {
                // Values are stored under the descriptor's name rather than the id, so the names
                // are part of the saved format: renaming a descriptor changes the key under which
                // its value is kept.
                record.mParameters[descriptor.mName] = value.GetFloat();
            }
            else
            {
                uint32_t size = 0;
                const auto* bytes = static_cast<const char*>(value.GetData(size));
                // Built from pointer and length, so that zero bytes inside the data are kept.
                record.mStringParameters[descriptor.mName] = std::string(bytes != nullptr ? bytes : "", size);
            }
        };
        // One list mixes both parameter kinds, told apart by a bit in the index. With the bit set,
        // local index 5 means internal descriptor 5; without it, 5 means VST descriptor 5. The bit
        // must be cleared before the index is used on either array.
        for (const uint32_t index : StateSavedDescriptors(*descriptors))
        {
            const uint32_t local = index & ~kInternalParamIdBit;
            if ((index & kInternalParamIdBit) != 0)
                add(MakeInternalParamId(0, local), descriptors->mInternalParamDescriptors[local]);
            else
                add(MakeVstParamId(0, local), descriptors->mVstParamDescriptors[local]);
        }
    }
    if (record.mId.mName.empty() || record.mId.mPackName.empty())
    {
        // In getState this placeholder lasts only when there is no preset manager, since the
        // manager's identity otherwise replaces it.
        record.mId.mName = "STATE";
        record.mId.mPackName = "STATE";
    }
    return record;
}

void BaseController::AddReservedStateKeys(PresetData& record)
{
    // The slot properties belong to the instance, not to a preset: they travel with every state.
    const std::string propertiesKey(kSlotPropertiesStateKey);
    // The block holds one entry per slot in the order of mSlots, and RestoreSlotProperties assigns
    // them back by index.
    std::vector<SlotPropertyMaps> properties;
    for (const SlotRecord& slot : mSlots)
        properties.push_back(slot.mProperties);
    // With nothing to save, the key is removed rather than written empty, which also drops one
    // that came in with the record.
    if (std::all_of(properties.begin(), properties.end(), [](const SlotPropertyMaps& maps) { return maps.IsEmpty(); }))
        record.mStringParameters.erase(propertiesKey);
    else
        record.SetStringParameter(propertiesKey, WriteSlotPropertiesBlock(properties));

    // The MIDI configuration travels with the state whether or not presets are managed.
    if (JuceCorvellLib::MidiConfigManager* midi = GetMidiConfigManager())
    {
        // The standalone application keeps its own MIDI configuration unless the user changed it.
        if (IsRunningInStandalone() && !midi->IsCurrentConfigModified())
            record.mStringParameters.erase(kReservedMidiConfig);
        else
            record.SetStringParameter(kReservedMidiConfig, midi->SaveCurrentConfigToString());
    }

    // The reserved entries describe the preset manager's and the browser's view of the
    // preset; without a preset manager there is nothing to add.
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
    if (presetManager == nullptr)
        return;
    // Written as "1" or "0" in every case, while the entries below exist only when they apply.
    // Restoring acts on "1" alone.
    record.SetStringParameter(kReservedModified, presetManager->IsCurrentPresetModified() ? "1" : "0");

    JuceCorvellLib::PresetBrowserController& browser = presetManager->GetPresetBrowserController();
    // Both conditions must hold: the favourites flag of the preset and view mode 1, which is the
    // mode that restoring this entry selects again.
    if (browser.GetViewMode() == 1 && record.mId.mIsFavorite)
        record.SetStringParameter(kReservedLiked, "1");
    if (JuceCorvellLib::IPlaylistController* playlists = browser.GetPlaylistController())
    {
        const std::string uuid = playlists->GetCurrentEntryUuid();
        // Without a current entry neither playlist key is written, so the name and the uuid travel
        // as a pair.
        if (!uuid.empty())
        {
            record.SetStringParameter(kReservedPlaylist, playlists->GetCurrentPlaylistName());
            record.SetStringParameter(kReservedPlaylistUuid, uuid);
        }
    }
    if (browser.IsStageViewShown())
        record.SetStringParameter(kReservedStageView, "1");
}

void BaseController::RestoreSlotProperties(PresetData& record)
{
    const auto found = record.mStringParameters.find(std::string(kSlotPropertiesStateKey));
    // A state without the block leaves the slots' properties as they are; it does not clear them.
    if (found == record.mStringParameters.end())
        return;
    std::vector<SlotPropertyMaps> restored;
    // The block is read into a separate list first, so a block that fails to read changes no slot.
    if (ReadSlotPropertiesBlock(found->second, restored))
    {
        // A block with fewer entries than there are slots is filled up with default maps, and a
        // longer one is cut. A block of one entry therefore resets the properties of the slots
        // after the first.
        restored.resize(kNbSlots);
        for (uint32_t slot = 0; slot < kNbSlots; ++slot)
            mSlots[slot].mProperties = std::move(restored[slot]);
    }
    else
    {
        CLog::Log("state", kLogWarning, "The slot properties of the state do not read (", found->second.size(),
                  " bytes); the slots keep theirs");
    }
    // Removed whether or not the block was read, and only after its last use above, since erasing
    // ends the iterator.
    record.mStringParameters.erase(found);
}

bool BaseController::ApplyHostState()
{
    PresetData record;
    {
        // The record is copied, not moved: readState still looks up the source of mHostState when
        // the next state arrives. The lock covers only the copy, so a setState on another thread
        // does not wait for the whole restore.
        std::lock_guard<std::mutex> lock(mStateMutex);
        record = mHostState;
    }
    // Before the preset: what it loads may read them.
    RestoreSlotProperties(record);
    const auto midiConfig = record.mStringParameters.find(kReservedMidiConfig);
    // The text is copied before the preset is loaded, because setStateFromPresetData receives the
    // record by reference and edits its strings.
    const std::optional<std::string> storedConfig =
        midiConfig != record.mStringParameters.end() ? std::optional<std::string>(midiConfig->second) : std::nullopt;
    // The mappings are rebuilt once, after the whole state is in; a failed apply must not
    // leave them inert for good.
    bool result = false;
    {
        if (mParamMappingMgr != nullptr)
            mParamMappingMgr->SetRestoringState(true);
        const ScopeExit restored([this] {
            if (mParamMappingMgr != nullptr)
                mParamMappingMgr->SetRestoringState(false);
        });
        result = setStateFromPresetData(record, true);
        // The MIDI configuration is applied even when the preset was refused, and it does not
        // change `result`.
        ApplyHostMidiConfiguration(*this, storedConfig);
    }
    // The connected device shows the restored preset as the loaded one.
    if (mOutputHWManager != nullptr)
        GuardHostCall("ApplyHostState: hardware display", false, [&] {
            JuceCorvellLib::PresetState state;
            state.mPreset = record;
            mOutputHWManager->OnBrowserStateChanged(state, false, true);
            return true;
        });
    // The block above has ended by now, so the restoring flag is already cleared when the mappings
    // hear of the loaded preset.
    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->OnPresetLoaded(0);
    return result;
}

namespace
{

/** Puts the browser back where the state says and takes those entries out of the record. */
void RestoreReservedBrowserEntries(JuceCorvellLib::PresetBrowserController& browser,
                                   std::map<std::string, std::string>& strings)
{
    bool restored = false;
    // The presence of the entry is the signal; its text is not looked at.
    if (strings.erase(kReservedLiked) != 0)
    {
        browser.SetViewMode(1, true);
        restored = true;
    }
    if (const auto playlist = strings.find(kReservedPlaylist); playlist != strings.end())
    {
        JuceCorvellLib::IPlaylistController* playlists = browser.GetPlaylistController();
        // A playlist that has no key on this system is passed over, but its entries are still
        // removed below.
        if (playlists != nullptr && !playlists->GetPlaylistKey(playlist->second).empty())
        {
            playlists->SelectPlaylistByName(playlist->second);
            // If the uuid is not in the playlist, the selection falls back to SelectEntry(0, 0,
            // true). Without a uuid entry only the playlist is selected.
            if (const auto uuid = strings.find(kReservedPlaylistUuid); uuid != strings.end())
                if (!playlists->SelectEntryByUuid(uuid->second))
                    playlists->SelectEntry(0, 0, true);
            restored = true;
        }
        // Both erasures come after the last use of the iterators that point to these entries.
        strings.erase(kReservedPlaylistUuid);
        strings.erase(kReservedPlaylist);
    }
    if (const auto stage = strings.find(kReservedStageView); stage != strings.end())
    {
        // Any text other than "1" switches the stage view off, and that too counts as a restored
        // browser.
        browser.RestoreStageView(stage->second == "1");
        strings.erase(stage);
        restored = true;
    }
    // Also called with false, so each restore replaces the mark left by the one before.
    browser.SetRestoredFromState(restored);
}

/** The controller name that earlier versions stored, as this version names it. */
std::string CurrentControllerName(const std::string& stored)
{
    static const std::pair<const char*, const char*> kRenamed[] = {
        { "Marvox 25", "Marvox" },         { "Marvox 49", "Marvox" },     { "Marvox 61", "Marvox" },
        { "Marvox 88", "Marvox" },         { "Marvox 3", "Marvox mk3" },  { "Marvox mk3", "Marvox mk3" },
        { "Marvox mkII 88", "Marvox mkII" }, { "Quillo mkII", "Quillo mkII" }, { "quillo MKII", "Quillo mkII" },
        { "quillo", "Quillo" },            { "Quillo", "Quillo" },        { "quillo 3", "Quillo 3" },
    };
    // The match is exact and case-sensitive, which is why spellings that differ only in case have
    // rows of their own. A name without a row is returned unchanged.
    for (const auto& [from, to] : kRenamed)
        if (stored == from)
            return to;
    return stored;
}

/** The MIDI configuration of a restored state: the stored one, or (outside the standalone
    application) the configurations of the controller the state names. */
void ApplyHostMidiConfiguration(BaseController& controller, const std::optional<std::string>& storedConfig)
{
    JuceCorvellLib::MidiConfigManager* midi = controller.GetMidiConfigManager();
    if (midi == nullptr)
        return;
    if (storedConfig && !storedConfig->empty())
    {
        // A stored configuration settles the matter: even when it does not load, nothing below is
        // tried in its place.
        if (!midi->LoadCurrentConfigFromString(*storedConfig))
            CLog::Log("state", kLogWarning, "The MIDI configuration of the state was not applied");
        return;
    }
    if (controller.IsRunningInStandalone())
        return;

    // The initial configuration is selected first, when there is one, and the controller's own is
    // selected after it. Reversing the two would let the initial one replace the controller's
    // choice.
    if (!midi->GetInitialConfigKey().name.empty())
    {
        midi->SelectConfig(midi->GetInitialConfigKey());
        midi->NotifyConfigChanged();
    }

    std::string name;
    if (const auto id = controller.GetReservedInternalParamId(kReservedInternalMidiControllerName, 0))
    {
        const ParamValue& value = controller.GetParamInterface(*id).GetValue();
        if (!value.IsFloat())
        {
            uint32_t size = 0;
            const auto* bytes = static_cast<const char*>(value.GetData(size));
            // The data may or may not carry a terminating zero. The length is bounded by `size`,
            // so 8 bytes that begin with "Pad" and a zero give "Pad".
            if (bytes != nullptr)
                name.assign(bytes, strnlen(bytes, size));
        }
    }
    CLog::Log("state", kLogNotice, "Midi controller saved in state ", name);
    // Translated before any use, because the selection, the saved controller state and the label
    // search below all work with the current name.
    name = CurrentControllerName(name);

    midi->SelectControllerConfig(name);
    if (OutputMidiManager* output = controller.GetOutputMidiManager())
        output->SaveControllerState(name);
    CLog::Log("state", kLogNotice, "Reset the midi controller config to ", name, " for state except for standalone");

    if (const auto id = controller.GetReservedInternalParamId(kReservedInternalMidiController, 0))
    {
        const std::vector<std::string>& labels = controller.GetParamDescriptor(*id).GetItemList().mItems;
        const auto found = std::find(labels.begin(), labels.end(), name);
        // A name that is not among the labels leaves the parameter unchanged, although its
        // configuration was already selected above.
        if (found != labels.end())
        {
            const size_t index = static_cast<size_t>(found - labels.begin());
            // The position is scaled to 0 to 1: the last of 4 labels gives 3 / 3 = 1, the second 1
            // / 3. A single label gives 0, which avoids dividing by zero.
            const float value = labels.size() > 1 ? static_cast<float>(index) / static_cast<float>(labels.size() - 1) : 0.0f;
            controller.SetParamValue(ChangeSource::kShell, *id, ParamValue(value));
        }
    }
}

} // namespace

bool BaseController::setStateFromPresetData(PresetData& preset, bool honourModified)
{
    CLog::Log("state", kLogInfo, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [setStateFromPresetData] ");
    PresetManager* presetManager = GetOwnPresetManager();
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // Refused before the flag is raised or the record edited, so a refusal leaves both as they
    // were.
    if (presets == nullptr || presets->UsesRefusedInstrument(preset))
        return false;

    // Cleared on every way out: a flag left set would keep the audio path silent for good.
    mRestoringState.store(true, std::memory_order_release);
    const ScopeExit restored([this] { mRestoringState.store(false, std::memory_order_release); });

    auto& strings = preset.mStringParameters;
    // Only a host state restores slot properties (ApplyHostState); a preset file that carries
    // the block must not redirect the instance's folders or choices.
    strings.erase(std::string(kSlotPropertiesStateKey));
    RestoreReservedBrowserEntries(presets->GetPresetBrowserController(), strings);
    const auto modified = strings.find(kReservedModified);
    bool marked = false;
    // The entry is taken out here, but the mark itself is set only at the end, after the load and
    // the refresh from the preset's file. Default presets pass false for honourModified and so
    // never reopen as edited.
    if (honourModified && modified != strings.end() && modified->second == "1" && IsInitialized())
    {
        strings.erase(modified);
        marked = true;
    }

    bool result = true;
    // The load runs only when the active manager is the controller's own. With another manager
    // `result` stays true and only the steps on `presets` take place.
    if (presetManager != nullptr && presets == presetManager)
    {
        // A restored state never waits for a load that was under way.
        presetManager->ClearLoadFlags();
        JuceCorvellLib::PresetLoadRequest request;
        request.mPart = 0;
        request.mReadOption = 1;
        request.mInstrumentKey = kProductInstrumentKey;
        request.mAsync = 0;
        result = presetManager->LoadPresetAndFinish(preset, request);
    }
    // Runs after a failed load as well; only following the preset's file depends on `result`.
    presets->ReplaceCurrentPresetChildren(preset);
    // The record keeps the values; what describes the preset is its file's, as the file is now.
    // A preset whose file is gone (deleted, or renamed since the record was written) shows as
    // unsaved, so that a save asks where to put it.
    if (result)
        presets->GetPresetBrowserController().FollowLoadedPresetFile();

    // The project was saved with unsaved preset edits: it reopens showing them as such.
    if (marked)
        presets->MarkCurrentPresetModified();

    CLog::Log("state", kLogInfo, "Out : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [setStateFromPresetData] ");
    return result;
}

//==============================================================================
bool BaseController::InitDefaultPreset(const std::string& bank)
{
    std::string root = JuceCorvellLib::GetPresetsRootFolder();
    std::string path = FindDefaultPresetPath("Keystrand", root, "presets.featured.xml", bank);
    // The factory presets may ship in the bundle rather than below the data root.
    if (const std::string bundled = JuceCorvellLib::GetBundledPresetsFolder(); path.empty() && !bundled.empty())
    {
        path = FindDefaultPresetPath("Keystrand", bundled, "presets.featured.xml", bank);
        // The root changes together with the path: the search may return a path relative to the
        // folder it was given, and LoadDefaultPresetFile joins the two again.
        root = bundled;
    }
    CLog::Log("state", kLogInfo, "[InitDefaultPreset] Bank:", bank, " Preset:", path);
    // An empty path fails there with a log entry, and mDefaultPreset keeps its earlier content.
    return LoadDefaultPresetFile(path, root, mDefaultPreset);
}

void BaseController::LoadMonoStereoDefault(const ParamValue& value)
{
    const bool isFloat = value.IsFloat();
    // A value that is not a float becomes -1, which matches none of the accepted values.
    const float v = isFloat ? value.GetFloat() : -1.0f;
    // Exact comparison works because 0, 0.5 and 1 have exact float forms. 0 is accepted only for
    // host family 10; elsewhere it ends in the warning below.
    const bool counts = isFloat && (v == 1.0f || v == 0.5f || (mHostFamily == 10 && v == 0.0f));
    if (!counts)
    {
        CLog::Log("preset", kLogWarning,
                  "Unknown value sent to message eLoadMonoStereoDefaultPreset in BaseController, will not load a default preset.");
        return;
    }
    // A state from the host takes precedence, even when it is stored but not yet applied. The
    // acquire pairs with the release store in setState.
    if (mStateWasSet.load(std::memory_order_acquire))
        return;
    // The banks are listed in order of preference and the first that loads wins: 0.5 tries
    // MonoToStereo, then Stereo, then Factory.
    std::vector<const char*> banks;
    if (v == 1.0f)
        banks = { "Mono", "Factory" };
    else if (v == 0.5f)
        banks = { "MonoToStereo", "Stereo", "Factory" };
    else
        banks = { "Stereo", "Factory" };
    // Stays empty when no bank loads. mDefaultPreset then still holds what it had before, and that
    // is what is applied below.
    std::string loaded;
    for (const char* bank : banks)
        if (InitDefaultPreset(bank))
        {
            loaded = bank;
            break;
        }
    CLog::Log("state", kLogInfo, "[loadMonoStereoDefault] Bank:", loaded, " Preset:", mDefaultPreset.mId.mName);
    ApplyDefaultVariation(v);
    // A copy is passed on because setStateFromPresetData edits the record it receives.
    PresetData preset = mDefaultPreset;
    setStateFromPresetData(preset, false);
}

// Searches in falling priority: the bank's default preset, the featured list, then a file in the
// bank's factory folder. The last two results are relative to presetRootFolder, with "/" as
// separator. A missing or unreadable list ends the search with an empty result; only a list
// without a match leads on to the folder.
std::string BaseController::FindDefaultPresetPath(const std::string& productName, const std::string& presetRootFolder,
                                                  const std::string& featuredListFileName, const std::string& bank)
{
    namespace fs = std::filesystem;
    if (productName.empty())
        return {};
    std::error_code error;

    // The user's own default first, then one the bundle ships.
    for (const std::string& userDefault :
         { JuceCorvellLib::GetDefaultPresetPath(bank), JuceCorvellLib::GetBundledDefaultPresetPath(bank) })
        if (!userDefault.empty() && fs::exists(Utf8ToPath(userDefault), error))
            return userDefault;

    // Both names are joined to the root below, so each must be a single plain component and cannot
    // lead out of it.
    if (presetRootFolder.empty() || !IsSafePathComponent(productName) || !IsSafePathComponent(featuredListFileName))
        return {};
    // Resolves links and dot segments and accepts parts that do not exist, so the later
    // containment checks start from a normalised root.
    const fs::path root = fs::weakly_canonical(Utf8ToPath(presetRootFolder), error);
    if (error)
        return {};
    const fs::path featured = fs::weakly_canonical(root / Utf8ToPath(productName) / Utf8ToPath(featuredListFileName), error);
    if (error || !fs::exists(featured, error))
        return {};

    xml_tools::Document document;
    std::string text;
    // A list that cannot be read or parsed names no default at all (the reader raises its
    // parse errors).
    try
    {
        if (!xml_tools::LoadDocument(ToGenericPath(featured), document, text))
            return {};
    }
    catch (const std::exception& e)
    {
        CLog::LogError("state", "Featured presets list not read: ", e.what());
        return {};
    }
    {
        // The container instrument's own list names its default first, whatever the bank.
        std::string containerName =
            JuceCorvellLib::GetInstrumentFullName(JuceCorvellLib::kContainerKeySecondGeneration, false);
        // Trailing blanks are cut, since a padded name would never equal productName.
        while (!containerName.empty() && containerName.back() == ' ')
            containerName.pop_back();
        const bool isContainerProduct = !containerName.empty() && productName == containerName;
        const auto* top = document.first_node();
        for (const auto* item = top != nullptr ? top->first_node("item") : nullptr; item != nullptr;
             item = item->next_sibling("item"))
        {
            const auto* attribute = item->first_attribute("path");
            if (attribute == nullptr)
                continue;
            // Built with the stated length, so the attribute's text need not end in a zero.
            std::string path(attribute->value(), attribute->value_size());
            // Entries may use either separator; the split below knows only "/".
            std::replace(path.begin(), path.end(), '\\', '/');
            // The browser's form of an entry starts below the root with a "/": the default is
            // the same file, named relative to the root.
            if (!path.empty() && path.front() == '/')
                path.erase(0, 1);
            // A featured entry names a file below the presets root; anything else is skipped.
            if (!IsInsideRoot(root, path))
                continue;
            // For the container, the first entry that passes the root check is the answer.
            if (isContainerProduct)
                return path;
            std::vector<std::string> parts;
            std::stringstream split(path);
            for (std::string part; std::getline(split, part, '/');)
                parts.push_back(part);
            // The path is read as product, folder, bank, file: "P/Factory/Mono/A" splits into four
            // parts and matches bank "Mono" at index 2. The second part is not compared. With an
            // empty bank the product's first entry is enough.
            if (parts.size() >= 2 && parts[0] == productName && (bank.empty() || (parts.size() >= 3 && parts[2] == bank)))
                return path;
        }
    }

    // An empty bank means the folder "Factory" inside the product's "Factory" folder.
    const std::string bankFolder = bank.empty() ? std::string("Factory") : bank;
    // The bank comes from the caller and is about to become part of a path, so it gets the same
    // check as the other names.
    if (!IsSafePathComponent(bankFolder))
        return {};
    const fs::path folder = root / Utf8ToPath(productName) / "Factory" / Utf8ToPath(bankFolder);
    if (!fs::is_directory(folder, error))
        return {};
    // The iteration order is unspecified, so with several files in the folder the choice among
    // them is not fixed. If the folder cannot be opened, the loop does not run and the result is
    // empty.
    for (const auto& entry : fs::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        // Subfolders and hidden files such as .DS_Store are passed over.
        if (entry.is_regular_file(error) && (name.size() < 2 || name[0] != '.'))
            return productName + "/Factory/" + bankFolder + "/" + name;
    }
    return {};
}

bool BaseController::LoadDefaultPresetFile(const std::string& path, const std::string& presetRootFolder,
                                           PresetData& record)
{
    namespace fs = std::filesystem;
    if (path.empty())
    {
        CLog::LogError("init", "Load default preset failed - init preset path empty");
        return false;
    }
    std::string tried = path;
    // An absolute path, as a default preset lookup may return, is opened as given and the root
    // plays no part.
    if (!Utf8ToPath(path).is_absolute())
    {
        // Relative paths belong below the presets root, never to the current directory.
        std::error_code error;
        const fs::path root = fs::weakly_canonical(Utf8ToPath(presetRootFolder), error);
        // With root "/p", "X/Factory/a" becomes "/p/X/Factory/a". A path that leaves the root, or
        // an empty root, gives an empty string, which is then reported as a file not found.
        tried = (!presetRootFolder.empty() && !error && IsInsideRoot(root, path)) ? presetRootFolder + "/" + path
                                                                                    : std::string();
    }
    std::ifstream file;
    if (!tried.empty())
        file.open(Utf8ToPath(tried), std::ios::binary);
    if (!file.is_open())
    {
        CLog::LogError("init", "Load preset failed [File not found] ", "\n[LOG] ## initPresetPath = ", path,
                       "\n[LOG] ## path = ", tried, "\n[LOG] ## presetDBFolder = ", presetRootFolder);
        return false;
    }
    try
    {
        // Parsed into a local record first, so a broken file leaves the caller's record as it was.
        PresetData parsed;
        PresetData::FromTextArchive(parsed, file);
        parsed.Normalise();
        record = std::move(parsed);
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError("init", "Read preset failed : ", e.what(), " ", "\n[LOG] ## initPresetPath = ", path,
                       "\n[LOG] ## path = ", tried);
    }
    return false;
}

} // namespace Corvell::WrapperLib

namespace Corvell::WrapperLib
{

bool IsSafePathComponent(const std::string& name) noexcept
{
    return IsSafeFileName(name);
}

bool IsInsideRoot(const std::filesystem::path& root, const std::string& relative)
{
    const std::filesystem::path path = Utf8ToPath(relative);
    // An absolute path is refused before the join, because joining it with "/" would discard the
    // root altogether. An empty one would name the root itself rather than something below it.
    if (relative.empty() || path.is_absolute())
        return false;
    // The containment test runs on the joined path, so dot segments in `relative` are judged by
    // where they lead from the root.
    return IsPathInside(root / path, root);
}

} // namespace Corvell::WrapperLib
