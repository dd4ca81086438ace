// A store pack's pack file, which arrives inside the pack's archive: read as the store reads it
// to tell a preview from a full download, then rewritten.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Tonebazaar/PresetPackFile.h"

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeystrandFuzz::StartProcess();
    static const std::filesystem::path file = KeystrandFuzz::FreshFolder("PresetPackFile") / "Pack.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto pack = Corvell::JuceCorvellLib::ReadPresetPackFile(file);
    pack.is_preview = !pack.is_preview;
    Corvell::JuceCorvellLib::WritePresetPackFile(file, pack);
    return 0;
}
