/*
 * Keeps one tab of a group current, where a tab is a button, the pages shown with it and an
 * Activated signal. ReadAttributes builds the tabs from XML in document order, and
 * InitAfterAllLoaded then selects the default one. From there the slots and the button signals
 * lead to SetState, which moves mCurrent, switches buttons and pages, and then tells the
 * listeners. Buttons answer those switches with signals of their own, so SetState and OnButtonOff
 * both compare against mCurrent to stop the echo.
 */
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "basictools/xml_tools/XMLReader.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

#include <boost/any.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib
{
namespace
{

// The button's own registry is the one way in to its signals.
template <typename Sig>
boost::signals2::signal<Sig>& ButtonSignal(SysexButton& button, const std::string& name)
{
    // The entry holds a pointer to the signal in a boost::any. If the signal was registered with a
    // signature other than Sig, any_cast throws boost::bad_any_cast.
    JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    if (!button.GetSignal(name, entry))
        CORVELL_THROW("[SYXML] Button " + button.GetName() + " has no signal " + name);
    return *boost::any_cast<boost::signals2::signal<Sig>*>(entry.value);
}

// The largest 32-bit int, because StateChanged and SetActive carry the index as an int.
constexpr double kMaxIndex = 2147483647.0;

// Checked before the cast: a negative or NaN index is no tab, which selecting refuses at run time.
std::size_t ToTabIndex(double value) noexcept
{
    // NaN fails the comparison too. For example 2.7 gives tab 2, and -1.0 gives kNoTab.
    return value >= 0.0 ? static_cast<std::size_t>(value) : SysexTabGroup::kNoTab;
}

} // namespace

SysexTabGroup::SysexTabGroup(std::string name) : ISysexAction(std::move(name))
{
    RegisterSignal<void(int)>("StateChanged", &mStateChanged);

    RegisterSlot<void()>("Prev", std::function<void()>([this] {
        // At tab 0 the step stops; without this test the unsigned index would wrap round.
        if (mCurrent != 0)
            SetState(mCurrent - 1, false, true);
    }));
    RegisterSlot<void()>("Next", std::function<void()>([this] {
        // With no current tab the step wraps to tab 0.
        if (mCurrent + 1 < mTabs.size())
            SetState(mCurrent + 1, false, true);
    }));
    RegisterSlot<void(int)>("SetActive", std::function<void(int)>([this](int index) {
        // A negative index turns into a huge std::size_t, which is beyond the tabs, so SetState
        // changes nothing.
        SetState(static_cast<std::size_t>(index), false, true);
    }));
    RegisterSlot<void()>("Reset", std::function<void()>([this] { SetState(mDefaultIndex, false, true); }));
}

SysexTabGroup::~SysexTabGroup()
{
    EndSlotLifetime();
}

void SysexTabGroup::ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared,
                                   const ComponentLookup& find)
{
    using namespace JuceCorvellLib;
    // When the attribute is absent, -1.0 becomes kNoTab and no tab takes over from a button
    // switched off.
    mAllOffIndex = ToTabIndex(GetAttribute<double>("all-off-idx", &node, nullptr, -1.0, shared.mNumericConstants,
                                                   kMaxIndex));

    for (XmlNode* child : XMLChildRange(&node, {}))
    {
        // Text and comment nodes between the elements are skipped here, so they are not reported
        // as unknown tags.
        if (child->type() != rapidxml::node_element)
            continue;
        // rapidxml names need not end in a null character, hence the explicit size.
        const std::string_view tag(child->name(), child->name_size());
        if (tag == "default")
        {
            // This element may stand before the controllers, when the number of tabs is not known
            // yet, so the range check is left to SetState.
            mDefaultIndex = ToTabIndex(
                GetRequiredAttribute<double>("index", child, nullptr, shared.mNumericConstants, "default", kMaxIndex));
        }
        else if (tag == "controller")
        {
            ReadController(*child, shared, find);
        }
        else
        {
            CORVELL_LOG_ERROR("controllers", "Unknown tag ", tag, " in tab_group ", mName);
        }
    }
}

void SysexTabGroup::ReadController(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared,
                                   const ComponentLookup& find)
{
    using namespace JuceCorvellLib;
    // The tab is pushed at the end of this method, so the size now is the index it will get. The
    // lambdas capture this index and not a Tab, because mTabs may reallocate as it grows.
    const std::size_t index = mTabs.size();

    const std::string control = shared.GetRequiredStringAttribute("control", &node, nullptr, "controller");
    std::string slotName = control;
    std::replace(slotName.begin(), slotName.end(), ' ', '_');
    // A control named "Page 1" gets the slot SetActive_Page_1, while the component lookup below
    // keeps the name with its space. A title is used unchanged.
    RegisterSelectSlot(slotName, index);
    if (FindAttributeNode("title", &node, nullptr) != nullptr)
        RegisterSelectSlot(shared.GetRequiredStringAttribute("title", &node, nullptr, "controller"), index);

    // An empty lookup function counts as a name not found.
    SysexComponent* component = find ? find(control) : nullptr;
    if (component == nullptr)
        CORVELL_THROW("[SYXML] Cannot find reference to component named " + control + " in XML");
    auto* button = dynamic_cast<SysexButton*>(component);
    if (button == nullptr)
        CORVELL_THROW("[SYXML] Cannot point non-button component '" + control + "' to tab group '" + mName + "'");

    // Switched off before the signals are connected, so this first change cannot reach
    // OnButtonOff.
    button->SetState(false, true);
    mButtonConnections.emplace_back(ButtonSignal<void()>(*button, "ToggleOn").connect([this, index] {
        CORVELL_LOG_NOTICE("controllers", "controller button pressed => index=", index);
        SetState(index, false, true);
    }));
    mButtonConnections.emplace_back(
        ButtonSignal<void()>(*button, "ToggleOff").connect([this, index] { OnButtonOff(index); }));

    Tab tab;
    tab.mButton = button;
    for (XmlNode* page : XMLChildRange(&node, "component"))
    {
        const std::string pageName = shared.GetRequiredStringAttribute("name", page, nullptr, "component");
        SysexComponent* pageComponent = find ? find(pageName) : nullptr;
        if (pageComponent == nullptr)
            CORVELL_THROW("[SYXML] Cannot find component named " + pageName + " in tab_group " + mName);
        tab.mPages.push_back(pageComponent);
    }
    // Held by pointer because the registry keeps the signal's address, which must stay the same
    // when the tab is moved into mTabs and when mTabs grows.
    tab.mActivated = std::make_unique<boost::signals2::signal<void(int)>>();
    RegisterSignal<void(int)>("Activated_" + std::to_string(index), tab.mActivated.get());
    mTabs.push_back(std::move(tab));
}

void SysexTabGroup::RegisterSelectSlot(const std::string& name, std::size_t index)
{
    RegisterSlot<void()>("SetActive_" + name, std::function<void()>([this, index] { SetState(index, false, true); }));
}

void SysexTabGroup::OnButtonOff(std::size_t index)
{
    // SetState moves mCurrent before it switches the old button off, so the ToggleOff of a tab
    // being left ends here.
    if (mCurrent != index)
        return;
    // The current tab cannot be switched off by its own button, unless another tab takes over.
    if (mAllOffIndex != kNoTab && mAllOffIndex != index)
        SetState(mAllOffIndex, false, true);
    else
        mTabs[index].mButton->SetState(true, false);
}

void SysexTabGroup::InitAfterAllLoaded(SysexShared&)
{
    // Runs once the tabs are read: the other tabs are switched off too, and the chosen button is
    // set without emitting.
    SetState(mDefaultIndex, true, false);
}

bool SysexTabGroup::HasPage(const Tab& tab, const SysexComponent* page)
{
    return std::find(tab.mPages.begin(), tab.mPages.end(), page) != tab.mPages.end();
}

void SysexTabGroup::SetState(std::size_t index, bool others, bool emit)
{
    // Also ends the echo when the new button's ToggleOn asks for the tab that has just become
    // current.
    if (index == mCurrent)
        return;
    if (index >= mTabs.size())
    {
        CORVELL_LOG_ERROR("controllers", mName, " - Trying to set a state that doesn't exists : ", index);
        return;
    }
    // Listeners of Activated and StateChanged run inside the change, so a tab they ask for from
    // there is dropped, not queued.
    if (mChanging)
    {
        CORVELL_LOG_DEBUG("controllers", mName, " - state ", index, " asked for during a change, ignored");
        return;
    }
    mChanging = true;
    // Clears the flag on each way out, including an exception from a listener; otherwise the group
    // would refuse later changes.
    const ScopeExit done([this] { mChanging = false; });
    // Must come before the buttons are touched, since their handlers compare with mCurrent.
    const std::size_t old = std::exchange(mCurrent, index);
    CORVELL_LOG_DEBUG("controllers", "Set state [", old, " => ", index, "]");
    Tab& tab = mTabs[index];

    std::vector<SysexComponent*> toShow;
    if (others)
    {
        for (std::size_t i = 0; i < mTabs.size(); ++i)
        {
            if (i == index)
                continue;
            Tab& other = mTabs[i];
            other.mButton->SetState(false, true);
            // A page the new tab shares stays as it is.
            for (SysexComponent* page : other.mPages)
            {
                // A page that several of the other tabs share is hidden once, as the later passes
                // find it invisible.
                if (page->IsVisible() && !HasPage(tab, page))
                    page->SetVisible(false);
            }
            (*other.mActivated)(0);
        }
    }
    else if (old < mTabs.size())
    {
        Tab& previous = mTabs[old];
        // With old pages A and B and new pages B and C, A is hidden, C is shown and B is left
        // alone, so a shared page does not flicker.
        std::vector<SysexComponent*> toHide;
        for (SysexComponent* page : previous.mPages)
        {
            if (!HasPage(tab, page))
                toHide.push_back(page);
        }
        for (SysexComponent* page : tab.mPages)
        {
            if (!HasPage(previous, page))
                toShow.push_back(page);
        }
        previous.mButton->SetState(false, true);
        for (SysexComponent* page : toHide)
        {
            if (page->IsVisible())
            {
                CORVELL_LOG_NOTICE("controllers", "Deactivating ", page->GetName());
                page->SetVisible(false);
            }
        }
        (*previous.mActivated)(0);
    }

    // Comes after the other buttons are switched off, so a button that two tabs share ends up on.
    tab.mButton->SetState(true, emit);
    for (SysexComponent* page : toShow)
    {
        if (!page->IsVisible())
        {
            CORVELL_LOG_NOTICE("controllers", "Activating ", page->GetName());
            page->SetVisible(true);
        }
    }
    (*tab.mActivated)(1);
    // Sent last, when buttons and pages already match the new tab.
    mStateChanged(static_cast<int>(mCurrent));
}

} // namespace Corvell::WrapperLib
