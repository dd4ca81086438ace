/*
 * Checks how stored preferences reach the header of the result list. A map-backed preset manager
 * supplies the values, ApplyResultListPreferences reads three of them, and a recording header
 * keeps the resulting calls in order. The controller finds the header through the bound browser
 * view, so view, header and manager are all needed before anything happens. Controller and view
 * hold plain pointers to test objects, which therefore have to be unbound or outlived in the right
 * order.
 */
#include "BrowserControllerFixture.h"

#include <cmath>
#include <limits>
#include <map>

namespace
{
using namespace KeystrandTest;

/** A preset manager whose preferences are a map; it records which preferences slot was asked. */
class PreferencesPresetManager : public RecordingPresetManager
{
public:
    // The slot is noted before the lookup, so a preference that is not stored still counts as
    // asked. On a miss the caller's value is left untouched.
    bool GetPreferenceValue(const std::string& name, float& value, std::int32_t index) override
    {
        askedIndices.push_back(index);
        const auto found = preferences.find(name);
        if (found == preferences.end())
            return false;
        value = found->second;
        return true;
    }
    std::map<std::string, float> preferences;
    std::vector<std::int32_t> askedIndices;
};

/** A results header that records every call in order. */
class RecordingResultsHeader : public IResultsHeaderView
{
public:
    std::size_t GetColumnCount() const override { return columns; }
    // Only column 2, the third one counting from zero, offers choices, so a text set on another
    // column would stand out in the record.
    std::vector<std::string> GetColumnChoices(std::size_t column) const override
    {
        return column == 2 ? choices : std::vector<std::string> {};
    }
    void SetColumnChoice(std::size_t column, std::size_t choice) override
    {
        calls.push_back("choice " + std::to_string(column) + "=" + std::to_string(choice));
    }
    void SetColumnText(std::size_t column, const std::string& text) override
    {
        calls.push_back("text " + std::to_string(column) + "=" + text);
    }
    void SetFavoritesToggle(bool on) override { calls.push_back(std::string("favorites ") + (on ? "on" : "off")); }
    void SetFeaturedToggle(bool on) override { calls.push_back(std::string("featured ") + (on ? "on" : "off")); }
    void Relayout() override { calls.push_back("relayout"); }

    std::size_t columns = 3;
    std::vector<std::string> choices { "Type", "Bank", "Designer" };
    std::vector<std::string> calls;
};

class HeaderBrowserView : public RecordingBrowserView
{
public:
    // Null unless a test sets it, which stands for a view without a results header. The pointer is
    // borrowed, so it must be cleared before the header goes away.
    IResultsHeaderView* GetResultsHeader() override { return header; }
    IResultsHeaderView* header = nullptr;
};

// The stored float is a position in the column's choices: 2.0 selects "Designer".
constexpr const char* kColumn = "Pref_presetbrowserresultlist_column2_type";
constexpr const char* kFavorites = "Pref_presetbrowserresultlist_favorites";
constexpr const char* kFeatured = "Pref_presetbrowserresultlist_featured";

struct PreferencesCase
{
    const char* what;
    // What is stored, how many columns the header has and which choices it offers are the input;
    // calls is the exact sequence expected from it.
    std::map<std::string, float> preferences;
    std::size_t columns;
    std::vector<std::string> choices;
    std::vector<std::string> calls;
};

class PresetBrowserControllerPreferences : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        mController = std::make_unique<PresetBrowserController>((mRoot / "db.db3").string(), &mPreferencesManager,
                                                                std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        mController->Init(false);
        mController->setBrowserComponent(&mHeaderView);
    }
    // The controller points at the manager and the view below: it goes first.
    void TearDown() override { mController.reset(); }

    // Members of this class are destroyed before the inherited mController, which is why TearDown
    // resets the controller while both still exist.
    PreferencesPresetManager mPreferencesManager;
    HeaderBrowserView mHeaderView;
};

TEST_F(PresetBrowserControllerPreferences, TheHeaderTakesTheStoredColumnChoiceAndToggles)
{
    const std::vector<std::string> three { "Type", "Bank", "Designer" };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Valid choices are 0 to 2 after truncation, so 1.9 gives 1, "Bank". NaN and 1e30 need a range
    // check before the conversion, since converting a float that does not fit an integer is
    // undefined in C++. For the toggles 0.5 is on and -1 is off. An unstored favorites value makes
    // no call, while an unstored featured value turns the toggle on.
    const PreferencesCase cases[] = {
        { "nothing stored: first choice, featured on", {}, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "a stored choice and its text", { { kColumn, 2.0f } }, 3, three,
          { "choice 2=2", "text 2=Designer", "featured on", "relayout" } },
        { "a fractional choice truncates", { { kColumn, 1.9f } }, 3, three,
          { "choice 2=1", "text 2=Bank", "featured on", "relayout" } },
        { "a choice past the end is the first", { { kColumn, 3.0f } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "a negative choice is the first", { { kColumn, -1.0f } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "a NaN choice is the first", { { kColumn, nan } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "a huge choice is the first", { { kColumn, 1e30f } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "a column without choices gets no text", { { kColumn, 1.0f } }, 3, {},
          { "choice 2=0", "featured on", "relayout" } },
        { "fewer than three columns: no choice", { { kColumn, 1.0f } }, 2, three,
          { "featured on", "relayout" } },
        { "liked first stored on", { { kFavorites, 1.0f } }, 3, three,
          { "choice 2=0", "text 2=Type", "favorites on", "relayout", "featured on", "relayout" } },
        { "liked first stored off", { { kFavorites, 0.0f } }, 3, three,
          { "choice 2=0", "text 2=Type", "favorites off", "relayout", "featured on", "relayout" } },
        { "featured stored off", { { kFeatured, 0.0f } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured off", "relayout" } },
        { "featured stored on", { { kFeatured, 0.5f } }, 3, three,
          { "choice 2=0", "text 2=Type", "featured on", "relayout" } },
        { "all three stored", { { kColumn, 1.0f }, { kFavorites, 1.0f }, { kFeatured, -1.0f } }, 3, three,
          { "choice 2=1", "text 2=Bank", "favorites on", "relayout", "featured off", "relayout" } },
    };
    for (const PreferencesCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingResultsHeader header;
        header.columns = c.columns;
        header.choices = c.choices;
        mHeaderView.header = &header;
        mPreferencesManager.preferences = c.preferences;
        mPreferencesManager.askedIndices.clear();
        mController->ApplyResultListPreferences();
        EXPECT_EQ(header.calls, c.calls);
        // Three reads happen in each case, even when nothing is stored or the header has too few
        // columns for a choice.
        EXPECT_EQ(mPreferencesManager.askedIndices, (std::vector<std::int32_t> { 0, 0, 0 }))
            << "the preferences of the first slot";
    }
    // The last header was local to the loop, so the view must not keep pointing at it.
    mHeaderView.header = nullptr;
}

TEST_F(PresetBrowserControllerPreferences, NothingHappensWithoutAHeaderABrowserOrAPresetManager)
{
    mPreferencesManager.preferences = { { kColumn, 1.0f }, { kFavorites, 1.0f } };
    RecordingResultsHeader header;

    // A browser view without a results header.
    mController->ApplyResultListPreferences();
    EXPECT_TRUE(mPreferencesManager.askedIndices.empty());

    // No browser view bound.
    mHeaderView.header = &header;
    mController->resetBrowserComponent();
    mController->ApplyResultListPreferences();
    EXPECT_TRUE(header.calls.empty());

    // A browser view with a header, but no preset manager.
    PresetBrowserController withoutManager((mRoot / "db2.db3").string(), nullptr,
                                           std::vector<std::string> { GetInstrumentDisplayName(82, false) });
    withoutManager.Init(false);
    withoutManager.setBrowserComponent(&mHeaderView);
    withoutManager.ApplyResultListPreferences();
    EXPECT_TRUE(header.calls.empty());
    EXPECT_TRUE(mPreferencesManager.askedIndices.empty());
    // The controller lets go of the view here, and the view of the local header below, before the
    // locals are destroyed.
    withoutManager.resetBrowserComponent();
    mHeaderView.header = nullptr;
}

} // namespace
