// The preset browser panel's creation and set-up: the alternate-mode view, the search bar's
// type, the whole-view steps on the browse parameter and the filter lists, and the rows'
// availability over results of two instruments.

#include "tests/jucecorvelllib/widgets/presetbrowser/PresetBrowserTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;

// This fixture does not build the panel in a SetUp of its own, so a test that needs Panel() has to
// call Build or BuildXml first.
class PresetBrowserSetUpTest : public PresetBrowserPanelTest
{
protected:
    void Call(const std::string& slot) { GetSlotOf<void()>(Panel(), slot)(); }
};

/** A builder constructed in the alternate mode, over a preset manager without a browser. */
class AlternateBuilder : public DeclarativeUI::BasicUIBuilder
{
public:
    AlternateBuilder(SmartComponent* root, IPresetManager* presets)
        : BasicUIBuilder(root, 0, nullptr, true), mPresets(presets)
    {
    }
    // With an ordinary builder, a manager without a browser makes the tag fail, as
    // WithoutABrowserControllerTheTagFails checks. A build without an error here therefore comes
    // from the alternate mode.
    IPresetManager* GetPresetManager() override { return mPresets; }

private:
    IPresetManager* mPresets;
};

TEST_F(PresetBrowserSetUpTest, AnAlternateModeViewMakesAPlainComponentOfTheTag)
{
    PanelPresetManager bare;
    DeclarativeUI::ViewComp root("Alternate");
    AlternateBuilder builder(&root, &bare);
    const fs::path path = mFolder / "alternate.xml";
    std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                           R"(<presetbrowser title="Browser" x="0" y="0" w="400" h="300">)"
                           R"(<smartcomponent title="Inside" x="0" y="0" w="10" h="10"/></presetbrowser>)"
                           R"(</components></rootnode>)";
    const auto built = DeclarativeUI::TryBuildUI(builder, path.string());
    EXPECT_EQ(built.mError, "") << "no browser controller is needed";
    auto* component = dynamic_cast<DeclarativeUI::SmartComponent*>(root.FindChildComponent("Browser", true));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(dynamic_cast<PresetBrowser*>(component), nullptr);
    EXPECT_NE(component->FindChildComponent("Inside", true), nullptr) << "its children are built";
    // Locals are destroyed in reverse order, so the builder would go before root. Emptying the
    // tree here removes the built components while the builder and the manager still exist.
    root.DeleteAllChildren();
    root.removeAllChildren();
}

TEST_F(PresetBrowserSetUpTest, ASearchBarOfAnotherTypeCountsAsAbsent)
{
    std::string xml = PanelXml(kAll);
    const std::string bar = "<smartsearchbarpresetbrowser title=\"searchbar\"";
    const auto at = xml.find(bar);
    // Stops the test if the support XML changes its spelling, because replace with npos would
    // throw instead of giving a readable failure.
    ASSERT_NE(at, std::string::npos);
    // The title stays the same and the tag name alone changes, so a component called "searchbar"
    // exists but has the wrong class.
    xml.replace(at, bar.size(), "<textbox title=\"searchbar\"");
    ASSERT_EQ(BuildXml(xml), "");
    auto* box = Find<TextBox>("searchbar");
    ASSERT_NE(box, nullptr);
    box->SetText("Mine");
    Call("UpdateSearchBar");
    EXPECT_EQ(Model().browsingState.searchText, "") << "the panel has no search bar to read";

    // The same steps with the proper search bar act as the control: they show that the empty text
    // above came from the type and not from the slot.
    ASSERT_EQ(Build(), "");
    Find<TextBox>("searchbar")->SetText("Mine");
    Call("UpdateSearchBar");
    EXPECT_EQ(Model().browsingState.searchText, "Mine");
}

TEST_F(PresetBrowserSetUpTest, TheWholeViewSetUpSetsTheBrowseParameterAppliesThenHidesTheFilterLists)
{
    ASSERT_EQ(Build(), "");
    EXPECT_EQ(mManager.browseValues, std::vector<float> { 1.0f });
    // A list left visible before the whole view is set up again.
    SmartFilledController& types = Controller().GetFilterLists().types;
    // Marks the list as visible and empties its matching names, so a non-empty result afterwards
    // can only come from a new match.
    types.matchingWanted = true;
    types.SetMatchingNames({});
    Controller().Take();
    // The build has already set the parameter once; without this clear, the check below would see
    // that earlier 1.0 as well.
    mManager.browseValues.clear();

    Panel().InitAfterAllGUILoaded(mBuilder->GetShared());
    EXPECT_EQ(mManager.browseValues, std::vector<float> { 1.0f });
    // The order matters: visibility is applied and the names matched while types is still wanted,
    // and the lists are hidden afterwards. Hiding first would leave types with the empty names set
    // above.
    EXPECT_EQ(Controller().Take(), (Strings { "ApplyFilterListVisibility", "UpdateSmartFilledMatchingNames",
                                              "UpdateSmartFilledMatchingNames" }));
    EXPECT_FALSE(types.GetMatchingNames().empty()) << "the visible list was matched while visible";
    EXPECT_FALSE(types.matchingWanted) << "then every list is hidden";
}

TEST_F(PresetBrowserSetUpTest, RowsOfAnotherInstrumentAreUnavailableAndTheirClicksOnlyReachTheHook)
{
    ASSERT_EQ(Build(), "");
    // The results of two instruments: the "Shared" bank's presets belong to the container 60.
    std::vector<std::int32_t> other;
    for (std::size_t row = 0; row < Model().results.size(); ++row)
        if (Model().results[row].mPackName == "Shared")
        {
            Model().results[row].mInstrumentKey = 60;
            other.push_back(static_cast<std::int32_t>(row));
        }
    ASSERT_FALSE(other.empty());
    Controller().availableInstrument = 82;

    std::vector<SBrowserRow> rows;
    Panel().FillResultRows(rows);
    ASSERT_EQ(rows.size(), Model().results.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row].mAvailable, Model().results[row].mPackName != "Shared") << rows[row].mName;

    // The instrument keys were changed directly in the model, so the list's own rows are rebuilt
    // before a click is sent to one of them.
    Panel().RebuildResultRows();
    PresetBrowserResultList& list = *Panel().GetResultList();
    Controller().Take();
    list.HandleRowClick(ResultList::kClick, other.front(), 60, {});
    // Take without a name compares all the recorded calls, so this also proves that no
    // LoadPresetFromIndex took place.
    EXPECT_EQ(Controller().Take(), Strings { "OnUnavailablePresetClicked " + std::to_string(other.front()) });
    const std::int32_t mine = RowOf("U Mine 1");
    list.HandleRowClick(ResultList::kClick, mine, 60, {});
    EXPECT_EQ(Controller().Take("LoadPresetFromIndex"), Strings { "LoadPresetFromIndex " + std::to_string(mine) });
}

} // namespace
} // namespace KeystrandTest
