#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/WindowFocus.h"

#include <functional>
#include <map>
#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
MenuRunner::Runner& CurrentRunner()
{
    static MenuRunner::Runner runner;
    return runner;
}

// Message thread only.
int gPendingPicks = 0;

/** Hands a menu's pick to its owner once the toolkit has taken a pointer event after the menu.
    While a menu is open the toolkit asks the server for the buttons, and the next motion event it
    takes in afterwards gets the buttons the server has at that moment, at that event's own
    position. A pick whose work holds the message thread (a preset load, a new size) would let a
    press made meanwhile land where the pointer was when the move began. The first motion taken in
    after the menu, while the button is up, puts that right. */
class PickHandOver final : private juce::MouseListener, private juce::Timer
{
public:
    static void Start(MenuRunner::Done done, int item)
    {
        if (!OverOurWindowWithButtonsUp())
        {
            done(item);
            return;
        }
        // Owned by the listener and the timer until one of them hands the pick over.
        auto* handOver = new PickHandOver(std::move(done), item);
        juce::Desktop::getInstance().addGlobalMouseListener(handOver);
        handOver->startTimer(kLongestWaitMs);
    }

private:
    // Each wait, for a hand's motion and then for the nudge's: short enough not to be felt.
    static constexpr int kLongestWaitMs = 50;

    PickHandOver(MenuRunner::Done done, int item) : mDone(std::move(done)), mItem(item), mFrom(SourcePosition())
    {
        ++gPendingPicks;
    }

    static bool OverOurWindowWithButtonsUp()
    {
        return juce::Desktop::getInstance().findComponentAt(juce::Desktop::getMousePosition()) != nullptr
            && !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    }

    // The toolkit also tells global listeners of moves it polls, with no event taken in: only a
    // taken event moves the mouse source.
    void mouseMove(const juce::MouseEvent&) override { HandOverOnceTaken(); }
    void mouseExit(const juce::MouseEvent&) override { HandOverOnceTaken(); }
    void mouseDrag(const juce::MouseEvent&) override { HandOver(); }
    void mouseDown(const juce::MouseEvent&) override { HandOver(); }
    void mouseUp(const juce::MouseEvent&) override { HandOver(); }
    void timerCallback() override
    {
        // A hand that moves sends motions of its own; a pointer at rest is nudged a pixel there
        // and back for the server to send one. Not at once: a nudge back would undo a move.
        if (!mNudged && OverOurWindowWithButtonsUp())
        {
            mNudged = true;
            const juce::Point<int> at = juce::Desktop::getMousePosition();
            juce::Desktop::setMousePosition(at.translated(1, 0));
            juce::Desktop::setMousePosition(at);
            return;
        }
        HandOver();
    }

    static juce::Point<float> SourcePosition()
    {
        return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    }

    void HandOverOnceTaken()
    {
        if (SourcePosition() != mFrom)
            HandOver();
    }

    void HandOver()
    {
        if (!mDone)
            return;
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
        stopTimer();
        const int item = mItem;
        MenuRunner::Done done = std::move(mDone);
        mDone = nullptr;
        --gPendingPicks;
        // Freed once the toolkit has left the listener list or the timer it calls from.
        std::shared_ptr<PickHandOver> self(this);
        juce::MessageManager::callAsync([self] {});
        done(item);
    }

    MenuRunner::Done mDone;
    int mItem = 0;
    juce::Point<float> mFrom;
    bool mNudged = false;
};

/** Moves the entries' actions out of `menu`, by item id. A menu whose ids repeat among entries
    with an action keeps them, as the pick could not tell which one ran. */
std::map<int, std::function<void()>> TakeActions(juce::PopupMenu& menu)
{
    std::map<int, std::function<void()>> actions;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.action == nullptr || item.itemID == 0)
            continue;
        if (!actions.emplace(item.itemID, item.action).second)
            return {};
    }
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (actions.count(it.getItem().itemID) != 0)
            it.getItem().action = nullptr;
    return actions;
}
} // namespace

void MenuRunner::Show(juce::PopupMenu menu, const juce::PopupMenu::Options& options, Done done)
{
    // The toolkit calls its callback unchecked.
    if (!done)
        done = [](int) {};
    if (CurrentRunner())
        CurrentRunner()(std::move(menu), options, std::move(done));
    else
    {
        // The toolkit posts an entry's own action at once; it waits with the callback instead.
        auto actions = std::make_shared<std::map<int, std::function<void()>>>(TakeActions(menu));
        juce::Component::SafePointer<juce::Component> target(options.getTargetComponent());
        menu.showMenuAsync(options, [done = std::move(done), actions, target](int item) mutable {
            // A pick with the mouse gave the focus to the menu's window, gone now.
            TakeBackWindowFocus(target.getComponent());
            if (item == 0)
            {
                done(item);
                return;
            }
            PickHandOver::Start(
                [done = std::move(done), actions](int chosen) {
                    done(chosen);
                    if (const auto action = actions->find(chosen); action != actions->end())
                        juce::MessageManager::callAsync(action->second);
                },
                item);
        });
    }
}

void MenuRunner::SetRunner(Runner runner)
{
    CurrentRunner() = std::move(runner);
}

bool MenuRunner::HasPendingPick() noexcept
{
    return gPendingPicks > 0;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
