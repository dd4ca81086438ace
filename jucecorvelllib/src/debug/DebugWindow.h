#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
namespace DeclarativeUI
{
class UIBuilder;
}
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::Debug
{

class DebugController;

/** The builder's debug tool window: a desktop document window titled "Debug Tool Window"
    whose content, owned by it, is a DebugController. Its close button calls mOnClose; the
    window does not delete itself. */
class DebugWindow : public juce::DocumentWindow
{
public:
    DebugWindow(IPresetManager* presetManager, bool optionFlag);
    ~DebugWindow() override;

    DebugController& GetController() const noexcept { return *mController; }
    void closeButtonPressed() override;

    std::function<void()> mOnClose;

private:
    DebugController* mController = nullptr;
};

/** The editor view's debug key: Ctrl+Shift+D; with Alt as well the window opens with its
    option flag set. */
bool IsDebugWindowKey(const juce::KeyPress& key) noexcept;

/** The editor view's key handler part: with the "debug" marker file present, the debug key
    closes the builder's debug window when one is open and opens it otherwise. True when the
    key was used. */
bool HandleDebugWindowKey(DeclarativeUI::UIBuilder* builder, const juce::KeyPress& key);

} // namespace Corvell::JuceCorvellLib::Debug
