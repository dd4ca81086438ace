// Preset archives from a stream: the whole record, the identifier-only reader, the
// favourite side record and the preset manager's edited state.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetState.h"

#include <sstream>

namespace
{

template <class Record>
void ReadRecord(const std::string& bytes)
{
    try
    {
        std::istringstream in(bytes);
        Record record;
        Corvell::JuceCorvellLib::PresetTextIArchive archive(in);
        archive >> record;
    }
    catch (const std::exception&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    KeystrandFuzz::StartProcess();
    const std::string bytes = KeystrandFuzz::Bytes(data, size);
    try
    {
        std::istringstream in(bytes);
        PresetData preset;
        PresetData::FromTextArchive(preset, in);
        preset.Normalise();
    }
    catch (const std::exception&)
    {
    }
    ReadRecord<PresetDataParseHelper>(bytes);
    ReadRecord<PresetDataFactoryModified>(bytes);
    ReadRecord<PresetState>(bytes);
    return 0;
}
