#pragma once

/** The base of every controller UI component: a non-graphical node of a controller screen
    tree that stands for something the device shows or for one of its buttons.

    Components receive device events (DispatchEvent), decide what to show (DisplayImpl) and
    send their output as bytes up the tree (SendBytes) to the browser root, which writes them
    to the device. Each is also a named signal source and slot target, so screen descriptions
    can wire components together:
    @code
    auto& label = root.AddChild(std::make_unique<SysexComponent>("title"));
    label.OnChildrenLoaded();
    SignalConnector(&button, &label).Connect("ToggleOn", "SetText('on')");
    @endcode
    Displays are rate-limited per component: one renders at once, then at most once more per
    66 ms while requests keep coming, always ending with the latest state (timer 0).
    Message thread only. */

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "wrapperlib/src/Midi/HWControllerEvent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class BasicShared;
}

namespace Corvell::WrapperLib
{

class SysexShared;

class SysexComponent : public juce::MultiTimer,
                       public JuceCorvellLib::DeclarativeUI::Signals,
                       public JuceCorvellLib::DeclarativeUI::Slots
{
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr int kRefreshTimerId = 0;
    static constexpr int kRefreshPeriodMs = 66;

    explicit SysexComponent(std::string name);
    ~SysexComponent() override;

    void timerCallback(int timerId) override;
    /** Called once after the whole tree and its actions exist. */
    virtual void InitAfterAllLoaded(SysexShared& shared);
    /** Marks the component loaded: from then on it displays and handles events. */
    virtual void OnChildrenLoaded();
    /** Produces the device output of the component. */
    virtual void DisplayImpl();
    virtual bool DisplaysChildren() const;
    /** True when the component took the event. */
    virtual bool HandleEvent(const HWControllerEvent& event);
    /** Passes bytes towards the device; without a parent they are dropped. */
    virtual void SendBytes(const Bytes& bytes);

    /** Renders when loaded and shown (rate-limited), then, when recursing, each child. */
    void Display(bool recurse);
    /** Offers the event to this component, then to its children in order; a hidden component
        hides its whole subtree. */
    bool DispatchEvent(const HWControllerEvent& event);
    /** Visible, and the parent too. */
    bool IsShown() const;
    /** Emits the visibility signals and redisplays the subtree after a visibility change. */
    void UpdateVisibility();
    /** Takes ownership of `child` and makes this its parent; a child still listed by another
        parent is taken out of that list first. */
    SysexComponent& AddChild(std::unique_ptr<SysexComponent> child);

    const std::string& GetName() const noexcept { return mName; }
    const std::string& GetText() const noexcept { return mText; }
    void SetText(const std::string& text) { mText = text; }
    bool HasColour() const noexcept { return mHasColour; }
    std::uint32_t GetColour() const noexcept { return mColour; }
    void SetColour(std::uint32_t colour) noexcept;
    void ClearColour() noexcept { mHasColour = false; }
    bool IsVisible() const noexcept { return mVisible; }
    /** Sets the own visibility and runs UpdateVisibility when it changed. */
    void SetVisible(bool visible);
    bool IsLoaded() const noexcept { return mLoaded; }
    SysexComponent* GetParent() const noexcept { return mParent; }
    const std::vector<std::unique_ptr<SysexComponent>>& GetChildren() const noexcept { return mChildren; }
    /** The constants colour texts of slot calls are read with (the tree's store); none: literal
        colours only. */
    void SetConstantStore(const JuceCorvellLib::BasicShared* constants) noexcept { mConstants = constants; }

protected:
    /** Destroys the children now. Every class with signals of its own calls it first thing in
        its destructor: children may hold connections to them or read them as they go. */
    void DestroyChildren() noexcept { mChildren.clear(); }
    /** A colour text read with the constant store; fails with "Attribute color malformed ". */
    std::uint32_t ParseColourText(const std::string& text) const;

    std::string mName;
    std::string mText;
    std::uint32_t mColour = 0;
    bool mHasColour = false;
    bool mVisible = true;
    bool mLoaded = false;
    bool mDisplayRequested = false;
    bool mDisplaysChildren = true;
    SysexComponent* mParent = nullptr;
    std::vector<std::unique_ptr<SysexComponent>> mChildren;
    bool mRefreshPending = false;
    bool mOneShotDisplay = false;

    boost::signals2::signal<void()> mShown;
    boost::signals2::signal<void()> mHidden;
    boost::signals2::signal<void(int)> mVisibilityChanged;

private:
    const JuceCorvellLib::BasicShared* mConstants = nullptr;
};

} // namespace Corvell::WrapperLib
