// The record queries of the browser controller: what they select, the list they size from their
// count, and the statement each one logs under its own name; and its bank lists.

#include "BrowserControllerFixture.h"

#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace KeystrandTest;

// Fixture for queries against a controller that has already started. SetUp runs the base set-up,
// starts the controller and stops on any count but twelve, because the expected numbers in these
// tests are worked out from that population.
class PresetRecordQueries : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        // A fatal assertion inside a called function returns from that function alone, so the
        // wrapper is what ends SetUp if the start fails.
        ASSERT_NO_FATAL_FAILURE(StartController());
        ASSERT_EQ(Model().results.size(), 12u);
    }
};

TEST_F(PresetRecordQueries, GetPresetsFollowsModeInstrumentAndVisibility)
{
    // Hidden directly in the table after the start, so the expected 11 of 12 comes out just when
    // GetPresets reads the rows at the time of the call.
    Db().Execute("UPDATE Preset_Id SET hide_in_browser = 1 WHERE name = ?", { std::string("U Mine 1") });
    struct Case
    {
        const char* what;
        std::int32_t mode;
        std::int32_t instrument;
        size_t found;
    };
    // Mode 2 sets no limit on the mode: modes 0 and 2 both find 11 rows and mode 1 finds none. The
    // visible presets belong to instrument 82, hence the same 11 for the three instrument choices
    // that take it in, and 0 for 83.
    const Case cases[] = {
        { "every instrument", 2, PresetQuery::kAllInstruments, 11 },
        { "the product's instrument", 2, 82, 11 },
        { "the browser's instruments", 2, PresetQuery::kRegisteredInstruments, 11 },
        { "single mode", 0, 82, 11 },
        { "multi mode", 1, 82, 0 },
        { "another instrument", 2, 83, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto found = mController->GetPresets(c.mode, c.instrument);
        EXPECT_EQ(found.size(), c.found);
        // The size alone would also be 11 if the wrong row had been left out.
        EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](const PresetDataId& id) { return id.mName == "U Mine 1"; }));
    }
}

TEST_F(PresetRecordQueries, EachQueryLogsItsStatementUnderItsOwnName)
{
    LogCapture log { "database debug" };
    mController->GetPresets(0, 82);
    EXPECT_EQ(log.Count("[GetPresets] "), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("[GetPresetsByTypesAndPacks] "), 0u) << log.AllLines();
    // The text carries placeholders where 0 and 82 were passed, and its doubled blanks are part of
    // the comparison, so a change of spacing in the query builder shows up here.
    EXPECT_TRUE(log.HasLine("database", "debug", "WHERE   pi.mode =? AND  (pi.hide_in_browser = 0)  AND  pi.instrument_key =?"))
        << log.AllLines();

    // Without this the line from the first query would still be counted below, where none is
    // expected.
    log.Clear();
    mController->GetPresetsByTypesAndPacks(2, "Shared", 2, "", 82, "", {}, false);
    EXPECT_EQ(log.Count("[GetPresets] "), 0u) << log.AllLines();
    EXPECT_EQ(log.Count("[GetPresetsByTypesAndPacks] "), 1u) << log.AllLines();
}

TEST_F(PresetRecordQueries, TheListIsSizedByTheCountOfItsRows)
{
    struct Case
    {
        const char* what;
        std::function<std::vector<PresetDataId>()> query;
        size_t found;
    };
    // The counts fit four groups of three: 12 in all less 6 in user banks leaves 6 factory ones;
    // "Mine" takes 3 of the user presets and "Shared" the other 3; the 6 found for "Shared" over
    // both kinds are then 3 user and 3 factory presets.
    const Case cases[] = {
        { "every preset", [&] { return mController->GetPresets(2, PresetQuery::kAllInstruments); }, 12 },
        { "one bank name", [&] { return mController->GetPresetsByTypesAndPacks(2, "Shared", 2, "", 82, "", {}, false); }, 6 },
        { "the user banks", [&] { return mController->GetPresetsByTypesAndPacks(2, "", 1, "", 82, "", {}, false); }, 6 },
        { "one user bank", [&] { return mController->GetPresetsByTypesAndPacks(2, "Mine", 1, "", 82, "", {}, false); }, 3 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Initialised straight from the returned list, because a copy would usually be allocated
        // to fit and so hide a list that had grown.
        const std::vector<PresetDataId> found = c.query();
        EXPECT_EQ(found.size(), c.found);
        // Grown one row at a time, the list would hold room to spare.
        EXPECT_EQ(found.capacity(), c.found);
    }
}

// Derives from the common base and not from PresetRecordQueries, whose SetUp starts the controller
// at once: the two styled presets have to be on disk before the start.
class PresetRecordQueriesByCharacteristics : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        for (const auto& [name, styles] : std::vector<std::pair<std::string, std::vector<std::string>>> {
                 { "Warm And Sad", { "Warm", "Sad" } }, { "Warm Only", { "Warm" } } })
        {
            PresetData styled = MakePreset({ "Mine", name, false });
            styled.mId.mCharacteristics = { { "Styles", styles } };
            const fs::path path = PresetPath("Mine", name, false);
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), styled));
        }
        ASSERT_NO_FATAL_FAILURE(StartController());
    }
};

TEST_F(PresetRecordQueriesByCharacteristics, APresetMustCarryEveryNameGiven)
{
    struct Case
    {
        std::vector<std::string> names;
        std::vector<std::string> found;
    };
    // The names are joined by "and": "Warm" alone finds both presets, adding "Sad" drops "Warm
    // Only", and adding "Cold", which neither carries, leaves nothing.
    const Case cases[] = {
        { { "Warm", "Sad" }, { "Warm And Sad" } },
        { { "Warm" }, { "Warm And Sad", "Warm Only" } },
        { { "Warm", "Cold" }, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        std::vector<std::string> found;
        for (const PresetDataId& id : mController->GetPresetsByTypesAndPacks(2, "", 2, "", 82, "", c.names, false))
            found.push_back(id.mName);
        // Sorted because the order of the query's rows is not what is compared.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
    }
}

// The bank lists of the same controller: the banks presets use, and every bank.
TEST_F(PresetRecordQueries, BanksInUseCountHiddenPresetsAndEveryBankAddsTheEmptyOnes)
{
    // Hides each preset of "Mine", yet the bank stays in the expected lists: hidden presets still
    // count as use.
    Db().Execute("UPDATE Preset_Id SET hide_in_browser = 1 WHERE pack IN (SELECT key_id FROM Packs WHERE name = ?)",
                 { std::string("Mine") });
    // A user bank without presets. It must be missing from GetBankNames and present in
    // GetAllBankNames.
    Db().Execute("INSERT INTO Packs (name, factory) VALUES (?, 0)", { std::string("Empty") });
    using Names = std::vector<std::string>;
    struct Case
    {
        std::int32_t kind;
        Names inUse;
    };
    // Kind 0 is factory, 1 is user and 2 is both. "Shared" exists in both kinds and still appears
    // once for kind 2.
    const Case cases[] = {
        { 0, { "Grand", "Shared" } },
        { 1, { "Mine", "Shared" } },
        { 2, { "Grand", "Mine", "Shared" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(mController->GetBankNames(c.kind, 2, PresetQuery::kAllInstruments), c.inUse);
        EXPECT_EQ(mController->GetBankNames(c.kind, 0, 82), c.inUse);
        EXPECT_TRUE(mController->GetBankNames(c.kind, 1, 82).empty());
    }
    const Names user = mController->GetAllBankNames(1);
    // Fatal, since back() on an empty list is undefined.
    ASSERT_EQ(user.size(), 3u);
    // The added bank comes last although "Empty" sorts before "Mine", so this list is not
    // alphabetical.
    EXPECT_EQ(user.back(), "Empty");
}

TEST_F(PresetRecordQueries, AVocabularyInUseIsRestrictedOnlyWhenBothRestrictionTextsAreGiven)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* column;
        const char* value;
        Names found;
    };
    // Column and value restrict the names together; with either one empty the full list comes
    // back, the same as with no restriction.
    const Case cases[] = {
        { "factory", "1", { "Grand", "Shared" } },
        { "factory", "0", { "Mine", "Shared" } },
        { "factory", "", { "Grand", "Mine", "Shared" } },
        { "", "1", { "Grand", "Mine", "Shared" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        EXPECT_EQ(mController->GetUsedVocabularyNames("Packs", 2, PresetQuery::kAllInstruments, "pack", c.column, c.value),
                  c.found);
    }
}

} // namespace
