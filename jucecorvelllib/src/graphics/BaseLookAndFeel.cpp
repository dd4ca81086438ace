/*
 * Holds the named constants of a look-and-feel and draws glowing strokes. The constructors
 * register the permitted names with their defaults, or take over another look-and-feel's values,
 * and InitFromXML then overwrites registered entries from the XML. Registration has to come first,
 * because both the reader and the getters reject a name that is not in the maps. The glow is built
 * from a few translucent strokes laid over each other rather than from a blur.
 */
#include "jucecorvelllib/src/graphics/BaseLookAndFeel.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{

std::string ValueOf(const XmlNode* node, const char* name)
{
    const XmlAttribute* attribute = node->first_attribute(name);
    if (attribute == nullptr)
        CORVELL_THROW(std::string("[XML] Missing attribute ") + name + " in LookAndFeel node " + node->name());
    return std::string(attribute->value(), attribute->value_size());
}

// Accepts the text only if the number uses all of it: "3.5" gives 3.5, while "3px", " 3" and an
// empty text throw. The decimal separator is a point whatever the locale.
float DecimalValue(const std::string& text, const std::string& name)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end)
        CORVELL_THROW("Attribute " + name + " has no decimal value: " + text);
    return value;
}

// The glow's strokes, widest and faintest first: width and alpha as fractions of the
// radius and of the colour's alpha.
struct GlowStroke
{
    float mWidth;
    float mAlpha;
};
constexpr std::array kGlowStrokes {
    GlowStroke { 1.0f, 0.02f },
    GlowStroke { 0.8f, 0.04f },
    GlowStroke { 0.65f, 0.06f },
    GlowStroke { 0.4f, 0.1f },
};

} // namespace

// Registers the names that may be set. A name listed twice in a table keeps its first value, since
// emplace does not overwrite.
BaseLookAndFeel::BaseLookAndFeel(std::string name) : mName(std::move(name))
{
    for (const LookAndFeelConstantDefault& constant : kLookAndFeelConstantDefaults)
        mConstants.emplace(constant.name, constant.value);
    for (const std::string_view text : kLookAndFeelStringNames)
        mStrings.emplace(text, std::string());
}

// The delegated constructor has already registered the defaults, so a source that is a plain
// toolkit look-and-feel leaves them in place.
BaseLookAndFeel::BaseLookAndFeel(std::string name, const juce::LookAndFeel& source) : BaseLookAndFeel(std::move(name))
{
    for (const int id : kLookAndFeelCopiedColourIds)
        setColour(id, source.isColourSpecified(id) ? source.findColour(id) : juce::Colours::black);
    if (const auto* base = dynamic_cast<const BaseLookAndFeel*>(&source))
    {
        // The maps are replaced whole, so the names that may be set become those of the source.
        // The name and the scale factor are not taken over.
        mConstants = base->mConstants;
        mStrings = base->mStrings;
        mDefaultToggleButton = base->mDefaultToggleButton;
    }
}

// Nodes take effect in document order, so the last of two settings for one name wins. An exception
// part way through leaves the earlier nodes applied. A null root changes nothing and returns
// false.
bool BaseLookAndFeel::InitFromXML(const XmlNode* root)
{
    if (root == nullptr)
        return false;
    for (const XmlNode* node = root->first_node(); node != nullptr; node = node->next_sibling())
    {
        const std::string nodeName(node->name(), node->name_size());
        if (nodeName == "constants")
        {
            const std::string name = ValueOf(node, "name");
            // Looked up with find because operator[] would silently register a misspelt name.
            const auto found = mConstants.find(name);
            if (found == mConstants.end())
                CORVELL_THROW("Attribute " + name + " not initialized on lookandfeel CTOR");
            found->second = DecimalValue(ValueOf(node, "value"), name);
        }
        else if (nodeName == "string")
        {
            const std::string name = ValueOf(node, "name");
            const auto found = mStrings.find(name);
            if (found == mStrings.end())
                CORVELL_THROW("Attribute " + name + " not initialized on lookandfeel <string>");
            found->second = ValueOf(node, "value");
        }
        else if (nodeName == "user_togglebutton")
            mDefaultToggleButton = false;
        else
            CORVELL_THROW("[XML] Invalid Node in LookAndFeel: " + nodeName);
    }
    return true;
}

float BaseLookAndFeel::GetConstant(const std::string& name) const
{
    return mConstants.at(name);
}

void BaseLookAndFeel::DrawGlowingPath(juce::Graphics& g, const juce::Path& path, float thickness, float glowSize,
                                      juce::Colour colour)
{
    // The glow goes down first so that the solid stroke lies on top of it.
    DrawGlow(g, path, glowSize, colour);
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void BaseLookAndFeel::DrawGlow(juce::Graphics& g, const juce::Path& path, float radius, juce::Colour colour)
{
    // A stroke wider than anything on screen, or not a number, draws nothing useful.
    if (!std::isfinite(radius) || radius <= 0.0f)
        return;
    for (const GlowStroke& stroke : kGlowStrokes)
    {
        // For an opaque colour and radius 10, the first stroke is 10 wide with alpha 5 (5.1
        // rounded) and the last 4 wide with alpha 26. The strokes overlap towards the middle of
        // the path, where their alphas build up.
        const long alpha = std::min(255L, std::lround(static_cast<float>(colour.getAlpha()) * stroke.mAlpha));
        g.setColour(colour.withAlpha(static_cast<std::uint8_t>(alpha)));
        g.strokePath(path, juce::PathStrokeType(radius * stroke.mWidth, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }
}

// The reference points into the map, so a later InitFromXML that sets this name changes the text
// seen through it.
const std::string& BaseLookAndFeel::GetStringConstant(const std::string& name) const
{
    return mStrings.at(name);
}

} // namespace Corvell::JuceCorvellLib
