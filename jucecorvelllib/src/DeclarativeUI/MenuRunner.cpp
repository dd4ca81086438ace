#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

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

/** Hands a menu's pick to its owner once the toolkit has taken a pointer event after the menu.
    While a menu is open the toolkit asks the server for the buttons, and the next motion event it
    takes in afterwards gets the buttons the server has at that moment, at that event's own
    position. A pick whose work holds the message thread (a preset load, a new size) would let a
    press made meanwhile land where the pointer was when the move began. A pixel's nudge of the
    pointer has the server send a motion now, while the button is up. */
class PickHandOver final : private juce::MouseListener, private juce::Timer
{
public:
    static void Start(MenuRunner::Done done, int item)
    {
        juce::Desktop& desktop = juce::Desktop::getInstance();
        const juce::Point<int> at = juce::Desktop::getMousePosition();
        if (desktop.findComponentAt(at) == nullptr || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        {
            done(item);
            return;
        }
        // Owned by the listener and the timer until one of them hands the pick over.
        auto* handOver = new PickHandOver(std::move(done), item);
        desktop.addGlobalMouseListener(handOver);
        handOver->startTimer(kLongestWaitMs);
        juce::Desktop::setMousePosition(at.translated(1, 0));
        juce::Desktop::setMousePosition(at);
    }

private:
    // Long enough for the server's answer on a loaded machine, short enough not to be seen.
    static constexpr int kLongestWaitMs = 100;

    PickHandOver(MenuRunner::Done done, int item) : mDone(std::move(done)), mItem(item) {}

    void mouseMove(const juce::MouseEvent&) override { HandOver(); }
    void mouseDrag(const juce::MouseEvent&) override { HandOver(); }
    void mouseDown(const juce::MouseEvent&) override { HandOver(); }
    void mouseUp(const juce::MouseEvent&) override { HandOver(); }
    void mouseExit(const juce::MouseEvent&) override { HandOver(); }
    void timerCallback() override { HandOver(); }

    void HandOver()
    {
        if (!mDone)
            return;
        juce::Desktop::getInstance().removeGlobalMouseListener(this);
        stopTimer();
        const int item = mItem;
        MenuRunner::Done done = std::move(mDone);
        mDone = nullptr;
        // Freed once the toolkit has left the listener list or the timer it calls from.
        std::shared_ptr<PickHandOver> self(this);
        juce::MessageManager::callAsync([self] {});
        done(item);
    }

    MenuRunner::Done mDone;
    int mItem = 0;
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
        menu.showMenuAsync(options, [done = std::move(done), actions](int item) mutable {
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

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
