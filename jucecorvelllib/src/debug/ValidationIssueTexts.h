/*
 * Maps numeric issue codes to the texts shown for them, at compile time if wanted. The enum names
 * some of the codes, while the two tables hold plain numbers, so a code that changes must be
 * changed in the enum and in both tables. The lookup functions search the tables by code, and
 * HasAutomaticFix decides from the code's range alone, without consulting the fix table.
 */
#pragma once

/** The validator's issue codes with their message texts, and the descriptions of the automatic
    fixes, one table each. The texts are shown as they stand by the results views and reports. */

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Issue codes the sound-design controller and the fixes name. */
enum ValidationIssueCode : int
{
    kIssueCommentCapital = 0,
    kIssueCommentFinalDot = 1,
    kIssueNameOpenParenthesisSpace = 2,
    kIssueNameCloseParenthesisSpace = 3,
    kIssueNameUnderscore = 4,
    kIssueNameWordCapital = 5,
    kIssuePackUnderscore = 6,
    kIssueInstrumentVariation = 7,
    kIssueFactoryFlag = 8,
    kIssueFavoriteFlag = 9,
    kIssueStyles = 10,
    kIssueSubtype = 11,
    kIssueMacroBounds = 12,
    kIssueMacroCorrupted = 13,
    kIssueMultiPartsOff = 14,
    // Upper end of the range HasAutomaticFix accepts; giving this name another number also changes
    // which codes are offered a fix.
    kIssueReservedStateParam = 15,
    kIssueGuideline = 16,
    kIssuePackWordCapital = 17,
    // The numbering jumps here because the codes between have no name in the enum; they exist as
    // rows of the message table, and a new name must not reuse one of their numbers for another
    // meaning.
    kIssueArchiveVersion = 36,
    kIssueCannotReadPreset = 42,
    kIssueSpelling = 43,
};

// The view refers to text stored elsewhere. The rows below use string literals, which live as long
// as the program, so callers may keep the returned views.
struct ValidationIssueText
{
    int mCode;
    std::string_view mText;
};

// Row position is not the code: there is no row 40, so code 41 stands at index 40. Look texts up
// through GetValidationIssueMessage instead of indexing.
inline constexpr ValidationIssueText kValidationIssueMessages[] = {
    {0, "Comment shoud start with a capital letter "},
    {1, "Comment shoud finish with '.'"},
    {2, "[Preset] invalid [( ] instead of [(]"},
    {3, "[Preset] invalid [ )] instead of [)]"},
    {4, "[Preset] name should not contain _"},
    {5, "[Preset] All word should start with a capital letter"},
    {6, "Pack name should not contain _"},
    {7, "Invalid Instrument Variation"},
    {8, "Invalid Factory for file"},
    {9, "Invalid Favorite for file"},
    {10, "Invalid Styles"},
    {11, "Invalid Subtype"},
    {12, "Macro - invalid min or max value"},
    {13, "Macro - corrupted macro on main slot"},
    {14, "Patchery - All parts should be ON in the studio"},
    {15, "Invalid param __STATE__RESERVED__ on the preset"},
    {16, "Guideline"},
    {17, "All pack word should start with a capital letter"},
    {18, "Comment must have at least 20 characters"},
    {19, "No comments"},
    {20, "Pack name length should be"},
    {21, "Invalid Type"},
    {22, "Invalid Sound Designer"},
    {23, "Invalid Tribute Artist"},
    {24, "Invalid Pack"},
    {25, "Invalid PackName for file"},
    {26, "Invalid PresetName for file (does not match the filesystem)"},
    {27, "The sample used by the preset cannot be found on the filesystem"},
    {28, "The preset name shouldn't contain the word \"Moog\""},
    {29, "Invalid char in preset name"},
    {30, "Filename Check not passed"},
    {31, "Preset name is too long"},
    {32, "Invalid char in sample name"},
    {33, "Invalid file"},
    {34, "Invalid Mode for Patchery preset file"},
    {35, "Invalid PresetData Version for file"},
    {36, "Invalid PresetDataVersion for file"},
    {37, "Invalid Header Boost for file"},
    {38, "Invalid Metadata PlaylistPreset for file"},
    {39, "Invalid Instrument ID"},
    {41, "Error in algorithm"},
    {42, "Invalid Preset Data for file"},
    {43, "Preset's comment may contain spell errors"},
    {44, "Preset's name may contain spell errors"},
    {45, "Missing or Invalid instrument version"},
    {46, "Preset contains negative parameter values"},
};

// Covers codes 10 to 14 only, fewer than HasAutomaticFix accepts. Code 3, for example, counts as
// fixable yet has no description here.
inline constexpr ValidationIssueText kValidationFixDescriptions[] = {
    {10, "Remove characteristics not authorized."},
    {11, "Force the type according to the subtype."},
    {12, "Reset Min-Max to 0-1 and change macro value while keeping the parameter value when it's possible"},
    {13, "Reset invalid (invisible) macro on slot 0, keep existing macros on slot 1."},
    {14, "Set Parts to Active."},
};

/** The code's message text; empty for a code without one. */
constexpr std::string_view GetValidationIssueMessage(int code) noexcept
{
    // The first row with the code wins, so a second row with the same code would never be found.
    for (const auto& row : kValidationIssueMessages)
        if (row.mCode == code)
            return row.mText;
    // This view has a null data pointer as well as zero length, so test it with empty() and don't
    // hand data() to code that expects a C string.
    return {};
}

/** The code's fix description; empty for a code without one. */
constexpr std::string_view GetValidationFixDescription(int code) noexcept
{
    for (const auto& row : kValidationFixDescriptions)
        if (row.mCode == code)
            return row.mText;
    // An empty result doesn't mean that no fix is offered; ask HasAutomaticFix for that.
    return {};
}

/** Whether the results views offer the automatic fix of the code (0 to 15). */
constexpr bool HasAutomaticFix(int code) noexcept { return code >= 0 && code <= kIssueReservedStateParam; }

} // namespace Corvell::JuceCorvellLib
