// Writes the first inputs of every fuzz program into <output>/<Program>/: what the real code
// writes (host states, VST2 chunks, preset files, bundles, zips) and the test fixtures of
// each reader.
//
//   keystrand_fuzz_seeds <output folder>

#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/SeedFiles.h"
#include "fuzz/support/SeedSections.h"

#include "jucecorvelllib/src/Json/JsonData.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "tests/module/Vst2Effect.h"
#include "ziptool/src/ZipFile.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace
{

using namespace KeystrandSeeds;
using Corvell::JuceCorvellLib::PresetData;

// Appends four bytes, highest first, whatever the byte order of the machine: 152 becomes 00 00 00
// 98.
void AppendBigEndian(std::string& out, std::int32_t value)
{
    // Shifting the unsigned form keeps the sign of a negative value out of the result, so its bit
    // pattern is written as it is.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((bits >> shift) & 0xff);
}

/** A VST 2.x "FBCh" bank around an opaque chunk, optionally behind the "VstW" header. */
std::string BankChunkRecord(const std::string& chunk, bool wrapped)
{
    // Builds the record front to back with plain appends, so each size field has to be computed
    // before the bytes it covers exist. The chunk is copied in unread, and may hold zero bytes.
    std::string out;
    if (wrapped)
    {
        out += "VstW";
        // This 8 is the length of the two integers that follow, which makes the whole outer header
        // 16 bytes.
        AppendBigEndian(out, 8);
        AppendBigEndian(out, 1);
        AppendBigEndian(out, 0);
    }
    out += "CcnK";
    // Counts what follows this field: six four-byte fields (24), the 124 zero bytes, the four-byte
    // chunk size and the chunk. 24 + 124 + 4 is 152, so a chunk of 100 bytes gives 252. A field
    // added below must be added here too.
    AppendBigEndian(out, static_cast<std::int32_t>(152 + chunk.size()));
    out += "FBCh";
    AppendBigEndian(out, 2);
    out += "Kstd";
    AppendBigEndian(out, 1);
    AppendBigEndian(out, 1);
    AppendBigEndian(out, 0);
    out += std::string(124, '\0');
    // The last field before the chunk, holding the chunk's own length; the two sizes in the record
    // therefore differ by exactly 152.
    AppendBigEndian(out, static_cast<std::int32_t>(chunk.size()));
    return out + chunk;
}

/** A VST 2.x "FxCk" program with a few parameter values. */
std::string ProgramRecord()
{
    std::string out = "CcnK";
    // 48 is five four-byte fields (20) plus the 28-byte name, and 12 is the three floats. The
    // magic and this size field itself are not counted.
    AppendBigEndian(out, 48 + 12);
    out += "FxCk";
    AppendBigEndian(out, 1);
    out += "Kstd";
    AppendBigEndian(out, 1);
    // The number of values, which must agree with the list in the loop below and with the 12 in
    // the size above.
    AppendBigEndian(out, 3);
    std::string name = "Program";
    // The name field has a fixed width, so the seven letters are followed by 21 zero bytes; a
    // shorter field would shift the parameters behind it.
    name.resize(28, '\0');
    out += name;
    for (const float value : {0.0f, 0.5f, 1.0f})
    {
        std::int32_t bits = 0;
        // Takes the float's bit pattern rather than its numeric value, without the aliasing
        // trouble of a pointer cast. 0.5f is 3F000000 and goes out as 3F 00 00 00.
        std::memcpy(&bits, &value, sizeof bits);
        AppendBigEndian(out, bits);
    }
    return out;
}

// Loads the preset fixtures once for the whole run; the preset, bundle, database and live seed
// writers all start from this list.
std::vector<PresetData> FixturePresets()
{
    std::vector<PresetData> presets;
    for (const auto& path : FixtureFiles("tests/jucecorvelllib/Preset/record/fixtures", "_lib10"))
    {
        // With a start position of 0, rfind can match at the beginning of the name alone, so this
        // is a prefix test. Other fixtures in the folder are passed over.
        if (path.filename().string().rfind("preset_", 0) != 0)
            continue;
        std::istringstream in(ReadFile(path));
        PresetData preset;
        PresetData::FromTextArchive(preset, in);
        presets.push_back(std::move(preset));
    }
    return presets;
}

// Serialises with the present writer, so the text can differ from the fixture the preset was read
// from. The preset is taken by value, which leaves the caller's record as it was.
std::string CurrentArchive(PresetData preset)
{
    std::ostringstream out;
    PresetData::ToTextArchive(out, preset);
    return out.str();
}

void WritePresetSeeds(const std::vector<PresetData>& presets)
{
    for (const char* program : {"PresetArchiveFuzz", "PresetFileFuzz", "PresetIdHeadFuzz", "PresetTextReaderFuzz",
                                "PresetValidationChecksFuzz"})
    {
        // Each of these programs gets both forms: the fixtures as they are stored, and below the
        // same presets written again by the present code.
        CopyFixtures(program, "tests/jucecorvelllib/Preset/record/fixtures");
        for (std::size_t i = 0; i < presets.size(); ++i)
            Write(program, "current_" + std::to_string(i), CurrentArchive(presets[i]));
    }
}

// Takes the list by value because it renames the pack and clears the factory flag in it; the
// database and live seeds written later still need the presets as they were loaded.
void WriteBundleSeeds(std::vector<PresetData> presets)
{
    using namespace Corvell::JuceCorvellLib;
    const fs::path folder = KeystrandFuzz::FreshFolder("bundle");
    const fs::path attached = folder / "sample.wav";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Export is given its path. The 16 bytes are a bare header start, not playable audio.
    std::ofstream(attached, std::ios::binary) << "RIFF....WAVEfmt ";
    const fs::path bundlePath = folder / "Seed.bundle";
    for (auto& preset : presets)
    {
        preset.mId.mPackName = "Bank";
        preset.mId.mIsFactory = false;
    }
    // The callback attaches the same file to a preset under a name made from that preset, so a
    // preset called Lead asks for Samples/Lead.wav in the bundle.
    const auto result = Export(bundlePath, presets, [&](PresetData& preset, std::vector<FileToExport>& files) {
        files.push_back({attached, "Samples/" + preset.mId.mName + ".wav", {}});
    });
    // A failed export costs the bundle seeds alone: the message goes to the error stream and main
    // carries on with the other writers, unlike an exception, which ends the run.
    if (!result.mSuccess)
    {
        std::cerr << "keystrand_fuzz_seeds: bundle export failed: " << result.mMessage << "\n";
        return;
    }
    const std::string bundle = ReadFile(bundlePath);
    Write("PresetBundleFuzz", "bundle", bundle);
    Write("ZipFileFuzz", "bundle", bundle);

    // The members on their own: the fuzz program packs such an input into a bundle itself.
    Corvell::zip::ZipFile zip;
    std::istringstream in(bundle);
    // Reads the bundle back from memory to fill mFiles, from which the members are taken below.
    zip.ReadCentralDirectory(in);
    int index = 0;
    // Members are numbered in the order mFiles yields them and their archive names are dropped, so
    // a folder path in a name does not reach the seed's file name.
    for (const auto& [name, content] : zip.mFiles)
        Write("PresetBundleFuzz", "member_" + std::to_string(index++), content);
}

void WriteZipSeeds()
{
    // The callback supplies a constant time stamp, so the archive does not depend on the clock.
    // tm_year counts from 1900 and tm_mon stays 0, giving 1 January 2020; the day is set because a
    // zeroed tm would say day 0.
    Corvell::zip::ZipFile zip([](std::tm& time) {
        time = std::tm{};
        time.tm_year = 120;
        time.tm_mday = 1;
        return true;
    });
    std::istringstream first("first entry");
    // An entry with no content, to cover a stored length of zero beside the ordinary entry.
    std::istringstream second("");
    zip.AddFile("Folder/first.txt", first);
    zip.AddFile("empty", second);
    std::ostringstream out;
    zip.Write(out);
    Write("ZipFileFuzz", "two_entries.zip", out.str());
}

void WriteXmlSeeds()
{
    for (const char* folder : {"tests", "resources"})
        for (const auto& path : FixtureFiles(folder, ".xml"))
            Write("XmlFileFuzz", path.filename().string(), ReadFile(path));
    CopyFixtures("InstrumentDescriptionFuzz", "resources", ".xml");
    Write("InstrumentDescriptionFuzz", "part_instrument.xml",
          ReadFile(KeystrandFuzz::SourceFolder() / "tests/talvor/controller/fixtures/part_instrument.xml"));
    CopyFixtures("ControllerDefinitionFuzz", "tests/wrapperlib/Midi/fixtures", ".xml");
    // Item ids that are not whole unsigned decimals, on an action and on an item.
    const char* const badItemIds[] = {"0x20", "+5", "-1", "12ab", " 7", "4294967296", "2147483648"};
    // Each text is used twice in one document, on an action and on an item inside another action.
    // 4294967296 is 2^32, one above the largest unsigned 32-bit value, and 2147483648 is 2^31, one
    // above the largest signed one.
    for (std::size_t i = 0; i < std::size(badItemIds); ++i)
        Write("ControllerDefinitionFuzz", "bad_itemid_" + std::to_string(i),
              std::string("<rootnode><defaultcontroller name=\"C\"/><controller name=\"C\" midiname=\"P\">"
                          "<action type=\"set_led\" version=\"1\" param=\"V\" itemid=\"")
                  + badItemIds[i] + "\"/><action type=\"set_led\" version=\"1\" param=\"W\"><item itemid=\""
                  + badItemIds[i] + "\"/></action></controller></rootnode>");
    CopyFixtures("SyxmlBuildFuzz", "tests/wrapperlib/Midi/Controllers/fixtures", ".syxml");
    CopyFixtures("SyxmlBuildFuzz", "tests/wrapperlib/Midi/fixtures/screens", ".xml");
    // Included GUI files that name themselves, directly or through another.
    Write("GuiViewBuildFuzz", "include_self", "<rootnode><constants><xmlfile filename=\"view.xml\"/></constants>"
                                              "<components/></rootnode>");
    // One document with three kinds of include: resolutions, templates and a component. The
    // component names view.xml, which is the input itself, so the loop closes on this document
    // even apart from the fixtures.
    Write("GuiViewBuildFuzz", "include_cycle",
          "<rootnode><resolutions><xmlfile filename=\"gui_xml/builder/cycle_a.xml\"/></resolutions>"
          "<templates><template-xml-file filename=\"gui_xml/builder/self_templates.xml\"/></templates>"
          "<components><xmlfile_component title=\"f\" filename=\"view.xml\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
          "</components></rootnode>");
    // The same idea for constants and predefined styles, where the loops run through the fixture
    // files rather than through the input.
    Write("GuiXmlFuzz", "include_cycle",
          "<rootnode><constants><xmlfile filename=\"gui_xml/builder/self_constants.xml\"/>"
          "<xmlfile filename=\"gui_xml/builder/cycle_b.xml\"/></constants><predefined-styles>"
          "<predef-xml-file filename=\"gui_xml/builder/self_styles.xml\"/></predefined-styles></rootnode>");
    WriteSliderSeeds();
    WriteWidgetSeeds();
    WriteEditorSeeds();
    WriteDisplaySeeds();
    WriteEnvelopeEditorSeeds();
    WriteVelocityEditorSeeds();
    WriteEqEditorSeeds();
    WriteCurveEditorSeeds();
    WriteAdsrEditorSeeds();
    WriteFunctionEditorSeeds();
    WriteBrowserPanelSeeds();
    WriteBrowserFilterSeeds();
    WriteBrowserToolbarSeeds();
    WriteBrowserMenuSeeds();
    WriteBrowserResultSeeds();
    WriteBrowserPopupSeeds();
    WriteBrowserSearchSeeds();
    WritePlaylistViewSeeds();
    WriteStoreViewSeeds();
    WriteCatalogueSeeds();
}

void WriteImageStripSeeds()
{
    std::vector<juce::Image> frames;
    for (const juce::Colour colour : {juce::Colours::red, juce::Colours::green})
    {
        // The software image type keeps the pixels in ordinary memory, so no native graphics
        // backend is involved. Both frames share the size 3 by 2 and differ in colour, which tells
        // them apart in the strip.
        juce::Image frame(juce::Image::ARGB, 3, 2, true, juce::SoftwareImageType());
        frame.clear(frame.getBounds(), colour);
        frames.push_back(frame);
    }
    const juce::MemoryBlock strip = Corvell::JuceCorvellLib::ImageStripFile::Write(frames);
    // The size is passed with the pointer because the strip is binary: a string built from the
    // pointer alone would end at the first zero byte.
    Write("ImageStripFuzz", "two_frames", std::string(static_cast<const char*>(strip.getData()), strip.getSize()));
}

void WriteMidiConfigSeeds()
{
    CopyFixtures("MidiConfigFuzz", "tests/jucecorvelllib/Midi/fixtures", ".xml");
    Corvell::JuceCorvellLib::MidiConfigManager manager;
    // The two assignments use the pairs 7, 0 and 129, 15, and the calls below repeat them: the
    // range goes to the second pair and the relative flag to the first. 129 lies above 127, the
    // top of a MIDI data byte.
    manager.SetMIDICCAssigned(12, 7, 0, false);
    manager.SetMIDICCAssigned(13, 129, 15, false);
    manager.SetRange(0.25f, 0.75f, 129, 15, false);
    manager.SetRelative(true, 7, 0, false);
    Write("MidiConfigFuzz", "state", manager.SaveCurrentConfigToString());
}

void WriteMappingConfigSeeds()
{
    // The fixtures share one file name: the seed name keeps their folder.
    const fs::path root = KeystrandFuzz::SourceFolder() / "tests/wrapperlib/Macros/fixtures/config";
    for (const auto& path : FixtureFiles("tests/wrapperlib/Macros/fixtures/config", ".xml"))
    {
        // generic_string separates folders with a slash on every platform, so the replacement
        // below finds them all: a/b.xml becomes a_b.xml, and files of the same name in different
        // folders keep separate seeds.
        std::string name = fs::relative(path, root).generic_string();
        std::replace(name.begin(), name.end(), '/', '_');
        Write("MappingConfigFuzz", name, ReadFile(path));
    }
}

void WriteLogConfSeeds()
{
    Write("LogConfFuzz", "levels", "# categories\ngui info\nmidi error\nstate debug\npreset notice\n");
    Write("LogConfFuzz", "settings",
          "OutputFile out.log\nLogInRelease 1\nLogOutputColors 0\nExtendedFilename 1\nLogRotate 3\n");
    // Mixes CRLF and LF line ends, and uses a slash comment where the first seed has a hash
    // comment.
    Write("LogConfFuzz", "debug_all", "DebugAllFlag 1\r\ngui warning\r\n// comment\r\nPERF_LOGGER 1\n");
}

void WriteUserDirsSeeds()
{
    Write("UserDirsFuzz", "desktop", "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    // Covers what the first seed lacks: an absolute path, a space, escaped quotes inside the
    // quoted value, a slash at its end and a comment behind it on the same line.
    Write("UserDirsFuzz", "absolute", "XDG_DESKTOP_DIR=\"/data/My \\\"Desk\\\"/\" # mine\n");
}

void WriteNKSRequestSeeds()
{
    // code little-endian, the size flag, the payload.
    Write("NKSRequestFuzz", "read_12", std::string("\x0C\x00\x49\x4E\x00\x00\x00\x00\x00", 9));
    // These requests contain zero bytes, so each literal is given with its length; without it the
    // string would stop at the first zero. The length must be changed along with the bytes.
    Write("NKSRequestFuzz", "describe_32", std::string("\x20\x00\x69\x4E\x00", 5) + std::string(9, '\0'));
    Write("NKSRequestFuzz", "set_view", std::string("\x0D\x00\x69\x6E\x00\x02\x00\x00\x00", 9));
    Write("NKSRequestFuzz", "set_version",
          std::string("\x20\x00\x69\x6E\x00\xD2\x04\x00\x00\x00\x00\x00\x00", 13));
}

void WritePresetDatabaseSeeds(const std::vector<PresetData>& presets)
{
    using namespace Corvell::JuceCorvellLib;
    const fs::path root = KeystrandFuzz::FreshFolder("database-seed");
    {
        // The inner block ends the model's life before its database file is read below.
        PresetBrowserModel model((root / PresetBrowserModel::kDatabaseFileName).string(), {});
        for (auto preset : presets)
        {
            const fs::path path = BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), preset.mId.mIsFactory);
            // A preset that gets no path is left out of the database rather than stopping the run.
            if (path.empty())
                continue;
            fs::create_directories(path.parent_path());
            // The preset is indexed from its file, so the write comes first and a preset that
            // could not be written is not added.
            if (PresetData::WritePresetFile(path.string(), preset))
                model.UpdatePresetInDatabase(path, false);
        }
        model.SetStatus("DBUpdate", "0");
        // Has to stay behind the last change to the database, since the main file is all that
        // becomes the seed.
        model.GetDatabase().Checkpoint(3); // everything into the main file
    }
    Write("PresetDatabaseFuzz", "indexed.db3", ReadFile(root / PresetBrowserModel::kDatabaseFileName));
}

void WritePresetBrowserXmlSeeds()
{
    // Beside a plain item come two for which ignore-not-existing is spelled differently, as true
    // and as 0, one path that climbs out of the root, and an element of another name.
    Write("PresetFeaturedFuzz", "featured.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
          "  <item path=\"/Keystrand/Factory/Bank/One.preset\"/>\n"
          "  <item path=\"/Keystrand/Factory/Bank/Gone.preset\" ignore-not-existing=\"true\"/>\n"
          "  <item path=\"/../outside.preset\" ignore-not-existing=\"0\"/>\n"
          "  <other/>\n</rootnode>\n");
    Write("PresetFeaturedFuzz", "shipped.xml", ReadFile(KeystrandFuzz::SourceFolder() / "resources/presets.featured.xml"));
    // Variants of the path itself: no leading slash, backslashes, a doubled slash, the root alone,
    // and no path attribute at all.
    Write("PresetFeaturedFuzz", "default-forms.xml",
          "<rootnode>\n  <item path=\"Keystrand/Factory/Bank/One.preset\"/>\n"
          "  <item path=\"\\Keystrand\\Factory\\Bank\\One.preset\"/>\n"
          "  <item path=\"//etc/passwd\"/>\n  <item path=\"/\"/>\n  <item/>\n</rootnode>\n");
    // Both items are named Keys, so a reader has to look at the table as well as the name to tell
    // them apart. The first description also carries an escaped apostrophe.
    Write("PresetDescriptionsFuzz", "descriptions.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
          "  <item table_display_name=\"Types\" name=\"Keys\" description=\"It&apos;s keys\"/>\n"
          "  <item table_display_name=\"Banks\" name=\"Keys\" description=\"A bank\"/>\n</rootnode>\n");
}

void WriteUserPresetSeeds()
{
    using namespace Corvell::JuceCorvellLib;
    JsonData::Playlist playlist;
    playlist.name = "Fuzz";
    playlist.instrument = "Keystrand";
    // The second song is named with two dots, which would mean the parent folder if it were used
    // as a folder name. The first is an ordinary song whose preset path repeats its name and
    // identifier.
    playlist.songs = { { "Intro", 0, { { "One", "0a1b-2c3d-4e5f-6789", "/Keystrand/Playlists/Fuzz/Intro/0a1b-2c3d-4e5f-6789/One", 0 } } },
                       { "..", 1, { { "Kept", "0000-0000-0000-0000", "/Keystrand/User/Mine/Kept", 0 } } } };
    Write("PlaylistFileFuzz", "playlist.json", JsonData::ToText(playlist));
    JsonData::Tag tag { 1, 0, "Red", "Warm", "E41D1D", true,
                        { { "One", "/Keystrand/User/Bank/One", 1700000000 }, { "Gone", "/../Gone", 1 } } };
    Write("TagFileFuzz", "tag.json", JsonData::ToText(tag));
    // "@FOLDER@" stands for the folder the program imports.
    Write("ImportRecordFuzz", "recorded.txt", "/an/earlier/folder\n@FOLDER@\n");
    // Has neither a final line end nor the placeholder, so its last record must be recognised at
    // the end of the text.
    Write("ImportRecordFuzz", "unended.txt", "/an/earlier/folder");
    // Holds a preset without a name, a preset path that climbs out of its folder, and a playlist
    // named with two dots.
    Write("LegacyPlaylistFuzz", "plugin.concert.xml",
          "<?xml version=\"1.0\"?>\n<rootnode>\n  <playlist name=\"A\" notes=\"n\">\n"
          "    <preset path=\"P\"/>\n    <preset path=\"../../outside/P\" name=\"Out\"/>\n  </playlist>\n"
          "  <playlist name=\"..\"><preset path=\"P\"/></playlist>\n</rootnode>\n");
    Corvell::zip::ZipFile archive([](std::tm& time) {
        time = {};
        time.tm_year = 124;
        time.tm_mday = 1;
        return true;
    });
    // The archive mirrors the playlist above: the JSON file, a folder entry marked by its closing
    // slash, and the preset under the song name and identifier that the first song's path uses.
    for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>> {
             { "Fuzz/Fuzz.json", JsonData::ToText(playlist) }, { "Fuzz/Intro/", "" },
             { "Fuzz/Intro/0a1b-2c3d-4e5f-6789/One", "preset" } })
    {
        std::istringstream in(content);
        archive.AddFile(name, in);
    }
    std::ostringstream zipped;
    archive.Write(zipped);
    Write("PlaylistArchiveFuzz", "playlist.zvlst", zipped.str());
}

void WriteLiveSeeds(const std::vector<PresetData>& presets)
{
    auto& live = KeystrandFuzz::LiveController::Get();
    // One state is saved once and reused below on its own and inside bank records, so those seeds
    // differ in the wrapping, not in the state.
    const std::string state = live.GetState();
    Write("ControllerStateFuzz", "state", state);
    Write("PresetTextReaderFuzz", "state", state);
    Write("ControllerStateFuzz", "state_in_vst2_bank", BankChunkRecord(state, true));
    {
        using Corvell::WrapperLib::SlotPropertyMaps;
        // The middle slot is left without properties on purpose of coverage: the block then has an
        // empty slot between two filled ones.
        std::vector<SlotPropertyMaps> slots(3);
        slots[0].mText = { { "__SKIN__", "Dark" }, { "MidiController", "Generic MIDI Controller" } };
        slots[0].mFloats = { { "Zoom", 1.25f } };
        // The literal is split because e is a hex digit: written together, it would be read as
        // part of the last escape. The bytes are UTF-8 for a name with two non-ASCII letters, and
        // its value is empty.
        slots[2].mText = { { "Gr\xC3\xB6\xC3\x9F" "e", "" } };
        const std::string block = Corvell::WrapperLib::WriteSlotPropertiesBlock(slots);
        Write("SlotPropertiesBlockFuzz", "block.json", block);
        Write("ControllerStateFuzz", "slot_properties.json", block);
    }
    for (std::size_t i = 0; i < presets.size(); ++i)
        Write("ControllerStateFuzz", "preset_" + std::to_string(i), CurrentArchive(presets[i]));

    auto& effect = KeystrandFuzz::LiveVst2Effect();
    Write("Vst2ChunkFuzz", "bank_chunk", effect.GetChunk(false));
    Write("Vst2ChunkFuzz", "program_chunk", effect.GetChunk(true));
    Write("Vst2ChunkFuzz", "fbch_record", BankChunkRecord(state, false));
    Write("Vst2ChunkFuzz", "vstw_fbch_record", BankChunkRecord(state, true));
    Write("Vst2ChunkFuzz", "fxck_record", ProgramRecord());
}

void WriteSampleSeeds()
{
    CopyFixtures("PackDescriptionFuzz", "tests/jucecorvelllib/debug/fixtures", ".yml");
    // The second path has an escaped ampersand and stands for /data/a & b; the third element has
    // no path attribute.
    Write("SampleFolderIndexFuzz", "two_entries",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n\t<folderpath path=\"/data/Loops\"/>\n"
          "\t<folderpath path=\"/data/a &amp; b\"/>\n\t<folderpath/>\n</rootnode>\n");
    Write("SampleFolderIndexFuzz", "no_rootnode", "<other><folderpath path=\"/x\"/></other>");
    Write("SamplesParametersFuzz", "two_instruments",
          "<rootnode>\n\t<samplesmanager value=\"\" export-all=\"1\">\n"
          "\t\t<sample param=\"SampleA\" preview=\"1\" export-subfolder=\"Keys\"/>\n"
          "\t\t<sample param=\"SampleB\" export-subfolder=\"../up\"/>\n\t</samplesmanager>\n"
          "\t<samplesmanager value=\"x\"><sample/></samplesmanager>\n</rootnode>\n");

    using Corvell::JuceCorvellLib::ISamplesManager;
    for (const auto& [name, path, slot] : { std::tuple{ "relative", "Drums/Kick.wav", 0 },
                                            std::tuple{ "absolute", "/data/Kick.wav", -1 } })
    {
        ISamplesManager::AudioSample record;
        record.SetPath(path);
        record.mState = 0;
        record.mFolderSlot = slot;
        Write("AudioSampleFuzz", name, ISamplesManager::SerializeSamples(record));
    }
    // The factory sample check: slot kind, then the parameter value.
    for (const auto& [name, kind, path] : { std::tuple{ "user_found", '\0', "Mine/Found.wav" },
                                            std::tuple{ "factory_copy", '\0', "Corvell/Sub/Copied.wav" },
                                            std::tuple{ "through_link", '\0', "Corvell/Out/Planted.wav" },
                                            std::tuple{ "climbing", '\0', "../../x.wav" },
                                            std::tuple{ "preview", '\1', "Any/Preview.wav" } })
    {
        ISamplesManager::AudioSample record;
        record.SetPath(path);
        record.mState = 0;
        record.mFolderSlot = 0;
        // The kind goes in front as exactly one byte. The count-and-character constructor keeps it
        // even when it is zero, where appending it as a C string would add nothing.
        Write("FactorySamplesFuzz", name, std::string(1, kind) + ISamplesManager::SerializeSamples(record));
    }

    // Sample paths as a memory's parameter carries them: plain, climbing out, a device.
    for (const auto& [name, path] : { std::pair{ "path_plain", "sample.wav" }, std::pair{ "path_climbing", "../x/../../sample.wav" },
                                      std::pair{ "path_device", "/dev/zero" } })
        Write("MultiSampleMemoryFuzz", name, std::string(1, '\1') + path);

    // Small audio files written by the library itself, in the formats users import.
    auto& library = Corvell::JuceCorvellLib::SndFileLibrary::Instance();
    const fs::path folder = KeystrandFuzz::FreshFolder("sample-seeds");
    for (const auto& [name, format, channels] : { std::tuple{ "mono_wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1 },
                                                  std::tuple{ "stereo_wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2 },
                                                  std::tuple{ "stereo_aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2 } })
    {
        const fs::path path = folder / name;
        SF_INFO info{};
        // For writing, libsndfile takes the channels, rate and format from this structure, so they
        // are filled in before sf_open. The file names carry no extension to choose a format by.
        info.channels = channels;
        info.samplerate = 44100;
        info.format = format;
        SNDFILE* file = library.sf_open(path.string().c_str(), SFM_WRITE, &info);
        if (file == nullptr)
            throw std::runtime_error("cannot write the audio seed " + path.string());
        // 2100 frames at 44100 Hz last about 47.6 ms: longer than the 10 ms limit used below and
        // far shorter than the minute. Samples are interleaved, so a stereo file needs 4200
        // floats.
        std::vector<float> frames(static_cast<size_t>(2100 * channels));
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = static_cast<float>(i % 64) / 64.0f - 0.5f;
        // The count is in frames, not samples, so it stays 2100 for mono and stereo alike.
        library.sf_writef_float(file, frames.data(), 2100);
        // Closing completes the header and the data on disk, so it must come before the file is
        // read back as a seed.
        library.sf_close(file);
        Write("SampleFileFuzz", name, ReadFile(path));
        // A file read whole, in 10 ms and in a minute.
        for (const char limit : { '\0', '\2', '\4' })
            Write("MultiSampleMemoryFuzz", name + std::string("_limit") + char('0' + limit),
                  std::string(1, limit) + ReadFile(path));
    }
}

} // namespace

// The store's pack lists: a full pack, and the smallest list.
void WritePackListSeeds()
{
    // The raw literals join into one JSON text. It varies the forms a reader meets: is_free is a
    // boolean but is_currently_free is a number, prices are strings, and the second parent has no
    // name.
    Write("PackListFuzz", "full.json",
          R"({"packs":[{"product_id":1201,"name":"Night Keys","price":"19.99","base_price":"29.99","is_free":false,)"
          R"("is_currently_free":1,"discount":"-30%","preset_count":40,"icons_folder":"night","baseline":"b",)"
          R"("sound_designer":"s","description":"d","issued_on":"2024-Mar-07","owned":true,)"
          R"("parents":[{"id":7,"name":"Zeta"},{"id":3}],"previews":["Blue"],"presets":["Blue","Red"],)"
          R"("genres":{"Jazz":["Cool","Bebop"]},"demo_songs":[{"title":"t","file":"f","url":"u"}]}]})");
    Write("PackListFuzz", "empty.json", R"({"packs":[]})");
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: keystrand_fuzz_seeds <output folder>\n";
        return 2;
    }
    // Set before the first writer runs, because the output folder is shared through this global.
    // StartProcess follows before any temporary folder or live instance is asked for.
    gOutput = argv[1];
    KeystrandFuzz::StartProcess();
    try
    {
        const auto presets = FixturePresets();
        WritePresetSeeds(presets);
        WriteBundleSeeds(presets);
        WriteZipSeeds();
        WriteXmlSeeds();
        WriteImageStripSeeds();
        WriteMappingConfigSeeds();
        WriteLogConfSeeds();
        WriteMidiConfigSeeds();
        WriteUserDirsSeeds();
        WriteNKSRequestSeeds();
        WritePresetDatabaseSeeds(presets);
        WritePresetBrowserXmlSeeds();
        WriteUserPresetSeeds();
        WriteLiveSeeds(presets);
        WriteSampleSeeds();
        WritePackListSeeds();
    }
    catch (const std::exception& e)
    {
        // An exception from any writer ends the run with code 1; seeds written before it stay in
        // the output folder.
        std::cerr << "keystrand_fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    std::cout << "keystrand_fuzz_seeds: " << gCount << " seeds in " << gOutput.string() << "\n";
    // The live instances are never closed: this program writes seeds, it does not check exits.
    std::fflush(stdout);
    // _Exit runs no static destructors or exit handlers and need not flush stdio, so the flush
    // above is what brings the summary line out when the output goes to a pipe or a file.
    std::_Exit(0);
}
