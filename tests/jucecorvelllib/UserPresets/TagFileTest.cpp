/*
 * Checks that a tag's JSON file, the `TagFile` record read from it and the tag's database rows
 * stay in step. Tests build a `TagFile` on the fixture's controller, change it and call
 * `Save(true)`, then compare the file's text, a freshly opened record and SQL counts. Some write
 * the JSON by hand first, to see what opening and saving keep. The last goes through `TagsModel`
 * instead and rebuilds the database afterwards.
 */
#include "UserPresetsFixture.h"

#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

using namespace KeystrandTest;

namespace
{
class TagFileTest : public UserPresetsTest
{
protected:
    fs::path TagPath(const std::string& name) const { return mRoot / "Shared" / "Tags" / (name + ".json"); }
    std::string Mine(int i) const { return PresetPath("Mine", "U Mine " + std::to_string(i), false).string(); }
    // Counts the presets linked to a tag by its internal name, so renaming the display name does
    // not change the result.
    int TagRows(const std::string& tag)
    {
        return Count("SELECT COUNT(*) FROM Preset_Tags_V2 pt INNER JOIN Tags_V2 t ON t.key_id = pt.tag_key WHERE t.name = ?",
                     { tag });
    }
};
} // namespace

TEST_F(TagFileTest, FirstStartWritesTheBuiltInTags)
{
    for (const auto& tag : kDefaultTags)
    {
        const std::string name(tag.name);
        JsonData::Tag read;
        ASSERT_TRUE(JsonData::ParseTagText(ReadText(TagPath(name)), read)) << name;
        EXPECT_EQ(read, (JsonData::Tag { 1, tag.idx, name, name, std::string(tag.color), tag.showInMenu, {} })) << name;
        EXPECT_EQ(Count("SELECT show_in_menu FROM Tags_V2 WHERE name = ?", { name }), tag.showInMenu ? 1 : 0) << name;
    }
    // Comparing the raw text also pins the key order and the spacing, which the parsed comparison
    // above cannot see.
    EXPECT_EQ(ReadText(TagPath("Red")),
              R"({"color":"E41D1D","display_name":"Red","idx":0,"name":"Red","presets":[],"show_in_menu":true,"version":1})");
}

TEST_F(TagFileTest, HandEditsOfColourAndVersionDoNotSurvive)
{
    WriteText(TagPath("Green"),
              R"({"color":"123456","display_name":"Lime","idx":3,"name":"Green","presets":[],"show_in_menu":true,"version":3})");
    TagFile green("Green", mController.get());
    // Of the three edits only the display name is kept: "Lime" stays, while the colour returns to
    // 2C8F06 and the version to 1.
    ASSERT_TRUE(green.Save(true));
    EXPECT_EQ(ReadText(TagPath("Green")),
              R"({"color":"2C8F06","display_name":"Lime","idx":3,"name":"Green","presets":[],"show_in_menu":true,"version":1})");
    EXPECT_EQ(Model().GetTagNameFromDisplayName("Lime"), "Green");

    // A file of another tag's name restarts from the built-in values.
    WriteText(TagPath("Gray"), R"({"color":"888888","display_name":"X","idx":6,"name":"Red","presets":[],"show_in_menu":true,"version":1})");
    EXPECT_EQ(TagFile("Gray", mController.get()).GetRecord().display_name, "Gray");
}

TEST_F(TagFileTest, UnknownTagIsRefused)
{
    LogCapture log({ "init error" });
    EXPECT_THROW(TagFile("Magenta", mController.get()), Corvell::CException);
    // Joined as `TagPath` does it, this name would climb out of Shared/Tags to User/Mine under the
    // root.
    EXPECT_THROW(TagFile("../../User/Mine/U Mine 0", mController.get()), Corvell::CException);
    EXPECT_EQ(log.Count("Failed to init tag Magenta"), 1u);
    EXPECT_FALSE(fs::exists(mRoot / "Shared" / "Tags" / "Magenta.json"));
}

TEST_F(TagFileTest, AddingPresetsShowsAHiddenTagOnce)
{
    TagFile blue("Blue", mController.get());
    // Blue must start hidden, or the later check that adding presets shows it would prove nothing.
    ASSERT_FALSE(blue.GetRecord().show_in_menu);
    blue.AddPreset(Mine(0));
    const auto firstDate = blue.GetRecord().presets[0].date_added;
    // Adding the same path again neither makes a second entry nor renews the date: three calls
    // leave two presets.
    blue.AddPreset(Mine(0));
    blue.AddPreset(Mine(1));
    ASSERT_TRUE(blue.Save(true));
    ASSERT_EQ(blue.GetRecord().presets.size(), 2u);
    EXPECT_EQ(blue.GetRecord().presets[0].date_added, firstDate);
    // `AddPreset` takes a full path, but the record holds it relative to the presets root, with a
    // leading slash.
    EXPECT_EQ(blue.GetRecord().presets[0].path, "/" + InstrumentFolderName() + "/User/Mine/U Mine 0");
    EXPECT_TRUE(blue.GetRecord().show_in_menu);
    EXPECT_EQ(Count("SELECT show_in_menu FROM Tags_V2 WHERE name = 'Blue'"), 1);
    EXPECT_EQ(TagRows("Blue"), 2);

    blue.RemovePreset(Mine(0));
    ASSERT_TRUE(blue.Save(true));
    EXPECT_EQ(TagRows("Blue"), 1);
    EXPECT_TRUE(TagFile("Blue", mController.get()).GetRecord().show_in_menu) << "the tag stays shown";
}

TEST_F(TagFileTest, MissingAndUnknownPresets)
{
    TagFile red("Red", mController.get());
    red.AddPreset(Mine(0));
    red.AddPreset(Mine(1));
    ASSERT_TRUE(red.Save(true));
    // Only the file goes here; `red` still lists the preset, so the record copied below carries
    // its entry too.
    KeystrandTest::RemoveTestPath(Mine(0));
    // A file the database does not know stays in the file but gets no row.
    const fs::path stranger = InstrumentFolder() / "User" / "Mine" / "Stranger";
    WriteText(stranger, "not indexed");
    JsonData::Tag record = red.GetRecord();
    record.presets.push_back({ "Stranger", "/" + InstrumentFolderName() + "/User/Mine/Stranger", 5 });
    record.presets.push_back({ "Outside", "/../../etc/passwd", 5 });
    // Writes the record directly, without `AddPreset`, so the file holds four entries: U Mine 0, U
    // Mine 1, Stranger and Outside.
    ASSERT_TRUE(TagFile::SerializeJsonFile(red.GetPath(), record));

    LogCapture log({ "GUI error" });
    TagFile reopened("Red", mController.get());
    ASSERT_TRUE(reopened.Save(true));
    EXPECT_EQ(log.Count("Couldn't find preset key or file"), 2u);
    // U Mine 0 and Outside are dropped, and the two that stay keep their order.
    ASSERT_EQ(reopened.GetRecord().presets.size(), 2u);
    EXPECT_EQ(reopened.GetRecord().presets[0].name, "U Mine 1");
    EXPECT_EQ(reopened.GetRecord().presets[1].name, "Stranger");
    EXPECT_EQ(TagRows("Red"), 1);
    EXPECT_EQ(KeyOf(Mine(0)), "") << "the vanished preset's rows go";
}

TEST_F(TagFileTest, TagsSurviveReindexing)
{
    TagsModel tags(mController.get());
    // Set before `LoadTags`, as the next check expects a row for each built-in tag, hidden ones
    // included.
    tags.editMode = true;
    tags.LoadTags();
    ASSERT_EQ(tags.rows.size(), std::size(kDefaultTags));
    tags.AddPresetsToTag(tags.rows[*tags.FindTag("Purple")], { Mine(0), Mine(2) });
    std::string error;
    // The rename changes only what is displayed; queries below still find the tag as "Purple".
    ASSERT_TRUE(tags.RenameTag(tags.rows[*tags.FindTag("Purple")], "Purple", "Ballads", error)) << error;
    ASSERT_EQ(TagRows("Purple"), 2);

    RebuildDatabase();
    EXPECT_EQ(TagRows("Purple"), 2);
    EXPECT_EQ(Model().GetTagNameFromDisplayName("Ballads"), "Purple");
    EXPECT_EQ(Count("SELECT show_in_menu FROM Tags_V2 WHERE name = 'Purple'"), 1);
    // The lookup answers with internal names, hence "Purple" and not "Ballads".
    const auto tagged = Model().GetTagsOfPresets({ Mine(2) });
    EXPECT_EQ(tagged, (std::set<std::string> { "Purple" }));
}
