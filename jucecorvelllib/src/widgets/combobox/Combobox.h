#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxView.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** A menu item of a combo box in icon mode: a component drawn as the combo box's text. */
class ComboboxIconItem : public DeclarativeUI::SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    bool mCurrent = false;
};

/** A drop-down list bound to a discrete parameter: the closed view shows the current value's
    text, a press opens a menu of the values.

    Between the values and the menu stands a display order: the XML reorders values
    ("display-order" 2_0_1), leaves some out ("exclude-elements"), groups some into
    "submenu" children, disables and renames them. Item id k of the menu is display index
    k - 1, so the result handler turns a choice into a parameter value:
    @code
    combobox.HandleMenuResult(1);   // the first listed value, written in one gesture
    @endcode
    The menu opens asynchronously (never a modal loop inside a plug-in); its result reaches
    HandleMenuResult while the combo box still exists. Message thread only.
*/
class Combobox : public ComboboxView, public DeclarativeUI::IViewControlled
{
public:
    struct SubMenu
    {
        std::string mTitle;
        std::vector<std::int32_t> mDisplayIndexes;
        bool mEnabled = true;
    };

    /** Binds the ids (the first one must be discrete) and shows its value. */
    Combobox(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
             const std::vector<std::int32_t>& paramIds);
    ~Combobox() override;

    /** The creator of the "combobox" tag. */
    static std::unique_ptr<Combobox> Create(const XmlNode& node, const std::string& name, MidiConfigManager* midi,
                                            DeclarativeUI::SShared& shared);
    /** Binds the parameters, then reads the view's and the combo box's attributes. */
    static void SetComboboxAttributes(Combobox& combobox, const XmlNode& node, DeclarativeUI::SShared& shared,
                                      const DeclarativeUI::ParametersAttributes& parameters, MidiConfigManager* midi,
                                      bool single);

    void InitFromParameter();
    void ResetDisplayOrder();
    /** Parameter indexes joined by "_". */
    void SetDisplayOrder(const std::string& text);
    void SetDisplayOrder(const std::vector<std::int32_t>& order);
    void SetExcludedElements(const std::vector<std::string>& texts);
    void SetDisabledElements(const std::vector<std::string>& texts);
    /** Appends the parameter indexes (joined by "_") after the displayed items, in a sub-menu. */
    void AddSubMenu(const std::string& title, const std::string& text);
    void AddMainViewReplacementText(const std::map<std::string, std::string>& texts);

    /** The parameter index of the shown item, -1 when none. */
    std::int32_t GetParamIdxDisplayed() const;
    /** Writes the parameter from the shown item, in one gesture. */
    virtual void SetValueFromDisplay();
    /** Writes value index / (n - 1) without a gesture of its own. */
    void SetValueFromIndex(std::int32_t index);
    virtual void UpdateTextValue();

    /** The menu as it would open now (refreshed from the parameter first). */
    juce::PopupMenu BuildMenu();
    /** Opens the menu; its choice reaches HandleMenuResult. */
    void ShowPopup();
    /** A menu choice: an item id, 0 when dismissed. */
    void HandleMenuResult(int result);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- juce::Component, SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void PaintOverlay(juce::Graphics& g) override;
    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSlot;
    using IViewControlled::CreateSignal;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The accessibility handler: a combo box. */
    class ComboboxAH : public SmartComponentAH
    {
    public:
        explicit ComboboxAH(Combobox& combobox);
    };

    const std::vector<std::int32_t>& GetParamToDisplay() const noexcept { return mParamToDisplay; }
    const std::vector<std::int32_t>& GetDisplayToParam() const noexcept { return mDisplayToParam; }
    std::int32_t GetDisplayValue() const noexcept { return mDisplayValue; }
    std::int32_t GetDisplayedCount() const noexcept { return mDisplayedCount; }
    std::int32_t GetMainCount() const noexcept { return mMainCount; }
    bool IsItemDisabled(std::int32_t position) const;
    const std::vector<SubMenu>& GetSubMenus() const noexcept { return mSubMenus; }
    /** The value texts of the main parameter. */
    std::vector<std::string> GetTextArray() const;
    std::int32_t GetValueCount() const { return static_cast<std::int32_t>(GetTextArray().size()); }

    bool mHeader = true;
    std::string mHeaderName;
    bool mUsesIcon = false;
    juce::Colour mActiveBackground { kUnsetColour };
    std::int32_t mItemHeight = -1;
    float mItemHeightRatio = 1.0f;
    bool mUpdateSelectedText = true;
    bool mForceNotify = false;
    bool mAlignPopupRight = false;
    bool mShowPopup = true;
    bool mHasAdditionalParameter = false;

protected:
    /** Null when the main parameter is unbound. */
    DeclarativeUI::IParameterController* MainController() const;
    std::int32_t MainParamId() const;
    /** The text of value `index` in the menu: its item text, else its value text. */
    std::string ItemText(std::int32_t index) const;
    void EmitClickOnItem(std::int32_t index);
    /** The display step of the slots "SetNextItem" (+1) and "SetPreviousItem" (-1). */
    void StepDisplay(std::int32_t direction);

private:
    void ResetDisabledMarks();
    juce::PopupMenu::Item MenuItem(std::int32_t id, std::int32_t displayIndex) const;

    std::int32_t mDisplayValue = 0;
    std::vector<std::int32_t> mParamToDisplay;
    std::vector<std::int32_t> mDisplayToParam;
    std::int32_t mDisplayedCount = 0;
    std::int32_t mMainCount = 0;
    std::vector<bool> mDisabled;
    std::map<std::int32_t, std::string> mItemTexts;
    std::map<std::string, std::string> mMainViewTexts;
    std::vector<SubMenu> mSubMenus;
    /** The icon items of the open menu; gone when it closes. */
    std::vector<std::unique_ptr<ComboboxIconItem>> mIconItems;
    /** Whether the refresh before the menu found a changed number of values. */
    bool mValueCountChanged = false;

    std::unique_ptr<boost::signals2::signal<void(int)>> mSwitchIdx;
    std::unique_ptr<boost::signals2::signal<void(int)>> mClickOnItem;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mClickOnItemString;
};

} // namespace Corvell::JuceCorvellLib
