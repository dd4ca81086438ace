#pragma once

#include "jucecorvelllib/src/graphics/FilledDrawable.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"

#include <optional>

namespace Corvell::JuceCorvellLib
{

/** The composite drawable every XML-declared component is: a background fill, a text, a
    border stroke and a foreground fill, painted in that order, with the component's rounded
    corners and border settings.

    Each part's parent is the same part of this drawable's parent, so the hover, disabled and
    state drawables of a component take every value they lack part by part from its main one.
    @code
    // <button bg-color="ff303030" border-thickness="1" border-color="white" rounded-corners-size="4"
    //         text="Play" text-color="white"/>
    drawable.SetArea(localBounds);
    drawable.InitFromXML(node, style, shared, "", true);
    drawable.Paint(g);
    @endcode
    Side sets: 1 top, 2 bottom, 4 left, 8 right (15 all).
*/
class ADrawable : public IDrawable
{
public:
    enum Sides : int
    {
        kTop = 1,
        kBottom = 2,
        kLeft = 4,
        kRight = 8,
        kAllSides = 15
    };

    explicit ADrawable(std::string name = {});

    const AttributesTable& GetAttributesTable() const override;
    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;
    void SetArea(const juce::Rectangle<float>& area) override;
    void SetBounds(const juce::Rectangle<float>& bounds) override;
    void SetParent(IDrawable* parent) override;
    void SetScaleHolder(GuiScaleHolder* holder) override;
    void SetRepaintHandler(RepaintHandler* handler) override;

    virtual Shape GetShape() const;
    virtual Shape GetInnerShape() const;
    void SetText(std::string_view text);
    std::string GetText() const;
    void SetTextColour(juce::Colour colour);
    /** With `takeSize` the font's height in points becomes the text size. */
    void SetFont(const juce::Font& font, bool takeSize);

    Shape BuildShape(std::optional<juce::Rectangle<float>> rectangle = std::nullopt) const;
    Shape BuildBorderPath(std::optional<juce::Rectangle<float>> rectangle = std::nullopt,
                          std::optional<float> thickness = std::nullopt) const;
    bool IsBorderVisible() const;

    void PaintBackground(juce::Graphics& g);
    void PaintText(juce::Graphics& g);
    void PaintBorder(juce::Graphics& g);
    void PaintForeground(juce::Graphics& g);
    /** Fills the shape with `colour`; leaves that colour set on `g`. */
    void FillWithColour(juce::Graphics& g, juce::Colour colour) const;
    /** Strokes the border path in `colour` and `thickness` (scaled), with the border's gradient
        and dash; `rectangle` is used when it is not empty. */
    void PaintOutline(juce::Graphics& g, juce::Colour colour, float thickness,
                      const juce::Rectangle<float>& rectangle) const;

    void SetBackgroundColour(juce::Colour colour) { mBackground.SetColour(colour); }
    void SetBorderColour(juce::Colour colour) { mBorder.SetColour(colour); }
    float GetBorderOffset() const;
    void SetBorderOffset(float offset);
    float GetRoundedCornersSize() const;
    void SetRoundedCornersSize(float size);
    int GetRoundedCorners() const;
    void SetRoundedCorners(int corners);
    bool GetBorder() const;
    void SetBorder(bool border);
    bool GetTextDisplay() const;
    void SetTextDisplay(bool display);
    int GetBorderStyle() const;
    void SetBorderStyle(int sides);
    /** Whether the sides are this drawable's own rather than its parent's. */
    bool HasOwnBorderStyle() const noexcept { return mBorderStyle.has; }
    void SetTextY(float y);
    void SetTextWidth(float width);

    FilledDrawable& GetBackground() noexcept { return mBackground; }
    StrokeDrawable& GetBorderPart() noexcept { return mBorder; }
    TextDrawable& GetTextPart() noexcept { return mText; }
    FilledDrawable& GetForeground() noexcept { return mForeground; }
    const FilledDrawable& GetBackground() const noexcept { return mBackground; }
    const StrokeDrawable& GetBorderPart() const noexcept { return mBorder; }
    const TextDrawable& GetTextPart() const noexcept { return mText; }

    /** A number (1 gives all sides, others none) or up to `maxLetters` of a t b l r (a: all). */
    static int GetSidesFromAttribute(const std::string& text, const std::string& drawableName, int maxLetters);

private:
    float BorderThickness() const;

    FilledDrawable mBackground;
    StrokeDrawable mBorder;
    TextDrawable mText;
    FilledDrawable mForeground;
    OptionalValue<float> mRoundedCornersSize;
    OptionalValue<int> mRoundedCorners;
    OptionalValue<bool> mBorderOn;
    OptionalValue<bool> mTextDisplay;
    OptionalValue<float> mBorderOffset;
    OptionalValue<int> mBorderStyle;
};

} // namespace Corvell::JuceCorvellLib
