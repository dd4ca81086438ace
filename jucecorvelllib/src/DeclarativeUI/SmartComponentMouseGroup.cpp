/*
 * Turns the enter and exit callbacks of a component group into signals. A signal object exists
 * only after CreateSignal() was asked for its name, so each emission checks for null first. The
 * slot gates both callbacks through one flag.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

SmartComponentMouseGroup::SmartComponentMouseGroup(const std::string& name)
    : SmartComponent(name), MouseEnterGroup(static_cast<SmartComponent&>(*this))
{
}

SmartComponentMouseGroup::~SmartComponentMouseGroup()
{
    // Called in the destructor body, while the flag that the slot's lambda writes through this
    // still exists.
    EndSlotLifetime();
}

bool SmartComponentMouseGroup::CreateSignal(const std::string& name)
{
    return CreateOwnSignal<void()>(name, "MouseEnterVoid", mEnterVoid)
           || CreateOwnSignal<void()>(name, "MouseExitVoid", mExitVoid)
           || CreateOwnSignal<void(int)>(name, "MouseIsOverGroup", mIsOverGroup)
           || SmartComponent::CreateSignal(name);
}

bool SmartComponentMouseGroup::CreateSlot(const std::string& name)
{
    if (name == "DisableMouseEvents")
    {
        // 0 enables the reports; any other value, such as 1 or -1, stops them.
        RegisterSlot<void(int)>(name, [this](int value) { mMouseEventsEnabled = value == 0; });
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

void SmartComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    // Gives listeners a defined start value, whatever the slot's flag says.
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

void SmartComponentMouseGroup::MouseEnteredGroup(const juce::MouseEvent&)
{
    // Events that arrive while disabled are dropped, not replayed later.
    if (!mMouseEventsEnabled)
        return;
    if (mEnterVoid != nullptr)
        (*mEnterVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(1);
}

void SmartComponentMouseGroup::MouseExitedGroup(const juce::MouseEvent&)
{
    if (!mMouseEventsEnabled)
        return;
    if (mExitVoid != nullptr)
        (*mExitVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
