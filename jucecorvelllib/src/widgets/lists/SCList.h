#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Makes the children named list + "_Item_" + n (n = 1, 2, ... while they exist) a selectable
    list: click, ctrl-click (toggle) and shift-click (range), and the arrow and page keys.
    @code
    <sclist title="Presets" active-color="ff3060a0" allow-empty-selection="0" x="0" y="0" w="200" h="100">
      <smartcomponent title="Presets_Item_1" .../>
      <smartcomponent title="Presets_Item_2" ...><button title="Presets_Item_2_Clean" .../></smartcomponent>
    </sclist>
    @endcode
    Signals "SCList_LastActive"(list name, current index) after a notified selection change
    and "SCList_CleanItem"(list name, item index) when an item's clean child is clicked; slot
    "SCList_UpdateLastActive"(int). With fit-on-child-resize the items are stacked at the
    list's width and the list's height follows the visible ones. Message thread only. */
class SCList : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    struct Item
    {
        bool mCounted = true;
        DeclarativeUI::SmartComponent* mComponent = nullptr;
        bool mOwned = false;
    };

    explicit SCList(const std::string& name);
    ~SCList() override;

    /** The creator of "sclist"; a malformed Boolean attribute throws CException. */
    static std::unique_ptr<SCList> Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared);

    // --- SmartComponent ---
    bool keyStateChanged(bool isKeyDown) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    bool CreateSlot(const std::string& name) override;

    /** Highlights the item, makes the index (clamped into −1 … count − 1) current and appends
        it to the selection; `notify` emits "SCList_LastActive". */
    virtual void Select(int index, bool notify);
    /** Restores every selected item's colour and empties the selection; no signal. */
    virtual void ClearSelection();

    /** Toggles one item, as a ctrl-click does. */
    void ToggleSelection(int index);
    /** Stacks the counted, visible items from `start` and fits the list's height to them. */
    void ReorganizeToFit(int start);

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    int GetCurrentIndex() const noexcept { return mCurrentIndex; }
    const std::vector<int>& GetSelection() const noexcept { return mSelection; }
    const std::vector<Item>& GetItems() const noexcept { return mItems; }
    int GetVisibleCount() const noexcept { return mVisibleCount; }

    void SetFitOnChildResize(bool fit) noexcept { mFitOnChildResize = fit; }
    void SetAllowEmptySelection(bool allow) noexcept { mAllowEmptySelection = allow; }
    void SetAllowMultipleSelection(bool allow) noexcept { mAllowMultipleSelection = allow; }
    /** Mode 0 (ordered): a ctrl-click adds to the selection without making the item current;
        mode 1: it selects the item as a plain click would, keeping the others. */
    void SetMultipleSelectionMode(int mode) noexcept { mMultipleSelectionMode = mode; }
    void SetActiveColour(juce::Colour colour) noexcept;

protected:
    /** Whether the key is held; the toolkit's key state. */
    virtual bool IsKeyDown(int keyCode) const;

private:
    void PaintItem(int index, juce::Colour colour);
    void HighlightItem(int index);
    bool IsSelected(int index) const;
    void EmitLastActive();
    void MoveByKey(int index, const char* keyText);

    int mCurrentIndex = -1;
    std::vector<int> mSelection;
    bool mFitOnChildResize = false;
    bool mReorganising = false;
    juce::Colour mActiveColour;
    juce::Colour mRestColour { 0u };
    int mVisibleCount = 0;
    bool mHasActiveColour = false;
    bool mAllowEmptySelection = true;
    bool mAllowMultipleSelection = true;
    int mMultipleSelectionMode = 1;
    std::vector<Item> mItems;
    boost::signals2::signal<void(const std::string&, int)> mLastActive;
    boost::signals2::signal<void(const std::string&, int)> mCleanItem;
};

} // namespace Corvell::JuceCorvellLib
