/*
 * Turns menu choices, and pointer events on one followed component, into writes to the on, edit
 * and hover parameters. The state stays in those parameters: ShowMenu reads the ticks from them
 * and OnMenuChoice reads them again before flipping, so a change made while the menu is open is
 * respected. InitAfterAllGUILoaded has to run before the listener callbacks or the removal prompt
 * can take effect, because it resolves both components by name. Removal itself is left to whoever
 * is connected to mRemoveAll.
 */
#include "jucecorvelllib/src/widgets/displays/HighlightMenu.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

// The order has to match the Role enum, because a role's number is used as an index into
// mParamIds.
const std::vector<std::string>& HighlightMenu::RoleNames()
{
    static const std::vector<std::string> names {"highlight-on", "highlight-edit", "highlight-hover"};
    return names;
}

std::unique_ptr<HighlightMenu> HighlightMenu::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    const ToggleAttributes toggle = GetToggleAttribute(element, shared);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto menu = std::make_unique<HighlightMenu>(
        title, toggle.mLatching, shared.GetRequiredStringAttribute("button", &element, nullptr, title), shared,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds});
    menu->SetToggleAttributes(toggle);
    return menu;
}

HighlightMenu::HighlightMenu(const std::string& name, bool latching, std::string followedName,
                             DeclarativeUI::SShared& shared, const DeclarativeUI::ParamListDeclaration& declaration)
    : Button(name, latching),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, declaration),
      ISmartComponentListener(name),
      mFollowedName(std::move(followedName))
{
    // Hover gets no such check: when it is unbound, RoleValue gives 0 and SetRole does nothing.
    CheckRequiredParam(name, kOn);
    CheckRequiredParam(name, kEdit);
    RegisterSignal<void()>("RemoveAll", &mRemoveAll);
}

HighlightMenu::~HighlightMenu()
{
    // Null if initialisation never ran or the followed component was deleted first; otherwise it
    // would keep a listener pointer to a destroyed menu.
    if (mFollowed != nullptr)
        mFollowed->RemoveListener(this);
}

void HighlightMenu::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    mFollowed = &shared.GetRequiredComponent(mFollowedName, "highlightmenu", "button");
    mFollowed->AddListener(this);
    mPopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "highlightmenu", "");
}

void HighlightMenu::UpdateViewFromModel(std::int32_t paramId)
{
    (void) paramId;
    repaint();
}

float HighlightMenu::RoleValue(Role role) const
{
    // The size test comes first so that the index is valid. A missing or unbound role reads as 0,
    // which the 0.5 threshold treats as off.
    if (static_cast<std::size_t>(role) >= mParamIds.size()
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(role)]))
        return 0.0f;
    return GetParameterControllerAt(role).GetValue();
}

void HighlightMenu::SetRole(Role role, float value)
{
    if (static_cast<std::size_t>(role) < mParamIds.size()
        && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(role)]))
        SetParamValueById(mParamIds[static_cast<std::size_t>(role)], value, false);
}

void HighlightMenu::mouseDown(const juce::MouseEvent& event)
{
    Button::mouseDown(event);
    ShowMenu();
}

void HighlightMenu::ShowMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader("Sound Design Tips");
    menu.addItem(kShowTips, "Show Tips", true, RoleValue(kOn) > 0.5f);
    menu.addItem(kEditTips, "(Advanced) Edit Tips", true, RoleValue(kEdit) > 0.5f);
    menu.addSeparator();
    menu.addItem(kRemoveAll, "Remove All");
    // The choice can arrive after this component is destroyed; the pointer then reads null and the
    // choice is dropped.
    juce::Component::SafePointer<HighlightMenu> self(this);
    auto done = [self](int item) {
        if (self != nullptr)
            self->OnMenuChoice(item);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    std::move(done));
}

void HighlightMenu::OnMenuChoice(int item)
{
    switch (item)
    {
        case kShowTips:
            SetRole(kOn, RoleValue(kOn) > 0.5f ? 0.0f : 1.0f);
            break;
        case kEditTips:
            // Editing needs visible tips, so turning it on also turns showing on, while turning it
            // off leaves showing alone. From on 0 and edit 0, one choice gives 1 and 1, and a
            // second gives on 1 and edit 0.
            if (RoleValue(kEdit) > 0.5f)
                SetRole(kEdit, 0.0f);
            else
            {
                SetRole(kEdit, 1.0f);
                SetRole(kOn, 1.0f);
            }
            break;
        case kRemoveAll:
            if (mPopup == nullptr)
                break;
            // Title, message and both buttons are set on every request, since another user of the
            // popup may have left its own.
            mPopup->SetTitleText("Remove Tips");
            mPopup->SetMessage("Are you sure you want to remove all Sound Design Tips from this preset ?");
            // The shared popup can outlive the menu that asked.
            mPopup->SetButton(1, "Ok", [self = juce::Component::SafePointer<HighlightMenu>(this)] {
                if (self != nullptr)
                    self->mRemoveAll();
                return true;
            }, true);
            mPopup->SetButton(2, "Cancel", [] { return true; }, true);
            mPopup->GetComponent()->OpenComponent();
            break;
        // JUCE reports a dismissed menu as 0, which matches no item, so nothing changes.
        default:
            break;
    }
}

void HighlightMenu::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    // Hover falls back to the shown state. With on at 0, a click takes hover from 1 to 0 and ends
    // the preview under the pointer; with on at 1 it stays 1.
    if (component == mFollowed)
        SetRole(kHover, RoleValue(kOn));
}

void HighlightMenu::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    if (component != mFollowed)
        return;
    // The parameter is written before the signal is sent, here with 1 and on exit with 0. The
    // signal pointer may be null.
    SetRole(kHover, 1.0f);
    if (auto* signal = GetDiscreteParameterValueChangedSignal())
        (*signal)(1);
}

void HighlightMenu::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    (void) event;
    if (component != mFollowed)
        return;
    SetRole(kHover, 0.0f);
    if (auto* signal = GetDiscreteParameterValueChangedSignal())
        (*signal)(0);
}

void HighlightMenu::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Clearing the pointer keeps the destructor from calling RemoveListener on a destroyed
    // component.
    if (component == mFollowed)
        mFollowed = nullptr;
}

} // namespace Corvell::JuceCorvellLib
