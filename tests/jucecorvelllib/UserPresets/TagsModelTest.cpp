#include "tests/support/RunMessages.h"
#include "UserPresetsFixture.h"

#include "jucecorvelllib/src/UserPresets/TagsModel.h"

using namespace KeystrandTest;

namespace
{
struct RecordingTagsBrowser : ITagsBrowser
{
    void RebuildFavouritesMenu() override { ++menuRebuilds; }
    bool IsShowingTagPresets() const override { return showingTag; }
    void RefilterPresets() override { ++refilters; }
    int menuRebuilds = 0;
    int refilters = 0;
    bool showingTag = false;
};

class TagsModelTest : public UserPresetsTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it starts the controller whose raw pointer the
        // model receives.
        UserPresetsTest::SetUp();
        mTagsModel = std::make_unique<TagsModel>(mController.get(), &mBrowser);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& row : Tags().rows)
            names.push_back(row.name);
        return names;
    }
    std::string Mine(int i) const { return PresetPath("Mine", "U Mine " + std::to_string(i), false).string(); }

    // Declared before the model that holds its address, so it is destroyed after the model.
    RecordingTagsBrowser mBrowser;
    std::unique_ptr<TagsModel> mTagsModel;
    TagsModel& Tags() { return *mTagsModel; }
};
} // namespace

TEST_F(TagsModelTest, EditModeListsHiddenTags)
{
    Tags().LoadTags();
    EXPECT_EQ(Names(), (std::vector<std::string> { "Red", "Orange", "Yellow" }));
    EXPECT_EQ(Tags().rows[0].colour, "E41D1D");
    Tags().editMode = true;
    Tags().LoadTags();
    // Edit mode changes the listing only at the next LoadTags, which then gives seven rows instead
    // of three.
    EXPECT_EQ(Names().size(), 7u);
    EXPECT_FALSE(Tags().rows[6].shownInMenu);
}

TEST_F(TagsModelTest, CurrentTagDisplayName)
{
    Tags().LoadTags();
    // "Liked" has no row of its own and still gets a name, while "Blue" is hidden outside edit
    // mode and gives an empty one.
    const std::pair<std::string, std::string> cases[] = { { "Liked", "Liked" }, { "Red", "Red" }, { "Blue", "" }, { "", "" } };
    for (const auto& [current, shown] : cases)
    {
        Tags().currentTag = current;
        EXPECT_EQ(Tags().GetCurrentTagDisplayName(), shown) << current;
    }
}

TEST_F(TagsModelTest, RenameChecks)
{
    Tags().editMode = true;
    Tags().LoadTags();
    struct Case
    {
        const char* tag;
        const char* oldName;
        const char* newName;
        bool ok;
        const char* error;
    };
    // The cases share one model and run in order. The last one really changes Red's display name,
    // so a case added after it could no longer pass "Red" as the old name.
    const Case cases[] = {
        { "Red", "Red", "Red", true, "" },
        { "Red", "Nope", "Fresh", false, "This tag does not exist" },
        { "Red", "Red", "Orange", false, "This tag already exists" },
        { "Red", "Red", "", false, "This Tag name cannot be empty." },
        { "Red", "Red", " Warm", false, "This Tag name cannot start or end with a space." },
        { "Red", "Red", "'); DROP TABLE Tags_V2; --", true, "" },
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(Tags().RenameTag(Tags().rows[*Tags().FindTag(c.tag)], c.oldName, c.newName, error), c.ok) << c.newName;
        EXPECT_EQ(error, c.error) << c.newName;
    }
    // The quote and the SQL text are stored as an ordinary display name, and the seven rows below
    // show that the table was not dropped.
    EXPECT_EQ(Model().GetTagNameFromDisplayName("'); DROP TABLE Tags_V2; --"), "Red");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tags_V2"), 7);
}

TEST_F(TagsModelTest, FirstPresetOfAHiddenTagShowsIt)
{
    Tags().LoadTags();
    TagEntry green { "Green", "Green", "2C8F06", false };
    Tags().AddPresetsToTag(green, { Mine(0) });
    EXPECT_EQ(Names(), (std::vector<std::string> { "Red", "Orange", "Yellow", "Green" }));
    EXPECT_EQ(mBrowser.menuRebuilds, 1);
    mBrowser.showingTag = true;
    // Adding the same preset again keeps one entry in the record and leaves the menu alone, but
    // refilters, because the browser now reports that it shows a tag.
    Tags().AddPresetsToTag(green, { Mine(0) });
    EXPECT_EQ(mBrowser.menuRebuilds, 1) << "already shown";
    EXPECT_EQ(mBrowser.refilters, 1);
    EXPECT_EQ(TagFile("Green", mController.get()).GetRecord().presets.size(), 1u);
    Tags().RemovePresetsFromTag(green, { Mine(0) });
    EXPECT_TRUE(TagFile("Green", mController.get()).GetRecord().presets.empty());
    EXPECT_EQ(mBrowser.refilters, 2);
}

TEST(TagIcon, RingOrDiscOfTheColour)
{
    const juce::Image ring = MakeTagIcon("E41D1D", false);
    ASSERT_EQ(ring.getWidth(), 100);
    EXPECT_EQ(ring.getPixelAt(50, 50).getAlpha(), 0) << "a ring is empty inside";
    EXPECT_EQ(ring.getPixelAt(0, 0).getAlpha(), 0);
    // This point lies on the ring's stroke: 35 pixels above the centre of the 100 pixel image.
    const juce::Colour edge = ring.getPixelAt(50, 15);
    EXPECT_EQ(edge.getAlpha(), 255);
    EXPECT_EQ(edge.getRed(), 0xE4);
    const juce::Image disc = MakeTagIcon("0087CC", true);
    EXPECT_EQ(disc.getPixelAt(50, 50).getARGB(), 0xFF0087CCu);
    EXPECT_EQ(disc.getPixelAt(1, 1).getAlpha(), 0);
    try
    {
        MakeTagIcon("not a colour", true);
        ADD_FAILURE() << "no exception";
    }
    catch (const Corvell::CException& error)
    {
        // A search limited to position 0 tests for a prefix, so the message may carry more text
        // after it.
        EXPECT_EQ(std::string(error.what()).rfind("Attribute color malformed not a colour", 0), 0u) << error.what();
    }
}

namespace
{
struct RecordingList : ITagsListView
{
    void BuildItems(bool rebuild) override { builds.push_back(rebuild); }
    std::vector<bool> builds;
};
} // namespace

TEST_F(TagsModelTest, TheListIsRebuiltLaterAndOnlyWhileAttached)
{
    // The model keeps only this local object's address, so the list must be detached, or the model
    // destroyed, before the test returns.
    RecordingList list;
    Tags().SetList(&list);
    Tags().LoadTags();
    Tags().AddPresetsToTag({ "Gray", "Gray", "888888", false }, { Mine(1) });
    EXPECT_TRUE(list.builds.empty()) << "posted, not run at once";
    for (int i = 0; i < 5; ++i)
        KeystrandTest::RunMessagesFor(5);
    // Loading the tags and showing Gray lead to a single call, with the rebuild flag set.
    EXPECT_EQ(list.builds, (std::vector<bool> { true }));

    Tags().AddPresetsToTag({ "Blue", "Blue", "0087CC", false }, { Mine(1) });
    // Blue's rebuild may still be waiting in the message queue when the list is detached and the
    // model destroyed, so running the loop below must touch neither.
    Tags().SetList(nullptr);
    mTagsModel.reset();
    for (int i = 0; i < 5; ++i)
        KeystrandTest::RunMessagesFor(5);
    EXPECT_EQ(list.builds.size(), 1u) << "a detached list and a destroyed model are not reached";
}
