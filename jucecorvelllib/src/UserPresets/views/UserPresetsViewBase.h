#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/dialogs/PopupsHelper.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;

/** The base of the side-panel lists of the user's own preset organisation (tags, playlists
    menu, playlist view): a top-to-bottom column of item buttons styled from the list's own
    attributes, separators, a drag insertion line, the active items and the view's shared
    popups. Subclasses fill the items and answer the drag-and-drop queries. Signal
    "IsEmpty"(int): 1 when the list is empty, 0 when not (the signal layer carries no bool).
    Message thread only. */
class UserPresetsViewBase : public DeclarativeUI::SmartComponent,
                            public PopupsHelper,
                            public DeclarativeUI::ISmartComponentListener,
                            public juce::DragAndDropTarget
{
public:
    static constexpr std::uint32_t kNoHoverColour = 0x00FFFFFF;
    static constexpr int kNameMaxLength = 32;
    static constexpr const char* kNameCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

    explicit UserPresetsViewBase(const std::string& name);
    ~UserPresetsViewBase() override;

    /** Reads the list's attributes from the node, else its predefined style; absent ones keep
        their defaults. Bad colours or expressions throw the readers' CExceptions. */
    void InitFromXml(const XmlNode& node, DeclarativeUI::SShared& shared);

    virtual void ClearItems();
    virtual void RefreshItemStates();
    virtual bool IsItemActive(int index) const;
    virtual void OnItemSelected(int /*index*/) {}
    virtual void OnItemRightClicked(Button& /*item*/) {}

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintOverlay(juce::Graphics& g) override;

    /** Takes ownership; the item is styled, shown, listened to and appended. */
    void AddItem(std::unique_ptr<Button> item);
    void ApplyItemStyle(Button& item);
    void PaintSeparators(juce::Graphics& g);
    /** The 3-pixel line at y - 1, kept inside the list. */
    void ShowDraggingLine(int y);

    /** The name-entry procedure of Rename, Duplicate and New: sets the text-input popup's
        title, icon glyph and initial text, restricts the input to file-name characters, makes
        `callback` the validation and opens it; `callback` is not called once this view is gone.
        Nothing without a text-input popup. */
    void OpenNameEntryPopup(const std::string& title, juce::juce_wchar glyph, const std::string& initialText,
                            std::function<bool(const std::string&)> callback);
    /** The same procedure on `popup`, for views that are no list (the new-playlist button). */
    static void OpenNameEntryPopup(TextInputPopup* popup, const std::string& title, juce::juce_wchar glyph,
                                   const std::string& initialText, std::function<bool(const std::string&)> callback);

    const std::vector<std::unique_ptr<Button>>& GetItems() const noexcept { return mItems; }
    DeclarativeUI::SmartComponent& GetDraggingLine() noexcept { return *mDraggingLine; }
    const Button* GetHeldItem() const noexcept { return mHeldItem.get(); }
    DeclarativeUI::SmartComponent* GetMinimumHeightComponent() const noexcept { return mMinimumHeightComponent; }

    bool mSeparators = true;
    std::set<int> mActiveSet;
    int mCurrentIndex = -1;
    juce::Colour mItemHoverColour {0u};
    juce::Colour mItemActiveColour {0u};
    juce::Colour mTextHoverColour {0u};
    juce::Colour mTextActiveColour {0u};
    juce::Colour mGreyTextColour {0u};
    juce::Colour mSeparatorColour {0u};
    int mItemHeight = 85;
    float mItemCornerSize = 0.0f;
    float mItemSpacing = 0.0f;
    std::string mMinimumHeightComponentName;

protected:
    void EmitIsEmpty(bool empty) { mIsEmpty(empty ? 1 : 0); }

    std::vector<std::unique_ptr<Button>> mItems;

private:
    std::unique_ptr<DeclarativeUI::SmartComponent> mDraggingLine;
    DeclarativeUI::SmartComponent* mMinimumHeightComponent = nullptr;
    std::unique_ptr<Button> mHeldItem;
    boost::signals2::signal<void(int)> mIsEmpty;
};

} // namespace Corvell::JuceCorvellLib
