// The direct reader of a preset's identifier against the archive reader: whatever bytes the
// direct reader takes (or throws on), the archive reader must read to the same members.

#include "fuzz/support/FuzzHost.h"

#include "tests/jucecorvelllib/Preset/record/PresetIdComparison.h"

#include <cstdlib>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace PresetRecordTest;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const IdReading direct = ReadIdDirectly(bytes);
    if (!direct.taken && !direct.threw)
        return 0;
    const IdReading archive = ReadIdThroughArchive(bytes);
    if (!(archive == direct))
    {
        std::cerr << "direct: " << direct.taken << direct.threw << ' ' << direct.fields << "\narchive: " << archive.taken
                  << archive.threw << ' ' << archive.fields << '\n';
        std::abort();
    }
    return 0;
}
