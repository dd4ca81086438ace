// show_macro through the console's socket, over macros mapped by the mapping manager.

#include "tests/wrapperlib/Remote/ConsoleTestSupport.h"

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <cstdio>

namespace
{
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;

// One call to SetMapping: `macro` drives `target` from slot `index`. Both names go through IdOf,
// so they must be exact parameter names.
struct Mapping
{
    const char* macro;
    const char* target;
    // Slots decide the order of the printed children and may leave gaps. With only slot 2 of
    // __Macro2 filled, the expected tree has one child row and nothing for slots 0 and 1.
    int32_t index;
};

/** One printed line: what comes before the name, the name, and whether it ends in " -> empty". */
struct Row
{
    // Branch drawing in front of the name, built from the constants below; an empty lead marks the
    // root of a tree.
    std::string lead;
    std::string name;
    // Set for a parameter that drives nothing while there is still depth left to show. Volume
    // under __Macro1 is plain at depth 1, but ends in " -> empty" at depth 2.
    bool empty = false;
};

// One console line with the mappings it runs over and the rows it must answer.
struct MacroCase
{
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters,
    // digits or underscores.
    const char* label;
    std::vector<Mapping> mappings;
    std::string line;
    std::vector<Row> rows;
};

// Each level takes six characters. A nested row starts with its parent's six, either "  |   " when
// more siblings follow the parent or six blanks when the parent is the last child, and then adds
// this lead.
constexpr const char* kChild = "  |-> ";
constexpr const char* kUnderOther = "  |     |-> ";
constexpr const char* kUnderLast = "        |-> ";

/** Two macros that drive each other, printed from __Macro1 down to `depth` levels. */
std::vector<Row> CycleRows(int depth)
{
    std::vector<Row> rows { { "", "__Macro1" } };
    // Each macro in the cycle has a single child, which is therefore the last one, so deeper
    // levels are indented with blanks and no bar. Level 1 gets no indent and level 3 gets 12
    // blanks. The root comes on top of `depth`: CycleRows(5) has six rows, ending in __Macro2. No
    // row is marked empty, as both macros have a target.
    for (int level = 1; level <= depth; ++level)
        rows.push_back({ std::string(6 * static_cast<size_t>(level - 1), ' ') + kChild,
                         level % 2 == 1 ? "__Macro2" : "__Macro1" });
    return rows;
}

const std::vector<Mapping> kThreeTargets = { { "__Macro1", "Volume", 0 },
                                             { "__Macro1", "Attack", 1 },
                                             { "__Macro1", "Release", 2 } };
// __Macro1 comes before Cutoff under __Macro2, so its own three targets are printed with the bar
// of kUnderOther.
const std::vector<Mapping> kMacroOfMacro = { { "__Macro1", "Volume", 0 },
                                             { "__Macro1", "Attack", 1 },
                                             { "__Macro1", "Release", 2 },
                                             { "__Macro2", "__Macro1", 0 },
                                             { "__Macro2", "Cutoff", 1 } };
// __Macro2 sits in the last filled slot of __Macro1, so its child is printed with kUnderLast. Slot
// 1 stays unfilled and yields no row.
const std::vector<Mapping> kLastChildDrives = { { "__Macro1", "Volume", 0 },
                                                { "__Macro1", "__Macro2", 2 },
                                                { "__Macro2", "Cutoff", 1 } };
const std::vector<Mapping> kCycle = { { "__Macro1", "__Macro2", 0 }, { "__Macro2", "__Macro1", 0 } };

class MacroDisplayTest : public ConsoleInstanceTest, public testing::WithParamInterface<MacroCase>
{
protected:
    // Uses EXPECT and not ASSERT because a fatal assertion can't be used in a function that
    // returns a value. An unknown name is reported as a failure, but the id is still returned and
    // the test goes on.
    static uint32_t IdOf(const std::string& name)
    {
        const auto [id, found] = Corvell::WrapperLib::FindGlobalParamIdByName(BaseController::kProductInstrumentKey, 0, name);
        EXPECT_TRUE(found) << name;
        return id;
    }

    // Returns void so that ASSERT_TRUE can be used inside. A fatal failure only leaves this
    // function, which is why the test wraps the call in ASSERT_NO_FATAL_FAILURE.
    void Map(const std::vector<Mapping>& mappings)
    {
        RunOnMessageThread([&] {
            auto* manager = mController->GetParamMappingMgr();
            for (const Mapping& m : mappings)
                manager->SetMapping(IdOf(m.macro), IdOf(m.target), m.index);
        });
        // The mappings must be in place before the command line is sent, so a drain that doesn't
        // succeed ends the test here.
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }

    /** The text of `rows`, each parameter with its current value. */
    std::string Print(const std::vector<Row>& rows)
    {
        std::string text;
        for (const Row& row : rows)
        {
            // Values are read from the live controller and not written into the cases, so the
            // expected text follows the instance's current state. The comparison relies on no
            // value changing between Send and Print.
            const float value = RunOnMessageThread([&] { return mController->GetParamNormalizedValue(IdOf(row.name)); });
            char digits[64];
            // "%f" gives six decimals: a childless Volume at 0.5 with depth left prints as "  |->
            // Volume (0.500000n) -> empty".
            std::snprintf(digits, sizeof(digits), "%f", static_cast<double>(value));
            text += row.lead + row.name + " (" + digits + "n)" + (row.empty ? " -> empty" : "") + "\n";
        }
        return text;
    }
};

TEST_P(MacroDisplayTest, PrintsTheTree)
{
    const MacroCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Map(c.mappings));
    EXPECT_EQ(Send(c.line), Print(c.rows));
}

// Without a number the depth is 1. Zero and negative depths print the root alone, and "2x" counts
// as 2. Depth is capped at 16, which is what ends a cycle: asking for 1000 gives the same 17 rows
// as asking for 16. Without a name the trees of the mapped macros follow one another, each at
// depth 1, so a macro can show up both as a root and as a child.
INSTANTIATE_TEST_SUITE_P(
    Console, MacroDisplayTest,
    testing::Values(
        MacroCase { "UnmappedDepthOne", {}, "show_macro __Macro1", { { "", "__Macro1", true } } },
        MacroCase { "UnmappedDepthZero", {}, "show_macro __Macro1 0", { { "", "__Macro1" } } },
        MacroCase { "ThreeTargetsDepthOne", kThreeTargets, "show_macro __Macro1",
                    { { "", "__Macro1" }, { kChild, "Volume" }, { kChild, "Attack" }, { kChild, "Release" } } },
        MacroCase { "ThreeTargetsDepthTwo", kThreeTargets, "show_macro __Macro1 2",
                    { { "", "__Macro1" },
                      { kChild, "Volume", true },
                      { kChild, "Attack", true },
                      { kChild, "Release", true } } },
        MacroCase { "DigitsThenLettersReadAsDepth", kThreeTargets, "show_macro __Macro1 2x",
                    { { "", "__Macro1" },
                      { kChild, "Volume", true },
                      { kChild, "Attack", true },
                      { kChild, "Release", true } } },
        MacroCase { "MappedDepthZero", kThreeTargets, "show_macro __Macro1 0", { { "", "__Macro1" } } },
        MacroCase { "NegativeDepth", kThreeTargets, "show_macro __Macro1 -3", { { "", "__Macro1" } } },
        MacroCase { "GapInTheMappingsSkipped", { { "__Macro2", "Attack", 2 } }, "show_macro __Macro2",
                    { { "", "__Macro2" }, { kChild, "Attack" } } },
        MacroCase { "MacroDrivingAMacro", kMacroOfMacro, "show_macro __Macro2 2",
                    { { "", "__Macro2" },
                      { kChild, "__Macro1" },
                      { kUnderOther, "Volume" },
                      { kUnderOther, "Attack" },
                      { kUnderOther, "Release" },
                      { kChild, "Cutoff", true } } },
        MacroCase { "LastChildDrivesAParameter", kLastChildDrives, "show_macro __Macro1 2",
                    { { "", "__Macro1" }, { kChild, "Volume", true }, { kChild, "__Macro2" }, { kUnderLast, "Cutoff" } } },
        MacroCase { "EveryMacroInNameOrder", kMacroOfMacro, "show_macro",
                    { { "", "__Macro1" },
                      { kChild, "Volume" },
                      { kChild, "Attack" },
                      { kChild, "Release" },
                      { "", "__Macro2" },
                      { kChild, "__Macro1" },
                      { kChild, "Cutoff" } } },
        MacroCase { "CycleToTheAskedDepth", kCycle, "show_macro __Macro1 5", CycleRows(5) },
        MacroCase { "CycleStopsAtSixteenLevels", kCycle, "show_macro __Macro1 1000", CycleRows(16) },
        MacroCase { "CycleAtTheCap", kCycle, "show_macro __Macro1 16", CycleRows(16) },
        MacroCase { "CycleOfEveryMacro", kCycle, "show_macro", { { "", "__Macro1" }, { kChild, "__Macro2" },
                                                                 { "", "__Macro2" }, { kChild, "__Macro1" } } }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConsoleInstanceTest, CompletesMappedMacroNames)
{
    RunOnMessageThread([this] {
        const auto id = [](const char* name) {
            return Corvell::WrapperLib::FindGlobalParamIdByName(BaseController::kProductInstrumentKey, 0, name).first;
        };
        auto* manager = mController->GetParamMappingMgr();
        // The two macros use different slots, so completion has to offer a macro whose only target
        // isn't in slot 0.
        manager->SetMapping(id("__Macro1"), id("Attack"), 1);
        manager->SetMapping(id("__Macro2"), id("Volume"), 0);
    });
    ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    // The number after --complete is the zero-based index of the word to complete: word 0 is
    // show_macro, word 1 is "__Mac". Matches are joined by line feeds, with none after the last.
    EXPECT_EQ(Send("show_macro __Mac --complete 1"), "__Macro1\n__Macro2");
    // A name that is already complete is still answered with itself, not with an empty reply.
    EXPECT_EQ(Send("show_macro __Macro2 --complete 1"), "__Macro2");
}

} // namespace
