/*
 * Turns a node's placement attributes into a position beside a reference component. Parsing fills
 * pixel coordinates or an alignment code with padding, FindReference looks up mReferenceName,
 * which the caller must set, and InitRefPosition computes pixels and replaces them with fractions
 * of the parent's size. The steps run in that order, with the placed component already sized and
 * added to its parent. In mX and mY, -1 means not set; kNoAlignment means that the coordinates
 * decide. Malformed alignment text, a reference that is not found and a final position outside the
 * parent throw.
 */
#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void ThrowBadAlignment(std::string_view text)
{
    CORVELL_THROW("bad alignment syntax for reference position: \"" + std::string(text) + "\"");
}

std::string PrintFloat(float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return text;
}

// Depth-first search in child order: a child is tested before its own descendants, and its whole
// branch before the next sibling, so the first of several equal names wins. The root itself is not
// tested.
juce::Component* FindByName(juce::Component& root, const juce::String& name)
{
    for (juce::Component* child : root.getChildren())
    {
        if (child->getName() == name)
            return child;
        if (juce::Component* found = FindByName(*child, name))
            return found;
    }
    return nullptr;
}
} // namespace

float ComponentScaleFactor(const juce::Component& component)
{
    const auto* smart = dynamic_cast<const SmartComponent*>(&component);
    return smart != nullptr ? smart->GetScaleFactor() : 1.0f;
}

// The new name wins wherever it is found, even in the style while the old name stands on the node;
// the old one is then ignored without a warning. Callers read the value through the returned
// attribute's name, so the same code serves both names.
std::pair<const XmlAttribute*, bool> ReferencePosition::ReplaceOldAttributes(const XmlNode& node, const XmlNode* style,
                                                                            const std::string& componentName,
                                                                            std::string_view oldName,
                                                                            std::string_view newName)
{
    if (const XmlAttribute* current = FindAttributeNode(newName, &node, style))
        return { current, false };
    const XmlAttribute* old = FindAttributeNode(oldName, &node, style);
    if (old != nullptr)
        CLog::Log("gui", kLogWarning, "Old xml parameter used for component ", componentName, ": replace ", oldName,
                  " by ", newName);
    return { old, old != nullptr };
}

// Vertical codes fill the low three bits (1 to 4) and horizontal codes the next three (8 to 32),
// so one of each can be combined with OR. Only a capital 'O' means outside; every other second
// character selects the inside code.
std::int32_t ReferencePosition::ParseAlignmentLetter(char letter, char next)
{
    const bool outside = next == 'O';
    switch (letter)
    {
        case 'T': return outside ? 1 : 2;
        case 'B': return outside ? 3 : 4;
        case 'L': return outside ? 8 : 16;
        case 'R': return outside ? 32 : 24;
        default: ThrowBadAlignment(std::string { letter, next });
    }
}

// For example "C" gives 0, "TO" gives 1, "CLO" gives 8 and "BORO" gives 3 | 32 = 35. A missing
// horizontal part means centred, while a letter without its second character throws.
std::int32_t ReferencePosition::ParseAlignment(std::string_view text)
{
    const std::size_t n = text.size();
    if (n == 0)
        ThrowBadAlignment(text);
    if (text == "0")
        return kNoAlignment;
    std::int32_t code = 0;
    std::size_t next = 1;
    if (text[0] != 'C')
    {
        if (n == 1)
            ThrowBadAlignment(text);
        code = ParseAlignmentLetter(text[0], text[1]);
        next = 2;
    }
    if (next >= n || text[next] == 'C')
        return code;
    if (next + 1 >= n)
        ThrowBadAlignment(text);
    return code | ParseAlignmentLetter(text[next], text[next + 1]);
}

void ReferencePosition::ParseRefPositionAttributes(const XmlNode& node, const XmlNode* style,
                                                   const std::string& componentName, const SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    // The old relative forms select centring; their rounded value is kept as the padding.
    const auto readRelative = [&](std::string_view oldName, std::int32_t& padding) {
        if (FindAttributeNode(oldName, &node, style) == nullptr)
            return;
        const double value = GetAttribute<double>(oldName, &node, style, 0.0, constants,
                                                  std::numeric_limits<double>::max());
        // Rounded and saturated; a value that is not a number ("0/0") is no padding.
        padding = XMLUtilsInternal::TruncateToInt32(std::round(value));
        CLog::Log("gui", kLogWarning, "Old xml parameter used for component ", componentName, ": replace ", oldName,
                  " by alignment and padding.");
        mAlignment = 0;
    };
    const auto readCoordinate = [&](std::string_view oldName, std::string_view newName, float& coordinate) {
        const auto [attribute, old] = ReplaceOldAttributes(node, style, componentName, oldName, newName);
        if (attribute != nullptr)
            coordinate = GetAttribute<float>(NameOf(attribute), &node, style, coordinate, constants,
                                             std::numeric_limits<float>::max());
    };

    readRelative("custom-comp-x-rel", mHorizontalPadding);
    readCoordinate("custom-comp-x", "rf-x", mX);
    readRelative("custom-comp-y-rel", mVerticalPadding);
    readCoordinate("custom-comp-y", "rf-y", mY);

    // Read after the coordinates because it overrides and checks them: an alignment replaces the
    // code and padding left by the old relative attributes, and is refused beside a coordinate
    // other than -1. The text "0" gives kNoAlignment, so it may stand beside rf-x and rf-y.
    if (const auto [alignment, old] = ReplaceOldAttributes(node, style, componentName, "custom-comp-placement",
                                                           "rf-alignment");
        alignment != nullptr)
    {
        mAlignment = ParseAlignment(shared.ReplaceConstants(ValueOf(alignment)));
        if (mAlignment != kNoAlignment && (mX != -1.0f || mY != -1.0f))
            CORVELL_THROW(componentName + " : " + "rf-alignment" + " is not compatible with rf-{x|y}[-rel]");
        const auto [padding, oldPadding] = ReplaceOldAttributes(node, style, componentName, "padding-around-comp",
                                                                "rf-padding-alignment");
        if (padding != nullptr)
            mHorizontalPadding = mVerticalPadding
                = GetAttribute<int>(NameOf(padding), &node, style, 0, constants, kMaxInt);
        else
            mHorizontalPadding = mVerticalPadding = 0;
    }

    const auto [change, oldChange] = ReplaceOldAttributes(node, style, componentName, "change-comp-pos",
                                                          "rf-change-comp-pos");
    mChangeComponentPosition = change == nullptr
                               || GetBoolAttributeOrDefault(NameOf(change), &node, style, true, constants);
}

void ReferencePosition::FindReference(juce::Component& root)
{
    mReference = FindByName(root, juce::String(mReferenceName));
    if (mReference == nullptr)
        CORVELL_THROW("The parent reference component " + mReferenceName + " has not been found.");
}

void ReferencePosition::InitRefPosition(juce::Component& placed)
{
    juce::Component* parent = placed.getParentComponent();
    if (mReference == nullptr || parent == nullptr)
        return;
    // The reference need not be a sibling: its top-left corner is converted into the parent's
    // coordinates, which all later arithmetic uses.
    const juce::Point<int> origin = parent->getLocalPoint(mReference, juce::Point<int>());
    if (mAlignment == kNoAlignment)
    {
        // With neither coordinate given, the component goes directly above the reference, left
        // edges aligned: a reference at y 120 and a height of 50 give y 70. One coordinate alone
        // is not enough, as the other stays -1 and is refused below.
        if (mX == -1.0f && mY == -1.0f)
        {
            mX = static_cast<float>(origin.x);
            mY = static_cast<float>(origin.y - placed.getHeight());
        }
        else
            mFixedPosition = true;
    }
    else
        ComputeRefBounds(placed);

    const std::string referenceName = mReference->getName().toStdString();
    if (mX < 0.0f)
        CORVELL_THROW("Component not well positionned - x:" + PrintFloat(mX));
    if (static_cast<float>(placed.getWidth()) + mX > static_cast<float>(parent->getWidth()))
        CORVELL_THROW("Component too large - x:" + PrintFloat(mX) + " w:" + std::to_string(placed.getWidth())
                      + " pw:" + std::to_string(parent->getWidth()) + " for component " + referenceName);
    if (mY < 0.0f)
        CORVELL_THROW("Component not well positionned - y:" + PrintFloat(mY));
    if (static_cast<float>(placed.getHeight()) + mY > static_cast<float>(parent->getHeight()))
        CORVELL_THROW("Component too high - y:" + PrintFloat(mY) + " h:" + std::to_string(placed.getHeight())
                      + " ph:" + std::to_string(parent->getHeight()) + " for component " + referenceName);
    // The checks above leave a zero-sized parent only for a zero-sized component at 0.
    mX = parent->getWidth() > 0 ? mX / static_cast<float>(parent->getWidth()) : 0.0f;
    // From here on the fields hold fractions: y 70 in a parent 280 high becomes 0.25. Without an
    // alignment, a second call would take them for pixels.
    mY = parent->getHeight() > 0 ? mY / static_cast<float>(parent->getHeight()) : 0.0f;
}

void ReferencePosition::ComputeRefBounds(juce::Component& placed)
{
    juce::Component* parent = placed.getParentComponent();
    if (mReference == nullptr || parent == nullptr)
        return;
    const juce::Point<int> p = parent->getLocalPoint(mReference, juce::Point<int>());
    const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    const float rw = static_cast<float>(mReference->getWidth()), rh = static_cast<float>(mReference->getHeight());
    const float cw = static_cast<float>(placed.getWidth()), ch = static_cast<float>(placed.getHeight());
    const float scale = ComponentScaleFactor(placed);
    const float padX = scale * static_cast<float>(mHorizontalPadding);
    const float padY = scale * static_cast<float>(mVerticalPadding);

    float y = 0.0f;
    // Padding is added where the component is anchored by its bottom edge and subtracted where it
    // is anchored by its top edge. With the reference at y 50, 20 high, code 3 and padding 5 give
    // 50 + 20 - 5 = 65, an overlap of 5; a negative padding leaves a gap. Centring ignores
    // padding.
    switch (mAlignment & 7)
    {
        case 1: y = py - ch + padY; break;
        case 2: y = py + rh - ch + padY; break;
        case 3: y = py + rh - padY; break;
        case 4: y = py - padY; break;
        default: y = py + rh * 0.5f - ch * 0.5f; break;
    }
    float x = 0.0f;
    // The mask 56 keeps bits 8, 16 and 32; 24 is a code of its own, not 8 and 16 combined. For a
    // reference at x 100, 80 wide, and a component 120 wide, code 0 gives 100 + 40 - 60 = 80.
    switch (mAlignment & 56)
    {
        case 8: x = px - cw + padX; break;
        case 16: x = px + rw - cw + padX; break;
        case 24: x = px - padX; break;
        case 32: x = px + rw - padX; break;
        default: x = px + rw * 0.5f - cw * 0.5f; break;
    }
    // A component larger than its parent cannot be clamped into it: the result is 0 or negative,
    // and InitRefPosition then throws.
    mY = y < 0.0f ? 0.0f : std::min(y, static_cast<float>(parent->getHeight()) - ch);
    mX = x < 0.0f ? 0.0f : std::min(x, static_cast<float>(parent->getWidth()) - cw);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
