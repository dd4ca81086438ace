// A tagged user preset, also saved as the opening preset, whose file is renamed or moved into
// another bank (in the preset info, or with its bank): the tag files and the opening preset
// follow it, and still do once a new controller has populated over the same root. A delete
// leaves the opening preset as it was.

#include "tests/jucecorvelllib/UserPresets/UserPresetsFixture.h"

#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"

#include <fstream>
#include <functional>
#include <optional>

namespace
{

using namespace KeystrandTest;

class PresetFileMoves : public UserPresetsTest
{
protected:
    /** A root of its own with a controller populated over it. */
    void StartOnFreshRoot()
    {
        mController.reset();
        mRoot = MakeTempFolder("moves-root");
        ASSERT_NO_FATAL_FAILURE(WritePresets(DefaultPresets()));
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    /** The host closes and starts again: a new controller populates over the same root. */
    void Restart()
    {
        mController.reset();
        ASSERT_NO_FATAL_FAILURE(StartController());
    }

    void Tag(const std::string& tag, const fs::path& preset)
    {
        TagsModel tags(mController.get());
        tags.editMode = true;
        tags.LoadTags();
        const auto found = tags.FindTag(tag);
        ASSERT_TRUE(found.has_value()) << tag;
        tags.AddPresetsToTag(tags.rows[*found], { preset.string() });
    }

    /** The names of the presets the browser lists for `tag`. */
    std::vector<std::string> Listed(const std::string& tag)
    {
        mController->SetCurrentTagName(tag);
        mController->SetViewMode(BrowsingState::kViewTag, true);
        std::vector<std::string> names;
        for (const BrowserPresetRecord& row : Model().results)
            names.push_back(row.mName);
        return names;
    }

    static std::optional<PresetData> ReadRecord(const fs::path& path)
    {
        PresetData record;
        std::ifstream file(path, std::ios::binary);
        try
        {
            PresetData::FromTextArchive(record, file);
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
        return record;
    }
};

TEST_F(PresetFileMoves, TheTagsAndTheOpeningPresetFollowTheFileAfterARestart)
{
    using Edit = std::function<void(PresetBrowserController&, const std::string& key, const fs::path& path)>;
    const auto infoEdit = [](std::function<void(PresetEditInfo&)> change) -> Edit {
        return [change](PresetBrowserController& controller, const std::string& key, const fs::path&) {
            PresetEditInfo edit(std::stoll(key), controller.GetModel()->GetDatabase());
            change(edit);
            ASSERT_TRUE(controller.ApplyPresetInfo(edit, key, false));
        };
    };
    struct Case
    {
        const char* change;
        Edit make;
        std::optional<GeneratedPreset> after; ///< none: the preset is gone
    };
    const Case cases[] = {
        { "info rename", infoEdit([](PresetEditInfo& edit) { edit.name = "U Mine renamed"; }),
          GeneratedPreset { "Mine", "U Mine renamed", false } },
        { "info bank change", infoEdit([](PresetEditInfo& edit) { edit.bankName = "Moved"; }),
          GeneratedPreset { "Moved", "U Mine 1", false } },
        { "bank rename",
          [](PresetBrowserController& controller, const std::string&, const fs::path&) {
              ASSERT_TRUE(controller.RenameBank("Mine", "Yours"));
          },
          GeneratedPreset { "Yours", "U Mine 1", false } },
        { "delete",
          [](PresetBrowserController& controller, const std::string& key, const fs::path& path) {
              ASSERT_TRUE(controller.DeletePreset(key, path.string()));
          },
          std::nullopt },
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        ASSERT_NO_FATAL_FAILURE(StartOnFreshRoot());
        const fs::path path = PresetPath("Mine", "U Mine 1", false);
        ASSERT_NO_FATAL_FAILURE(Tag("Blue", path));
        ASSERT_EQ(Listed("Blue"), std::vector<std::string> { "U Mine 1" });
        // The opening preset as "Save as Opening Preset" writes it: the sound chosen, with the
        // name and bank of the preset it was saved from.
        const fs::path opening = mController->GetOpeningPresetPath();
        ASSERT_FALSE(opening.empty());
        ASSERT_FALSE(fs::exists(opening)) << "an opening preset is set already";
        fs::create_directories(opening.parent_path());
        PresetData chosen = MakePreset({ "Mine", "U Mine 1", false });
        chosen.mParameters = { { "Volume", 0.25f }, { "Attack", 0.75f } };
        ASSERT_TRUE(PresetData::WritePresetFile(opening.string(), chosen));

        ASSERT_NO_FATAL_FAILURE(c.make(*mController, KeyOf(path), path));
        ASSERT_NO_FATAL_FAILURE(Restart());

        const GeneratedPreset named = c.after.value_or(GeneratedPreset { "Mine", "U Mine 1", false });
        JsonData::Tag blue;
        ASSERT_TRUE(JsonData::ParseTagText(ReadText(mRoot / "Shared" / "Tags" / "Blue.json"), blue));
        std::vector<std::pair<std::string, std::string>> entries;
        for (const JsonData::TagPreset& entry : blue.presets)
            entries.emplace_back(entry.name, entry.path);
        std::vector<std::pair<std::string, std::string>> expected;
        std::vector<std::string> listed;
        if (c.after)
        {
            expected.emplace_back(named.name, "/" + InstrumentFolderName() + "/User/" + named.bank + "/" + named.name);
            listed.push_back(named.name);
        }
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(Listed("Blue"), listed);

        const std::optional<PresetData> record = ReadRecord(opening);
        ASSERT_TRUE(record.has_value()) << "the opening preset is still there";
        EXPECT_EQ(record->mId.mName, named.name);
        EXPECT_EQ(record->mId.mPackName, named.bank);
        EXPECT_EQ(record->mParameters, chosen.mParameters) << "the values chosen stay";
        RemoveTestPath(opening);
    }
}

} // namespace
