#pragma once

#include "jucecorvelllib/src/graphics/IDrawable.h"

namespace Corvell::JuceCorvellLib
{

/** The text part of a composite drawable: one string in its rectangle with a font, size,
    colour and justification; optionally cut with "...", wrapped, fitted, upper or lower case,
    spaced, underlined, glowing and rotated. Unset settings come from the parent text drawable.
    @code
    // <label text="Volume" text-fontsize="12" text-color="white" text-justify="l"/>
    text.InitFromXML(node, style, shared, "", true);
    text.Paint(g);
    @endcode
    The font size is in design units: the stored size times the GUI scale is drawn.
*/
class TextDrawable : public IDrawable
{
public:
    enum LayoutMode : int
    {
        kSingleLine = 0,
        kMultiLine = 1,
        kFitted = 2
    };
    enum CaseOption : int
    {
        kAsWritten = 0,
        kUpperCase = 1,
        kLowerCase = 2
    };

    TextDrawable() = default;

    const AttributesTable& GetAttributesTable() const override;
    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;

    std::string GetText() const;
    void SetText(const std::string& text);
    bool GetEllipsize() const;
    void SetEllipsize(bool ellipsize);
    /** The stored font, without its size. */
    juce::Font GetBaseFont() const;
    void SetFont(const juce::Font& font);
    /** On-screen size: the stored size times the GUI scale. */
    float GetFontSize() const;
    /** On-screen size: stored divided by the GUI scale. */
    void SetFontSize(float size);
    bool GetUnderline() const;
    void SetUnderline(bool underline);
    float GetCharSpacing() const;
    void SetCharSpacing(float spacing);
    juce::Colour GetColour() const;
    void SetColour(juce::Colour colour);
    bool GetGlow() const;
    void SetGlow(bool glow);
    int GetJustification() const;
    void SetJustification(int justification);
    int GetCaseOption() const;
    void SetCaseOption(int option);
    /** Radians. */
    float GetRotationAngle() const;
    void SetRotationAngle(float radians);
    /** 0 about the rectangle's centre, 1 about its top-left corner. */
    int GetRotationType() const;
    void SetRotationType(int type);
    int GetLayoutMode() const;
    void SetLayoutMode(int mode);
    int GetFittedMaxLines() const;
    void SetFittedMaxLines(int lines);
    float GetFittedMaxAmount() const;
    void SetFittedMaxAmount(float amount);

    /** The font to draw with: stored font at GetFontSize, with spacing and underline. */
    juce::Font GetFont() const;
    /** The text with the case option applied to ASCII letters only. */
    std::string GetDisplayText() const;
    /** Lays `text` out inside the drawable's rectangle. */
    void BuildGlyphArrangement(juce::GlyphArrangement& glyphs, const std::string& text, bool allowEllipsis) const;
    /** The box `text` takes with this drawable's settings; empty for an empty text. */
    juce::Rectangle<float> GetTextBounds(const std::string& text, bool allowEllipsis) const;
    bool HasNothingToDraw() const;

    /** A number (strtol base 0) or one or two of the letters l r j c t b; errors name
        `drawableName`. "c" gives 36, "l" 33, "rt" 10. */
    static int GetJustificationFromAttribute(const std::string& text, const std::string& drawableName);

private:
    static std::string ApplyCase(const std::string& text, int option);
    void AddMultilineText(juce::GlyphArrangement& glyphs, const juce::String& text, const juce::Font& font,
                          const juce::Rectangle<float>& rect, juce::Justification justification,
                          bool useEllipsis) const;

    OptionalValue<std::string> mText;
    OptionalValue<bool> mEllipsize;
    OptionalValue<juce::Font> mFont;
    OptionalValue<float> mFontSize;
    OptionalValue<bool> mUnderline;
    OptionalValue<float> mCharSpacing;
    OptionalValue<juce::Colour> mColour;
    OptionalValue<bool> mGlow;
    OptionalValue<int> mJustification;
    OptionalValue<int> mCaseOption;
    OptionalValue<float> mRotationAngle;
    OptionalValue<int> mRotationType;
    OptionalValue<int> mLayoutMode;
    OptionalValue<int> mFittedMaxLines;
    OptionalValue<float> mFittedMaxAmount;
};

} // namespace Corvell::JuceCorvellLib
