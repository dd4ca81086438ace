/*
 * Lets clicks move items between groups, with each item's group kept in a discrete parameter.
 * Create reads the nodes, and the constructor checks their parameters, registers signals and slots
 * and listens to the members. A click writes a new state to the node's parameter, while
 * UpdateViewFromModel goes the other way and paints the parameter's state on the member borders.
 * Node order ties this together, since a node's position is also the index of its bound parameter.
 * mGroupCounts is kept beside the parameters, and RecountGroups rebuilds groups 1 to 4 from them.
 */
#include "jucecorvelllib/src/actions/GroupDispatcher.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/PanelActionSupport.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
bool IsGroupNumber(std::int32_t group) noexcept
{
    return group >= 0 && group < GroupDispatcher::kGroupCount;
}
} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener> GroupDispatcher::Create(const DeclarativeUI::ActionCreation& creation)
{
    DeclarativeUI::SShared& shared = creation.mShared;
    const std::string prefix = "[Group Dispatcher] " + creation.mTitle + " : ";
    std::vector<Node> nodes;
    std::vector<std::int32_t> paramIds;
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&creation.mElement, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        if (XMLUtilsInternal::NameOf(child) != "node")
            continue;
        Node node;
        node.mName = shared.ReplaceConstants(OwnAttributeText(child, "name"));
        // A node uses just the first id it lists; having none, or a negative one, stops the
        // creation.
        const std::vector<std::int32_t> ids =
            BoundParamIds(DeclarativeUI::ReadParametersAttributes(*child, creation.mTitle, shared, "param"));
        if (ids.empty() || ids.front() < 0)
            CORVELL_THROW(prefix + "The node " + node.mName + " does not have a parameter ");
        node.mParamId = ids.front();
        for (const XmlNode* member = XMLUtilsInternal::FirstChildElement(child, ""); member != nullptr;
             member = XMLUtilsInternal::NextSiblingElement(member))
        {
            if (XMLUtilsInternal::NameOf(member) != "component")
                continue;
            const std::string name = shared.ReplaceConstants(OwnAttributeText(member, "name"));
            DeclarativeUI::SmartComponent* component = shared.FindComponent(name);
            if (component == nullptr)
                CORVELL_THROW(prefix + "Child component " + name + " of node " + node.mName + " does not exist.");
            // Members are kept as safe pointers that turn null when the component is deleted,
            // which is why later loops test for null.
            node.mMembers.emplace_back(component);
        }
        // Ids and nodes are appended in step, so that BoundControllerAt with a node's index finds
        // that node's parameter.
        paramIds.push_back(node.mParamId);
        nodes.push_back(std::move(node));
    }
    return std::make_unique<GroupDispatcher>(creation.mTitle, &creation.mBuilder, paramIds, std::move(nodes));
}

GroupDispatcher::GroupDispatcher(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, std::vector<Node> nodes)
    : ISmartComponentListener(title), IViewControlled(generator, paramIds, nullptr), mNodes(std::move(nodes))
{
    // A state index past the last group number would count into no group.
    for (std::size_t i = 0; i < mNodes.size(); ++i)
    {
        const DeclarativeUI::IParameterController* controller = BoundControllerAt(*this, i);
        if (controller == nullptr)
            CORVELL_THROW("[Group Dispatcher] " + title + " : The node " + mNodes[i].mName + " does not have a parameter ");
        // A parameter with 6 values has states 0 to 5, and 5 is no group number, so it is refused.
        if (controller->GetNbDiscreteValues() > kGroupCount)
            CORVELL_THROW("[Group Dispatcher] " + title + " : The parameter of node " + mNodes[i].mName + " has "
                          + std::to_string(controller->GetNbDiscreteValues()) + " values, at most "
                          + std::to_string(kGroupCount) + " are allowed");
    }

    RegisterSignal<void(int, int)>("GroupChanged", &mGroupChanged);
    RegisterSignal<void(int)>("SelectGroup", &mSelectGroup);
    RegisterSignal<void(int)>("GroupIsNonEmpty", &mGroupIsNonEmpty);
    RegisterSignal<void(int)>("GroupIsEmpty", &mGroupIsEmpty);
    RegisterSlot<void(int)>("CurrentGroupNumberChanged", std::function<void(int)>([this](int g) { SetCurrentGroup(g); }));
    RegisterSlot<void()>("ClearGroup", std::function<void()>([this] { ClearGroup(mCurrentGroup); }));
    RegisterSlot<void(int)>("ClearGroupInt", std::function<void(int)>([this](int g) { ClearGroup(g); }));
    RegisterSlot<void(int)>("EditModeChanged", std::function<void(int)>([this](int on) { SetEditMode(on); }));
    RegisterSlot<void(int)>("RefreshGroup", std::function<void(int)>([this](int node) { RefreshGroup(node); }));
    RegisterSlot<void()>("RefreshEmptyness", std::function<void()>([this] { RecountGroups(); }));

    // Listening starts after the checks that throw, so a refused node list leaves no member
    // calling an object that was never completed.
    for (const Node& node : mNodes)
        for (const auto& member : node.mMembers)
            if (member != nullptr)
                member->AddListener(this);
}

GroupDispatcher::~GroupDispatcher()
{
    // Ends the slots while the members that their lambdas reach through this still exist.
    EndSlotLifetime();
}

std::int32_t GroupDispatcher::GetGroupCount(std::int32_t group) const noexcept
{
    return IsGroupNumber(group) ? mGroupCounts[static_cast<std::size_t>(group)] : 0;
}

std::int32_t GroupDispatcher::GroupOf(std::size_t index) const
{
    const DeclarativeUI::IParameterController* controller = BoundControllerAt(*this, index);
    return controller != nullptr ? controller->GetDiscreteIndex() : 0;
}

// The component is matched by name, and the first node with such a member wins. Edit mode is not
// tested here: ApplyEditMode enforces it by deciding whether members take clicks.
void GroupDispatcher::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    const juce::String name = component->getName();
    const auto node = std::find_if(mNodes.begin(), mNodes.end(), [&name](const Node& candidate) {
        return std::any_of(candidate.mMembers.begin(), candidate.mMembers.end(),
                           [&name](const auto& member) { return member != nullptr && member->getName() == name; });
    });
    if (node == mNodes.end())
        return;
    const auto index = static_cast<std::size_t>(node - mNodes.begin());
    DeclarativeUI::IParameterController* controller = BoundControllerAt(*this, index);
    if (controller == nullptr)
        return;

    const std::int32_t before = controller->GetDiscreteIndex();
    // Clicking a node already in the current group writes 0 and takes it out; otherwise the node
    // moves in. With group 2 current, a node in 2 is written 0 and a node in 1 is written the
    // ratio for 2. The clamp matters because SetCurrentGroup accepts a number without checking it.
    const float value = before == mCurrentGroup
                            ? 0.0f
                            : std::clamp(DeclarativeUI::ComputeStepRatio(mCurrentGroup, controller->GetNbDiscreteValues()),
                                         0.0f, 1.0f);
    WriteInGesture(*controller, value);

    // The state is read back, so the counts follow what the parameter now holds and not
    // mCurrentGroup.
    const std::int32_t after = controller->GetDiscreteIndex();
    if (IsGroupNumber(after))
    {
        auto& count = mGroupCounts[static_cast<std::size_t>(after)];
        if (count == 0)
            mGroupIsNonEmpty(after);
        ++count;
    }
    if (before >= 1 && before < kGroupCount)
    {
        auto& count = mGroupCounts[static_cast<std::size_t>(before)];
        if (--count == 0)
            mGroupIsEmpty(before);
    }
}

void GroupDispatcher::UpdateViewFromModel(std::int32_t paramId)
{
    const auto node = std::find_if(mNodes.begin(), mNodes.end(),
                                   [paramId](const Node& candidate) { return candidate.mParamId == paramId; });
    if (node == mNodes.end())
        return;
    const auto index = static_cast<std::size_t>(node - mNodes.begin());
    const std::int32_t group = GroupOf(index);
    // Group 0 is excluded because its colour comes from NoGroupColour, which changes with edit
    // mode. State 2 gives 0xffec9cf9 and the grouped dash.
    const bool grouped = group != 0 && IsGroupNumber(group);
    const juce::Colour colour(grouped ? kGroupColours[static_cast<std::size_t>(group)] : NoGroupColour());
    const float dash = grouped ? kGroupedDashLength : kUngroupedDashLength;
    for (const auto& member : node->mMembers)
    {
        if (member == nullptr)
            continue;
        StrokeDrawable& border = member->GetBorderPart();
        if (border.GetColour() != colour)
            border.SetColour(colour);
        if (border.GetDashLength() != dash)
            border.SetDashLength(dash);
        member->repaint();
    }
    // GroupChanged is sent before the recount, so a handler that reads GetGroupCount may still see
    // the earlier counts.
    mGroupChanged(static_cast<int>(index), group);
    RecountGroups();
}

// Reads the groups back from the parameters, then sends one signal for each of groups 1 to 4
// whether or not it changed. Nodes in groups 1, 1 and 3 give non-empty for 1 and 3, and empty for
// 2 and 4. The counting ends before the first signal, so handlers see complete numbers.
void GroupDispatcher::RecountGroups()
{
    std::fill(mGroupCounts.begin() + 1, mGroupCounts.end(), 0);
    for (std::size_t i = 0; i < mNodes.size(); ++i)
        if (const std::int32_t group = GroupOf(i); IsGroupNumber(group))
            ++mGroupCounts[static_cast<std::size_t>(group)];
    for (std::int32_t group = 1; group < kGroupCount; ++group)
    {
        if (mGroupCounts[static_cast<std::size_t>(group)] != 0)
            mGroupIsNonEmpty(group);
        else
            mGroupIsEmpty(group);
    }
}

// Decides who takes the clicks and restyles the borders. A grouped node keeps the colour that
// UpdateViewFromModel gave it; an ungrouped one gets the colour for the present mode, so mEditMode
// must be set before this runs.
void GroupDispatcher::ApplyEditMode()
{
    for (std::size_t i = 0; i < mNodes.size(); ++i)
    {
        const bool ungrouped = GroupOf(i) == 0;
        for (const auto& member : mNodes[i].mMembers)
        {
            if (member == nullptr)
                continue;
            member->setEnabled(mEditMode);
            // Outside edit mode only the member's children take clicks.
            member->setInterceptsMouseClicks(mEditMode, !mEditMode);
            StrokeDrawable& border = member->GetBorderPart();
            border.SetDashLength(kGroupedDashLength);
            if (ungrouped)
            {
                border.SetColour(juce::Colour(NoGroupColour()));
                border.SetDashLength(kUngroupedDashLength);
            }
            member->repaint();
        }
    }
}

void GroupDispatcher::SetCurrentGroup(std::int32_t group)
{
    mCurrentGroup = group;
    ApplyEditMode();
}

void GroupDispatcher::ClearGroup(std::int32_t group)
{
    if (!IsGroupNumber(group))
    {
        CORVELL_LOG_ERROR("gui", "[Group Dispatcher] ", GetListenerName(), " : no group ", group, " to clear");
        return;
    }
    for (std::size_t i = 0; i < mNodes.size(); ++i)
        if (GroupOf(i) == group)
            if (DeclarativeUI::IParameterController* controller = BoundControllerAt(*this, i))
                WriteInGesture(*controller, 0.0f);
    mGroupCounts[static_cast<std::size_t>(group)] = 0;
    mGroupIsEmpty(group);
    // mCurrentGroup stays as it is: the method only asks listeners, through SelectGroup, to select
    // group 0.
    mSelectGroup(0);
}

// Switching on only stores the flag, and members start taking clicks at the next SetCurrentGroup.
// Switching off takes effect at once.
void GroupDispatcher::SetEditMode(std::int32_t on)
{
    mEditMode = on != 0;
    if (on == 0)
        ApplyEditMode();
}

// Sends the node's group again without touching borders or counts; an index outside the node list
// is ignored.
void GroupDispatcher::RefreshGroup(std::int32_t node)
{
    if (node >= 0 && static_cast<std::size_t>(node) < mNodes.size())
        mGroupChanged(node, GroupOf(static_cast<std::size_t>(node)));
}

} // namespace Corvell::JuceCorvellLib
