/*
 * Draws the closed face of a combo box and keeps its text and arrow from overlapping. Attributes
 * are read into a DropDown, which SetUpDropDown checks and stores; ClipText then sets the text,
 * and LayoutText narrows the text area by the arrow's room. That layout runs again on a resize and
 * after loading, since it depends on the height, width and GUI scale. Mouse events swap the text
 * between its normal and hover colours, while paint picks the arrow's colour afresh and places the
 * glyph with GetArrowBounds.
 */
#include "jucecorvelllib/src/widgets/combobox/ComboboxView.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxNames.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = ComboboxNames;

// Returns kUnsetColour when neither the node nor the style has the attribute. That marker is a
// real ARGB value, fully transparent white, so an attribute with exactly this colour also counts
// as unset.
juce::Colour ColourOr(const XmlNode& node, const XmlNode* style, const std::string& name,
                      const DeclarativeUI::SShared& shared)
{
    if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
        return juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    return juce::Colour(ComboboxView::kUnsetColour);
}

// A missing icon font must not stop the editor from opening: the arrow falls back to the
// default font.
juce::Font LoadFont(const std::string& name)
{
    try
    {
        return AFont::GetInstance()->GetFont(name);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("gui", "Combobox arrow font ", name, " not loaded: ", e.what());
        return {};
    }
}
} // namespace

ComboboxView::ComboboxView(const std::string& name) : SmartComponent(name) {}

void ComboboxView::GetComboboxViewAttribute(ComboboxView& view, const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    const auto flag = [&](const std::string& name, bool fallback) {
        return GetBoolAttributeOrDefault(name, &node, style, fallback, constants);
    };
    view.mMaxCharacters = JuceCorvellLib::GetAttribute<int>(Names::kNbCharMax, &node, style, -1, constants, kIntMax);
    view.mDefaultText = shared.GetOptionalStringAttribute(Names::kDefaultText, &node, style, "");
    view.mTextDisplayed = flag(Names::kTextDisplayed, true);
    view.mTextHoverColour = ColourOr(node, style, Names::kTextColorHover, shared);

    // Without this attribute the view keeps the DropDown it has, and the companion attributes are
    // not looked at. With the value "false" they are still read and stored, but no arrow is shown.
    if (FindAttributeNode(Names::kDisplayDropDown, &node, style) == nullptr)
        return;
    DropDown dropDown;
    dropDown.mShown = flag(Names::kDisplayDropDown, false);
    dropDown.mGlyph = shared.GetOptionalStringAttribute(Names::kCustomDropdownIcon, &node, style, kDefaultArrowGlyph);
    dropDown.mOffsetX = JuceCorvellLib::GetAttribute<int>(Names::kDropdownIconOffsetX, &node, style, 0, constants, kIntMax);
    dropDown.mOffsetY = JuceCorvellLib::GetAttribute<int>(Names::kDropdownIconOffsetY, &node, style, 0, constants, kIntMax);
    dropDown.mSize = JuceCorvellLib::GetAttribute<float>(Names::kDropDownSize, &node, style, -1.0f, constants,
                                         std::numeric_limits<float>::max());
    dropDown.mFont = LoadFont(shared.GetOptionalStringAttribute(Names::kDropDownFont, &node, style, kDefaultArrowFont));
    dropDown.mResponsive = flag(Names::kResponsiveDropDown, false);
    dropDown.mColour = ColourOr(node, style, Names::kDropDownColor, shared);
    dropDown.mOnLeft = flag(Names::kDropDownOnLeft, false);
    dropDown.mHoverColour = ColourOr(node, style, Names::kDropDownHoverColor, shared);
    view.SetUpDropDown(dropDown);
}

void ComboboxView::SetUpDropDown(const DropDown& dropDown)
{
    // Checked before anything is stored, so a throw leaves the former arrow settings in place.
    if (dropDown.mResponsive && dropDown.mOffsetX != 0)
        CORVELL_THROW("ComboboxView::SetUpDropDown: Incompatible attributes ('dropdown-icon-offset-x' and "
                      "'responsive-drop-down') on component "
                      + getName().toStdString());
    mDropDown = dropDown;
    if (IsSet(mDropDown.mHoverColour))
        SetRepaintsOnMouseActivity(true);
    if (mDropDown.mShown)
    {
        GetTextPart().SetEllipsize(true);
        repaint();
    }
}

// Works on a copy. A negative count skips the cut, whereas 0 is a real limit and leaves no
// characters.
std::string ComboboxView::CutToCharacters(const std::string& text, std::int32_t count)
{
    std::string cut = text;
    if (count >= 0)
        Utf8KeepCodePoints(cut, static_cast<std::size_t>(count));
    return cut;
}

// With a maximum of 5, "Grand Piano" is shown and signalled as "Grand". A non-empty default text
// is shown uncut in its place, but "TextChanged" still carries "Grand". The signal also goes out
// when the text is not displayed, and it follows the layout, so listeners find the text area up to
// date.
void ComboboxView::ClipText(const std::string& text)
{
    const std::string cut = CutToCharacters(text, mMaxCharacters);
    if (mTextDisplayed)
        ADrawable::SetText(mDefaultText.empty() ? cut : mDefaultText);
    LayoutText();
    EmitSignal("TextChanged", cut);
    repaint();
}

void ComboboxView::LayoutText()
{
    if (!mDropDown.mShown)
        return;
    // Room for the arrow: at scale 2, size 10 and offset 4 reserve 2 * (4 + 10) = 28 pixels. With
    // a negative size the unscaled height stands in, so height 20 gives 20 + 2 * 4 = 28.
    const float s = GetScaleFactor();
    // The size and offset come from the XML: an outsized one saturates instead of wrapping.
    const int reserve = Utils::LayoutPixels(
        mDropDown.mSize < 0.0f ? static_cast<double>(getHeight()) + static_cast<double>(s) * mDropDown.mOffsetX
                               : static_cast<double>(s) * (static_cast<double>(mDropDown.mOffsetX) + mDropDown.mSize));
    TextDrawable& text = GetTextPart();
    juce::Rectangle<float> bounds = text.GetBounds();
    // Remembered at the first layout only. Reading it back each time would push the text further
    // right on every call when the arrow is on the left.
    if (mTextBaseX < 0.0f)
        mTextBaseX = bounds.getX();
    bounds.setX(mTextBaseX);
    // For width 100, reserve 28 and base x 4 the text is 68 wide: from 4 to 72 with the arrow on
    // the right, from 32 to 100 with it on the left.
    bounds.setWidth(std::max(0.0f, static_cast<float>(getWidth() - reserve) - mTextBaseX));
    if (mDropDown.mOnLeft)
        bounds.setX(mTextBaseX + static_cast<float>(reserve));
    text.SetBounds(bounds);
}

void ComboboxView::SetTextHoverColour(juce::Colour colour)
{
    mTextHoverColour = colour;
    repaint();
}

void ComboboxView::SetDropDownHoverColour(juce::Colour colour)
{
    mDropDown.mHoverColour = colour;
    repaint();
}

void ComboboxView::SetTextColour(juce::Colour colour)
{
    ADrawable::SetTextColour(colour);
    // Compared before mTextNormalColour is overwritten; afterwards the former normal colour would
    // be lost and the hover colour could not follow.
    if (mTextHoverColour == mTextNormalColour)
        mTextHoverColour = colour;
    mTextNormalColour = colour;
}

void ComboboxView::resized()
{
    SmartComponent::resized();
    LayoutText();
}

void ComboboxView::UpdateAfterChildrenLoading()
{
    LayoutText();
    // The text's own colour is taken as normal only now, after loading. An unset hover colour
    // becomes equal to it, which is how the mouse handlers know there is no text colour to swap.
    mTextNormalColour = GetTextPart().GetColour();
    if (!IsSet(mTextHoverColour))
        mTextHoverColour = mTextNormalColour;
}

void ComboboxView::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    if (IsEffectivelyEnabled() && mTextHoverColour != mTextNormalColour)
    {
        ADrawable::SetTextColour(mTextHoverColour);
        repaint();
    }
    else if (IsSet(mDropDown.mHoverColour))
        repaint();
}

void ComboboxView::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    if (!IsEffectivelyEnabled())
        return;
    if (mTextHoverColour != mTextNormalColour)
    {
        ADrawable::SetTextColour(mTextNormalColour);
        repaint();
    }
    else if (IsSet(mDropDown.mHoverColour))
        repaint();
}

// Treats `size` as a point size and converts it to the height JUCE expects: size 16 with a factor
// of 0.8 gives height 20. A missing typeface or a factor that is not positive counts as 1, which
// avoids a division by zero.
juce::Font ComboboxView::GlyphFont(float size) const
{
    const juce::Font& font = mDropDown.mFont;
    const float factor = font.getTypefacePtr() != nullptr ? font.getTypefacePtr()->getHeightToPointsFactor() : 1.0f;
    return font.withHeight(size / (factor > 0.0f ? factor : 1.0f));
}

juce::Rectangle<int> ComboboxView::GetArrowBounds() const
{
    if (!mDropDown.mShown)
        return {};
    const float s = GetScaleFactor();
    const int width = getWidth();
    const int height = getHeight();
    const float size = mDropDown.mSize < 0.0f ? static_cast<float>(height) : s * mDropDown.mSize;
    const juce::Font font = GlyphFont(size);
    const float w = std::max(font.getStringWidthFloat(juce::String::fromUTF8(mDropDown.mGlyph.c_str())), size);
    const float offsetX = s * static_cast<float>(mDropDown.mOffsetX);
    int x = mDropDown.mOnLeft ? Utils::LayoutPixels(offsetX) : width - Utils::LayoutPixels(offsetX + w);
    // The responsive arrow follows the text with a gap of half its width w, but never passes its
    // fixed place at the edge. For width 100, w 20 and no offset the fixed x is 80; text ending at
    // 40 moves it to min(80, 50) = 50. On the left, 1.5 w is the arrow's width plus the gap.
    if (mDropDown.mResponsive)
    {
        const TextDrawable& text = GetTextPart();
        const juce::Rectangle<float> laidOut = text.GetTextBounds(ADrawable::GetText(), text.GetEllipsize());
        if (mDropDown.mOnLeft)
            x = std::max(x, Utils::LayoutPixels(laidOut.getX() - 1.5f * w));
        else
            x = std::min(x, Utils::LayoutPixels(laidOut.getRight() + 0.5f * w));
    }
    return { x, Utils::LayoutPixels(static_cast<double>(s) * mDropDown.mOffsetY), Utils::LayoutPixels(w), height };
}

void ComboboxView::paint(juce::Graphics& g)
{
    SmartComponent::paint(g);
    if (mDropDown.mShown)
    {
        // Has to match the size used in GetArrowBounds, or the glyph no longer fits its box.
        const float size = mDropDown.mSize < 0.0f ? static_cast<float>(getHeight()) : GetScaleFactor() * mDropDown.mSize;
        // Fallback order: hover colour, the arrow's own colour, then the text's current colour. An
        // arrow without colours therefore follows the text's hover change.
        juce::Colour colour = GetTextPart().GetColour();
        if (IsHovered() && IsSet(mDropDown.mHoverColour))
            colour = mDropDown.mHoverColour;
        else if (IsSet(mDropDown.mColour))
            colour = mDropDown.mColour;
        g.setColour(colour);
        g.setFont(GlyphFont(size));
        g.drawText(juce::String::fromUTF8(mDropDown.mGlyph.c_str()), GetArrowBounds(),
                   juce::Justification::centredLeft, false);
    }
    // Comes last so that it also covers the arrow.
    PaintDisabledOverlay(g);
}

} // namespace Corvell::JuceCorvellLib
