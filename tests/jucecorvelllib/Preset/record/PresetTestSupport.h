/*
 * Gives the preset record tests their common tools: log capture, whole-file access, conversion
 * between records and archive text, and one richly filled sample preset. Text produced by
 * ToArchiveText can go straight into FromArchiveText. Other tests search the archived sample for
 * pieces such as "4 Keys 60", so its values and their order in the text matter beyond this header.
 */
#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace PresetRecordTest
{

/** The process log with category "preset" at debug, for the lifetime of the object. */
class ScopedPresetLog : public KeystrandTest::LogCapture
{
public:
    ScopedPresetLog() : LogCapture({"preset debug"}) {}
};

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends and zero bytes as stored. A file that cannot be opened gives an
    // empty string, so a wrong path shows up later as empty input.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, std::string_view text)
{
    // An output stream does not create folders, so the parent has to exist first. An existing file
    // is replaced.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string Fixture(const char* name)
{
    // The name is relative to the fixture folder, and a misspelt one yields empty text rather than
    // an error.
    return ReadWholeFile(std::filesystem::path(KEYSTRAND_TEST_FIXTURES) / name);
}

/** Archives the record itself: writing changes it (metadata, non-finite values). */
inline std::string ToArchiveText(Corvell::JuceCorvellLib::PresetData& preset)
{
    std::ostringstream out;
    Corvell::JuceCorvellLib::PresetData::ToTextArchive(out, preset);
    return out.str();
}

// Lets a temporary be archived directly. Inside, `preset` is a named variable and thus an lvalue,
// so the call goes to the overload above and does not recurse.
inline std::string ToArchiveText(Corvell::JuceCorvellLib::PresetData&& preset)
{
    return ToArchiveText(preset);
}

inline Corvell::JuceCorvellLib::PresetData FromArchiveText(const std::string& text)
{
    Corvell::JuceCorvellLib::PresetData preset;
    std::istringstream in(text);
    // The record comes before the stream here, the reverse of ToTextArchive.
    Corvell::JuceCorvellLib::PresetData::FromTextArchive(preset, in);
    return preset;
}

/** A record with every archived member away from its default. */
inline Corvell::JuceCorvellLib::PresetData MakeFullPreset()
{
    using namespace Corvell::JuceCorvellLib;
    PresetDataId id("Keys", "Felt Soft", "Piano", "Anna");
    id.mInstrumentKey = 60;
    id.mLegacyType = "Acoustic";
    id.mLegacyCharacteristics = {"Bright", "Soft"};
    id.mIsFavorite = true;
    id.mComment = "two words";
    id.mTimeLastSave = 1700000000ull;
    id.mInstrumentVersion = "1.2.3";
    id.mVariationIndex = 2;
    id.mFlag1 = 1;
    // Above 127, so a reader that takes the flag for a signed byte would get it wrong.
    id.mFlag2 = 200;
    id.mFlag3 = 255;
    id.mMode = eMode_Multi;
    id.mProductIds = {7, -3};
    id.mVersion5Text = "v5";
    id.mMetadata = {{"Custom", "kept"}};
    id.mPlaylistPreset = 4;
    id.mPlaylistPresetMappingInitialized = true;
    id.mHardwareVersion = 2;
    id.mIsInitPreset = 0;
    id.mOriginalPackName = "Orig Pack";
    id.mOriginalPresetName = "Orig";
    id.mOriginalFactory = true;
    id.mInstrumentKeyPart1 = 7;
    id.mInstrumentKeyPart2 = 9;
    id.mVariationIndexPart1 = 1;
    id.mVariationIndexPart2 = 0;
    id.mContainerVersionFirst = "1.7.1";
    id.mContainerVersionLast = "1.8.0";
    id.mInstrumentVersionPart1 = "2.0";
    id.mInstrumentVersionPart2 = "3.0";
    id.mArtist = "Someone";
    id.mSubtype = "Grand";
    id.mCharacteristics = {{"Genres", {}}, {"Styles", {"Dark", "Warm"}}};

    PresetData preset(id);
    // 1e-30 is tiny but still a normal float, whose smallest normal value is about 1.18e-38.
    preset.mParameters = {{"Volume", 0.75f}, {"_Slot1_Cutoff", 0.125f}, {"Tiny", 1e-30f}};
    // The explicit length 3 keeps the zero byte and the byte behind it in the value.
    preset.mStringParameters = {{"Text", "hello world"}, {"Empty", ""}, {"Bytes", std::string("\x01\0\xff", 3)}};
    PresetDataId child("Pack A", "Child A");
    child.mInstrumentKey = 7;
    child.mInstrumentVersion = "2.0";
    child.mArtist = "Child artist";
    PresetDataId other("Pack B", "Child B");
    other.mInstrumentKey = 9;
    preset.mChildren = {child, other};
    // The first slot holds one child and the second none, so nested lists with and without items
    // are both written.
    preset.mSlotChildren = {{other}, {}};
    return preset;
}

} // namespace PresetRecordTest
