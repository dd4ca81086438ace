#pragma once

#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"
#include "jucecorvelllib/src/Tonebazaar/PurchasablePacksController.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
struct ComponentCreation;
}
class CircularStatusBar;
class TonebazaarController;

/** A store pack list shown as tiles. Each entry of the list is a tile whose named drawables
    (from the list's "graphics") show the pack's name, preset count, baseline, icon and "new"
    mark; the list's template children, copied into every tile, give it a state button, a
    download button, a downloaded marker and a progress ring. The store binds the list to one
    of its pack lists by component name and tells it of states, progress and downloads.
    @code
    <purchasablepacksfilter title="Sound Banks List" item-h="200" elem-by-row="4"
                            notification-color="FFFF0000" preset-count-color-as-baseline="1">
      <graphics><drawable title="Sound Bank Name" y="150" h="20"/></graphics>
      <button title="Sound Banks List Action Template" x="10" y="170" w="80" h="20"/>
    </purchasablepacksfilter>
    @endcode
    Message thread only. */
class PurchasablePacksFilter : public SmartFilledComponent, public IPackTileList
{
public:
    static constexpr const char* kNameDrawable = "Sound Bank Name";
    static constexpr const char* kCountDrawable = "Sound Bank Count";
    static constexpr const char* kBaselineDrawable = "Sound Bank Baseline";
    static constexpr const char* kIconDrawable = "Sound Bank Icon";
    static constexpr const char* kNewIconDrawable = "Sound Bank New Icon";
    static constexpr const char* kPlayDrawable = "Sound Bank Play";
    static constexpr const char* kNoController = "Can't use PurchasablePacksFilter if there's no TonebazaarController !";

    /** A tile's button: which tile it sits on and what it does. */
    class IndexedButton : public Button
    {
    public:
        static constexpr std::int32_t kAction = 0;
        static constexpr std::int32_t kDownload = 2;

        IndexedButton(const std::string& name, std::int32_t tileIndex, std::int32_t buttonKind)
            : Button(name, buttonKind == kDownload), index(tileIndex), kind(buttonKind)
        {
        }

        const std::int32_t index;
        const std::int32_t kind;
    };

    /** The list's own attributes beside those of every filter list. */
    struct TileAttributes
    {
        juce::Colour notificationColour { 0x00000000 };
        bool countInBaselineColour = false;
    };

    PurchasablePacksFilter(const std::string& name, const FilterListSettings& settings, TonebazaarController& store,
                           const TileAttributes& attributes);
    ~PurchasablePacksFilter() override;

    /** The creator of "purchasablepacksfilter"; throws CException without a store controller. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    /** Finds the template children and the baseline colour after the base hook. */
    void UpdateAfterChildrenLoading() override;
    /** Creates the tile's children at its first layout. */
    void PlaceEntryExtras(std::int32_t index) override;
    /** Fills the tile from the pack's record. */
    void PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool matching) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // IPackTileList
    void ShowPackState(const std::string& packName, std::int32_t state) override;
    void ShowPackProgress(const std::string& packName, float progress) override;
    void RefreshPackButtons(const std::string& packName) override;

    /** The pack name filter of the "FilterBanks" slot. */
    void FilterBanks(const std::string& text);

    /** A tile's child by its role (" action", " download", " downloaded", " progress"); null
        when the tile or the child does not exist. */
    DeclarativeUI::SmartComponent* FindTileChild(const std::string& packName, const std::string& role) const;
    juce::Colour GetBaselineColour() const noexcept { return mBaselineColour; }
    const TileAttributes& GetTileAttributes() const noexcept { return mAttributes; }

private:
    EditableButton* FindTile(const std::string& packName) const;
    static DeclarativeUI::SmartComponent* FindDirectChild(const DeclarativeUI::SmartComponent& tile,
                                                          const std::string& name);
    /** Copies the template's look and bounds into `child`, adds it to the tile and listens to it. */
    void AddTileChild(EditableButton& tile, std::unique_ptr<DeclarativeUI::SmartComponent> child,
                      const DeclarativeUI::SmartComponent& from, bool shown, bool listen);
    void ApplyTileState(EditableButton& tile, std::int32_t state);
    void RefreshDownloadButtons(EditableButton& tile);
    std::string IconPath(const PurchasablePackShortInfo& record) const;
    PurchasablePacksController* GetPacksController() const;

    TonebazaarController& mStore;
    TileAttributes mAttributes;
    juce::Colour mBaselineColour { 0x00FFFFFF };
    Button* mActionTemplate = nullptr;
    Button* mDownloadTemplate = nullptr;
    DeclarativeUI::SmartComponent* mDownloadedTemplate = nullptr;
    CircularStatusBar* mProgressTemplate = nullptr;
    std::unordered_map<std::string, std::int32_t> mProductIds;
};

} // namespace Corvell::JuceCorvellLib
