// A slot's preferences file, read as initialize reads it.

#include "fuzz/support/FuzzHost.h"

#include "wrapperlib/src/Params/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    static const auto path = KeystrandFuzz::WriteInputFile(std::string(Preferences::kFileName), {});
    KeystrandFuzz::WriteInputFile(std::string(Preferences::kFileName), KeystrandFuzz::Bytes(data, size));
    Preferences preferences;
    preferences.Place(path.parent_path().string(), {});
    (void) preferences.Load();
    return 0;
}
