/*
 * Exercises a small editor matrix that feeds a larger engine matrix. Row selectors choose an
 * engine source, column selectors an engine destination, and each cell holds an amount; the action
 * sums the cells that meet on the same pair and writes the result into that pair's engine
 * parameter. Edits reach the action synchronously, and its writes carry ChangeSource::kShell.
 * While a preset loads, state is restored or a GUI is built, edits are ignored, so OnPresetLoaded
 * has to follow to rebuild the amounts from the current values.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/ModMatrixManager.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

constexpr uint32_t kHost = 0;
constexpr uint32_t kEditor = 20;
// Must agree with engine-src and engine-dest in Snippet and with the block of 8 * 4 = 32 engine
// parameters made in the constructor.
constexpr uint32_t kSources = 8;
constexpr uint32_t kDestinations = 4;

/** The selector value in the middle of the part that selects engine index `index` of `choices`. */
float Selects(uint32_t index, uint32_t choices)
{
    // The range 0 to 1 is cut into choices + 1 equal parts, the first meaning none, so an index
    // owns part index + 1 and the middle of it is index + 1.5 parts up. Index 2 of 8 gives 3.5 / 9
    // = 0.389, inside part 3 (0.333 to 0.444).
    return (static_cast<float>(index) + 1.5f) / static_cast<float>(choices + 1);
}

// Lies in the none part of both selectors, which ends at 1/9 for the sources and at 1/5 for the
// destinations.
constexpr float kNone = 0.01f;

/** A 2 x 2 editor matrix (cells at plain -1 to 1) over an 8 x 4 engine matrix. */
class ModMatrixManagerTest : public ::testing::Test, public ActionFixture
{
protected:
    ModMatrixManagerTest()
    {
        // Ids run without gaps within each group, since the XML names just the first row, column
        // and engine amount and the action counts on from there.
        for (uint32_t r = 0; r < 2; ++r)
            mRows.push_back(mManager.AddFloat("Row" + std::to_string(r), MakeInternalParamId(0, 100 + r), 0.0f));
        for (uint32_t c = 0; c < 2; ++c)
            mColumns.push_back(mManager.AddFloat("Col" + std::to_string(c), MakeInternalParamId(0, 200 + c), 0.0f));
        for (uint32_t i = 0; i < 8; ++i)
        {
            // 0.5 is plain 0 on the -1 to 1 mapping, so an untouched cell adds nothing to a sum.
            mCells.push_back(mManager.AddFloat("Cell" + std::to_string(i), MakeInternalParamId(0, 300 + i), 0.5f));
            Descriptor(mCells.back()).mMapping.SetRange(-1.0f, 1.0f);
        }
        for (uint32_t i = 0; i < kSources * kDestinations; ++i)
        {
            const uint32_t id = mManager.AddFloat("Engine" + std::to_string(i), MakeInternalParamId(0, 400 + i), 0.5f);
            // Saved in state but not in presets, because the action refuses engine amounts flagged
            // kSavedInPreset.
            Descriptor(id).mFlags = ParamFlags::kSavedInState;
        }
    }

    /** The fake keeps its descriptors to itself; the tests shape them in place. */
    ParameterDescriptor& Descriptor(uint32_t id)
    {
        // Call this only for ids already added: their descriptors sit in a non-const map, so the
        // cast is valid. For other ids the manager returns one shared const fallback, and writing
        // to that would be undefined.
        return const_cast<ParameterDescriptor&>(mManager.GetParamDescriptor(id));
    }

    static std::string Snippet(const std::string& runs, const std::string& counts = R"(nb-rows="2" nb-cols="2")")
    {
        return R"(<modmatrixmanager )" + counts + R"( engine-src="8" engine-dest="4">)"
               R"(<first_amount param="Engine0"/><first_gui_src param="Row0"/><first_gui_dest param="Col0"/>)" +
               runs + "</modmatrixmanager>";
    }

    std::unique_ptr<ModMatrixManager> Make(const std::string& runs = R"(<gui_amounts param="Cell0" nb_amounts="4"/>)")
    {
        XmlSnippet xml(Snippet(runs));
        auto action = ModMatrixManager::Create(Context(xml));
        return std::unique_ptr<ModMatrixManager>(static_cast<ModMatrixManager*>(action.release()));
    }

    float Engine(uint32_t source, uint32_t destination)
    {
        // Engine amounts lie destination by destination: source 2 with destination 3 is 400 + 3 *
        // 8 + 2 = 426.
        return mManager.Float(MakeInternalParamId(0, 400 + destination * kSources + source));
    }

    std::vector<uint32_t> mRows, mColumns, mCells;
};

TEST(ModMatrixSelection, CutsTheSelectorRangeIntoChoicesPlusNone)
{
    // Checked through a 1 x 1 matrix: which engine amount the row's selection reaches.
    struct Row
    {
        float mValue;
        int mSource; ///< -1: none
    };
    // With nine parts, 0.05 * 9 = 0.45 is part 0, none; 0.12 * 9 = 1.08 is part 1, source 0; 0.5 *
    // 9 = 4.5 is part 4, source 3. 1.0 would be part 9 and is held at the last one, source 7; a
    // negative value counts as none.
    const std::vector<Row> rows { { 0.05f, -1 }, { 0.12f, 0 }, { 0.5f, 3 }, { 1.0f, 7 }, { -0.5f, -1 } };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mValue);
        ActionFixture fixture;
        auto& manager = fixture.mManager;
        manager.AddFloat("Row0", MakeInternalParamId(0, 1), 0.0f);
        manager.AddFloat("Col0", MakeInternalParamId(0, 2), Selects(0, 1));
        manager.AddFloat("Cell0", MakeInternalParamId(0, 3), 1.0f);
        for (uint32_t s = 0; s < 8; ++s)
        {
            const uint32_t id = manager.AddFloat("E" + std::to_string(s), MakeInternalParamId(0, 10 + s), 0.5f);
            const_cast<ParameterDescriptor&>(manager.GetParamDescriptor(id)).mFlags = 0;
        }
        XmlSnippet xml(R"(<modmatrixmanager nb-rows="1" nb-cols="1" engine-src="8" engine-dest="1">)"
                       R"(<first_amount param="E0"/><first_gui_src param="Row0"/><first_gui_dest param="Col0"/>)"
                       R"(<gui_amounts param="Cell0" nb_amounts="1"/></modmatrixmanager>)");
        auto action = ModMatrixManager::Create(fixture.Context(xml));
        // The selectors got their values before the action existed, and this call rebuilds from
        // them. The writes it causes are cleared next, so the row edit alone is measured.
        static_cast<ModMatrixManager&>(*action).OnPresetLoaded();
        manager.mWrites.clear();
        manager.Edit(MakeInternalParamId(0, 1), ParamValue(row.mValue), kHost);
        if (row.mSource < 0)
            EXPECT_TRUE(manager.mWrites.empty());
        else
        {
            ASSERT_EQ(manager.mWrites.size(), 1u);
            EXPECT_EQ(manager.mWrites[0].mId, MakeInternalParamId(0, 10 + static_cast<uint32_t>(row.mSource)));
            EXPECT_EQ(manager.mWrites[0].mSource, ChangeSource::kShell);
            EXPECT_FLOAT_EQ(manager.mWrites[0].mValue.GetFloat(), 1.0f);
        }
    }
}

TEST_F(ModMatrixManagerTest, EngineAmountSumsTheCellsOfTheSamePair)
{
    struct Row
    {
        float mCell0, mCell2; ///< normalized values of the cells (0, 0) and (1, 0)
        float mExpected;
    };
    // plain = 2 * normalized - 1
    const std::vector<Row> rows { { 0.75f, 0.75f, 1.0f }, { 0.0f, 0.0f, 0.0f }, { 0.75f, 0.5f, 0.75f },
                                  { 0.75f, 0.25f, 0.5f } };
    auto matrix = Make();
    mManager.Edit(mColumns[0], ParamValue(Selects(3, kDestinations)), kEditor);
    mManager.Edit(mRows[0], ParamValue(Selects(2, kSources)), kEditor);
    mManager.Edit(mRows[1], ParamValue(Selects(2, kSources)), kEditor);
    // Cells 0 and 2 share a pair, as both rows are on source 2 and column 0 is on destination 3.
    // 0.75 and 0.75 are +0.5 each and sum to 1, stored as 1.0. 0 and 0 sum to -2, which is limited
    // to -1 and stored as 0. 0.75 and 0.25 cancel out, stored as 0.5.
    for (const Row& row : rows)
    {
        mManager.Edit(mCells[0], ParamValue(row.mCell0), kEditor);
        mManager.Edit(mCells[2], ParamValue(row.mCell2), kEditor);
        EXPECT_FLOAT_EQ(Engine(2, 3), row.mExpected) << row.mCell0 << " " << row.mCell2;
    }
    EXPECT_EQ(mManager.mWrites.back().mSource, ChangeSource::kShell);
}

TEST_F(ModMatrixManagerTest, RowLeavingASourceResetsOrRecomputesIt)
{
    auto matrix = Make();
    mManager.Edit(mCells[0], ParamValue(1.0f), kEditor); // (0, 0) at +1
    mManager.Edit(mCells[2], ParamValue(0.25f), kEditor); // (1, 0) at -0.5
    mManager.Edit(mColumns[0], ParamValue(Selects(1, kDestinations)), kEditor);
    mManager.Edit(mRows[0], ParamValue(Selects(2, kSources)), kEditor);
    EXPECT_FLOAT_EQ(Engine(2, 1), 1.0f);

    // the only row on source 2 leaves it: the amount is reset
    mManager.Edit(mRows[0], ParamValue(kNone), kEditor);
    EXPECT_FLOAT_EQ(Engine(2, 1), 0.5f);

    // with another row still on 2, the amount of 2 comes from that row alone
    mManager.Edit(mRows[0], ParamValue(Selects(2, kSources)), kEditor);
    mManager.Edit(mRows[1], ParamValue(Selects(2, kSources)), kEditor);
    EXPECT_FLOAT_EQ(Engine(2, 1), 0.75f);
    // One edit touches two sources: 2 keeps row 1's -0.5, stored as 0.25, and 5 receives row 0's
    // +1. Simply resetting source 2 would lose row 1's share.
    mManager.Edit(mRows[0], ParamValue(Selects(5, kSources)), kEditor);
    EXPECT_FLOAT_EQ(Engine(2, 1), 0.25f);
    EXPECT_FLOAT_EQ(Engine(5, 1), 1.0f);
}

TEST_F(ModMatrixManagerTest, ColumnLeavingADestinationResetsOrRecomputesIt)
{
    auto matrix = Make();
    mManager.Edit(mCells[0], ParamValue(1.0f), kEditor);  // (0, 0) at +1
    mManager.Edit(mCells[1], ParamValue(0.25f), kEditor); // (0, 1) at -0.5
    mManager.Edit(mRows[0], ParamValue(Selects(4, kSources)), kEditor);
    mManager.Edit(mColumns[0], ParamValue(Selects(3, kDestinations)), kEditor);
    EXPECT_FLOAT_EQ(Engine(4, 3), 1.0f);
    mManager.Edit(mColumns[0], ParamValue(kNone), kEditor);
    EXPECT_FLOAT_EQ(Engine(4, 3), 0.5f);

    mManager.Edit(mColumns[0], ParamValue(Selects(3, kDestinations)), kEditor);
    mManager.Edit(mColumns[1], ParamValue(Selects(3, kDestinations)), kEditor);
    EXPECT_FLOAT_EQ(Engine(4, 3), 0.75f);
    // Column 1 still points at destination 3, so the amount is recomputed from cell 1 alone: -0.5,
    // stored as 0.25.
    mManager.Edit(mColumns[0], ParamValue(kNone), kEditor);
    EXPECT_FLOAT_EQ(Engine(4, 3), 0.25f);
}

TEST_F(ModMatrixManagerTest, RunsFillCellsFromARunningPosition)
{
    struct Row
    {
        const char* mRuns;
        std::vector<std::pair<uint32_t, ModMatrixManager::Cell>> mExpected; ///< cell index -> (row, column)
    };
    const std::vector<Row> rows {
        // a run of 2 fills row 0; the next run starts a row further down, column 0 kept
        { R"(<gui_amounts param="Cell0" nb_amounts="2"/><gui_amounts param="Cell2" nb_amounts="2"/>)",
          { { 0, { 0, 0 } }, { 1, { 0, 1 } }, { 2, { 2, 0 } }, { 3, { 2, 1 } } } },
        { R"(<gui_amounts param="Cell0" nb_amounts="1" source_index="1" dest_index="1"/>)", { { 0, { 1, 1 } } } },
        // the first mapping of a cell wins
        { R"(<gui_amounts param="Cell0" nb_amounts="1"/><gui_amounts param="Cell1" nb_amounts="1" source_index="0" dest_index="0"/>)",
          { { 0, { 0, 0 } }, { 1, { 0, 0 } } } },
    };
    // Three rows, because the first table entry reaches row 2; with two rows its cells 2 and 3
    // would fall outside the matrix.
    const std::string counts = R"(nb-rows="3" nb-cols="2")";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mRuns);
        mManager.AddFloat("Row2", MakeInternalParamId(0, 102), 0.0f);
        XmlSnippet xml(Snippet(row.mRuns, counts));
        auto action = ModMatrixManager::Create(Context(xml));
        const auto& amounts = static_cast<ModMatrixManager&>(*action).GetAmountMap();
        ASSERT_EQ(amounts.size(), row.mExpected.size());
        for (const auto& [index, cell] : row.mExpected)
        {
            const auto found = amounts.find(mCells[index]);
            ASSERT_NE(found, amounts.end());
            EXPECT_EQ(found->second.mRow, cell.mRow);
            EXPECT_EQ(found->second.mColumn, cell.mColumn);
        }
        const auto& cells = static_cast<ModMatrixManager&>(*action).GetCellMap();
        // The cell map goes from row * columns + column to a parameter id. In the last case cells
        // 0 and 1 both claim position 0 and cell 0 keeps it, while the amount map holds both. The
        // second case puts cell 0 at 1 * 2 + 1 = 3, so position 0 is empty and the check is
        // skipped.
        if (cells.count(0) != 0)
        {
            EXPECT_EQ(cells.at(0), mCells[0]);
        }
    }
}

TEST_F(ModMatrixManagerTest, CellsOutsideTheMatrixAreDropped)
{
    KeystrandTest::LogCapture log({ "description notice" });
    auto matrix = Make(R"(<gui_amounts param="Cell0" nb_amounts="2" source_index="1" dest_index="1"/>)");
    // (1, 1) fits; the next cell wraps to row 2, which does not exist
    EXPECT_EQ(matrix->GetAmountMap().size(), 1u);
    EXPECT_EQ(matrix->GetCellMap().count(3), 1u);
    EXPECT_EQ(log.Count("outside the matrix"), 1u);
    // A dropped cell has no place in the matrix; editing it has to pass without an exception.
    mManager.Edit(mCells[1], ParamValue(1.0f), kEditor);
}

TEST_F(ModMatrixManagerTest, IgnoresChangesWhileLoadingAndRebuildsAfterwards)
{
    auto matrix = Make();
    mManager.Edit(mCells[0], ParamValue(0.75f), kEditor);
    mManager.Edit(mColumns[0], ParamValue(Selects(0, kDestinations)), kEditor);
    mManager.Edit(mRows[0], ParamValue(Selects(0, kSources)), kEditor);
    EXPECT_FLOAT_EQ(Engine(0, 0), 0.75f);

    mManager.mWrites.clear();
    mController.mPresetLoading = true;
    // The ignored edits are still stored in the parameters, so after loading the row stands on
    // source 6 and the cell at 1.0, with no engine amount following until the rebuild.
    mManager.Edit(mRows[0], ParamValue(Selects(6, kSources)), kEditor);
    mManager.Edit(mCells[0], ParamValue(1.0f), kEditor);
    mController.mPresetLoading = false;
    // The flags are down here, so the change source by itself has to keep the edit out.
    mManager.Edit(mCells[0], ParamValue(1.0f), ChangeSource::kPresetLoad);
    mManager.Edit(mCells[0], ParamValue(1.0f), ChangeSource::kStateRestore);
    mController.mRestoringState = true;
    mManager.Edit(mCells[0], ParamValue(1.0f), kEditor);
    mController.mRestoringState = false;
    mController.mBuildingGui = true;
    mManager.Edit(mCells[0], ParamValue(1.0f), kEditor);
    mController.mBuildingGui = false;
    EXPECT_TRUE(mManager.mWrites.empty());

    matrix->OnPresetLoaded();
    // 33 writes: one for each of the 32 engine amounts and one more for the pair in use, (6, 0).
    // The old pair (0, 0) is back at the neutral 0.5.
    EXPECT_EQ(mManager.mWrites.size(), kSources * kDestinations + 1);
    EXPECT_FLOAT_EQ(Engine(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Engine(6, 0), 1.0f);
}

TEST_F(ModMatrixManagerTest, RefusesInvalidDeclarations)
{
    const std::string firsts =
        R"(<first_amount param="Engine0"/><first_gui_src param="Row0"/><first_gui_dest param="Col0"/>)";
    const std::string counts = R"(nb-rows="2" nb-cols="2" engine-src="8" engine-dest="4")";
    struct Row
    {
        std::string mXml;
        std::string mMessageStart;
    };
    // Entries that lack several things show the order of the checks: with first_amount and
    // first_gui_dest both absent the former is named, and nb-rows is checked before gui_amounts.
    // The count 0 - 1 is evaluated as an expression, yet the message quotes its text.
    const std::vector<Row> rows {
        { R"(<modmatrixmanager nb-cols="2" engine-src="8" engine-dest="4"/>)", "Attribute (nb-rows) required not defined" },
        { "<modmatrixmanager " + counts + R"(><first_gui_src param="Row0"/></modmatrixmanager>)",
          "[ModMatrixManager] node first_amount missing(Corvell::WrapperLib::ModMatrixManager::Create:" },
        { "<modmatrixmanager " + counts + R"(><first_amount param="Engine0"/></modmatrixmanager>)",
          "[ModMatrixManager] node first_gui_src missing(" },
        { "<modmatrixmanager " + counts + R"(><first_amount param="Engine0"/><first_gui_src param="Row0"/>)"
                                          "</modmatrixmanager>",
          "[ModMatrixManager] node first_gui_dest missing(" },
        { "<modmatrixmanager " + counts + ">" + firsts + "</modmatrixmanager>",
          "[ModMatrixManager] must declare at least one gui_amounts node(" },
        { R"(<modmatrixmanager nb-rows="0 - 1" nb-cols="2" engine-src="8" engine-dest="4">)" + firsts +
              "</modmatrixmanager>",
          "[ModMatrixManager] nb-rows out of range: 0 - 1(" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mXml);
        XmlSnippet xml(row.mXml);
        const std::string message = ThrownMessage([&] { ModMatrixManager::Create(Context(xml)); });
        EXPECT_EQ(message.rfind(row.mMessageStart, 0), 0u) << message;
    }
}

TEST_F(ModMatrixManagerTest, RefusesEngineAmountsSavedInPresetsWithoutRegistering)
{
    Descriptor(MakeInternalParamId(0, 405)).mFlags |= ParamFlags::kSavedInPreset;
    XmlSnippet xml(Snippet(R"(<gui_amounts param="Cell0" nb_amounts="4"/>)"));
    const std::string message = ThrownMessage([&] { ModMatrixManager::Create(Context(xml)); });
    EXPECT_EQ(message.rfind("[ModMatrixManager] engine amounts parameter must not be saved in preset. Use "
                            "notsedmodified=1(Corvell::WrapperLib::ModMatrixManager::ModMatrixManager:",
                            0),
              0u)
        << message;
    // The constructor threw, so no destructor ran that could unregister anything. A listener left
    // behind would be called by this edit.
    mManager.Edit(mRows[0], ParamValue(Selects(1, kSources)), kEditor);
    EXPECT_TRUE(mManager.mWrites.empty());
}

TEST_F(ModMatrixManagerTest, EngineAmountIdsAreDestinationMajorAndBounded)
{
    auto matrix = Make();
    EXPECT_EQ(matrix->GetEngineAmountParamId(3, 2), MakeInternalParamId(0, 400 + 2 * kSources + 3));
    // kSources and kDestinations are the first indices past the end. Without the check, source 8
    // of destination 0 would land on source 0 of destination 1.
    EXPECT_EQ(ThrownMessage([&] { matrix->GetEngineAmountParamId(kSources, 0); })
                  .rfind("[ModMatrixManager] out of range src index.(Corvell::WrapperLib::ModMatrixManager::"
                         "GetEngineAmountParamId:",
                         0),
              0u);
    EXPECT_EQ(ThrownMessage([&] { matrix->GetEngineAmountParamId(0, kDestinations); })
                  .rfind("[ModMatrixManager] out of range dest index.(", 0),
              0u);
}

TEST_F(ModMatrixManagerTest, DataSelectorCountsAsNone)
{
    auto matrix = Make();
    mManager.Edit(mColumns[0], ParamValue(Selects(0, kDestinations)), kEditor);
    mManager.Edit(mRows[0], ParamValue(Selects(0, kSources)), kEditor);
    mManager.mWrites.clear();
    const uint8_t bytes[] = { 1, 2, 3 };
    // A byte block carries no position in the selector range. Edit runs the listeners itself, so
    // an exception from the action would surface here.
    EXPECT_NO_THROW(mManager.Edit(mRows[0], ParamValue(bytes, sizeof bytes), kEditor));
    EXPECT_FLOAT_EQ(Engine(0, 0), 0.5f);
}

TEST_F(ModMatrixManagerTest, BuilderDispatchesTheTag)
{
    XmlSnippet xml("<rootnode>" + Snippet(R"(<gui_amounts param="Cell0" nb_amounts="4"/>)") + "</rootnode>");
    ActionsBuilder builder;
    SlotActions actions;
    // The builder is given the parent node and creates the action from the modmatrixmanager child,
    // which is why the snippet is wrapped.
    builder.BuildActions(xml.Root(), Environment(), actions);
    EXPECT_EQ(actions.mActions.size(), 1u);
}

} // namespace
} // namespace ActionsTest
