/*
 * Passes a parameter change on to the other members of the same numbered group, either as the same
 * value or as the same movement. Create binds the members, then sets the mode and the suspend key;
 * in offset mode SetMode also records the starting positions. Members begin in group 0, so nothing
 * is linked until ChangeGroupValue assigns other numbers. UpdateViewFromModel does the work on
 * each change, using mMembers for the groups, mLastValues for the offset positions and mUpdating
 * to ignore its own writes.
 */
#include "jucecorvelllib/src/actions/ViewLinkedGroup.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::IParameterController;
using XMLUtilsInternal::OwnAttribute;
using XMLUtilsInternal::ValueOf;

// Unlike the attributes of ViewLinked, an unknown text does not throw: it means no key, the same
// as an absent attribute.
ViewLinkedGroup::SuspendKey ReadSuspendKey(const XmlNode& element)
{
    const XmlAttribute* attribute = OwnAttribute(&element, "suspend-link");
    const std::string_view text = attribute != nullptr ? ValueOf(attribute) : std::string_view();
    if (text == "alt")
        return ViewLinkedGroup::kAlt;
    if (text == "ctrlcmd")
        return ViewLinkedGroup::kCtrlCmd;
    if (text == "shift")
        return ViewLinkedGroup::kShift;
    return ViewLinkedGroup::kNoKey;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener> ViewLinkedGroup::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    auto group = std::make_unique<ViewLinkedGroup>(creation.mTitle, &creation.mBuilder, attributes.mIds);
    const XmlAttribute* mode = OwnAttribute(&creation.mElement, "mode");
    // Only the exact text "offset" selects offset mode; everything else copies. The constructor
    // has already filled mMembers, which SetMode needs for recording positions.
    group->SetMode(mode != nullptr && ValueOf(mode) == "offset" ? kOffset : kCopy);
    group->SetSuspendKey(ReadSuspendKey(creation.mElement));
    return group;
}

ViewLinkedGroup::ViewLinkedGroup(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : ISmartComponentListener(title), IViewControlled(generator, paramIds, nullptr)
{
    for (const std::int32_t id : paramIds)
        mMembers.emplace_back(id, 0);
    RegisterSlot<void(int, int)>("ChangeGroupValue", [this](int index, int group) { ChangeGroupValue(index, group); });
    RegisterSlot<void(int)>("SuspendLinks", [this](int value) { SuspendLinks(value > 0); });
}

ViewLinkedGroup::~ViewLinkedGroup()
{
    // Both slot lambdas capture this, so they must not outlive the members they change.
    EndSlotLifetime();
}

void ViewLinkedGroup::SetMode(Mode mode)
{
    mMode = mode;
    if (mode != kOffset)
        return;
    // Entries are appended and lookups return the first match, so this is meant to run once per
    // group object. A member without a controller gets no position and stays out of offset
    // propagation.
    for (const auto& [id, group] : mMembers)
        if (const IParameterController* controller = FindController(id))
            mLastValues.emplace_back(id, controller->GetValue());
}

void ViewLinkedGroup::ChangeGroupValue(std::int32_t index, std::int32_t group)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mMembers.size())
        mMembers[static_cast<std::size_t>(index)].second = group;
}

DeclarativeUI::IParameterController* ViewLinkedGroup::FindController(std::int32_t paramId) const
{
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId)
            return parameter.mController.get();
    return nullptr;
}

const float* ViewLinkedGroup::FindLastValue(std::int32_t paramId) const
{
    const auto found = std::find_if(mLastValues.begin(), mLastValues.end(),
                                    [paramId](const auto& entry) { return entry.first == paramId; });
    return found != mLastValues.end() ? &found->second : nullptr;
}

float* ViewLinkedGroup::FindLastValueOf(std::int32_t paramId)
{
    // Dropping const is valid because this overload runs on a non-const object, whose mLastValues
    // is itself modifiable.
    return const_cast<float*>(FindLastValue(paramId));
}

bool ViewLinkedGroup::IsSuspendKeyHeld() const
{
    // The key state is read when a change arrives, so pressing or releasing the key takes effect
    // with the next change and no state is kept.
    const juce::ModifierKeys keys = juce::ModifierKeys::currentModifiers;
    switch (mSuspendKey)
    {
    case kAlt:
        return keys.isAltDown();
    case kCtrlCmd:
        return keys.isCommandDown();
    case kShift:
        return keys.isShiftDown();
    case kNoKey:
        break;
    }
    return false;
}

void ViewLinkedGroup::UpdateViewFromModel(std::int32_t paramId)
{
    if (mUpdating)
        return;
    mUpdating = true;
    // Clears the flag on each of the returns below and on an exception; a flag left set would
    // silence the group for good.
    struct ClearOnExit
    {
        bool& mFlag;
        ~ClearOnExit() { mFlag = false; }
    } clear { mUpdating };

    const auto member = std::find_if(mMembers.begin(), mMembers.end(),
                                     [paramId](const auto& entry) { return entry.first == paramId; });
    const IParameterController* changed = FindController(paramId);
    if (member == mMembers.end() || changed == nullptr)
        return;
    const std::int32_t g = member->second;

    const float current = changed->GetValue();
    float d = current;
    // In offset mode d is the old position minus the new one, so its sign is opposite to the
    // movement: going from 0.5 to 0.6 gives -0.1. A member without a recorded position, or one
    // that has not moved, leaves d at 0 and moves nobody.
    if (mMode == kOffset)
    {
        d = 0.0f;
        if (float* last = FindLastValueOf(paramId); last != nullptr && *last != current)
        {
            d = *last - current;
            *last = current;
        }
    }

    // The position was taken above, so the next change counts from here.
    if (mSuspended || IsSuspendKeyHeld() || g == 0)
        return;

    // Reads the group numbers as they are now, so regrouping needs no other step. The changed
    // member is in this loop too: copy mode passes over it because its value already equals d,
    // offset mode by its id.
    for (const auto& [id, group] : mMembers)
    {
        if (group != g)
            continue;
        IParameterController* other = FindController(id);
        if (other == nullptr)
            continue;
        if (mMode == kCopy)
        {
            if (other->GetValue() != d)
                other->SetValue(d, true);
        }
        else if (id != paramId && d != 0.0f)
        {
            if (float* last = FindLastValueOf(id))
            {
                *last -= d;
                // Only the written value is clamped. With d = -0.1 a member at 0.95 gets the
                // position 1.05 and the value 1; when the changed member moves back by 0.1, the
                // position returns to 0.95 and the original distance is kept.
                other->SetValue(std::clamp(*last, 0.0f, 1.0f), true);
            }
        }
    }
}

} // namespace Corvell::JuceCorvellLib
