#pragma once

#include "jucecorvelllib/src/graphics/Gradient.h"
#include "jucecorvelllib/src/graphics/IDrawable.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

/** Strokes a shape with a thickness (follows the GUI scale), an optional dash (does not) and a
    colour or gradient: the border part of every composite drawable.
    @code
    // <view border-thickness="2" border-color="white" border-dash-length="4"/>
    border.InitFromXML(node, style, shared, "border-", true);
    @endcode
*/
class StrokeDrawable : public IDrawable
{
public:
    explicit StrokeDrawable(std::string name = {}) : IDrawable(std::move(name)) {}

    const AttributesTable& GetAttributesTable() const override;
    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;

    /** In scaled pixels. */
    float GetThickness() const;
    /** In scaled pixels: stores the value divided by the GUI scale. */
    void SetThickness(float thickness);
    juce::Colour GetColour() const;
    void SetColour(juce::Colour colour);
    bool GetUseGradient() const;
    void SetUseGradient(bool useGradient);
    const Gradient& GetGradient() const;
    Gradient& GetGradientForWrite();
    float GetDashLength() const;
    void SetDashLength(float dashLength);

    /** Strokes `shape` centred on its outline; below 0.1 a positive thickness draws 0.1 wide. */
    void StrokeShape(juce::Graphics& g, const Shape& shape) const;

private:
    OptionalValue<float> mThickness;
    OptionalValue<juce::Colour> mColour;
    std::optional<Gradient> mGradient;
    OptionalValue<bool> mUseGradient;
    OptionalValue<float> mDashLength;
};

/** A stroke of one straight line whose end points are fractions of the area ("line" children).
    @code
    // <line x1="0" y1="10" x2="100" y2="10" line-thickness="1" line-color="white"/>
    line.SetArea(componentArea);
    line.InitFromXML(node, nullptr, shared, {}, false);
    @endcode
*/
class DrawableLine : public StrokeDrawable
{
public:
    using StrokeDrawable::StrokeDrawable;

    void Paint(juce::Graphics& g) override;
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                     const std::string& prefix, bool readBounds) override;

    /** x1, y1, x2, y2 as fractions of the area's width and height. */
    using LinePoints = std::array<float, 4>;

    LinePoints GetLine() const;
    /** Points in pixels of the current area; with an area of no size the line becomes empty. */
    void SetLine(float x1, float y1, float x2, float y2);
    float GetFirstPointX() const;

private:
    OptionalValue<LinePoints> mLine;
};

} // namespace Corvell::JuceCorvellLib
