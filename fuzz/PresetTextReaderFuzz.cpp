// The direct reader and writer of the preset text form against the archive library: what the
// direct reader takes, the library reads alike; what the library reads, the direct writer
// writes byte for byte as the library does, and what of that the direct reader takes it reads
// back alike.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetTextReader.h"
#include "jucecorvelllib/src/Preset/PresetTextWriter.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace
{
using Corvell::JuceCorvellLib::PresetData;

std::optional<PresetData> LibraryRead(const std::string& bytes)
{
    try
    {
        std::istringstream in(bytes);
        PresetData preset;
        PresetData::FromTextArchive(preset, in);
        return preset;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::string LibraryWrite(PresetData preset)
{
    std::ostringstream out;
    PresetData::ToTextArchive(out, preset);
    return out.str();
}

/** The record as the library writes it, with the metadata the members are read from. */
std::string Shown(const PresetData& preset)
{
    std::string shown = LibraryWrite(preset);
    for (const auto& [key, value] : preset.mId.mMetadata)
        shown += "|" + key + "=" + value;
    return shown;
}

void Expect(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "PresetTextReaderFuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    KeystrandFuzz::StartProcess();
    const std::string bytes = KeystrandFuzz::Bytes(data, size);

    const std::optional<PresetData> library = LibraryRead(bytes);
    PresetData direct;
    if (PresetTextReader::Read(bytes, direct))
    {
        Expect(library.has_value(), "the direct reader took a text the library refuses");
        Expect(Shown(direct) == Shown(*library), "the two readers read different records");
    }
    if (library)
    {
        PresetData copy = *library;
        std::string written;
        Expect(PresetTextWriter::Write(copy, written), "the direct writer declined");
        Expect(written == LibraryWrite(*library), "the two writers wrote different texts");
        // The direct reader may decline even the written form (a float below the normal ones).
        const std::optional<PresetData> libraryBack = LibraryRead(written);
        Expect(libraryBack.has_value(), "the library refused the written form");
        PresetData back;
        if (PresetTextReader::Read(written, back))
            Expect(Shown(back) == Shown(*libraryBack), "the readers read the written form differently");
    }
    return 0;
}
