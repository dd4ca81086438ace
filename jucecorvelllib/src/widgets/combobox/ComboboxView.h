#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The closed face of a drop-down list: one line of text (the current item, or a fixed
    default text) and, optionally, an arrow glyph of an icon font left or right of it.

    It holds no list and no parameter; its owners set the text through ClipText and open
    their own popups:
    @code
    view.SetUpDropDown({true, colour, hover, font, "\xE2\x96\xBE", -1.0f, false, false, 0, 0});
    view.ClipText("Grand Piano");   // shown, cut to "nb-char-max" characters
    @endcode
    Message thread only.
*/
class ComboboxView : public DeclarativeUI::SmartComponent
{
public:
    /** A colour equal to it counts as not set. */
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;
    /** The arrow of the icon font (U+E908). */
    static constexpr const char* kDefaultArrowGlyph = "\xEE\xA4\x88";
    static constexpr const char* kDefaultArrowFont = "Corvell.ttf";

    /** What "display-drop-down" and its companions set. */
    struct DropDown
    {
        bool mShown = false;
        juce::Colour mColour { kUnsetColour };
        juce::Colour mHoverColour { kUnsetColour };
        juce::Font mFont;
        std::string mGlyph;
        /** Glyph box size in unscaled pixels; below 0 the component height. */
        float mSize = -1.0f;
        bool mResponsive = false;
        bool mOnLeft = false;
        std::int32_t mOffsetX = 0;
        std::int32_t mOffsetY = 0;
    };

    explicit ComboboxView(const std::string& name);

    /** Reads the view's attributes from the node, then its predefined style. */
    static void GetComboboxViewAttribute(ComboboxView& view, const XmlNode& node, DeclarativeUI::SShared& shared);

    /** Fails when the arrow is responsive with a non-zero offset x. */
    void SetUpDropDown(const DropDown& dropDown);
    /** Sets the shown text: cut to the maximum number of characters (never inside a UTF-8
        sequence), or the default text when there is one; "TextChanged" carries the cut text. */
    void ClipText(const std::string& text);
    /** Keeps room for the arrow in the text area. */
    void LayoutText();
    /** `text` cut to its first `count` code points; -1 keeps it whole. */
    static std::string CutToCharacters(const std::string& text, std::int32_t count);

    void SetTextHoverColour(juce::Colour colour);
    void SetDropDownColour(juce::Colour colour) { mDropDown.mColour = colour; }
    void SetDropDownHoverColour(juce::Colour colour);
    /** Sets the text colour; it becomes the normal colour, and the hover colour follows when it
        was the former normal colour. */
    void SetTextColour(juce::Colour colour);

    const DropDown& GetDropDown() const noexcept { return mDropDown; }
    juce::Colour GetTextHoverColour() const noexcept { return mTextHoverColour; }
    juce::Colour GetTextNormalColour() const noexcept { return mTextNormalColour; }
    /** The arrow's box in component pixels (empty when no arrow is shown). */
    juce::Rectangle<int> GetArrowBounds() const;

    // --- juce::Component, SmartComponent ---
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    /** The arrow's room follows the view's size and GUI scale. */
    void resized() override;
    void UpdateAfterChildrenLoading() override;

    std::string mDefaultText;
    std::int32_t mMaxCharacters = -1;
    bool mTextDisplayed = true;

private:
    static bool IsSet(juce::Colour colour) noexcept { return colour.getARGB() != kUnsetColour; }
    juce::Font GlyphFont(float size) const;

    DropDown mDropDown;
    juce::Colour mTextHoverColour { kUnsetColour };
    juce::Colour mTextNormalColour { kUnsetColour };
    /** The text's x before the arrow on the left moved it. */
    float mTextBaseX = -1.0f;
};

} // namespace Corvell::JuceCorvellLib
