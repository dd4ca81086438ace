/*
 * Attaches tutorial zones to components of the view and writes the result back into the tutorial's
 * text. AssignZoneParents picks a parent and an offset for zones that have no parent component
 * yet, and RewriteZoneElements then puts those values into the matching "<zone " elements. The two
 * share only the zones: a set parentComponent beside an empty parent name marks a zone whose
 * element is to be rewritten. Assignment therefore has to run first, and the zones must stand in
 * the same order as their elements.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoZonePlacement.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

// The trailing space keeps longer element names such as "<zones" from matching.
constexpr std::string_view kZoneOpen = "<zone ";

/** The tutorial overlay places a zone from the same point: the parent's position taken in the
    parent's own coordinates, so that position counts twice. */
float ReferenceY(const juce::Component& root, const juce::Component& parent)
{
    // A parent lying directly in the root at y 40 gives 80: its 40 is read as a point inside it
    // and then moved by its position again.
    return root.getLocalPoint(&parent, parent.getPosition().toFloat()).y;
}

// Rounds toward zero on both sides of the reference: with a reference of 80 and a scale of 1.5, a
// display y of 130 gives 33 and one of 30 gives -33.
std::int32_t OffsetInFileUnits(float displayY, float referenceY, float scale)
{
    const double offset = std::trunc((static_cast<double>(displayY) - referenceY) / scale);
    // NaN would slip through both comparisons below, and converting it to an integer is undefined.
    if (!std::isfinite(offset))
        return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(offset > kMax ? kMax : (offset < kMin ? kMin : offset));
}

// The toolbar is tested first, so it wins where both tests hold. A zone that meets neither goes to
// the main viewport; if that is null, the zone stays unattached. The caller has already ruled out
// a null root.
juce::Component* ChooseLayoutParent(const TutoZone& zone, const ZoneParentLayout& layout, float margin)
{
    const auto dy = static_cast<float>(zone.displayArea.getY());
    const auto dh = static_cast<float>(zone.displayArea.getHeight());
    if (layout.toolbar != nullptr)
    {
        const juce::Rectangle<int> bounds = layout.toolbar->getBoundsInParent();
        // Only the zone's top edge counts: a toolbar at y 0 with height 60 takes the zones that
        // start at 30 or above.
        if (dy <= 0.5f * static_cast<float>(bounds.getY() + bounds.getHeight()))
            return layout.toolbar;
    }
    if (layout.bottomToolbar != nullptr)
    {
        const auto bottomHeight = static_cast<float>(layout.bottomToolbar->getBoundsInParent().getHeight());
        const auto rootBottom = static_cast<float>(layout.root->getY() + layout.root->getHeight());
        // With a bottom toolbar 40 high, a margin of 10 and the root's bottom at 800, a zone may
        // be at most 50 high and must end at 750 or lower down.
        if (dh <= bottomHeight + margin && dy + dh >= rootBottom - (bottomHeight + margin))
            return layout.bottomToolbar;
    }
    return layout.mainViewport;
}

// Single quotes can stay, since the result is placed between double quotes.
std::string Escaped(std::string_view value)
{
    std::string text;
    for (const char c : value)
        switch (c)
        {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            default: text += c;
        }
    return text;
}

/** The start tag's attributes, each with its text as written. */
struct TagAttributes
{
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t end = std::string::npos; // position of the tag's '>'
    bool selfClosing = false;
};

/** Reads the start tag at `position`; `end` stays npos when it is not well formed. */

TagAttributes ReadStartTag(const std::string& text, std::size_t position)
{
    TagAttributes tag;
    std::size_t p = position + kZoneOpen.size();
    while (p < text.size())
    {
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
            ++p;
        if (p >= text.size())
            return tag;
        // Tested only between attributes, so a '>' or '/' inside a quoted value does not end the
        // tag.
        if (text[p] == '>' || (text[p] == '/' && p + 1 < text.size() && text[p + 1] == '>'))
        {
            tag.selfClosing = text[p] == '/';
            tag.end = tag.selfClosing ? p + 1 : p;
            return tag;
        }
        const std::size_t nameStart = p;
        while (p < text.size() && text[p] != '=' && text[p] != '>' && text[p] != '/' &&
               !std::isspace(static_cast<unsigned char>(text[p])))
            ++p;
        const std::string name = text.substr(nameStart, p - nameStart);
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
            ++p;
        if (p >= text.size() || text[p] != '=' || name.empty())
            return tag; // not well formed: left alone
        ++p;
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
            ++p;
        if (p >= text.size() || (text[p] != '"' && text[p] != '\''))
            return tag;
        const char quote = text[p];
        const std::size_t close = text.find(quote, p + 1);
        if (close == std::string::npos)
            return tag;
        // Name, equals sign and quotes are kept as one piece, which can be written back without
        // escaping it a second time.
        tag.attributes.emplace_back(name, text.substr(nameStart, close + 1 - nameStart));
        p = close + 1;
    }
    return tag;
}

// These names are written from the zone itself; copying the old ones too would repeat attributes
// within one tag, which XML forbids.
bool IsWrittenAttribute(const std::string& name)
{
    for (const char* written : { "x", "y", "w", "h", "id", "parent", "offset-y" })
        if (name == written)
            return true;
    return false;
}

} // namespace

void AssignZoneParents(std::vector<TutoZone>& zones, const ZoneParentLayout& layout)
{
    if (layout.root == nullptr)
        return;
    float scale = layout.root->GetScaleFactor();
    if (!(scale > 0.0f))
        scale = 1.0f; // a broken scale must not turn every offset into a division by zero
    // Ten file units, expressed in the display units that the zone and component bounds use.
    const float margin = scale * 10.0f;
    for (TutoZone& zone : zones)
    {
        // A zone attached earlier keeps its parent and offset, even if the components have moved
        // since.
        if (zone.parentComponent != nullptr)
            continue;
        // A parent name that is not found leaves the zone unattached and its offset untouched;
        // there is no fallback to the layout.
        if (!zone.parent.empty())
            zone.parentComponent = layout.root->FindChildComponent(zone.parent, true);
        else
            zone.parentComponent = ChooseLayoutParent(zone, layout, margin);
        if (zone.parentComponent != nullptr)
            zone.offsetY = OffsetInFileUnits(static_cast<float>(zone.displayArea.getY()),
                                             ReferenceY(*layout.root, *zone.parentComponent), scale);
    }
}

void RewriteZoneElements(std::string& text, std::size_t start, const std::vector<TutoZone>& zones)
{
    if (text.empty())
        return;
    std::size_t q = text.find(kZoneOpen, start);
    for (const TutoZone& zone : zones)
    {
        if (q == std::string::npos)
            return;
        if (zone.parentComponent != nullptr && zone.parent.empty())
        {
            const TagAttributes tag = ReadStartTag(text, q);
            if (tag.end != std::string::npos)
            {
                const juce::Rectangle<int>& area = zone.area;
                std::string element = "<zone x=\"" + std::to_string(area.getX()) + "\" y=\"" + std::to_string(area.getY()) +
                                      "\" w=\"" + std::to_string(area.getWidth()) + "\" h=\"" +
                                      std::to_string(area.getHeight()) + "\" id=\"" + Escaped(zone.id) + "\" parent=\"" +
                                      Escaped(zone.parentComponent->getName().toStdString()) + "\" offset-y=\"" +
                                      std::to_string(zone.offsetY) + "\"";
                // What the editor does not model ("hide", ...) stays with the zone.
                for (const auto& [name, written] : tag.attributes)
                    if (!IsWrittenAttribute(name))
                        element += " " + written;
                // A zone with content keeps its content and end tag: only the start tag changes.
                element += tag.selfClosing ? " /" : "";
                // Up to the '>', which stays.
                text.replace(q, tag.end - q, element);
            }
        }
        // Advances once per zone, rewritten or not, which keeps the k-th zone on the k-th element.
        // The new text starts with the same "<zone ", so q still fits, and a '<' in the id or
        // parent name was escaped and cannot pass for another zone.
        q = text.find(kZoneOpen, q + kZoneOpen.size());
    }
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
