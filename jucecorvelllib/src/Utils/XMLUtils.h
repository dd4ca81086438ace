#pragma once

/** The readers of the GUI XML: attribute lookup with a fallback (style) element, text,
    Boolean and numeric readers, the loop (<for>), scope (<with>) and array constructs, the
    search of a component by title across GUI files, and file digests.

    Every failure raises Corvell::CException. Numeric attributes are arithmetic expressions
    over the caller's numeric constants:
    @code
    int width = GetAttribute<int>("width", node, style, 100, shared.mNumericConstants, 4096);
    @endcode
*/

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include "basictools/xml_tools/XmlDocument.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

//==============================================================================
// Attribute lookup

/** The first attribute named `name` of `element`, else of `fallback`; null when neither has
    one. An empty name matches the first attribute. A null element fails. */
XmlAttribute* FindAttributeNode(std::string_view name, const XmlNode* element, const XmlNode* fallback);

/** FindAttributeNode for the name `prefix` + `suffix`, without building it. */
XmlAttribute* FindAttributeByParts(std::string_view suffix, std::string_view prefix, const XmlNode* element,
                                   const XmlNode* fallback);

/** True when `element` (or else `fallback`) has an attribute whose name starts with `prefix`. */
bool HasAttributeWithPrefix(std::string_view prefix, const XmlNode* element, const XmlNode* fallback);

//==============================================================================
// Text and Boolean readers

/** The raw value of the element's own attribute; fails when absent. */
std::string GetRequiredAttributeValue(std::string_view name, const XmlNode* element, std::string_view context);

/** The text constant `name` of the holder; fails when there is none. */
const std::string& GetConstStringAlias(const BasicShared& holder, std::string_view name);

/** The default when absent; otherwise the Boolean value, which may name a numeric constant. */
bool GetBoolAttributeOrDefault(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                               bool defaultValue, const NumericConstantsHash& constants);
bool GetBoolAttributeOrDefault(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                               bool defaultValue, const NumericConstants& constants);

/** The names of a list attribute value such as "a, b,c": split at ",", each trimmed, empty
    ones left out. */
std::vector<std::string> SplitNameList(std::string_view text);

//==============================================================================
// Numeric readers

/** The evaluated attribute converted to T, or `defaultValue` when absent; fails above `maximum`.
    Instantiated for int, unsigned, uint64_t, float, double and bool, with either table type. */
template <typename T, typename Constants>
T GetAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback, T defaultValue,
               const Constants& constants, T maximum);

/** The evaluated attribute converted to T; fails when absent or above `maximum`.
    Instantiated for int, unsigned, uint8_t, uint64_t, float and double, with either table type. */
template <typename T, typename Constants>
T GetRequiredAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                       const Constants& constants, std::string_view context, T maximum);

/** The evaluated attribute converted to T (float rounds, int truncates toward zero), or empty
    when neither node has it; fails above `maximum`. Instantiated for float and int. */
template <typename T>
std::optional<T> GetOptionalAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                                      const NumericConstantsHash& constants, T maximum);
/** The same for the attribute `prefix` + `name`; messages name it without the prefix. */
template <typename T>
std::optional<T> GetOptionalAttribute(std::string_view name, std::string_view prefix, const XmlNode* element,
                                      const XmlNode* fallback, const NumericConstantsHash& constants, T maximum);

/** GetAttribute evaluated without constants. Instantiated for int. */
template <typename T>
T GetAttributeNoConstants(std::string_view name, const XmlNode* element, const XmlNode* fallback, T defaultValue,
                          T maximum);

/** The value of the attribute's expression without constants; empty when absent. */
std::optional<double> EvaluateAttributeExpression(std::string_view name, const XmlNode* element,
                                                  const XmlNode* fallback);

/** Fails with the missing-attribute message, located at `sourceFile`:`sourceLine`, when
    `attribute` is null. */
void RequireAttribute(const XmlAttribute* attribute, const char* sourceFile, int sourceLine, std::string_view name,
                      std::string_view context);

//==============================================================================
// Loops: <for src="i" from="0" to="7" src2="c" from2="a" to2="h">

/** One source of a <for> element: a constant running over numbers or letters. */
struct ForSource
{
    std::string mName;
    std::string mFrom;
    std::string mTo;
    /** Empty before the first step. */
    std::string mCurrent;
    bool mDescending = false;
    bool mInclusive = true;
    int mIncrement = 1;

    /** True when mFrom is one alphabetic character. */
    bool IsLetterSource() const noexcept;

    /** One step: sets the constant to the next value and returns true, or removes it and
        returns false when the source is exhausted. Numeric constants are kept too when given. */
    bool Advance(TextConstants& textConstants, NumericConstantsHash* numericConstants);
};

/** The sources of a <for> element; fails when there are none, when one is incomplete or has
    an increment below 1, or when their numbers of values differ. */
std::vector<ForSource> ReadForSources(const XmlNode* forElement, const BasicShared& holder);

/** Removes the constants of every started source, for a loop that stops early. */
void EndForSources(std::vector<ForSource>& sources, TextConstants& textConstants,
                   NumericConstantsHash* numericConstants);

//==============================================================================
// Scopes: <with src="name" string="text" src2="w" double="width / 2" src3="c" color="#FF0000">

/** The constants a <with> element defines for its children. */
struct WithConstants
{
    std::vector<std::pair<std::string, std::string>> mTextConstants;
    std::vector<std::pair<std::string, double>> mNumericConstants;
    std::vector<std::pair<std::string, std::uint32_t>> mColourConstants;
};

/** Enters the scoped constants; fails for a name that exists or overlaps an existing one. */
void AddWithNodeConstants(const WithConstants& constants, TextConstants& textConstants,
                          NumericConstantsHash& numericConstants, ColourConstants& colourConstants);

/** Removes what AddWithNodeConstants entered (numeric ones from the text table too). */
void RemoveWithNodeConstants(const WithConstants& constants, TextConstants& textConstants,
                             NumericConstantsHash& numericConstants, ColourConstants& colourConstants);

//==============================================================================
// Arrays: an element with <replace src="N" from="1" to="3"/> (or <group>) children

/** One copy of an array: the aliases of that copy and the element whose children it builds. */
struct AliasMapEntry
{
    TextConstants mAliases;
    XmlNode* mElement = nullptr;
};

using AliasMapList = std::vector<AliasMapEntry>;

/** Called with every element that a construct hands on. */
using XmlNodeCallback = std::function<void(XmlNode&)>;

/** The alias maps of an array element, one per copy, in build order. */
AliasMapList ReplaceNodeGetListOfAliasMap(const XmlNode* element, const BasicShared& holder);

/** Assigns each alias (substituted) to the text constant of its name, which must exist. */
void ApplyAliasesToConstants(const TextConstants& aliases, TextConstants& textConstants, bool referenceSyntax);

/** Expands an array element: for each copy, applies its aliases (and with `numeric`, sets the
    numeric constants of number-valued aliases), then calls `callback` with the part's children
    whose name equals `filter` (all when empty), "replace" excepted. */
void ApplyReplaceNode(const XmlNode* element, BasicShared& holder, std::string_view filter,
                      const XmlNodeCallback& callback, bool numeric);

//==============================================================================
// Finding components

/** The first element, depth-first from `element` itself, whose substituted "title" cut at its
    first ":" equals `title`; null when none. */
XmlNode* FindNodeByTitle(const XmlNode* element, std::string_view title, const BasicShared& holder);

/** Every element named `name`, depth-first from `element` itself. */
std::vector<XmlNode*> CollectNodesByName(const XmlNode* element, std::string_view name);

/** Where a component description was found. */
struct ComponentLocation
{
    /** The element found, or null. */
    XmlNode* mElement = nullptr;
    /** The file it was found in. */
    std::string mFileName;
    /** The loop constants at the iteration where it was found. */
    std::map<std::string, std::string> mLoopConstants;
};

/** Searches `folder` + `fileName` (and, when `followIncludes`, its included component files)
    for the component titled `title` in section `sectionName`, running loops to find generated
    titles. `document` receives the document that holds the element. Included files resolve
    inside `folder` only; an include cycle is logged and not followed. */
ComponentLocation FindComponentInXmlFiles(const std::string& folder, const std::string& fileName,
                                          std::string_view title, std::string_view sectionName,
                                          std::unique_ptr<xml_tools::XmlDocument>& document, BasicShared& holder,
                                          bool titlesOff, bool followIncludes);

//==============================================================================
// Digests

/** The MD5 digest of the stream from its position to its end, as 32 lower-case hex digits. */
std::string ComputeFileMD5(std::istream& stream);

/** True when the file has `expectedSize` bytes and the same MD5 digest as `stream`. */
bool VerifyFileMD5(const std::filesystem::path& path, std::istream& stream, std::uintmax_t expectedSize);

} // namespace Corvell::JuceCorvellLib
