/*
 * Draws the outline of a shape, solid or dashed, in a colour or gradient, and builds a single line
 * on top of that. Both Paint methods fill in a Shape and hand it to StrokeShape, which turns it
 * into an outline path and passes that to DrawablePaint::FillWithPaint. DrawableLine keeps its end
 * points as fractions of the inherited area, so that area has to be set before SetLine or
 * InitFromXML.
 */
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/DrawablePaint.h"

#include "basictools/log/CLog.h"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

const AttributesTable& StrokeDrawable::GetAttributesTable() const
{
    static const AttributesTable table = [] {
        AttributesTable t("stroke-drawable");
        t.AddAccessors("thickness", 0.0, &StrokeDrawable::GetThickness, &StrokeDrawable::SetThickness);
        t.AddAccessors("color", juce::Colour(0x00FFFFFFu), &StrokeDrawable::GetColour, &StrokeDrawable::SetColour);
        t.AddAccessors("gradient", false, &StrokeDrawable::GetUseGradient, &StrokeDrawable::SetUseGradient);
        t.AddAccessors("dash-length", 0.0, &StrokeDrawable::GetDashLength, &StrokeDrawable::SetDashLength);
        Gradient::AddGradientEntries<StrokeDrawable>(t);
        return t;
    }();
    return table;
}

float StrokeDrawable::GetThickness() const
{
    return InheritedScaled(this, &StrokeDrawable::mThickness, 0.0f);
}

void StrokeDrawable::SetThickness(float thickness)
{
    // With a GUI scale of 1.5 a thickness of 3 is stored as 2, so the stored value does not depend
    // on the scale.
    SetOwn(mThickness, thickness / GetGuiScale());
}

juce::Colour StrokeDrawable::GetColour() const
{
    return Inherited(this, &StrokeDrawable::mColour, juce::Colour(0x00000000u));
}

void StrokeDrawable::SetColour(juce::Colour colour)
{
    SetOwn(mColour, colour);
}

bool StrokeDrawable::GetUseGradient() const
{
    return Inherited(this, &StrokeDrawable::mUseGradient, false);
}

void StrokeDrawable::SetUseGradient(bool useGradient)
{
    SetOwn(mUseGradient, useGradient);
}

const Gradient& StrokeDrawable::GetGradient() const
{
    return Gradient::Inherited(this, &StrokeDrawable::mGradient);
}

Gradient& StrokeDrawable::GetGradientForWrite()
{
    // The first write copies the gradient now in effect, and edits then go to this drawable's own
    // copy. InitFromXML assigns mGradient anew, so the returned reference must not be kept across
    // it.
    if (!mGradient)
        mGradient = GetGradient();
    return *mGradient;
}

float StrokeDrawable::GetDashLength() const
{
    return Inherited(this, &StrokeDrawable::mDashLength, 0.0f);
}

void StrokeDrawable::SetDashLength(float dashLength)
{
    SetOwn(mDashLength, dashLength);
}

namespace
{
// The toolkit walks a dashed outline one dash at a time in float: a dash far shorter than the
// outline costs a segment per dash, and one below the position's precision never advances.
constexpr float kMaxDashCount = 65536.0f;

// Expects dash above 0, which StrokeShape checks first. An outline of 1000 pixels with dashes of
// 0.01 gives 100000 steps and is refused; dashes of 2 give 500 and pass. An infinite or NaN length
// is refused too.
bool DashesFit(const juce::Path& path, float dash)
{
    const float length = path.getLength();
    if (std::isfinite(length) && length / dash <= kMaxDashCount)
        return true;
    static std::atomic<bool> reported {false};
    // exchange returns the earlier value, so the message is logged once per run even if repeated
    // paints come here again.
    if (!reported.exchange(true))
        CLog::Log("gui", kLogError,
                  "Dash length " + std::to_string(dash) + " too short for an outline of " + std::to_string(length)
                      + " pixels: stroked solid");
    return false;
}
} // namespace

void StrokeDrawable::StrokeShape(juce::Graphics& g, const Shape& shape) const
{
    float thickness = GetThickness();
    // A thickness of 0.04 is widened to 0.1, while 0 and negative values stay as they are and end
    // at the check below.
    if (thickness > 0.0f && thickness < 0.1f)
        thickness = 0.1f;
    if (shape.rectangle.getWidth() <= 0.0f || shape.rectangle.getHeight() <= 0.0f || thickness <= 0.0f)
        return;
    const juce::PathStrokeType stroke(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const juce::Path path = shape.ToPath();
    juce::Path outline;
    const float dash = GetDashLength();
    if (dash > 0.0f && DashesFit(path, dash))
    {
        const float pattern[] = {dash, dash};
        stroke.createDashedStroke(outline, path, pattern, 2, {}, 1.0f);
    }
    else
        stroke.createStrokedPath(outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    DrawablePaint::FillWithPaint(g, shape, &outline, GetUseGradient(), GetColour(), GetGradient());
}

void StrokeDrawable::Paint(juce::Graphics& g)
{
    Shape shape;
    shape.rectangle = GetBounds();
    StrokeShape(g, shape);
}

void StrokeDrawable::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                                 const std::string& prefix, bool readBounds)
{
    DrawablePaint::ReadNamed(GetName(), [&] {
        const auto& constants = context.mNumericConstants;
        // The member is set directly and not through SetThickness, because the XML value is
        // unscaled already and must not be divided by the GUI scale. A missing attribute clears
        // the member, so an earlier read does not linger.
        if (const auto thickness = GetOptionalAttribute<float>("thickness", prefix, node, fallback, constants, FLT_MAX))
            mThickness.Set(*thickness);
        else
            mThickness.Clear();
        if (const XmlAttribute* colour = FindAttributeByParts("color", prefix, node, fallback))
            mColour.Set(juce::Colour(AColour::ColourFromAttribute(colour, context)));
        else
            mColour.Clear();
        // Presence is tested first, because a result of false would not tell a missing attribute
        // from one that says false.
        if (FindAttributeByParts("gradient", prefix, node, fallback) != nullptr)
            mUseGradient.Set(GetBoolAttributeOrDefault(prefix + "gradient", node, fallback, false, constants));
        else
            mUseGradient.Clear();
        mGradient = Gradient::ReadOptionalGradient(node, fallback, context, prefix);
        if (const auto dash = GetOptionalAttribute<float>("dash-length", prefix, node, fallback, constants, FLT_MAX))
            mDashLength.Set(*dash);
        else
            mDashLength.Clear();
        if (readBounds)
            InitBoundsFromXML(node, fallback, context, prefix);
    });
}

DrawableLine::LinePoints DrawableLine::GetLine() const
{
    return Inherited(this, &DrawableLine::mLine, LinePoints {0, 0, 0, 0});
}

void DrawableLine::SetLine(float x1, float y1, float x2, float y2)
{
    // In an area of 200 by 50, the points 0,10 and 100,10 are stored as 0, 0.2, 0.5, 0.2; once the
    // area is 400 wide, Paint draws to x 200.
    const juce::Rectangle<float> area = FindInheritedArea(this);
    // Without a sized area there is nothing to be a fraction of.
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        mLine.Set({x1 / area.getWidth(), y1 / area.getHeight(), x2 / area.getWidth(), y2 / area.getHeight()});
    else
        mLine.Set({0, 0, 0, 0});
}

float DrawableLine::GetFirstPointX() const
{
    return GetLine()[0] * FindInheritedArea(this).getWidth();
}

void DrawableLine::Paint(juce::Graphics& g)
{
    const juce::Rectangle<float> area = FindInheritedArea(this);
    const LinePoints line = GetLine();
    Shape shape;
    shape.type = Shape::Path;
    shape.path.startNewSubPath(area.getWidth() * line[0], area.getHeight() * line[1]);
    shape.path.lineTo(area.getWidth() * line[2], area.getHeight() * line[3]);
    shape.rectangle = GetBounds();
    // StrokeShape skips a shape whose rectangle lacks width or height, so without sized bounds the
    // path's own extent is used.
    if (shape.rectangle.getWidth() <= 0.0f || shape.rectangle.getHeight() <= 0.0f)
        shape.rectangle = shape.path.getBounds();
    StrokeShape(g, shape);
}

void DrawableLine::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                               const std::string&, bool)
{
    // The given prefix and readBounds are ignored: stroke attributes are read under "line-" and
    // bounds are not read.
    StrokeDrawable::InitFromXML(node, fallback, context, "line-", false);
    DrawablePaint::ReadNamed(GetName(), [&] {
        const auto& constants = context.mNumericConstants;
        const auto x1 = GetOptionalAttribute<float>("x1", node, fallback, constants, FLT_MAX);
        const auto x2 = GetOptionalAttribute<float>("x2", node, fallback, constants, FLT_MAX);
        const auto y1 = GetOptionalAttribute<float>("y1", node, fallback, constants, FLT_MAX);
        const auto y2 = GetOptionalAttribute<float>("y2", node, fallback, constants, FLT_MAX);
        // One coordinate is enough and the others count as 0: x2 of 100 alone gives a line from
        // 0,0 to 100,0. With none present mLine keeps its value.
        if (x1 || x2 || y1 || y2)
            SetLine(x1.value_or(0.0f), y1.value_or(0.0f), x2.value_or(0.0f), y2.value_or(0.0f));
    });
}

} // namespace Corvell::JuceCorvellLib
