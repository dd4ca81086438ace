/*
 * Turns a mouse drag on the grip into new bounds for its smart parent. The press stores the
 * parent's bounds and prepares the constraints, each drag step builds a candidate from those
 * stored bounds and passes it through the constraints, and the release ends the drag. The mode is
 * reduced to flags once, in the constructor, while the limits stay at scale 1 and are scaled anew
 * at each press.
 */
#include "jucecorvelllib/src/widgets/layout/ResizableCornerComponent.h"

#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"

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
} // namespace

// A mode that matches none of the three names leaves every flag false, so both axes follow the
// mouse freely.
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
    mConstraints.minWidth = minWidth;
    mConstraints.minHeight = minHeight;
}

std::unique_ptr<ResizableCornerComponent> ResizableCornerComponent::Create(const XmlNode& node, const std::string& name,
                                                                           SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const std::string mode = shared.GetOptionalStringAttribute(kCornerModeAttribute, &node, style, "");
    const int minWidth = JuceCorvellLib::GetAttribute<int>(kCornerMinWidthAttribute, &node, style, 0, shared.mNumericConstants, kMaxInt);
    const int minHeight = JuceCorvellLib::GetAttribute<int>(kCornerMinHeightAttribute, &node, style, 0, shared.mNumericConstants, kMaxInt);
    // The default ceiling is 1073741823, which leaves room for scaling: at scale 2 mouseDown turns
    // it into 2147483646, still within an int.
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
    // The shape is taken at the press, so 600 x 400 is kept as 1.5. A parent without height gives
    // 0.0 instead of a division by zero.
    if (mKeepRatio)
        mConstraints.aspectRatio =
            mStartBounds.getHeight() > 0 ? static_cast<double>(mStartBounds.getWidth()) / mStartBounds.getHeight() : 0.0;
    // The scale may differ from the last press, so the limits are recomputed here: a minimum
    // height of 200 at scale 1.5 becomes 300.
    const double s = GetScaleFactor();
    mConstraints.minWidth = TruncateToInt32(mMinWidth * s);
    SetHeightLimits(*parent, TruncateToInt32(mMinHeight * s), TruncateToInt32(mMaxHeight * s));
}

void ResizableCornerComponent::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr || !mDragging)
        return;
    // The offset is the total since the press, so it is added to the stored bounds; adding it to
    // the current ones would count earlier movement again. From 400 x 300, an offset of (30, -20)
    // asks for 430 x 280.
    const juce::Point<int> offset = event.getOffsetFromDragStart();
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
