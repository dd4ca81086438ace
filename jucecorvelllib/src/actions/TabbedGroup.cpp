/*
 * Switches between pages, each an optional button with a set of components, so that selecting one
 * turns the others off. ConnectPages builds the list and registers slots for each page; SetPage
 * does the switch, called from slots or, through ActivatePageButton, from a click or mouse entry.
 * The buttons' toggle states are the record of the current page, and mPreviousPage holds the one
 * to go back to. A group with a single page acts as an on/off toggle through SetToggled.
 * InitFromXML has to run before ConnectPages, which already acts on the attributes.
 */
#include "jucecorvelllib/src/actions/TabbedGroup.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/PlainBoolAttribute.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

TabbedGroup::TabbedGroup(const std::string& title) : ISmartComponentListener(title)
{
    RegisterSignal<void(int)>("SwitchVisible", &mSwitchVisible);
    RegisterSignal<void(int)>("SwitchVisibleByClick", &mSwitchVisibleByClick);
    RegisterSignal<void(int)>("ChangeFinishedForComponent", &mChangeFinishedForComponent);
    RegisterSignal<void()>("ChangeFinished", &mChangeFinished);
    // The slots capture this, so they must not be run once the group is gone.
    RegisterSlot<void()>("AllVisible", std::function<void()>([this] { ShowAllPages(); }));
    RegisterSlot<void(int)>("SetActive", std::function<void(int)>([this](int index) { SetPage(index, false); }));
    RegisterSlot<void(int)>("HidePage", std::function<void(int)>([this](int index) { HidePage(index); }));
    RegisterSlot<void(int)>("ShowPage", std::function<void(int)>([this](int index) { ShowPage(index); }));
    RegisterSlot<void()>("SetPrevious", std::function<void()>([this] {
        if (mPreviousPage == -1)
            return;
        const std::int32_t previous = mPreviousPage;
        SetPage(previous, false);
        // SetPage has just stored the page it left as the previous one. Clearing it makes the step
        // back a single one: after 0 to 2, "SetPrevious" returns to 0, and a second call does
        // nothing until another switch.
        mPreviousPage = -1;
    }));
    RegisterSlot<void()>("ResetActive", std::function<void()>([this] { SetPage(0, false); }));
}

TabbedGroup::~TabbedGroup()
{
    // Comes first, while the members that the slots use still exist.
    EndSlotLifetime();
}

void TabbedGroup::InitFromXML(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    (void) title;
    using XMLUtilsInternal::OwnAttribute;
    using XMLUtilsInternal::ValueOf;
    const auto& constants = shared.mNumericConstants;
    mSelectOnMouseEntry = GetPlainBoolAttributeOrDefault("select-on-mouse-entry", element, false);
    mSetActiveOnShow = GetPlainBoolAttributeOrDefault("set-active-on-show", element, true);
    if (const XmlAttribute* allOff = OwnAttribute(&element, "all-off-idx"))
        mAllOffIdx = AtoiSaturated(ValueOf(allOff));
    mBringToFront = GetBoolAttributeOrDefault("bring-to-front", &element, nullptr, false, constants);
    mCloseInsteadOfOpen = GetBoolAttributeOrDefault("close-instead-of-open", &element, nullptr, false, constants);
    // Bringing to front leaves components open and only changes their order, so there would be no
    // opening for the other attribute to turn into closing.
    if (mBringToFront && mCloseInsteadOfOpen)
        CORVELL_THROW(std::string("Attributes ") + "bring-to-front" + " and " + "close-instead-of-open"
                      + " are exclusives");
}

void TabbedGroup::Listen(SmartComponent* component)
{
    if (component != nullptr)
        component->AddListener(this);
}

void TabbedGroup::OpenOrClose(SmartComponent& component, bool open) const
{
    // The attribute swaps the two actions: with "close-instead-of-open", open = true closes the
    // component and open = false opens it.
    if (open != mCloseInsteadOfOpen)
        component.OpenComponent();
    else
        component.CloseComponent();
}

void TabbedGroup::ConnectPages(ButtonBase* button, const std::vector<SmartComponent*>& components,
                               SmartComponent* offComponent)
{
    // An off component belongs to a group with one toggle, so no page may follow it.
    if (mOffComponent != nullptr)
        CORVELL_THROW("Cannot add another connection when using a tabbed group controlled by one toggle for component "
                      + GetTitle());
    const auto index = static_cast<std::int32_t>(mPages.size());
    const bool first = index == 0;
    TabbedGroupPage page;
    page.mButton = button;
    // Null components are dropped here, which lets the other methods use the stored pointers
    // without a test.
    for (SmartComponent* component : components)
        if (component != nullptr)
            page.mComponents.push_back(component);
    mPages.push_back(page);

    const std::string suffix = std::to_string(index);
    RegisterSlot<void()>("HidePage_" + suffix, std::function<void()>([this, index] { HidePage(index); }));
    // The same action is registered under the page's number and, if it has a button, under the
    // button's name: page 2 with a button called "mix" answers to "SetActivePage_2" and
    // "SetActivePage_mix".
    const std::function<void()> select([this, index] { SetPage(index, false); });
    RegisterSlot<void()>("SetActivePage_" + suffix, select);
    if (button != nullptr)
    {
        RegisterSlot<void()>("SetActivePage_" + button->getName().toStdString(), select);
        Listen(button);
        button->SetToggleState(first);
    }
    // The first page starts as the selected one and later pages start off. In bring-to-front mode
    // the later ones are left as they are.
    for (SmartComponent* component : page.mComponents)
    {
        Listen(component);
        if (!mBringToFront)
            OpenOrClose(*component, first);
        else if (first)
            component->toFront(false);
    }
    if (offComponent != nullptr)
    {
        mOffComponent = offComponent;
        Listen(offComponent);
        RegisterSlot<void()>("HidePage_1", std::function<void()>([this] { HidePage(1); }));
        RegisterSlot<void()>("SetActivePage_1", std::function<void()>([this] { SetPage(1, false); }));
    }
}

std::int32_t TabbedGroup::GetCurrentPage() const
{
    for (std::size_t i = 0; i < mPages.size(); ++i)
        if (mPages[i].mButton != nullptr && mPages[i].mButton->GetToggleState())
            return static_cast<std::int32_t>(i);
    // No button is on, or the pages have none; pages without a button are not found here.
    return -1;
}

void TabbedGroup::SetPage(std::int32_t index, bool byClick)
{
    // A single page is a toggle: index 0 means off and anything above it means on, with no range
    // check. Only ChangeFinished is sent on this path, not the SwitchVisible signals.
    if (mPages.size() == 1)
    {
        SetToggled(index > 0);
        return;
    }
    if (index < 0 || index >= static_cast<std::int32_t>(mPages.size()))
        CORVELL_THROW("Idx " + std::to_string(index) + " not valid for tabbed button group " + GetTitle());
    const TabbedGroupPage& selected = mPages[static_cast<std::size_t>(index)];
    bool wasOn = false;
    for (std::size_t j = 0; j < mPages.size(); ++j)
    {
        if (static_cast<std::int32_t>(j) == index)
            continue;
        TabbedGroupPage& other = mPages[j];
        if (other.mButton != nullptr)
        {
            if (other.mButton->GetToggleState())
            {
                // The page whose button is on is the one being left. If several are on, the last
                // one wins.
                mPreviousPage = static_cast<std::int32_t>(j);
                wasOn = true;
            }
            other.mButton->SetToggleState(false);
        }
        if (!mBringToFront)
            for (SmartComponent* component : other.mComponents)
                if (std::find(selected.mComponents.begin(), selected.mComponents.end(), component)
                    == selected.mComponents.end())
                    OpenOrClose(*component, false);
    }
    // No other button was on, so the all-off page counts as the one being left. Without such a
    // page the earlier value stays.
    if (!wasOn && mAllOffIdx != -1)
        mPreviousPage = mAllOffIdx;
    if (selected.mButton != nullptr)
        selected.mButton->SetToggleState(true);
    for (SmartComponent* component : selected.mComponents)
    {
        if (mBringToFront)
            component->toFront(false);
        else
            OpenOrClose(*component, true);
    }
    // Signals go out after all buttons and components have changed, so listeners see the finished
    // switch. The click signal comes before the general one.
    if (byClick)
        mSwitchVisibleByClick(index);
    mSwitchVisible(index);
    mChangeFinishedForComponent(index);
    mChangeFinished();
}

void TabbedGroup::SetToggled(bool on)
{
    // Components follow this value while the button follows plain "on", so with
    // "close-instead-of-open" a lit button goes with closed components. The off component gets the
    // opposite of the page's.
    const bool shown = on != mCloseInsteadOfOpen;
    if (mOffComponent != nullptr)
    {
        if (shown)
            mOffComponent->CloseComponent();
        else
            mOffComponent->OpenComponent();
    }
    if (mPages.empty())
        return;
    TabbedGroupPage& page = mPages.front();
    if (page.mButton != nullptr)
        page.mButton->SetToggleState(on);
    for (SmartComponent* component : page.mComponents)
    {
        if (!mBringToFront)
            shown ? component->OpenComponent() : component->CloseComponent();
        else if (shown)
            component->toFront(false);
    }
    mChangeFinished();
}

void TabbedGroup::ActivatePageButton(SmartComponent* component)
{
    // The group also listens to the pages' components, so events arrive from things that are not
    // buttons and are ignored.
    auto* button = dynamic_cast<ButtonBase*>(component);
    if (button == nullptr)
        return;
    if (mPages.size() == 1)
    {
        // The button's own state is taken as the wanted one, rather than being flipped here.
        SetToggled(button->GetToggleState());
        return;
    }
    for (std::size_t i = 0; i < mPages.size(); ++i)
        if (mPages[i].mButton == button)
        {
            // With an all-off page, a button that is now off selects that page instead of its own.
            // For "all-off-idx" 0, a click that leaves page 2's button off goes to page 0. Without
            // one, a click selects the button's page even if the button reads off.
            const bool on = mAllOffIdx == -1 || button->GetToggleState();
            const std::int32_t index = on ? static_cast<std::int32_t>(i) : mAllOffIdx;
            // A click must not throw into the host: an all-off page the group lacks is only logged.
            if (!HasPage(index))
            {
                CORVELL_LOG_ERROR("gui", "Idx ", index, " not valid for tabbed button group ", GetTitle());
                return;
            }
            // The qualified name runs this class's switch and bypasses any override of SetPage.
            TabbedGroup::SetPage(index, true);
            return;
        }
}

bool TabbedGroup::HasPage(std::int32_t index) const noexcept
{
    return index >= 0 && index < static_cast<std::int32_t>(mPages.size());
}

void TabbedGroup::ShowPage(std::int32_t index)
{
    // A bad index is logged here, where SetPage throws.
    if (index < 0 || index >= static_cast<std::int32_t>(mPages.size()))
    {
        CORVELL_LOG_ERROR("gui", "Invalid index for TabbedGroup::ShowPage ", "\n[LOG] ## ", "inIdx", " = ", index,
                          "\n[LOG] ## ", "mName", " = ", GetTitle());
        return;
    }
    // Adds this page to what is showing: other pages, toggle states and mPreviousPage stay as they
    // are, and no signal is sent. "close-instead-of-open" has no effect here.
    TabbedGroupPage& page = mPages[static_cast<std::size_t>(index)];
    if (page.mButton != nullptr)
        page.mButton->OpenComponent();
    for (SmartComponent* component : page.mComponents)
        mBringToFront ? component->toFront(false) : component->OpenComponent();
}

void TabbedGroup::HidePage(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(mPages.size()))
    {
        CORVELL_LOG_ERROR("gui", "Inavlid index for TabbedGroup::HidePage ", "\n[LOG] ## ", "inIdx", " = ", index,
                          "\n[LOG] ## ", "mName", " = ", GetTitle());
        return;
    }
    TabbedGroupPage& page = mPages[static_cast<std::size_t>(index)];
    if (page.mButton != nullptr)
        page.mButton->CloseComponent();
    // In bring-to-front mode only the button is closed and the components stay open.
    if (!mBringToFront)
        for (SmartComponent* component : page.mComponents)
            component->CloseComponent();
}

void TabbedGroup::ShowAllPages()
{
    // Toggle states are not touched, so GetCurrentPage gives the same answer before and after.
    for (TabbedGroupPage& page : mPages)
    {
        if (page.mButton != nullptr)
            OpenOrClose(*page.mButton, true);
        for (SmartComponent* component : page.mComponents)
            OpenOrClose(*component, true);
    }
}

void TabbedGroup::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // Clicks and mouse entry share one handler and the attribute picks one of them, so a button
    // does not switch twice when it is entered and then clicked.
    if (!mSelectOnMouseEntry)
        ActivatePageButton(component);
}

void TabbedGroup::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent&)
{
    if (mSelectOnMouseEntry)
        ActivatePageButton(component);
}

void TabbedGroup::onSmartComponentDeleted(SmartComponent* component)
{
    (void) component;
    // The pages point into the component tree, which may go before the group: a page that
    // lost a part is no page to switch any more, so the group lets go of all of them.
    mOffComponent = nullptr;
    // The slots stay registered with no pages behind them: SetPage then throws for any index,
    // ShowPage and HidePage log, and clicks find no page to select.
    mPages.clear();
}

} // namespace Corvell::JuceCorvellLib
