#pragma once

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/ConstantSubstitution.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class Signals;
class Slots;
} // namespace DeclarativeUI

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

/** Colour constants of the GUI XML: name to 32-bit ARGB, ordered, looked up by view. */
using ColourConstants = std::map<std::string, std::uint32_t, std::less<>>;

/** The constants holder of every GUI and controller-screen build.

    It carries the text, colour and numeric constants that attribute values may name, and
    reads attributes with them. Subclasses (the editor's build state, the controller screens'
    state) resolve the names that signal connections use.
    @code
    BasicShared shared;
    shared.mTextConstants["skin"] = "dark";
    auto image = shared.GetRequiredStringAttribute("image", node, style, "knob");
    @endcode
    UI thread only: the tables are not locked.
*/
class BasicShared
{
public:
    BasicShared();
    virtual ~BasicShared();

    /** The signal interface of the object named `name`, or null (the base knows no names). */
    virtual DeclarativeUI::Signals* GetSignalSource(const std::string& name);
    /** The slot interface of the object named `name`, or null (the base knows no names). */
    virtual DeclarativeUI::Slots* GetSlotTarget(const std::string& name);

    /** `text` with the text constants put in, in the mode mReferenceSyntax selects. */
    std::string ReplaceConstants(std::string_view text) const;

    /** The substituted value of the attribute (element first, then fallback); fails when absent. */
    std::string GetRequiredStringAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                                           std::string_view context) const;
    /** The substituted value of the attribute, or `defaultValue` as given when absent. */
    std::string GetOptionalStringAttribute(std::string_view name, const XmlNode* element, const XmlNode* fallback,
                                           std::string_view defaultValue) const;

    /** False only when the numeric constant "IS_USING_PLAYLISTS" exists and is not 1. */
    bool IsUsingPlaylists() const;

    /** Reads "signal" and "src" of `element`: the source's signal interface, or null when the
        element declares no signal connection. */
    DeclarativeUI::Signals* ReadSignalConnector(const XmlNode* element, std::string& signalName,
                                                std::string& sourceName);
    /** Reads "dest" and "slot" of `element`: the target's slot interface, or null when the
        element declares no slot connection. */
    DeclarativeUI::Slots* ReadSlotConnector(const XmlNode* element, std::string& slotCall, std::string& targetName);

    TextConstants mTextConstants;
    ColourConstants mColourConstants;
    NumericConstantsHash mNumericConstants;
    /** True: ${name} references; false: plain constant names. */
    bool mReferenceSyntax = false;
    /** With plain names: names are replaced wherever they start, in one pass that does not
        search the inserted values again, and a result longer than kMaxSinglePassText fails.
        Outside input (controller screen descriptions) is read this way. */
    bool mSinglePassNames = false;
    static constexpr std::size_t kMaxSinglePassText = 65536;
};

} // namespace Corvell::JuceCorvellLib
