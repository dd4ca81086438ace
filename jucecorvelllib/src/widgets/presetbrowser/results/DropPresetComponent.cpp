/*
 * Turns preset drags into signals and colour changes for one slot. Create reads the slot, the mode
 * and the drag colour from the XML node; after that the drag callbacks pass through Accepts, which
 * also stops a running fade. They then emit signals and set mCurrentColour, which PaintOverlay
 * fills over the component. The fade works on that same colour: StartFade arms the timer and
 * timerCallback lowers the alpha step by step. Enter, exit and drop are also told to the drop
 * groups among the ancestors.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/results/DropPresetComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = DropPresetNames;

namespace
{
// The look-and-feel's unset colour: nothing is painted while the target shows it.
const juce::Colour kUnsetColour(0x00000000u);

/** Calls `action` on every drop group among the ancestors of `component`, nearest first. */
template <typename Action>
void ForEachDropGroupAbove(juce::Component& component, Action&& action)
{
    for (juce::Component* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* group = dynamic_cast<DeclarativeUI::DropComponentMouseGroup*>(parent))
            action(*group);
}
} // namespace

DropPresetComponent::DropPresetComponent(const std::string& name, std::int32_t slot, bool dragOnly)
    : SmartComponent(name),
      mSlot(slot),
      mDragOnly(dragOnly),
      mDragColour(kUnsetColour),
      mNormalColour(kUnsetColour),
      mCurrentColour(kUnsetColour)
{
    // Disabled and drag-only targets ignore the start of a drag, so only a target that can take
    // the drop lights up.
    RegisterSlot<void()>(Names::kStartDraggingPreset, [this] {
        if (mDropEnabled && !mDragOnly)
            StartFade();
    });
    // An argument of 1 or more disables the target; 0 or less enables it again.
    RegisterSlot<void(int)>(Names::kDisableDropPreset, [this](int n) { SetDropEnabled(n < 1); });
}

DropPresetComponent::~DropPresetComponent()
{
    // The slots capture this, so they end before the members they use are destroyed.
    EndSlotLifetime();
    stopTimer();
}

std::unique_ptr<DeclarativeUI::SmartComponent> DropPresetComponent::Create(const XmlNode& node,
                                                                          const std::string& name,
                                                                          DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    // The slot is the node's own; a text that is no number fails the view as any build error.
    const std::int32_t slot = DeclarativeUI::IntAttributeValue(
        Names::kSlot, shared.GetOptionalStringAttribute(Names::kSlot, &node, nullptr, "0"));
    // Presence alone counts: the attribute's value is not read.
    const bool dragOnly = FindAttributeNode(Names::kDragOnly, &node, style) != nullptr;
    auto target = std::make_unique<DropPresetComponent>(name, slot, dragOnly);
    // Without this attribute the drag colour stays unset, and neither a hover nor the fade then
    // paints a drag colour.
    if (FindAttributeNode(Names::kFgDragColor, &node, style) != nullptr)
        target->SetDragColour(juce::Colour(AColour::ParseColour(
            shared, shared.GetRequiredStringAttribute(Names::kFgDragColor, &node, style, name))));
    return target;
}

bool DropPresetComponent::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, Names::kSlotToLoad.c_str(), mSlotToLoad)
        || CreateOwnSignal(name, Names::kDragEnteredOnDragOnly.c_str(), mDragEnteredOnDragOnly)
        || CreateOwnSignal(name, Names::kDragEnter.c_str(), mDragEnter)
        || CreateOwnSignal(name, Names::kDragExit.c_str(), mDragExit)
        || CreateOwnSignal(name, Names::kDragIsOver.c_str(), mDragIsOver)
        || SmartComponent::CreateSignal(name);
}

void DropPresetComponent::UpdateAfterChildrenLoading()
{
    // Remembered as the colour to return to after an exit or a drop. mCurrentColour itself stays
    // unset until the first drag or fade, so nothing is overlaid before that.
    if (!mDragOnly)
        mNormalColour = GetBackground().GetColour();
}

void DropPresetComponent::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintOverlay(g);
    if (mDropEnabled && mCurrentColour != kUnsetColour)
        FillWithColour(g, mCurrentColour);
}

void DropPresetComponent::SetDropEnabled(bool enabled)
{
    mDropEnabled = enabled;
    repaint();
}

void DropPresetComponent::StartFade()
{
    // Starting from the full step count again means that a second start signal during a fade
    // restarts it at full strength.
    mFadeStep = kFadeSteps;
    startTimer(kFirstTickMs);
}

bool DropPresetComponent::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* source = dynamic_cast<const IPresetDragSource*>(details.sourceComponent.get());
    if (source == nullptr)
        return false;
    // SlotToLoad carries one path, so a loading target takes exactly one preset, while a drag-only
    // target accepts any number.
    return mDragOnly || source->CountDraggedForDrop() == 1;
}

bool DropPresetComponent::Accepts(const SourceDetails& details)
{
    if (!mDropEnabled || !isInterestedInDragSource(details))
        return false;
    // A fade still running would overwrite the hover colour at its next tick.
    stopTimer();
    return true;
}

void DropPresetComponent::itemDragEnter(const SourceDetails& details)
{
    if (!Accepts(details))
        return;
    if (mDragEnter)
        (*mDragEnter)();
    if (mDragIsOver)
        (*mDragIsOver)(1);
    if (mDragOnly)
    {
        if (mDragEnteredOnDragOnly)
            (*mDragEnteredOnDragOnly)(1);
    }
    else
    {
        mCurrentColour = mDragColour;
        repaint();
    }
    ForEachDropGroupAbove(*this, [&details](DeclarativeUI::DropComponentMouseGroup& group) {
        // A group that already counts the drag as over it is not entered a second time.
        if (!group.IsDragOver())
            group.itemDragEnter(details);
    });
}

void DropPresetComponent::itemDragExit(const SourceDetails& details)
{
    if (!Accepts(details))
        return;
    if (mDragExit)
        (*mDragExit)();
    if (mDragIsOver)
        (*mDragIsOver)(0);
    if (!mDragOnly)
    {
        mCurrentColour = mNormalColour;
        repaint();
    }
    ForEachDropGroupAbove(*this, [](DeclarativeUI::DropComponentMouseGroup& group) { group.EndDragOver(); });
}

void DropPresetComponent::itemDropped(const SourceDetails& details)
{
    // The drop ends the drag over the groups above, which see no exit for it.
    ForEachDropGroupAbove(*this, [](DeclarativeUI::DropComponentMouseGroup& group) { group.EndDragOver(); });
    // Tested only after the groups were told, so their drag state ends even when this target
    // refuses the drop.
    if (mDragOnly || !Accepts(details))
        return;
    mCurrentColour = mNormalColour;
    repaint();
    const auto* source = dynamic_cast<const IPresetDragSource*>(details.sourceComponent.get());
    const std::string path = source != nullptr ? source->GetDraggedPresetPath() : std::string();
    CLog::Log("gui", kLogNotice, "drop on slot ", mSlot, " preset ", path);
    // The path comes from the dragged rows, while acceptance may have counted the prepared
    // presets. One prepared preset with three dragged rows is accepted, but gives an empty path
    // and emits nothing.
    if (!path.empty() && mSlotToLoad)
        (*mSlotToLoad)(path, mSlot);
}

void DropPresetComponent::timerCallback()
{
    // Each tick is a single shot, armed again at the end. Every early return below therefore ends
    // the fade, and so does the step reaching -1 after the tick for step 0.
    stopTimer();
    if (!mDropEnabled || mDragOnly || mFadeStep < 0 || mFadeStep > kFadeSteps)
        return;
    // With a drag alpha of 200, step 10 gives 200, step 5 gives 100 and step 0 gives 0.
    const double alpha = std::round(mDragColour.getAlpha() * static_cast<double>(mFadeStep) / kFadeSteps);
    mCurrentColour = mDragColour.withAlpha(static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0)));
    repaint();
    --mFadeStep;
    startTimer(kFadeTickMs);
}

} // namespace Corvell::JuceCorvellLib
