// The "actions" section of UIBuilder: UI actions, "connect" and "multi_connect", and the
// builder-wide component listener.

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BuildHooks.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <unordered_set>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

// The steady clock never goes back when the system time is changed, so the difference of two
// readings is a valid duration; a single reading means nothing by itself.
std::int64_t NowNs() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Builds the one error text shared by "connect" and "multi_connect"; the prefix is empty for the
// first and "[multi_connect] " for the second.
std::string ConnectFailure(std::string_view prefix, const std::string& signal, const std::string& source,
                           const std::string& slot, const std::string& destination)
{
    return std::string(prefix) + "Cannot connect signal " + signal + " from component  (" + source + ") to slot " + slot
        + " for component (" + destination + ")";
}

// The "default" child of a tabbed group: the page (or toggle state) shown after the build.
void SelectDefaultPage(TabbedGroup& group, const XmlNode& defaults, SShared& shared)
{
    // The "component" attribute wins over "idx": once it is present this branch returns, whether
    // or not a page held the component.
    if (OwnAttribute(&defaults, "component") != nullptr)
    {
        SmartComponent* component = shared.GetComponentFromAttribute(&defaults, "component", "default", true);
        // A single control has two states instead of pages, so naming any component other than the
        // off component means toggled on.
        if (group.IsSingleControl())
            group.SetToggled(component != group.GetOffComponent());
        else if (group.AcceptsPageSelection())
            // Every page holding the component is announced in turn; the last one stays.
            for (std::size_t i = 0; i < group.GetPages().size(); ++i)
            {
                // With pages {a}, {b, c} and {c}, a default of c sets page 1 and then page 2. The
                // qualified call below runs TabbedGroup's own SetPage even where a derived class
                // overrides it.
                const auto& members = group.GetPages()[i].mComponents;
                if (std::find(members.begin(), members.end(), component) != members.end())
                    group.TabbedGroup::SetPage(static_cast<std::int32_t>(i), false);
            }
        return;
    }
    if (!group.AcceptsPageSelection())
        return;
    // Without "idx" the group receives -1; with idx="2" it receives 2.
    std::int32_t page = -1;
    if (const XmlAttribute* index = OwnAttribute(&defaults, "idx"))
        page = AtoiSaturated(ValueOf(index));
    group.SetPage(page, false);
}

} // namespace

bool UIBuilder::BuildActionsNode(const XmlNode& section)
{
    mLayouts.clear();
    bool result = true;
    // The children are visited in document order, so an action must come before any "connect" that
    // names it: the connection looks its ends up at once among what is already registered.
    ExpandNodeChildren(&section, mShared, "", [&](XmlNode& element) {
        std::string name(NameOf(&element));
        if (name == "actions")
        {
            // The nested call stands left of && so that it runs even when an earlier element has
            // already returned false. The two connect branches below keep the same order.
            result = BuildActionsNode(element) && result;
            return;
        }
        // The tag is recorded as written in the XML, before the renaming below.
        if (mShared.mRecordUsedTags)
            mShared.mUsedTags.insert(name);
        const std::int64_t start = NowNs();
        // In a Brevik slot view a sliding group is built as a plain "tabbed_group", and its build
        // time is added under that name too.
        if (IsSlotViewOf("Brevik") && name == "sliding_tabbed_group")
            name = "tabbed_group";
        if (name == "connect")
            result = BuildConnectNode(element) && result;
        else if (name == "multi_connect")
            result = BuildMultiConnectNode(element) && result;
        else
        {
            const std::string title = mShared.GetRequiredStringAttribute("title", &element, nullptr, "");
            CLog::Log("gui", kLogNotice, "[XML] Add actions ", name, " (", title, ")");
            // Layers go to the accessibility manager and are neither registered nor owned here as
            // actions, so this branch books its own time and leaves before the action factory is
            // asked.
            if (name == "accessibilitylayer")
            {
                mAccessibilityLayers->CreateLayersFromXml(element, title, mShared, "", 0);
                const std::int64_t us = (NowNs() - start) / 1000;
                mActionTimes[name] += static_cast<std::int32_t>(std::min<std::int64_t>(us, 2147483647));
                return;
            }
            std::unique_ptr<ISmartComponentListener> action = CreateActionByTag(element, name, title);
            if (action != nullptr)
            {
                // Components and actions share one set of names, because connections look a name
                // up in both. Both checks throw while the local pointer still owns the action,
                // which is then destroyed.
                if (mShared.FindComponent(title) != nullptr)
                    CORVELL_THROW("Name already used for component " + title + ".");
                if (!mShared.RegisterAction(title, action.get()))
                    CORVELL_THROW("ComponentListener " + title + " already found.");
                // Layouts are also kept in a list of plain pointers; mOwnedActions below holds the
                // ownership.
                if (name == "layout" || name == "animated-layout")
                    mLayouts.push_back(action.get());
                if (name == "tuto_action")
                    if (auto* tutorial = dynamic_cast<TutorialAction*>(action.get()))
                        mTutorialAction = tutorial;
                // The raw pointers handed out above stay valid, since moving the unique_ptr does
                // not move the action itself.
                mOwnedActions.push_back(std::move(action));
            }
            else if (name != "tuto_action") // the tutorial action may decline to exist
                CORVELL_THROW("Actions - Node not existing " + name + " title = " + title);
        }
        // Whole microseconds are added per tag: 2,500,900 ns adds 2500. The minimum keeps one
        // measurement within 32 bits before the cast.
        const std::int64_t us = (NowNs() - start) / 1000;
        mActionTimes[name] += static_cast<std::int32_t>(std::min<std::int64_t>(us, 2147483647));
    }, kExpandNumericConstants);
    return result;
}

// Fills a tabbed group from its "controller" children, then applies its "default" child. An action
// that is not a TabbedGroup is left untouched.
void UIBuilder::BuildGroupController(ISmartComponentListener& action, const XmlNode& element, const std::string& title)
{
    auto* group = dynamic_cast<TabbedGroup*>(&action);
    if (group == nullptr)
        return;
    const XmlNode* defaults = FirstChildElement(&element, "default");
    // The controllers are connected before the default is applied, because SelectDefaultPage
    // searches the pages for its component and would find none in an empty group.
    ExpandNodeChildren(&element, mShared, "", [&](XmlNode& controller) {
        if (NameOf(&controller) != "controller")
            return;
        // A controller without a control is accepted and passes a null button on; a control of
        // another type than ButtonBase is an error.
        SmartComponent* control = mShared.GetComponentFromAttribute(&controller, "control", "controller", false);
        auto* button = dynamic_cast<ButtonBase*>(control);
        if (control != nullptr && button == nullptr)
            CORVELL_THROW("Controller (" + control->getName().toStdString() + ") on group " + title
                          + " should be a ButtonBase object (button, ibutton)");
        std::vector<SmartComponent*> components;
        // One controller may repeat the "component" attribute, so all attributes are walked
        // instead of asking for one by name: component="a" component="b" gives a list of two, in
        // that order.
        for (const XmlAttribute* attribute = controller.first_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
            if (NameOf(attribute) == "component")
                components.push_back(mShared.FindComponent(mShared.ReplaceConstants(ValueOf(attribute))));
        SmartComponent* off = mShared.GetComponentFromAttribute(&controller, "component_off", "controller", false);
        group->ConnectPages(button, components, off);
    }, 0);
    if (defaults != nullptr)
        SelectDefaultPage(*group, *defaults, mShared);
    // The parameter check comes last, when the pages and the default are in place, and only if the
    // strict flag is set.
    if ((mGuiFlags & kGuiFlagStrictParameterNames) != 0)
        group->CheckParameter();
}

// Names the sources whose connections the builders with a non-zero index leave out; the comparison
// is exact and case-sensitive.
bool UIBuilder::IsSkippedConnectionSource(std::string_view name) noexcept
{
    return name == "Smart_preset_browser" || name == "Toolbar_Preset_Lib" || name == "Toolbar_MidiConfig_AssignOn"
        || name == "Tutorial" || name == "ProjectSavePopup";
}

// Books connections against a limit for the whole builder, before they are made.
void UIBuilder::TakeXmlConnections(std::size_t count)
{
    // Comparing with what is left avoids a sum that could wrap. With 10 left, a count of 10 passes
    // and 11 throws, leaving the total unchanged.
    if (count > kMaxXmlConnections - mXmlConnections)
        CORVELL_THROW("Too many signal connections in the view: more than " + std::to_string(kMaxXmlConnections));
    mXmlConnections += count;
}

bool UIBuilder::BuildConnectNode(const XmlNode& element)
{
    // Outside the builder with index 0 such a connection counts as done: nothing is read further,
    // booked or reported.
    if (mShared.mBuilderIndex != 0)
        if (const XmlAttribute* src = OwnAttribute(&element, "src"); src != nullptr && IsSkippedConnectionSource(ValueOf(src)))
            return true;
    std::string signal;
    std::string source;
    // Fills in the signal and source names as well; they are needed later for the connection and
    // for the error text.
    Signals* signals = mShared.ReadSignalConnector(&element, signal, source);
    const std::string slot = mShared.GetRequiredStringAttribute("slot", &element, nullptr, "");
    const std::string destination = mShared.GetRequiredStringAttribute("dest", &element, nullptr, "");
    const bool subname = GetBoolAttributeOrDefault("subname", &element, nullptr, false, mShared.mNumericConstants);

    // A connection without a source cannot be made: refused like any failed connection.
    auto connect = [&](Slots* slots) {
        // Each attempt is booked, even one that then fails, so a wildcard cannot go past the
        // limit.
        TakeXmlConnections(1);
        return signals != nullptr && SignalConnector(signals, slots).Connect(signal, slot);
    };
    // With "subname" the destination is matched anywhere in a title: dest="gain" reaches
    // "gain_left" and "main_gain". The "*" takes every title and needs no "subname".
    if (destination == "*" || subname)
    {
        const bool all = destination == "*";
        // The first component that refuses the connection throws, and connections already made to
        // earlier ones stay. Actions in the next loop are treated more leniently: their result is
        // ignored.
        for (auto& [title, component] : mShared.mComponents)
            if (all || title.find(destination) != std::string::npos)
                if (!connect(component))
                    CORVELL_THROW(ConnectFailure("", signal, source, slot, title));
        for (auto& [title, action] : mShared.mActions)
        {
            // Registered actions are listeners first; those that are not Slots as well cannot
            // receive a signal and are passed over.
            auto* slots = dynamic_cast<Slots*>(action);
            if (slots == nullptr || !(all || title.find(destination) != std::string::npos))
                continue;
            // Looked up without creating: only a slot of exactly that name is offered.
            if (slots->HasSlot(slot))
                (void) connect(slots);
        }
        return true;
    }
    // A plain destination names exactly one target, so a failure here is always an error.
    if (!connect(mShared.GetSlotTarget(destination)))
        CORVELL_THROW(ConnectFailure("", signal, source, slot, destination));
    return true;
}

// Connects one signal of every "src" child to one slot of every "dest" child: 2 sources and 3
// destinations give 6 connections.
bool UIBuilder::BuildMultiConnectNode(const XmlNode& element)
{
    const std::string signal = mShared.GetRequiredStringAttribute("signal", &element, nullptr, "");
    const std::string slot = mShared.GetRequiredStringAttribute("slot", &element, nullptr, "");
    const bool selfConnection =
        GetBoolAttributeOrDefault("self_connection", &element, nullptr, true, mShared.mNumericConstants);
    std::vector<std::string> sources;
    std::vector<std::string> destinations;
    for (const XmlNode* child = FirstChildElement(&element, ""); child != nullptr; child = NextSiblingElement(child))
    {
        const std::string_view name = NameOf(child);
        const XmlAttribute* value = OwnAttribute(child, "name");
        // A misspelt child or one without a name stops the build instead of silently dropping
        // connections.
        if (value == nullptr || (name != "src" && name != "dest"))
            CORVELL_THROW("[multi_connect] Unknown node " + std::string(name) + ", or missing name attribute");
        (name == "src" ? sources : destinations).push_back(mShared.ReplaceConstants(ValueOf(value)));
    }
    // This check also protects the division below from an empty destination list.
    if (sources.empty() || destinations.empty())
        CORVELL_THROW("[multi_connect] Missing sources or destinations");
    // Every pair is work, refused before any of it when the lists are too long together.
    const bool tooMany = sources.size() > kMaxXmlConnections / destinations.size();
    // The product is only computed when it fits. For a limit of 10 and 3 destinations, 10 / 3 is
    // 3, so 4 sources are too many; the limit plus one then always makes the call throw. Pairs
    // skipped below as self connections are booked too.
    TakeXmlConnections(tooMany ? kMaxXmlConnections + 1 : sources.size() * destinations.size());
    for (const std::string& source : sources)
        for (const std::string& destination : destinations)
        {
            // With sources and destinations both {a, b} and self_connection off, only a to b and b
            // to a are made.
            if (!selfConnection && source == destination)
                continue;
            // Components are searched before actions, so the action lookup only serves names that
            // no component has.
            Signals* signals = mShared.FindComponent(source);
            if (signals == nullptr)
                signals = dynamic_cast<Signals*>(mShared.FindAction(source));
            if (mShared.mBuilderIndex != 0 && IsSkippedConnectionSource(source))
                return true;
            if (signals == nullptr)
                CORVELL_THROW("[multi_connect] Connector src (" + source + ") not found on component or listener");
            if (!SignalConnector(signals, mShared.GetSlotTarget(destination)).Connect(signal, slot))
                CORVELL_THROW(ConnectFailure("[multi_connect] ", signal, source, slot, destination));
        }
    return true;
}

void UIBuilder::ForEachLiveComponent(const std::function<void(SmartComponent&)>& apply)
{
    // The registry keeps the entries of components deleted since they were built (a rebuilt
    // slot view, a closed placeholder): only those still in the view's tree are touched.
    std::unordered_set<const juce::Component*> live;
    // Without a root the set stays empty and no component is touched.
    if (mRootComponent != nullptr)
    {
        // An explicit stack walks the tree, so deep nesting does not use up the call stack.
        std::vector<const juce::Component*> pending { mRootComponent };
        while (!pending.empty())
        {
            const juce::Component* component = pending.back();
            pending.pop_back();
            live.insert(component);
            for (const juce::Component* child : component->getChildren())
                pending.push_back(child);
        }
    }
    // The address is looked up in the live set before the component is used, since a stale entry
    // must not be dereferenced.
    for (auto& [title, component] : mShared.mComponents)
        if (component != nullptr && live.count(component) != 0)
            apply(*component);
}

void UIBuilder::SetGlobalComponentListener(ISmartComponentListener* listener)
{
    if (listener == mGlobalListener)
        return;
    // The old listener is removed while mGlobalListener still holds it, because the lambda reads
    // that member; assigning first would remove the wrong one.
    if (mGlobalListener != nullptr)
        ForEachLiveComponent([this](SmartComponent& component) {
            BuildHooks::RemoveListener(component, mGlobalListener);
            component.SetAttachedToGlobalListener(false);
        });
    // A null listener ends here: the components are left detached with their flag cleared.
    mGlobalListener = listener;
    if (listener != nullptr)
        ForEachLiveComponent([listener](SmartComponent& component) {
            BuildHooks::AddListener(component, listener);
            component.SetAttachedToGlobalListener(true);
        });
}

// Works like the global listener but keeps its own pointer and leaves the attached flag alone, so
// both can be set side by side.
void UIBuilder::SetComponentObserver(ISmartComponentListener* observer)
{
    if (observer == mComponentObserver)
        return;
    if (mComponentObserver != nullptr)
        ForEachLiveComponent([this](SmartComponent& component) { BuildHooks::RemoveListener(component, mComponentObserver); });
    mComponentObserver = observer;
    if (observer == nullptr)
        return;
    ForEachLiveComponent([observer](SmartComponent& component) { BuildHooks::AddListener(component, observer); });
    // An observer that is itself a component gets its late initialisation here, once it listens to
    // all live components. Setting the same observer again returns early and does not repeat it.
    if (auto* component = dynamic_cast<SmartComponent*>(observer))
        component->InitAfterAllGUILoaded(mShared);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
