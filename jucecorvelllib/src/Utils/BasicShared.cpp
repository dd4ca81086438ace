/*
 * Puts named constants into attribute texts and reads attributes through that substitution.
 * ReplaceConstants chooses one of three replacement modes from two flags, and the attribute
 * getters and connector readers all pass their values through it. The connector readers then
 * resolve an object name through the virtual GetSignalSource or GetSlotTarget; the base versions
 * return null, so a complete connection can only be resolved by a subclass.
 */
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;

BasicShared::BasicShared() = default;
BasicShared::~BasicShared() = default;

DeclarativeUI::Signals* BasicShared::GetSignalSource(const std::string&)
{
    return nullptr;
}

DeclarativeUI::Slots* BasicShared::GetSlotTarget(const std::string&)
{
    return nullptr;
}

namespace
{

[[noreturn]] void ThrowTooLong()
{
    CORVELL_THROW("Text longer than " + std::to_string(BasicShared::kMaxSinglePassText) +
                  " bytes after substitution");
}

// Each place where a constant's name starts (the longest name where several do) takes its
// value; values are not searched again, so the text grows at most by the values it names.
std::string ReplaceConstantNamesOnce(std::string_view text, const TextConstants& constants)
{
    // A text that is exactly one constant's name needs no scan.
    if (const auto exact = constants.find(text); exact != constants.end())
        return exact->second;
    if (text.size() > BasicShared::kMaxSinglePassText)
        ThrowTooLong();
    std::vector<std::size_t> lengths;
    // An empty name would match at every position without moving the scan forward, so it is left
    // out.
    for (const auto& entry : constants)
        if (!entry.first.empty())
            lengths.push_back(entry.first.size());
    // Longest first, so that with constants "a" and "ab" the text "abc" takes the value of "ab"
    // followed by "c".
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());

    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        auto found = constants.end();
        // Each failed lookup sets found back to end(), so leaving the loop without a match means
        // that no name starts at i.
        for (const std::size_t length : lengths)
            if (length <= text.size() - i && (found = constants.find(text.substr(i, length))) != constants.end())
                break;
        if (found == constants.end())
        {
            result += text[i++];
            continue;
        }
        result += found->second;
        // Checked after every insertion, so a text that repeats a long constant stops early
        // instead of building the full result first.
        if (result.size() > BasicShared::kMaxSinglePassText)
            ThrowTooLong();
        // Moves past the name in the source text, not past the value. With A = "B" and B = "x",
        // "A-B" becomes "B-x": the inserted B is not replaced.
        i += found->first.size();
    }
    return result;
}

} // namespace

std::string BasicShared::ReplaceConstants(std::string_view text) const
{
    // Reference syntax takes precedence; mSinglePassNames has an effect only when it is off.
    if (mReferenceSyntax)
        return ReplaceConstantsInAttribute(text, mTextConstants);
    return mSinglePassNames ? ReplaceConstantNamesOnce(text, mTextConstants)
                       : ReplaceConstantNamesInAttribute(text, mTextConstants);
}

std::string BasicShared::GetRequiredStringAttribute(std::string_view name, const XmlNode* element,
                                                    const XmlNode* fallback, std::string_view context) const
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    if (attribute == nullptr)
        CORVELL_THROW(MissingAttributeMessage(name, context));
    return ReplaceConstants(ValueOf(attribute));
}

std::string BasicShared::GetOptionalStringAttribute(std::string_view name, const XmlNode* element,
                                                    const XmlNode* fallback, std::string_view defaultValue) const
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, fallback);
    if (attribute == nullptr)
        return std::string(defaultValue);
    return ReplaceConstants(ValueOf(attribute));
}

bool BasicShared::IsUsingPlaylists() const
{
    const auto found = mNumericConstants.find(std::string_view("IS_USING_PLAYLISTS"));
    // A missing constant counts as yes, and the comparison is exact, so 0.5 or 2 counts as no.
    return found == mNumericConstants.end() || found->second == 1.0;
}

namespace
{
// The substituted value of the element's own attribute, empty when absent.
std::string ReadConnectorAttribute(const BasicShared& holder, const XmlNode* element, std::string_view name)
{
    // No fallback is passed, so a connection declared in a style is not picked up.
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    return attribute != nullptr ? holder.ReplaceConstants(ValueOf(attribute)) : std::string();
}
} // namespace

// Both output strings are assigned before any check, so they are overwritten even when the result
// is null or an exception is thrown. The tests look at substituted values: an attribute whose
// constant is empty counts as absent. Neither attribute gives null, one alone throws, and both
// together must name a known source.
DeclarativeUI::Signals* BasicShared::ReadSignalConnector(const XmlNode* element, std::string& signalName,
                                                         std::string& sourceName)
{
    signalName = ReadConnectorAttribute(*this, element, "signal");
    sourceName = ReadConnectorAttribute(*this, element, "src");
    const std::string elementName(NameOf(element));
    if (signalName.empty() && sourceName.empty())
        return nullptr;
    if (sourceName.empty())
        CORVELL_THROW(elementName + ": can't have attribute signal without attribute src.");
    if (signalName.empty())
        CORVELL_THROW(elementName + ": can't have attribute src without attribute signal.");
    DeclarativeUI::Signals* source = GetSignalSource(sourceName);
    if (source == nullptr)
        CORVELL_THROW(elementName + ": Connector src (" + sourceName + ") not found on component or listener");
    return source;
}

// Follows the same rules as ReadSignalConnector, with "dest" in the place of "src". Only the
// target object is resolved here; the slot text is handed back without checking that the target
// has such a slot.
DeclarativeUI::Slots* BasicShared::ReadSlotConnector(const XmlNode* element, std::string& slotCall,
                                                     std::string& targetName)
{
    targetName = ReadConnectorAttribute(*this, element, "dest");
    slotCall = ReadConnectorAttribute(*this, element, "slot");
    const std::string elementName(NameOf(element));
    if (targetName.empty() && slotCall.empty())
        return nullptr;
    if (slotCall.empty())
        CORVELL_THROW(elementName + ": can't have attribute dest without attribute slot.");
    if (targetName.empty())
        CORVELL_THROW(elementName + ": can't have attribute slot without attribute dest.");
    DeclarativeUI::Slots* target = GetSlotTarget(targetName);
    if (target == nullptr)
        CORVELL_THROW(elementName + ": Connector dest (" + targetName + ") not found on component or listener");
    return target;
}

} // namespace Corvell::JuceCorvellLib
