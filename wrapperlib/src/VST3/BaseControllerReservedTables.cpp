// The controller's two reserved-parameter sets, the MIDI preference files of the slots beyond
// the first, and the debug copies of host states.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"

#include "pluginterfaces/base/ibstream.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

/** Debug copies only when "state" logs at debug level. */
bool StateDumpsEnabled() noexcept
{
    CLog* log = CLog::GetInstance();
    return log->IsActive() && log->IsLogEnabled("state", kLogDebug);
}

/** The dump's path in the log folder; empty (logged) when there is none or the name could
    climb out of it. The host's working directory is never used. */
std::filesystem::path DumpPath(const std::string& fileName)
{
    std::string folder;
    if (!IsSafeFileName(fileName) || !GetKnownFolderPath(KnownFolder::Logs, folder) || folder.empty())
    {
        CLog::LogError("state", "No log folder for the state dump ", fileName);
        return {};
    }
    std::error_code ignored;
    std::filesystem::create_directories(Utf8ToPath(folder), ignored);
    return Utf8ToPath(folder) / Utf8ToPath(fileName);
}

/** The dump file, open for writing; closed when dumps are off or have no place. */
std::ofstream OpenStateDump(const std::string& fileName)
{
    if (!StateDumpsEnabled())
        return {};
    const std::filesystem::path path = DumpPath(fileName);
    if (path.empty())
        return {};
    return std::ofstream(path, std::ios::binary);
}

} // namespace

//==============================================================================
// The two sets

const ReservedParamTable& BaseController::GetLookupReservedTable() const noexcept
{
    return GetStagingMode() == 1 ? mStagingReserved : mLiveReserved;
}

void BaseController::ExchangeReservedTables(uint32_t slot, bool exchange)
{
    if (exchange)
        mLiveReserved.ExchangeSlot(mStagingReserved, slot);
}

//==============================================================================
// MIDI preference files

std::string BaseController::GetInstrumentDisplayName(int32_t instrumentKey, bool numbered) const
{
    if (instrumentKey < 0)
        return {};
    // The suffix that separates a generation is a blank: without the generation it would end the
    // name, and the name also makes folder and file names, which never end in a blank.
    std::string name = JuceCorvellLib::GetInstrumentFullName(static_cast<uint32_t>(instrumentKey), numbered);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

void BaseController::FillSlotControllerParamsFromMidiPrefs(int32_t key0, int32_t key, ReservedParamTable& set,
                                                           uint32_t slot, const std::string& folder)
{
    std::string dataRoot;
    std::vector<MidiPrefsCandidate> candidates;
    if (GetKnownFolderPath(KnownFolder::DataRoot, dataRoot))
        candidates = GetMidiPrefsCandidates(Utf8ToPath(dataRoot), folder, GetInstrumentDisplayName(60, true));
    WrapperLib::FillSlotControllerParamsFromMidiPrefs(set, key0, key, slot, candidates);
}

//==============================================================================
// State dumps

void BaseController::DumpStateStream(IBStream* stream, const std::string& fileName)
{
    if (stream == nullptr)
        return;
    std::ofstream file = OpenStateDump(fileName);
    if (!file.is_open())
        return;

    int64 position = 0;
    int64 end = 0;
    if (stream->tell(&position) != kResultOk || stream->seek(0, IBStream::kIBSeekEnd, &end) != kResultOk || end == 0)
    {
        CLog::LogError("state", "Error when writing file to stream");
        stream->seek(position, IBStream::kIBSeekSet, nullptr);
        return;
    }
    stream->seek(position, IBStream::kIBSeekSet, nullptr);
    const int64 size = end - position;
    if (size > 0 && size <= kMaxStateStreamSize)
    {
        std::vector<char> bytes(static_cast<size_t>(size));
        int32 read = 0;
        if (stream->read(bytes.data(), static_cast<int32>(size), &read) == kResultOk && read > 0)
            file.write(bytes.data(), read);
    }
    stream->seek(position, IBStream::kIBSeekSet, nullptr);
}

void BaseController::DumpStateArchive(const JuceCorvellLib::PresetData& state, const std::string& fileName)
{
    std::ofstream file = OpenStateDump(fileName);
    if (!file.is_open())
        return;
    try
    {
        JuceCorvellLib::PresetData copy = state;
        JuceCorvellLib::PresetData::ToTextArchive(file, copy);
    }
    catch (const std::exception& error)
    {
        CLog::LogError("state", "State dump not written: ", fileName, " : ", error.what());
    }
}

} // namespace Corvell::WrapperLib
