#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A drop target for one slot ("droppresetcomponent"): a single preset dragged from the
    result list and dropped here emits "SlotToLoad" (path, slot); the target loads nothing
    itself. A drag-only target reacts to preset drags passing over it but refuses drops.
    After "StartDraggingPreset" it shows its drag colour and fades it out. Message thread only. */
class DropPresetComponent : public DeclarativeUI::SmartComponent, public juce::DragAndDropTarget, public juce::Timer
{
public:
    static constexpr int kFadeSteps = 10;
    static constexpr int kFirstTickMs = 10;
    static constexpr int kFadeTickMs = 100;

    DropPresetComponent(const std::string& name, std::int32_t slot, bool dragOnly);
    ~DropPresetComponent() override;

    /** Throws the string-to-int exceptions for a "slot" that is no number. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    bool CreateSignal(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void PaintOverlay(juce::Graphics& g) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails&) override {}
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // juce::Timer
    void timerCallback() override;

    void SetDragColour(juce::Colour colour) noexcept { mDragColour = colour; }
    void SetDropEnabled(bool enabled);
    void StartFade();

    std::int32_t GetSlot() const noexcept { return mSlot; }
    bool IsDragOnly() const noexcept { return mDragOnly; }
    bool IsDropEnabled() const noexcept { return mDropEnabled; }
    int GetFadeStep() const noexcept { return mFadeStep; }
    juce::Colour GetDragColour() const noexcept { return mDragColour; }
    juce::Colour GetNormalColour() const noexcept { return mNormalColour; }
    juce::Colour GetCurrentColour() const noexcept { return mCurrentColour; }

private:
    /** Drop enabled and a source this target takes. */
    bool Accepts(const SourceDetails& details);

    std::int32_t mSlot = 0;
    int mFadeStep = kFadeSteps;
    bool mDropEnabled = true;
    bool mDragOnly = false;
    juce::Colour mDragColour;
    juce::Colour mNormalColour;
    juce::Colour mCurrentColour;

    std::unique_ptr<boost::signals2::signal<void(const std::string&, int)>> mSlotToLoad;
    std::unique_ptr<boost::signals2::signal<void(int)>> mDragEnteredOnDragOnly;
    std::unique_ptr<boost::signals2::signal<void()>> mDragEnter;
    std::unique_ptr<boost::signals2::signal<void()>> mDragExit;
    std::unique_ptr<boost::signals2::signal<void(int)>> mDragIsOver;
};

} // namespace Corvell::JuceCorvellLib
