/*
 * Gives a button an icon with six looks and places it together with the text. SetAttributes links
 * the looks into a chain of parents and reads their attributes; before each paint
 * UpdateBeforePaint must run, as it colours and lays out the icon of the present look, which Paint
 * then draws. The layout also moves the button's own text, so both drawables are changed here.
 */
#include "jucecorvelllib/src/widgets/buttons/features/WithIcon.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <algorithm>
#include <cfloat>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{

// The position in this list is the look's index into mIcon, so the order must match the StateLook
// values.
constexpr std::array<const char*, ButtonFeature::kLookCount> kIconPrefixes {
    "icon-", "icon-hover-", "icon-disable-", "icon-active-", "icon-hover-active-", "icon-disable-active-"
};

} // namespace

void WithIcon::SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    IButton& button = GetButton();
    // Parents are linked before the attributes are read. The chain runs from the button's text to
    // the base icon, from there to the hover, disabled and active icons, and from the active icon
    // to the two combined looks, so "icon-active-" settings also reach the hovered active icon.
    mIcon[kBaseLook].SetParent(&button.GetTextPart());
    for (const std::size_t look : { kHoverLook, kDisableLook, kActiveLook })
        mIcon[look].SetParent(&mIcon[kBaseLook]);
    for (const std::size_t look : { kHoverActiveLook, kDisableActiveLook })
        mIcon[look].SetParent(&mIcon[kActiveLook]);
    mIcon[kBaseLook].SetArea({ 0.0f, 0.0f, static_cast<float>(button.getWidth()),
                               static_cast<float>(button.getHeight()) });
    for (std::size_t look = 0; look < kLookCount; ++look)
        mIcon[look].InitFromXML(node, style, shared, kIconPrefixes[look], true);

    const auto& constants = shared.mNumericConstants;
    mLinkedTextColours = GetBoolAttributeOrDefault("icon-linked-text-colors", node, style, mLinkedTextColours,
                                                   constants);
    const std::string position = shared.GetOptionalStringAttribute("icon-auto-position", node, style, "");
    // An absent or empty position keeps the present mAutoPosition.
    if (!position.empty())
    {
        mAutoPosition = ADrawable::GetSidesFromAttribute(position, button.getName().toStdString(), 1);
        if (mAutoPosition == ADrawable::kAllSides)
            CORVELL_THROW("[WithIcon] Cannot use '1' as a valid icon-auto-position. Must either be 't', 'b', 'l' or 'r'.");
    }
    mAutoPositionPadding = GetAttribute<float>("icon-auto-position-padding", node, style, mAutoPositionPadding,
                                               constants, FLT_MAX);
}

void WithIcon::UpdateBeforePaint()
{
    IButton& button = GetButton();
    TextDrawable& icon = mIcon[CurrentLook(button)];
    TextDrawable& text = button.GetCurrentDrawable().GetTextPart();
    if (mLinkedTextColours)
        icon.SetColour(text.GetColour()); // stores it as the icon's own; the same colour changes nothing
    // Zero switches the automatic layout off and leaves icon and text where they are.
    if (mAutoPosition != 0)
        LayOut(icon, text);
}

// Centres icon, padding and text as one group along one axis. Example for the left side: W 100,
// text 40, icon 16 and padding 6 give m = (100 - 62) / 2 = 19, so the icon starts at 19 and the
// text at 19 + 16 + 6 = 41, ending at 81 with 19 left over.
void WithIcon::LayOut(TextDrawable& icon, TextDrawable& text)
{
    IButton& button = GetButton();
    const float W = static_cast<float>(button.getWidth());
    const float H = static_cast<float>(button.getHeight());
    const juce::Rectangle<float> whole(0.0f, 0.0f, W, H);
    // The icon measures and places itself within the button, like the text.
    mIcon[kBaseLook].SetArea(whole);
    // Both go back to the full button before they are measured, because the previous paint left
    // them in the narrower boxes set at the end of this method.
    icon.SetBounds(whole);
    text.SetBounds(whole);
    const juce::Rectangle<float> textBox = text.GetTextBounds(text.GetDisplayText(), false);
    const juce::Rectangle<float> iconBox = icon.GetTextBounds(icon.GetDisplayText(), false);
    const float tw = textBox.getWidth(), th = textBox.getHeight();
    const float iw = iconBox.getWidth(), ih = iconBox.getHeight();
    // The padding follows the GUI scale; a negative one counts as 0, so it cannot pull icon and
    // text over each other.
    const float pad = std::max(button.GetScaleFactor() * mAutoPositionPadding, 0.0f);
    // Relies on the order of the side constants: left and right must be greater than kBottom, and
    // top must not be.
    const bool across = mAutoPosition > ADrawable::kBottom;
    const float room = across ? W : H;
    const float content = across ? tw + iw : th + ih;
    // The margin is 0 when the group does not fit, so the group then starts at the edge.
    const float m = std::max((room - (content + pad)) / 2.0f, 0.0f);

    juce::Rectangle<float> iconAt = iconBox;
    juce::Rectangle<float> textAt = textBox;
    switch (mAutoPosition)
    {
    case ADrawable::kTop:
        iconAt = { 0.0f, m, W, ih };
        textAt = { 0.0f, m + ih + pad, W, std::min(H - (m + ih + pad), th) };
        break;
    case ADrawable::kBottom:
        textAt = { 0.0f, m, W, std::min(H - 2.0f * m - ih, th) };
        iconAt = { 0.0f, H - m - ih, W, ih };
        break;
    case ADrawable::kLeft:
        iconAt = { m, 0.0f, iw, H };
        textAt = { m + iw + pad, 0.0f, std::min(W - (m + iw + pad), tw), H };
        break;
    // With the numbers above the text spans 19 to 59 and the icon starts at 100 - 19 - 16 = 65,
    // which leaves the padding of 6 between them.
    case ADrawable::kRight:
        textAt = { m, 0.0f, std::min(W - 2.0f * m - iw, tw), H };
        iconAt = { W - m - iw, 0.0f, iw, H };
        break;
    default: break;
    }
    // When room is short the text gives way and the icon keeps its measured size. With W 20, icon
    // 16 and padding 6 the left layout leaves 20 - 22 = -2 for the text, which becomes 0.
    text.SetBounds(textAt.withWidth(std::max(textAt.getWidth(), 0.0f)).withHeight(std::max(textAt.getHeight(), 0.0f)));
    icon.SetBounds(iconAt);
}

void WithIcon::Paint(juce::Graphics& g)
{
    mIcon[CurrentLook(GetButton())].Paint(g);
}

void WithIcon::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributesHolder;
    const TextDrawable drawable;
    for (std::size_t look = 0; look < kLookCount; ++look)
        table.AddPrefixed(
            kIconPrefixes[look],
            [look](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<WithIcon&>(h).mIcon[look]; },
            drawable.GetAttributesTable());
    // These defaults repeat the member initialisers in the header and must change with them.
    table.AddMember<&WithIcon::mLinkedTextColours>("icon-linked-text-colors", true);
    table.AddMember<&WithIcon::mAutoPosition>("icon-auto-position", 4, &ParseSide);
    table.AddMember<&WithIcon::mAutoPositionPadding>("icon-auto-position-padding", 10.0);
}

} // namespace Corvell::JuceCorvellLib
