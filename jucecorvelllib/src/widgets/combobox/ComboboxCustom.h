#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A combo box whose press opens a panel of the XML instead of a menu: the panel "P" holds
    buttons named P_Item1, P_Item2, ... (or P_<value text>), one per value of the parameter;
    a click on one sets the parameter and, by default, closes the panel. A button P_Close
    closes it too.
    @code
    <topcomponent title="P" ...> <button title="P_Item1"/> ... </topcomponent>
    <combobox-custom title="Mode" param="Mode" custom-comp="P"/>
    @endcode
    The panel is declared before the combo box, outside of it. Message thread only.
*/
class ComboboxCustom : public Combobox,
                       public DeclarativeUI::ISmartComponentListener,
                       public DeclarativeUI::ReferencePositionHandler
{
public:
    /** Throws when there is no popup or the popup is not placed by a reference position. */
    ComboboxCustom(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::int32_t paramId, DeclarativeUI::SmartComponent* popup);
    ~ComboboxCustom() override;

    /** The creator of the "combobox-custom" tag; `root` is the view's root component. */
    static std::unique_ptr<ComboboxCustom> Create(const XmlNode& node, const std::string& name,
                                                  DeclarativeUI::SmartComponent* root, MidiConfigManager* midi,
                                                  DeclarativeUI::SShared& shared);

    void OpenPopup();
    void BuildItemButtons();
    void RefreshItems();
    /** The popup's button name of value `index`. */
    std::string ItemButtonName(std::int32_t index) const;

    // --- SmartComponent, IViewControlled ---
    void mouseDown(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    bool IsOpen() const noexcept { return mOpen; }
    DeclarativeUI::SmartComponent* GetPopup() const noexcept { return mCustomComp; }
    const std::vector<ButtonBase*>& GetItemButtons() const noexcept { return mItemButtons; }
    ButtonBase* GetCloseButton() const noexcept { return mCloseButton; }

    std::string mCustomCompText;
    bool mCloseOnClick = true;
    bool mCloseOnDoubleClick = false;
    bool mSetItemText = false;
    bool mItemUseTextArray = false;

private:
    void ForgetAll();
    void ClosePopup();
    /** Sets the parameter from the item button `index`, then closes or refreshes the panel. */
    void ChooseItem(std::int32_t index, bool keepOpen);
    /** The index of `component` among the item buttons, -1 when it is none of them. */
    std::int32_t ItemIndexOf(const DeclarativeUI::SmartComponent* component) const;

    DeclarativeUI::SmartComponent* mCustomComp = nullptr;
    DeclarativeUI::ReferencePositionHandler* mCustomCompHandler = nullptr;
    bool mOpen = false;
    std::vector<ButtonBase*> mItemButtons;
    ButtonBase* mCloseButton = nullptr;
};

} // namespace Corvell::JuceCorvellLib
