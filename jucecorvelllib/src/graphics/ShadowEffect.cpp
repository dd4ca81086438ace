/*
 * Reads a shadow's settings from XML and draws it, around or inside a path, a rectangle or an
 * ellipse. The three drawing methods start with Scaled, which decides whether there is anything to
 * draw and converts radius and offset to whole pixels. Paths go through the toolkit's own drop
 * shadow; rectangles and ellipses imitate a blur with gradients whose alpha follows a square
 * curve. The clip region keeps a drop shadow off the shape and an inner one within it, and is
 * restored on return.
 */
#include "jucecorvelllib/src/graphics/ShadowEffect.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

void SetEllipseFill(juce::Graphics& g, const juce::ColourGradient& gradient, const juce::AffineTransform& transform)
{
    juce::FillType fill(gradient);
    fill.transform = transform;
    g.setFillType(fill);
}

} // namespace

void ShadowEffect::InitFromXML(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                               const BasicShared& shared, const std::string& prefix)
{
    const auto& constants = shared.mNumericConstants;
    // Without the attribute the shadow is off, whatever the effect held before, while colour,
    // radius and offset keep the values it came with.
    effect.enabled = GetBoolAttributeOrDefault(prefix + "shadow", node, fallback, false, constants);
    if (const XmlAttribute* colour = FindAttributeByParts("shadow-color", prefix, node, fallback))
        effect.colour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    effect.radius = GetAttribute<float>(prefix + "shadow-radius", node, fallback, effect.radius, constants, FLT_MAX);
    const XmlAttribute* offset = FindAttributeByParts("shadow-offset", prefix, node, fallback);
    if (offset == nullptr)
        return;
    const std::string text = shared.ReplaceConstants(std::string_view(offset->value(), offset->value_size()));
    if (text.empty())
        return;
    std::vector<std::string> pieces;
    SplitString(text, pieces, ",");
    if (pieces.size() != 2)
        CORVELL_THROW("[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using " + text + "\".");
    // Truncation goes towards zero, so "2.7,-1.5" becomes (2, -1). A NaN passes through trunc and
    // is caught by the negated range test below; casting such a double to int would be undefined.
    const double y = std::trunc(ArithmeticExpression::EvaluateOrThrow(pieces[1], constants));
    const double x = std::trunc(ArithmeticExpression::EvaluateOrThrow(pieces[0], constants));
    // An offset past the int range (or not finite) has no pixel to become.
    for (const double value : {x, y})
        if (!(value >= static_cast<double>(INT32_MIN) && value <= static_cast<double>(INT32_MAX)))
            CORVELL_THROW("[ShadowEffect] offset out of range: \"" + text + "\".");
    effect.offset = {static_cast<int>(x), static_cast<int>(y)};
}

void ShadowEffect::ReadDropShadow(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                                  const BasicShared& shared, const std::string& prefix)
{
    InitFromXML(effect, node, fallback, shared, prefix + "drop-");
}

void ShadowEffect::ReadInnerShadow(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                                   const BasicShared& shared, const std::string& prefix)
{
    // Differs from ReadDropShadow in the attribute prefix only. The inner flag, which picks the
    // branch when drawing, stays as it was.
    InitFromXML(effect, node, fallback, shared, prefix + "inner-");
}

bool ShadowEffect::Scaled(float scale, int& scaledRadius, juce::Point<int>& scaledOffset) const
{
    if (!enabled || colour.getAlpha() == 0)
        return false;
    // The radius is tested after scaling, so a shadow can vanish at a small scale. On a false
    // return scaledRadius may have been written while scaledOffset is untouched, so callers must
    // use neither.
    scaledRadius = BlurRadius(static_cast<double>(scale) * radius);
    if (scaledRadius < 1)
        return false;
    scaledOffset = {Utils::LayoutPixels(static_cast<double>(scale) * offset.x),
                    Utils::LayoutPixels(static_cast<double>(scale) * offset.y)};
    return true;
}

void ShadowEffect::Draw(juce::Graphics& g, const juce::Path& path, float scale) const
{
    int r = 0;
    juce::Point<int> o;
    if (!Scaled(scale, r, o) || path.isEmpty())
        return;
    const juce::Rectangle<int> pathBounds = path.getBounds().getSmallestIntegerContainer();
    // The moved bounds plus the blur, cut to what can reach the clip. Bounds of 100 by 50 at the
    // origin with r = 4 and offset (2, 3) give x from -3 to 107 and y from -2 to 58 before the
    // cut.
    juce::Rectangle<int> area =
        (pathBounds + o).expanded(r + 1).getIntersection(g.getClipBounds().expanded(r + 1));
    if (inner)
        area = area.getUnion(pathBounds);
    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    juce::Graphics::ScopedSaveState state(g);
    const juce::DropShadow shadow(colour, r, o);
    if (inner)
    {
        // The blurred outside of the shape, seen through the shape only.
        juce::Path outside;
        // The margin keeps the rectangle's own outer edge, once moved and blurred, from showing
        // inside the shape: r = 4 and offset (2, -3) widen area by 10. Even-odd filling then cuts
        // the path out as a hole.
        outside.addRectangle(area.expanded(r + 1 + std::abs(o.x) + std::abs(o.y)).toFloat());
        outside.addPath(path);
        outside.setUsingNonZeroWinding(false);
        g.reduceClipRegion(path);
        shadow.drawForPath(g, outside);
        return;
    }
    juce::Path around;
    around.addRectangle(area.toFloat());
    around.addPath(path);
    around.setUsingNonZeroWinding(false);
    // Clipping to area minus the path keeps the shadow from showing through a translucent shape.
    g.reduceClipRegion(around);
    shadow.drawForPath(g, path);
}

juce::ColourGradient ShadowEffect::FadeGradient(juce::Point<float> edge, juce::Point<float> outer, bool radial) const
{
    juce::ColourGradient gradient(colour, edge, colour.withAlpha(0.0f), outer, radial);
    // Ten stops bend the linear fade into a square curve: step 5 has i = 0.55 and puts 0.3025 of
    // the alpha at 0.45 of the way. The loop runs from the outer end inwards; addColour sorts the
    // stops by position.
    for (int step = 0; step < 10; ++step)
    {
        const double i = 0.05 + 0.1 * step;
        gradient.addColour(1.0 - i, colour.withMultipliedAlpha(static_cast<float>(i * i)));
    }
    return gradient;
}

void ShadowEffect::DrawForRectangle(juce::Graphics& g, const juce::Rectangle<float>& rectangle, float scale) const
{
    int ri = 0;
    juce::Point<int> o;
    if (!Scaled(scale, ri, o) || rectangle.getWidth() <= 0.0f || rectangle.getHeight() <= 0.0f)
        return;
    const float r = static_cast<float>(ri);
    const juce::Rectangle<float> m = rectangle + o.toFloat();
    juce::Graphics::ScopedSaveState state(g);
    if (inner)
    {
        g.reduceClipRegion(rectangle.getSmallestIntegerContainer());
        // What the moved rectangle uncovers is in full shadow.
        juce::Path uncovered;
        uncovered.addRectangle(rectangle.expanded(r));
        uncovered.addRectangle(m);
        uncovered.setUsingNonZeroWinding(false);
        g.setColour(colour);
        g.fillPath(uncovered);
        // The strips stop at the middle, so opposite ones meet without overlapping: with r = 8, a
        // width of 10 gives 5.
        const float w = std::min(r, m.getWidth() / 2.0f);
        const float h = std::min(r, m.getHeight() / 2.0f);
        g.setGradientFill(FadeGradient({0, m.getY()}, {0, m.getY() + h}, false));
        g.fillRect(m.withHeight(h));
        g.setGradientFill(FadeGradient({0, m.getBottom()}, {0, m.getBottom() - h}, false));
        g.fillRect(m.withTrimmedTop(m.getHeight() - h));
        g.setGradientFill(FadeGradient({m.getX(), 0}, {m.getX() + w, 0}, false));
        g.fillRect(m.withWidth(w));
        g.setGradientFill(FadeGradient({m.getRight(), 0}, {m.getRight() - w, 0}, false));
        g.fillRect(m.withTrimmedLeft(m.getWidth() - w));
        return;
    }
    g.excludeClipRegion(rectangle.getSmallestIntegerContainer());
    // The moved shape in full shadow, edge strips, then quarter discs at the corners, fading outwards.
    g.setColour(colour);
    g.fillRect(m);
    g.setGradientFill(FadeGradient({0, m.getY()}, {0, m.getY() - r}, false));
    g.fillRect(juce::Rectangle<float>(m.getX(), m.getY() - r, m.getWidth(), r));
    g.setGradientFill(FadeGradient({0, m.getBottom()}, {0, m.getBottom() + r}, false));
    g.fillRect(juce::Rectangle<float>(m.getX(), m.getBottom(), m.getWidth(), r));
    g.setGradientFill(FadeGradient({m.getX(), 0}, {m.getX() - r, 0}, false));
    g.fillRect(juce::Rectangle<float>(m.getX() - r, m.getY(), r, m.getHeight()));
    g.setGradientFill(FadeGradient({m.getRight(), 0}, {m.getRight() + r, 0}, false));
    g.fillRect(juce::Rectangle<float>(m.getRight(), m.getY(), r, m.getHeight()));
    const juce::Point<float> corners[] = {m.getTopLeft(), m.getTopRight(), m.getBottomLeft(), m.getBottomRight()};
    for (const juce::Point<float>& corner : corners)
    {
        // The exact comparisons work because the corners are computed from this same m. With m at
        // (10, 10), 40 by 20, and r = 5, the top left square starts at (5, 5) and the bottom right
        // one at (50, 30).
        const float x = corner.x == m.getX() ? corner.x - r : corner.x;
        const float y = corner.y == m.getY() ? corner.y - r : corner.y;
        g.setGradientFill(FadeGradient(corner, corner.translated(r, 0), true));
        g.fillRect(juce::Rectangle<float>(x, y, r, r));
    }
}

void ShadowEffect::DrawForEllipse(juce::Graphics& g, const juce::Rectangle<float>& rectangle, float scale) const
{
    int ri = 0;
    juce::Point<int> o;
    if (!Scaled(scale, ri, o) || rectangle.getWidth() <= 0.0f || rectangle.getHeight() <= 0.0f)
        return;
    const float r = static_cast<float>(ri);
    const juce::Rectangle<float> m = rectangle + o.toFloat();
    const float a = m.getWidth() / 2.0f;
    const juce::Point<float> centre = m.getCentre();
    // The gradient is circular in a space where the ellipse is a circle of radius a.
    const juce::AffineTransform toEllipse =
        juce::AffineTransform::scale(1.0f, m.getHeight() / m.getWidth(), centre.x, centre.y);
    juce::Path shape;
    shape.addEllipse(rectangle);
    juce::Graphics::ScopedSaveState state(g);
    juce::ColourGradient gradient;
    if (inner)
    {
        g.reduceClipRegion(shape);
        const float start = std::max(0.0f, a - r);
        // FadeGradient is called for its end points and radial flag; its stops are replaced. With
        // a = 20 and r = 5 the fade starts at 0.75, and step 0 lands at 0.7625 with 0.0025 of the
        // alpha.
        gradient = FadeGradient(centre, centre.translated(a, 0), true);
        gradient.clearColours();
        gradient.addColour(0.0, colour.withAlpha(0.0f));
        for (int step = 0; step < 10; ++step)
        {
            const double i = 0.05 + 0.1 * step;
            gradient.addColour(start / a + (1.0 - start / a) * i, colour.withMultipliedAlpha(static_cast<float>(i * i)));
        }
        // Holds the middle clear up to the start of the fade; without it the alpha would begin to
        // rise at the centre.
        if (start > 0.0f)
            gradient.addColour(start / a, colour.withAlpha(0.0f));
        gradient.addColour(1.0, colour);
        SetEllipseFill(g, gradient, toEllipse);
        // Past its last stop the gradient keeps the last colour, so the parts of the shape that m
        // no longer covers get full shadow.
        g.fillRect(rectangle.expanded(r + std::abs(static_cast<float>(o.x)) + std::abs(static_cast<float>(o.y))));
        return;
    }
    g.reduceClipRegion(rectangle.expanded(r * 2 + 2).getSmallestIntegerContainer());
    juce::Path outside;
    outside.addRectangle(rectangle.expanded(r * 2 + 4));
    outside.addPath(shape);
    outside.setUsingNonZeroWinding(false);
    g.reduceClipRegion(outside);
    // The gradient spans ellipse and blur together: a = 20 and r = 5 put the ellipse's edge at
    // 0.8, and the steps fill 0.81 to 0.99.
    const float edge = a / (a + r);
    gradient = FadeGradient(centre, centre.translated(a + r, 0), true);
    gradient.clearColours();
    gradient.addColour(0.0, colour);
    gradient.addColour(edge, colour);
    for (int step = 0; step < 10; ++step)
    {
        const double i = 0.05 + 0.1 * step;
        gradient.addColour(edge + (1.0 - edge) * (1.0 - i), colour.withMultipliedAlpha(static_cast<float>(i * i)));
    }
    gradient.addColour(1.0, colour.withAlpha(0.0f));
    SetEllipseFill(g, gradient, toEllipse);
    // The vertical growth is scaled like the ellipse, so the filled outline falls where the
    // gradient reaches zero: an m of 40 by 20 with r = 5 grows by 5 sideways and by 2.5 up and
    // down.
    g.fillEllipse(m.expanded(r, r * m.getHeight() / m.getWidth()));
}

} // namespace Corvell::JuceCorvellLib
