/*
 * Implements two corner grips that resize their parent view by dragging. In both, mouseDown
 * records the start bounds and fills mConstraints, mouseDrag adds the mouse offset to those start
 * bounds, fits the result with SizeConstraints::Apply and sets it on the parent, and mouseUp ends
 * the drag. ScaleCornerComponent keeps the starting aspect ratio and, on release, switches to the
 * GUI resolution nearest to the dragged width. ResizableCornerComponent leaves the dragged size as
 * it is and can be confined to one axis or to a fixed ratio. Without a parent SmartComponent a
 * press starts nothing.
 */
#include "jucecorvelllib/src/widgets/layout/CornerResizers.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;
using namespace XMLUtilsInternal;

namespace
{
constexpr int kMaxInt = std::numeric_limits<int>::max();

// A maximum below the minimum gives way to it, rather than clamping with crossed bounds.
int Limit(int value, int minimum, int maximum) noexcept
{
    // std::clamp requires a lower bound that does not exceed the upper one. With minimum 100 and
    // maximum 80 the upper bound is raised to 100, and the result is 100.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

bool Inside(int value, int minimum, int maximum) noexcept
{
    return value >= minimum && value <= std::max(minimum, maximum);
}
} // namespace

void SizeConstraints::Apply(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous) const
{
    int width = Limit(bounds.getWidth(), minWidth, maxWidth);
    int height = Limit(bounds.getHeight(), minHeight, maxHeight);
    // A zero side would cause a division by zero or collapse the other side, and a ratio of 0
    // means free sides; in these cases the limited sizes stand as they are.
    if (width > 0 && height > 0 && aspectRatio > 0.0)
    {
        // A previous height of 0 gives ratio 0, which cannot exceed the new ratio, so the height
        // then follows the width.
        const double previousRatio = previous.getHeight() > 0
                                         ? std::abs(static_cast<double>(previous.getWidth()) / previous.getHeight())
                                         : 0.0;
        const double newRatio = std::abs(static_cast<double>(width) / height);
        if (previousRatio > newRatio)
        {
            width = TruncateToInt32(height * aspectRatio);
            if (!Inside(width, minWidth, maxWidth))
            {
                // The limit on the width wins and the height is derived again from it, with 0.5
                // added to round to nearest. With ratio 1.5 and maximum width 400, a height of 300
                // asks for width 450; the result is 400 x 267.
                width = Limit(width, minWidth, maxWidth);
                height = TruncateToInt32(width / aspectRatio + 0.5);
            }
        }
        else
        {
            height = TruncateToInt32(width / aspectRatio);
            if (!Inside(height, minHeight, maxHeight))
            {
                height = Limit(height, minHeight, maxHeight);
                width = TruncateToInt32(height * aspectRatio + 0.5);
            }
        }
    }
    bounds.setSize(width, height);
}

std::optional<int> DesktopAvailableHeight(const juce::Component& parent)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return std::nullopt;
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    if (displays.isEmpty())
        return std::nullopt;
    juce::Rectangle<int> area;
    // The displays are merged into one rectangle, so the height reaches down to the lowest display
    // edge, even when the parent sits on another display.
    for (const auto& display : displays)
        area = area.getUnion(display.userArea);
    return area.getBottom() - parent.getScreenY();
}

//==================================================================================================
// CornerResizer

CornerResizer::CornerResizer(const std::string& name) : SmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    setMouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor);
}

SmartComponent* CornerResizer::GetSmartParent() const
{
    return dynamic_cast<SmartComponent*>(getParentComponent());
}

void CornerResizer::UpdateAfterChildrenLoading()
{
    if (SmartComponent* parent = GetSmartParent())
        parent->AddListener(this);
}

void CornerResizer::onSmartComponentResized(SmartComponent* component)
{
    if (component != nullptr && component == GetSmartParent())
        setTopLeftPosition(component->getWidth() - getWidth(), component->getHeight() - getHeight());
}

std::optional<int> CornerResizer::UsableAvailableHeight(const juce::Component& parent) const
{
    // Both an unset query and a result of 0 or less end as none, which leaves the limits in
    // SetHeightLimits uncapped.
    const std::optional<int> available = mAvailableHeight ? mAvailableHeight(parent) : std::nullopt;
    if (available && *available > 0)
        return available;
    return std::nullopt;
}

void CornerResizer::SetHeightLimits(const juce::Component& parent, int minimum, int maximum)
{
    const std::optional<int> available = UsableAvailableHeight(parent);
    mConstraints.minHeight = available ? std::min(*available, minimum) : minimum;
    mConstraints.maxHeight = available ? std::min(*available, maximum) : maximum;
}

//==================================================================================================
// ScaleCornerComponent

ScaleCornerComponent::ScaleCornerComponent(const std::string& name, DeclarativeUI::UIBuilder* builder,
                                           std::vector<std::string> resizers)
    : CornerResizer(name), mBuilder(builder), mResizerNames(std::move(resizers))
{
}

std::unique_ptr<ScaleCornerComponent> ScaleCornerComponent::Create(const XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::UIBuilder& builder)
{
    // Just the names are gathered here. They are turned into components in
    // UpdateAfterChildrenLoading, when the component tree can be searched.
    SShared& shared = builder.GetShared();
    const std::string names =
        shared.GetOptionalStringAttribute(kCornerResizersAttribute, &node, shared.GetPredefinedStyle(&node), "");
    return std::make_unique<ScaleCornerComponent>(name, &builder, SplitNameList(names));
}

void ScaleCornerComponent::UpdateAfterChildrenLoading()
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr)
        return;
    SmartComponent* root = mBuilder != nullptr ? mBuilder->GetRootComponent() : nullptr;
    // Cleared first, so a repeated call does not enter a resizer twice; mouseUp would otherwise
    // add its width step twice.
    mResizers.clear();
    for (const std::string& name : mResizerNames)
    {
        SmartComponent* found = root != nullptr ? root->FindChildComponent(name, true) : nullptr;
        // A name that finds nothing, or finds a component that is not an IWindowResizer, is left
        // out without an error.
        if (auto* resizer = dynamic_cast<DeclarativeUI::IWindowResizer*>(found))
            mResizers.push_back(Resizer { found, resizer });
    }
    // This width is the scale 1 reference of mouseUp: resolution widths and the dragged width are
    // compared relative to it.
    mInitialWidth = static_cast<float>(parent->getWidth());
    CornerResizer::UpdateAfterChildrenLoading();
}

void ScaleCornerComponent::mouseDown(const juce::MouseEvent&)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr)
        return;
    mDragging = true;
    mStartBounds = parent->getBounds().toFloat();
    // The ratio is taken once per drag. Reading it again from the parent on later mouse moves
    // would let the rounding of whole pixels build up.
    mConstraints.aspectRatio = mStartBounds.getHeight() > 0.0f
                                   ? static_cast<double>(mStartBounds.getWidth()) / mStartBounds.getHeight()
                                   : 0.0;
    // Set ahead of the repaint so that the next paint already sees it; mouseUp clears it again.
    parent->mSnapshotPending = true;
    parent->repaint();
    // The scale is a divisor below, so a value of 0 or less is replaced by 1.
    const double s = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0;
    // The limits come from the size at the press: 800 x 600 at scale 1 gives a minimum width of
    // 200 and a height between 150 and 600. The maximum width stays at its default, so the width
    // is held back through the ratio and the height limit.
    mConstraints.minWidth = TruncateToInt32(mStartBounds.getWidth() / s * 0.25);
    SetHeightLimits(*parent, TruncateToInt32(mStartBounds.getHeight() / s * 0.25), TruncateToInt32(mStartBounds.getHeight() / s));
}

void ScaleCornerComponent::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr || !mDragging)
        return;
    // The offset counts from the press and is added to the start size, not to the current one, so
    // successive events do not accumulate. The bounds begin at 0, 0, which also places the parent
    // there.
    const juce::Point<int> offset = event.getOffsetFromDragStart();
    juce::Rectangle<int> bounds(0, 0, TruncateToInt32(mStartBounds.getWidth()) + offset.x,
                                TruncateToInt32(mStartBounds.getHeight()) + offset.y);
    mConstraints.Apply(bounds, parent->getBounds());
    parent->setBounds(bounds);
}

void ScaleCornerComponent::mouseUp(const juce::MouseEvent&)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr || !mDragging)
        return;
    mDragging = false;

    // The reference is the initial width plus the steps of the latching buttons that are switched
    // on, because those have widened the view without scaling it.
    float reference = mInitialWidth;
    for (const Resizer& resizer : mResizers)
    {
        // The cast yields null when the component is gone or is not a Button. mResizer is
        // dereferenced after this check has passed.
        auto* button = dynamic_cast<Button*>(resizer.mComponent.getComponent());
        if (button != nullptr && button->IsLatching() && button->GetToggleState())
            reference += static_cast<float>(resizer.mResizer->mWidthStep);
    }

    DeclarativeUI::GuiResolutions* resolutions = mBuilder != nullptr ? mBuilder->GetGuiResolutions() : nullptr;
    const DeclarativeUI::ResolutionEntry* picked = nullptr;
    std::size_t pickedIndex = 0;
    if (resolutions != nullptr && mInitialWidth > 0.0f && reference > 0.0f)
    {
        const auto& entries = resolutions->GetResolutions();
        // With an initial width of 1000, an active step of 200 and a dragged width of 1800, the
        // wanted scale is 1800 / 1200 = 1.5. Among entries of width 1000, 1500 and 2000, the one
        // of 1500 has distance 0 and is picked.
        const double wanted = parent->getWidth() / static_cast<double>(reference);
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const double distance = std::abs(entries[i].width / static_cast<double>(mInitialWidth) - wanted);
            // The strict comparison keeps the earlier entry on a tie. An empty list leaves picked
            // null, and the steps that depend on it are skipped.
            if (distance < best)
            {
                best = distance;
                picked = &entries[i];
                pickedIndex = i;
            }
        }
    }
    if (picked != nullptr)
    {
        // The first entry adds 10 pixels to both sides, the others take 10 away, and the result
        // passes through the same constraints as a drag. At ratio 2, 1800 x 900 with a later entry
        // becomes 1790 x 895 if the limits allow it.
        const int k = pickedIndex == 0 ? 10 : -10;
        juce::Rectangle<int> bounds(0, 0, parent->getWidth() + k, parent->getHeight() + k);
        mConstraints.Apply(bounds, parent->getBounds());
        parent->setBounds(bounds);
    }

    // Both flags are cleared after the size change above and before the resolution is set below,
    // so that SetResolution runs with them down.
    parent->mSnapshotPending = false;
    parent->mFrozen = false;
    parent->repaint();

    if (picked != nullptr)
    {
        // The size parameter changes by the user's hand: the host sees one gesture.
        const std::string name = picked->name;
        // A picked entry implies that mBuilder and resolutions are not null. Since picked points
        // into the resolution list, the name is copied and stays valid whatever SetResolution does
        // to that list.
        DeclarativeUI::IParameterController* size =
            mBuilder->GetShared().mBuilderIndex == 0 ? resolutions->GetSizeParameter() : nullptr;
        if (size != nullptr)
        {
            // The gesture object lives to the end of this block, so the resolution is set within
            // its lifetime.
            DeclarativeUI::ParamGesture gesture(*size);
            resolutions->SetResolution(name);
        }
        else
        {
            resolutions->SetResolution(name);
        }
    }
    CTiming timing("Reload Cache after ScaleCornerComponent change", kLogInfo, "timing");
}

void ScaleCornerComponent::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    // The grip's size is the declared width, at scale 1.
    const float d = GetScaleFactor() * static_cast<float>(mDeclaredW) * 0.25f;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // Three diagonals cut the corner, each a dark line with a light one a pixel further in. A
    // declared width of 16 at scale 1 gives distances of 4, 8 and 12 pixels from the corner.
    for (int i = 1; i <= 3; ++i)
    {
        const float step = static_cast<float>(i) * d;
        g.setColour(juce::Colour(0xFF555555));
        g.drawLine(w - step, h, w, h - step);
        g.setColour(juce::Colour(0xFFD3D3D3));
        g.drawLine(w - step - 1.0f, h, w, h - step - 1.0f);
    }
}

//==================================================================================================
// ResizableCornerComponent

ResizableCornerComponent::ResizableCornerComponent(const std::string& name, const std::string& mode, int minWidth,
                                                   int minHeight, int maxHeight)
    : CornerResizer(name),
      mKeepRatio(mode == kCornerModeUniform),
      mVerticalOnly(mode == kCornerModeVertical),
      mHorizontalOnly(mode == kCornerModeHorizontal),
      mMinWidth(minWidth),
      mMinHeight(minHeight),
      mMaxHeight(maxHeight)
{
    // These are the unscaled minimums. They hold until the first press, when mouseDown replaces
    // them with scaled ones and also sets the maximum height.
    mConstraints.minWidth = minWidth;
    mConstraints.minHeight = minHeight;
}

std::unique_ptr<ResizableCornerComponent> ResizableCornerComponent::Create(const XmlNode& node, const std::string& name,
                                                                           SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // A mode that equals none of the three known names, such as the default empty one, leaves both
    // sides free to move independently.
    const std::string mode = shared.GetOptionalStringAttribute(kCornerModeAttribute, &node, style, "");
    const int minWidth = JuceCorvellLib::GetAttribute<int>(kCornerMinWidthAttribute, &node, style, 0, shared.mNumericConstants, kMaxInt);
    const int minHeight = JuceCorvellLib::GetAttribute<int>(kCornerMinHeightAttribute, &node, style, 0, shared.mNumericConstants, kMaxInt);
    const int maxHeight =
        JuceCorvellLib::GetAttribute<int>(kCornerMaxHeightAttribute, &node, style, 0x3FFFFFFF, shared.mNumericConstants, kMaxInt);
    return std::make_unique<ResizableCornerComponent>(name, mode, minWidth, minHeight, maxHeight);
}

void ResizableCornerComponent::mouseDown(const juce::MouseEvent&)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr)
        return;
    mDragging = true;
    mStartBounds = parent->getBounds();
    // Outside the uniform mode the ratio stays at 0, so Apply limits each side on its own.
    if (mKeepRatio)
        mConstraints.aspectRatio =
            mStartBounds.getHeight() > 0 ? static_cast<double>(mStartBounds.getWidth()) / mStartBounds.getHeight() : 0.0;
    const double s = GetScaleFactor();
    // Scaled afresh from the declared values at each press, so the factor does not compound: a
    // minimum of 200 at scale 1.5 gives 300 every time.
    mConstraints.minWidth = TruncateToInt32(mMinWidth * s);
    SetHeightLimits(*parent, TruncateToInt32(mMinHeight * s), TruncateToInt32(mMaxHeight * s));
}

void ResizableCornerComponent::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr || !mDragging)
        return;
    const juce::Point<int> offset = event.getOffsetFromDragStart();
    // Starting from the full start bounds keeps the parent's position and the side that the mode
    // locks. In vertical mode, 400 x 300 dragged by 50, 20 becomes 400 x 320.
    juce::Rectangle<int> bounds = mStartBounds;
    if (!mVerticalOnly)
        bounds.setWidth(mStartBounds.getWidth() + offset.x);
    if (!mHorizontalOnly)
        bounds.setHeight(mStartBounds.getHeight() + offset.y);
    mConstraints.Apply(bounds, parent->getBounds());
    parent->setBounds(bounds);
}

void ResizableCornerComponent::mouseUp(const juce::MouseEvent&)
{
    // The last mouseDrag has already set the size, so a release just ends the drag; a release
    // without a started drag does nothing.
    if (!mDragging)
        return;
    mDragging = false;
    CTiming timing("Reload Cache after ResizableCornerComponent change", kLogInfo, "timing");
}

void ResizableCornerComponent::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    getLookAndFeel().drawCornerResizer(g, getWidth(), getHeight(), isMouseOverOrDragging(), isMouseButtonDown());
}

} // namespace Corvell::JuceCorvellLib
