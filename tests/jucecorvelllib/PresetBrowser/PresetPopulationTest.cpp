/*
 * Checks what a population run does beyond indexing files: featured presets, descriptions,
 * variations, playlists, tags, type renames, repairs and the status marks at the end. The fixture
 * writes three presets of instrument 82 and indexes them once, so the tests start with rows
 * already in place. Most tests then write a small XML or preset file, call one model method and
 * read the tables back through Count or Featured. The later ones run PopulateDatabase with
 * PopulationSettings, where RecordingFiles notes the order in which the run asks for playlist and
 * tag work.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::LogCapture;
using KeystrandTest::MakeTempFolder;
namespace fs = std::filesystem;

namespace
{

constexpr std::uint32_t kOwnKey = 82;

/** A presets root with a few presets of the product's own instrument, indexed once. */
class PresetPopulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The run comes after the files and uses the settings without a files object, so the tests
        // start with the three rows but with no playlist imported.
        for (const char* name : { "Alpha", "Beta", "Gamma" })
            mPaths[name] = Write(MakePreset(name, kOwnKey), OwnFolder());
        mModel = std::make_unique<PresetBrowserModel>((mRoot / PresetBrowserModel::kDatabaseFileName).string(),
                                                      std::vector<std::string>{});
        mModel->PopulateDatabase(mStop, Settings());
    }

    // Fixed values apart from name, instrument and bank. The factory flag is set by default, so a
    // test that needs a user preset has to clear it before writing.
    static PresetData MakePreset(const std::string& name, std::uint32_t instrument, const std::string& bank = "Bank")
    {
        PresetData preset(PresetDataId(bank, name, "Keys", "Designer"));
        preset.mId.mInstrumentKey = instrument;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mParameters = { { "Volume", 0.5f } };
        return preset;
    }

    static fs::path Write(const PresetData& source, const fs::path& folder)
    {
        // Works on a copy so that a const or temporary preset can be passed in, while the writer
        // still gets an object it may change.
        PresetData preset = source;
        // The folder is a parameter because several tests store presets of one instrument below
        // another folder's name.
        const fs::path path = BuildPresetFilePath(preset.mId, folder.string(), preset.mId.mIsFactory);
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        return path;
    }

    fs::path OwnFolder() const { return mRoot / "Keystrand"; }

    void WriteFeatured(const std::string& items) const
    {
        // Replaces the whole file. The temporary stream closes at the end of the statement, so the
        // text is on disk before the next load. Items are inserted unescaped and have to be valid
        // XML already, unless the test wants them broken.
        std::ofstream(OwnFolder() / "presets.featured.xml") << "<rootnode>" << items << "</rootnode>";
    }

    /** The "path" value of a preset: below the root, with a leading separator. */
    std::string FeaturedPath(const std::string& name) const
    {
        // Throws for a name without an entry in mPaths, so a test that wants a missing file has to
        // register its path first.
        return "/" + fs::relative(mPaths.at(name), mRoot).generic_string();
    }

    std::string Item(const std::string& name, const std::string& extra = {}) const
    {
        // `extra` has to start with a space, since it follows the closing quote of the path
        // directly.
        return "<item path=\"" + FeaturedPath(name) + "\"" + extra + "/>";
    }

    /** Preset name by featured position. */
    std::map<int, std::string> Featured()
    {
        std::map<int, std::string> rows;
        // The join leaves out featured rows whose preset no longer exists. The callback cannot
        // capture anything, so the map is handed over as the untyped data pointer.
        mModel->GetDatabase().Execute(
            "SELECT f.featured_idx, p.name FROM Featured f JOIN Preset_Id p ON p.key_id = f.preset_key "
            "WHERE f.instrument_key = ?",
            { kOwnKey },
            [](void* data, int, char** values, char**) -> int
            {
                (*static_cast<std::map<int, std::string>*>(data))[std::stoi(values[0])] = values[1];
                // Zero tells SQLite to go on with the next row; another value would abort the
                // query.
                return 0;
            },
            &rows);
        return rows;
    }

    int Count(const std::string& sql, const DatabaseValues& values = {})
    {
        return mModel->GetDatabase().QueryInt(sql, values);
    }

    PopulationSettings Settings()
    {
        // Leaves out the files object and the refresh flag. Tests that need them set them on the
        // returned copy.
        PopulationSettings settings;
        settings.instrumentKey = kOwnKey;
        settings.resourcesFolder = mResources;
        return settings;
    }

    fs::path mRoot = MakeTempFolder("population");
    // Lies apart from the presets root, so descriptions.xml is never met by the preset scan.
    fs::path mResources = MakeTempFolder("population-resources");
    std::map<std::string, fs::path> mPaths;
    std::unique_ptr<PresetBrowserModel> mModel;
    std::atomic<bool> mStop{ false };
};

TEST_F(PresetPopulation, FeaturedPositionsRunFromTheLastItem)
{
    struct Case
    {
        const char* label;
        // The second text is put into the item as it stands, so the attributes begin with a space.
        std::vector<std::pair<std::string, std::string>> items; ///< preset name ("Missing": no file), attributes
        std::map<int, std::string> expected;
        // How many missing presets the load has to report. Those marked to be ignored do not
        // count.
        size_t errorLines;
    };
    // Positions count from the end of the file: Alpha, Beta, Gamma become 3, 2, 1. A missing item
    // still takes its place, so Alpha, Missing, Gamma give 3 and 1 with 2 left free.
    const Case cases[] = {
        { "three items", { { "Alpha", "" }, { "Beta", "" }, { "Gamma", "" } }, { { 1, "Gamma" }, { 2, "Beta" }, { 3, "Alpha" } }, 0 },
        { "missing, ignored", { { "Alpha", "" }, { "Missing", " ignore-not-existing=\"true\"" }, { "Gamma", "" } },
          { { 1, "Gamma" }, { 3, "Alpha" } }, 0 },
        { "missing, reported", { { "Alpha", " ignore-not-existing=\"0\"" }, { "Missing", " ignore-not-existing=\"false\"" } },
          { { 2, "Alpha" } }, 1 },
        { "no items", {}, {}, 0 },
    };
    // Registers a path but writes no file, so that Item can build an entry that is not in the
    // database.
    mPaths["Missing"] = OwnFolder() / "Factory" / "Bank" / "Missing.preset";
    for (const auto& c : cases)
    {
        // This element has another tag name. It must give neither a featured row nor a report,
        // which the case without items would show at once.
        std::string xml = "<other path=\"/x\"/>";
        for (const auto& [name, extra] : c.items)
            xml += Item(name, extra);
        WriteFeatured(xml);
        LogCapture log({ "database error" });
        EXPECT_TRUE(mModel->LoadFeatured(kOwnKey)) << c.label;
        // All cases use the same database, so each load also has to clear the rows of the one
        // before; the last case has to end with an empty table.
        EXPECT_EQ(Featured(), c.expected) << c.label;
        EXPECT_EQ(log.Count("from presets.featured.xml not found in db."), c.errorLines) << c.label << log.AllLines();
    }
}

TEST_F(PresetPopulation, MalformedFeaturedFileKeepsTheRows)
{
    WriteFeatured(Item("Alpha") + Item("Beta"));
    ASSERT_TRUE(mModel->LoadFeatured(kOwnKey));
    // Beta at 1 and Alpha at 2. The broken files below name only Gamma, so any partial write would
    // change this map.
    const auto before = Featured();
    ASSERT_EQ(before.size(), 2u);

    struct Case
    {
        const char* label;
        std::optional<std::string> content; ///< none: no file
        // A file that is missing or cannot be used as a whole gives false, while a wrong item
        // inside a readable file throws. In both cases the stored rows have to stay.
        bool throws;
    };
    const Case cases[] = {
        { "no file", std::nullopt, false },
        { "not XML", "<rootnode><item path=", false },
        { "no rootnode", "<other/>", false },
        { "bad boolean", "<rootnode>" + Item("Gamma", " ignore-not-existing=\"yes\"") + "</rootnode>", true },
        { "item without path", "<rootnode>" + Item("Gamma") + "<item/></rootnode>", true },
    };
    for (const auto& c : cases)
    {
        // Removed before each case, so that "no file" does not find the text of the previous one.
        KeystrandTest::RemoveTestPath(OwnFolder() / "presets.featured.xml");
        if (c.content)
            std::ofstream(OwnFolder() / "presets.featured.xml") << *c.content;
        LogCapture log({ "gui error", "database error" });
        if (c.throws)
            EXPECT_THROW(mModel->LoadFeatured(kOwnKey), Corvell::CException) << c.label;
        else
            EXPECT_FALSE(mModel->LoadFeatured(kOwnKey)) << c.label;
        EXPECT_EQ(Featured(), before) << c.label;
    }
}

TEST_F(PresetPopulation, FeaturedPathsStayBelowTheRoot)
{
    // A stored preset outside the root must not be reachable through "..".
    const fs::path outside = MakeTempFolder("population-outside");
    const auto outsidePreset = Write(MakePreset("Outside", kOwnKey), outside);
    // The row has to exist. If the preset were unknown to the database, rejecting the path and
    // merely not finding it would look the same.
    ASSERT_NE(mModel->AddOrUpdatePreset(MakePreset("Outside", kOwnKey).mId, outsidePreset.string(), 1), 0);
    const std::string climbing = "/" + fs::relative(outsidePreset, mRoot).generic_string();
    ASSERT_NE(climbing.find(".."), std::string::npos);
    // Besides the climbing path, these are the bare root, an empty text and an absolute path
    // behind one more slash. After stripping one separator the last is still absolute, and joining
    // an absolute path in std::filesystem discards the root on the left.
    for (const std::string& path : { climbing, std::string("/"), std::string(""), "/" + outsidePreset.generic_string() })
    {
        WriteFeatured("<item path=\"" + path + "\" ignore-not-existing=\"1\"/>" + Item("Beta"));
        EXPECT_TRUE(mModel->LoadFeatured(kOwnKey)) << path;
        // Beta is the last item, so its position is 1 whatever becomes of the rejected item before
        // it.
        EXPECT_EQ(Featured(), (std::map<int, std::string>{ { 1, "Beta" } })) << path;
    }
}

TEST_F(PresetPopulation, DescriptionsAreAddedAndUpdated)
{
    auto writeDescriptions = [&](const std::string& items)
    { std::ofstream(mResources / "descriptions.xml") << "<rootnode>" << items << "</rootnode>"; };
    // Gives an empty text when there is no such row, since the callback then never runs.
    auto description = [&](const std::string& table, const std::string& name)
    {
        std::string text;
        mModel->GetDatabase().Execute("SELECT description FROM Descriptions WHERE table_display_name = ? AND name = ?",
                                      { table, name }, Database::ReadSingleText, &text);
        return text;
    };
    EXPECT_FALSE(mModel->LoadDescriptions(mResources)) << "no file yet";
    EXPECT_FALSE(mModel->LoadDescriptions(mResources / "absent")) << "no folder";
    EXPECT_FALSE(mModel->LoadDescriptions(fs::path("relative"))) << "never the current directory";

    // Two items share the name "Keys" under different tables, so the row has to be found by both
    // columns. The first one also carries an escaped apostrophe and SQL text that must arrive
    // unchanged.
    writeDescriptions("<item table_display_name=\"Types\" name=\"Keys\" description=\"It&apos;s '; DROP TABLE Descriptions; --\"/>"
                      "<item table_display_name=\"Banks\" name=\"Keys\" description=\"A bank\"/>");
    ASSERT_TRUE(mModel->LoadDescriptions(mResources));
    EXPECT_EQ(description("Types", "Keys"), "It's '; DROP TABLE Descriptions; --");
    EXPECT_EQ(description("Banks", "Keys"), "A bank");

    writeDescriptions("<item table_display_name=\"Types\" name=\"Keys\" description=\"Newer\"/>");
    ASSERT_TRUE(mModel->LoadDescriptions(mResources));
    // The second file has only the Types item. Still two rows means the first was updated in place
    // and the Banks row was left alone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Descriptions"), 2);
    EXPECT_EQ(description("Types", "Keys"), "Newer");
    EXPECT_EQ(description("Banks", "Keys"), "A bank") << "rows are never deleted";

    // An item lacking an attribute writes nothing of the file.
    writeDescriptions("<item table_display_name=\"Banks\" name=\"Keys\" description=\"Changed\"/>"
                      "<item table_display_name=\"Banks\" name=\"Other\"/>");
    EXPECT_THROW(mModel->LoadDescriptions(mResources), Corvell::CException);
    EXPECT_EQ(description("Banks", "Keys"), "A bank");
}

TEST_F(PresetPopulation, DefaultVariationPresetsAreDerivedFromTheirFiles)
{
    // Instrument 20 picks "Stereo" or "Mono" from its "Variations" parameter.
    auto mono = MakePreset("Mono one", 20);
    // -1 marks no valid variation, so the scan cannot take one from the identifier and the
    // parameter is the only source.
    mono.mId.mVariationIndex = -1;
    mono.mParameters["Variations"] = 0.9f;
    const auto monoPath = Write(mono, mRoot / "Twenty");
    // Starts as a proper preset so that it gets a row. Its file is spoiled only after the scan.
    auto unreadable = MakePreset("Unreadable", 20);
    unreadable.mId.mVariationIndex = -1;
    const auto unreadablePath = Write(unreadable, mRoot / "Twenty");
    KnownPresetFiles known;
    mModel->GetInstrumentPresetFiles(known, 102);
    ASSERT_TRUE(mModel->ProcessPresetsFiles(mRoot / "Twenty", known, {}, false));
    const std::string variationOf = "SELECT instrument_variation_key_id FROM Preset_Id WHERE name = ?";
    // Both rows must hold key 1 here, or the update below would have nothing to change and the
    // test would prove little.
    ASSERT_EQ(Count(variationOf, { "Mono one" }), 1) << "an index outside the list stores key 1";
    ASSERT_EQ(Count(variationOf, { "Unreadable" }), 1);

    std::ofstream(unreadablePath, std::ios::trunc) << "not a preset";
    mModel->UpdateDefaultVariationPresets();
    // Index 1 is "Mono". The key has to be above 1 to be distinguishable from the key stored for
    // an unknown index.
    const int monoKey = static_cast<int>(mModel->GetOrUpdateVariation(1, 20, false));
    ASSERT_GT(monoKey, 1);
    EXPECT_EQ(Count(variationOf, { "Mono one" }), monoKey);
    EXPECT_EQ(Count(variationOf, { "Unreadable" }), 1) << "a file that cannot be read keeps key 1";
    EXPECT_FALSE(mModel->UpdatePresetVariationFromFile(unreadablePath.string()));
}

TEST_F(PresetPopulation, SectionFilterIgnoresCaseAndNewFilesWithoutDesignerTakeTheirFileName)
{
    auto anonymous = MakePreset("No designer", 20, "Chosen Bank");
    // An empty designer in the file; the row still has to refer to a named designer.
    anonymous.mId.mSoundDesigner.clear();
    const auto chosen = Write(anonymous, mRoot / "Twenty");
    Write(MakePreset("Elsewhere", 20, "Other Bank"), mRoot / "Twenty");
    KnownPresetFiles known;
    mModel->GetInstrumentPresetFiles(known, 102);
    // The bank is stored as "Chosen Bank", so this only matches if upper and lower case are
    // ignored. The other bank in the same folder must not get a row.
    ASSERT_TRUE(mModel->ProcessPresetsFiles(mRoot / "Twenty", known, "CHOSEN bank", false));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Elsewhere'"), 0);
    std::string designer;
    mModel->GetDatabase().Execute("SELECT s.name FROM Preset_Id p JOIN Sound_Designers s ON s.key_id = p.sound_designer "
                                  "WHERE p.name = 'No designer'",
                                  Database::ReadSingleText, &designer);
    // The expected text is the file name as it stands on disk, not the preset's name field.
    EXPECT_EQ(designer, chosen.filename().string());
}

TEST_F(PresetPopulation, SelectedVariationNameResolvesToItsKey)
{
    struct Case
    {
        std::string name;
        std::uint32_t instrument;
        bool found;
    };
    // Case matters here: "Mono" is found but "mono" is not. A name also has to belong to the
    // instrument, so "Mono" fails for 82.
    const Case cases[] = {
        { "Mono", 20, true },  { "Stereo", 20, true }, { "Mono", 82, false },
        { "mono", 20, false }, { "' OR 1=1 --", 20, false }, { "", 20, false },
    };
    // Adds instrument 20 to the ones the model knows before its variations are looked up.
    mModel->AddInstrumentKeys({ 20 });
    for (const auto& c : cases)
    {
        LogCapture log({ "preset error" });
        const auto key = mModel->GetVariationKey(c.name, c.instrument);
        EXPECT_EQ(key.has_value(), c.found) << c.name;
        if (key)
        {
            // Compares with the key found by index, where "Stereo" is 0 and "Mono" is 1.
            EXPECT_EQ(*key, mModel->GetOrUpdateVariation(c.name == "Mono" ? 1 : 0, c.instrument, false)) << c.name;
        }
        // A failed look-up is logged once, but an empty name is not: it means that nothing was
        // selected and is no error.
        EXPECT_EQ(log.Count("Could not find variation "), !c.found && !c.name.empty() ? 1u : 0u) << c.name;
    }
}

TEST_F(PresetPopulation, UpdateCounterStepsOnlyFromANumber)
{
    // A plain number goes up by one and any other text starts again at 0. "12x" must not be read
    // as 12, a negative number is refused, and 4294967295, the largest unsigned 32-bit value, has
    // no successor to step to.
    const std::pair<std::string, std::string> cases[] = {
        { "41", "42" }, { "0", "1" }, { "", "0" }, { "abc", "0" }, { "12x", "0" },
        { "-3", "0" }, { "4294967295", "0" }, { "99999999999", "0" },
    };
    for (const auto& [stored, expected] : cases)
    {
        ASSERT_EQ(mModel->SetStatus("UpdateCounter", stored), 0);
        mModel->NotifyDatabaseUpdated();
        std::string value;
        std::uint64_t time = 0;
        EXPECT_EQ(mModel->GetStatus("UpdateCounter", value, time), 0);
        EXPECT_EQ(value, expected) << stored;
    }
}

TEST_F(PresetPopulation, ModeFollowsTheVariationOfOneInstrumentOnly)
{
    // Both presets store mode 1 with variation 0. After the update instrument 7 shows 0, the
    // variation, while instrument 82 keeps the 1 from its file.
    for (const std::uint32_t instrument : { 7u, 82u })
    {
        auto preset = MakePreset("Mode " + std::to_string(instrument), instrument);
        preset.mId.mMode = 1;
        const auto path = Write(preset, mRoot / ("Mode" + std::to_string(instrument)));
        // The row has to be there first, because the next call only refreshes the variation of a
        // stored preset.
        ASSERT_TRUE(mModel->UpdatePresetInDatabase(path, false));
        ASSERT_TRUE(mModel->UpdatePresetVariationFromFile(path.string()));
        EXPECT_EQ(Count("SELECT mode FROM Preset_Id WHERE name = ?", { preset.mId.mName }), instrument == 7 ? 0 : 1)
            << instrument;
    }
}

TEST_F(PresetPopulation, RenamedAndUntypedPresetsAreRepaired)
{
    const std::uint32_t brindle = 16;
    // Fixes the folder name the test relies on: "Brindle" is the current one, so "Brindle Grand"
    // counts as the former.
    ASSERT_EQ(InstrumentFolderName(brindle), "Brindle");
    // Presets still in the former instrument's folder: only factory packs count.
    const auto factoryPath = Write(MakePreset("Old factory", brindle, "Factory"), mRoot / "Brindle Grand");
    auto user = MakePreset("Old user", brindle, "Mine");
    user.mId.mIsFactory = false;
    Write(user, mRoot / "Brindle Grand");
    // Same instrument and pack, but a folder whose name only matches as a LIKE pattern.
    Write(MakePreset("Lookalike", brindle, "Factory"), mRoot / "Brindle_Grand");
    KnownPresetFiles known;
    mModel->GetInstrumentPresetFiles(known, 102);
    for (const char* folder : { "Brindle Grand", "Brindle_Grand" })
        mModel->ProcessPresetsFiles(mRoot / folder, known, {}, false);

    // Read before the repair, to show that the row is updated and not replaced.
    const auto betaKey = mModel->GetPresetKeyFromPath(mPaths["Beta"].string());
    auto& db = mModel->GetDatabase();
    // Three kinds of damage: Beta lacks its type, Gamma lacks its subtype and is hidden, and Alpha
    // lacks its type but its file is gone.
    ASSERT_EQ(db.Execute("UPDATE Preset_Id SET type_v2 = 0 WHERE name = 'Beta'"), 0);
    ASSERT_EQ(db.Execute("UPDATE Preset_Id SET subtype_v2 = 0, hide_in_browser = 1 WHERE name = 'Gamma'"), 0);
    KeystrandTest::RemoveTestPath(mPaths["Alpha"]);
    ASSERT_EQ(db.Execute("UPDATE Preset_Id SET type_v2 = 0 WHERE name = 'Alpha'"), 0);

    mModel->UpdateRenamedAndUntypedPresets();
    const std::string renamed = "SELECT instrument_renamed FROM Preset_Id WHERE name = ?";
    EXPECT_EQ(Count(renamed, { "Old factory" }), 1) << factoryPath;
    EXPECT_EQ(Count(renamed, { "Old user" }), 0);
    EXPECT_EQ(Count(renamed, { "Lookalike" }), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Beta' AND type_v2 <> 0 AND key_id = ?", { betaKey }), 1);
    // The repair fills in the subtype from the file and must not make a hidden preset visible
    // again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Gamma' AND subtype_v2 <> 0 AND hide_in_browser = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Alpha' AND type_v2 = 0"), 1)
        << "a file that cannot be read is left as it is";
}

TEST_F(PresetPopulation, SavedPlaylistRowsKeepTheirIdentifiers)
{
    const std::string name = "Live'; DROP TABLE Playlists_V2; --";
    // Two songs with two presets each, but one path has no row in the database. That entry is
    // dropped with one warning, which leaves three.
    LegacyPlaylist playlist{ kOwnKey,
                             { { "Opening", { mPaths["Alpha"].string(), (mRoot / "gone.preset").string() } },
                               { "Encore", { mPaths["Beta"].string(), mPaths["Gamma"].string() } } } };
    // Looks up the identifier through the preset's name, so it does not depend on playlist or song
    // keys.
    auto uuidOf = [&](const std::string& preset)
    {
        std::string uuid;
        mModel->GetDatabase().Execute("SELECT pp.uuid FROM Playlist_Presets pp JOIN Preset_Id p ON p.key_id = pp.preset_key "
                                      "WHERE p.name = ?",
                                      { preset }, Database::ReadSingleText, &uuid);
        return uuid;
    };
    LogCapture log({ "playlists warning" });
    ASSERT_TRUE(mModel->SavePlaylistRows(name, playlist));
    EXPECT_EQ(log.Count("left out"), 1u);
    const std::string playlistKey = mModel->GetPlaylistKey(name, std::to_string(kOwnKey));
    ASSERT_NE(playlistKey, "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets WHERE playlist_key = ?", { playlistKey }), 3);
    // Positions start at 0, so the second song and the second preset within a song both have index
    // 1.
    EXPECT_EQ(Count("SELECT idx FROM Playlist_Songs WHERE name = 'Encore'"), 1);
    EXPECT_EQ(Count("SELECT pp.idx FROM Playlist_Presets pp JOIN Preset_Id p ON p.key_id = pp.preset_key "
                    "WHERE p.name = 'Gamma'"),
              1);
    const std::string alphaUuid = uuidOf("Alpha");
    // The usual text form of a UUID: 32 hexadecimal digits and four hyphens. The check also rules
    // out an empty result, which would make the later comparison meaningless.
    EXPECT_EQ(alphaUuid.size(), 36u);
    EXPECT_NE(alphaUuid, uuidOf("Beta"));

    // Saved again with the songs swapped: same rows, same identifiers, new order.
    std::swap(playlist.songs[0], playlist.songs[1]);
    ASSERT_TRUE(mModel->SavePlaylistRows(name, playlist));
    EXPECT_EQ(mModel->GetPlaylistKey(name, std::to_string(kOwnKey)), playlistKey);
    // Still two songs after the second save, so they were matched to the stored ones and only
    // their order changed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Songs"), 2);
    EXPECT_EQ(Count("SELECT idx FROM Playlist_Songs WHERE name = 'Encore'"), 0);
    EXPECT_EQ(uuidOf("Alpha"), alphaUuid);
}

TEST_F(PresetPopulation, RenamingOntoAnExistingTypeMovesItsPresets)
{
    // Alpha: Synth Lead / Bright (Lead has Bright too); Beta: Synth Lead / Soft (only there).
    auto& db = mModel->GetDatabase();
    const std::int64_t synth = mModel->GetOrAddType("Synth Lead");
    const std::int64_t lead = mModel->GetOrAddType("Lead");
    // "Bright" exists under both types and gets two keys. "Soft" exists only under the type that
    // is going to disappear.
    const std::int64_t synthBright = mModel->GetOrAddSubtype("Bright", "Synth Lead");
    const std::int64_t leadBright = mModel->GetOrAddSubtype("Bright", "Lead");
    const std::int64_t synthSoft = mModel->GetOrAddSubtype("Soft", "Synth Lead");
    ASSERT_EQ(db.Execute("UPDATE Preset_Id SET type_v2 = ?, subtype_v2 = ? WHERE name = 'Alpha'", { synth, synthBright }), 0);
    ASSERT_EQ(db.Execute("UPDATE Preset_Id SET type_v2 = ?, subtype_v2 = ? WHERE name = 'Beta'", { synth, synthSoft }), 0);

    // The target exists, so the two types are merged. Alpha has to switch to Lead's own "Bright",
    // while Beta keeps its subtype key and that subtype gets a new parent.
    mModel->RenameType("Synth Lead", "Lead");
    EXPECT_EQ(mModel->GetTypeKey("Synth Lead"), "");
    const std::string row = "SELECT COUNT(*) FROM Preset_Id WHERE name = ? AND type_v2 = ? AND subtype_v2 = ?";
    EXPECT_EQ(Count(row, { "Alpha", lead, leadBright }), 1);
    EXPECT_EQ(Count(row, { "Beta", lead, synthSoft }), 1) << "a subtype only the old type had moves with it";
    // "Bright" and "Soft". A third row would mean that the old type's "Bright" was moved as well
    // and now stands there twice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Subtypes_V2 WHERE type_key = ?", { lead }), 2);

    // Onto a free name it is a plain rename that keeps the key.
    mModel->RenameType("Lead", "Lead's");
    EXPECT_EQ(mModel->GetTypeKey("Lead's"), std::to_string(lead));
}

/** Records what the population run asks of the playlist and tag files. */
struct RecordingFiles : PopulationFiles
{
    bool importSucceeds = true;
    LegacyPlaylists toImport;
    // One text per call in the order received. The tests read it as a transcript of the run.
    std::vector<std::string> calls;
    // What SetPresetTags answers. When it is true the run also has to write each tag file, which
    // doubles the number of tag calls.
    bool rewriteTags = false;

    bool ImportLegacyQXV(LegacyPlaylists& playlists) override
    {
        calls.push_back("import");
        // Filled even when the import reports failure, so a run that ignored the result would save
        // this playlist and be caught.
        playlists = toImport;
        return importSucceeds;
    }
    void SavePlaylist(const LegacyPlaylists& playlists) override { calls.push_back("save " + std::to_string(playlists.size())); }
    void ReloadFromDatabase() override { calls.push_back("reload"); }
    bool SetPresetTags(const DefaultTag& tag, const fs::path& folder) override
    {
        // Notes when the folder is missing at the moment of the call. A plain "tags Red" in the
        // transcript therefore shows that the folder was created earlier in the run.
        calls.push_back("tags " + std::string(tag.name) + (fs::is_directory(folder) ? "" : " (no folder)"));
        return rewriteTags;
    }
    void WriteTagFile(const DefaultTag& tag, const fs::path&) override { calls.push_back("write " + std::string(tag.name)); }
};

TEST_F(PresetPopulation, RunRefreshesPlaylistsTagsFeaturedAndDescriptions)
{
    struct Case
    {
        const char* label;
        bool importSucceeds;
        bool withPlaylist;
        bool rewriteTags;
        std::vector<std::string> firstCalls;
    };
    // "save" may only appear after a successful import that returned something; "reload" comes in
    // all three cases.
    const Case cases[] = {
        { "nothing to import", true, false, false, { "import", "reload" } },
        { "one legacy playlist", true, true, true, { "import", "save 1", "reload" } },
        { "legacy files unreadable", false, true, false, { "import", "reload" } },
    };
    for (const auto& c : cases)
    {
        RecordingFiles files;
        files.importSucceeds = c.importSucceeds;
        files.rewriteTags = c.rewriteTags;
        if (c.withPlaylist)
            files.toImport["Live"] = { kOwnKey, { { "Song", { mPaths["Alpha"].string() } } } };
        // A tag outside the default set. The run has to remove it, as the tag count below must
        // equal the number of defaults.
        ASSERT_EQ(mModel->GetDatabase().Execute("INSERT OR IGNORE INTO Tags_V2 (name, display_name) VALUES ('Mine', 'Mine')"), 0);
        WriteFeatured(Item("Alpha"));
        std::ofstream(mResources / "descriptions.xml")
            << "<rootnode><item table_display_name=\"Types\" name=\"Keys\" description=\"Keys\"/></rootnode>";
        std::atomic<bool> refresh{ false };
        auto settings = Settings();
        settings.files = &files;
        settings.refreshRequested = &refresh;

        LogCapture log({ "init error" });
        mModel->PopulateDatabase(mStop, settings);
        EXPECT_EQ(log.Count("Couldn't parse legacy playlists"), c.importSucceeds ? 0u : 1u) << c.label;
        // The smaller of the two sizes keeps the range inside the transcript if the run made fewer
        // calls than expected.
        const std::vector<std::string> first(files.calls.begin(),
                                             files.calls.begin() + std::min(files.calls.size(), c.firstCalls.size()));
        EXPECT_EQ(first, c.firstCalls) << c.label;
        // One call per default tag, or two when the tag files are rewritten, on top of the
        // playlist calls.
        EXPECT_EQ(files.calls.size(), c.firstCalls.size() + std::size(kDefaultTags) * (c.rewriteTags ? 2 : 1)) << c.label;
        EXPECT_NE(std::find(files.calls.begin(), files.calls.end(), "tags Red"), files.calls.end()) << c.label;
        if (c.rewriteTags)
        {
            EXPECT_NE(std::find(files.calls.begin(), files.calls.end(), "write Gray"), files.calls.end()) << c.label;
        }
        // The preset files were already indexed in SetUp. Refreshing playlists, tags and
        // descriptions alone must not ask for a refresh.
        EXPECT_FALSE(refresh.load()) << c.label << ": nothing changed on disk";
        EXPECT_TRUE(fs::is_directory(mRoot / "Shared" / "Tags"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Tags_V2"), static_cast<int>(std::size(kDefaultTags))) << c.label;
        EXPECT_EQ(Featured(), (std::map<int, std::string>{ { 1, "Alpha" } })) << c.label;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Descriptions"), 1) << c.label;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Playlist_Presets"), c.withPlaylist && c.importSucceeds ? 1 : 0) << c.label;
        // The cases share one database. Without this the rows of the second case would be counted
        // in the third.
        ASSERT_EQ(mModel->GetDatabase().Execute("DELETE FROM Featured; DELETE FROM Descriptions; DELETE FROM Playlist_Presets"), 0);
    }
}

TEST_F(PresetPopulation, RunSetsTheRefreshFlagWhenRowsChanged)
{
    // The own folder and another instrument folder, on a new database and on an old one.
    for (const bool databaseExisted : { true, false })
        for (const fs::path& folder : { OwnFolder(), mRoot / "Other" })
        {
            // A different name for each of the four passes, for example "Delta Keystrand old".
            // Reusing a name could leave the folder unchanged, and then the flag would rightly
            // stay unset.
            const std::string name = "Delta " + folder.filename().string() + (databaseExisted ? " old" : " new");
            Write(MakePreset(name, kOwnKey), folder);
            std::atomic<bool> refresh{ false };
            auto settings = Settings();
            settings.refreshRequested = &refresh;
            // Only the setting changes between passes; the database is the same one throughout.
            settings.databaseExisted = databaseExisted;
            EXPECT_TRUE(mModel->PopulateDatabase(mStop, settings).rowsWritten) << name;
            EXPECT_TRUE(refresh.load()) << name;
            EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = ?", { name }), 1);
        }
}

TEST_F(PresetPopulation, FailingStepStillWritesTheEndMarks)
{
    // "maybe" is no valid boolean, so loading the featured presets throws in the middle of the
    // run.
    WriteFeatured(Item("Alpha", " ignore-not-existing=\"maybe\""));
    std::ofstream(mResources / "descriptions.xml")
        << "<rootnode><item table_display_name=\"Types\" name=\"Keys\" description=\"Keys\"/></rootnode>";
    // A type some preset uses, so the orphan removal keeps it.
    ASSERT_EQ(mModel->GetDatabase().Execute("DELETE FROM Tags_V2; INSERT INTO Types_V2 (name) VALUES ('Synth Lead'); "
                                            "UPDATE Preset_Id SET type_v2 = (SELECT key_id FROM Types_V2 WHERE name = "
                                            "'Synth Lead') WHERE name = 'Gamma'"),
              0);
    std::string claim = "1";
    std::uint64_t time = 0;
    mModel->ClaimDatabaseUpdate(claim, time);
    std::string counterBefore;
    // May be empty if no run has stepped the counter yet; the final comparison then uses 0.
    mModel->GetStatus("UpdateCounter", counterBefore, time);

    LogCapture log({ "database error", "timing notice" });
    mModel->PopulateDatabase(mStop, Settings());
    // The exception has to be caught inside PopulateDatabase and logged once. It must not reach
    // the caller.
    EXPECT_EQ(log.Count("Exception caught in PresetBrowserController::populateDatabase: "), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("populateDatabase : "), 1u) << "the run is timed also when it fails";
    // The steps after the featured presets were skipped.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Descriptions"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tags_V2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Types_V2 WHERE name = 'Synth Lead'"), 1);
    std::string value;
    EXPECT_EQ(mModel->GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "0");
    EXPECT_EQ(time, PresetBrowserModel::kStoppedRunTime) << "a run that did not finish is no recent end";
    // The counter keeps what the run stepped before it failed; it is never set back.
    EXPECT_EQ(mModel->GetStatus("UpdateCounter", value, time), 0);
    EXPECT_GE(std::stoul(value), counterBefore.empty() ? 0ul : std::stoul(counterBefore)) << value;
}

TEST_F(PresetPopulation, StoppedRunOnlyWritesTheEndMarks)
{
    // A new file that a normal run would index, so its missing row below shows that the stop was
    // obeyed.
    Write(MakePreset("Delta", kOwnKey), OwnFolder());
    std::string claim = "1";
    std::uint64_t time = 0;
    mModel->ClaimDatabaseUpdate(claim, time);
    RecordingFiles files;
    auto settings = Settings();
    settings.files = &files;
    mStop = true;
    // The flag is set before the call, so the run must not reach the playlist and tag work either,
    // yet it still has to give up its claim.
    EXPECT_FALSE(mModel->PopulateDatabase(mStop, settings).rowsWritten);
    EXPECT_TRUE(files.calls.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Delta'"), 0);
    std::string value;
    EXPECT_EQ(mModel->GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "0");
}

} // namespace

TEST_F(PresetPopulation, VariationRowsMatchTheOneByOneRegistration)
{
    // The rows the registration leaves, compared with registering each variation on its own.
    auto rows = [](Database& db)
    {
        // Collects the rows into one flat list, keys included. Equal lists mean the same keys were
        // given out, not only the same names.
        std::pair<std::vector<std::string>, int> all{ {}, -1 };
        db.Execute("SELECT key_id, name, display_name, variation_idx, instrument_id FROM Variations ORDER BY key_id",
                   Database::CollectColumns, &all);
        return all.first;
    };
    struct Case
    {
        const char* label;
        const char* before; ///< run on both databases first
    };
    // The cases run one after the other on the same database, so the later ones start from what
    // the earlier registration left.
    const Case cases[] = {
        { "as indexed", "" },
        { "empty table", "DELETE FROM Variations" },
        { "renamed rows", "UPDATE Variations SET name = 'old ' || name WHERE key_id % 3 = 0" },
        { "orphans swept", "DELETE FROM Instruments WHERE key_id % 2 = 1" },
    };
    for (const auto& item : cases)
    {
        // Applied to the fixture's database only; the other side gets the change through the copy
        // made below.
        mModel->GetDatabase().Execute(item.before);
        if (std::string_view(item.before).starts_with("DELETE FROM Instruments"))
            mModel->DeleteOrphanRows(true);
        // The other side starts from a copy of this database.
        const fs::path otherPath = MakeTempFolder("population-variations") / PresetBrowserModel::kDatabaseFileName;
        // SQLite refuses to vacuum into a file that already has content, hence the new folder for
        // each case. The copy is taken before either side registers anything.
        ASSERT_EQ(mModel->GetDatabase().Execute("VACUUM INTO ?", { otherPath.string() }), 0) << item.label;
        PresetBrowserModel other(otherPath.string(), {});
        ASSERT_EQ(rows(other.GetDatabase()), rows(mModel->GetDatabase())) << item.label;
        mModel->CheckVariationsOnDB();
        for (std::uint32_t key = 0; key < kInstrumentCatalogueSize; ++key)
        {
            const auto* variations = FindInstrumentVariations(key);
            // An instrument without a variation list still gets one row, at index 0.
            const std::size_t count = variations == nullptr ? 1 : variations->mVariationNames.size();
            // Instruments and indexes go upwards because new keys follow the order of insertion.
            // Another order would give the same names under different keys.
            for (std::size_t index = 0; index < count; ++index)
                other.GetOrUpdateVariation(static_cast<std::int32_t>(index), key, true);
        }
        const auto expected = rows(other.GetDatabase());
        EXPECT_FALSE(expected.empty()) << item.label;
        EXPECT_EQ(rows(mModel->GetDatabase()), expected) << item.label;
    }
}

TEST_F(PresetPopulation, RunGivesTheConnectionItsFlushLevelBack)
{
    // A run lowers the level for its own commits only.
    for (const char* level : { "0", "1", "2", "3" })
    {
        const fs::path path = mRoot / "level.db3";
        // The -wal and -shm files belong to SQLite's write-ahead log and have to go with the main
        // file, so that the next level starts from an empty database.
        for (const char* suffix : { "", "-wal", "-shm" })
            KeystrandTest::RemoveTestPath(path.string() + suffix);
        PresetBrowserModel model(path.string(), {});
        // The level belongs to the connection, not to the file, so it is set and later read
        // through the same model.
        model.GetDatabase().Execute(std::string("PRAGMA synchronous=") + level);
        const auto result = model.PopulateDatabase(mStop, Settings());
        EXPECT_TRUE(result.rowsWritten) << level;
        // The three presets from SetUp. The run has to have written something, since a run without
        // commits would have no reason to touch the level.
        EXPECT_EQ(model.GetDatabase().QueryInt("SELECT COUNT(*) FROM Preset_Id"), 3) << level;
        std::string after;
        model.GetDatabase().Execute("PRAGMA synchronous", Database::ReadSingleText, &after);
        // Compared with the level that was set. Going through all four values rules out a run that
        // merely puts back a fixed default.
        EXPECT_EQ(after, level);
    }
}
