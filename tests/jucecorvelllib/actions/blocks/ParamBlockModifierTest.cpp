/*
 * Checks an action that copies, cuts, swaps and resets blocks of parameters, a block being a run
 * of consecutive ids that starts at a named parameter. A Fixture fills a model, builds the action
 * from XML and clears the event log. The tests then call the slots by name with zero-based block
 * indices and compare the written ids, the values and the signals. Values start as id / 1000, so a
 * value tells which parameter it came from.
 */
#include "tests/jucecorvelllib/actions/blocks/BlockActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ParamBlockModifier.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// Four blocks of 20 parameters from id 100 (values id / 1000, defaults 0.5).
void FillModel(BlockView& view)
{
    // Ids 100 to 199 make five runs of 20, one more than the named blocks. The spare ids from 180
    // on let a group point outside them.
    view.mModel.AddValues(100, 100);
    // BLOCK_IDX in a template stands for a number counted from 1, so block 0 is OSC_1_FIRST at id
    // 100 and block 3 is OSC_4_FIRST at id 160. The distance between these first ids gives the
    // block size of 20. Renamed parameters no longer answer to P100, P120 and so on.
    for (std::int32_t block = 0; block < 4; ++block)
        view.mModel.mParameters[100 + 20 * block].mName = "OSC_" + std::to_string(block + 1) + "_FIRST";
}

// `attributes` has to supply max-block, which the action requires. `children` takes the ignore
// lists and groups.
std::string Modifier(const std::string& attributes, const std::string& children = {})
{
    return "<param_block_modifier title=\"mod\" block-start-param=\"OSC_BLOCK_IDX_FIRST\" " + attributes + ">"
        + children + "</param_block_modifier>";
}

// The ids are given as they lie in the first block and stand for offsets 7 and 3, so a paste into
// block 2 leaves out 147 and 143. They are listed out of order, so the tests also cover an
// unsorted list.
const std::string kCopyIgnore =
    R"(<copy_ignore block-start-param="OSC_BLOCK_IDX_FIRST"><multiple_params param="P107"/><multiple_params param="P103"/></copy_ignore>)";

struct Fixture
{
    // Builds the action or throws. A constructor cannot use the ASSERT macros, and going on after
    // a failed build would leave no action to test.
    explicit Fixture(const std::string& xml, const std::function<void(BlockModel&)>& prepare = {})
    {
        FillModel(view);
        // Runs after the standard fill and before the build, so a test can rename parameters while
        // names are still to be resolved.
        if (prepare)
            prepare(view.mModel);
        const ViewBuildResult built = view.Build("", xml);
        if (built.Failed())
            throw std::runtime_error(built.mError);
        // The recorder needs the built action, so it is created here rather than with the other
        // members.
        signals = std::make_unique<SignalRecorder>(
            Action(), std::vector<std::string> { "BeforePaste", "AfterPaste", "BeforeSwap", "AfterSwap" });
        // Drops whatever was logged up to now, so that the tests see only the writes of the slots
        // they call.
        view.mModel.mEvents.clear();
    }

    ParamBlockModifier& Action() { return view.Find<ParamBlockModifier>("mod"); }
    float Value(std::int32_t id) { return view.mModel.mParameters[id].mValue; }

    // Declared before the recorder so that it is destroyed after it: the recorder refers to an
    // action held by the view.
    BlockView view;
    std::unique_ptr<SignalRecorder> signals;
};

// Keeps the order of the remaining ids, which matters because the result is compared with the ids
// in the order they were written.
std::vector<std::int32_t> Without(std::vector<std::int32_t> ids, std::initializer_list<std::int32_t> left)
{
    for (const std::int32_t id : left)
        std::erase(ids, id);
    return ids;
}

TEST(ParamBlockModifierTest, CopyPasteWritesTheDestinationBlockButTheIgnoredIds)
{
    Fixture f(Modifier("max-block=\"4\"", kCopyIgnore));
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 0, 2));
    // Block 2 starts at 100 + 2 * 20 = 140. Offsets 3 and 7 are ignored, which leaves 18 writes.
    EXPECT_EQ(f.view.mModel.WrittenIds(), Without(IdRange(140, 20), { 143, 147 }));
    EXPECT_FLOAT_EQ(f.Value(140), 0.100f);
    EXPECT_FLOAT_EQ(f.Value(159), 0.119f);
    EXPECT_FLOAT_EQ(f.Value(143), 0.143f);
    // The log also records undo brackets, so a plain write at the front shows that no transaction
    // was opened before it.
    EXPECT_EQ(f.view.mModel.Writes().front(), "perform 140 0.100000");
    EXPECT_FLOAT_EQ(f.Value(105), 0.105f);
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "BeforePaste()", "AfterPaste()" }));
}

TEST(ParamBlockModifierTest, CutPasteAlsoResetsTheWholeSourceAndEmitsNoPasteSignal)
{
    Fixture f(Modifier("max-block=\"4\"", kCopyIgnore));
    ASSERT_TRUE(CallSlot(f.Action(), "CutPasteBlock", 0, 2));
    // The ignore list protects the destination only: 103 and 107 are reset along with the rest of
    // the source.
    for (std::int32_t id = 100; id < 120; ++id)
        EXPECT_FLOAT_EQ(f.Value(id), 0.5f) << id;
    // The pasted value is the one the source held before its reset. Resetting first would have put
    // 0.5 here.
    EXPECT_FLOAT_EQ(f.Value(145), 0.105f);
    EXPECT_FLOAT_EQ(f.Value(147), 0.147f);
    EXPECT_TRUE(f.signals->Take().empty());
}

TEST(ParamBlockModifierTest, BlockSizeLimitsTheIdsOfEachBlock)
{
    // block-size shortens each block but not the distance between them: block 1 is 120 to 124 and
    // block 3 still starts at 160.
    Fixture f(Modifier("max-block=\"4\" block-size=\"5\""));
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 1, 3));
    EXPECT_EQ(f.view.mModel.WrittenIds(), IdRange(160, 5));
    EXPECT_FLOAT_EQ(f.Value(164), 0.124f);
    ASSERT_TRUE(CallSlot(f.Action(), "ResetBlock", 0));
    EXPECT_FLOAT_EQ(f.Value(104), 0.5f);
    // Id 105 is the first one past the shortened block and has to stay as it was.
    EXPECT_FLOAT_EQ(f.Value(105), 0.105f);
}

TEST(ParamBlockModifierTest, SwapExchangesTwoBlocksSilentlyButTheSwapIgnoredIds)
{
    const std::string ignore =
        R"(<swap_ignore block-start-param="OSC_BLOCK_IDX_FIRST"><multiple_params param="P101"/></swap_ignore>)";
    // Ids 102 and 122 share offset 2 in blocks 0 and 1. Their data differ in length, so the swap
    // has to exchange whole contents and not just bytes in place.
    Fixture f(Modifier("max-block=\"4\"", ignore), [](BlockModel& model) { model.mData[102] = { 1, 2, 3 }; model.mData[122] = { 9 }; });
    ASSERT_TRUE(CallSlot(f.Action(), "SwapBlock", 0, 1));
    EXPECT_FLOAT_EQ(f.Value(100), 0.120f);
    EXPECT_FLOAT_EQ(f.Value(120), 0.100f);
    // The ignored id 101 covers offset 1 on both sides, so 121 keeps its value too.
    EXPECT_FLOAT_EQ(f.Value(101), 0.101f);
    EXPECT_FLOAT_EQ(f.Value(121), 0.121f);
    EXPECT_EQ(f.view.mModel.mData[102], (std::vector<std::uint8_t> { 9 }));
    EXPECT_EQ(f.view.mModel.mData[122], (std::vector<std::uint8_t> { 1, 2, 3 }));
    // Value writes carry "quiet" at the start of the event and data writes further on, hence the
    // two tests.
    for (const std::string& write : f.view.mModel.Writes())
        EXPECT_TRUE(write.rfind("quiet", 0) == 0 || write.find(" quiet") != std::string::npos) << write;
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "BeforeSwap()", "AfterSwap()" }));
}

TEST(ParamBlockModifierTest, ResetGivesDefaultsAndEmptiesDataParameters)
{
    Fixture f(Modifier("max-block=\"4\""), [](BlockModel& model) { model.mData[125] = { 7, 7 }; });
    ASSERT_TRUE(CallSlot(f.Action(), "ResetBlock", 1));
    // The list has 125 as well, since emptying a data parameter counts as a write to its id.
    EXPECT_EQ(f.view.mModel.WrittenIds(), IdRange(120, 20));
    EXPECT_FLOAT_EQ(f.Value(139), 0.5f);
    EXPECT_TRUE(f.view.mModel.mData[125].empty());
    EXPECT_FLOAT_EQ(f.Value(119), 0.119f);
}

TEST(ParamBlockModifierTest, GroupsAddressOneExplicitBlockPerIndex)
{
    // Group 1's block starts at 150; the copy-ignore id 103 moves along with it to 153.
    const std::string groups = kCopyIgnore + R"(<group first-param-block-1="OSC_1_FIRST"/><group first-param-block-1="P150"/>)";
    // max-block allows three indices but there are two groups, so index 2 passes the range check
    // and still has no block.
    Fixture f(Modifier("max-block=\"3\"", groups));
    ASSERT_EQ(f.Action().GetGroups().size(), 2u);
    ASSERT_TRUE(CallSlot(f.Action(), "SwapBlock", 0, 1));
    EXPECT_FLOAT_EQ(f.Value(100), 0.150f);
    EXPECT_FLOAT_EQ(f.Value(169), 0.119f);
    // Id 120 starts block 1 by the template. With groups, index 1 means 150 instead, so 120 is
    // left alone.
    EXPECT_FLOAT_EQ(f.Value(120), 0.120f);

    f.view.mModel.mEvents.clear();
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 1, 0));
    EXPECT_EQ(f.view.mModel.WrittenIds(), Without(IdRange(100, 20), { 103, 107 }));
    // Index 2 is below max-block but names no group.
    f.view.mModel.mEvents.clear();
    ASSERT_TRUE(CallSlot(f.Action(), "ResetBlock", 2));
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 2, 0));
    EXPECT_TRUE(f.view.mModel.Writes().empty());
}

TEST(ParamBlockModifierTest, AGroupWithFewerBlocksPairsOnlyTheBlocksBothHave)
{
    const std::string groups =
        R"(<group first-param-block-1="OSC_1_FIRST" first-param-block-2="P181"/><group first-param-block-1="P150"/>)";
    // Two templates give two kinds of block: one of 20 ids, and one of a single id, as P181 and
    // P182 lie next to each other. Group 0 has both kinds, group 1 only the first.
    Fixture f(R"(<param_block_modifier title="mod" block-start-param="OSC_BLOCK_IDX_FIRST" )"
              R"(block-start-param="P18BLOCK_IDX" max-block="2">)" + groups + "</param_block_modifier>");
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 0, 1));
    EXPECT_EQ(f.view.mModel.WrittenIds(), IdRange(150, 20));
    f.view.mModel.mEvents.clear();
    ASSERT_TRUE(CallSlot(f.Action(), "SwapBlock", 1, 0));
    // 20 ids on each side of the swap. The single block at 181 has no partner in group 1 and takes
    // no part.
    EXPECT_EQ(f.view.mModel.WrittenIds().size(), 40u);
    EXPECT_FLOAT_EQ(f.Value(181), 0.181f);
}

TEST(ParamBlockModifierTest, RefusedIndicesAreLoggedAndWriteNothing)
{
    struct Case
    {
        const char* mSlot;
        std::int32_t mFirst;
        std::int32_t mSecond;
        const char* mLog;
    };
    // With max-block 4 the valid indices are 0 to 3, so 4 and -1 lie just outside. Equal indices
    // are refused even when they are in range.
    const Case cases[] = {
        { "SwapBlock", 1, 1, "inLIdx: 1must be different than inRIdx:1" },
        { "CopyPasteBlock", 3, 3, "inSrcIdx: 3must be different than inDestIdx:3" },
        { "CutPasteBlock", 4, 0, "Trying to paste from slot: 4 whereas mMaxIndex=3" },
        { "CopyPasteBlock", 0, -1, "Trying to paste to slot: -1 whereas mMaxIndex=3" },
        { "SwapBlock", 0, 7, "Trying to swap slot: 7 whereas mMaxIndex=3" },
        { "ResetBlock", 4, 0, "Trying to reset slot: 4 whereas mMaxIndex=3" },
    };
    for (const Case& test : cases)
    {
        // A new fixture for each case keeps the events and signals of one refusal out of the next.
        Fixture f(Modifier("max-block=\"4\""));
        LogCapture log({ "gui error" });
        // CallSlot derives the slot's signature from its arguments. ResetBlock takes one int, so
        // passing two would find no slot.
        if (std::string_view(test.mSlot) == "ResetBlock")
            ASSERT_TRUE(CallSlot(f.Action(), test.mSlot, test.mFirst));
        else
            ASSERT_TRUE(CallSlot(f.Action(), test.mSlot, test.mFirst, test.mSecond));
        EXPECT_TRUE(log.HasLine("gui", "error", test.mLog)) << test.mLog << "\n" << log.AllLines();
        EXPECT_TRUE(f.view.mModel.Writes().empty()) << test.mLog;
        EXPECT_TRUE(f.signals->Take().empty()) << test.mLog;
    }
}

TEST(ParamBlockModifierTest, CreationErrorsNameTheProblem)
{
    // Owns the XML and the expected texts, many of which are built at run time. The last case asks
    // for 2147483647 blocks of 20, a total that does not fit in 32 bits, so the limit has to hold
    // for such a product too.
    const std::vector<std::pair<std::string, std::string>> texts = {
        { Modifier("max-block=\"4\"", R"(<copy_ignore block-start-param="OSC_FIRST"><multiple_params param="P101"/></copy_ignore>)"),
          "OSC_FIRST is not a valid param name" },
        { Modifier("max-block=\"4\"", R"(<swap_ignore block-start-param="OSC_BLOCK_IDX_FIRST"/>)"),
          "No parameters found to add to the list of parameters to ignore" },
        { Modifier("max-block=\"4\"", R"(<swap_ignore><multiple_params param="P101"/></swap_ignore>)"),
          "Attribute (block-start-param) required not defined" },
        { Modifier(""), "Attribute (max-block) required not defined" },
        { Modifier("max-block=\"4\" block-size=\"21\""), "mod: block-size 21 is greater than a block of 20 parameters." },
        { Modifier("max-block=\"4\" block-size=\"-2\""), "mod: block-size must not be negative, got -2." },
        { Modifier("max-block=\"4\" start-value=\"9\""), "mod: start-value must lie in 0 to 8, got 9." },
        { R"(<param_block_modifier title="mod" max-block="4"/>)",
          "mod: param_block_modifier needs at least one block-start-param attribute." },
        { R"(<param_block_modifier title="mod" block-start-param="OSC_FIRST" max-block="4"/>)",
          "mod: block-start-param attribute MUST contain the BLOCK_IDX macro." },
        { Modifier("max-block=\"4\"", R"(<group first-param-block-1="OSC_1_FIRST" first-param-block-2="P150"/><group first-param-block-1="P120"/>)"),
          "mod: a group names more first parameters than there are block-start-param attributes." },
        { Modifier("max-block=\"4\"", R"(<group first-param-block-1="NOTHING"/><group first-param-block-1="P120"/>)"),
          "mod: group parameter NOTHING not found." },
        // max-block and the block sizes come from the file: the bound list is limited.
        { Modifier("max-block=\"2147483647\""), "parameters in the blocks, at most 65536 are accepted." },
    };
    std::vector<BuildErrorCase> cases;
    // Bound by reference so that the c_str() pointers reach into `texts`, which lives until the
    // test ends. Pointers into a copy made for each turn would die with it.
    for (const auto& [actions, text] : texts)
        cases.push_back({ actions.c_str(), text.c_str() });
    ExpectBuildErrors<BlockView>("", cases, "mod", [](BlockView& view) { FillModel(view); });
}

TEST(ParamBlockModifierTest, AlphabeticalTemplatesNameBlocksByLetters)
{
    Fixture f(R"(<param_block_modifier title="mod" block-start-param="OSC_BLOCK_IDX_FIRST" use-alphabetical-index="1" max-block="2"/>)",
              [](BlockModel& model) {
                  // These names replace the numbered ones from the standard fill. The first ids
                  // are now 10 apart, so a block has 10 parameters and block 1 covers 110 to 119.
                  model.mParameters[100].mName = "OSC_A_FIRST";
                  model.mParameters[110].mName = "OSC_B_FIRST";
              });
    ASSERT_TRUE(CallSlot(f.Action(), "CopyPasteBlock", 0, 1));
    EXPECT_EQ(f.view.mModel.WrittenIds(), IdRange(110, 10));
}

} // namespace
