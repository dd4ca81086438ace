#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class Button;
class IPresetManager;
class PresetBrowserController;
class TextBox;

/** An editable combo box for preset metadata ("browsercombobox"): a text box child (name holding
    "text") and a drop-down button child (name holding "button") whose menu lists the preset types
    with their subtypes ("item-type" "Types") or the pack names of the database ("Packs").

    A types combo box is read-only until " + New" is chosen under a type: the text typed then is
    a new subtype of that type, and the category names the type. Choices reach the combo box's
    listeners as a validated end of editing:
    @code
    void onSmartComponentEditingEnded(SmartComponent* sender, bool validated) override
    {
        if (sender == packSelector && validated)
            bank = packSelector->GetTextBox()->GetText();
    }
    @endcode
    Slots "SetEllipsis" and "SetNoEllipsis"; signal "TextIsEditable"(int, 1 or 0). Message thread only. */
class BrowserCombobox : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    enum ItemSource : std::int32_t
    {
        kTypes = 0,
        kPacks = 1,
        kNoItems = 2,
    };
    static constexpr const char* kNewEntryText = " + New";

    /** Throws CException without "item-type", std::runtime_error without a browser controller. */
    static std::unique_ptr<BrowserCombobox> Create(const XmlNode& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when the
        manager (or its controller) is missing. */
    BrowserCombobox(const std::string& name, IPresetManager* presetManager);
    ~BrowserCombobox() override;

    /** Binds the text and button children; throws CException when either is missing. */
    void UpdateAfterChildrenLoading() override;
    /** The text goes into the text box as its validated text. */
    void SetText(const std::string& text) override;
    void enablementChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

    void SetEditable(bool editable);
    /** Rebuilds the items from the item source; nothing for kNoItems. */
    void RefreshItems();
    /** Shows the menu of the item source under the combo box. */
    void ShowMenu();
    /** What a menu answer does; 0 (dismissed) does nothing. */
    void HandlePackChoice(int id);
    void HandleTypeChoice(int id);
    /** The menu ShowMenu would show now (items refreshed). */
    juce::PopupMenu BuildMenu();

    void SetEllipsis();
    void SetNoEllipsis();

    // ISmartComponentListener: the text box and the button
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* sender, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* sender, const juce::MouseEvent& event) override;
    void onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* sender, bool validated) override;
    bool onSmartComponentArrowKey(DeclarativeUI::SmartComponent* sender, bool up) override;

    TextBox* GetTextBox() const noexcept { return mTextBox; }
    Button* GetButton() const noexcept { return mButton; }
    std::int32_t GetItemSource() const noexcept { return mItemSource; }
    void SetItemSource(std::int32_t source) noexcept { mItemSource = source; }
    bool HasFixedButtonWidth() const noexcept { return mFixedButtonWidth; }
    void SetFixedButtonWidth(bool fixed) noexcept { mFixedButtonWidth = fixed; }
    const std::vector<std::string>& GetItems() const noexcept { return mItems; }
    const std::vector<std::string>& GetShownSubtypes() const noexcept { return mShownSubtypes; }
    std::int32_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    bool IsEllipsisMode() const noexcept { return mEllipsisMode; }

    // What the save popup and the info viewer read and reset.
    const std::string& GetCategory() const noexcept { return mCategory; }
    void SetCategory(const std::string& category) { mCategory = category; }
    const std::string& GetPreviousCategory() const noexcept { return mPreviousCategory; }
    void SetPreviousCategory(const std::string& category) { mPreviousCategory = category; }
    bool IsNewEntryMode() const noexcept { return mNewEntryMode; }
    void SetNewEntryMode(bool on) noexcept { mNewEntryMode = on; }

private:
    bool IsTypes() const noexcept { return mItemSource == kTypes; }
    /** The text box takes `text` and reports a validated end of editing. */
    void TakeChoice(const std::string& text);
    /** Notifies this combo box's own listeners of an end of editing. */
    void PassEditingEnded(bool validated);
    /** Widens (grow) or narrows the text box by the combo box's height, and sizes the button. */
    void ResizeForButton(bool grow);
    bool TextBoxEllipsizes() const;
    /** A simulated press and release of the button. */
    void PressButton();

    TextBox* mTextBox = nullptr;
    Button* mButton = nullptr;
    bool mEllipsisMode = false;
    std::int32_t mSelectedIndex = -1;
    bool mNewEntryMode = false;
    PresetBrowserController* mBrowserController = nullptr;
    IPresetManager* mPresetManager = nullptr;
    std::vector<std::string> mItems;
    std::vector<std::string> mShownSubtypes;
    /** The subtypes shown up to and with each item of the last types menu. */
    std::vector<std::size_t> mSubtypeTotals;
    std::int32_t mItemSource = kNoItems;
    std::string mCategory;
    std::string mPreviousCategory;
    bool mFixedButtonWidth = false;
    // The registry carries no bool signals: 1 editable, 0 read-only.
    boost::signals2::signal<void(int)> mTextIsEditable;
};

} // namespace Corvell::JuceCorvellLib
