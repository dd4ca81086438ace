#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <string>
#include <unordered_set>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SmartComponent;

/** The hash of a listener's component set. */
struct ComponentPointerHash
{
    std::size_t operator()(const SmartComponent* component) const noexcept;
};

/** What controllers, UI actions, containers and editors implement to hear about a component.
    Both sides keep their sets consistent: whichever of listener and component goes first,
    the other is left without a reference to it. Message thread only. */
class ISmartComponentListener
{
public:
    explicit ISmartComponentListener(std::string name = {});
    virtual ~ISmartComponentListener();
    ISmartComponentListener(const ISmartComponentListener&) = delete;
    ISmartComponentListener& operator=(const ISmartComponentListener&) = delete;

    virtual void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentDoubleClicked(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseEnter(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseExit(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseDown(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseUp(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseDrag(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentMouseMove(SmartComponent*, const juce::MouseEvent&) {}
    virtual void onSmartComponentFocusGained(SmartComponent*) {}
    virtual void onSmartComponentFocusLost(SmartComponent*) {}
    /** Buttons: the on/off state changed. */
    virtual void onSmartComponentStateChanged(SmartComponent*) {}
    /** Text boxes: the text was set or reverted. */
    virtual void onSmartComponentTextChanged(SmartComponent*) {}
    /** Text boxes: editing ended, `validated` on Return or focus loss, not on Escape. */
    virtual void onSmartComponentEditingEnded(SmartComponent*, bool /*validated*/) {}
    /** Return on a component whose Return does not simulate a click. */
    virtual void onSmartComponentReturnKey(SmartComponent*) {}
    virtual bool onSmartComponentEscapeKey(SmartComponent*) { return false; }
    virtual bool onSmartComponentArrowKey(SmartComponent*, bool /*up*/) { return false; }
    virtual void onSmartComponentResized(SmartComponent*) {}
    virtual void onSmartComponentNotified(SmartComponent*) {}
    virtual void onSmartComponentMoved(SmartComponent*) {}
    /** Every listener must allow a visibility change for it to happen. */
    virtual bool onSmartComponentVisibilityChanging(SmartComponent*, bool /*visible*/) { return true; }
    virtual void onSmartComponentShown(SmartComponent*, bool /*shown*/) {}
    virtual void onSmartComponentDeleted(SmartComponent*) {}
    /** The builder calls it once the whole GUI is built. */
    virtual void onAllGUILoaded() {}

    /** Drops `component` from the set; nothing for null or while this listener is destroyed. */
    void ForgetComponent(SmartComponent* component);

    const std::string& GetListenerName() const noexcept { return mListenerName; }
    void SetListenerName(std::string name) { mListenerName = std::move(name); }
    /** The components this listener is registered on. */
    using ComponentSet = std::unordered_set<SmartComponent*, ComponentPointerHash>;
    const ComponentSet& GetListenedComponents() const noexcept { return mComponents; }

private:
    friend class SmartComponent;

    std::string mListenerName;
    bool mBeingDestroyed = false;
    ComponentSet mComponents;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
