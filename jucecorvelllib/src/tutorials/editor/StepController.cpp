/*
 * Reads one "screen" element into editable lists and writes them back into the same element.
 * SetPreset and SetTitle change model and attribute together, while edits of the public lists
 * reach the XML only through WriteComponentsAndListeners, which rebuilds the signal, body and zone
 * children. Zones are read in unscaled units and written back from their scaled displayArea. New
 * text is stored in the document's pool, so the document passed to a write must be the one that
 * holds the element.
 */
#include "jucecorvelllib/src/tutorials/editor/StepController.h"

#include "basictools/constants/TutorialSlots.h"
#include "basictools/constants/TutorialTextStyles.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string_view>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

using xml_tools::Attribute;
using xml_tools::Document;
using xml_tools::Element;

// rapidxml values need not end in a zero, so the size goes with the pointer. The view is valid
// only while the document's text lives, and `attribute` must not be null.
std::string_view ValueOf(const Attribute* attribute)
{
    return { attribute->value(), attribute->value_size() };
}

std::string_view NameOf(const Element* element)
{
    return { element->name(), element->name_size() };
}

/** Keeps empty items: "a;;b" is three names, "" is one empty name. */
std::vector<std::string> SplitNames(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true)
    {
        // Traced for "a;;b": ';' at 1 gives "a", ';' at 2 gives "", then none is found from 3 and
        // the rest, "b", ends the loop. After a trailing ';' start equals the size, which substr
        // still accepts, giving a last empty name.
        const std::size_t end = text.find(';', start);
        names.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

// Drops empty names, so it does not exactly undo SplitNames: {"a", "", "b"} gives "a;b" and {""}
// gives "".
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
    {
        if (name.empty())
            continue;
        if (!joined.empty())
            joined += ';';
        joined += name;
    }
    return joined;
}

// Collects the matches first, so that RemoveChildrenNamed can unlink them without breaking the
// walk along the siblings.
std::vector<Element*> ChildrenNamed(Element* element, std::string_view name)
{
    std::vector<Element*> children;
    for (Element* child = element->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && NameOf(child) == name)
            children.push_back(child);
    return children;
}

void RemoveChildrenNamed(Element* element, std::string_view name)
{
    for (Element* child : ChildrenNamed(element, name))
        element->remove_node(child);
}

// rapidxml nodes and attributes keep pointers, not copies, so names and values must live in the
// document's pool. An empty view must still point at terminated text, because rapidxml measures a
// source of size zero itself.
const char* Copy(Document& document, std::string_view text)
{
    return document.allocate_string(text.data(), text.size());
}

Attribute* MakeAttribute(Document& document, std::string_view name, std::string_view value)
{
    return document.allocate_attribute(Copy(document, name), Copy(document, value), name.size(), value.size());
}

void SetValue(Document& document, Attribute& attribute, std::string_view value)
{
    attribute.value(Copy(document, value), value.size());
}

/** Sets an existing attribute (even to ""), or adds a non-empty one in front of "text". */
void WriteNamesAttribute(Document& document, Element& element, std::string_view name, const std::string& joined)
{
    if (Attribute* existing = xml_tools::FindAttribute(&element, name))
    {
        SetValue(document, *existing, joined);
        return;
    }
    if (joined.empty())
        return;
    Attribute* attribute = MakeAttribute(document, name, joined);
    if (Attribute* text = xml_tools::FindAttribute(&element, "text"))
        element.insert_attribute(text, attribute);
    else
        element.append_attribute(attribute);
}

Element* AppendElement(Document& document, Element& parent, std::string_view name)
{
    Element* child = document.allocate_node(rapidxml::node_element, Copy(document, name), nullptr, name.size());
    parent.append_node(child);
    return child;
}

void LogWarning(const std::string& text)
{
    CLog::Log("gui", kLogWarning, text);
}

} // namespace

StepController::StepController(std::int32_t stepNumber, Element* element, const DeclarativeUI::SmartComponent* zonePicker)
    : mStepNumber(stepNumber), mElement(element), mZonePicker(zonePicker)
{
    if (const Attribute* listeners = xml_tools::FindAttribute(element, "listeners"))
        mListeners = SplitNames(ValueOf(listeners));
    if (const Attribute* components = xml_tools::FindAttribute(element, "components"))
        mComponents = SplitNames(ValueOf(components));
    if (const Attribute* focus = xml_tools::FindAttribute(element, "focus"))
    {
        // Old files named the shown components "focus": with a condition they were listened to.
        const Attribute* cond = xml_tools::FindAttribute(element, "cond");
        // Overrides the lists read above: without "cond" the names replace the components, with
        // cond="next" the listeners, and with cond="" neither list changes.
        if (cond == nullptr)
            mComponents = SplitNames(ValueOf(focus));
        else if (cond->value_size() != 0)
            mListeners = SplitNames(ValueOf(focus));
    }
    if (Attribute* text = xml_tools::FindAttribute(element, "text"))
    {
        // If the attribute stayed, a write would add the same text as a "body" child and the next
        // read would list it twice.
        mTexts.push_back({ std::string(ValueOf(text)), kTutoStyleBody });
        element->remove_attribute(text);
    }
    if (const Attribute* title = xml_tools::FindAttribute(element, "title"))
        mTitle = ValueOf(title);
    if (const Attribute* preset = xml_tools::FindAttribute(element, "preset"))
        mPreset = ValueOf(preset);

    for (Element* body : ChildrenNamed(element, "body"))
    {
        const Attribute* style = xml_tools::FindAttribute(body, "style");
        if (style == nullptr)
            continue;
        const auto number = TutorialTextStyleNumberByName.Lookup(ValueOf(style));
        if (!number)
        {
            LogWarning("[StepController::StepController] Style not found : " + std::string(ValueOf(style)));
            continue;
        }
        // An image keeps its path in the same field as other texts; the write chooses the
        // attribute by style again.
        const Attribute* content = xml_tools::FindAttribute(body, *number == kTutoStyleImage ? "path" : "text");
        if (content != nullptr)
            mTexts.push_back({ std::string(ValueOf(content)), *number });
    }

    for (Element* zoneElement : ChildrenNamed(element, "zone"))
    {
        const Attribute* x = xml_tools::FindAttribute(zoneElement, "x");
        const Attribute* y = xml_tools::FindAttribute(zoneElement, "y");
        const Attribute* w = xml_tools::FindAttribute(zoneElement, "w");
        const Attribute* h = xml_tools::FindAttribute(zoneElement, "h");
        if (x == nullptr || y == nullptr || w == nullptr || h == nullptr)
            continue;
        TutoZone zone;
        zone.area = { std::stoi(std::string(ValueOf(x))), std::stoi(std::string(ValueOf(y))),
                      std::stoi(std::string(ValueOf(w))), std::stoi(std::string(ValueOf(h))) };
        if (const Attribute* id = xml_tools::FindAttribute(zoneElement, "id"))
            zone.id = ValueOf(id);
        if (const Attribute* parent = xml_tools::FindAttribute(zoneElement, "parent"))
        {
            zone.parent = ValueOf(parent);
            if (const Attribute* offset = xml_tools::FindAttribute(zoneElement, "offset-y"))
                zone.offsetY = std::stoi(std::string(ValueOf(offset)));
        }
        // Keyed by the id and area as read, because the write discards the old zone elements and
        // needs another way to find these attributes.
        ZoneExtras extras { zone.id, zone.area, {} };
        for (const Attribute* attribute = zoneElement->first_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
        {
            const std::string_view name(attribute->name(), attribute->name_size());
            // These are the names TutoZone holds and the write emits itself. An attribute newly
            // added to both must be listed here too, or it would be written twice.
            if (name != "x" && name != "y" && name != "w" && name != "h" && name != "id" && name != "parent" &&
                name != "offset-y")
                extras.attributes.emplace_back(name, ValueOf(attribute));
        }
        if (!extras.attributes.empty())
            mZoneExtras.push_back(std::move(extras));
        mZones.push_back(std::move(zone));
    }
    // The write converts displayArea back, so each zone needs one from the start. At scale 2 the
    // area {10, 20, 30, 40} becomes {20, 40, 60, 80}.
    const float scale = ScaleFactor();
    for (TutoZone& zone : mZones)
        TutoZone::UpdateDisplayArea(zone, scale);

    for (Element* signal : ChildrenNamed(element, "signal"))
    {
        const Attribute* dest = xml_tools::FindAttribute(signal, "dest");
        const Attribute* slot = xml_tools::FindAttribute(signal, "slot");
        if (dest == nullptr || slot == nullptr)
            continue;
        const auto number = TutorialSlotNumberByName.Lookup(ValueOf(slot));
        if (!number)
        {
            LogWarning("[StepController::StepController] slot not found : " + std::string(ValueOf(slot)));
            continue;
        }
        // Keyed by component name: of two signals with the same "dest" the later one wins, and the
        // write emits one child.
        mSwitchSlots[std::string(ValueOf(dest))] = *number;
    }
}

StepController::StepController(std::int32_t stepNumber, Document& document, const DeclarativeUI::SmartComponent* zonePicker)
    : mStepNumber(stepNumber), mZonePicker(zonePicker), mTitle("No Title")
{
    // The literal "screen" outlives the document and needs no copy. The empty "components"
    // attribute is made now so that a later write fills it in place, ahead of "title".
    mElement = document.allocate_node(rapidxml::node_element, "screen");
    mElement->append_attribute(MakeAttribute(document, "cond", "next"));
    mElement->append_attribute(MakeAttribute(document, "components", ""));
    mElement->append_attribute(MakeAttribute(document, "title", mTitle));
}

void StepController::SetPreset(const std::string& preset, Document& document)
{
    // Without an element nothing changes, not even mPreset; SetTitle still keeps the title in
    // memory in that case.
    if (mElement == nullptr)
        return;
    mPreset = preset;
    SetScreenAttribute(document, "preset", preset);
}

void StepController::SetTitle(const std::string& title, Document& document)
{
    mTitle = title;
    if (mElement != nullptr)
        SetScreenAttribute(document, "title", title);
}

// Needs a non-null mElement, which both callers check. Clearing a value leaves the attribute as
// "".
void StepController::SetScreenAttribute(Document& document, std::string_view name, const std::string& value)
{
    if (Attribute* existing = xml_tools::FindAttribute(mElement, name))
        SetValue(document, *existing, value);
    else if (!value.empty())
        mElement->append_attribute(MakeAttribute(document, name, value));
}

// Removes the old signal, body and zone children before appending new ones in that order, so a
// repeated call adds no duplicates. Title and preset are left out because their setters write them
// at once.
void StepController::WriteComponentsAndListeners(Document& document)
{
    if (mElement == nullptr)
        return;
    const std::string components = JoinNames(mComponents);
    const std::string listeners = JoinNames(mListeners);
    // The constructor has already moved these names into components or listeners. Left in place,
    // "focus" could override the lists written below on the next read.
    if (Attribute* focus = xml_tools::FindAttribute(mElement, "focus"))
        mElement->remove_attribute(focus);
    WriteNamesAttribute(document, *mElement, "components", components);
    WriteNamesAttribute(document, *mElement, "listeners", listeners);

    RemoveChildrenNamed(mElement, "signal");
    // The map yields the signals sorted by component name, not in the order they were read.
    for (const auto& [name, slot] : mSwitchSlots)
    {
        const auto slotName = TutorialSlotNameByNumber.Lookup(slot);
        if (!slotName)
        {
            LogWarning("[StepController::WriteComponentsAndListeners] Slot not found : " + std::to_string(slot));
            continue;
        }
        Element* signal = AppendElement(document, *mElement, "signal");
        signal->append_attribute(MakeAttribute(document, "dest", name));
        signal->append_attribute(MakeAttribute(document, "slot", *slotName));
        signal->append_attribute(MakeAttribute(document, "value", "1"));
    }

    RemoveChildrenNamed(mElement, "body");
    for (const StepText& text : mTexts)
    {
        // A style number without a name is logged and its text skipped, since the constructor
        // could not read such a child back.
        const auto styleName = TutorialTextStyleNameByNumber.Lookup(text.style);
        if (!styleName)
        {
            LogWarning("[StepController::WriteComponentsAndListeners] Style not found : " + std::to_string(text.style));
            continue;
        }
        Element* body = AppendElement(document, *mElement, "body");
        body->append_attribute(MakeAttribute(document, text.style == kTutoStyleImage ? "path" : "text", text.text));
        body->append_attribute(MakeAttribute(document, "style", *styleName));
    }

    RemoveChildrenNamed(mElement, "zone");
    // Works from displayArea, not area, so a changed zone must have its displayArea updated first.
    // The scale must be the one displayArea was computed with: at scale 2, {20, 40, 60, 80} is
    // written as {10, 20, 30, 40}.
    const float inverse = 1.0f / ScaleFactor();
    std::vector<bool> extrasUsed(mZoneExtras.size(), false);
    for (const TutoZone& zone : mZones)
    {
        const juce::Rectangle<int> written { static_cast<int>(static_cast<float>(zone.displayArea.getX()) * inverse),
                                             static_cast<int>(static_cast<float>(zone.displayArea.getY()) * inverse),
                                             static_cast<int>(static_cast<float>(zone.displayArea.getWidth()) * inverse),
                                             static_cast<int>(static_cast<float>(zone.displayArea.getHeight()) * inverse) };
        Element* zoneElement = AppendElement(document, *mElement, "zone");
        zoneElement->append_attribute(MakeAttribute(document, "x", std::to_string(written.getX())));
        zoneElement->append_attribute(MakeAttribute(document, "y", std::to_string(written.getY())));
        zoneElement->append_attribute(MakeAttribute(document, "w", std::to_string(written.getWidth())));
        zoneElement->append_attribute(MakeAttribute(document, "h", std::to_string(written.getHeight())));
        zoneElement->append_attribute(MakeAttribute(document, "id", zone.id));
        // A live parent component takes precedence over the stored name. "offset-y" goes out only
        // with a parent, just as the constructor reads it only then.
        if (zone.parentComponent != nullptr || !zone.parent.empty())
        {
            const std::string parent =
                zone.parentComponent != nullptr ? zone.parentComponent->getName().toStdString() : zone.parent;
            zoneElement->append_attribute(MakeAttribute(document, "parent", parent));
            zoneElement->append_attribute(MakeAttribute(document, "offset-y", std::to_string(zone.offsetY)));
        }
        // A hidden zone must stay hidden: what the model does not hold goes back with it.
        for (std::size_t i = 0; i < mZoneExtras.size(); ++i)
        {
            const ZoneExtras& extras = mZoneExtras[i];
            // Needs the same id and exactly the area being written. The used flag keeps a second
            // zone with equal id and area from taking the same entry again, and the break limits a
            // zone to one entry.
            if (extrasUsed[i] || extras.id != zone.id || extras.area != written)
                continue;
            extrasUsed[i] = true;
            for (const auto& [name, value] : extras.attributes)
                zoneElement->append_attribute(MakeAttribute(document, name, value));
            break;
        }
    }
}

float StepController::ScaleFactor() const
{
    // Without a picker the zones are unscaled. The test below also turns a negative or NaN scale
    // into 1, as neither is greater than zero.
    const float scale = mZonePicker != nullptr ? mZonePicker->GetScaleFactor() : 1.0f;
    // A zero scale would turn every zone into a division by zero on write.
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
