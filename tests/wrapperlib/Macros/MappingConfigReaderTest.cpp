/*
 * Checks the reader that turns mapping XML into three tables: parameter families, default macros
 * and per-instrument data. Some tests load whole fixture folders through LoadMappingConfig, which
 * logs a parse error and answers false. Others parse a small fragment and call one reader method
 * directly, where the same kind of error arrives as an exception. Blocks and loops in the XML
 * multiply their content, so names, indexes and limits of that expansion are tested as well. The
 * tables belong to the test and are filled in place.
 */
#include "wrapperlib/src/Macros/MappingConfigReader.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;

namespace
{

const std::string kFixtures = std::string(KEYSTRAND_TEST_FIXTURES) + "/config";

/** The three tables the reader fills, with a reader over them. */
struct ConfigTables
{
    std::vector<MappingFamilyDef> families;
    std::unique_ptr<DefaultMacroTable> macros = std::make_unique<DefaultMacroTable>();
    std::unique_ptr<InstrumentDataTable> data = std::make_unique<InstrumentDataTable>();

    // Each call makes a new reader over the same three tables, so what successive readers find is
    // gathered there. The tables have to outlive the reader.
    MappingConfigReader Reader(int productKey = 82) { return { families, *macros, *data, productKey }; }

    bool Load(const std::string& folder, int productKey = 82, std::size_t macroCount = 0,
              std::vector<std::string> controllers = { "Keys 49" })
    {
        // The set-up holds a pointer to this list, so it is stored in the struct and not left in a
        // temporary.
        controllerNames = std::move(controllers);
        MappingConfigSetup setup { folder, productKey, macroCount, &controllerNames };
        return LoadMappingConfig(setup, families, *macros, *data);
    }

    // Returns the first family of that name, though names can repeat: a generated macro family may
    // share its name with one from the file. The pointer goes stale when the family list grows or
    // is reloaded.
    const MappingFamilyDef* Family(const std::string& name) const
    {
        for (const auto& family : families)
            if (family.name == name)
                return &family;
        return nullptr;
    }

    std::vector<std::string> controllerNames;
};

/** A parsed fragment; its first element is what the readers get. */
struct Fragment
{
    explicit Fragment(const std::string& text) : document(xml_tools::ParseString(text, false)) {}
    // The element belongs to the document, so it is valid as long as the Fragment lives.
    const xml_tools::Element* Root() const { return document->mRoot; }
    std::unique_ptr<xml_tools::XmlDocument> document;
};

std::vector<std::string> FamilyNames(const std::vector<MappingFamilyDef>& families)
{
    std::vector<std::string> names;
    for (const auto& family : families)
        names.push_back(family.name);
    return names;
}

// Writes each condition as "tested->target|else target", so that one comparison covers the order
// and the expansion of placeholders. An empty part after the bar means that there is no else
// target.
std::vector<std::string> ConditionTargets(const MappedParamDef& def)
{
    std::vector<std::string> targets;
    for (const auto& condition : def.conditions)
        targets.push_back(condition.ifParam + "->" + condition.param + "|" + condition.elseParam);
    return targets;
}

} // namespace

//==============================================================================
// The whole file

TEST(MappingConfigReader, ReadsEveryFamilyKindOfTheFile)
{
    ConfigTables tables;
    // The last argument asks for three generated macro families. They come after the five of the
    // file, which makes eight, and two of them repeat names the file already uses.
    ASSERT_TRUE(tables.Load(kFixtures + "/good", 82, 3));

    EXPECT_EQ(FamilyNames(tables.families),
              (std::vector<std::string> { "__HW_Mapped__", "Macro1_Mapped", "Macro2_Mapped", "PerSlot", "PerInstrument",
                                          "Macro1_Mapped", "Macro2_Mapped", "Macro3_Mapped" }));

    const MappingFamilyDef& hardware = tables.families[0];
    EXPECT_EQ(hardware.kind, kMappingTypeOnePage);
    EXPECT_EQ(hardware.destSlot, kDestSlotCurrent);
    EXPECT_EQ(hardware.blockIndex, 0);
    EXPECT_EQ(hardware.slotPrefixes, (std::array<std::string, 3> { "", "P1 ", "P2 " }));
    ASSERT_EQ(hardware.pages.size(), 1u);
    ASSERT_EQ(hardware.pages[0].size(), 2u);
    const MappedParamDef& volume = hardware.pages[0][0];
    EXPECT_EQ(volume.displayName, "Level");
    EXPECT_EQ(volume.range.min, "0.1");
    EXPECT_EQ(volume.range.max, "0.9");
    ASSERT_EQ(volume.layouts.size(), 1u);
    EXPECT_EQ(volume.layouts[0].name, "Keys 49");
    EXPECT_EQ(volume.layouts[0].param, "Pan");
    EXPECT_FALSE(hardware.pages[0][1].selectable);

    // The block passes its repetition index and the file's own default_mapping.
    EXPECT_EQ(tables.families[1].blockIndex, 0);
    EXPECT_EQ(tables.families[2].blockIndex, 1);
    EXPECT_FALSE(tables.families[2].defaultMapping);
    EXPECT_EQ(tables.families[2].destSlot, kDestSlotCurrent) << "type 0 families always target the current slot";

    const MappingFamilyDef* perSlot = tables.Family("PerSlot");
    ASSERT_NE(perSlot, nullptr);
    EXPECT_EQ(perSlot->kind, kMappingTypePerSlot);
    EXPECT_EQ(perSlot->destSlot, 2);
    EXPECT_EQ(perSlot->blockIndex, -1);
    // Pages are indexed by slot id. The family defines slot 2 alone, so the list grows to three
    // pages and the first two stay empty.
    ASSERT_EQ(perSlot->pages.size(), 3u);
    EXPECT_TRUE(perSlot->pages[0].empty());
    EXPECT_TRUE(perSlot->pages[1].empty());
    ASSERT_EQ(perSlot->pages[2].size(), 1u);
    EXPECT_EQ(perSlot->pages[2][0].name, "Attack");

    const MappingFamilyDef* perInstrument = tables.Family("PerInstrument");
    ASSERT_NE(perInstrument, nullptr);
    EXPECT_EQ(perInstrument->kind, kMappingTypePerInstrument);
    // Instrument pages have a fixed count and are indexed by instrument key, so the page of key 2
    // is found at index 2 whatever the file contains.
    ASSERT_EQ(perInstrument->pages.size(), kMappingInstrumentCount);
    ASSERT_EQ(perInstrument->pages[2].size(), 1u);
    EXPECT_EQ(perInstrument->pages[2][0].name, "Brightness");

    // Generated macro families: one per macro of the main slot.
    const MappingFamilyDef& generated = tables.families[7];
    EXPECT_EQ(generated.kind, kMappingTypeOnePage);
    EXPECT_EQ(generated.pages.size(), 1u);
    EXPECT_TRUE(generated.pages[0].empty());
    EXPECT_FALSE(generated.defaultMapping);
    // This is the third generated family, and its index counts from 0 within the generated ones.
    EXPECT_EQ(generated.blockIndex, 2);
    EXPECT_EQ(generated.destSlot, kDestSlotAny);
}

TEST(MappingConfigReader, ReadsDefaultMacrosOfTheProductAndOfEachInstrument)
{
    ConfigTables tables;
    ASSERT_TRUE(tables.Load(kFixtures + "/good"));

    // The macro table is indexed by product key: 82 is the product that was loaded, 2 is the
    // instrument Belmar.
    const auto& own = (*tables.macros)[82];
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].name, "Tone");
    ASSERT_EQ(own[0].params.size(), 2u);
    EXPECT_EQ(own[0].params[1].name, "Reso");
    // A macro without name or parameters still takes its place in the list, so the position of a
    // macro matches its position in the file.
    EXPECT_EQ(own[1].name, "");
    EXPECT_TRUE(own[1].params.empty());

    const auto& belmar = (*tables.macros)[2];
    ASSERT_EQ(belmar.size(), 1u);
    EXPECT_EQ(belmar[0].name, "Bright");
    EXPECT_EQ(belmar[0].displayParamName, "BrightName");
    ASSERT_EQ(belmar[0].params.size(), 1u);
    EXPECT_EQ(belmar[0].params[0].range.min, "0.2");

    // Type 0 families and slot pages all write key 0: the last one read (an empty slot page) wins.
    EXPECT_TRUE((*tables.data)[0].links.empty());
    EXPECT_TRUE((*tables.data)[0].bipolarParams.empty());
}

TEST(MappingConfigReader, ReadsConditionsWithLoopsAndPlaceholders)
{
    ConfigTables tables;
    ASSERT_TRUE(tables.Load(kFixtures + "/good"));
    const MappingPage& page = tables.families[1].pages[0];
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].range.envSteps, (std::vector<std::string> { "0", "0.5", "1" }));

    const MappedParamDef& gain = page[1];
    // The last three entries come from one loop over 1 to 3. The first placeholder gives the index
    // itself and the second one twice the index, so pass 3 yields Osc3_On, Osc3_Wave and Mod6.
    EXPECT_EQ(ConditionTargets(gain),
              (std::vector<std::string> { "Mode->GainAlt|GainElse", "Osc->OscGain|", "Osc1_On->Osc1_Wave|Mod2",
                                          "Osc2_On->Osc2_Wave|Mod4", "Osc3_On->Osc3_Wave|Mod6" }));
    const MappingCondition& own = gain.conditions[0];
    EXPECT_EQ(own.discreteValue, 2.0f);
    EXPECT_EQ(own.displayName, "Alt gain");
    EXPECT_EQ(own.elseDisplayName, "Alt gain") << "the else target shares the display name when it has none";
    EXPECT_EQ(gain.conditions[1].greaterThan, 0.5f);
    EXPECT_EQ(gain.conditions[1].range.envSteps, (std::vector<std::string> { "0.25" }));
    EXPECT_EQ(gain.conditions[2].value, 1.0f);
}

TEST(MappingConfigReader, MissingMainFileIsNoFailure)
{
    const auto folder = KeystrandTest::MakeTempFolder("mapping-none");
    KeystrandTest::LogCapture log({ "parameters info" });
    ConfigTables tables;
    // Two macro families are requested, so the empty list checked below shows that generating them
    // depends on the main file being there.
    EXPECT_TRUE(tables.Load(folder.string(), 82, 2));
    EXPECT_TRUE(log.HasLine("parameters", "info", " No param mapping file : " + folder.string() + "/mapping.pref.xml"))
        << log.AllLines();
    EXPECT_TRUE(tables.families.empty()) << "without a file no family exists, generated ones included";
}

// The manager's own load, the one its set-up makes, reports the missing file too and keeps
// the definitions it had.
TEST(MappingConfigReader, TheManagersLoadReportsAMissingMainFileAndKeepsItsDefinitions)
{
    const auto folder = KeystrandTest::MakeTempFolder("mapping-none-manager");
    KeystrandTest::LogCapture log({ "parameters info" });
    ParamMappingMgr manager;
    // A family set by hand stands for an earlier load. A load that replaced the definitions with
    // its empty result would lose it.
    manager.GetFamilyDefs().resize(1);
    manager.GetFamilyDefs()[0].name = "Kept";
    std::vector<std::string> controllers;
    EXPECT_TRUE(manager.LoadConfig(MappingConfigSetup { folder.string(), 82, 2, &controllers }));
    EXPECT_TRUE(log.HasLine("parameters", "info", " No param mapping file : " + folder.string() + "/mapping.pref.xml"))
        << log.AllLines();
    ASSERT_EQ(manager.GetFamilyDefs().size(), 1u);
    EXPECT_EQ(manager.GetFamilyDefs()[0].name, "Kept");
}

TEST(MappingConfigReader, ContainerProductReadsEachInstrumentsDefaultMacros)
{
    ConfigTables tables;
    // Product key 1 is loaded as a container. Four macro families are requested, yet the one
    // family of the file is all that results.
    ASSERT_TRUE(tables.Load(kFixtures + "/container", 1, 4));
    EXPECT_EQ(FamilyNames(tables.families), (std::vector<std::string> { "__Mapped__" }))
        << "container products generate no macro families";
    const auto& belmar = (*tables.macros)[2];
    ASSERT_EQ(belmar.size(), 2u);
    EXPECT_EQ(belmar[1].name, "Air");
    EXPECT_EQ(belmar[1].params[0].name, "Breath");
}

struct FailingFile
{
    const char* folder;
    int productKey;
    // Each folder holds a file that breaks one rule, and this text names the reason expected in
    // the log.
    const char* logged; ///< a text of the "[XML] Error on parse mapping file" line
};

class MappingConfigFailures : public testing::TestWithParam<FailingFile>
{
};

TEST_P(MappingConfigFailures, AreLoggedAndAnswerFalse)
{
    const FailingFile& file = GetParam();
    KeystrandTest::LogCapture log({ "parameters info" });
    ConfigTables tables;
    // The reader's exceptions must not leave the load: they end up as a log line and a false
    // result.
    EXPECT_FALSE(tables.Load(kFixtures + "/" + file.folder, file.productKey));
    const std::string mainPath = kFixtures + "/" + file.folder + "/mapping.pref.xml";
    EXPECT_TRUE(log.HasLine("parameters", "error", "[XML] Error on parse mapping file " + mainPath + " : ")) << log.AllLines();
    // The reason has to be logged exactly once, so an error reported at two levels would fail
    // here.
    EXPECT_EQ(log.Count(file.logged), 1u) << log.AllLines();
}

INSTANTIATE_TEST_SUITE_P(
    Files, MappingConfigFailures,
    testing::Values(FailingFile { "missing_attribute", 82, "Attribute (name) required not defined" },
                    FailingFile { "bad_number", 82, "invalid stoul argument" },
                    FailingFile { "bad_layout", 82,
                                  "Midi Controller name Alpha Keys used in mapping.pref.xml not existing in controllers.pref.xml" },
                    FailingFile { "two_kinds", 82, "Load mapped parameter failed on file : " },
                    FailingFile { "container_bad", 1, "Error on opening mapping XML file : " }));

TEST(MappingConfigReader, ParamWithTwoChildKindsNamesTheRule)
{
    KeystrandTest::LogCapture log({ "parameters info" });
    ConfigTables tables;
    EXPECT_FALSE(tables.Load(kFixtures + "/two_kinds"));
    // One 'param' may hold a single kind of child, because the kind decides whether its pages are
    // laid out per instrument, per slot or as one page.
    EXPECT_TRUE(log.HasLine("parameters", "error",
                            "mapping file: 'param' node must have either 'instrument' or 'slot' or 'default_param_name' as children"));
}

TEST(MappingConfigReader, UnreadablePerInstrumentFileLeavesTheMainFileUnread)
{
    ConfigTables tables;
    // The broken file is one of the per-instrument files. That no family exists afterwards shows
    // that those files are read before the main one, and that a failure there stops the load.
    EXPECT_FALSE(tables.Load(kFixtures + "/container_bad", 60));
    EXPECT_TRUE(tables.families.empty());
}

//==============================================================================
// Blocks and names

struct BlockCase
{
    const char* nbblock;
    std::vector<std::string> names;
    std::vector<int> blockIndexes;
};

class MappingBlockNaming : public testing::TestWithParam<BlockCase>
{
};

TEST_P(MappingBlockNaming, RepeatsChildrenWithNumberedNames)
{
    const BlockCase& block = GetParam();
    // The block holds one parameter, so the number of families equals the number of repetitions.
    Fragment xml(std::string("<rootnode><block name=\"A\" nbblock=\"") + block.nbblock
                 + "\"><param name=\"B\" dest_slot=\"0\"><dest name=\"T\"/></param></block></rootnode>");
    ConfigTables tables;
    ASSERT_TRUE(tables.Reader().LoadMappedParams(xml.Root(), {}, 0));
    EXPECT_EQ(FamilyNames(tables.families), block.names);
    std::vector<int> indexes;
    for (const auto& family : tables.families)
        indexes.push_back(family.blockIndex);
    EXPECT_EQ(indexes, block.blockIndexes);
}

// A single repetition adds no number to the name, giving A_B; three give A1_B to A3_B while the
// block index runs from 0 to 2. Zero repetitions create nothing and are no error.
INSTANTIATE_TEST_SUITE_P(Counts, MappingBlockNaming,
                         testing::Values(BlockCase { "1", { "A_B" }, { 0 } },
                                         BlockCase { "3", { "A1_B", "A2_B", "A3_B" }, { 0, 1, 2 } },
                                         BlockCase { "0", {}, {} }));

TEST(MappingConfigReader, EmptyNamesJoinWithoutSeparator)
{
    Fragment xml(R"(<rootnode><block name="" nbblock="2"><param name="P" dest_slot="0"><dest name="T"/></param></block>
                    <block name="Q" nbblock="1"><param name="" dest_slot="0"><dest name="T"/></param></block></rootnode>)");
    ConfigTables tables;
    ASSERT_TRUE(tables.Reader().LoadMappedParams(xml.Root(), {}, 0));
    // An empty block name leaves just the number, as in "1_P". With an empty parameter name the
    // underscore is dropped too, so the result is "Q" and not "Q_".
    EXPECT_EQ(FamilyNames(tables.families), (std::vector<std::string> { "1_P", "2_P", "Q" }));
}

//==============================================================================
// Element readers

struct RangeCase
{
    const char* attributes;
    std::size_t steps;
    bool throws;
};

class MappingRangeSteps : public testing::TestWithParam<RangeCase>
{
};

TEST_P(MappingRangeSteps, StopAtTheFirstMissingNumberAndAtMostThirtyOne)
{
    const RangeCase& range = GetParam();
    Fragment xml(std::string("<dest name=\"T\" ") + range.attributes + "/>");
    ConfigTables tables;
    auto reader = tables.Reader();
    MappingRange read;
    if (range.throws)
    {
        // Too many steps are refused with an exception and not cut to the limit.
        EXPECT_THROW(reader.ReadRangeAttributes(xml.Root(), read), Corvell::CException);
        return;
    }
    reader.ReadRangeAttributes(xml.Root(), read);
    EXPECT_EQ(read.envSteps.size(), range.steps);
}

std::string Steps(int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "env_step" + std::to_string(k) + "=\"0.5\" ";
    return text;
}

// RangeCase stores bare char pointers, so these strings live at namespace scope; pointers into
// temporary strings would dangle by the time the tests run.
const std::string kSteps31 = Steps(31);
const std::string kSteps32 = Steps(32);

// Numbering must have no gap: with env_step1 and env_step3 the read ends after the first, which
// leaves one step. 31 steps are accepted and 32 throw.
INSTANTIATE_TEST_SUITE_P(Steps, MappingRangeSteps,
                         testing::Values(RangeCase { kSteps31.c_str(), 31, false }, RangeCase { kSteps32.c_str(), 0, true },
                                         RangeCase { "env_step1=\"0\" env_step3=\"1\"", 1, false },
                                         RangeCase { "min=\"0.5\"", 0, false }));

TEST(MappingConfigReader, ConditionStepsFollowTheStepsOfItsDest)
{
    Fragment xml(R"(<param name="P" dest_slot="0"><dest name="T" env_step1="0" env_step2="1">
                      <condition if="1" param="U" env_step1="0.2" env_step2="0.4"/></dest></param>)");
    ConfigTables tables;
    MappingPage page;
    ParamMappingInstrumentData data;
    ASSERT_TRUE(tables.Reader().LoadDefaultParams(xml.Root(), page, data));
    ASSERT_EQ(page[0].conditions.size(), 1u);
    // The condition's own steps are appended to those of its dest and do not replace them, so 0
    // and 1 come before 0.2 and 0.4.
    EXPECT_EQ(page[0].conditions[0].range.envSteps, (std::vector<std::string> { "0", "1", "0.2", "0.4" }));
}

struct ConditionCase
{
    const char* attributes;
    bool read;
    const char* check; ///< which field is expected set: "discrete", "value", "sample", "none"
};

class MappingConditionReading : public testing::TestWithParam<ConditionCase>
{
};

TEST_P(MappingConditionReading, TakesOnlyTheFirstTest)
{
    const ConditionCase& test = GetParam();
    Fragment xml(std::string("<condition ") + test.attributes + "/>");
    ConfigTables tables;
    MappingCondition condition;
    EXPECT_EQ(tables.Reader().ReadMappingCondition(xml.Root(), condition, -1, -1), test.read);
    if (!test.read)
        return;
    const std::string check = test.check;
    // A field that was not read keeps the unset marker, so comparing with it shows which test was
    // taken. These checks also prove that the other fields stayed untouched.
    EXPECT_EQ(condition.discreteValue != kMappingValueUnset, check == "discrete");
    EXPECT_EQ(condition.value != kMappingValueUnset, check == "value");
    EXPECT_EQ(condition.sampleActive, check == "sample");
}

// The reader's own order of precedence decides, not the order in the text: discrete_value wins
// although value is written before it, and value wins over an earlier less_than. A condition needs
// both if and param, plus a test unless if is "1".
INSTANTIATE_TEST_SUITE_P(
    Attributes, MappingConditionReading,
    testing::Values(ConditionCase { "if=\"1\" param=\"P\"", true, "none" },
                    ConditionCase { "if=\"Mode\" param=\"P\"", false, "none" },
                    ConditionCase { "param=\"P\" value=\"1\"", false, "none" },
                    ConditionCase { "if=\"Mode\" value=\"1\"", false, "none" },
                    ConditionCase { "if=\"Mode\" param=\"P\" value=\"0.5\" discrete_value=\"2\"", true, "discrete" },
                    ConditionCase { "if=\"Mode\" param=\"P\" less_than=\"4\" value=\"0.5\"", true, "value" },
                    ConditionCase { "if=\"Mode\" param=\"P\" sample_active=\"\"", true, "sample" }));

TEST(MappingConfigReader, ThirdTestNeedsTheSecond)
{
    // The third test is written without a second one, so its name and value are both ignored and
    // keep their defaults.
    Fragment alone(R"(<condition if="A" param="P" value="1" and2_if="C" and2_value="1"/>)");
    Fragment both(R"(<condition if="A" param="P" value="1" and_if="B" and_value="0.5" and_less_than="0.2" and2_if="C" and2_not_value="1"/>)");
    ConfigTables tables;
    MappingCondition first;
    ASSERT_TRUE(tables.Reader().ReadMappingCondition(alone.Root(), first, -1, -1));
    EXPECT_EQ(first.and2If, "");
    EXPECT_EQ(first.and2Value, kMappingValueUnset);
    MappingCondition second;
    ASSERT_TRUE(tables.Reader().ReadMappingCondition(both.Root(), second, -1, -1));
    EXPECT_EQ(second.andValue, 0.5f);
    EXPECT_EQ(second.andLessThan, 0.2f) << "the second test's values are read independently";
    EXPECT_EQ(second.and2If, "C");
    EXPECT_EQ(second.and2NotValue, 1.0f);
}

struct LoopCase
{
    const char* loop;
    std::size_t conditions;
    const char* error; ///< empty when the load succeeds
};

class MappingDestLoops : public testing::TestWithParam<LoopCase>
{
};

TEST_P(MappingDestLoops, ExpandTheirConditions)
{
    const LoopCase& loop = GetParam();
    Fragment xml(std::string("<param name=\"P\" dest_slot=\"0\"><dest name=\"T\">") + loop.loop + "</dest></param>");
    ConfigTables tables;
    MappingPage page;
    ParamMappingInstrumentData data;
    if (*loop.error != '\0')
    {
        try
        {
            tables.Reader().LoadDefaultParams(xml.Root(), page, data);
            // Reached when the load did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& error)
        {
            // Looks for the expected text anywhere in the message, since the message may carry
            // more around it.
            EXPECT_NE(std::string(error.what()).find(loop.error), std::string::npos) << error.what();
        }
        return;
    }
    ASSERT_TRUE(tables.Reader().LoadDefaultParams(xml.Root(), page, data));
    EXPECT_EQ(page[0].conditions.size(), loop.conditions);
}

// Both ends are included, so 1 to 3 gives three conditions, and a range running backwards gives
// none. The unbalanced idx2 fails when it is evaluated as an expression. That case needs the raw
// string delimiter x because its text contains a bracket followed by a quote, which would end a
// plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Loops, MappingDestLoops,
    testing::Values(LoopCase { R"(<for from="1" to="3"><condition if="1" param="OscIDX"/></for>)", 3, "" },
                    LoopCase { R"(<for from="3" to="1"><condition if="1" param="OscIDX"/></for>)", 0, "" },
                    LoopCase { R"(<for from="1"><condition if="1" param="OscIDX"/></for>)", 0,
                               "[XML] Mapping : For Node bad formed (from and to are mandatory)" },
                    LoopCase { R"x(<for from="1" to="2" idx2="IDX)"><condition if="1" param="X"/></for>)x", 0,
                               "Unknown character or missing operator" },
                    LoopCase { R"(<for from="0" to="2000000000"><condition if="1" param="X"/></for>)", 0,
                               "For Node range too long" }));

TEST(MappingConfigReader, DiscreteDestAfterContinuousIsRefused)
{
    // The first dest has no steps and is continuous, the second has one and is discrete. That
    // order is refused.
    Fragment xml(R"(<param name="P" dest_slot="0"><dest name="A"/><dest name="B" env_step1="0"/></param>)");
    ConfigTables tables;
    MappingPage page;
    ParamMappingInstrumentData data;
    EXPECT_THROW(tables.Reader().LoadDefaultParams(xml.Root(), page, data), Corvell::CException);
}

TEST(MappingConfigReader, ReadsTheInstrumentListsAndGeneratesDisplays)
{
    Fragment xml(R"(<instrument name="Belmar">
      <dest name="Gain" display_name="Level" display_param_name="GainName">
        <condition if="1" param="Alt" display_name="Alt level" else_param="Other" else_display_name="Other level"/>
      </dest>
      <dest name="Pan" display_name="Panorama"/>
      <link name="Cutoff" linked_param="Reso" linked_value="0.5"/>
      <link name="Drive" linked_param="Tone" linked_value="0.25" linked_if_value="1" linked_param2="Gain" linked_value2="0.75" linked_if_value2="0"/>
      <link name="Half" linked_param="Tone" linked_value="0.25" linked_if_value2="0.5" linked_param2="Gain"/>
      <link name="Broken" linked_value="1"/>
      <names name="Cutoff" display_param_name="CutoffLabel"/>
      <names name="Alone"/>
      <display param="Reso" display_name="Resonance"/>
      <display param="Lonely"/>
      <for from="1" to="2">
        <display param="OscIDX_Wave" display_name="Wave" cond_param="OscIDX_On" cond_discrete_value="1"/>
        <display param="Skipped" display_name="No cond"/>
        <bipolar name="OscIDX_Fine"/>
      </for>
      <for to="2"><bipolar name="Never"/></for>
      <bipolar name="Pan"/>
      <bipolar/>
    </instrument>)");
    KeystrandTest::LogCapture log({ "parameters info" });
    ConfigTables tables;
    MappingPage page;
    ParamMappingInstrumentData data;
    data.links.resize(5); // replaced, not appended to
    ASSERT_TRUE(tables.Reader().LoadDefaultParams(xml.Root(), page, data));

    // Four links are written, but "Broken" names no linked parameter and is dropped.
    ASSERT_EQ(data.links.size(), 3u);
    EXPECT_EQ(data.links[1].linkedIfValue, 1.0f);
    EXPECT_EQ(data.links[1].linkedParam2, "Gain");
    EXPECT_EQ(data.links[1].linkedValue2, 0.75f);
    EXPECT_EQ(data.links[1].linkedIfValue2, 0.0f);
    EXPECT_EQ(data.links[2].linkedParam2, "") << "the second link needs both its attributes";
    // "Half" gives linked_if_value2 as 0.5 but has no linked_value2, so the whole second link is
    // left out and this field keeps its default of -1.
    EXPECT_EQ(data.links[2].linkedIfValue2, -1.0f);

    std::vector<std::string> names;
    for (const auto& entry : data.names)
        names.push_back(entry.name + "=" + entry.displayParamName);
    // "Alone" has no display_param_name and is dropped. The entry for "Gain" comes from the
    // attribute of its dest and follows the ones read from names elements.
    EXPECT_EQ(names, (std::vector<std::string> { "Cutoff=CutoffLabel", "Gain=GainName" }));

    std::vector<std::string> displays;
    for (const auto& entry : data.displays)
        displays.push_back(entry.param + "=" + entry.displayName + "/" + entry.condParam + "/"
                           + std::to_string(entry.condDiscreteValue));
    // Explicit displays come first, then those of the loop, then those generated from the dests,
    // where the targets of a condition precede the dest itself. "Lonely" has no display name and
    // "Skipped" has no condition inside a loop, so both are dropped. Generated entries have -1 as
    // their discrete value, explicit ones without a condition have 0.
    EXPECT_EQ(displays, (std::vector<std::string> { "Reso=Resonance//0", "Osc1_Wave=Wave/Osc1_On/1", "Osc2_Wave=Wave/Osc2_On/1",
                                                    "Alt=Alt level//-1", "Other=Other level//-1", "Gain=Level//-1",
                                                    "Pan=Panorama//-1" }));
    // "Pan" is written after the loops and still comes first, so plain elements are gathered
    // before loops are expanded. The bipolar element without a name adds nothing.
    EXPECT_EQ(data.bipolarParams, (std::vector<std::string> { "Pan", "Osc1_Fine", "Osc2_Fine" }));
    // Outside a dest, a loop without its from is logged and skipped, whereas inside a dest it
    // throws.
    EXPECT_EQ(log.Count("[XML] Mapping : For Node bad formed (from and to are mandatory)"), 1u) << log.AllLines();
}

struct InstrumentNameCase
{
    const char* name;
    int key;
};

class MappingInstrumentNames : public testing::TestWithParam<InstrumentNameCase>
{
};

TEST_P(MappingInstrumentNames, ResolveByTableOrDisplayName)
{
    Fragment xml(std::string("<instrument name=\"") + GetParam().name + "\"/>");
    KeystrandTest::LogCapture log({ "parameters info" });
    EXPECT_EQ(MappingConfigReader::GetInstrumentKeyOfElement(xml.Root()), GetParam().key);
    // Key 0 means that the name is unknown, and exactly then the bad name is logged. An empty name
    // counts as unknown.
    EXPECT_EQ(log.Count("[XML] Mapping : bad instrument name found : "), GetParam().key == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, MappingInstrumentNames,
                         testing::Values(InstrumentNameCase { "Belmar", 2 }, InstrumentNameCase { "Brindle", 16 },
                                         InstrumentNameCase { "Brindle 2", 28 }, InstrumentNameCase { "Nobody", 0 },
                                         InstrumentNameCase { "", 0 }));

TEST(MappingConfigReader, InstrumentWithoutDestsFailsExceptTheContainer)
{
    Fragment other(R"(<param name="P" dest_slot="current"><instrument name="Belmar"/><instrument name="Nobody"/></param>)");
    Fragment container(R"(<param name="P" dest_slot="current"><instrument name="Quorra Nexus"/><instrument name="Nobody"/></param>)");
    KeystrandTest::LogCapture log({ "parameters info" });
    ConfigTables tables;
    std::vector<MappingPage> pages;
    // Belmar is a known name but has no dest, which fails the family and logs the instrument by
    // name.
    EXPECT_FALSE(tables.Reader().ReadInstrumentMappings(other.Root(), pages));
    EXPECT_EQ(log.Count("[XML] Mapping : instrument Belmar not found."), 1u) << log.AllLines();
    // The pages are sized for every instrument key even though the read failed, so the result says
    // nothing about success.
    EXPECT_EQ(pages.size(), kMappingInstrumentCount);
    EXPECT_TRUE(tables.Reader().ReadInstrumentMappings(container.Root(), pages))
        << "key 60 ends its family without reading the rest";
}

//==============================================================================
// Bounds of a damaged file

struct BoundCase
{
    const char* xml;
    const char* error;
};

class MappingConfigBounds : public testing::TestWithParam<BoundCase>
{
};

TEST_P(MappingConfigBounds, StopTheReadWithAnError)
{
    Fragment xml(GetParam().xml);
    ConfigTables tables;
    try
    {
        // Called directly on the reader, so the exception reaches the test and is not turned into
        // a false result as in a full load.
        tables.Reader().LoadMappedParams(xml.Root(), {}, 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
    }
}

// A block may repeat 256 times but not 257, and 18446744073709551616 is 2 to the power of 64, one
// more than 64 bits hold. Nested blocks pass the single limit but multiply: three levels of 256
// make 16,777,216 families, so a total count of records stops them. The count also covers blocks
// and loops that produce nothing: 256 repetitions of a loop from 0 to 1023 are 262,144 passes.
INSTANTIATE_TEST_SUITE_P(
    Files, MappingConfigBounds,
    testing::Values(
        BoundCase { R"(<rootnode><block name="A" nbblock="257"/></rootnode>)", "repeated 257 times" },
        BoundCase { R"(<rootnode><block name="A" nbblock="18446744073709551616"/></rootnode>)", "stoul argument out of range" },
        BoundCase { R"(<rootnode><param name="P" dest_slot="0"><slot id="64"><dest name="T"/></slot></param></rootnode>)",
                    "slot id 64 too big" },
        BoundCase { R"(<rootnode><param name="P" dest_slot="0"><slot><dest name="T"/></slot></param></rootnode>)",
                    "Attribute (id) required not defined" },
        BoundCase { R"(<rootnode><param name="P" dest_slot="x"><dest name="T"/></param></rootnode>)", "invalid stoi argument" },
        BoundCase { R"(<rootnode><param name="P" dest_slot="0" default_mapping="yes"><dest name="T"/></param></rootnode>)",
                    "Invalid argument for attribute default_mapping" },
        BoundCase { R"(<rootnode><block name="A" nbblock="256"><block name="B" nbblock="256"><block name="C" nbblock="256">
                       <param name="P" dest_slot="0"><dest name="T"/></param></block></block></block></rootnode>)",
                    "records" },
        BoundCase { R"(<rootnode><block name="A" nbblock="256"><block name="B" nbblock="256">
                       <block name="C" nbblock="256"/></block></block></rootnode>)",
                    "records" },
        // Empty loops repeated by a block: each pass counts, in a target's conditions and in
        // the display and bipolar lists alike.
        BoundCase { R"(<rootnode><block name="A" nbblock="256"><param name="P" dest_slot="0">
                       <dest name="T"><for from="0" to="1023" idx2="IDX"/></dest></param></block></rootnode>)",
                    "records" },
        BoundCase { R"(<rootnode><block name="A" nbblock="256"><param name="P" dest_slot="0">
                       <dest name="T"/><for from="0" to="1023"/></param></block></rootnode>)",
                    "records" }));
