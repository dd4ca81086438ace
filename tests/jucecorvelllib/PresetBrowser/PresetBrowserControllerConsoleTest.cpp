/*
 * Checks the reading side of the browser controller: loading a result by position, reporting the
 * current entry, filtering presets, and building characteristic names and type labels. Both
 * fixtures call StartController, and the tests then compare the controller's answers with Model(),
 * the state it works on. mManager records the load requests and mView the reported positions, so a
 * load is judged by what arrives there. The label and flattening tests at the end need no
 * controller, since they call PresetQuery on values built in place.
 */
#include "BrowserControllerFixture.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCharacteristicTree.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <algorithm>

namespace
{
using namespace KeystrandTest;

class PresetBrowserControllerConsole : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        // A failed ASSERT inside StartController only leaves that function, so without this
        // wrapper SetUp would go on with a controller that did not start. The 12 results checked
        // next are the base for the later numbers.
        ASSERT_NO_FATAL_FAILURE(StartController());
        ASSERT_EQ(Model().results.size(), 12u);
    }
};

//==============================================================================
TEST_F(PresetBrowserControllerConsole, LoadsByPositionAndReportsTheCurrentEntry)
{
    mController->setBrowserComponent(&mView);
    EXPECT_EQ(mController->GetCurrentPosition(), -1);
    EXPECT_EQ(mController->GetCurrentPresetName(), "");

    struct Case
    {
        int position;
        bool loads;
    };
    // With 12 results the valid positions are 0 to 11, so -1 and 12 lie just outside either end.
    // The refused positions come first, while nothing is loaded, so the position that must stay
    // unchanged is -1.
    const Case cases[] = { { -1, false }, { 12, false }, { 1000, false }, { 0, true }, { 11, true }, { 5, true } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        const size_t requestsBefore = mManager.requests.size();
        const int currentBefore = mController->GetCurrentPosition();
        EXPECT_EQ(mController->LoadPresetAtPosition(c.position), c.loads);
        if (!c.loads)
        {
            EXPECT_EQ(mManager.requests.size(), requestsBefore);
            EXPECT_EQ(mController->GetCurrentPosition(), currentBefore);
            continue;
        }
        const BrowserPresetRecord& record = Model().results[static_cast<size_t>(c.position)];
        ASSERT_EQ(mManager.requests.size(), requestsBefore + 1);
        EXPECT_EQ(mManager.requests.back().mPath, record.filePath);
        EXPECT_EQ(mController->GetCurrentPosition(), c.position);
        EXPECT_EQ(mController->GetCurrentPresetName(), record.mName);
        ASSERT_FALSE(mView.counts.empty());
        EXPECT_EQ(mView.counts.back(), c.position);
    }
}

TEST_F(PresetBrowserControllerConsole, AnEmptyResultListLoadsNothing)
{
    mController->SetSearchText("no preset has this name");
    mController->UpdatePresetList(true, false);
    ASSERT_TRUE(Model().results.empty());
    EXPECT_FALSE(mController->LoadPresetAtPosition(0));
    EXPECT_TRUE(mManager.requests.empty());
}

TEST_F(PresetBrowserControllerConsole, ADetachedBrowserAnswersNeutrally)
{
    // This controller has a manager but gets no StartController call, and its queries must still
    // answer: false, -1, an empty string or an empty list.
    PresetBrowserController detached(&mManager);
    EXPECT_FALSE(detached.LoadPresetAtPosition(0));
    EXPECT_EQ(detached.GetCurrentPosition(), -1);
    EXPECT_EQ(detached.GetCurrentPresetName(), "");
    EXPECT_TRUE(detached.GetInstrumentKeys().empty());
    EXPECT_TRUE(detached.GetFilteredPresets(2, "", 2, "", 102, "", {}, false).empty());
}

TEST_F(PresetBrowserControllerConsole, InstrumentKeysAreTheModelsKeys)
{
    EXPECT_EQ(mController->GetInstrumentKeys(), Model().instrumentKeys);
    // Changing the model after the first call shows that the keys are read from it at call time,
    // not kept from the start.
    Model().instrumentKeys = { "82", "26" };
    EXPECT_EQ(mController->GetInstrumentKeys(), (std::vector<std::string> { "82", "26" }));
}

TEST_F(PresetBrowserControllerConsole, FilteredPresetsFollowEveryArgument)
{
    struct Case
    {
        const char* what;
        std::int32_t mode;
        std::string pack;
        std::int32_t factoryFilter;
        std::string type;
        std::int32_t instrument;
        size_t found;
    };
    // The rows show the codes: factoryFilter 0 finds factory presets, 1 user presets and 2 both,
    // while mode 1 finds none of these presets. The 12 presets are 6 of each kind and `Shared`
    // holds 3 of each, hence 6 when both are asked for. The bank name with quotes must be compared
    // as plain text, so it matches no bank.
    const Case cases[] = {
        { "everything", 2, "", 2, "", 82, 12 },
        { "any instrument", 2, "", 2, "", 102, 12 },
        { "the browser's instruments", 2, "", 2, "", 60, 12 },
        { "factory only", 2, "", 0, "", 82, 6 },
        { "user only", 2, "", 1, "", 82, 6 },
        { "a bank of both kinds", 2, "Shared", 2, "", 82, 6 },
        { "the user bank of a shared name", 2, "Shared", 1, "", 82, 3 },
        { "the factory bank of a shared name", 2, "Shared", 0, "", 82, 3 },
        { "a user bank asked as factory", 2, "Mine", 0, "", 82, 0 },
        { "a type they have", 2, "", 2, "Keys", 82, 12 },
        { "a type they lack", 2, "", 2, "Bass", 82, 0 },
        { "another instrument", 2, "", 2, "", 83, 0 },
        { "a quote in the bank name", 2, "Mine' OR '1'='1", 2, "", 82, 0 },
        { "single mode", 0, "", 2, "", 82, 12 },
        { "multi mode", 1, "", 2, "", 82, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto found = mController->GetFilteredPresets(c.mode, c.pack, c.factoryFilter, c.type, c.instrument, "",
                                                           {}, true);
        EXPECT_EQ(found.size(), c.found);
        for (const PresetDataId& id : found)
        {
            EXPECT_FALSE(id.mName.empty());
            if (!c.pack.empty())
            {
                EXPECT_EQ(id.mPackName, c.pack);
            }
        }
    }
}

TEST_F(PresetBrowserControllerConsole, FilteredPresetsLeaveHiddenPresetsOut)
{
    // The flag is set directly in the database after the start, so the query has to look at the
    // row itself. One hidden name leaves 12 - 1 = 11.
    Db().Execute("UPDATE Preset_Id SET hide_in_browser = 1 WHERE name = ?", { std::string("U Mine 1") });
    const auto found = mController->GetFilteredPresets(2, "", 2, "", 82, "", {}, false);
    EXPECT_EQ(found.size(), 11u);
    EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](const PresetDataId& id) { return id.mName == "U Mine 1"; }));
}

//==============================================================================
class PresetBrowserControllerCharacteristics : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // The preset file has to exist before StartController for its styles to count as used.
        // They are stored as Warm, Sad, out of alphabetical order, so a sorted result can be told
        // from one that keeps the file's order.
        PresetData styled = MakePreset({ "Grand", "Styled", true });
        styled.mId.mCharacteristics = { { "Styles", { "Warm", "Sad" } } };
        const fs::path path = PresetPath("Grand", "Styled", true);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), styled));
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    static std::vector<std::string> BuiltIn(std::span<const std::string_view> names)
    {
        return { names.begin(), names.end() };
    }
};

TEST_F(PresetBrowserControllerCharacteristics, UsedNamesComeFirstThenTheBuiltInOnes)
{
    CharacteristicsMap characteristics { { "stale", { "entry" } } };
    mController->GetCharacteristicsByType(characteristics);
    EXPECT_EQ(characteristics.count("stale"), 0u);
    ASSERT_EQ(characteristics.size(), 3u);

    const std::vector<std::string>& styles = characteristics["Styles"];
    const auto builtInStyles = BuiltIn(InstrumentCharacteristicValues::kStyles);
    // Equal sizes show that Sad and Warm move to the front without being listed twice. This check
    // must precede is_permutation, whose three-iterator form reads as many elements from the
    // second range as the first one has.
    ASSERT_EQ(styles.size(), builtInStyles.size());
    EXPECT_EQ(styles[0], "Sad");
    EXPECT_EQ(styles[1], "Warm");
    EXPECT_EQ(styles[2], "Acid");
    EXPECT_TRUE(std::is_permutation(styles.begin(), styles.end(), builtInStyles.begin()));
    // A type no preset uses holds its built-in names in their own order.
    EXPECT_EQ(characteristics["Genres"], BuiltIn(InstrumentCharacteristicValues::kGenres));
}

TEST_F(PresetBrowserControllerCharacteristics, SoundDesignModeGivesTheBuiltInTableAlone)
{
    mManager.soundDesign = true;
    CharacteristicsMap characteristics;
    mController->GetCharacteristicsByType(characteristics);
    EXPECT_EQ(characteristics["Styles"], BuiltIn(InstrumentCharacteristicValues::kStyles));
    EXPECT_EQ(characteristics["Characteristics"], BuiltIn(InstrumentCharacteristicValues::kCharacteristics));
}

TEST_F(PresetBrowserControllerCharacteristics, AllNamesAreTheMapFlattenedInTypeOrder)
{
    CharacteristicsMap characteristics;
    mController->GetCharacteristicsByType(characteristics);
    std::vector<std::string> names { "stale" };
    mController->GetAllCharacteristicNames(names);
    EXPECT_EQ(names, PresetQuery::FlattenNameMap(characteristics));
    // The used names Sad and Warm add nothing to the sum, because they are built-in names too. The
    // first name comes from kCharacteristics, as that type sorts before Genres and Styles.
    const size_t total = std::size(InstrumentCharacteristicValues::kCharacteristics)
                         + std::size(InstrumentCharacteristicValues::kStyles)
                         + std::size(InstrumentCharacteristicValues::kGenres);
    EXPECT_EQ(names.size(), total);
    EXPECT_EQ(names.front(), InstrumentCharacteristicValues::kCharacteristics[0]);
}

//==============================================================================
TEST(PresetTypeLabel, ShowsSubtypeTypeOrBoth)
{
    struct Case
    {
        const char* type;
        const char* subtype;
        std::int32_t primary;
        bool effect;
        const char* label;
    };
    // Outside effects, primary 2 joins type and subtype with ` > ` even when the subtype is empty.
    // With primary 0 an empty subtype falls back to the type, and `Other` gets the type added. An
    // effect keeps the short form even with primary 2.
    const Case cases[] = {
        { "Keys", "Electric Piano", 0, false, "Electric Piano" },
        { "Keys", "", 0, false, "Keys" },
        { "Keys", "Other", 0, false, "Other Keys" },
        { "Keys", "Other", 2, false, "Keys > Other" },
        { "Keys", "", 2, false, "Keys > " },
        { "Keys", "Electric Piano", 2, false, "Keys > Electric Piano" },
        { "Keys", "Electric Piano", 1, false, "Electric Piano" },
        { "Delay", "Other", 2, true, "Other" },
        { "Delay", "", 2, true, "Delay" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BrowserPresetRecord record;
        record.mType = c.type;
        record.mSubtype = c.subtype;
        EXPECT_EQ(PresetQuery::GetTypeLabel(record, c.primary, c.effect), c.label);
    }
}

TEST(PresetFlattenNameMap, ConcatenatesInTypeOrder)
{
    // The types are given as b, a, c and come out as a, b, c. The names under b keep their order
    // 3, 1, and the empty c adds nothing.
    const CharacteristicsMap characteristics { { "b", { "3", "1" } }, { "a", { "2" } }, { "c", {} } };
    EXPECT_EQ(PresetQuery::FlattenNameMap(characteristics), (std::vector<std::string> { "2", "3", "1" }));
    EXPECT_TRUE(PresetQuery::FlattenNameMap({}).empty());
}

} // namespace
