/*
 * Keeps a curve as a row of child components, ordered by x, whose pixel positions are the curve's
 * only record. Mouse events on a point go back to the editor with the point's index; the editor
 * limits the move in ConstrainPoint, and RebuildPath turns the centres into the two paths that
 * PaintComponent draws. Loading must first fix the reference height and point size, because
 * adding, limiting and scaling points all measure with them. Changes to the row renumber the
 * points, and a resize rescales them from the bounds stored last time.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedBasicCurveEditor.h"

#include "jucecorvelllib/src/widgets/editors/velocity/CurvePaths.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityEditorNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kBgImage = "bg-image";
constexpr const char* kBgImageHover = "bg-image-hover";

juce::Point<int> CentreOf(const juce::Component& point)
{
    return {point.getX() + point.getWidth() / 2, point.getY() + point.getHeight() / 2};
}

/** `value` / `range`, 0 for an empty range (a point as large as the editor). */
float Ratio(float value, float range)
{
    return range > 0.0f ? value / range : 0.0f;
}
} // namespace

// --- DeprecatedBasicPoint ---

DeprecatedBasicCurveEditor::DeprecatedBasicPoint::DeprecatedBasicPoint(const std::string& name,
                                                                       DeprecatedBasicCurveEditor& owner, int index)
    : SmartComponent(name), mOwner(owner), mIndex(index)
{
}

DeprecatedBasicCurveEditor::DeprecatedBasicPoint::~DeprecatedBasicPoint() = default;

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::mouseEnter(const juce::MouseEvent&)
{
    repaint();
}

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::mouseDown(const juce::MouseEvent& event)
{
    // The position in the editor's pixels at the press. mouseDrag adds the whole offset since the
    // press to it, so steps cut off at a limit do not add up and the point meets the mouse again
    // when it comes back.
    mDragStart = getPosition();
    mPressed = true;
    repaint();
    // A right click removes this very point: nothing of it is touched after the call.
    mOwner.PointPressed(mIndex, event);
}

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    const juce::Point<int> offset = event.getOffsetFromDragStart();
    // A coarse limit to the editor's area; the neighbours and the point's own size are applied
    // later by ConstrainPoint. The inner max keeps the upper bound from falling below 0, which
    // std::clamp requires.
    const int x = std::clamp(mDragStart.x + offset.x, 0, std::max(0, mOwner.getWidth()));
    const int y = std::clamp(mDragStart.y + offset.y, 0, std::max(0, mOwner.getHeight()));
    mOwner.MovePoint(mIndex, x, y);
}

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::mouseUp(const juce::MouseEvent& event)
{
    mPressed = false;
    repaint();
    mOwner.PointReleased(mIndex, event);
}

void DeprecatedBasicCurveEditor::DeprecatedBasicPoint::paint(juce::Graphics& g)
{
    // Without a usable hover image a pressed point falls through to the normal painting, so it
    // stays visible.
    if (mPressed)
        if (const juce::Image hover = GetNamedImage(kBgImageHover); hover.isValid())
        {
            g.drawImage(hover, getLocalBounds().toFloat());
            return;
        }
    SmartComponent::paint(g);
}

// --- DeprecatedBasicCurveEditor ---

DeprecatedBasicCurveEditor::DeprecatedBasicCurveEditor(const std::string& name, bool seqXAxisConstraint,
                                                       bool firstXAxisFixed, bool lastXAxisFixed, int gapSize)
    : SmartComponent(name), mSeqXAxisConstraint(seqXAxisConstraint), mFirstXAxisFixed(firstXAxisFixed),
      mLastXAxisFixed(lastXAxisFixed), mGapSize(gapSize)
{
}

DeprecatedBasicCurveEditor::~DeprecatedBasicCurveEditor()
{
    ClearPoints();
}

const DeclarativeUI::AttributesTable& DeprecatedBasicCurveEditor::GetAttributesTable() const
{
    // Built once, by the first editor that asks, and then shared by all of them, so it must hold
    // nothing that belongs to one instance. It starts as a copy of the base class's table, which
    // keeps the inherited entries and leaves the base's own table unchanged.
    static const DeclarativeUI::AttributesTable table = [this] {
        namespace Names = VelocityEditorNames;
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("deprecatedbasiccurveeditor");
        t.AddMember<&DeprecatedBasicCurveEditor::mSeqXAxisConstraint>(Names::kSeqXAxisConstraint, false);
        t.AddMember<&DeprecatedBasicCurveEditor::mFirstXAxisFixed>(Names::kFirstXAxisFixed, false);
        t.AddMember<&DeprecatedBasicCurveEditor::mLastXAxisFixed>(Names::kLastXAxisFixed, false);
        t.AddMember<&DeprecatedBasicCurveEditor::mGapSize>(Names::kGapSize, 0);
        return t;
    }();
    return table;
}

float DeprecatedBasicCurveEditor::GetHeightRatio() const
{
    // An editor without height when it finished loading keeps its sizes as they are.
    return mRefHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mRefHeight) : 1.0f;
}

int DeprecatedBasicCurveEditor::GetScaledPointSize() const
{
    // Multiplies before dividing, since the integer quotient alone would drop to 0 below the
    // reference height: height 150, point size 40 and reference 200 give 6000 / 200 = 30.
    return mRefHeight > 0 ? getHeight() * mPointSize / mRefHeight : mPointSize;
}

DeprecatedBasicCurveEditor::DeprecatedBasicPoint* DeprecatedBasicCurveEditor::GetPoint(std::size_t index) const
{
    return index < mPoints.size() ? mPoints[index].get() : nullptr;
}

void DeprecatedBasicCurveEditor::UpdateAfterChildrenLoading()
{
    // These values must be set before ResetPoints, whose AddPoint calls derive the point size from
    // them. At this moment the height equals the reference, so points start at their unscaled
    // size.
    mRefHeight = getHeight();
    mLastBounds = getBounds();
    const juce::Image image = GetNamedImage(kBgImage);
    mPointSize = image.isValid() ? image.getWidth() : kDefaultPointSize;
    ResetPoints();
}

// Detaches each child before deleting it. The paths still show the old points afterwards, so a
// caller that goes on living has to rebuild them, as ResetPoints and SetNormalizedPoints do
// through UpdatePoints.
void DeprecatedBasicCurveEditor::ClearPoints()
{
    for (const auto& point : mPoints)
        removeChildComponent(point.get());
    mPoints.clear();
}

// A point reports its mouse events by index, so each index must match its place in the deque after
// an insertion or removal; otherwise a drag would move another point.
void DeprecatedBasicCurveEditor::RenumberPoints()
{
    for (std::size_t k = 0; k < mPoints.size(); ++k)
        mPoints[k]->SetIndex(static_cast<int>(k));
}

void DeprecatedBasicCurveEditor::AddPoint(float x, float y)
{
    const int size = GetScaledPointSize();
    // The index given here is provisional; RenumberPoints sets the real one after the insertion.
    auto point = std::make_unique<DeprecatedBasicPoint>(getName().toStdString() + std::to_string(mPoints.size()),
                                                        *this, static_cast<int>(mPoints.size()));
    // The ratio applies to the area the top-left corner can reach: with width 440 and size 40, x
    // 0.5 gives 200. Ratios outside 0..1 are not cut here; the UpdatePoints call that follows
    // brings such a point back inside.
    const int px = static_cast<int>(static_cast<float>(getWidth() - size) * x);
    const int py = static_cast<int>(static_cast<float>(getHeight() - size) * y);
    point->setBounds(px, py, size, size);
    if (const std::string path = GetBackgroundImagePath(); !path.empty())
        point->SetBackgroundImage(kBgImage, path, false);
    if (const std::string hover = GetNamedImagePath(kBgImageHover); !hover.empty())
        point->SetBackgroundImage(kBgImageHover, hover, false);
    addAndMakeVisible(*point);
    // Inserts before the first point strictly further right, so a point with an equal x goes after
    // the existing one: 200 added to 0, 200, 400 lands at index 2. Points added with the same x
    // thus keep the order they came in.
    const auto at = std::find_if(mPoints.begin(), mPoints.end(),
                                 [px](const std::unique_ptr<DeprecatedBasicPoint>& p) { return p->getX() > px; });
    mPoints.insert(at, std::move(point));
    RenumberPoints();
}

void DeprecatedBasicCurveEditor::RemovePoint(int index)
{
    // Also covers an index out of range and a row of two points or fewer, where nothing can be
    // removed. Of four points only 1 and 2 pass.
    if (index <= 0 || index >= static_cast<int>(mPoints.size()) - 1)
        return;
    const auto at = mPoints.begin() + index;
    removeChildComponent(at->get());
    mPoints.erase(at);
    RenumberPoints();
    RebuildPath();
}

void DeprecatedBasicCurveEditor::ResetPoints()
{
    ClearPoints();
    AddPoint(0.0f, 1.0f);
    AddPoint(1.0f, 0.0f);
    UpdatePoints();
}

void DeprecatedBasicCurveEditor::UpdatePoints()
{
    // Runs from left to right, so each point is limited by a left neighbour already corrected and
    // a right one still where it was.
    for (std::size_t k = 0; k < mPoints.size(); ++k)
        ConstrainPoint(static_cast<int>(k), mPoints[k]->getX(), mPoints[k]->getY());
    RebuildPath();
}

// Neighbours limit each other by their left edges, and may share the same x but not cross. With
// points at 0, 100, 250 and 400, moving index 1 to 300 stops at 250. A fixed end gets equal lower
// and upper limits, so only its y can change. An index out of range is ignored.
void DeprecatedBasicCurveEditor::ConstrainPoint(int index, int x, int y)
{
    const int count = static_cast<int>(mPoints.size());
    if (index < 0 || index >= count)
        return;
    const int size = GetScaledPointSize();
    const int right = getWidth() - size;
    int lower = 0;
    int upper = right;
    // A lone point (a profile of one) is both the first and the last.
    if (index == 0)
        upper = mFirstXAxisFixed ? 0 : count > 1 ? mPoints[1]->getX() : right;
    if (index == count - 1)
        lower = mLastXAxisFixed ? right : index > 0 ? mPoints[static_cast<std::size_t>(index) - 1]->getX() : 0;
    if (index > 0 && index < count - 1)
    {
        lower = mPoints[static_cast<std::size_t>(index) - 1]->getX();
        upper = mPoints[static_cast<std::size_t>(index) + 1]->getX();
    }
    DeprecatedBasicPoint& point = *mPoints[static_cast<std::size_t>(index)];
    // The upper limit is applied last and wins when the two conflict: a lone point with both ends
    // fixed has lower 400 and upper 0 in an editor with 400 free pixels, and lands at 0.
    const int px = std::min(std::max(x, lower), upper);
    const int py = std::min(std::max(y, 0), getHeight() - size);
    point.setTopLeftPosition(px, py);
}

void DeprecatedBasicCurveEditor::MovePoint(int index, int x, int y)
{
    if (index < 0 || index > static_cast<int>(mPoints.size()))
        return;
    ConstrainPoint(index, x, y);
    RebuildPath();
}

void DeprecatedBasicCurveEditor::PointPressed(int index, const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && index >= 0 && index < static_cast<int>(mPoints.size()))
    {
        RemovePoint(index);
        RebuildPath();
    }
}

void DeprecatedBasicCurveEditor::PointReleased(int, const juce::MouseEvent&) {}

void DeprecatedBasicCurveEditor::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // The limit on the number of points is checked here and not in AddPoint, so
    // SetNormalizedPoints is not bound by it.
    if (!event.mods.isLeftButtonDown() || mPoints.size() >= mMaxPoints)
        return;
    const int w0 = mPoints.empty() ? GetScaledPointSize() : mPoints.front()->getWidth();
    const float half = static_cast<float>(w0 / 2);
    // Inverts AddPoint's formula so that the new point is centred under the mouse: a click at 220
    // with width 440 and size 40 gives (220 - 20) / 400 = 0.5, which places the left edge at 200.
    AddPoint(Ratio(event.position.x - half, static_cast<float>(getWidth() - w0)),
             Ratio(event.position.y - half, static_cast<float>(getHeight() - w0)));
    mModified = true;
    UpdatePoints();
}

void DeprecatedBasicCurveEditor::RebuildPath()
{
    std::vector<juce::Point<int>> centres;
    for (const auto& point : mPoints)
        centres.push_back(CentreOf(*point));
    // A gap setting below 1 becomes -1, which asks for one continuous line. A positive one shrinks
    // with the editor and may reach 0, as 1 does at half height; the line is then still made of
    // separate segments, now reaching the centres.
    const int gap = mGapSize >= 1 ? static_cast<int>(static_cast<float>(mGapSize) * GetHeightRatio()) : -1;
    // When Build answers false the paths are as they were, so no repaint is needed.
    if (CurvePaths::Build(centres, gap, getWidth(), getHeight(), mStrokePath, mFillPath))
        repaint();
}

void DeprecatedBasicCurveEditor::PaintComponent(juce::Graphics& g)
{
    CurvePaths::Paint(g, mStrokePath, mFillPath, GetHeightRatio(), GetForeground().GetColour(), getHeight());
}

void DeprecatedBasicCurveEditor::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    int size = mRefHeight > 0 ? static_cast<int>(static_cast<float>(getHeight()) / static_cast<float>(mRefHeight)
                                                 * static_cast<float>(mPointSize))
                              : mPointSize;
    // An even size halves without a remainder, so the centre used for the curve is the middle of
    // the point: reference 200, height 225 and point size 40 give 45, raised to 46.
    if (size % 2 != 0)
        ++size;
    // Empty stored bounds, as before loading, would mean dividing by zero; the points then keep
    // their positions and only take the new size.
    const bool scalable = mLastBounds.getWidth() > 0 && mLastBounds.getHeight() > 0;
    for (const auto& point : mPoints)
    {
        int x = point->getX();
        int y = point->getY();
        if (scalable)
        {
            // Scales the position from the previous bounds to the current ones: x 100 in a width
            // of 400 becomes 150 at 600.
            x = static_cast<int>(static_cast<float>(x) / static_cast<float>(mLastBounds.getWidth())
                                 * static_cast<float>(getWidth()));
            y = static_cast<int>(static_cast<float>(y) / static_cast<float>(mLastBounds.getHeight())
                                 * static_cast<float>(getHeight()));
        }
        point->setBounds(x, y, size, size);
    }
    // Stored only after the loop, which still divides by the old bounds, and ready as the base for
    // the next resize.
    mLastBounds = getBounds();
    UpdatePoints();
}

std::vector<juce::Point<float>> DeprecatedBasicCurveEditor::GetNormalizedPoints() const
{
    const int size = GetScaledPointSize();
    const auto freeWidth = static_cast<float>(getWidth() - size);
    const auto freeHeight = static_cast<float>(getHeight() - size);
    std::vector<juce::Point<float>> points;
    // The y axis is turned round, as pixels grow downwards: with 400 by 200 free pixels, a point
    // at (200, 50) gives (0.5, 0.75).
    for (const auto& point : mPoints)
        points.emplace_back(Ratio(static_cast<float>(point->getX()), freeWidth),
                            1.0f - Ratio(static_cast<float>(point->getY()), freeHeight));
    return points;
}

// The points may come in any x order, because AddPoint sorts them in. An empty list leaves the
// editor without points and clears both paths. The modified flag is not touched.
void DeprecatedBasicCurveEditor::SetNormalizedPoints(const std::vector<juce::Point<float>>& points)
{
    ClearPoints();
    for (const juce::Point<float>& p : points)
        AddPoint(std::clamp(p.x, 0.0f, 1.0f), 1.0f - std::clamp(p.y, 0.0f, 1.0f));
    UpdatePoints();
}

} // namespace Corvell::JuceCorvellLib
