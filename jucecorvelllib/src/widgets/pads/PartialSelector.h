#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/lists/SCList.h"

#include <juce_events/juce_events.h>

#include <array>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ComponentFlasher;

/** A row of partial items ("<name>_Item_<k>") over a block of parameters: entry 0 names the
    active partial (discrete index k + 1 for item k), entries 1..n switch the partials on, and
    two further groups of n decide whether a partial shows disabled.
    @code
    <partialselector name="Partials" nb-partial="12" partial-default-color="ff202020" ...>
      <multiple_params param="100"/> ... <smartcomponent name="Partials_Item_1"/> ...
    </partialselector>
    @endcode
    Item statuses: 3 active, 1 on, 0 disabled or idle, 2 hovered. Entries missing from the
    parameter list read as 0. GUI thread only. */
class PartialSelector : public SCList, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr int kBlinkCount = 12;
    static constexpr int kBlinkPeriodMs = 200;
    /** The most partials "nb-partial" may declare. */
    static constexpr int kMaxPartialCount = 1024;
    static constexpr int kBlinkActivePeriodMs = 300;

    struct Settings
    {
        std::int32_t mPartialCount = 12;
        bool mUsesImages = false;
        bool mUsesAlphas = false;
        bool mFlashPartial = false;
        std::string mImagePath;
        std::string mDefaultSuffix, mSelectedSuffix, mDisabledSuffix, mActiveSuffix;
        juce::Colour mDefaultColour {0u}, mHoverColour {0u}, mSelectedColour {0u}, mActiveColour {0u};
    };

    /** The creator of "partialselector"; throws CException. */
    static std::unique_ptr<PartialSelector> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    /** Throws CException without the active-partial parameter. */
    PartialSelector(const std::string& title, const Settings& settings,
                    DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~PartialSelector() override;

    /** Refreshes one item's look and emits its status; indexes outside the items are ignored. */
    void UpdateItemStatus(int index);
    /** The status the item would show now (see the class note); -1 outside the items. */
    int ComputeItemStatus(int index) const;
    /** Writes the active partial and every on parameter from the list's selection. */
    void SetLastActive(int index);
    /** Starts a blink of partial `index` (0..11). */
    void Blink(int index);
    void BlinkActive();

    const Settings& GetSettings() const noexcept { return mSettings; }
    bool IsAnyThirdGroupFull() const noexcept { return mAnyThirdGroupFull; }
    int GetBlinkCountdown(int index) const;
    /** The flasher of "flash-partial" once the items exist; null otherwise. */
    ComponentFlasher* GetFlasher() const noexcept { return mFlasher.get(); }
    /** The blink step, as the timer would run it. */
    void timerCallback() override;
    using juce::Timer::isTimerRunning;
    using juce::Timer::getTimerInterval;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    // --- ISmartComponentListener ---
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    /** The value of entry `entry` of the parameter list, 0 when it is missing. */
    float EntryValue(std::int32_t entry) const;
    int ActivePartial() const;
    bool IsDisabled(int index) const;
    int ItemIndexOf(const DeclarativeUI::SmartComponent* component) const;
    void OnHover(DeclarativeUI::SmartComponent* component, bool entering);
    void SetItemImage(int index, const std::string& suffix);
    void RecomputeThirdGroupFull();
    /** Alpha mode: keeps each item's own colours and clears its foreground. */
    void RecordItemColours();
    /** Alpha mode: the active item's background takes one gradient stop of its own colour. */
    static void SetActiveGradient(DeclarativeUI::SmartComponent& item, juce::Colour colour);

    Settings mSettings;
    std::vector<std::int32_t> mParamIds;
    std::int32_t mSecondGroupOffset = 13;
    std::int32_t mThirdGroupOffset = 25;
    bool mAnyThirdGroupFull = false;
    int mHoveredIndex = -1;
    std::vector<juce::Colour> mItemForegroundColours;
    std::vector<juce::Colour> mItemBackgroundColours;
    std::array<int, kBlinkCount> mBlinkCountdowns {};
    std::unique_ptr<ComponentFlasher> mFlasher;
    boost::signals2::signal<void(int, int)> mItemStatus;
    boost::signals2::signal<void(int)> mLastActiveSignal;
};

} // namespace Corvell::JuceCorvellLib
