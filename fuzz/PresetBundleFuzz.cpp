// Preset bundles: a whole bundle file, or (for inputs that are not a zip) one member of a
// bundle, packed into a well-formed zip so that the member reader sees every mutation.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "tests/support/TestEnvironment.h"
#include "ziptool/src/ZipFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    namespace fs = std::filesystem;
    static const fs::path destination = KeystrandFuzz::FreshFolder("imported");
    const std::string bytes = KeystrandFuzz::Bytes(data, size);

    fs::path bundle;
    if (bytes.rfind("PK\x03\x04", 0) == 0)
    {
        bundle = KeystrandFuzz::WriteInputFile("Input.bundle", bytes);
    }
    else
    {
        Corvell::zip::ZipFile zip([](std::tm& time) {
            time = std::tm{};
            time.tm_year = 120;
            time.tm_mday = 1;
            return true;
        });
        std::istringstream member(bytes);
        if (!zip.AddFile("Bank/Preset", member))
            return 0;
        std::ostringstream packed;
        zip.Write(packed);
        bundle = KeystrandFuzz::WriteInputFile("Member.bundle", packed.str());
    }

    try
    {
        std::vector<PresetData> presets;
        std::vector<PresetDataId> failures;
        Import(bundle, presets, failures, nullptr, destination);
    }
    catch (const std::exception&)
    {
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(destination, ignored))
        KeystrandTest::RemoveTestPath(entry.path());
    return 0;
}
