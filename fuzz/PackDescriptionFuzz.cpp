// The pack description file ("<pack>_info.yml"): any bytes parsed, and read as a file. What
// parses must survive writing and parsing again unchanged.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/debug/PackDescriptionFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    static const auto path = KeystrandFuzz::WriteInputFile("Fuzz_info.yml", {});
    const std::string bytes = KeystrandFuzz::Bytes(data, size);
    std::string error;
    if (const std::optional<PackDescription> description = ParsePackDescription(bytes, error))
    {
        std::string again;
        const std::optional<PackDescription> back = ParsePackDescription(FormatPackDescription(*description), again);
        // The writer's own output always reads back: the hosts and counts it writes come from
        // the description, so only the preset count can disagree, and it is written from the list.
        if (!back || !(*back == *description))
            std::abort();
    }
    KeystrandFuzz::WriteInputFile("Fuzz_info.yml", bytes);
    (void) ReadPackDescriptionFile(path.string());
    return 0;
}
