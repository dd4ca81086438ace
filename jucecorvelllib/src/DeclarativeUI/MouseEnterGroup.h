#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
}

/** One hover state for a component and everything nested in it.

    The toolkit reports an exit of the parent and an enter of the child (or the reverse) when
    the pointer crosses a child border; the group defers its answer to the message loop, so
    only the state after each batch of events counts and the hooks alternate, entered first:
    @code
    class Row : public SmartComponent, public MouseEnterGroup
    {
    public:
        Row() : MouseEnterGroup(static_cast<SmartComponent&>(*this)) {}
        void MouseEnteredGroup(const juce::MouseEvent&) override { ShowButtons(true); }
        void MouseExitedGroup(const juce::MouseEvent&) override { ShowButtons(false); }
    };
    @endcode
    The group must go before its component (a base declared after the component part, or an
    object the component owns). Message thread only. (The component-side names of the two
    hooks, onMouseEnterGroup and onMouseExitGroup, are these.)
*/
class MouseEnterGroup
{
public:
    explicit MouseEnterGroup(DeclarativeUI::SmartComponent& component);
    virtual ~MouseEnterGroup();
    MouseEnterGroup(const MouseEnterGroup&) = delete;
    MouseEnterGroup& operator=(const MouseEnterGroup&) = delete;

    /** The pointer came into the group; `event` is relative to the group's component. */
    virtual void MouseEnteredGroup(const juce::MouseEvent& /*event*/) {}
    /** The pointer left the group; `event` is relative to the group's component. */
    virtual void MouseExitedGroup(const juce::MouseEvent& /*event*/) {}

    bool IsMouseInGroup() const noexcept { return mDelivered; }

    /** Watches the component and all its descendants, including children added later. */
    class Helper : public juce::MouseListener, public juce::AsyncUpdater
    {
    public:
        explicit Helper(MouseEnterGroup& group);
        ~Helper() override;

        void mouseEnter(const juce::MouseEvent& event) override;
        void mouseExit(const juce::MouseEvent& event) override;
        void handleAsyncUpdate() override;

    private:
        MouseEnterGroup& mGroup;
    };

    /** The watcher the toolkit sends the group's enter and exit events to. */
    Helper& GetHelper() noexcept { return mHelper; }

private:
    void Record(const juce::MouseEvent& event, bool entered);
    void Deliver();

    DeclarativeUI::SmartComponent* mComponent;
    bool mDelivered = false;
    bool mPending = false;
    std::optional<juce::MouseEvent> mLastEvent;
    // Last: removed from the component's listeners and cancelled before the fields go.
    Helper mHelper;
};

} // namespace Corvell::JuceCorvellLib
