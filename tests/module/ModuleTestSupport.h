#pragma once

/** What the module tests share: the bundles they run against, one loaded module per bundle for
    the whole process, and small host-side helpers.

    Every suite is parameterised by BundleUnderTest, so the same checks run against the fixture
    module and, when it is built, the product's module:
    @code
    class FactoryTest : public ModuleTest {};
    TEST_P(FactoryTest, ListsTwoClasses) { auto* factory = Module().GetFactory(); ... }
    KEYSTRAND_INSTANTIATE_MODULE_TEST(FactoryTest);
    @endcode
*/

#include "tests/support/TestEnvironment.h"
#include "tools/modulehost/ModuleLoader.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{

struct BundleUnderTest
{
    std::string name;                  ///< gtest-friendly: "Fixture", "Product"
    std::filesystem::path bundle;      ///< the .vst3 folder
    bool isProduct = false;            ///< the product's module (the stand-in engine renders)
};

/** The bundles built with this test program. */
std::vector<BundleUnderTest> BundlesUnderTest();

/** The module of `bundle`, loaded on first use and kept until the end of the test program. */
Corvell::Tools::ModuleLoader& LoadedModule(const BundleUnderTest& bundle);

/** The names of the defined symbols in the dynamic symbol table of an ELF shared library. */
std::set<std::string> ReadExportedSymbols(const std::filesystem::path& library);

/** The bytes written so far into a Steinberg::MemoryStream (or any IBStream that can seek). */
std::string ReadAllBytes(Steinberg::IBStream& stream);

/** A new memory stream holding `bytes`, positioned at its start (one reference). */
Steinberg::IBStream* MakeStream(const std::string& bytes);

/** What a command run through the shell printed (standard output and error) and its exit
    status (-1 when it did not exit). */
struct CommandRun
{
    int exitCode = -1;
    std::string output;
};

CommandRun RunCommand(const std::string& command);

/** `text` as one word for the shell. */
std::string ShellQuoted(const std::string& text);

/** Waits, up to `limit`, until `condition` holds; whether it did. */
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/** A stream that refuses every read and write, counting the writes. */
class RefusingStream : public Steinberg::IBStream
{
public:
    Steinberg::tresult PLUGIN_API read(void*, Steinberg::int32, Steinberg::int32* read) override
    {
        if (read != nullptr)
            *read = 0;
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API write(void*, Steinberg::int32, Steinberg::int32* written) override
    {
        ++writes;
        if (written != nullptr)
            *written = 0;
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64, Steinberg::int32, Steinberg::int64*) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64*) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    int writes = 0;
};

class ModuleTest : public ::testing::TestWithParam<BundleUnderTest>
{
protected:
    Corvell::Tools::ModuleLoader& Module() { return LoadedModule(GetParam()); }
    Steinberg::IPluginFactory* Factory() { return Module().GetFactory(); }
};

} // namespace KeystrandTest

#define KEYSTRAND_INSTANTIATE_MODULE_TEST(suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(Bundles, suite, ::testing::ValuesIn(::KeystrandTest::BundlesUnderTest()),       \
                             [](const ::testing::TestParamInfo<::KeystrandTest::BundleUnderTest>& info) {    \
                                 return info.param.name;                                                   \
                             })

namespace KeystrandTest
{
/** Test names in failure messages, instead of the record's bytes. */
inline void PrintTo(const BundleUnderTest& bundle, std::ostream* out)
{
    *out << bundle.name << " (" << bundle.bundle.string() << ")";
}
} // namespace KeystrandTest
