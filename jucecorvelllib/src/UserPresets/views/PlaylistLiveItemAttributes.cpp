/*
 * Reads an item style from XML and turns it into coloured buttons stacked in a column. InitFromXml
 * fills the fields first; StyleItem then uses them for each button, taking its height from
 * ScaledItemHeight and ending in ApplyToItem for colours, border and text offset. SizeColumn fits
 * the container once its items are placed. MakeColumnTable offers the same fields as attribute
 * rows, whose getters and setters reach them through the holder passed in.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveItemAttributes.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <climits>

namespace Corvell::JuceCorvellLib
{

void PlaylistLiveItemAttributes::InitFromXml(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // Writes the field only when the attribute is found, so a missing colour leaves the earlier
    // value, which is transparent black on a new object.
    const auto colour = [&](const char* name, juce::Colour& field) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
            field = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    };
    colour(kTextColourActive, mTextColourActive);
    colour(kTextColourInactive, mTextColourInactive);
    colour(kBackgroundActive, mBackgroundActive);
    colour(kHoverColour, mHoverColour);
    mItemHeight = GetAttribute<int>(kItemHeight, &node, style, mItemHeight, shared.mNumericConstants, INT_MAX);
    mTextXPosition = GetAttribute<int>(kTextXPosition, &node, style, mTextXPosition, shared.mNumericConstants, INT_MAX);
}

void PlaylistLiveItemAttributes::ApplyToItem(Button& item, float scale) const
{
    item.SetInactiveTextColour(mTextColourInactive);
    item.SetActiveTextColour(mTextColourActive);
    // The marker 0x00FFFFFF is swapped for the button's unset value. The field's initial
    // 0x00000000 is a different number, so it is passed on as a colour.
    item.SetHoverBackgroundColour(mHoverColour.getARGB() == kNoHoverColour ? juce::Colour(Button::kUnsetColour)
                                                                           : mHoverColour);
    item.SetActiveBackgroundColour(mBackgroundActive);
    item.GetTextPart().SetJustification(juce::Justification::centredLeft);
    item.SetBorder(false);
    item.GetBorderPart().SetThickness(0.0f);
    // Only x changes, and it is set rather than added to, so applying the style again does not
    // push the text further: an offset of 10 at scale 1.5 gives x 15 each time.
    const juce::Rectangle<float> text = item.GetTextPart().GetBounds();
    item.GetTextPart().SetBounds(text.withX(static_cast<float>(mTextXPosition) * scale));
}

int PlaylistLiveItemAttributes::ScaledItemHeight(const DeclarativeUI::SmartComponent& container) const
{
    // With the default height of 60, a scale of 1.25 gives 75, and 0.33 gives 19 from 19.8.
    return static_cast<int>(container.GetScaleFactor() * static_cast<float>(mItemHeight));
}

void PlaylistLiveItemAttributes::SizeColumn(DeclarativeUI::SmartComponent& column, int height)
{
    if (height > 0)
    {
        column.setBounds(0, 0, column.getWidth(), height);
        column.setVisible(true);
    }
    else
    {
        // The width its viewport stretched it to, less the bar: the viewport's holder is as wide
        // as the whole view while it shows no bar, and a column that took that width into the
        // next playlist would pass under the bar, with a sideways one under it.
        column.setBounds(0, 0, column.getWidth(), 1);
        column.setVisible(false);
    }
    column.repaint();
}

void PlaylistLiveItemAttributes::StyleItem(DeclarativeUI::SmartComponent& container, Button& item,
                                           const std::string& text, const juce::Component* previous,
                                           bool textHeightToItem) const
{
    const int height = ScaledItemHeight(container);
    item.SetRenderState(container.GetRenderState());
    // The top edge comes from the item above, so three items 60 high lie at y 0, 60 and 120. The
    // items therefore have to be styled in display order.
    item.setBounds(0, previous != nullptr ? previous->getBottom() : 0, container.getWidth(), height);
    item.setVisible(true);
    // The container's own fill, else the one its drawables inherit, else transparent black.
    item.SetInactiveBackgroundColour(container.GetBackground().GetColour());
    item.SetButtonText(text);
    // An item 60 high gets a font height of 26.4.
    const float fontHeight = static_cast<float>(height) * kFontHeightRatio;
    item.GetTextPart().SetFont(container.GetTextPart().GetFont().withHeight(fontHeight));
    item.GetTextPart().SetFontSize(fontHeight);
    // Done before ApplyToItem, which moves the text area sideways but keeps the height set here.
    if (textHeightToItem)
    {
        const juce::Rectangle<float> area = item.GetTextPart().GetBounds();
        item.GetTextPart().SetBounds(area.withHeight(static_cast<float>(height)));
    }
    ApplyToItem(item, container.GetScaleFactor());
    container.addAndMakeVisible(item);
}

DeclarativeUI::AttributesTable PlaylistLiveItemAttributes::MakeColumnTable(const DeclarativeUI::AttributesTable& base,
                                                                           const char* name)
{
    // Works on a copy, so the new rows and name go to the column's table and the base class's own
    // table stays as it was.
    DeclarativeUI::AttributesTable table = base;
    table.SetName(name);
    using DeclarativeUI::AttributeEntry;
    using DeclarativeUI::AttributesHolder;
    using DeclarativeUI::AttributeType;
    using DeclarativeUI::AttributeValue;
    // The holder is the column; its style is this sibling base.
    const auto of = [](const AttributesHolder& holder) -> const PlaylistLiveItemAttributes& {
        // The reference form of the cast throws std::bad_cast if the holder does not carry this
        // style.
        return dynamic_cast<const PlaylistLiveItemAttributes&>(holder);
    };
    // The getters and setters live on in the returned table, so they capture the member pointer by
    // value; only the row-making lambda itself refers to the local table.
    const auto colourRow = [&](const char* name, juce::Colour PlaylistLiveItemAttributes::*field) {
        AttributeEntry& row = table.Add(std::string_view(name));
        row.type = AttributeType::Colour;
        row.defaultValue = AttributeValue(juce::Colour(0u));
        row.getter = [of, field](const AttributesHolder& holder) { return AttributeValue(of(holder).*field); };
        row.setter = [field](AttributesHolder& holder, const AttributeValue& value) {
            dynamic_cast<PlaylistLiveItemAttributes&>(holder).*field = value.ToColour();
        };
    };
    // `initial` has to agree with the field's own initialiser, 60 for the height and 0 for the
    // text offset, or the table would give a default that a new object does not have.
    const auto intRow = [&](const char* name, std::int32_t PlaylistLiveItemAttributes::*field, std::int32_t initial) {
        AttributeEntry& row = table.Add(std::string_view(name));
        row.type = AttributeType::Int;
        row.defaultValue = AttributeValue(initial);
        row.getter = [of, field](const AttributesHolder& holder) { return AttributeValue(of(holder).*field); };
        row.setter = [field](AttributesHolder& holder, const AttributeValue& value) {
            dynamic_cast<PlaylistLiveItemAttributes&>(holder).*field = value.ToInt();
        };
    };
    colourRow(kTextColourActive, &PlaylistLiveItemAttributes::mTextColourActive);
    colourRow(kTextColourInactive, &PlaylistLiveItemAttributes::mTextColourInactive);
    colourRow(kBackgroundActive, &PlaylistLiveItemAttributes::mBackgroundActive);
    colourRow(kHoverColour, &PlaylistLiveItemAttributes::mHoverColour);
    intRow(kItemHeight, &PlaylistLiveItemAttributes::mItemHeight, kDefaultItemHeight);
    intRow(kTextXPosition, &PlaylistLiveItemAttributes::mTextXPosition, 0);
    return table;
}

} // namespace Corvell::JuceCorvellLib
