/*
 * Opens a panel declared in the XML and turns clicks on its buttons into parameter values. The
 * panel is not owned: raw pointers to it and its buttons are kept, and all of them are dropped
 * once a deletion is reported. Position i in the button list stands for value i, with null where
 * no button was found. Opening rebuilds that list if the value count changed, refreshes the
 * buttons, hands over the placement and shows the panel. A click writes the value, closes or
 * refreshes the panel, then emits the click signal.
 */
#include "jucecorvelllib/src/widgets/combobox/ComboboxCustom.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = ComboboxNames;
}

ComboboxCustom::ComboboxCustom(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                               std::int32_t paramId, DeclarativeUI::SmartComponent* popup)
    : Combobox(name, generator, { paramId }), ISmartComponentListener(name + "_Listener"), mCustomComp(popup)
{
    if (mCustomComp == nullptr)
        CORVELL_THROW("The window associated to ComboboxCustom " + name
                      + " has not been found. It needs to be defined in the root XML");
    mCustomComp->AddListener(this);
    mCustomCompHandler = dynamic_cast<DeclarativeUI::ReferencePositionHandler*>(mCustomComp);
    if (mCustomCompHandler == nullptr)
    {
        // A constructor that throws never reaches its own destructor, so ForgetAll will not run
        // and the registration made above is undone by hand.
        mCustomComp->RemoveListener(this);
        CORVELL_THROW("The window associated to ComboboxCustom " + name + " needs to be a ReferencePositionHandler.");
    }
    // By default the panel is placed relative to this combo box; Create replaces the reference
    // when the XML names another component that is already known.
    mReferencePosition.mReference = this;
    // For a panel named "P" this looks for "P_Close". The button is optional: the pointer stays
    // null when nothing has that name or the component found is not a ButtonBase.
    const std::string closeName = mCustomComp->getName().toStdString() + "_Close";
    mCloseButton = dynamic_cast<ButtonBase*>(mCustomComp->FindChildComponent(closeName, true));
    if (mCloseButton != nullptr)
        mCloseButton->AddListener(this);

    using DeclarativeUI::GuardSlot;
    // Two slots open the panel, one for signals that carry a string and one for signals without
    // arguments; the string is ignored.
    RegisterSlot<void(const std::string&)>(
        Names::kOpenCustomComp, GuardSlot<const std::string&>(Names::kOpenCustomComp, name, [this](const std::string&) { OpenPopup(); }));
    RegisterSlot<void()>(Names::kOpenCustomCompVoid, GuardSlot<>(Names::kOpenCustomCompVoid, name, [this] { OpenPopup(); }));
    RegisterSlot<void()>(Names::kCloseCustomComp, GuardSlot<>(Names::kCloseCustomComp, name, [this] {
                             if (mCustomComp != nullptr)
                                 mCustomComp->CloseComponent();
                         }));
}

ComboboxCustom::~ComboboxCustom()
{
    // The slots capture this, so their lifetime is ended before the pointers they use are cleared.
    EndSlotLifetime();
    ForgetAll();
}

void ComboboxCustom::ForgetAll()
{
    // Unregistering from one component also drops the others from this listener's set.
    if (mCustomComp != nullptr)
        mCustomComp->RemoveListener(this);
    if (mCloseButton != nullptr)
        mCloseButton->RemoveListener(this);
    for (ButtonBase* button : mItemButtons)
        if (button != nullptr)
            button->RemoveListener(this);
    // From here on the null checks in the other methods turn late calls into no-ops on the panel.
    mCustomComp = nullptr;
    mCustomCompHandler = nullptr;
    mCloseButton = nullptr;
    mItemButtons.clear();
}

std::unique_ptr<ComboboxCustom> ComboboxCustom::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SmartComponent* root, MidiConfigManager* midi,
                                                       DeclarativeUI::SShared& shared)
{
    // Each missing requirement throws before the combo box exists: the attribute naming the panel,
    // a root that already has children, and a panel that can be found by that name.
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const XmlAttribute* custom = FindAttributeNode(Names::kCustomComp, &node, style);
    if (custom == nullptr)
        CORVELL_THROW("Attribute (" + Names::kCustomComp + ") required not defined");
    const std::string popupName = shared.GetOptionalStringAttribute(Names::kCustomComp, &node, style, "");
    if (root == nullptr || root->GetOwnedChildCount() == 0)
        CORVELL_THROW("The RootComponent has not yet loaded its children so the custom component " + name
                      + " cannot be found. \nPlease move the custom component definition outside of this component");
    DeclarativeUI::SmartComponent* popup = shared.FindComponent(popupName);
    if (popup == nullptr)
        CORVELL_THROW("The custom component " + popupName + " has not been found.");

    auto combobox = std::make_unique<ComboboxCustom>(name, parameters.mGenerator, parameters.mId, popup);
    SetComboboxAttributes(*combobox, node, shared, parameters, midi, true);
    // An unknown reference name is still stored, but the reference component then remains the
    // combo box set by the constructor.
    if (FindAttributeNode(Names::kRfContainerRef, &node, style) != nullptr)
    {
        const std::string reference = shared.GetOptionalStringAttribute(Names::kRfContainerRef, &node, style, "");
        combobox->mReferencePosition.mReferenceName = reference;
        if (DeclarativeUI::SmartComponent* known = shared.FindComponent(reference))
            combobox->mReferencePosition.mReference = known;
    }
    combobox->mReferencePosition.ParseRefPositionAttributes(node, style, name, shared);

    const auto& constants = shared.mNumericConstants;
    constexpr float kMax = std::numeric_limits<float>::max();
    // The flag is read as a number and any value above 0 turns it on. Left out, it is 1, so a
    // click on the panel itself closes it; 0 keeps the panel open.
    combobox->mCloseOnClick = JuceCorvellLib::GetAttribute<float>(Names::kCloseOnClick, &node, style, 1.0f, constants, kMax) > 0.0f;
    combobox->mSetItemText = GetBoolAttributeOrDefault(Names::kSetItemTextAttribute, &node, style, false, constants);
    combobox->mCustomCompText = shared.GetOptionalStringAttribute(Names::kCustomCompText, &node, style, "");
    combobox->mCloseOnDoubleClick =
        JuceCorvellLib::GetAttribute<float>(Names::kCloseOnDoubleClick, &node, style, 0.0f, constants, kMax) > 0.0f;
    combobox->mItemUseTextArray = GetBoolAttributeOrDefault(Names::kItemUseTextArray, &node, style, false, constants);
    return combobox;
}

// With panel "P", index 0 gives "P_Item1", since the names count from 1. In text mode a first
// value "Sine" gives "P_Sine", and an index outside the texts gives just "P_".
std::string ComboboxCustom::ItemButtonName(std::int32_t index) const
{
    const std::string popup = mCustomComp != nullptr ? mCustomComp->getName().toStdString() : std::string();
    if (mItemUseTextArray)
    {
        const std::vector<std::string> texts = GetTextArray();
        return popup + "_" + (static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)] : "");
    }
    return popup + "_Item" + std::to_string(index + 1);
}

void ComboboxCustom::BuildItemButtons()
{
    // The old buttons are unregistered before the list is refilled, so a button that no longer
    // matches a value stops reporting clicks here.
    for (ButtonBase* button : mItemButtons)
        if (button != nullptr)
            button->RemoveListener(this);
    mItemButtons.clear();
    if (mCustomComp == nullptr)
        return;
    const std::int32_t n = GetValueCount();
    for (std::int32_t i = 0; i < n; ++i)
    {
        auto* button = dynamic_cast<ButtonBase*>(mCustomComp->FindChildComponent(ItemButtonName(i), true));
        if (button != nullptr)
            button->AddListener(this);
        // Null is stored too, to keep positions equal to value indexes: with three values and no
        // "P_Item2" the list is button, null, button. Its size therefore equals the value count,
        // which OpenPopup compares later.
        mItemButtons.push_back(button);
    }
}

void ComboboxCustom::RefreshItems()
{
    if (mCustomComp == nullptr)
        return;
    // An empty text means the panel keeps the one it has.
    if (!mCustomCompText.empty())
        mCustomComp->SetText(mCustomCompText);
    const std::int32_t d = GetParamIdxDisplayed();
    const std::vector<std::string> texts = GetTextArray();
    const std::vector<std::int32_t>& toDisplay = GetParamToDisplay();
    for (std::size_t i = 0; i < mItemButtons.size(); ++i)
    {
        ButtonBase* button = mItemButtons[i];
        if (button == nullptr)
            continue;
        const auto index = static_cast<std::int32_t>(i);
        button->SetToggleState(index == d);
        button->setEnabled(!IsItemDisabled(index));
        // A display index of -1 marks a value left out of the display order, and its button is
        // hidden. Values beyond the end of the map stay visible.
        button->setVisible(i >= toDisplay.size() || toDisplay[i] != -1);
        if (mSetItemText && i < texts.size())
            button->SetText(texts[i]);
    }
    // The displayed index is -1 when no item is shown, so both bounds are checked before it is
    // used.
    if (d >= 0 && static_cast<std::size_t>(d) < mItemButtons.size() && mItemButtons[static_cast<std::size_t>(d)] != nullptr)
        mItemButtons[static_cast<std::size_t>(d)]->SetToggleState(true);
}

void ComboboxCustom::OpenPopup()
{
    mOpen = true;
    // The number of values can change between two openings; the buttons are looked up again only
    // when it differs from the size of the list.
    if (GetNbDiscreteValues(-1) != static_cast<std::int32_t>(mItemButtons.size()))
        BuildItemButtons();
    RefreshItems();
    if (mCustomComp == nullptr)
        return;
    // The placement is handed over at each opening, so a panel shared by several combo boxes
    // follows the one that opens it. The handler needs no check of its own, because it is set and
    // cleared together with the panel pointer.
    mCustomCompHandler->mReferencePosition = mReferencePosition;
    mCustomComp->OpenComponent();
}

void ComboboxCustom::ClosePopup()
{
    if (mCustomComp != nullptr)
        mCustomComp->CloseComponent();
    // Hiding the panel may already have cleared the flag through the visibility callback; setting
    // it here also covers the case where the panel is gone.
    mOpen = false;
}

void ComboboxCustom::mouseDown(const juce::MouseEvent& event)
{
    DeclarativeUI::IParameterController* controller = MainController();
    bool consumed = false;
    if (controller != nullptr)
    {
        // The controller hears of the press first, because its MIDI assignment state decides below
        // whether the press is used up and the panel stays closed.
        controller->NotifyMouseDown(event.mods.isRightButtonDown(), false);
        const DeclarativeUI::MidiAssignable* record = controller->GetMidiAssignable();
        consumed = record != nullptr && record->IsInAssignmentState();
    }
    const bool enabled = IsEffectivelyEnabled();
    if (enabled && !consumed)
    {
        if (controller != nullptr && !controller->GetItemList().empty())
        {
            HandleMouseDown(event, true);
            OpenPopup();
            return;
        }
    }
    if (consumed)
        return;
    // Reached when the combo box is disabled, has no controller, or has an empty item list. In the
    // last case an enabled combo box logs 1 and 1.
    CLog::Log("parameters", kLogError, "\n[LOG] ## isEnabled() = ", enabled ? 1 : 0,
              "\n[LOG] ## GetParameterController().IsValid() = ", controller != nullptr ? 1 : 0);
}

void ComboboxCustom::UpdateAfterChildrenLoading()
{
    // The lookup cannot happen in the constructor: the button names depend on mItemUseTextArray,
    // which Create sets only after construction.
    BuildItemButtons();
    Combobox::UpdateAfterChildrenLoading();
    if (mCustomComp == nullptr)
        return;
    // A popup that does not fit its parent keeps its declared place.
    try
    {
        mReferencePosition.InitRefPosition(*mCustomComp);
    }
    catch (const std::exception& e)
    {
        CLog::Log("gui", kLogError, getName().toStdString(), ": popup not placed: ", e.what());
    }
}

void ComboboxCustom::UpdateChildrenBounds()
{
    Combobox::UpdateChildrenBounds();
    // A closed panel is left alone, as is one whose placement does not ask for a change of
    // position. For an open one, a parent 800 wide and a fraction of 0.25 give a left edge of 200.
    if (!mOpen || mCustomComp == nullptr || !mReferencePosition.mChangeComponentPosition)
        return;
    // The fractions come from the XML's "rf-x" and "rf-y" when the placement could not use them.
    if (juce::Component* parent = mCustomComp->getParentComponent())
        mCustomComp->setTopLeftPosition(
            Utils::LayoutPixels(static_cast<double>(parent->getWidth()) * mReferencePosition.mX),
            Utils::LayoutPixels(static_cast<double>(parent->getHeight()) * mReferencePosition.mY));
}

void ComboboxCustom::UpdateViewFromModel(std::int32_t paramId)
{
    Combobox::UpdateViewFromModel(paramId);
    // A hidden panel is skipped, since OpenPopup refreshes the buttons before showing it.
    if (!mItemButtons.empty() && mCustomComp != nullptr && mCustomComp->isVisible())
        RefreshItems();
}

std::int32_t ComboboxCustom::ItemIndexOf(const DeclarativeUI::SmartComponent* component) const
{
    // Null entries are skipped, so a null component matches nothing and yields -1.
    for (std::size_t i = 0; i < mItemButtons.size(); ++i)
        if (mItemButtons[i] != nullptr && mItemButtons[i] == component)
            return static_cast<std::int32_t>(i);
    return -1;
}

void ComboboxCustom::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // The listener stays registered while the panel is closed, so clicks are ignored unless this
    // combo box opened it. The null check also keeps a null component from matching an absent
    // close button below.
    if (!mOpen || component == nullptr)
        return;
    if ((mCloseOnClick && component == mCustomComp) || component == mCloseButton)
    {
        ClosePopup();
        return;
    }
    const std::int32_t index = ItemIndexOf(component);
    // When a double click is what closes the panel, a single click still writes the value but
    // leaves the panel open and refreshed.
    if (index >= 0)
        ChooseItem(index, mCloseOnDoubleClick);
}

void ComboboxCustom::ChooseItem(std::int32_t index, bool keepOpen)
{
    // One choice is one gesture at the host.
    if (DeclarativeUI::IParameterController* controller = MainController())
    {
        // The gesture lasts until the end of this block, so it is over before the panel closes and
        // the click signal goes out. SetValueFromIndex opens none itself. Without a controller
        // nothing is written, yet the signal is still emitted.
        const DeclarativeUI::ParamGesture gesture(*controller);
        SetValueFromIndex(index);
    }
    if (keepOpen)
        RefreshItems();
    else
        ClosePopup();
    EmitClickOnItem(index);
}

void ComboboxCustom::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (!mOpen || !mCloseOnDoubleClick)
        return;
    const std::int32_t index = ItemIndexOf(component);
    if (index >= 0)
        ChooseItem(index, false);
}

bool ComboboxCustom::onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible)
{
    // Catches a panel hidden by other means than ClosePopup, such as the close slot, which does
    // not touch the flag itself.
    if (mOpen && component == mCustomComp && !visible)
        mOpen = false;
    return true;
}

void ComboboxCustom::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    // Whichever component was deleted, all pointers go at once, and none of them is dereferenced
    // here.
    mCustomComp = nullptr;
    mCustomCompHandler = nullptr;
    mCloseButton = nullptr;
    mItemButtons.clear();
}

} // namespace Corvell::JuceCorvellLib
