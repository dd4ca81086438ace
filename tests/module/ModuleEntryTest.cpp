/*
 * Checks a built module from the outside: the symbols it exports, how its entry and exit calls
 * count, the files in its bundle, and loading it again. Most tests use the shared module of the
 * bundle under test, so a test that changes its entry count has to put it back. The last test
 * needs no built bundle and feeds the loader broken ones made in a temporary folder.
 */
#include "tests/module/ModuleTestSupport.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace KeystrandTest
{
namespace
{

const std::set<std::string> kEntryPoints = { "GetPluginFactory", "ModuleEntry", "ModuleExit", "InitDll", "ExitDll" };
const std::set<std::string> kVst2EntryPoints = { "VSTPluginMain", "MAIN" };

class ModuleEntryTest : public ModuleTest
{
};

TEST_P(ModuleEntryTest, ExportsOnlyItsEntryPoints)
{
    const std::set<std::string> exported = ReadExportedSymbols(Module().GetLibraryPath());
    ASSERT_FALSE(exported.empty()) << "no dynamic symbols read from " << Module().GetLibraryPath();

    for (const std::string& name : kEntryPoints)
        EXPECT_TRUE(exported.count(name)) << name << " is not exported";
    // The VST2 entry comes as a pair or not at all.
    EXPECT_EQ(exported.count("VSTPluginMain"), exported.count("MAIN"));
    // The loop above finds missing names, this one finds extra ones; the VST2 names are allowed
    // but not required.
    for (const std::string& name : exported)
        EXPECT_TRUE(kEntryPoints.count(name) || kVst2EntryPoints.count(name)) << "unexpected export " << name;
}

TEST_P(ModuleEntryTest, EntryPointsResolveThroughTheLoader)
{
    for (const std::string& name : kEntryPoints)
        EXPECT_NE(Module().FindSymbol(name.c_str()), nullptr) << name;
}

TEST_P(ModuleEntryTest, InitAndExitOnlyCount)
{
    using Function = bool (*)();
    auto initDll = reinterpret_cast<Function>(Module().FindSymbol("InitDll"));
    auto exitDll = reinterpret_cast<Function>(Module().FindSymbol("ExitDll"));
    auto moduleExit = reinterpret_cast<Function>(Module().FindSymbol("ModuleExit"));
    auto moduleEntry = reinterpret_cast<bool (*)(void*)>(Module().FindSymbol("ModuleEntry"));
    // The pointers are called below, so a missing symbol has to end the test here.
    ASSERT_TRUE(initDll && exitDll && moduleExit && moduleEntry);

    // The loader entered once: InitDll/ExitDll and ModuleEntry/ModuleExit share that count.
    EXPECT_TRUE(initDll());
    // From the loader's 1, the call above makes the count 2 and this one 3; the next three exits
    // take it to 2, 1 and 0.
    EXPECT_TRUE(moduleEntry(Module().GetHandle()));
    EXPECT_TRUE(exitDll());
    EXPECT_TRUE(moduleExit());
    EXPECT_TRUE(exitDll()) << "back to zero";
    EXPECT_FALSE(exitDll()) << "one exit more than entries";
    EXPECT_FALSE(moduleExit());
    // Three entries answer the three exits made since the count was 1, the two refused ones
    // included: 0, -1, -2, then -1, 0, 1. The module is shared, so later tests and the final
    // unload depend on this balance.
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(initDll()) << "count restored to the loader's one entry";

    // Counting creates and destroys nothing: the factory is still the one the loader holds.
    auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()>(Module().FindSymbol("GetPluginFactory"));
    Steinberg::IPluginFactory* factory = getFactory();
    EXPECT_EQ(factory, Factory());
    // GetPluginFactory hands out a reference of its own, which is given back here; the loader
    // keeps its own.
    factory->release();
}

TEST_P(ModuleEntryTest, BundleHoldsModuleResourcesAndEngine)
{
    const std::filesystem::path bundle = GetParam().bundle;
    const std::filesystem::path binaries = bundle / "Contents" / "x86_64-linux";
    // The library is named after the bundle: Name.vst3 must hold Name.so.
    EXPECT_EQ(Module().GetLibraryPath(), std::filesystem::absolute(binaries / (bundle.stem().string() + ".so")));

    const std::filesystem::path description = bundle / "Contents" / "Resources" / "keystrand_vst3.xml";
    ASSERT_TRUE(std::filesystem::is_regular_file(description)) << description;

    // The description names the engine library relative to the module's own folder.
    std::ifstream in(description);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::smatch name;
    std::smatch folder;
    ASSERT_TRUE(std::regex_search(xml, name, std::regex("libname=\"([^\"]+)\"")));
    ASSERT_TRUE(std::regex_search(xml, folder, std::regex("libpath64=\"([^\"]+)\"")));
    // The description gives the library name without its ending: libname "E" and libpath64 "../d"
    // lead to ../d/E.so, seen from the binaries folder.
    const std::filesystem::path engine = binaries / folder[1].str() / (name[1].str() + ".so");
    EXPECT_TRUE(std::filesystem::is_regular_file(engine)) << engine;
}

TEST_P(ModuleEntryTest, LoadsAgainAfterBeingUnloaded)
{
    // A second, independent load and unload of the same file while the shared one stays open,
    // as hosts that scan plug-ins in-process do.
    for (int round = 0; round < 2; ++round)
    {
        // The loader is destroyed at the end of each round, so the second round loads after the
        // first has let go.
        Corvell::Tools::ModuleLoader again(GetParam().bundle);
        Steinberg::PFactoryInfo info;
        EXPECT_EQ(again.GetFactory()->getFactoryInfo(&info), Steinberg::kResultOk);
        EXPECT_STREQ(info.vendor, "Corvell");
    }
}

TEST(ModuleLoader, ReportsWhatIsMissing)
{
    const auto folder = MakeTempFolder("not-a-bundle");
    const auto bundle = folder / "empty.vst3";
    std::filesystem::create_directories(bundle / "Contents" / "x86_64-linux");
    try
    {
        Corvell::Tools::ModuleLoader loader(bundle);
        FAIL() << "an empty bundle loaded";
    }
    catch (const Corvell::Tools::ModuleLoadError& error)
    {
        // The message has to name the library that was looked for, not just say that loading
        // failed.
        EXPECT_NE(std::string(error.what()).find("empty.so"), std::string::npos) << error.what();
    }

    // A file that is not a shared library: dlopen's reason is passed on.
    std::ofstream(bundle / "Contents" / "x86_64-linux" / "empty.so") << "not an ELF file";
    // The temporary stream above is closed at the end of its statement, so the text is on disk
    // before this load starts.
    EXPECT_THROW(Corvell::Tools::ModuleLoader { bundle }, Corvell::Tools::ModuleLoadError);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(ModuleEntryTest);

} // namespace
} // namespace KeystrandTest
