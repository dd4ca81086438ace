// The factory sample check of imported presets: the first byte picks the sample slot or the
// preview slot, the rest is the sample parameter's value as an imported preset carries it.
// Whatever the value, nothing may be written outside the factory and user sample folders.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/debug/FactorySamples.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t CountEntries(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        ++count;
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    static const fs::path root = KeystrandFuzz::FreshFolder("factory-samples");
    static const fs::path outside = KeystrandFuzz::FreshFolder("factory-samples-outside");
    if (size == 0)
        return 0;

    FactorySampleFolders folders;
    folders.mFactoryInstrumentFolder = root / "Keystrand";
    folders.mFactorySampleFolder = folders.mFactoryInstrumentFolder / "data" / "sample" / "Keystrand";
    folders.mUserSampleFolder = root / "user" / "sample" / "Keystrand";
    WriteFile(folders.mFactorySampleFolder / "Keys" / "Found.wav", "same");
    WriteFile(folders.mUserSampleFolder / "Mine" / "Found.wav", "same");
    WriteFile(folders.mUserSampleFolder / "Corvell" / "Sub" / "Copied.wav", "copy");
    // A link out of the factory folder, and a user file that would be copied through it.
    WriteFile(folders.mUserSampleFolder / "Corvell" / "Out" / "Planted.wav", "planted");
    std::error_code error;
    fs::create_directories(folders.mFactorySampleFolder / "Corvell", error);
    fs::create_directory_symlink(outside, folders.mFactorySampleFolder / "Corvell" / "Out", error);

    SampleHelper helper;
    helper.mSamples = {{"Sample", (data[0] & 1) != 0 ? 1 : 0}};
    PresetData preset;
    preset.mId.mName = "Fuzzed";
    preset.mId.mInstrumentKey = 82;
    preset.mStringParameters["Sample"] = KeystrandFuzz::Bytes(data + 1, size - 1);
    bool changed = false;
    ResolveFactorySamples(preset, helper, folders, changed);

    if (CountEntries(outside) != 0)
        std::abort();
    KeystrandTest::RemoveTestPath(root);
    return 0;
}
