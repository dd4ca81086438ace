/*
 * Steps, enters and removes the constants of loops and scopes, and expands arrays into copies. A
 * loop reads its sources with ReadForSources, calls Advance on each of them before every pass and
 * calls EndForSources if it stops early. Scoped constants go in with AddWithNodeConstants and come
 * out when RemoveWithNodeConstants gets the same set. ApplyReplaceNode lists all copies of an
 * array, then for each copy overwrites existing text constants and hands the part's children to a
 * callback. All of them work on the caller's tables, so a constant left in place is seen by
 * whatever is built next.
 */
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/FindOverlappingConstantName.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

namespace
{

// Quoted as written in the messages about constant names.
constexpr const char* kReservedCharactersText = " ()*/\\%+-<>=!&|";

bool IsSingleLetter(std::string_view text) noexcept
{
    return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

bool IsLowerLetter(char letter) noexcept
{
    return std::islower(static_cast<unsigned char>(letter)) != 0;
}

// Gives 0 for text that does not start with a number or does not fit, since from_chars then leaves
// `value` alone.
std::int64_t ParseInteger(const std::string& text) noexcept
{
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Fails when `name` is in the table already or overlaps another name in it. It enters nothing:
// callers check first and insert afterwards, or the name would collide with itself. `equalEnding`
// only changes the end of the first message.
template <typename Table>
void CheckNewTextName(const std::string& name, const Table& table, std::string_view construct,
                      std::string_view equalEnding)
{
    if (table.find(name) != table.end())
        CORVELL_THROW("<" + std::string(construct) + ">: constant " + name + " must not exist " +
                      std::string(equalEnding));
    std::string other;
    if (FindOverlappingConstantName(name, table, other))
        CORVELL_THROW("Conflict in constant names in <" + std::string(construct) +
                      "> node (one is a substring of the other): " + name + " vs " + other + " ");
}

bool IsValidNumericName(const std::string& name) noexcept
{
    return ArithmeticExpression::NameLength(name) == name.size();
}

} // namespace

//==============================================================================
// <for>

bool ForSource::IsLetterSource() const noexcept
{
    return IsSingleLetter(mFrom);
}

// An empty mCurrent marks a source that has not started: the first call takes mFrom, later calls
// step on. From 0 to 7 with an increment of 3 gives 0, 3 and 6; the fourth call sees 6 + 3 = 9 >
// 7, removes the constant and returns false. mCurrent keeps its last value, so a further call
// returns false again instead of starting over.
bool ForSource::Advance(TextConstants& textConstants, NumericConstantsHash* numericConstants)
{
    const bool letter = IsLetterSource();
    const bool withNumbers = numericConstants != nullptr && !letter;
    auto removeConstants = [&] {
        textConstants.erase(mName);
        if (withNumbers)
            numericConstants->erase(mName);
    };
    auto valueOf = [&](const std::string& text) -> std::int64_t {
        return letter ? static_cast<unsigned char>(text[0]) : ParseInteger(text);
    };
    // Held in 64 bits because bounds and increment may each reach the int limits, where their sum
    // would overflow an int.
    const std::int64_t increment = mIncrement;
    const std::int64_t to = valueOf(mTo);

    if (!mCurrent.empty())
    {
        const std::int64_t current = valueOf(mCurrent);
        // Tests the next value before it is taken. The comparison is strict, so a step that lands
        // on mTo is still delivered, while one that jumps over it ends the source.
        const bool passes = mDescending ? current - increment < to : current + increment > to;
        if (mCurrent == mTo || passes)
        {
            removeConstants();
            return false;
        }
    }

    if (mCurrent.empty())
    {
        mCurrent = mFrom;
        // Checked on the first step alone, as later steps meet the source's own entry. Two sources
        // of one loop with the same name fail here when the second starts.
        CheckNewTextName(mName, textConstants, "for", "!!");
        if (withNumbers)
        {
            if (!IsValidNumericName(mName))
                CORVELL_THROW("<for>: Invalid arithmetic constant name \"" + mName +
                              "\": contains reserved characters (" + kReservedCharactersText + ")");
            if (numericConstants->find(mName) != numericConstants->end())
                CORVELL_THROW("<for>: Arithmetic constant \"" + mName + "\" already exists !");
            numericConstants->emplace(mName, static_cast<double>(ParseInteger(mCurrent)));
        }
    }
    else
    {
        const std::int64_t current = valueOf(mCurrent);
        const std::int64_t next = mDescending ? current - increment : current + increment;
        if (letter)
            mCurrent = std::string(1, static_cast<char>(next));
        else
        {
            mCurrent = std::to_string(next);
            if (withNumbers)
                (*numericConstants)[mName] = static_cast<double>(next);
        }
    }

    // An exclusive loop drops mTo only when a step lands on it: 0 to 6 by 3 gives 0 and 3, while 0
    // to 7 by 3 still gives 0, 3 and 6. With equal bounds it makes no pass, and the numeric
    // constant entered above is taken out again.
    if (!mInclusive && mCurrent == mTo)
    {
        removeConstants();
        return false;
    }
    textConstants.insert_or_assign(mName, mCurrent);
    return true;
}

// Reads src, from, to and inc, then src2, from2 and so on up to the first missing number, so a
// src4 without a src3 is ignored. The sources come back not started, with no constant entered yet.
std::vector<ForSource> ReadForSources(const XmlNode* forElement, const BasicShared& holder)
{
    const bool inclusive = [&] {
        const XmlAttribute* attribute = FindAttributeNode("inclusive", forElement, nullptr);
        return attribute == nullptr
            || xml_tools::ReadBoolAttributeWithConstants(attribute, NameOf(forElement), holder.mNumericConstants);
    }();

    std::vector<ForSource> sources;
    std::int64_t firstCount = 0;
    for (int k = 1;; ++k)
    {
        const std::string srcName = NumberedName("src", k);
        const XmlAttribute* src = OwnAttribute(forElement, srcName);
        if (src == nullptr)
            break;
        const std::string fromName = NumberedName("from", k);
        const std::string toName = NumberedName("to", k);
        const std::string incName = NumberedName("inc", k);
        const XmlAttribute* from = OwnAttribute(forElement, fromName);
        const XmlAttribute* to = OwnAttribute(forElement, toName);
        if (from == nullptr || to == nullptr)
            CORVELL_THROW("<for>: " + srcName + " needs " + fromName + " and " + toName + ".");

        ForSource source;
        source.mName = std::string(ValueOf(src));
        source.mInclusive = inclusive;
        source.mIncrement = GetAttribute<int>(incName, forElement, nullptr, 1, holder.mNumericConstants,
                                              std::numeric_limits<int>::max());
        // A step of 0 or less would never reach the end of the range.
        if (source.mIncrement < 1)
            CORVELL_THROW("<for>: " + incName + " of " + srcName + " " + source.mName + " must be at least 1, not " +
                          std::to_string(source.mIncrement) + ".");

        std::int64_t span = 0;
        const std::string_view fromText = ValueOf(from);
        const std::string_view toText = ValueOf(to);
        // Two single letters are taken as letters even if numeric constants have those names;
        // otherwise both bounds are evaluated as expressions.
        if (IsSingleLetter(fromText) && IsSingleLetter(toText))
        {
            const char fromLetter = fromText[0];
            const auto toCode = static_cast<unsigned char>(toText[0]);
            // The end takes the case of the start: "a" to "D" becomes a to d, 4 values. Left as
            // written, it would run down from code 97 to 68 through characters that are no
            // letters.
            const char toLetter = static_cast<char>(IsLowerLetter(fromLetter) ? std::tolower(toCode) : std::toupper(toCode));
            source.mFrom = std::string(1, fromLetter);
            source.mTo = std::string(1, toLetter);
            source.mDescending = toLetter < fromLetter;
            span = std::abs(static_cast<std::int64_t>(toLetter) - static_cast<std::int64_t>(fromLetter));
        }
        else
        {
            // Truncated to int but held in 64 bits, so the span of the widest range does not
            // overflow. The decimal text stored below is never a single letter, which keeps
            // IsLetterSource right.
            const std::int64_t fromValue =
                TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(fromText, holder.mNumericConstants));
            const std::int64_t toValue =
                TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(toText, holder.mNumericConstants));
            source.mFrom = std::to_string(fromValue);
            source.mTo = std::to_string(toValue);
            source.mDescending = toValue < fromValue;
            span = std::abs(toValue - fromValue);
        }

        // 0 to 7 by 3 gives 7 / 3 + 1 = 3 values. The sources advance together, so with unequal
        // counts one would end while another still had values.
        const std::int64_t count = span / source.mIncrement + 1;
        if (sources.empty())
            firstCount = count;
        else if (count != firstCount)
            CORVELL_THROW("<for>: All src must have the same number of values (" + std::to_string(count) +
                          " values for " + source.mName + " conflicts with " + std::to_string(firstCount) +
                          " for previous srcs.");
        sources.push_back(std::move(source));
    }
    if (sources.empty())
        CORVELL_THROW("<for>: requires at least one src.");
    return sources;
}

void EndForSources(std::vector<ForSource>& sources, TextConstants& textConstants,
                   NumericConstantsHash* numericConstants)
{
    for (const ForSource& source : sources)
    {
        // A source that never started has entered nothing, and a constant of its name would belong
        // to someone else.
        if (source.mCurrent.empty())
            continue;
        textConstants.erase(source.mName);
        if (numericConstants != nullptr && !source.IsLetterSource())
            numericConstants->erase(source.mName);
    }
}

//==============================================================================
// <with>

void AddWithNodeConstants(const WithConstants& constants, TextConstants& textConstants,
                          NumericConstantsHash& numericConstants, ColourConstants& colourConstants)
{
    // Each constant is entered before the next is checked, so two overlapping text names within
    // one <with> fail as well.
    for (const auto& [name, text] : constants.mTextConstants)
    {
        CheckNewTextName(name, textConstants, "with", "!!");
        textConstants.insert_or_assign(name, text);
    }
    for (const auto& [name, value] : constants.mNumericConstants)
    {
        CheckNewTextName(name, textConstants, "with", "!");
        // The text form is the value truncated to an integer, while the numeric table keeps it
        // whole: 2.7 is entered as "2" and as 2.7.
        textConstants.insert_or_assign(name, std::to_string(TruncateToInt64(value)));
        if (!IsValidNumericName(name))
            CORVELL_THROW("Invalid arithmetic constant name \"" + name + "\": contains reserved characters (" +
                          kReservedCharactersText + ")");
        if (numericConstants.find(name) != numericConstants.end())
            CORVELL_THROW("Arithmetic constant \"" + name + "\" already exists !");
        numericConstants.emplace(name, value);
    }
    for (const auto& [name, colour] : constants.mColourConstants)
    {
        // Colours are checked against colours alone, so a colour may share its name with a text
        // constant.
        CheckNewTextName(name, colourConstants, "with", "!");
        colourConstants.insert_or_assign(name, colour);
    }
}

void RemoveWithNodeConstants(const WithConstants& constants, TextConstants& textConstants,
                             NumericConstantsHash& numericConstants, ColourConstants& colourConstants)
{
    // Erases by name, whoever entered it. Call this only for a set that AddWithNodeConstants
    // accepted in full, or it could erase an outer constant of the same name.
    for (const auto& entry : constants.mTextConstants)
        textConstants.erase(entry.first);
    for (const auto& entry : constants.mNumericConstants)
    {
        numericConstants.erase(entry.first);
        textConstants.erase(entry.first);
    }
    for (const auto& entry : constants.mColourConstants)
        colourConstants.erase(entry.first);
}

//==============================================================================
// Arrays

namespace
{

// The most copies one array makes: a range written wrong must not exhaust memory before
// anything is built.
constexpr std::size_t kMaxArrayCopies = 4096;

// How the running number of an alias is written: in decimal, or as a letter with 0 for a or A.
enum class AliasMode
{
    kNumber,
    kLowerLetter,
    kUpperLetter
};

struct FurtherAlias
{
    std::string mName;
    AliasMode mMode = AliasMode::kNumber;
    // The alias's own start minus the main start: with from 1 and from2 10 it is 9, so copies 1,
    // 2, 3 get 10, 11, 12.
    std::int64_t mOffset = 0;
};

// Letters are not range-checked here; the caller must keep the value within 0 to 25.
std::string AliasText(std::int64_t value, AliasMode mode)
{
    switch (mode)
    {
    case AliasMode::kLowerLetter:
        return std::string(1, static_cast<char>('a' + value));
    case AliasMode::kUpperLetter:
        return std::string(1, static_cast<char>('A' + value));
    case AliasMode::kNumber:
        break;
    }
    return std::to_string(value);
}

std::int64_t LetterPosition(char letter) noexcept
{
    return IsLowerLetter(letter) ? letter - 'a' : letter - 'A';
}

// An absent bound is 0; otherwise an expression truncated to an integer.
std::int64_t EvaluateBound(const XmlAttribute* attribute, const BasicShared& holder)
{
    if (attribute == nullptr)
        return 0;
    return TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(ValueOf(attribute), holder.mNumericConstants));
}

std::string SubstituteWith(std::string_view text, const TextConstants& table, bool referenceSyntax)
{
    return referenceSyntax ? ReplaceConstantsInAttribute(text, table) : ReplaceConstantNamesInAttribute(text, table);
}

void AddReplaceEntries(const XmlNode* replace, XmlNode* part, const BasicShared& holder, AliasMapList& list)
{
    const XmlAttribute* srcAttribute = OwnAttribute(replace, "src");
    const std::string src = srcAttribute != nullptr ? std::string(ValueOf(srcAttribute)) : std::string();
    const XmlAttribute* fromAttribute = OwnAttribute(replace, "from");
    const XmlAttribute* toAttribute = OwnAttribute(replace, "to");

    AliasMode mode = AliasMode::kNumber;
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (fromAttribute != nullptr && toAttribute != nullptr && IsSingleLetter(ValueOf(fromAttribute))
        && IsSingleLetter(ValueOf(toAttribute)))
    {
        const char fromLetter = ValueOf(fromAttribute)[0];
        mode = IsLowerLetter(fromLetter) ? AliasMode::kLowerLetter : AliasMode::kUpperLetter;
        from = LetterPosition(fromLetter);
        // Only the position in the alphabet is taken, so the case of the start holds for the whole
        // range: "a" to "D" is 0 to 3 and gives a, b, c, d.
        to = LetterPosition(ValueOf(toAttribute)[0]);
    }
    else
    {
        from = EvaluateBound(fromAttribute, holder);
        to = EvaluateBound(toAttribute, holder);
    }
    const std::int64_t low = std::min(from, to);
    const std::int64_t high = std::max(from, to);
    const bool ascending = from <= to;

    std::vector<FurtherAlias> furtherAliases;
    for (int k = 2;; ++k)
    {
        const XmlAttribute* aliasSrc = OwnAttribute(replace, NumberedName("src", k));
        if (aliasSrc == nullptr)
            break;
        const XmlAttribute* aliasFrom = OwnAttribute(replace, NumberedName("from", k));
        FurtherAlias alias;
        alias.mName = std::string(ValueOf(aliasSrc));
        std::int64_t aliasFromValue = 0;
        if (aliasFrom != nullptr && IsSingleLetter(ValueOf(aliasFrom)))
        {
            const char letter = ValueOf(aliasFrom)[0];
            alias.mMode = IsLowerLetter(letter) ? AliasMode::kLowerLetter : AliasMode::kUpperLetter;
            aliasFromValue = LetterPosition(letter);
            // Each value is j + offset for j in [low, high]: every one must stay a letter.
            if (aliasFromValue + (high - from) > 25)
                CORVELL_THROW("Can't use letters in array node because it would go after Z.");
            if (aliasFromValue + (low - from) < 0)
                CORVELL_THROW("Can't use letters in array node because it would go before A.");
        }
        else
            aliasFromValue = EvaluateBound(aliasFrom, holder);
        alias.mOffset = aliasFromValue - from;
        furtherAliases.push_back(std::move(alias));
    }
    std::sort(furtherAliases.begin(), furtherAliases.end(),
              [](const FurtherAlias& a, const FurtherAlias& b) { return a.mName < b.mName; });

    std::size_t copiesPerValue = 0;
    for (XmlNode* item = FirstChildElement(replace, "item"); item != nullptr; item = item->next_sibling("item"))
        if (item->type() == rapidxml::node_element)
            ++copiesPerValue;
    // Counted before any copy is made: the bounds may span the whole int range.
    const auto values = static_cast<std::uint64_t>(high - low) + 1;
    // The first test also bounds `values` before the multiplication. The size of `list` counts in,
    // so the limit holds for all parts of the array together. Without items there is still one
    // copy per value, hence the minimum of 1.
    if (values > kMaxArrayCopies
        || list.size() + values * std::max<std::size_t>(copiesPerValue, 1) > kMaxArrayCopies)
        CORVELL_THROW("Array node " + std::string(NameOf(part)) + ": more than " + std::to_string(kMaxArrayCopies) +
                      " copies");

    for (std::int64_t j = low; j <= high; ++j)
    {
        TextConstants aliases;
        // A descending range is mirrored: from 3 to 1, j runs 1, 2, 3 and the alias 3 + 1 - j
        // gives 3, 2, 1.
        if (!src.empty())
            aliases[src] = AliasText(ascending ? j : from + to - j, mode);
        for (const FurtherAlias& alias : furtherAliases)
            aliases[alias.mName] = AliasText(j + alias.mOffset, alias.mMode);

        bool hasItems = false;
        for (XmlNode* item = FirstChildElement(replace, "item"); item != nullptr; item = item->next_sibling("item"))
        {
            if (item->type() != rapidxml::node_element)
                continue;
            hasItems = true;
            const XmlAttribute* itemSrc = OwnAttribute(item, "src");
            if (itemSrc == nullptr)
                CORVELL_THROW(MissingAttributeMessage("src", ""));
            const XmlAttribute* itemDest = OwnAttribute(item, "dest");
            if (itemDest == nullptr)
                CORVELL_THROW(MissingAttributeMessage("dest", ""));
            // The dest text is resolved against the aliases set so far for this value, so dest2
            // may use the src of the same item.
            aliases[std::string(ValueOf(itemSrc))] = SubstituteWith(ValueOf(itemDest), aliases, holder.mReferenceSyntax);
            for (int k = 2;; ++k)
            {
                const XmlAttribute* pairSrc = OwnAttribute(item, NumberedName("src", k));
                if (pairSrc == nullptr)
                    break;
                const std::string destName = NumberedName("dest", k);
                const XmlAttribute* pairDest = OwnAttribute(item, destName);
                if (pairDest == nullptr)
                    CORVELL_THROW(MissingAttributeMessage(destName, ""));
                aliases[std::string(ValueOf(pairSrc))] =
                    SubstituteWith(ValueOf(pairDest), aliases, holder.mReferenceSyntax);
            }
            CLog::Log("gui", kLogNotice, "[XML] Array - Duplicate node - Item - Add one duplicate. Src = ",
                      ValueOf(itemSrc), " Dest = ", ValueOf(itemDest));
            // Copied, not moved, as the next item goes on with the same map.
            list.push_back({ aliases, part });
        }
        if (!hasItems)
        {
            CLog::Log("gui", kLogNotice, "[XML] Array - Duplicate node - No item - Add one duplicate. Src = ", src,
                      " Dest = ", j);
            list.push_back({ std::move(aliases), part });
        }
    }
}

bool HasChildElement(const XmlNode* element, std::string_view name) noexcept
{
    return FirstChildElement(element, name) != nullptr;
}

} // namespace

AliasMapList ReplaceNodeGetListOfAliasMap(const XmlNode* element, const BasicShared& holder)
{
    // The parts: the element itself, or its groups once it has any. With groups the element is
    // no part of its own: its children are then all groups, which no caller takes as content.
    std::vector<XmlNode*> groups;
    // The first child element decides: if it is no group, the scan ends and later groups count as
    // ordinary content; if it is one, a child of another name fails.
    for (XmlNode* child = FirstChildElement(element, ""); child != nullptr; child = NextSiblingElement(child))
    {
        if (NameOf(child) == "group")
            groups.push_back(child);
        else if (groups.empty())
            break;
        else
            throw CException("Group failed in " + std::string(NameOf(element)) +
                                 ": as soon as there is a group, we cant have different children - move it to a group wihtout replace",
                             "Corvell::JuceCorvellLib::ReplaceNodeGetListOfAliasMap", __LINE__);
    }
    std::vector<XmlNode*> parts;
    if (groups.empty())
        parts.push_back(const_cast<XmlNode*>(element));
    else
        parts = std::move(groups);

    AliasMapList list;
    for (XmlNode* part : parts)
    {
        if (!HasChildElement(part, "replace"))
        {
            list.push_back({ TextConstants(), part });
            continue;
        }
        for (XmlNode* replace = FirstChildElement(part, "replace"); replace != nullptr;
             replace = replace->next_sibling("replace"))
            if (replace->type() == rapidxml::node_element)
                AddReplaceEntries(replace, part, holder, list);
    }
    CLog::Log("gui", kLogNotice, "[XML] Array - Duplicate node ", list.size(), " times.");
    return list;
}

void ApplyAliasesToConstants(const TextConstants& aliases, TextConstants& textConstants, bool referenceSyntax)
{
    for (const auto& [name, value] : aliases)
    {
        // An alias overwrites a text constant and adds none, so the constant keeps the value of
        // the last copy after the array.
        const auto found = textConstants.find(name);
        if (found == textConstants.end())
            CORVELL_THROW("Constants " + name + " has not be defined in constants");
        found->second = SubstituteWith(value, textConstants, referenceSyntax);
    }
}

namespace
{
// Takes only text that is a number throughout: "1.5" is read, "12px" and " 3" are not. `value` may
// be written even when the result is false.
bool ReadWholeDouble(const std::string& text, double& value) noexcept
{
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are no decimal numbers.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}
} // namespace

void ApplyReplaceNode(const XmlNode* element, BasicShared& holder, std::string_view filter,
                      const XmlNodeCallback& callback, bool numeric)
{
    // All copies are listed before this function changes a constant, so every bound is evaluated
    // with the constants from before the array, and a bad range fails before the first callback.
    const AliasMapList list = ReplaceNodeGetListOfAliasMap(element, holder);
    for (const AliasMapEntry& entry : list)
    {
        ApplyAliasesToConstants(entry.mAliases, holder.mTextConstants, holder.mReferenceSyntax);
        if (numeric)
        {
            // The number is read from the table, where the alias is already substituted. The
            // lookup adds no entry, since unknown names have failed above; a value that is no
            // number leaves the numeric constant as it was.
            for (const auto& alias : entry.mAliases)
            {
                double value = 0.0;
                if (ReadWholeDouble(holder.mTextConstants[alias.first], value))
                    holder.mNumericConstants.insert_or_assign(alias.first, value);
            }
        }
        // The next sibling is read from the child after the callback, so the callback must leave
        // the child in the tree.
        for (XmlNode* child = FirstChildElement(entry.mElement, ""); child != nullptr; child = NextSiblingElement(child))
        {
            const std::string_view name = NameOf(child);
            if (name == "replace" || (!filter.empty() && name != filter))
                continue;
            callback(*child);
        }
    }
}

} // namespace Corvell::JuceCorvellLib
