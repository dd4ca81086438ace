/*
 * Drives a param_copier through its slots and checks which parameters it reads, keeps and writes.
 * A copy fills an internal store from the selected blocks or from one given index, and a paste
 * writes that store back at a block chosen by the index parameter, the selectors or the slot's
 * argument. The fake model records the writes and undo steps in order, so the tests compare whole
 * lists. Selection and index are put into the model directly before a slot runs. Data values,
 * transactions and refused configurations have their own cases.
 */
#include "tests/jucecorvelllib/actions/blocks/BlockActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/ParamCopier.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// Four blocks of three parameters from id 10, two ids apart: 10-12, 15-17, 20-22, 25-27.
// Selectors on ids 1 to 4, the index parameter on id 5 (five items).
constexpr std::int32_t kIndex = 5;

void FillModel(BlockView& view)
{
    // Each parameter starts at its id divided by 1000, so id 20 holds 0.020. A value found
    // elsewhere after a paste thus tells where it was copied from.
    view.mModel.AddValues(10, 18);
    view.mModel.AddValues(1, 4, "SEL_");
    // No block is selected at the start; a test marks its own through Select.
    for (std::int32_t id = 1; id <= 4; ++id)
        view.mModel.mParameters[id].mValue = 0.0f;
    view.mModel.AddDiscrete(kIndex, "INDEX", 5);
}

std::string Copier(const std::string& attributes, std::int32_t first = 10, std::int32_t last = 12)
{
    std::string xml = "<param_copier title=\"copier\" selectors_count=\"4\" " + attributes + ">";
    // The parameters are told apart by position alone: four selectors, the first and last id of
    // block 0, then the index. Changing this order changes their meaning.
    for (const std::int32_t id : { 1, 2, 3, 4, first, last, kIndex })
        xml += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    return xml + "</param_copier>";
}

struct Fixture
{
    explicit Fixture(const std::string& attributes, const std::function<void(BlockModel&)>& prepare = {})
    {
        FillModel(view);
        // Changes to the model must come before the build, as the copier is created from the
        // parameters it finds there.
        if (prepare)
            prepare(view.mModel);
        const ViewBuildResult built = view.Build("", Copier("jump=\"2\" " + attributes));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(
            Action(), std::vector<std::string> { "CopySignal", "PasteSignal", "CopySignalVoid", "PasteSignalVoid" });
        // Drops whatever the build recorded, so that the lists compared later hold the writes of
        // the slots alone.
        view.mModel.mEvents.clear();
    }

    ParamCopier& Action() { return view.Find<ParamCopier>("copier"); }
    float Value(std::int32_t id) { return view.mModel.mParameters[id].mValue; }
    void Select(std::initializer_list<std::int32_t> blocks)
    {
        // The selector of block b is id 1 + b. The value is set without notifying anyone, so the
        // copier sees it by reading the model when a slot runs.
        for (const std::int32_t block : blocks)
            view.mModel.mParameters[1 + block].mValue = 1.0f;
    }
    void SetIndex(std::int32_t item) { view.mModel.mParameters[kIndex].mValue = BlockModel::ItemValue(item, 5); }
    bool Run(const std::string& slot) { return RunSlot(Action(), slot); }

    BlockView view;
    std::unique_ptr<SignalRecorder> signals;
};

TEST(ParamCopierTest, BlocksAreLaidOutWithTheJumpBetweenThem)
{
    Fixture f("");
    // With a block length of 3 and a jump of 2, blocks start 5 ids apart, so index 2 reads 10 + 2
    // * 5 = 20 to 22. An index passed to a slot names the block directly, even when not-empty is
    // unset.
    ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndex", 2));
    ASSERT_TRUE(CallSlot(f.Action(), "PasteAtIndex", 0));
    EXPECT_EQ(f.view.mModel.Writes(),
              (std::vector<std::string> { "perform 10 0.020000", "perform 11 0.021000", "perform 12 0.022000" }));
    EXPECT_EQ(f.signals->Take(),
              (std::vector<std::string> { "CopySignal(2)", "CopySignalVoid()", "PasteSignal(0)", "PasteSignalVoid()" }));
}

TEST(ParamCopierTest, PasteWritesTheSelectedBlocksFromTheCurrentOne)
{
    Fixture f("not-empty=\"1\"");
    f.Select({ 1, 3 });
    ASSERT_TRUE(f.Run("Copy"));
    EXPECT_EQ(f.Action().GetStoredCount(), 6);
    f.signals->Take();
    ASSERT_TRUE(f.Run("Paste"));
    // The copied blocks are written one after another from the current block, without the gap
    // between them: block 1 goes to block 0 and block 3 to block 1. That is why id 17 ends up with
    // the 0.027 of id 27.
    EXPECT_EQ(f.view.mModel.WrittenIds(), (std::vector<std::int32_t> { 10, 11, 12, 15, 16, 17 }));
    EXPECT_FLOAT_EQ(f.Value(10), 0.015f);
    EXPECT_FLOAT_EQ(f.Value(17), 0.027f);
    EXPECT_FLOAT_EQ(f.Value(20), 0.020f);
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "PasteSignal(0)", "PasteSignal(1)", "PasteSignalVoid()" }));
}

TEST(ParamCopierTest, PasteInSelectedWritesTheFirstCopiedBlockIntoEverySelectedBlock)
{
    Fixture f("not-empty=\"1\" paste-in-selected=\"1\"");
    f.Select({ 1, 3 });
    ASSERT_TRUE(f.Run("Copy"));
    // Selects block 0 as well after the copy, with a value of exactly 0.5, which already counts as
    // selected. The paste then covers blocks 0, 1 and 3, all with the values of block 1; the
    // stored block 3 is not used.
    f.view.mModel.mParameters[1].mValue = 0.5f;
    ASSERT_TRUE(f.Run("Paste"));
    EXPECT_EQ(f.view.mModel.WrittenIds(), (std::vector<std::int32_t> { 10, 11, 12, 15, 16, 17, 25, 26, 27 }));
    EXPECT_FLOAT_EQ(f.Value(25), 0.015f);
}

TEST(ParamCopierTest, WithAnEmptyFirstEntryThePasteStartsOneBlockBefore)
{
    struct Case
    {
        std::initializer_list<std::int32_t> mSelected;
        std::vector<std::int32_t> mWritten;
    };
    // Index item 0 stands for "no block" here, so the paste starts at block -1 and the first
    // stored block is dropped. Copying 1 and 2 therefore writes only block 2, to block 0, and id
    // 10 gets 0.020.
    const Case cases[] = {
        { { 1 }, {} },
        { { 1, 2 }, { 10, 11, 12 } },
        { { 0, 1, 2 }, { 10, 11, 12, 15, 16, 17 } },
    };
    for (const Case& test : cases)
    {
        Fixture f("");
        f.Select(test.mSelected);
        ASSERT_TRUE(f.Run("Copy"));
        ASSERT_TRUE(f.Run("Paste"));
        EXPECT_EQ(f.view.mModel.WrittenIds(), test.mWritten) << test.mSelected.size();
        if (test.mSelected.size() == 2)
        {
            EXPECT_FLOAT_EQ(f.Value(10), 0.020f);
        }
    }
}

TEST(ParamCopierTest, CopyAsResetTakesTheDefaults)
{
    Fixture f("");
    ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndexAsReset", 2));
    ASSERT_TRUE(CallSlot(f.Action(), "PasteAtIndex", 0));
    // The default is 0.5 while id 20 holds 0.020, so the result shows which of the two was stored.
    // The reset attribute, tested below, makes the plain Copy slot do the same.
    EXPECT_FLOAT_EQ(f.Value(10), 0.5f);
    EXPECT_FLOAT_EQ(f.Value(12), 0.5f);
    Fixture reset("reset=\"1\"");
    reset.Select({ 3 });
    ASSERT_TRUE(reset.Run("Copy"));
    ASSERT_TRUE(CallSlot(reset.Action(), "PasteAtIndex", 1));
    EXPECT_FLOAT_EQ(reset.Value(15), 0.5f);
}

TEST(ParamCopierTest, NothingIsPastedBeforeACopyOrOutsideTheBlocks)
{
    Fixture f("not-empty=\"1\" paste-in-selected=\"1\"");
    f.Select({ 0, 1 });
    ASSERT_TRUE(f.Run("Paste"));
    ASSERT_TRUE(CallSlot(f.Action(), "PasteAtIndex", 0));
    // Valid block indices are 0 to 3. The two calls just outside that range store nothing, so the
    // paste after them has nothing to write.
    ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndex", 4));
    ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndex", -1));
    EXPECT_EQ(f.Action().GetStoredCount(), 0);
    ASSERT_TRUE(CallSlot(f.Action(), "PasteAtIndex", 0));
    EXPECT_TRUE(f.view.mModel.Writes().empty());
}

TEST(ParamCopierTest, DataValuesAreCopiedUpToTheirLimit)
{
    const auto fill = [](std::size_t block3Size) {
        return [block3Size](BlockModel& model) {
            for (std::int32_t id = 10; id < 28; ++id)
                model.mData[id] = { static_cast<std::uint8_t>(id) };
            // Id 21 is the middle parameter of block 2 and gets the tested size; the others hold
            // one byte, their own id.
            model.mData[21] = std::vector<std::uint8_t>(block3Size, 0xab);
        };
    };
    {
        Fixture f("is_data=\"1\" not-empty=\"1\"", fill(ParamCopier::kMaxDataBytes));
        f.Select({ 2 });
        ASSERT_TRUE(f.Run("Copy"));
        EXPECT_EQ(f.Action().GetStoredCount(), 3);
        ASSERT_TRUE(f.Run("Paste"));
        EXPECT_EQ(f.view.mModel.mData[11].size(), ParamCopier::kMaxDataBytes);
        EXPECT_EQ(f.view.mModel.mData[10], (std::vector<std::uint8_t> { 20 }));
    }
    {
        // One byte over the limit of 1280 stops the copy at id 21. Block 0 gives three stored
        // values and id 20 a fourth. Block 2 sends no CopySignal because it is incomplete, but
        // CopySignalVoid still ends the copy.
        Fixture f("is_data=\"1\" not-empty=\"1\"", fill(ParamCopier::kMaxDataBytes + 1));
        LogCapture log({ "parameters error" });
        f.Select({ 0, 2, 3 });
        ASSERT_TRUE(f.Run("Copy"));
        EXPECT_TRUE(log.HasLine("parameters", "error", "[Param Copier] : param data is bigger than max allowed : 1281"))
            << log.AllLines();
        // Block 0 and the first parameter of block 2 stay; block 3 is not reached.
        EXPECT_EQ(f.Action().GetStoredCount(), 4);
        EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "CopySignal(0)", "CopySignalVoid()" }));
    }
    // A value parameter in data mode stops the copy, and so does a data parameter otherwise.
    Fixture values("is_data=\"1\"");
    ASSERT_TRUE(CallSlot(values.Action(), "CopyAtIndex", 0));
    EXPECT_EQ(values.Action().GetStoredCount(), 0);
    Fixture data("", fill(1));
    ASSERT_TRUE(CallSlot(data.Action(), "CopyAtIndex", 3));
    EXPECT_EQ(data.Action().GetStoredCount(), 0);
    EXPECT_TRUE(data.signals->Take().empty());
}

TEST(ParamCopierTest, PasteFirstAndLastBracketOneNamedTransaction)
{
    struct Case
    {
        const char* mAttributes;
        std::int32_t mIndex;
        const char* mName;
    };
    // The number is the target block counted from 1, and only the first @ is replaced. Item 2 is
    // block 2 with not-empty, giving "3", but block 1 without it, giving "2". With no name set,
    // the title is used.
    const Case cases[] = {
        { "not-empty=\"1\" transaction_name=\"Paste step @ of @\"", 2, "undo begin Paste step 3 of @" },
        { "transaction_name=\"Paste step @\"", 2, "undo begin Paste step 2" },
        { "not-empty=\"1\"", 0, "undo begin copier" },
    };
    for (const Case& test : cases)
    {
        Fixture f(test.mAttributes);
        f.SetIndex(test.mIndex);
        ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndex", 3));
        ASSERT_TRUE(f.Run("PasteFirst"));
        ASSERT_TRUE(f.Run("Paste"));
        ASSERT_TRUE(f.Run("PasteLast"));
        const std::vector<std::string> writes = f.view.mModel.Writes();
        // PasteFirst, Paste and PasteLast each paste one block of three values: 3 * 3 writes, plus
        // one begin and one end.
        ASSERT_EQ(writes.size(), 11u) << test.mAttributes;
        EXPECT_EQ(writes.front(), test.mName);
        EXPECT_EQ(writes.back(), "undo end");
        EXPECT_EQ(std::count(writes.begin(), writes.end(), "undo end"), 1);
    }
}

TEST(ParamCopierTest, AnOpenTransactionIsJoined)
{
    Fixture f("not-empty=\"1\"");
    ASSERT_TRUE(CallSlot(f.Action(), "CopyAtIndex", 3));
    // Marks a transaction as already open. The bracket must then neither begin nor end one, which
    // leaves just the six writes, and the flag stays set for its owner.
    f.view.mModel.mBlockPresets.mUndo.mOpen = true;
    ASSERT_TRUE(f.Run("PasteFirst"));
    ASSERT_TRUE(f.Run("PasteLast"));
    EXPECT_EQ(f.view.mModel.WrittenIds(), (std::vector<std::int32_t> { 10, 11, 12, 10, 11, 12 }));
    EXPECT_EQ(f.view.mModel.Writes().size(), 6u);
    EXPECT_TRUE(f.view.mModel.mBlockPresets.mUndo.mOpen);

    // Without a history the bracket pastes all the same.
    Fixture bare("not-empty=\"1\"");
    bare.view.mModel.mBlockPresets.mHasUndo = false;
    ASSERT_TRUE(CallSlot(bare.Action(), "CopyAtIndex", 3));
    ASSERT_TRUE(bare.Run("PasteFirst"));
    ASSERT_TRUE(bare.Run("PasteLast"));
    EXPECT_EQ(bare.view.mModel.Writes().size(), 6u);
}

TEST(ParamCopierTest, CreationErrorsNameTheProblem)
{
    // The size limit in numbers: 10 to 100000 is 99991 parameters, and four such blocks far exceed
    // 4096. The largest jump would put the start of block 1 at 10 + 3 + 2147483647, past the
    // 32-bit range, so it has to be refused rather than wrap.
    const std::vector<std::pair<std::string, std::string>> texts = {
        { R"(<param_copier title="copier" selectors_count="4"><multiple_params param="1"/></param_copier>)",
          "[ParamCopier] invalid number of parameters :1" },
        { R"(<param_copier title="copier" selectors_count="-3"/>)", "[ParamCopier] invalid number of parameters :0" },
        { Copier("jump=\"2\"", 12, 10), "[ParamCopier] the last parameter of a block must not come before its first one" },
        // N x B comes from the file: the clipboard is bounded before anything is allocated.
        { Copier("is_data=\"1\"", 10, 100000), "[ParamCopier] 4 blocks of 99991 parameters are more than the 4096" },
        { Copier("jump=\"2147483647\""), "[ParamCopier] block 1 lies outside the parameter ids" },
    };
    std::vector<BuildErrorCase> cases;
    for (const auto& [actions, text] : texts)
        cases.push_back({ actions.c_str(), text.c_str() });
    ExpectBuildErrors<BlockView>("", cases, "copier", [](BlockView& view) { FillModel(view); });
}

} // namespace
