/*
 * Reads a resizer's steps from XML and applies them to the root view's size. Resize does the work
 * or, while the root is missing or of another type, marks itself pending and starts a timer. The
 * timer then calls Resize again with the scale, root and toggle state of that moment, not those of
 * the first call.
 */
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

ResizerAttributes ReadResizerAttributes(const XmlNode& node, const SShared& shared)
{
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    ResizerAttributes steps;
    steps.mWidthStep = GetAttribute<int>("width-resize", &node, style, 0, shared.mNumericConstants, kMaxInt);
    steps.mHeightStep = GetAttribute<int>("height-resize", &node, style, 0, shared.mNumericConstants, kMaxInt);
    return steps;
}

void IWindowResizer::Resize(float scale, juce::Component* rootView, bool grow)
{
    const float sign = grow ? 1.0f : -1.0f;
    // Rounded down before the sign is applied, so growing and shrinking move by the same amount: a
    // step of 25 at scale 0.75 is 18 pixels both ways.
    const float dx = std::floor(static_cast<float>(mWidthStep) * scale);
    const float dy = std::floor(static_cast<float>(mHeightStep) * scale);
    auto* root = dynamic_cast<IResizableRootView*>(rootView);
    if (root == nullptr)
    {
        mPending = true;
        startTimer(50);
        return;
    }
    // Steps come from the XML and may reach the integer limit: keep the sizes within 0 and it.
    const auto toSize = [](double value) {
        // Clamped as a double, which holds the int limit exactly; a float would round it up to
        // 2^31, outside int.
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    };
    const int width = toSize(static_cast<double>(static_cast<float>(root->GetRootWidth()) + dx * sign));
    // Starts from the requested height, since the shown one may have been cut to fit the screen.
    const int height =
        toSize(static_cast<double>(static_cast<float>(std::max(root->GetRequestedHeight(), 0)) + dy * sign));
    root->SetSizeKeepPosition(width, height);
    mPending = false;
}

void IWindowResizer::ReapplyResize()
{
    if (IsSwitchedOn())
        Resize(GetResizeScale(), GetResizeRootView(), true);
}

void IWindowResizer::timerCallback()
{
    // The timer keeps running after a successful retry; later ticks find nothing pending.
    if (mPending && GetResizeRootView() != nullptr)
        Resize(GetResizeScale(), GetResizeRootView(), IsSwitchedOn());
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
