#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class IStatusBar;
class SmartFilledComponent;
class TonebazaarController;

/** The store's page of one pack ("pack-info-viewer"): name, baseline, icon, description, sound
    count, the instruments it is for with their icons, and the action button that follows the
    pack's state, over a busy indicator and a progress bar the store drives.
    @code
    viewer.SetPackInfo(store.GetCurrentPack()); // texts, icons, count and button
    viewer.ShowPackState(PackState::kInstalled); // "Installed", disabled
    @endcode
    Every child is optional. Message thread only. */
class PackInfoViewer : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kName = "Pack Info Name";
    static constexpr const char* kBaseline = "Pack Info Baseline";
    static constexpr const char* kDescription = "Pack Info Description";
    static constexpr const char* kShortDescription = "Pack Info Description Short";
    static constexpr const char* kCount = "Pack Info Count";
    static constexpr const char* kIcon = "Pack Info Icon";
    static constexpr const char* kInstruments = "Pack Info Instruments";
    static constexpr const char* kInstrumentIcons = "Pack Info Inst Icons";
    static constexpr const char* kActionButton = "Pack Action Button";
    static constexpr const char* kStatusBar = "Pack Status Bar";
    static constexpr const char* kBusy = "Pack Action Busy";
    static constexpr const char* kNoStoreError = "Can't use PackInfoViewer if there's no TonebazaarController !";

    /** The creator of "pack-info-viewer"; throws CException kNoStoreError unless the builder's
        browser controller is a TonebazaarController. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    PackInfoViewer(const std::string& name, TonebazaarController& store);
    ~PackInfoViewer() override;

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void OpenComponent() override;
    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void SetPackInfo(const PurchasablePackInfo& pack);
    /** The action button for a pack state (PackState values). */
    void ShowPackState(std::int32_t state);
    /** "N Sound(s)" from the shown pack's preset count; the store state is not used. */
    void UpdateCountText(std::int32_t storeState = 0);

    /** The pack's icon: "<icons>/<id>.png", else "<icons>/default.png", else empty. */
    static std::string IconPath(const PurchasablePackInfo& pack);
    /** The instrument icons the pack shows: one per parent the preset manager does not exclude. */
    std::vector<std::string> InstrumentIconPaths(const PurchasablePackInfo& pack) const;

    TonebazaarController& GetStore() const noexcept { return mStore; }
    std::int32_t GetPresetCount() const noexcept { return mPresetCount; }
    DeclarativeUI::SmartComponent* GetNameText() const noexcept { return mNameText; }
    DeclarativeUI::SmartComponent* GetBaselineText() const noexcept { return mBaselineText; }
    DeclarativeUI::SmartComponent* GetDescriptionText() const noexcept { return mDescriptionText; }
    DeclarativeUI::SmartComponent* GetShortDescriptionText() const noexcept { return mShortDescriptionText; }
    DeclarativeUI::SmartComponent* GetCountText() const noexcept { return mCountText; }
    DeclarativeUI::SmartComponent* GetIcon() const noexcept { return mIcon; }
    DeclarativeUI::SmartComponent* GetInstrumentsText() const noexcept { return mInstrumentsText; }
    SmartFilledComponent* GetInstrumentIcons() const noexcept { return mInstrumentIcons; }
    Button* GetActionButton() const noexcept { return mActionButton; }
    /** The pack's download progress; the store page drives it. */
    IStatusBar* GetStatusBar() const noexcept { return mStatusBar; }
    DeclarativeUI::SmartComponent* GetBusyIndicator() const noexcept { return mBusy; }

private:
    void PlaceInstrumentIcons();

    TonebazaarController& mStore;
    std::int32_t mPresetCount = 0;
    DeclarativeUI::SmartComponent* mNameText = nullptr;
    DeclarativeUI::SmartComponent* mBaselineText = nullptr;
    DeclarativeUI::SmartComponent* mDescriptionText = nullptr;
    DeclarativeUI::SmartComponent* mShortDescriptionText = nullptr;
    DeclarativeUI::SmartComponent* mCountText = nullptr;
    DeclarativeUI::SmartComponent* mIcon = nullptr;
    DeclarativeUI::SmartComponent* mInstrumentsText = nullptr;
    SmartFilledComponent* mInstrumentIcons = nullptr;
    Button* mActionButton = nullptr;
    IStatusBar* mStatusBar = nullptr;
    DeclarativeUI::SmartComponent* mBusy = nullptr;
};

} // namespace Corvell::JuceCorvellLib
