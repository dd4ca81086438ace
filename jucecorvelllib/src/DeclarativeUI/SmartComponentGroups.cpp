/*
 * Implements a component that paints over its children and two groups that report hovering, one
 * for the mouse and one for drags. Signals are created when asked for by name, so a null signal
 * pointer means that nobody requested it and the handlers skip it. Both groups send a momentary
 * signal and then a state of 1 or 0, and they send 0 once after the GUI has loaded so that
 * receivers start from a known state.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentGroups.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{

// Returns false if the name is a different one, which lets callers chain several attempts with ||
// and end with the base class. The registry gets a raw pointer while the storage owns the signal;
// moving the unique_ptr does not change that address.
template <typename Sig>
bool CreateOwnSignal(Signals& registry, const std::string& name, const char* expected,
                     std::unique_ptr<boost::signals2::signal<Sig>>& storage)
{
    if (name != expected)
        return false;
    auto signal = std::make_unique<boost::signals2::signal<Sig>>();
    registry.RegisterSignal<Sig>(name, signal.get());
    storage = std::move(signal);
    return true;
}

} // namespace

// Left empty so that nothing is drawn beneath the children; PaintOverlay does this work later.
void SmartComponentOver::PaintComponent(juce::Graphics&) {}

void SmartComponentOver::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    SmartComponent::PaintOverlay(g);
}

// SmartComponent is the first base, so it is already constructed when the group receives the
// reference to it.
SmartComponentMouseGroup::SmartComponentMouseGroup(const std::string& name)
    : SmartComponent(name), MouseEnterGroup(static_cast<SmartComponent&>(*this))
{
}

SmartComponentMouseGroup::~SmartComponentMouseGroup()
{
    // Called in this destructor, while the members still exist: the slot's lambda holds this and
    // writes mMouseEventsEnabled.
    EndSlotLifetime();
}

bool SmartComponentMouseGroup::CreateSignal(const std::string& name)
{
    return CreateOwnSignal<void()>(*this, name, "MouseEnterVoid", mEnterVoid)
           || CreateOwnSignal<void()>(*this, name, "MouseExitVoid", mExitVoid)
           || CreateOwnSignal<void(int)>(*this, name, "MouseIsOverGroup", mIsOverGroup)
           || SmartComponent::CreateSignal(name);
}

bool SmartComponentMouseGroup::CreateSlot(const std::string& name)
{
    if (name == "DisableMouseEvents")
    {
        // The value is inverted: 0 turns reporting on, and every other value turns it off.
        RegisterSlot<void(int)>(name, [this](int value) { mMouseEventsEnabled = value == 0; });
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

void SmartComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

void SmartComponentMouseGroup::MouseEnteredGroup(const juce::MouseEvent&)
{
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

DropComponentMouseGroup::DropComponentMouseGroup(const std::string& name) : SmartComponent(name) {}

DropComponentMouseGroup::~DropComponentMouseGroup()
{
    EndSlotLifetime();
}

bool DropComponentMouseGroup::CreateSignal(const std::string& name)
{
    return CreateOwnSignal<void()>(*this, name, "ItemDragEnterVoid", mEnterVoid)
           || CreateOwnSignal<void()>(*this, name, "ItemDragExitVoid", mExitVoid)
           || CreateOwnSignal<void(int)>(*this, name, "ItemDragIsOverGroup", mIsOverGroup)
           || SmartComponent::CreateSignal(name);
}

void DropComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

void DropComponentMouseGroup::itemDragEnter(const SourceDetails&)
{
    if (mDragIsOver)
        return;
    // Set before the signals, so a slot that asks IsDragOver gets the new state. The check above
    // turns repeated enters within one hover into a single report.
    mDragIsOver = true;
    if (mEnterVoid != nullptr)
        (*mEnterVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(1);
}

void DropComponentMouseGroup::itemDragExit(const SourceDetails& details)
{
    // An exit at (12, 5), for example, leaves the hover running, and the next enter is then
    // ignored as a repeat.
    if (!mDragIsOver || details.localPosition != juce::Point<int>())
        return;
    mDragIsOver = false;
    if (mExitVoid != nullptr)
        (*mExitVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
