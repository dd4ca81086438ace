#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

namespace
{
MenuRunner::Runner& CurrentRunner()
{
    static MenuRunner::Runner runner;
    return runner;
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
        menu.showMenuAsync(options, std::move(done));
}

void MenuRunner::SetRunner(Runner runner)
{
    CurrentRunner() = std::move(runner);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
