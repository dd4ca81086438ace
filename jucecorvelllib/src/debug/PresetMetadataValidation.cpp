/*
 * Checks a preset's metadata against vocabularies and wording rules and turns breaches into issues
 * of the errors or warnings report. Once past the test for superseded keys, ValidatePresetMetadata
 * runs its rules one after the other, so one preset can collect many findings. It changes the
 * preset in one place, where it trims the comment before judging it. The spell check is a separate
 * entry: CheckCommentSpelling hands the comment to FindMisspelledWords, which cuts words up with
 * SplitSpellingTokens and asks Hunspell about each token. Long lists of findings are cut at a
 * shared cap and the cut is logged.
 */
#include "jucecorvelllib/src/debug/PresetMetadataValidation.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/SoundDesignNameSets.h"
#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"
#include "jucecorvelllib/src/debug/PatcheryCompatibility.h"
#include "jucecorvelllib/src/debug/PresetTitleCase.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <locale>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kKeyWithDotComments = 26;
constexpr std::uint32_t kKeyShortPacks = 66;
constexpr std::int32_t kEffectCategory = 9;
constexpr std::size_t kPackNameLimit = 24;
constexpr std::size_t kShortPackNameLimit = 20;
constexpr std::string_view kReservedMarker = "__STATE__RESERVED__";

enum : int
{
    kIssueShortComment = 18,
    kIssueNoComment = 19,
    kIssuePackNameLength = 20,
    kIssueType = 21,
    kIssueSoundDesigner = 22,
    kIssueTributeArtist = 23,
    kIssuePack = 24,
    kIssueTrademarkWord = 28,
    kIssueMultiMode = 34,
};

bool IsStopWord(std::string_view word)
{
    return std::find(std::begin(kMetadataStopWords), std::end(kMetadataStopWords), word) != std::end(kMetadataStopWords);
}

bool HasExemptLead(std::string_view word)
{
    // The test for empty text comes first because word[0] of an empty view must not be read.
    return !word.empty() && kExemptLeadingCharacters.find(word[0]) != std::string_view::npos;
}

// These are plain ASCII ranges, independent of the locale. A byte of an accented UTF-8 letter is
// neither lower nor upper case.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }


const VocabularyTreeRow* FindRow(VocabularyTree tree, std::string_view word)
{
    // Null means that the word has no row. For a type this is itself a finding; for a
    // characteristics category it makes each of its values one.
    const auto found = std::find_if(tree.begin(), tree.end(), [&](const VocabularyTreeRow& row) { return row.mWord == word; });
    return found == tree.end() ? nullptr : &*found;
}

bool IsReplacedKey(std::uint32_t key)
{
    return std::any_of(std::begin(SupersededInstrumentKeys), std::end(SupersededInstrumentKeys),
                       [key](const SupersededInstrumentKey& row) { return row.mOlderKey == key; });
}

// A preset-name word that may start in lower case.
bool IsExemptNameWord(const std::string& word)
{
    // The patterns below read word[1], so shorter words leave here. A lone "w" is covered by the
    // stop words instead.
    if (word.size() < 2)
        return false;
    // Examples that pass: "wStrings", "d'Amour", "dB", "'80s" and "(2". "warm" matches none of the
    // patterns.
    return (word[0] == 'w' && IsUpper(word[1])) || word.rfind("d'", 0) == 0 || word.rfind("dB", 0) == 0
           || (word[0] == '\'' && IsDigit(word[1])) || (word[0] == '(' && (IsUpper(word[1]) || IsDigit(word[1])));
}

void TrimComment(std::string& text)
{
    // The classic locale keeps the result the same whatever locale the host has set.
    const std::locale& classic = std::locale::classic();
    std::size_t end = text.size();
    while (end > 0 && std::isspace(text[end - 1], classic))
        --end;
    // The start may not pass the end. For a comment of blanks alone both are 0 and the result is
    // empty.
    std::size_t start = 0;
    while (start < end && std::isspace(text[start], classic))
        ++start;
    text = text.substr(start, end - start);
}
} // namespace

void ValidatePresetMetadata(PresetValidationReport& errors, PresetValidationReport& warnings, PresetData& preset,
                            VocabularyTree types, VocabularyTree characteristics,
                            const std::vector<std::string>& packNames, bool& needsSave)
{
    PresetDataId& id = preset.mId;
    const std::uint32_t key = id.mInstrumentKey;
    // A superseded key leaves before anything is touched: no findings, no trimmed comment, and
    // needsSave as the caller passed it.
    if (IsReplacedKey(key))
        return;
    const std::string path = GetInstrumentFolderName(key) + "/" + BuildPresetFilePath(id, "", id.mIsFactory);
    const auto inPackNames = [&](const std::string& pack)
    { return std::find(packNames.begin(), packNames.end(), pack) != packNames.end(); };
    // One counter serves the "Default" rule and the vocabulary rule below, so the cap holds for
    // both together. With 300 findings, 256 become issues and the log reports the other 44.
    std::size_t characteristicFindings = 0;
    const auto addCharacteristicFinding = [&](const std::string& detail)
    {
        if (characteristicFindings++ < kMaxFindingsPerList)
            errors.AddIssue(kIssueStyles, detail, preset);
    };

    if (!id.mIsFactory)
    {
        errors.AddIssue(kIssueFactoryFlag, path, preset);
        needsSave = true;
    }
    if (id.mIsFavorite)
    {
        errors.AddIssue(kIssueFavoriteFlag, path, preset);
        needsSave = true;
    }
    if (key == kContainerKeySecondGeneration && id.mMode == eMode_Single)
        errors.AddIssue(kIssueMultiMode, path, preset);
    // The issue names the whole preset and not the part, so the first failing part is enough and
    // the loop ends there.
    for (std::uint32_t part = 0; part <= 2; ++part)
        if (!preset.CheckVariationIndexes(part))
        {
            errors.AddIssue(kIssueInstrumentVariation, path, preset);
            break;
        }

    // An empty tree switches the type and subtype lookup off. The "Default" rule further down
    // still applies.
    if (!types.empty())
    {
        const VocabularyTreeRow* type = FindRow(types, id.mType);
        // An unknown type has no row to look the subtype up in, so it yields this one finding and
        // the subtype goes untested.
        if (type == nullptr)
            errors.AddIssue(kIssueType, "Invalid Type " + id.mType + " for file " + path, preset);
        else if (!(key == kKeyWithDotComments && id.mMode == eMode_Single))
        {
            // Only "Template" may go without a subtype. Type "Bass" with an empty subtype is
            // refused, and a subtype that is given must stand in the row of its type, for
            // "Template" too.
            const bool accepted = id.mSubtype.empty() ? id.mType == "Template"
                                                      : VocabularyTable::Contains(type->mValues, id.mSubtype);
            if (!accepted)
                errors.AddIssue(kIssueSubtype,
                                "Invalid SubType " + id.mSubtype + " [Type:" + id.mType + "] for file " + path, preset);
        }
    }

    if (!IsKnownSoundDesigner(id.mSoundDesigner))
        errors.AddIssue(kIssueSoundDesigner, "Invalid Sound Designer " + id.mSoundDesigner + " for file " + path, preset);
    // The artist is optional and is looked up only when given, whereas the designer above is
    // looked up even when empty.
    if (!id.mArtist.empty() && !IsTributeArtist(id.mArtist))
        errors.AddIssue(kIssueTributeArtist, "Invalid Tribute Artist " + id.mArtist + " for file " + path, preset);

    if (id.mName == "Default")
    {
        // The category is that of kOwnInstrumentKey, not of the key stored in the preset.
        if (id.mType != "Template" && GetInstrumentCategory(kOwnInstrumentKey) != kEffectCategory)
            errors.AddIssue(kIssueType, "Expected Type:Template for file " + path, preset);
        if (!id.mSubtype.empty())
            errors.AddIssue(kIssueSubtype, "Expected empty Subtype for file " + path, preset);
        // This gives one finding per category that has values, not one per value. The same values
        // are looked up again below and can add findings of their own.
        for (const auto& [category, values] : id.mCharacteristics)
            if (!values.empty())
                addCharacteristicFinding("Expected empty characs for file " + path);
    }

    {
        // Packs of these keys may come from the caller's list or from the checked bank names; for
        // other keys only the caller's list counts. An unknown pack is an error either way, but it
        // sets needsSave only for the other keys.
        const bool bankChecked = (key == kKeyWithDotComments && id.mMode == eMode_Single) || key == 22 || key == kKeyShortPacks;
        const auto bankNames = bankChecked ? GetCheckedBankNames(key) : std::nullopt;
        const bool accepted = inPackNames(id.mPackName) || (bankNames && VocabularyTable::Contains(*bankNames, id.mPackName));
        if (!accepted)
        {
            errors.AddIssue(kIssuePack, id.mPackName + " for file " + path, preset);
            if (!bankChecked)
                needsSave = true;
        }
    }

    for (const auto& [category, values] : id.mCharacteristics)
    {
        // A category without a row has all its values reported, while a category without values
        // reports nothing.
        const VocabularyTreeRow* row = FindRow(characteristics, category);
        for (const std::string& value : values)
            if (row == nullptr || !VocabularyTable::Contains(row->mValues, value))
                addCharacteristicFinding(category + "|" + value + " for file " + path);
    }
    if (characteristicFindings > kMaxFindingsPerList)
        CLog::Log("sounddesign", kLogWarning, "validation: ", characteristicFindings - kMaxFindingsPerList,
                  " further characteristics findings not recorded for ", path);

    // The marker is searched anywhere in the parameter's name, not in its value. One hit is enough
    // for the warning.
    for (const auto& [name, value] : preset.mStringParameters)
        if (name.find(kReservedMarker) != std::string::npos)
        {
            warnings.AddIssue(kIssueReservedStateParam, "Data param __STATE__RESERVED__ found for file " + path, preset);
            break;
        }

    // Trimming comes first because the length, the last and the first character are judged below.
    // It writes into the preset but does not set needsSave by itself.
    TrimComment(id.mComment);
    const std::string& comment = id.mComment;
    // Sizes are in bytes. With fewer than two the comment counts as absent and the text rules are
    // skipped, which also keeps back() and comment[0] away from an empty string. From 2 to 19 it
    // is short but still judged: "Warm pad" gets the warnings for length and for the missing final
    // mark.
    if (comment.size() < 2)
        warnings.AddIssue(kIssueNoComment, path, preset);
    else
    {
        if (comment.size() < 20)
            warnings.AddIssue(kIssueShortComment, path, preset);
        if (std::string_view(".?!").find(comment.back()) == std::string_view::npos)
            warnings.AddIssue(kIssueCommentFinalDot, path, preset);
        // For this key a comment that starts with ".IN" may do without the capital.
        const bool dotComment = key == kKeyWithDotComments && comment.rfind(".IN", 0) == 0;
        if (!IsUpper(comment[0]) && !HasExemptLead(comment) && !dotComment)
            warnings.AddIssue(kIssueCommentCapital, path, preset);
    }

    // Two blanks in a row give an empty word, hence the test before word[0]. "Warm pad" is
    // reported because of "pad"; "Best of 80s" passes, as "of" is a stop word and "80s" starts
    // with a digit. The first offender ends the loop, since the issue names the pack and not the
    // word.
    for (const std::string& word : SplitAtSpaces(id.mPackName))
        if (!word.empty() && !IsStopWord(word) && !HasExemptLead(word) && IsLower(word[0]))
        {
            errors.AddIssue(kIssuePackWordCapital, "Pack " + id.mPackName + " for file " + path, preset);
            break;
        }
    if (id.mPackName.find('_') != std::string::npos)
        errors.AddIssue(kIssuePackUnderscore, id.mPackName, preset);

    // The search runs on a lower-case copy, so capitals do not matter and a hit inside a longer
    // word counts. The exception list is compared with the name as it is written.
    std::string lowerName = id.mName;
    for (char& c : lowerName)
        c = std::tolower(c, std::locale::classic());
    if (std::find(kTrademarkRuleExceptions.begin(), kTrademarkRuleExceptions.end(), id.mName) == kTrademarkRuleExceptions.end()
        && lowerName.find("moog") != std::string::npos)
        errors.AddIssue(kIssueTrademarkWord, id.mName, preset);

    // The limit is inclusive and counts bytes: 24 pass and 25 fail, or 20 and 21 for the key with
    // short packs. An accented letter in UTF-8 takes two or more.
    const std::size_t limit = key == kKeyShortPacks ? kShortPackNameLimit : kPackNameLimit;
    if (id.mPackName.size() > limit)
        errors.AddIssue(kIssuePackNameLength,
                        std::to_string(limit) + " characters max for instrument " + GetInstrumentNameWithRenames(key),
                        preset);

    if (id.mName.find("( ") != std::string::npos)
        errors.AddIssue(kIssueNameOpenParenthesisSpace, path, preset);
    if (id.mName.find(" )") != std::string::npos)
        errors.AddIssue(kIssueNameCloseParenthesisSpace, path, preset);
    if (id.mName.find('_') != std::string::npos)
        errors.AddIssue(kIssueNameUnderscore, path, preset);

    // This is the rule of the pack name with one more way out, IsExemptNameWord, so a name may
    // hold "dB" where a pack may not.
    for (const std::string& word : SplitAtSpaces(id.mName))
        if (!word.empty() && !IsStopWord(word) && !HasExemptLead(word) && !IsExemptNameWord(word) && IsLower(word[0]))
        {
            errors.AddIssue(kIssueNameWordCapital, path, preset);
            break;
        }

    // Slot 0 is checked for every key, slots 1 and 2 only for the container key. Macro ranges
    // report into the warnings and the part checks into the errors, which is why there are two
    // objects.
    PatcheryCompatibility macroRanges{preset, warnings, path};
    macroRanges.CheckMacroSlots(0);
    if (key == kContainerKeySecondGeneration)
    {
        macroRanges.CheckMacroSlots(1);
        macroRanges.CheckMacroSlots(2);
        PatcheryCompatibility parts{preset, errors, path};
        parts.CheckPartOn(1);
        parts.CheckPartOn(2);
        parts.CheckMainSlotMacros();
    }
}

void CheckCommentSpelling(PresetValidationReport& report, const PresetData& preset, Hunspell& checker)
{
    if (preset.mId.mInstrumentKey == 16 || preset.mId.mInstrumentKey == 18)
        return;
    std::istringstream text(preset.mId.mComment);
    std::vector<std::string> misspelled;
    // One more than is recorded, to know that some were left out.
    FindMisspelledWords(text, checker, misspelled, kMaxFindingsPerList + 1);
    for (std::size_t i = 0; i < misspelled.size() && i < kMaxFindingsPerList; ++i)
        report.AddIssue(kIssueSpelling, preset.mId.mName + ": " + misspelled[i], preset);
    if (misspelled.size() > kMaxFindingsPerList)
        CLog::Log("sounddesign", kLogWarning, "validation: the spell check of ", preset.mId.mName, " stopped after ",
                  kMaxFindingsPerList, " misspelled words");
}

// Entries are appended to `out` and the limit counts only those of this call. A limit of 0 reads
// nothing and returns false.
bool FindMisspelledWords(std::istream& text, Hunspell& checker, std::vector<std::string>& out, std::size_t limit)
{
    bool found = false;
    std::string word;
    std::size_t count = 0;
    while (count < limit && text >> word)
        for (const std::string& token : SplitSpellingTokens(word))
        {
            // One word can give two tokens, so the limit is tested here again: with one place left
            // and both halves of "wram/pda" wrong, only "wram" is recorded.
            if (count == limit || checker.spell(token))
                continue;
            ++count;
            found = true;
            // An entry reads like "wram -> (warm, ram)", or just "wram" when the checker has no
            // suggestion.
            std::string entry = token;
            const std::vector<std::string> suggestions = checker.suggest(token);
            if (!suggestions.empty())
            {
                entry += " -> (";
                for (std::size_t i = 0; i < suggestions.size(); ++i)
                    entry += (i > 0 ? ", " : "") + suggestions[i];
                entry += ")";
            }
            out.push_back(std::move(entry));
        }
    return found;
}

// The order matters: first one closing mark goes, then one enclosing pair, then the slash splits.
// "(dark/bright)." becomes "(dark/bright)", then "dark/bright", then the tokens "dark" and
// "bright". Only one mark is taken, so "wow!!" stays "wow!", and a lone "&" leaves an empty token.
std::vector<std::string> SplitSpellingTokens(std::string word)
{
    if (!word.empty() && std::string_view("?,;:!+&-.").find(word.back()) != std::string_view::npos)
        word.pop_back();
    // A single quote character would match as its own opening and closing mark, so a pair needs at
    // least two characters.
    if (word.size() > 1)
        for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}, std::pair{'"', '"'}, std::pair{'\'', '\''}})
            if (word.front() == open && word.back() == close)
            {
                word = word.substr(1, word.size() - 2);
                break;
            }
    if (word.size() > 1)
    {
        // Only a slash with text on both sides splits, and only the first one counts: "/dark"
        // stays whole and "a/b/c" gives "a" and "b/c".
        const auto slash = word.find('/');
        if (slash != std::string::npos && slash != 0 && slash != word.size() - 1)
            return {word.substr(0, slash), word.substr(slash + 1)};
    }
    return {word};
}

} // namespace Corvell::JuceCorvellLib
