/*
 * Resizes the smart parent in its own shape while the mouse is down, then replaces that free size
 * with one of the builder's declared resolutions on release. Once the children are loaded, the
 * listed resizers are looked up and the parent's width is kept as the baseline; the release needs
 * both to turn the dragged width into a zoom ratio. The chosen entry is applied by name through
 * GuiResolutions, which also serves the two stepping slots.
 */
#include "jucecorvelllib/src/widgets/layout/ScaleCornerComponent.h"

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
#include <optional>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;
using namespace XMLUtilsInternal;

// Only the resizer names are stored here; the components are looked up in
// UpdateAfterChildrenLoading. The builder is a plain pointer that isn't owned: it may be null, and
// otherwise must outlive this component.
ScaleCornerComponent::ScaleCornerComponent(const std::string& name, DeclarativeUI::UIBuilder* builder,
                                           std::vector<std::string> resizers)
    : CornerResizer(name), mBuilder(builder), mResizerNames(std::move(resizers))
{
    // The zoom entries of the menus step through the sizes as the zoom keys do.
    RegisterSlot<void()>("SelectNextResolution", [this] { StepResolution(true); });
    RegisterSlot<void()>("SelectPreviousResolution", [this] { StepResolution(false); });
}

void ScaleCornerComponent::StepResolution(bool larger)
{
    // Without a builder, or with one that has no resolutions, a step does nothing.
    if (DeclarativeUI::GuiResolutions* resolutions = mBuilder != nullptr ? mBuilder->GetGuiResolutions() : nullptr)
        resolutions->StepResolution(larger);
}

std::unique_ptr<ScaleCornerComponent> ScaleCornerComponent::Create(const XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::UIBuilder& builder)
{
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
    // Clearing first keeps a repeated call from listing a resizer twice, which would add its width
    // step twice in mouseUp.
    mResizers.clear();
    for (const std::string& name : mResizerNames)
    {
        SmartComponent* found = root != nullptr ? root->FindChildComponent(name, true) : nullptr;
        // A name that isn't found, or whose component is no window resizer, is dropped silently,
        // so there can be fewer resizers than names.
        if (auto* resizer = dynamic_cast<DeclarativeUI::IWindowResizer*>(found))
            mResizers.push_back(Resizer { found, resizer });
    }
    // This is the width that counts as ratio 1 in mouseUp. While it is still 0, a release picks no
    // resolution.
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
    mConstraints.aspectRatio = mStartBounds.getHeight() > 0.0f
                                   ? static_cast<double>(mStartBounds.getWidth()) / mStartBounds.getHeight()
                                   : 0.0;
    // The flag is set before the repaint so that the next paint sees it. It stays set during the
    // drag until mouseUp clears it.
    parent->mSnapshotPending = true;
    parent->repaint();
    // The scale is used as a divisor below, so zero or a negative value is replaced by 1.
    const double s = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0;
    mConstraints.minWidth = TruncateToInt32(mStartBounds.getWidth() / s * 0.25);
    SetHeightLimits(*parent, TruncateToInt32(mStartBounds.getHeight() / s * 0.25), TruncateToInt32(mStartBounds.getHeight() / s));
}

void ScaleCornerComponent::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent* parent = GetSmartParent();
    if (parent == nullptr || !mDragging)
        return;
    const juce::Point<int> offset = event.getOffsetFromDragStart();
    // Only the size of the stored bounds is used and the candidate starts at 0, 0, so this relies
    // on a parent placed at the origin of its own container.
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

    // Latched resizers widen the parent without any zoom, so their steps belong to the reference:
    // a baseline of 1000 with one latched step of 200 gives 1200.
    float reference = mInitialWidth;
    for (const Resizer& resizer : mResizers)
    {
        // The safe pointer is checked through this cast before mResizer is touched. It turns null
        // when the component is deleted, whereas mResizer is a raw pointer and would dangle.
        auto* button = dynamic_cast<Button*>(resizer.mComponent.getComponent());
        if (button != nullptr && button->IsLatching() && button->GetToggleState())
            reference += static_cast<float>(resizer.mResizer->mWidthStep);
    }

    DeclarativeUI::GuiResolutions* resolutions = mBuilder != nullptr ? mBuilder->GetGuiResolutions() : nullptr;
    const DeclarativeUI::ResolutionEntry* picked = nullptr;
    std::size_t pickedIndex = 0;
    // Both widths are divisors below, so neither may be zero.
    if (resolutions != nullptr && mInitialWidth > 0.0f && reference > 0.0f)
    {
        const auto& entries = resolutions->GetResolutions();
        // A parent dragged to 1500 with a reference of 1200 asks for a ratio of 1.25.
        const double wanted = parent->getWidth() / static_cast<double>(reference);
        // The nearest size that fits the screen, else the smallest: the grip must stay reachable.
        const std::optional<int> screenWidth = UsableAvailableWidth(*parent);
        const std::optional<int> screenHeight = UsableAvailableHeight(*parent);
        // The entry's width is enlarged by the latched steps before the test: 1250 with a
        // reference of 1200 over a baseline of 1000 needs 1500 pixels. Its height is compared as
        // declared, and an unknown screen dimension sets no limit.
        const auto fits = [&](const DeclarativeUI::ResolutionEntry& entry) {
            const double width = entry.width * static_cast<double>(reference) / mInitialWidth;
            return (!screenWidth || width <= *screenWidth) && (!screenHeight || entry.height <= *screenHeight);
        };
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            // Entry widths don't include the latched steps, so they are divided by the baseline
            // and not by the reference. An entry of 1250 over 1000 gives 1.25, a distance of 0 in
            // the example above. The strict comparison keeps the earlier entry on a tie.
            const double distance = std::abs(entries[i].width / static_cast<double>(mInitialWidth) - wanted);
            if (fits(entries[i]) && distance < best)
            {
                best = distance;
                picked = &entries[i];
                pickedIndex = i;
            }
        }
        // With an empty list nothing is picked, and the parent keeps its dragged size.
        if (picked == nullptr && !entries.empty())
        {
            const auto smallest = std::min_element(entries.begin(), entries.end(),
                                                   [](const auto& a, const auto& b) { return a.width < b.width; });
            picked = &*smallest;
            pickedIndex = static_cast<std::size_t>(smallest - entries.begin());
        }
    }
    if (picked != nullptr)
    {
        // Before the pick is applied the parent is moved off its dragged size, up by 10 for the
        // first entry and down by 10 for the others: 1500 x 900 with a later entry asks for 1490 x
        // 890.
        const int k = pickedIndex == 0 ? 10 : -10;
        juce::Rectangle<int> bounds(0, 0, parent->getWidth() + k, parent->getHeight() + k);
        mConstraints.Apply(bounds, parent->getBounds());
        parent->setBounds(bounds);
    }

    // This runs whether or not an entry was picked, so a drag without a result doesn't leave the
    // parent in its drag state.
    parent->mSnapshotPending = false;
    parent->mFrozen = false;
    parent->repaint();

    if (picked != nullptr)
    {
        // The size parameter changes by the user's hand: the host sees one gesture.
        const std::string name = picked->name;
        // A picked entry implies that both the builder and the resolutions exist, so neither is
        // tested again. Only the builder with index 0 uses the size parameter; others pick without
        // a gesture.
        DeclarativeUI::IParameterController* size =
            mBuilder->GetShared().mBuilderIndex == 0 ? resolutions->GetSizeParameter() : nullptr;
        if (size != nullptr)
        {
            // The gesture object has to live until PickResolution returns, so that the change
            // falls inside it.
            DeclarativeUI::ParamGesture gesture(*size);
            resolutions->PickResolution(name);
        }
        else
        {
            resolutions->PickResolution(name);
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
    // Three diagonals run from the bottom edge to the right edge, each a dark line with a light
    // one a pixel further from the corner. A declared width of 16 at scale 1 places them 4, 8 and
    // 12 pixels from the corner.
    for (int i = 1; i <= 3; ++i)
    {
        const float step = static_cast<float>(i) * d;
        g.setColour(juce::Colour(0xFF555555));
        g.drawLine(w - step, h, w, h - step);
        g.setColour(juce::Colour(0xFFD3D3D3));
        g.drawLine(w - step - 1.0f, h, w, h - step - 1.0f);
    }
}

} // namespace Corvell::JuceCorvellLib
