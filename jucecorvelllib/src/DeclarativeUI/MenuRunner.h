#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Where every popup menu of the editor opens. The toolkit's menu runs asynchronously, so the
    host's event loop keeps running and the editor may close meanwhile: the callback must reach
    its owner through a SafePointer (or a weak pointer).
    @code
    juce::Component::SafePointer<Widget> self(this);
    MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                     [self](int item) { if (self != nullptr) self->OnMenuChoice(item); });
    @endcode
    Tests set a runner in place of the toolkit to pick an item without a display.
    Message thread only. */
class MenuRunner
{
public:
    /** The chosen item id, 0 when the menu was dismissed. */
    using Done = std::function<void(int)>;
    /** Shows `menu` with `options` and hands the choice to `done`, later or at once. */
    using Runner = std::function<void(juce::PopupMenu menu, const juce::PopupMenu::Options& options, Done done)>;

    /** Shows the menu through the runner set, else the toolkit's asynchronous menu. */
    static void Show(juce::PopupMenu menu, const juce::PopupMenu::Options& options, Done done);
    /** Replaces the toolkit's menu; null restores it. */
    static void SetRunner(Runner runner);
    /** Whether a pick from the toolkit's menu still waits for the pointer before its owner
        hears of it, a moment after the menu closed. */
    static bool HasPendingPick() noexcept;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
