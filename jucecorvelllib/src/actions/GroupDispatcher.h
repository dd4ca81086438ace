#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Sorts items into up to four numbered groups by clicks (action "group_dispatcher"). Each
    node owns a discrete parameter of at most five values holding its group (0: none, 1 to 4)
    and is shown by member components, whose border shows the group by colour and dash. In
    edit mode a click on a member puts its node into the current group, or takes it out.
    @code
    <group_dispatcher title="oscGroups">
      <node name="Osc1" param="Osc1Group"><component name="Osc1Panel"/></node>
      <node name="Osc2" param="Osc2Group"><component name="Osc2Panel"/><component name="Osc2Label"/></node>
    </group_dispatcher>
    @endcode
    Signals "GroupChanged"(node, group), "SelectGroup"(group), "GroupIsNonEmpty"(group),
    "GroupIsEmpty"(group); slots "CurrentGroupNumberChanged"(int), "ClearGroup"(),
    "ClearGroupInt"(int), "EditModeChanged"(int), "RefreshGroup"(int), "RefreshEmptyness"().
    GUI thread only. */
class GroupDispatcher : public DeclarativeUI::ISmartComponentListener,
                        public DeclarativeUI::IViewControlled,
                        public DeclarativeUI::Signals,
                        public DeclarativeUI::Slots
{
public:
    static constexpr std::int32_t kGroupCount = 5;
    static constexpr float kGroupedDashLength = -1.0f;
    static constexpr float kUngroupedDashLength = 2.0f;
    /** By group number; entry 0 is never shown for a grouped node. */
    static constexpr std::array<std::uint32_t, kGroupCount> kGroupColours {
        0xff5e5e62, 0xff28c897, 0xffec9cf9, 0xff46c6f5, 0xffff9187
    };
    static constexpr std::uint32_t kNoGroupColour = 0xff5e5e62;
    static constexpr std::uint32_t kNoGroupEditColour = 0xffffffff;

    struct Node
    {
        std::string mName;
        std::int32_t mParamId = -1;
        std::vector<juce::Component::SafePointer<DeclarativeUI::SmartComponent>> mMembers;
    };

    /** Reads the "node" children: each one's parameter and its "component" members. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Throws when a node's parameter has more values than there are group numbers. */
    GroupDispatcher(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, std::vector<Node> nodes);
    ~GroupDispatcher() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The slots, callable directly. */
    void SetCurrentGroup(std::int32_t group);
    void ClearGroup(std::int32_t group);
    void SetEditMode(std::int32_t on);
    void RefreshGroup(std::int32_t node);
    void RecountGroups();

    std::int32_t GetCurrentGroup() const noexcept { return mCurrentGroup; }
    bool IsEditMode() const noexcept { return mEditMode; }
    std::int32_t GetGroupCount(std::int32_t group) const noexcept;
    const std::vector<Node>& GetNodes() const noexcept { return mNodes; }

private:
    void ApplyEditMode();
    /** The group of node `index`: its parameter's state index, 0 when unbound. */
    std::int32_t GroupOf(std::size_t index) const;
    std::uint32_t NoGroupColour() const noexcept { return mEditMode ? kNoGroupEditColour : kNoGroupColour; }

    std::vector<Node> mNodes;
    std::array<std::int32_t, kGroupCount> mGroupCounts {};
    std::int32_t mCurrentGroup = 0;
    bool mEditMode = false;
    boost::signals2::signal<void(int, int)> mGroupChanged;
    boost::signals2::signal<void(int)> mSelectGroup;
    boost::signals2::signal<void(int)> mGroupIsNonEmpty;
    boost::signals2::signal<void(int)> mGroupIsEmpty;
};

} // namespace Corvell::JuceCorvellLib
