/*
 * Shows a polygon or open polyline given by XML points, and reports it as the component's shape.
 * Create checks the points and options. After loading, BuildNormalizedPath stores the outline as
 * fractions of the component's size, and UpdateChildrenBounds scales that outline to the current
 * size into mPath. Painting and GetShape both work from mPath, so it has to be refreshed before
 * either can reflect a new size. Closed shapes are clipped and filled; open ones consist of their
 * stroke, whose ends follow the cap style.
 */
#include "jucecorvelllib/src/widgets/displays/CustomShapedComponent.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cfloat>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kTag = "custom-shaped-component";
constexpr const char* kClosedShape = "closed-shape";
constexpr const char* kEndCapStyle = "end-cap-style";
constexpr const char* kCubicRoundedCorners = "cubic-rounded-corners";
/** Distance of the control points from the corner, in corner sizes. */
constexpr float kControlRatio = 0.45f;

/** A corner replaced by a cubic curve from `start` to `end`. */
struct CubicCorner
{
    juce::Point<float> start, control1, control2, end;
};

/** The curve of the corner at `p` between the previous point `a` and the next point `b`,
    for corners between a horizontal and a vertical edge (y grows downwards). Any other corner
    (on a straight run, or with a neighbour on the same spot) stays sharp: all four points are
    the corner itself. */
CubicCorner MakeCubicCorner(juce::Point<float> p, juce::Point<float> a, juce::Point<float> b, float r)
{
    using V = juce::Point<float>;
    const V up {0.0f, -1.0f}, down {0.0f, 1.0f}, left {-1.0f, 0.0f}, right {1.0f, 0.0f};
    const bool aBelow = a.y > p.y, aAbove = a.y < p.y, aRight = a.x > p.x, aLeft = a.x < p.x;
    const bool bBelow = b.y > p.y, bAbove = b.y < p.y, bRight = b.x > p.x, bLeft = b.x < p.x;
    V toA, toB;
    if (aBelow && bRight)
        toA = down, toB = right;
    else if (aRight && bBelow)
        toA = right, toB = down;
    else if (aLeft && bBelow)
        toA = left, toB = down;
    else if (aBelow && bLeft)
        toA = down, toB = left;
    else if (aAbove && bLeft)
        toA = up, toB = left;
    else if (aLeft && bAbove)
        toA = left, toB = up;
    else if (aRight && bAbove)
        toA = right, toB = up;
    else if (aAbove && bRight)
        toA = up, toB = right;
    else
        return {p, p, p, p};
    // For p (100, 0), a (0, 0), b (100, 50) and r 10, the directions are left and down: the curve
    // runs from (90, 0) to (100, 10) with control points (95.5, 0) and (100, 4.5).
    return {p + toA * r, p + toA * (kControlRatio * r), p + toB * (kControlRatio * r), p + toB * r};
}
} // namespace

// Takes the points unchecked. Create enforces the minimum count, and BuildNormalizedPath relies on
// there being at least one point.
CustomShapedComponent::CustomShapedComponent(const std::string& name, std::vector<juce::Point<float>> points,
                                             bool closed)
    : SmartComponent(name), mPoints(std::move(points)), mClosed(closed)
{
}

CustomShapedComponent::~CustomShapedComponent() = default;

std::unique_ptr<CustomShapedComponent> CustomShapedComponent::Create(const XmlNode& element, const std::string& title,
                                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    // Closed is the default, and it is read first because the minimum number of points and the use
    // of a cap style depend on it.
    const bool closed = GetBoolAttributeOrDefault(kClosedShape, &element, style, true, constants);
    std::vector<juce::Point<float>> points;
    DeclarativeUI::ExpandNodeChildren(
        &element, shared, "point",
        [&](XmlNode& point) {
            const float x = GetRequiredAttribute<float>("x", &point, nullptr, constants, "", FLT_MAX);
            const float y = GetRequiredAttribute<float>("y", &point, nullptr, constants, "", FLT_MAX);
            points.emplace_back(x, y);
        },
        DeclarativeUI::kExpandNumericConstants);
    if (points.size() < 2 || (closed && points.size() < 3))
        CORVELL_THROW("CustomShapedComponent " + title + " needs at least 2 points to be drawn, 3 points if closed");

    auto component = std::make_unique<CustomShapedComponent>(title, std::move(points), closed);
    if (!closed)
    {
        // Looked up for open shapes only, as a closed outline has no ends; a wrong value on a
        // closed shape is therefore not reported. The codes 1 and 2 are decoded in EndCap, where
        // any other value means butt.
        const std::string cap = shared.GetOptionalStringAttribute(kEndCapStyle, &element, style, "");
        if (cap == "square")
            component->mEndCapStyle = 1;
        else if (cap == "rounded")
            component->mEndCapStyle = 2;
        else if (!cap.empty() && cap != "butt")
            CORVELL_THROW("CustomShapedComponent " + title + " has invalid end-cap-style : " + cap);
    }
    component->mCubicRoundedCorners = GetBoolAttributeOrDefault(kCubicRoundedCorners, &element, style, false, constants);
    return component;
}

const DeclarativeUI::AttributesTable& CustomShapedComponent::GetAttributesTable() const
{
    // Built on the first call and then shared by all instances, so nothing specific to one object
    // may go into it. It starts from the base class's table and adds the shape's own attributes.
    static const DeclarativeUI::AttributesTable table = [this] {
        using DeclarativeUI::kAttributeReadOnly;
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(kTag);
        // The shape is built once it is loaded.
        t.AddMember<&CustomShapedComponent::mClosed>(kClosedShape, true, {}, kAttributeReadOnly);
        t.AddMember<&CustomShapedComponent::mCubicRoundedCorners>(kCubicRoundedCorners, false, {}, kAttributeReadOnly);
        t.AddMember<&CustomShapedComponent::mEndCapStyle>(kEndCapStyle, 0, {}, kAttributeReadOnly);
        return t;
    }();
    return table;
}

juce::PathStrokeType::EndCapStyle CustomShapedComponent::EndCap() const
{
    switch (mEndCapStyle)
    {
        case 1:
            return juce::PathStrokeType::square;
        case 2:
            return juce::PathStrokeType::rounded;
        default:
            return juce::PathStrokeType::butt;
    }
}

// Returns 0 when there is no border or its thickness is not positive, which makes PaintComponent
// skip the stroke. A positive thickness is raised to at least 0.1, so 0.05 becomes 0.1.
float CustomShapedComponent::BorderThickness() const
{
    const ADrawable& drawable = GetCurrentDrawable();
    if (!drawable.GetBorder())
        return 0.0f;
    const float thickness = drawable.GetBorderPart().GetThickness();
    return thickness > 0.0f ? std::max(thickness, 0.1f) : 0.0f;
}

// Needs a width and height above 0, because the last step divides by them. In a 200 by 100
// component the point (50, 50) is stored as (0.25, 0.5).
void CustomShapedComponent::BuildNormalizedPath()
{
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    mNormalizedPath.clear();
    const std::size_t n = mPoints.size();
    const float r = GetCurrentDrawable().GetRoundedCornersSize();
    if (!mCubicRoundedCorners || !(r > 0.0f))
    {
        mNormalizedPath.startNewSubPath(mPoints.front());
        for (std::size_t i = 1; i < n; ++i)
            mNormalizedPath.lineTo(mPoints[i]);
    }
    else
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const juce::Point<float> p = mPoints[i];
            const bool last = i + 1 == n;
            // The ends of an open line have just one neighbour, so there is no corner to round and
            // the exact point is used.
            if (!mClosed && (i == 0 || last))
            {
                if (i == 0)
                    mNormalizedPath.startNewSubPath(p);
                else
                    mNormalizedPath.lineTo(p);
                continue;
            }
            // The neighbours wrap around: with four points, point 0 has point 3 before it. Adding
            // n before subtracting 1 keeps the unsigned index from going below zero.
            const CubicCorner corner = MakeCubicCorner(p, mPoints[(i + n - 1) % n], mPoints[(i + 1) % n], r);
            if (i == 0)
                mNormalizedPath.startNewSubPath(corner.start);
            else
                mNormalizedPath.lineTo(corner.start);
            // At a corner that stays sharp the four points coincide, so this adds a curve of no
            // length and the outline keeps its point.
            mNormalizedPath.cubicTo(corner.control1, corner.control2, corner.end);
        }
    }
    // Joins the end of the last corner to the start of the first, an edge the loop does not draw.
    if (mClosed)
        mNormalizedPath.closeSubPath();
    mNormalizedPath.applyTransform(juce::AffineTransform::scale(1.0f / W, 1.0f / H));
}

void CustomShapedComponent::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Guards the division by the size. The outline has to exist before UpdateChildrenBounds, which
    // copies it into mPath.
    if (getWidth() > 0 && getHeight() > 0)
        BuildNormalizedPath();
    UpdateChildrenBounds();
}

void CustomShapedComponent::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Cleared first so that a component without area ends up with an empty path, not the one of
    // its former size.
    mPath.clear();
    if (getWidth() > 0 && getHeight() > 0)
    {
        mPath = mNormalizedPath;
        mPath.applyTransform(juce::AffineTransform::scale(static_cast<float>(getWidth()), static_cast<float>(getHeight())));
        // Plain rounding comes after the scaling, so its radius stays r at any size. Cubic corners
        // are already part of the normalized outline and stretch with it: a radius of 10 built at
        // width 100 spans 20 pixels horizontally at width 200.
        const float r = GetCurrentDrawable().GetRoundedCornersSize();
        if (r > 0.0f && !mCubicRoundedCorners)
            mPath = mPath.createPathWithRoundedCorners(r);
    }
    repaint();
}

void CustomShapedComponent::PaintComponent(juce::Graphics& g)
{
    ADrawable& drawable = GetCurrentDrawable();
    // Restores the clip region on return, so the clip set for a closed shape does not reach later
    // drawing.
    juce::Graphics::ScopedSaveState state(g);
    if (mClosed)
    {
        g.reduceClipRegion(mPath);
        if (const juce::Colour background = drawable.GetBackground().GetColour(); background.getAlpha() != 0)
        {
            g.setColour(background);
            g.fillRect(getLocalBounds());
        }
    }
    // Closed, the clip keeps the inner half of a stroke twice as wide: one thickness shows.
    const float width = BorderThickness() * (mClosed ? 2.0f : 1.0f);
    if (const juce::Colour border = drawable.GetBorderPart().GetColour(); width > 0.0f && border.getAlpha() != 0)
    {
        g.setColour(border);
        g.strokePath(mPath, juce::PathStrokeType(width, juce::PathStrokeType::mitered, EndCap()));
    }
    drawable.PaintForeground(g);
    // Painted after the border and therefore over it. An open line encloses nothing to fill and
    // skips this step.
    if (const juce::Colour foreground = drawable.GetForeground().GetColour(); mClosed && foreground.getAlpha() != 0)
    {
        g.setColour(foreground);
        g.fillPath(mPath);
    }
}

Shape CustomShapedComponent::GetShape() const
{
    Shape shape;
    shape.type = Shape::Path;
    if (mClosed)
    {
        shape.path = mPath;
        shape.rectangle = mPath.getBounds();
        return shape;
    }
    // An open line's shape is the outline of its stroke, not the area between its points. Without
    // a border there is no stroke, and both path and rectangle stay empty.
    if (GetCurrentDrawable().GetBorder())
    {
        const float thickness = std::max(GetCurrentDrawable().GetBorderPart().GetThickness(), 0.1f);
        juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, EndCap()).createStrokedPath(shape.path, mPath);
        shape.rectangle = shape.path.getBounds();
    }
    return shape;
}

Shape CustomShapedComponent::GetInnerShape() const
{
    if (mClosed)
        return SmartComponent::GetInnerShape();
    // An open line has no inside, so the path is left empty.
    Shape shape;
    shape.type = Shape::Path;
    return shape;
}

} // namespace Corvell::JuceCorvellLib
