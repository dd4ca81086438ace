#pragma once

/** Turns a set of device buttons into tabs: exactly one tab is current, its button is lit and
    the components that belong to it are shown, while those of the other tabs are hidden.

    Pressing a tab's button selects its tab; the slots "Prev", "Next", "SetActive" (index),
    "Reset" and "SetActive_" + control name or tab title select tabs by step, index or name.
    Pressing the current tab's button again selects the all-off tab when one is set, else the
    button stays lit. "StateChanged" (index) follows every change, "Activated_" n (0 or 1)
    each tab's start and end of being current.
    @code
    <tab_group title="pages" all-off-idx="0">
      <default index="0"/>
      <controller control="Home Button"><component name="home"/></controller>
      <controller control="edit_button" title="Edit"><component name="edit"/></controller>
    </tab_group>
    @endcode
    The buttons and pages belong to the component tree; the group keeps plain pointers and
    must not outlive the tree. Message thread only. */

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Midi/Controllers/ISysexAction.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class SysexButton;
class SysexComponent;

class SysexTabGroup : public ISysexAction
{
public:
    /** No tab, as current index or all-off index. */
    static constexpr std::size_t kNoTab = static_cast<std::size_t>(-1);

    /** Finds a component of the screen description by name; null when there is none. */
    using ComponentLookup = std::function<SysexComponent*(const std::string& name)>;

    explicit SysexTabGroup(std::string name);
    ~SysexTabGroup() override;

    /** Reads "all-off-idx" and the "default" and "controller" children of the group's node,
        with the description's constants; the controls and pages are found through `find`.
        Fails on a control or page that is missing or a control that is no button. */
    void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared,
                        const ComponentLookup& find);
    /** Selects the default tab, switching every other tab off. */
    void InitAfterAllLoaded(SysexShared& shared) override;

    /** Makes tab `index` current. With `others`, every other tab is switched off and its pages
        hidden; otherwise only the old tab's. `emit` goes to the new button's ToggleOn. An
        index out of range is logged and ignored. */
    void SetState(std::size_t index, bool others, bool emit);

    std::size_t GetCurrent() const noexcept { return mCurrent; }
    std::size_t GetTabCount() const noexcept { return mTabs.size(); }
    std::size_t GetDefaultIndex() const noexcept { return mDefaultIndex; }
    std::size_t GetAllOffIndex() const noexcept { return mAllOffIndex; }

private:
    struct Tab
    {
        SysexButton* mButton = nullptr;
        std::vector<SysexComponent*> mPages;
        std::unique_ptr<boost::signals2::signal<void(int)>> mActivated;
    };

    void ReadController(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared,
                        const ComponentLookup& find);
    void RegisterSelectSlot(const std::string& name, std::size_t index);
    void OnButtonOff(std::size_t index);
    static bool HasPage(const Tab& tab, const SysexComponent* page);

    std::vector<Tab> mTabs;
    std::size_t mCurrent = kNoTab;
    std::size_t mDefaultIndex = 0;
    std::size_t mAllOffIndex = kNoTab;
    // Set while a change runs: a button shared by two tabs, or a signal wired back to the
    // group, would otherwise switch tabs from inside the switch without end.
    bool mChanging = false;
    boost::signals2::signal<void(int)> mStateChanged;
    // Ended with the group: the buttons may outlive it while the tree is taken down.
    std::vector<boost::signals2::scoped_connection> mButtonConnections;
};

} // namespace Corvell::WrapperLib
