// The shipped instrument descriptions must match what the stand-in engine really offers:
// a name the engine does not know fails the shell's parameter binding at run time.

#include "basictools/xml_tools/XMLReader.h"
#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinEngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Corvell::Processor;

namespace
{

// Climbs four levels: fixtures, engine, platform, tests, which leaves the root. The macro must not
// end in a slash, because parent_path would then strip just the slash and the result would be one
// level too deep.
std::filesystem::path RepositoryRoot()
{
    // KEYSTRAND_TEST_FIXTURES is <root>/tests/platform/engine/fixtures.
    return std::filesystem::path (KEYSTRAND_TEST_FIXTURES).parent_path().parent_path().parent_path().parent_path();
}

// Gives an empty string both for a missing attribute and for an empty one; use HasAttribute where
// that difference matters.
std::string Attribute (const rapidxml::xml_node<char>* node, const char* name)
{
    const auto* attribute = node->first_attribute (name);
    // The length is passed along, so the copy does not depend on a terminating zero after the
    // value.
    return attribute != nullptr ? std::string (attribute->value(), attribute->value_size()) : std::string();
}

bool HasAttribute (const rapidxml::xml_node<char>* node, const char* name)
{
    return node->first_attribute (name) != nullptr;
}

// Engine parameter name -> step count, read from a loaded stand-in.
std::map<std::string, uint32_t> EngineParameters (const char* libraryPath)
{
    // The names are copied into std::string keys, so the map stays valid after the library is
    // unloaded on return.
    std::map<std::string, uint32_t> result;
    KeystrandTest::LoadedEngine library (libraryPath);
    // A library that fails to load yields an empty map, which SetUp turns into a failure.
    if (! library.mFactory)
        return result;
    // Declared after the library, so it is destroyed first, while the engine's code is still
    // mapped. The parameter list is read without calling Init.
    ProcessorPtr processor (library.mFactory->CreateProcessor());
    for (uint32_t i = 0; i < processor->GetInfo().mParameterNumber; ++i)
    {
        ParameterInfo info;
        int32_t id = -1;
        if (processor->GetParameterInfo (i, id, info))
            result[info.mName] = info.mValueCount;
    }
    return result;
}

// One description file, relative to resources, with the number of processor elements it must hold.
struct DescriptionCase
{
    const char* file;
    size_t processors;
};

class StandinDescription : public ::testing::TestWithParam<DescriptionCase>
{
protected:
    void SetUp() override
    {
        mReader = std::make_unique<Corvell::XMLReader> ((RepositoryRoot() / "resources" / GetParam().file).string());
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use mRoot
        // without checking the reader again.
        ASSERT_TRUE (mReader->mIsValid) << GetParam().file;
        mEngine = EngineParameters (KEYSTRAND_STANDIN_ENGINE);
        ASSERT_FALSE (mEngine.empty());
    }

    std::unique_ptr<Corvell::XMLReader> mReader;
    std::map<std::string, uint32_t> mEngine;
};

} // namespace

TEST_P (StandinDescription, NamesStandinLibrariesInTheStoredForm)
{
    size_t count = 0, mains = 0;
    for (auto* processor : Corvell::XMLChildRange (mReader->mRoot, "processor"))
    {
        ++count;
        for (const char* required : { "instance", "libname", "libpath", "libpath64" })
            EXPECT_TRUE (HasAttribute (processor, required)) << required;
        // Exactly the text "1" marks a main processor; a missing attribute counts as not main.
        mains += Attribute (processor, "is_main") == "1" ? 1 : 0;

        // The shell maps "<libpath64>\<libname>.dll" to "./<libname>.so" beside the module.
        EXPECT_EQ (Attribute (processor, "libpath64"), ".");
        // A libname of "abc" must exist as "abc.so" in the directory the engines were built into.
        const auto library = std::filesystem::path (KEYSTRAND_STANDIN_ENGINE_DIR) / (Attribute (processor, "libname") + ".so");
        EXPECT_TRUE (std::filesystem::exists (library)) << library;
    }
    EXPECT_EQ (count, GetParam().processors);
    // However many processors a file has, one and no more may be the main one: the three-slot file
    // has three processors and still one main.
    EXPECT_EQ (mains, 1u);
    EXPECT_FALSE (Attribute (mReader->mRoot, "version").empty());
}

TEST_P (StandinDescription, EveryTransmittedParameterExistsInTheEngine)
{
    // Counts parameters that are not transmitted as well; the final check keeps the test from
    // passing on a file whose trees are empty.
    size_t declared = 0;
    for (const char* tree : { "vst", "internal" })
    {
        const auto* node = mReader->mRoot->first_node (tree);
        ASSERT_NE (node, nullptr) << tree;
        EXPECT_EQ (node->next_sibling (tree), nullptr) << "only one " << tree;
        for (auto* param : Corvell::XMLChildRange (node, "param"))
        {
            ++declared;
            // Just an explicit "0" opts out. A parameter without the attribute is treated as
            // transmitted and has to exist in the engine.
            if (Attribute (param, "transmittedtoprocessor") == "0")
                continue;
            // The engine is addressed by processor_paramname when there is one, otherwise by the
            // parameter's own name.
            const std::string name = HasAttribute (param, "processor_paramname") ? Attribute (param, "processor_paramname")
                                                                                : Attribute (param, "name");
            // Fatal on purpose: the mEngine[name] below would insert a missing name with zero
            // steps, and a parameter without items would then seem to match.
            ASSERT_EQ (mEngine.count (name), 1u) << name;

            // A parameter refers to its lists by name and the items stand in lists of that name
            // under the root. Without a list the sum stays 0, which must equal the engine's count
            // for a parameter without steps.
            size_t items = 0;
            for (auto* list : Corvell::XMLChildRange (param, "item_list"))
                for (auto* named : Corvell::XMLChildRange (mReader->mRoot, "item_list"))
                    if (Attribute (named, "name") == Attribute (list, "name"))
                        for ([[maybe_unused]] auto* item : Corvell::XMLChildRange (named, "item"))
                            ++items;
            EXPECT_EQ (mEngine[name], items) << name << ": engine steps and description items differ";
        }
    }
    EXPECT_GT (declared, 0u);
}

TEST_P (StandinDescription, DeclaresTheMandatoryControllerParameters)
{
    std::vector<std::string> names;
    // Looks at the "vst" tree alone, so a mandatory parameter declared under "internal" does not
    // satisfy this test.
    for (auto* param : Corvell::XMLChildRange (mReader->mRoot->first_node ("vst"), "param"))
        names.push_back (Attribute (param, "name"));
    for (const char* mandatory : { "VST3_CtrlAllSoundsOff", "VST3_CtrlAllNotesOff" })
        EXPECT_NE (std::find (names.begin(), names.end(), mandatory), names.end()) << mandatory;
}

// Test names come from the position in the list, so a further file needs its own name in the
// lambda; otherwise it would also be called ThreeSlots and clash.
INSTANTIATE_TEST_SUITE_P (Files, StandinDescription,
                          ::testing::Values (DescriptionCase { "keystrand_vst3.xml", 1 },
                                             DescriptionCase { "testing/keystrand_vst3_three_slots.xml", 3 }),
                          [] (const auto& info) { return std::string (info.index == 0 ? "Main" : "ThreeSlots"); });

// The shell adds these to every instrument and sends them to the main processor by name.
TEST (StandinDescription, EngineOffersTheReservedMainProcessorParameters)
{
    auto engine = EngineParameters (KEYSTRAND_STANDIN_ENGINE);
    // The number is the expected mValueCount. PolyLimiter's 513 values span 512 intervals, so a
    // normalized step is 1/512.
    const std::vector<std::pair<std::string, uint32_t>> reserved = {
        { "GUI Visible", 2 }, { "PolyLimiter", 513 }, { "PolyBudget", 1001 }, { "PolyMaxAllowedCPU", 0 },
        { "MPE_GlobalBrightness", 0 },
    };
    for (const auto& [name, steps] : reserved)
    {
        // Checked before engine[name] is read, since that operator would add the missing name.
        ASSERT_EQ (engine.count (name), 1u) << name;
        EXPECT_EQ (engine[name], steps) << name;
    }
    // Three prefixes with channels 0 to 15 make 48 names, from "MPE_PitchBend_0" to
    // "MPE_Brightness_15".
    for (const char* prefix : { "MPE_PitchBend_", "MPE_Aftertouch_", "MPE_Brightness_" })
        for (int channel = 0; channel < 16; ++channel)
            EXPECT_EQ (engine.count (prefix + std::to_string (channel)), 1u) << prefix << channel;
}
