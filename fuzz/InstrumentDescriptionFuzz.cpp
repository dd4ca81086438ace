// The instrument description: each input is a new description file read by a new loader
// under a new instrument key (the loader reads a path once per process).

#include "fuzz/support/FuzzHost.h"

#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"

#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = KeystrandFuzz::FreshFolder("description");
    static std::int32_t key = 100000;
    ++key;
    const auto path = KeystrandFuzz::WriteInputFile("description" + std::to_string(key) + ".xml",
                                                    KeystrandFuzz::Bytes(data, size));
    Corvell::WrapperLib::ContentLoader loader(key, true, {});
    loader.Load(path.string(), "FuzzHost");
    KeystrandTest::RemoveTestPath(path);
    return 0;
}
