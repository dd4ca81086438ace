/*
 * Pins shared constants to literal values: character sets, reserved names, lookup tables and the
 * spellings used in files. The expected texts are written out here and not taken from the
 * constants, so an accidental edit of a constant fails a test. Tables are checked in both
 * directions and just outside their range, because a wrong position or a changed letter case would
 * otherwise still compile and go unnoticed.
 */
#include "basictools/constants/BankImage.h"
#include "basictools/constants/BrowserSelectionSignals.h"
#include "basictools/constants/EasingNames.h"
#include "basictools/constants/HelpLinkKeys.h"
#include "basictools/constants/LegacyPlaylistImport.h"
#include "basictools/constants/NameCharacters.h"
#include "basictools/constants/PlaylistJsonKeys.h"
#include "basictools/constants/ReservedDeviceNames.h"
#include "basictools/constants/SourceFileConstants.h"
#include "basictools/constants/TutorialSlots.h"
#include "basictools/constants/TutorialTextStyles.h"
#include "basictools/constants/XmlAttributeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace JCL = Corvell::JuceCorvellLib;
namespace UP = Corvell::JuceCorvellLib::UserPresets;

namespace
{

// Tells whether text consists of characters from allowed only. It works byte by byte, and an empty
// text passes because it holds no offending character.
bool AllowedIn(std::string_view allowed, std::string_view text)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

std::string UpperCased(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

TEST(NameCharacters, FileNamesAllowPunctuationButNoneOfTheExtraCharacters)
{
    // The count fits 52 letters, 10 digits and the 12 marks listed below, which make 74.
    EXPECT_EQ(74u, JCL::FileNameCharacters.size());
    EXPECT_EQ(13u, JCL::ExtraTextCharacters.size());
    for (const char c : std::string_view(" '&()[]{}._-"))
        EXPECT_NE(std::string_view::npos, JCL::FileNameCharacters.find(c)) << c;
    // The two sets must not overlap; joined, they therefore hold 87 different characters.
    for (const char c : JCL::ExtraTextCharacters)
        EXPECT_EQ(std::string_view::npos, JCL::FileNameCharacters.find(c)) << c;
}

TEST(NameCharacters, FreeTextFieldsAcceptWhatNameFieldsRefuse)
{
    const std::string freeText = std::string(JCL::FileNameCharacters) + std::string(JCL::ExtraTextCharacters);
    struct Case
    {
        std::string text;
        bool nameField;
        bool freeField;
    };
    // A slash, a backslash or a quote is refused in a name but accepted in free text. A tab is in
    // neither set, and neither are the two bytes that encode the accented letter in UTF-8.
    const std::vector<Case> cases {
        { "My Preset (v2) & Co's [x]", true, true },
        { "a/b", false, true },
        { "a\\b", false, true },
        { "Say \"hi\", ok? #1 <a>=b; c: d!", false, true },
        { "tab\there", false, false },
        { "caf\xc3\xa9", false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.nameField, AllowedIn(JCL::FileNameCharacters, c.text)) << c.text;
        EXPECT_EQ(c.freeField, AllowedIn(freeText, c.text)) << c.text;
    }
    // The exact text is compared, so the order of the characters is fixed as well.
    EXPECT_EQ("+,;:!?=<>#/\\\"", JCL::ExtraTextCharacters);
}

TEST(ReservedDeviceNames, HoldsTheTwentyTwoUpperCaseDeviceNamesOnly)
{
    // Four plain names plus COM1 to COM9 and LPT1 to LPT9 make 4 + 9 + 9 = 22; the number 0 is not
    // among them.
    EXPECT_EQ(22u, JCL::ReservedDeviceNames.size());
    struct Case
    {
        std::string name;
        bool reserved;
    };
    // A lookup matches the whole name in upper case only. Neither "con" nor "CON.txt" is found, so
    // a caller must change the case and cut the extension before asking.
    const std::vector<Case> cases {
        { "CON", true },  { "PRN", true },   { "AUX", true },  { "NUL", true },   { "COM1", true },
        { "COM9", true }, { "LPT1", true },  { "LPT9", true }, { "COM0", false }, { "LPT0", false },
        { "COM10", false }, { "con", false }, { "CON.txt", false }, { "", false }, { "COM", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reserved, JCL::ReservedDeviceNames.contains(c.name)) << c.name;
    EXPECT_TRUE(JCL::ReservedDeviceNames.contains(UpperCased("con")));
    EXPECT_TRUE(JCL::ReservedDeviceNames.contains(UpperCased("Lpt5")));
}

TEST(XmlAttributeText, IntroducersAreTriedTightestFirst)
{
    // The four spellings cover a space present or absent on either side of the equals sign. Their
    // order is part of the contract, with the one without spaces at index 0.
    ASSERT_EQ(4u, xml_tools::XmlValueIntroducers.size());
    EXPECT_EQ("=\"", xml_tools::XmlValueIntroducers[0]);
    EXPECT_EQ("= \"", xml_tools::XmlValueIntroducers[1]);
    EXPECT_EQ(" =\"", xml_tools::XmlValueIntroducers[2]);
    EXPECT_EQ(" = \"", xml_tools::XmlValueIntroducers[3]);
    EXPECT_EQ("\"", xml_tools::XmlValueDelimiter);
}

TEST(TutorialTextStyles, NumbersNamesAndSelectorIdsAgree)
{
    ASSERT_EQ(10u, JCL::TutorialTextStyleNames.size());
    EXPECT_EQ("title", JCL::TutorialTextStyleNames[0]);
    EXPECT_EQ("tips", JCL::TutorialTextStyleNames[7]);
    EXPECT_EQ("maintitle", JCL::TutorialTextStyleNames[9]);
    // Follows each number to its name and back: 7 gives "tips", "tips" gives 7, and selector id 7
    // gives 7 again. Adding a style means extending the name list and all three tables.
    for (int number = 0; number < 10; ++number)
    {
        const std::string_view name = JCL::TutorialTextStyleNames[static_cast<std::size_t>(number)];
        EXPECT_EQ(name, JCL::TutorialTextStyleNameByNumber.Lookup(number));
        EXPECT_EQ(number, JCL::TutorialTextStyleNumberByName.Lookup(name));
        EXPECT_EQ(number, JCL::TutorialTextStyleBySelectorId.Lookup(number));
    }
    // Numbers just below and above the range, and one far off, must be reported as missing: Lookup
    // returns an empty optional and find returns end.
    for (const int outside : { -1, 10, 100 })
    {
        EXPECT_FALSE(JCL::TutorialTextStyleBySelectorId.Lookup(outside).has_value()) << outside;
        EXPECT_EQ(JCL::TutorialTextStyleBySelectorId.end(), JCL::TutorialTextStyleBySelectorId.find(outside));
        EXPECT_FALSE(JCL::TutorialTextStyleNameByNumber.contains(outside));
    }
    // Names are matched with their case, so "Title" is not "title".
    EXPECT_FALSE(JCL::TutorialTextStyleNumberByName.contains("Title"));
}

TEST(TutorialSlots, AreNumberedFromOne)
{
    EXPECT_EQ("SwitchOn", JCL::TutorialSlotNameByNumber.Lookup(1));
    EXPECT_EQ("SwitchOff", JCL::TutorialSlotNameByNumber.Lookup(2));
    // With numbering from one, 0 is free and a zero-initialised number names no slot.
    EXPECT_FALSE(JCL::TutorialSlotNameByNumber.contains(0));
    EXPECT_FALSE(JCL::TutorialSlotNameByNumber.contains(3));
    EXPECT_EQ(1, JCL::TutorialSlotNumberByName.Lookup("SwitchOn"));
    EXPECT_EQ(2, JCL::TutorialSlotNumberByName.Lookup("SwitchOff"));
    EXPECT_FALSE(JCL::TutorialSlotNumberByName.contains("switchon"));
}

TEST(EasingNames, IndexIsTheEasingNumberAndLinearIsZero)
{
    // The position in the list is the easing's number. Inserting or removing a name shifts all
    // that follow, which the checks at 12, 13, 16, 26 and 30 would reveal.
    ASSERT_EQ(31u, JCL::EasingNames.size());
    EXPECT_EQ("Linear", JCL::EasingNames[0]);
    EXPECT_EQ(JCL::EasingLinear, JCL::EasingNames[0]);
    EXPECT_EQ("InOutQuint", JCL::EasingNames[12]);
    EXPECT_EQ("SineEaseIn", JCL::EasingNames[13]);
    EXPECT_EQ("CircularEaseIn", JCL::EasingNames[16]);
    EXPECT_EQ("BounceEaseInOut", JCL::EasingNames[30]);
    EXPECT_EQ(JCL::EasingBackEaseOut, JCL::EasingNames[26]);
    // A set drops duplicates, so a name listed twice would leave fewer than 31.
    const std::set<std::string_view> unique(JCL::EasingNames.begin(), JCL::EasingNames.end());
    EXPECT_EQ(31u, unique.size());
}

TEST(FileVocabularies, KeysAndNamesMatchTheStoredFiles)
{
    // These spellings are read back from files written by earlier versions: never change them.
    const std::vector<std::pair<std::string_view, std::string_view>> cases {
        { UP::JsonKeyVersion, "version" },
        { UP::JsonKeyName, "name" },
        { UP::JsonKeyDisplayName, "display_name" },
        { UP::JsonKeyPath, "path" },
        { UP::JsonKeyIdx, "idx" },
        { UP::JsonKeyUuid, "uuid" },
        { UP::JsonKeyColor, "color" },
        { UP::JsonKeyShowInMenu, "show_in_menu" },
        { UP::JsonKeyDateAdded, "date_added" },
        { UP::JsonKeyInstrument, "instrument" },
        { UP::JsonKeyPresets, "presets" },
        { UP::JsonKeySongs, "songs" },
        { UP::JsonKeyIsPreview, "is_preview" },
        { UP::LegacyProjectsFolderName, "projects" },
        { UP::LegacyProjectInfoFileName, "project_info.xml" },
        { UP::LegacyPlaylistFolderName, "Playlist" },
        { UP::LegacyConcertFileName, "plugin.concert.xml" },
        { UP::ProjectsBackupFileName, "ProjectsBackup.zip" },
        { UP::ImportedProjectsRecordFileName, "ProjectsImported.txt" },
        { UP::PlaylistsFolderName, "Playlists" },
        { UP::LegacyPlaylistNodeName, "playlist" },
        { UP::LegacyPresetNodeName, "preset" },
        { UP::LegacyNameAttribute, "name" },
        { UP::LegacyNotesAttribute, "notes" },
        { UP::LegacyPathAttribute, "path" },
        { UP::PlaylistFileExtension, ".zvlst" },
        { UP::LegacyConcertExtension, ".qxconcert" },
        { JCL::BankImageFileName, "__Bank_Image" },
        { JCL::ResourcesUrlKey, "ResourcesUrl" },
        { JCL::FaqUrlKey, "FAQUrl" },
        { JCL::ParentNameAttribute, "parent-name" },
        { JCL::SiblingFactoryFilesListName, "patchery_files.json" },
    };
    for (const auto& [constant, expected] : cases)
        EXPECT_EQ(expected, constant);
}

TEST(StateSignature, IsTwentyFiveCharactersWithoutTerminator)
{
    // Two digits, a space and 22 more characters make 25. Counting the terminating zero of the
    // literal would give 26.
    EXPECT_EQ(25u, Corvell::StateSignature.size());
    EXPECT_EQ("22 serialization::archive", Corvell::StateSignature);
}

TEST(BrowserSelectionSignals, ListsTheFourSignalsInOrder)
{
    // Comparing whole lists checks the number of signals and their order along with the spellings.
    const std::vector<std::string_view> expected { "selected-item", "pre-selected-item", "selected-item-name",
                                                   "pre-selected-item-name" };
    EXPECT_EQ(expected, std::vector<std::string_view>(JCL::BrowserSelectionSignalNames.begin(),
                                                      JCL::BrowserSelectionSignalNames.end()));
}
