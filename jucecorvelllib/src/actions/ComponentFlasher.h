#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The timing and colour of a flash, in timer steps. */
struct ComponentFlasherAttributes
{
    /** Always opaque; the share of it flashed is mFlashAlpha. */
    std::uint32_t mFlashColour = 0xFFFFFFFFu;
    float mFlashAlpha = 1.0f;
    std::int32_t mFadeInSteps = 0;
    std::int32_t mHoldSteps = 0;
    std::int32_t mFadeOutSteps = 20;
    /** Timer frequency in Hz. */
    std::int32_t mRefreshRate = 20;
    bool mRefreshCompColorOnFlash = true;
};

/** The action of "component-flasher": makes one colour attribute of each of its components
    fade towards a flash colour, hold it and fade back, one step per timer tick. A colour that
    someone else changes during a flash stops that component's flash. Widgets may own one and
    flash single components. Slots "FlashComponents", "FlashComponentsInt"(int, ignored) and
    "FinishFlash". GUI thread only.
    @code
    ComponentFlasher flasher("flash", attributes);
    flasher.AddComponent(&label, "bg-color", 0xFFFF0000u);
    flasher.FlashComponent(&label);
    @endcode */
class ComponentFlasher : public DeclarativeUI::ISmartComponentListener,
                         public DeclarativeUI::Slots,
                         public juce::Timer,
                         public ComponentFlasherAttributes
{
public:
    /** Stands for the flasher's own colour and alpha in AddComponent. */
    static constexpr std::uint32_t kFlasherColour = 0x00FFFFFFu;

    enum Phase : std::int32_t
    {
        kFadeIn = 0,
        kHold = 1,
        kFadeOut = 2
    };

    /** Step counts below 0 become 0 (fade-out: 1) and a refresh rate below 1 becomes 1. */
    ComponentFlasher(const std::string& title, const ComponentFlasherAttributes& attributes);
    ~ComponentFlasher() override;

    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** True when `component` has `attribute` as a colour that can be written. */
    static bool IsFlashableColour(const DeclarativeUI::SmartComponent& component, const std::string& attribute);

    /** Adds or replaces the entry of `component`; a null component, or an attribute that is
        no writable colour (logged), adds nothing. */
    void AddComponent(DeclarativeUI::SmartComponent* component, const std::string& attribute, std::uint32_t colour);
    void FlashComponents();
    /** Flashes the entry of `component` alone; nothing without one. */
    void FlashComponent(DeclarativeUI::SmartComponent* component);
    /** Stops at once and writes the components' own colours back. */
    void FinishFlash();

    std::int32_t GetPhase() const noexcept { return mPhase; }
    std::int32_t GetStep() const noexcept { return mStep; }
    /** The timer period the refresh rate gives. */
    int GetTimerPeriod() const noexcept;
    bool IsActive(const DeclarativeUI::SmartComponent* component) const;
    std::size_t GetEntryCount() const noexcept { return mEntries.size(); }

    void timerCallback() override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    struct Entry
    {
        std::string mAttribute;
        juce::Colour mFlashColour;
        float mFlashAlpha = 1.0f;
        juce::Colour mOwnColour;
        juce::Colour mLastColour;
        bool mActive = false;
    };

    void StartPhase();
    void StartEntry(DeclarativeUI::SmartComponent& component, Entry& entry, bool rereadOwnColour);
    float ShareAtStep(const Entry& entry) const;
    void Write(DeclarativeUI::SmartComponent& component, Entry& entry, juce::Colour colour) const;
    static juce::Colour Read(const DeclarativeUI::SmartComponent& component, const Entry& entry);
    void Apply();

    std::int32_t mStep = 0;
    std::int32_t mPhase = kFadeIn;
    std::map<DeclarativeUI::SmartComponent*, Entry> mEntries;
};

} // namespace Corvell::JuceCorvellLib
