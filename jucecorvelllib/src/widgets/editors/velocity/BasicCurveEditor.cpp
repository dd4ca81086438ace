/*
 * Keeps a curve as child point components sorted by x and derives the drawn line and fill from
 * their centres. A press on the background inserts a point, and the editor forwards the rest of
 * that gesture to it; points report back through the Owner callbacks, which clamp a move or remove
 * the point and then rebuild the paths. UpdateAfterChildrenLoading has to run first, since it
 * records the reference height and base point size that later scaling relies on. Changes to the
 * point list must be followed by renumbering.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/editors/velocity/CurvePaths.h"
#include "jucecorvelllib/src/widgets/editors/velocity/CurveEditorAttributes.h"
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
    // Half the width serves for both axes because points are given square sizes. The division
    // rounds down: x 10 with width 51 gives 35.
    return {point.getX() + point.getWidth() / 2, point.getY() + point.getWidth() / 2};
}
} // namespace

std::unique_ptr<BasicCurveEditor> BasicCurveEditor::Create(const XmlNode& node, const std::string& name)
{
    const CurveEditorAttributes attributes = CurveEditorAttributes::Read(node);
    return std::make_unique<BasicCurveEditor>(name, attributes.mSeqXAxisConstraint, attributes.mFirstXAxisFixed,
                                              attributes.mLastXAxisFixed, attributes.mGapSize);
}

BasicCurveEditor::BasicCurveEditor(const std::string& name, bool seqXAxisConstraint, bool firstXAxisFixed,
                                   bool lastXAxisFixed, int gapSize)
    : SmartComponent(name), mSeqXAxisConstraint(seqXAxisConstraint), mFirstXAxisFixed(firstXAxisFixed),
      mLastXAxisFixed(lastXAxisFixed), mGapSize(gapSize)
{
}

BasicCurveEditor::~BasicCurveEditor()
{
    // Points go while the editor is still whole. A clean-up message still queued by RetirePoint
    // then finds its SafePointer null and does nothing.
    DeleteAllPoints();
    mRetiredPoints.clear();
}

const DeclarativeUI::AttributesTable& BasicCurveEditor::GetAttributesTable() const
{
    // Built on the first call and shared by all editors afterwards, so it must hold nothing that
    // differs between instances. It starts from the base class table to keep the inherited
    // attributes.
    static const DeclarativeUI::AttributesTable table = [this] {
        namespace Names = VelocityEditorNames;
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("basiccurveeditor");
        t.AddMember<&BasicCurveEditor::mSeqXAxisConstraint>(Names::kSeqXAxisConstraint, false);
        t.AddMember<&BasicCurveEditor::mFirstXAxisFixed>(Names::kFirstXAxisFixed, false);
        t.AddMember<&BasicCurveEditor::mLastXAxisFixed>(Names::kLastXAxisFixed, false);
        t.AddMember<&BasicCurveEditor::mGapSize>(Names::kGapSize, 0);
        return t;
    }();
    return table;
}

float BasicCurveEditor::GetHeightRatio() const
{
    // An editor without height when it finished loading keeps its sizes as they are.
    return mRefHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mRefHeight) : 1.0f;
}

int BasicCurveEditor::GetScaledPointSize() const
{
    // Multiplying before dividing keeps the fraction in integer arithmetic: 50 at height 150 with
    // reference 200 gives 7500 / 200 = 37, whereas 150 / 200 first would give 0.
    return mRefHeight > 0 ? mBasePointSize * getHeight() / mRefHeight : mBasePointSize;
}

DraggablePoint* BasicCurveEditor::GetPoint(std::size_t index) const
{
    return index < mPoints.size() ? mPoints[index].get() : nullptr;
}

juce::Point<int> BasicCurveEditor::GetPointCentre(std::size_t index) const
{
    // An index out of range answers (0, 0), which is also a possible centre, so callers must check
    // the index when the difference matters.
    return index < mPoints.size() ? CentreOf(*mPoints[index]) : juce::Point<int>();
}

void BasicCurveEditor::UpdateAfterChildrenLoading()
{
    // Sizes and bounds are recorded before ResetPoints, because AddPoint derives each point's size
    // from them.
    mRefHeight = getHeight();
    mLastBounds = getBounds();
    const juce::Image image = GetNamedImage(kBgImage);
    mBasePointSize = image.isValid() ? image.getHeight() : kDefaultPointSize;
    ResetPoints();
}

void BasicCurveEditor::RenumberPoints()
{
    for (std::size_t k = 0; k < mPoints.size(); ++k)
        mPoints[k]->mIndex = static_cast<std::int32_t>(k);
}

// Deletes the points at once, unlike RetirePoint, so it must not be called from within a point's
// own mouse handling.
void BasicCurveEditor::DeleteAllPoints()
{
    for (const auto& point : mPoints)
        removeChildComponent(point.get());
    mPoints.clear();
    mDraggedPoint = -1;
}

void BasicCurveEditor::RetirePoint(std::size_t index)
{
    // Later points move down one place, so the caller has to renumber them.
    std::unique_ptr<DraggablePoint> point = std::move(mPoints[index]);
    mPoints.erase(mPoints.begin() + static_cast<std::ptrdiff_t>(index));
    removeChildComponent(point.get());
    mRetiredPoints.push_back(std::move(point));
    // The point may be inside its own mouse handling: it goes once that returned.
    juce::Component::SafePointer<BasicCurveEditor> self(this);
    juce::MessageManager::callAsync([self] {
        // One message frees every point retired so far; further queued messages then find an empty
        // list.
        if (self != nullptr)
            self->mRetiredPoints.clear();
    });
}

int BasicCurveEditor::AddPoint(float x, float y)
{
    const std::size_t count = mPoints.size();
    const int size = GetScaledPointSize();
    // The number in the name is the count at creation and is not updated later, so names can
    // repeat after a removal. Points are addressed by index instead.
    auto point = std::make_unique<DraggablePoint>(getName().toStdString() + std::to_string(count), this,
                                                  static_cast<int>(count), juce::Point<int>());
    point->setSize(size, size);
    point->SetCentre(x, y);
    if (const std::string path = GetBackgroundImagePath(); !path.empty())
        point->SetBackgroundImage(kBgImage, path, false);
    if (const std::string hover = GetNamedImagePath(kBgImageHover); !hover.empty())
        point->SetBackgroundImage(kBgImageHover, hover, false);
    addAndMakeVisible(*point);
    const int limit = static_cast<int>(x);
    // Finds the first centre strictly to the right, so a new point lands after existing ones at
    // the same x. With centres at 0, 40 and 100, x = 40.7 is cut to 40 and gives index 2.
    const auto at = std::find_if(mPoints.begin(), mPoints.end(),
                                 [limit](const std::unique_ptr<DraggablePoint>& p) { return CentreOf(*p).x > limit; });
    // Computed before the insertion, which invalidates iterators into the deque.
    const auto index = static_cast<int>(at - mPoints.begin());
    mPoints.insert(at, std::move(point));
    RenumberPoints();
    return index;
}

void BasicCurveEditor::RemovePoint(int index)
{
    // Keeps both end points. With two points or fewer no index passes this test.
    if (index <= 0 || index >= static_cast<int>(mPoints.size()) - 1)
        return;
    // Ends the drag of the removed point, so later drag and release events are not forwarded to
    // it.
    if (mDraggedPoint == index)
        mDraggedPoint = -1;
    RetirePoint(static_cast<std::size_t>(index));
    RenumberPoints();
    UpdateCurvePaths();
}

void BasicCurveEditor::ResetPoints()
{
    DeleteAllPoints();
    AddPoint(0.0f, 1.0f);
    AddPoint(1.0f, 0.0f);
    ConstrainAllPoints();
}

void BasicCurveEditor::ConstrainPoint(int index, int x, int y)
{
    const int count = static_cast<int>(mPoints.size());
    if (index < 0 || index >= count)
        return;
    const int width = getWidth();
    const auto centreX = [this](int k) { return CentreOf(*mPoints[static_cast<std::size_t>(k)]).x; };
    // The allowed x range starts as the full width and is narrowed by position: the first point up
    // to its right neighbour, the last from its left neighbour, an inner one between both. A fixed
    // end collapses to a single x. With neighbours at 30 and 80, a request for 95 ends at 80;
    // sharing a neighbour's x is allowed.
    int lower = 0;
    int upper = width;
    // A lone point is both the first and the last.
    if (index == 0)
        upper = mFirstXAxisFixed ? 0 : count > 1 ? centreX(1) : width;
    if (index == count - 1)
        lower = mLastXAxisFixed ? width : index > 0 ? centreX(index - 1) : 0;
    if (index > 0 && index < count - 1)
    {
        lower = centreX(index - 1);
        upper = centreX(index + 1);
    }
    // The upper limit wins if the limits cross, as for a lone point with both ends fixed: lower is
    // the width, upper is 0, and the result is 0. std::clamp would be undefined there.
    const int cx = std::min(std::max(x, lower), upper);
    const int cy = std::min(std::max(y, 0), getHeight());
    mPoints[static_cast<std::size_t>(index)]->SetCentre(static_cast<float>(cx), static_cast<float>(cy));
}

void BasicCurveEditor::ConstrainAllPoints()
{
    // Runs left to right, so each point is limited by a left neighbour that has already been
    // clamped. The paths are rebuilt once at the end, since ConstrainPoint does not do it.
    for (std::size_t k = 0; k < mPoints.size(); ++k)
    {
        const juce::Point<int> centre = CentreOf(*mPoints[k]);
        ConstrainPoint(static_cast<int>(k), centre.x, centre.y);
    }
    UpdateCurvePaths();
}

void BasicCurveEditor::UpdateCurvePaths()
{
    std::vector<juce::Point<int>> centres;
    for (const auto& point : mPoints)
        centres.push_back(CentreOf(*point));
    // "gap-size" may be any int.
    const int gap = mGapSize >= 1 ? Utils::LayoutPixels(static_cast<double>(mGapSize) * GetHeightRatio()) : -1;
    if (CurvePaths::Build(centres, gap, getWidth(), getHeight(), mCurvePath, mFillPath))
        repaint();
}

void BasicCurveEditor::PaintComponent(juce::Graphics& g)
{
    CurvePaths::Paint(g, mCurvePath, mFillPath, GetHeightRatio(), GetForeground().GetColour(), getHeight());
}

void BasicCurveEditor::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    int size = mRefHeight > 0 ? static_cast<int>(static_cast<float>(getHeight()) / static_cast<float>(mRefHeight)
                                                 * static_cast<float>(mBasePointSize))
                              : mBasePointSize;
    // An even size makes half the width exact, so centres survive the conversion to bounds and
    // back. Base 50 at height 150 with reference 200 gives 37.5, cut to 37, then raised to 38.
    if (size % 2 != 0)
        ++size;
    const bool scalable = mLastBounds.getWidth() > 0 && mLastBounds.getHeight() > 0;
    for (const auto& point : mPoints)
    {
        // Read before setSize, which keeps the top left corner and so shifts the centre.
        const juce::Point<int> centre = CentreOf(*point);
        point->setSize(size, size);
        if (!scalable)
            continue;
        // Keeps the centre's share of each side: x 50 in a width of 200 becomes 75 in a width of
        // 300.
        point->SetCentre(static_cast<float>(centre.x) / static_cast<float>(mLastBounds.getWidth())
                             * static_cast<float>(getWidth()),
                         static_cast<float>(centre.y) / static_cast<float>(mLastBounds.getHeight())
                             * static_cast<float>(getHeight()));
    }
    // Replaced only after the loop, which needs the old bounds for its proportions.
    mLastBounds = getBounds();
    ConstrainAllPoints();
}

void BasicCurveEditor::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // This is where the point limit is enforced; AddPoint itself does not check it.
    if (!event.mods.isLeftButtonDown() || mPoints.size() >= mMaxPoints)
        return;
    const int index = AddPoint(event.position.x, event.position.y);
    mDraggedPoint = index;
    DraggablePoint& point = *mPoints[static_cast<std::size_t>(index)];
    // JUCE sends the drag and release to the component that received the press, here the editor.
    // The new point therefore gets the press by hand, in its own coordinates, and mouseDrag and
    // mouseUp forward the rest.
    point.mouseDown(event.getEventRelativeTo(&point));
    ConstrainAllPoints();
}

void BasicCurveEditor::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    // The sign is tested before the cast, as -1 means no drag is running.
    if (DraggablePoint* point = mDraggedPoint >= 0 ? GetPoint(static_cast<std::size_t>(mDraggedPoint)) : nullptr)
        point->mouseDrag(event.getEventRelativeTo(point));
}

void BasicCurveEditor::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (DraggablePoint* point = mDraggedPoint >= 0 ? GetPoint(static_cast<std::size_t>(mDraggedPoint)) : nullptr)
        point->mouseUp(event.getEventRelativeTo(point));
    mDraggedPoint = -1;
}

void BasicCurveEditor::PointDragged(DraggablePoint*, int index, juce::Point<int> position, const juce::MouseEvent&)
{
    // Only the dragged point is limited; its neighbours stay where they are.
    ConstrainPoint(index, position.x, position.y);
    UpdateCurvePaths();
}

void BasicCurveEditor::PointMouseDown(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() || index < 0 || index >= static_cast<int>(mPoints.size()))
        return;
    // This runs inside the point's own mouse handling, which is why removal goes through
    // RetirePoint and its delayed deletion.
    RemovePoint(index);
    UpdateCurvePaths();
}

} // namespace Corvell::JuceCorvellLib
